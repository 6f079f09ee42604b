/*
 * Fills a list, preselects the caller's present value and writes the answer back through the
 * pointer given with the list. The button handler writes the string before the dialog ends,
 * because the box emits clicked() ahead of accepted() and rejected(). choose() wraps all of this
 * around a local string.
 */
#include "dialogs/DlgGroupSelect.h"

#include <QAbstractButton>

const QString DlgGroupSelect::kCancelled = QStringLiteral("--99--");

DlgGroupSelect::DlgGroupSelect(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    ui.list->setAlternatingRowColors(true);
}

void DlgGroupSelect::setList(const QStringList &items, QString *result) { fill(items, result, false); }

void DlgGroupSelect::setListWithNull(const QStringList &items, QString *result) { fill(items, result, true); }

// With items A and B and *result "B", row 1 is preselected, or row 2 behind the null row. An
// unknown value falls back to row 0, and a null result is allowed.
void DlgGroupSelect::fill(const QStringList &items, QString *result, bool withNull)
{
    bWithNull = withNull;
    pResult = result;
    ui.list->clear();
    if (withNull)
        ui.list->addItem(tr("(NULL)"));
    ui.list->addItems(items);
    const int found = result ? int(items.indexOf(*result)) : -1;
    int row = 0;
    if (found >= 0)
        row = withNull ? found + 1 : found;
    if (ui.list->count() > 0)
        ui.list->setCurrentRow(row);
}

void DlgGroupSelect::on_buttonBox_clicked(QAbstractButton *button)
{
    switch (ui.buttonBox->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole: {
        const int row = ui.list->currentRow();
        if (row < 0)
            break; // accept() ends it as a cancel
        // Row 0 is compared by position, not by text, so an item that itself reads "(NULL)" still
        // returns its own text.
        if (pResult)
            *pResult = bWithNull && row == 0 ? QString() : ui.list->item(row)->text();
        accept();
        break;
    }
    case QDialogButtonBox::RejectRole:
        if (pResult)
            *pResult = kCancelled;
        // The box's rejected() ends the dialog.
        break;
    default:
        break;
    }
}

// The check sits here so that it also covers the box's accepted() signal, which calls accept()
// directly.
void DlgGroupSelect::accept()
{
    if (ui.list->currentRow() < 0) {
        reject();
        return;
    }
    QDialog::accept();
}

bool DlgGroupSelect::choose(QWidget *parent, const QString &title, const QStringList &items, bool withNull,
                            QString *value)
{
    // Working on a copy keeps the cancel marker out of *value, which is assigned only after
    // acceptance.
    QString answer = value ? *value : QString();
    DlgGroupSelect dialog(parent);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (withNull)
        dialog.setListWithNull(items, &answer);
    else
        dialog.setList(items, &answer);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (value)
        *value = answer;
    return true;
}
