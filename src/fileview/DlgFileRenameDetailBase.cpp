/*
 * Previews a renumbering of files: the caller hands over a list of names, and the dialog fills a
 * second list with the new names and shows both beside size and date. A change of prefix, digits
 * or start recomputes the new names only, while a change of sort order first reorders the caller's
 * list and refills the table. Both lists stay parallel, entry i of one belonging to entry i of the
 * other, whatever order the view shows. Nothing is renamed here.
 */
#include "fileview/DlgFileRenameDetailBase.h"

#include "fileview/RenumberPlan.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>

DlgFileRenameDetailBase::DlgFileRenameDetailBase(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    ui.table->horizontalHeader()->setSectionsMovable(true);
    ui.table->setAlternatingRowColors(true);
    // header clicks sort the view; no column is sorted until the user asks
    ui.table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ui.table->setSortingEnabled(true);
    ui.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui.sortPushButton->hide();
    bSortAsc = true;
    ui.sortOrderAscRadio->setChecked(true);
    nSortType = 0;
    ui.sortGroupBox->setChecked(false);
    // Called by hand because setChecked() does not emit clicked(), and the sort controls must
    // start hidden.
    on_sortGroupBox_clicked(false);
}

// Keeps both pointers, so the lists must outlive their use by the dialog, and names is reordered
// in place. The numbering defaults come from the first name as given, before any sorting.
void DlgFileRenameDetailBase::setData(const QString &dir, QStringList *names, QStringList *newNames)
{
    strDir = dir;
    pListName = names;
    pListNewName = newNames;
    ui.table->clearContents();
    ui.table->setRowCount(names->size());
    const RenumberStart start = names->isEmpty() ? RenumberStart() : renumberStart(names->first());
    strPrefix = start.strPrefix;
    nDigit = start.nDigit;
    nStart = start.nStart;
    ui.prefixLineEdit->setText(strPrefix);
    // A changed spin value can run updateNames() at once, while the table is still without items;
    // its fallback to the row number covers that.
    ui.digitSpin->setValue(nDigit);
    ui.startSpin->setValue(nStart);
    sortFiles();
    updateNames();
    ui.table->resizeColumnsToContents();
    ui.table->resizeRowsToContents();
}

void DlgFileRenameDetailBase::updateNames()
{
    if (!pListName || !pListNewName)
        return;
    *pListNewName = renumberedNames(strPrefix, nDigit, nStart, *pListName);
    // the view may be sorted by a header: find each row by its From text's entry
    const bool sorting = ui.table->isSortingEnabled();
    // With sorting on, a row could move as soon as its new text is set, and the loop would then
    // skip some rows and visit others twice.
    ui.table->setSortingEnabled(false);
    for (int row = 0; row < ui.table->rowCount(); ++row) {
        QTableWidgetItem *from = ui.table->item(row, 0);
        // UserRole holds the file's index in the list. If a header click has moved file 3 to row
        // 0, row 0 still gets new name 3.
        const int i = from ? from->data(Qt::UserRole).toInt() : row;
        ui.table->setItem(row, 1, new QTableWidgetItem(pListNewName->value(i)));
    }
    ui.table->setSortingEnabled(sorting);
}

void DlgFileRenameDetailBase::sortFiles()
{
    if (!pListName)
        return;
    sortForRenumber(pListName, RenumberSort(nSortType), bSortAsc, strDir);
    const bool sorting = ui.table->isSortingEnabled();
    ui.table->setSortingEnabled(false);
    for (int i = 0; i < pListName->size(); ++i) {
        const QString &name = pListName->at(i);
        const QFileInfo fi(strDir + QLatin1Char('/') + name);
        auto *from = new QTableWidgetItem(name);
        from->setData(Qt::UserRole, i);
        ui.table->setItem(i, 0, from);
        auto *size = new QTableWidgetItem(fi.isFile() ? QString::number(sizeInKB(fi.size())) : QString());
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui.table->setItem(i, 2, size);
        const QDateTime t = fi.exists() ? fi.lastModified() : QDateTime();
        // Year first and zero-padded, so sorting this column as text also sorts it by time.
        ui.table->setItem(i, 3, new QTableWidgetItem(
                                    t.isValid() ? t.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")) : QString()));
        // Blank until updateNames() runs, which therefore has to follow each call of this method.
        ui.table->setItem(i, 1, new QTableWidgetItem());
    }
    ui.table->setSortingEnabled(sorting);
}

void DlgFileRenameDetailBase::reSort()
{
    sortFiles();
    updateNames();
}

void DlgFileRenameDetailBase::on_prefixLineEdit_editingFinished()
{
    strPrefix = ui.prefixLineEdit->text();
    updateNames();
}

void DlgFileRenameDetailBase::on_digitSpin_valueChanged(int value)
{
    nDigit = value;
    updateNames();
}

void DlgFileRenameDetailBase::on_startSpin_valueChanged(int value)
{
    nStart = value;
    updateNames();
}

// Changes visibility only: a sort order already chosen stays in force when the group is switched
// off.
void DlgFileRenameDetailBase::on_sortGroupBox_clicked(bool checked)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui.sortOrderLabel, ui.sortOrderAscRadio, ui.sortOrderDesRadio, ui.sortTypeLabel,
             ui.sortTypeAsciiRadio, ui.sortTypeNumRadio, ui.sortTypeDateRadio, ui.sortTypeSizeRadio,
             ui.sortPushButton})
        w->setVisible(checked);
}

// The signal comes on the press, before the radio button's checked state has changed, so the
// choice is read from the button passed in.
void DlgFileRenameDetailBase::on_sortOrderButtonGroup_buttonPressed(QAbstractButton *button)
{
    if (button == ui.sortOrderAscRadio)
        bSortAsc = true;
    else if (button == ui.sortOrderDesRadio)
        bSortAsc = false;
    reSort();
}

void DlgFileRenameDetailBase::on_sortTypeButtonGroup_buttonPressed(QAbstractButton *button)
{
    if (button == ui.sortTypeAsciiRadio)
        nSortType = 1;
    else if (button == ui.sortTypeNumRadio)
        nSortType = 2;
    else if (button == ui.sortTypeDateRadio)
        nSortType = 3;
    else if (button == ui.sortTypeSizeRadio)
        nSortType = 4;
    reSort();
}

void DlgFileRenameDetailBase::on_sortPushButton_pressed() { reSort(); }

void DlgFileRenameDetailBase::on_dialogButtonBox_clicked(QAbstractButton *button)
{
    // Any button but Ok gives 0. The new names are already in the caller's list by then, so only
    // the result tells whether to use them.
    done(button == ui.dialogButtonBox->button(QDialogButtonBox::Ok) ? 1 : 0);
}
