#pragma once
// A modal chooser of one text among a few: the folder categoriser picks a
// group with it (a leading "(NULL)" row stands for no group), the main window
// the mode a collection is converted into.
//
// Made on the caller's stack per use. The answer goes into a string that
// belongs to the caller, which must live until exec() has returned:
//   OK       the current row's text ("" for the "(NULL)" row)
//   Cancel   "--99--"
//   Escape, closing the window: the string is left as it was.
// exec() returns QDialog::Accepted only after OK, so a caller that looks at
// the string alone cannot tell Escape from choosing its current value:
// callers check exec() (or use choose()) and take anything else as a cancel.
#include "dialogs/DlgGroupSelectBase.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QAbstractButton;

class DlgGroupSelect : public QDialog
{
    Q_OBJECT

public:
    // The marker written on Cancel.
    static const QString kCancelled;

    explicit DlgGroupSelect(QWidget *parent = nullptr);

    // Fills the list with items and preselects the first row equal to
    // *result (case-sensitive), else row 0.
    void setList(const QStringList &items, QString *result);
    // The same behind a leading "(NULL)" row, which an empty or unknown
    // *result preselects.
    void setListWithNull(const QStringList &items, QString *result);

    // Runs the chooser titled title over items (behind "(NULL)" with
    // withNull), *value preselected. True only when OK was pressed; *value
    // then holds the choice, otherwise it is unchanged.
    static bool choose(QWidget *parent, const QString &title, const QStringList &items, bool withNull,
                       QString *value);

    QListWidget *list() const { return ui.list; }
    QDialogButtonBox *buttonBox() const { return ui.buttonBox; }

    // OK without a current row (an empty list) chooses nothing: the
    // dialog ends as a cancel and the caller's string is left as it was.
    void accept() override;

public slots:
    void on_buttonBox_clicked(QAbstractButton *button);

private:
    void fill(const QStringList &items, QString *result, bool withNull);

    Ui::DlgGroupSelectBase ui;
    QString *pResult = nullptr;
    bool bWithNull = false;
};
