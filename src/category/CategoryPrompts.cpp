/*
 * Fills the prompt functions with Qt's modal dialogs; each call blocks until the user answers and
 * passes the answer back to the caller.
 */
#include "category/CategoryPrompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

CategoryPrompts CategoryPrompts::standard()
{
    // Every member must be set here, as calling an empty std::function throws
    // std::bad_function_call.
    CategoryPrompts p;
    p.askText = [](QWidget *parent, const QString &title, const QString &label, const QString &text, bool *ok) {
        return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
    };
    p.askOpenFile = [](QWidget *parent, const QString &caption, const QString &dir, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    };
    p.askFolder = [](QWidget *parent, const QString &caption, const QString &dir) {
        return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
    };
    p.confirm = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
        box.setDefaultButton(QMessageBox::Ok);
        // Escape or closing the box counts as Cancel, so confirm returns true only for Ok, which
        // Enter presses by default.
        box.setEscapeButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok;
    };
    p.inform = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
    };
    return p;
}
