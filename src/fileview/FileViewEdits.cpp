// The edits of the folder file views. Each works out names and paths, asks
// where a name is needed, checks typed names as one path component and
// emits one request; the result view carries it out.
#include "fileview/FileViewDialog.h"

#include "app/AuxPath.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/DlgFileRenameDetailBase.h"
#include "fileview/FileViewForm.h"
#include "fileview/FolderNamePlan.h"

#include <QAction>
#include <QFileInfo>
#include <QHash>


// Asks until the candidate name is free in the folder, then emits one request; cancelling emits
// nothing. The loop starts with the old name, so the first question comes up because that file
// exists. With a.txt and b.txt in the folder, typing b.txt for a.txt asks again under the overlap
// title; typing c.txt ends the loop and emits a.txt with c.txt.
void FileViewDialog::renameFile(int side)
{
    if (isArchiveSide(side))
        return;
    const QString oldName = currentFileName(tableOf(side));
    if (oldName.isEmpty())
        return;
    QString title = trText("Rename");
    QString newName = oldName;
    bool ok = true;
    while (ok && QFileInfo::exists(dirOf(side) + QLatin1Char('/') + newName)) {
        newName = askName(this, title, trText("FileName="), newName, &ok).trimmed();
        if (!ok)
            break;
        const QString why = nameRefusal(newName);
        if (!why.isEmpty()) {
            emit sig_editRefused(why);
            title = trText("Rename");
            // Back to the old name, which exists, so the loop condition asks again. A refused name
            // need not exist on disk; left in place it could end the loop and be emitted.
            newName = oldName;
            continue;
        }
        title = trText("Rename(overlap)");
    }
    if (ok && !newName.isEmpty())
        emit sig_renameFile(nodeOf(side), oldName, newName);
}

void FileViewDialog::slotPopupRenameFileA() { renameFile(0); }
void FileViewDialog::slotPopupRenameFileB() { renameFile(1); }

void FileViewDialog::slotPopupDeleteFileA()
{
    const QString name = currentFileName(tableA);
    if (!isArchiveSide(0) && !name.isEmpty())
        emit sig_deleteFile(nodeOf(0), name);
}

void FileViewDialog::slotPopupDeleteFileB()
{
    const QString name = currentFileName(tableB);
    if (!isArchiveSide(1) && !name.isEmpty())
        emit sig_deleteFile(nodeOf(1), name);
}

// Collects the names in table order, lets the dialog change a copy and emits a full list in
// namesOf() order. The old name links the two orders, so they need not agree. With a, b, c in
// namesOf() and a map of a to 1 and b to 2, the request carries 1, 2, c.
void FileViewDialog::renumber(int side)
{
    if (isArchiveSide(side))
        return;
    DFVBTableWidget *t = tableOf(side);
    QStringList names;
    for (int row = 0; row < t->rowCount(); ++row)
        if (QTableWidgetItem *item = t->item(row, ColName))
            names.append(item->text());
    QStringList newNames = names;
    DlgFileRenameDetailBase dialog(this);
    // Both lists are declared ahead of the dialog, so the pointers it gets stay valid until it is
    // destroyed.
    dialog.setData(dirOf(side), &names, &newNames);
    if (runRenumber(dialog) != 1)
        return;
    QHash<QString, QString> map;
    // The dialog can change the length of newNames, so the shorter list bounds the walk. One
    // refused name drops the whole edit before anything is emitted.
    for (int i = 0; i < qMin(names.size(), newNames.size()); ++i) {
        const QString why = nameRefusal(newNames.at(i));
        if (!why.isEmpty()) {
            refuse(why);
            return;
        }
        map.insert(names.at(i), newNames.at(i));
    }
    // a name the dialog did not number keeps its name: never an empty target
    QStringList list;
    for (const QString &name : namesOf(side))
        list.append(map.value(name, name));
    emit sig_renameFileAll(nodeOf(side), list);
}

void FileViewDialog::slotPopupRenumDetailA() { renumber(0); }
void FileViewDialog::slotPopupRenumDetailB() { renumber(1); }

// Gives at most one outcome: a rename request for the side's node, or a refusal with its reason. A
// plan of kind Nothing passes silently.
void FileViewDialog::emitFolderPlan(int side, const FolderPlan &plan)
{
    if (plan.kind == FolderPlan::Request)
        emit sig_renameNode(nodeOf(side), plan.strNewPath);
    else if (plan.kind == FolderPlan::Refused)
        refuse(plan.strReason);
}

namespace {

FolderSide sideOf(const QString &path, bool archive) { return FolderSide::of(path, archive); }

} // namespace

// The slot name joins the button's object name from buildForm() and its signal, the pattern
// QMetaObject::connectSlotsByName() looks for. Renaming only one of the two loses the connection
// without a compile error.
void FileViewDialog::on_addDirAEButton_clicked(bool)
{
    emitFolderPlan(0, planParentAtStart(sideOf(strDirA, isArchiveSide(0))));
}

void FileViewDialog::on_setDirAButton_clicked(bool)
{
    emitFolderPlan(0, planSetParentName(sideOf(strDirA, isArchiveSide(0))));
}

void FileViewDialog::on_addDirASButton_clicked(bool)
{
    emitFolderPlan(0, planParentAtEnd(sideOf(strDirA, isArchiveSide(0))));
}

void FileViewDialog::on_addDirBEButton_clicked(bool)
{
    emitFolderPlan(1, planParentAtStart(sideOf(strDirB, isArchiveSide(1))));
}

void FileViewDialog::on_setDirBButton_clicked(bool)
{
    emitFolderPlan(1, planSetParentName(sideOf(strDirB, isArchiveSide(1))));
}

void FileViewDialog::on_addDirBSButton_clicked(bool)
{
    emitFolderPlan(1, planParentAtEnd(sideOf(strDirB, isArchiveSide(1))));
}

// The name typed for side (A: editDname2A), as the other side's buttons use it.
static QString crossName(const QString &field, const FolderSide &from)
{
    return nameForOtherSide(from, typedName(field, from.strOwnName));
}

void FileViewDialog::on_rnDirBEButton_clicked(bool)
{
    const FolderSide a = sideOf(strDirA, isArchiveSide(0));
    // The node renamed is B's, while the name comes from A's field; the two rnDirA slots do the
    // reverse.
    emitFolderPlan(1, planOtherNameAtStart(sideOf(strDirB, isArchiveSide(1)),
                                           crossName(fieldText(FileViewForm::Name2A), a)));
}

void FileViewDialog::on_rnDirBSButton_clicked(bool)
{
    const FolderSide a = sideOf(strDirA, isArchiveSide(0));
    emitFolderPlan(1, planOtherNameAtEnd(sideOf(strDirB, isArchiveSide(1)),
                                         crossName(fieldText(FileViewForm::Name2A), a)));
}

void FileViewDialog::on_rnDirAEButton_clicked(bool)
{
    const FolderSide b = sideOf(strDirB, isArchiveSide(1));
    emitFolderPlan(0, planOtherNameAtStart(sideOf(strDirA, isArchiveSide(0)),
                                           crossName(fieldText(FileViewForm::Name2B), b)));
}

void FileViewDialog::on_rnDirASButton_clicked(bool)
{
    const FolderSide b = sideOf(strDirB, isArchiveSide(1));
    emitFolderPlan(0, planOtherNameAtEnd(sideOf(strDirA, isArchiveSide(0)),
                                         crossName(fieldText(FileViewForm::Name2B), b)));
}

void FileViewDialog::applyName(int side)
{
    const FolderSide s = sideOf(dirOf(side), isArchiveSide(side));
    const QString field = fieldText(side == 0 ? FileViewForm::Name2A : FileViewForm::Name2B);
    const FolderPlan plan = planApply(s, typedName(field, s.strOwnName));
    // emitFolderPlan() would drop this kind silently, so it is caught here and the fields are
    // updated instead.
    if (plan.kind == FolderPlan::Nothing)
        updateDirFields();
    else
        emitFolderPlan(side, plan);
}

void FileViewDialog::on_renameDirA2Button_clicked(bool) { applyName(0); }
void FileViewDialog::on_renameDirB2Button_clicked(bool) { applyName(1); }

void FileViewDialog::on_moveDirRight_clicked(bool)
{
    // The first side is the one that moves, and its node gets the request: a move is a rename to
    // another path.
    emitFolderPlan(0, planMoveNextTo(sideOf(strDirA, isArchiveSide(0)), sideOf(strDirB, isArchiveSide(1))));
}

void FileViewDialog::on_moveDirLeft_clicked(bool)
{
    emitFolderPlan(1, planMoveNextTo(sideOf(strDirB, isArchiveSide(1)), sideOf(strDirA, isArchiveSide(0))));
}

void FileViewDialog::on_swapNameButton_clicked(bool)
{
    QString newA, newB, why;
    if (!planSwap(sideOf(strDirA, isArchiveSide(0)), sideOf(strDirB, isArchiveSide(1)), &newA, &newB, &why)) {
        refuse(why);
        return;
    }
    // Both new names travel in one signal, A before B, so the receiver gets the swap as a pair.
    emit sig_renameNodeList(listNode, QStringList{newA, newB});
}

void FileViewDialog::on_deleteDirAButton_clicked(bool)
{
    // Comes before the signal because directly connected slots run inside the emit: the view is
    // then already disabled while they work.
    disableForDelete();
    emit sig_returnDeleteNode(nodeOf(0));
}

void FileViewDialog::on_deleteDirBButton_clicked(bool)
{
    disableForDelete();
    emit sig_returnDeleteNode(nodeOf(1));
}

void FileViewDialog::on_moveFileRight_clicked(bool)
{
    // Either side being an archive stops the move, since one folder loses the files and the other
    // gains them.
    if (isArchiveSide(0) || isArchiveSide(1))
        return;
    emit sig_moveFileList(nodeOf(0), selectedFileNames(tableA), nodeOf(1));
}

void FileViewDialog::on_moveFileLeft_clicked(bool)
{
    if (isArchiveSide(0) || isArchiveSide(1))
        return;
    emit sig_moveFileList(nodeOf(1), selectedFileNames(tableB), nodeOf(0));
}
