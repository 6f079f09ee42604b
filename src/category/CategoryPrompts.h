#pragma once
// The questions and boxes of the categoriser, in one place so that tests
// and callers can answer them. The defaults are Qt's modal dialogs.
#include <QString>

#include <functional>

class QWidget;

struct CategoryPrompts
{
    // A line of text; *ok false when cancelled.
    std::function<QString(QWidget *parent, const QString &title, const QString &label, const QString &text,
                          bool *ok)>
        askText;
    // An existing file ("" = cancelled).
    std::function<QString(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)>
        askOpenFile;
    // An existing folder ("" = cancelled).
    std::function<QString(QWidget *parent, const QString &caption, const QString &dir)> askFolder;
    // A warning with Ok (default) and Cancel (Escape); true for Ok.
    std::function<bool(QWidget *parent, const QString &title, const QString &text)> confirm;
    // An information box with one Ok button.
    std::function<void(QWidget *parent, const QString &title, const QString &text)> inform;

    // Qt's QInputDialog, QFileDialog and QMessageBox.
    static CategoryPrompts standard();
};
