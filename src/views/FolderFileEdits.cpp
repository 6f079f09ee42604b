// The file view's edit requests in the folder views, and the callbacks through which their commands change the disk, the collection,
// the rows and the open window together.
//
// Requests carry the window's opaque item pointers: each is checked against
// the collection before its path is read. A callback finds its items by the
// paths the command holds; a callback that cannot do its disk step changes
// nothing and returns false (the command is then not kept, or stays where it
// was, and the user is told). Single files of an archive item are never
// edited: only a folder's files are.
#include "views/FolderResultView.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "bin/DataBinKeyed.h"
#include "color/DataColorDir.h"
#include "localfeature/DataOpenCVDir.h"
#include "commands/CmdPush.h"
#include "core/NodeNames.h"
#include "fileview/FileViewDialog.h"
#include "views/bin/BinResultView.h"
#include "views/color/ColorResultView.h"
#include "views/localfeature/FrmOpenCVGroupResultBase.h"
#include "views/localfeature/OpenCVResultView.h"
#include "views/PairRules.h"

#include <QSet>

// ---- requests ----

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotRenameNode(void *item, QString newPath)
{
    Node *n = this->refusedAsBusy() ? nullptr : heldItem(item);
    if (!n)
        return;
    // The window renames a folder in its own parent folder or moves it next
    // to the other folder of the pair (">>", "<<"); a plain name either way.
    const QString to = parentPath(newPath);
    bool nextToPair = false;
    for (Node *m : std::as_const(this->lViewerNodes))
        nextToPair = nextToPair || to == parentPath(pathOf(m));
    if (nextToPair && isPlainName(lastPathComponent(newPath)))
        this->pushItemRename(pathOf(n), newPath);
}

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotRenameNodeList(QList<void *> items, QStringList)
{
    if (this->refusedAsBusy() || items.size() < 2)
        return;
    Node *a = heldItem(items.at(0));
    Node *b = heldItem(items.at(1));
    if (a && b && a != b)
        pushCmdDirSwap(this->modeCode(), pathOf(a), pathOf(b), this);
}

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotDeleteFile(void *item, QString fileName)
{
    if (Node *n = this->refusedAsBusy() ? nullptr : heldItem(item))
        pushCmdFileDelete(this->modeCode(), pathOf(n), fileName, this);
}

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotRenameFile(void *item, QString oldName, QString newName)
{
    if (Node *n = this->refusedAsBusy() ? nullptr : heldItem(item))
        pushCmdFileRename(this->modeCode(), pathOf(n), oldName, newName, this);
}

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotRenameFileAll(void *item, QStringList newNames)
{
    Node *n = this->refusedAsBusy() ? nullptr : heldItem(item);
    if (!n)
        return;
    const std::unique_ptr<Node> copy = this->copyOf(n);
    const QStringList oldNames = copy->fileNames();
    // A list made for other names (the window was filled before a change)
    // would give files the wrong names.
    if (newNames.size() != oldNames.size())
        return;
    pushCmdFileListRename(this->modeCode(), copy->strPath, oldNames, newNames, this);
}

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotMoveFileList(void *fromItem, QStringList names, void *toItem)
{
    const bool refused = this->refusedAsBusy();
    Node *from = refused ? nullptr : heldItem(fromItem);
    Node *to = refused ? nullptr : heldItem(toItem);
    if (from && to && from != to && !names.isEmpty())
        pushCmdFileMoveBetweenDir(this->modeCode(), pathOf(from), pathOf(to), names, this);
}

// ---- rows after an edit ----

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::followItems(const QList<Node *> &items)
{
    this->flushPendingRows();
    FolderData *d = folderData();
    const QList<Node *> shown = this->nViewerRow >= 0 ? this->lViewerNodes : QList<Node *>();
    // Rows whose pair the edit dropped go; the others show the new texts.
    for (Node *n : items) {
        const QList<int> rows = this->pModel->rowsOf(n);
        for (int i = rows.size() - 1; i >= 0; --i) {
            const PairRow &row = this->pModel->pairAt(rows.at(i));
            if (Edge *e = d->findEdge(row.pNode[0], row.pNode[1]))
                this->pModel->setPairInfo(rows.at(i), d->pairText(e), e->cLevel);
            else
                this->pModel->removeRowAt(rows.at(i));
        }
    }
    // Pairs the edit made get their rows, as the filters allow.
    const PairFilterSettings f = PairFilterSettings::fromSettings();
    for (Edge *e : d->edgesOfNodes(items, f.nCompType == 2 ? SetQ : SetS)) {
        QList<Node *> two;
        d->nodesOfEdge(e, two);
        if (two.size() == 2 && this->pModel->rowOfPair(two.at(0), two.at(1)) < 0)
            this->addEdge_unlock(e, f);
    }
    this->flushPendingRows();
    this->updateNodeRows(&items);
    if (shown.size() == 2) {
        this->nViewerRow = this->pModel->rowOfPair(shown.at(0), shown.at(1));
        if (this->nViewerRow < 0 && pDlgFileView)
            pDlgFileView->hide();
        slotDlgFileViewSet();
    }
    this->updateAlwaysDataInfo();
}

// ---- file callbacks ----

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::fileEdit(const QString &itemPath,
                                   const std::function<bool(FolderData *, Node *)> &edit)
{
    if (this->isBusy())
        return false;
    Node *n = folderData()->nodeByPath(itemPath);
    // An archive's entries are not files of a folder.
    if (!n || !isDir(itemPath))
        return false;
    this->flushPendingRows();
    // The edit reads and fingerprints the files it adds and completes the
    // items it re-scores: on a worker whenever the undo manager can wait. The
    // command whose names it writes back waits in the manager, untouched,
    // until the step has ended.
    auto done = std::make_shared<bool>(false);
    return this->runReadingStep(
        this->binText("Edit %1...").arg(lastPathComponent(itemPath)),
        [edit, done, d = folderData(), n] { *done = edit(d, n); },
        [this, n, done] {
            // A list edit that could not put every file back has changed
            // the item.
            followItems({n});
            return *done;
        });
}

// The command's names change only when the edit was done, so that a retry
// after a failure starts from the same names.

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::redoFileRename(QString &strPathNode, QString &strNameOld, QString &strNameNew)
{
    return fileEdit(strPathNode, [&](FolderData *d, Node *n) {
        QString used = strNameNew;
        return d->renameFile(n, strNameOld, used) && (strNameNew = used, true);
    });
}

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::undoFileRename(QString &strPathNode, QString &strNameOld, QString &strNameNew)
{
    return fileEdit(strPathNode, [&](FolderData *d, Node *n) {
        QString used = strNameOld;
        return d->renameFile(n, strNameNew, used) && (strNameOld = used, true);
    });
}

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::redoFileListRename(QString &strPathNode, QStringList &lNameOld, QStringList &lNameNew)
{
    return fileEdit(strPathNode, [&](FolderData *d, Node *n) {
        QStringList used = lNameNew;
        return d->renameFileList(n, lNameOld, used) && (lNameNew = used, true);
    });
}

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::undoFileListRename(QString &strPathNode, QStringList &lNameOld, QStringList &lNameNew)
{
    return fileEdit(strPathNode, [&](FolderData *d, Node *n) {
        QStringList used = lNameOld;
        return d->renameFileList(n, lNameNew, used) && (lNameOld = used, true);
    });
}

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::redoFileDelete(QString &strPathNode, QString &strName, QString &strPathDust)
{
    return fileEdit(strPathNode, [&](FolderData *d, Node *n) {
        QString dust;
        return d->deleteFile(n, strName, dust) && (strPathDust = dust, true);
    });
}

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::undoFileDelete(QString &strPathNode, QString &strName, QString &strPathDust)
{
    return fileEdit(strPathNode, [&](FolderData *d, Node *n) {
        QString used = strName;
        return d->restoreFile(n, strPathDust, used) && (strName = used, true);
    });
}

// ---- moves between the two folders ----

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::moveStep(const QString &fromPath, const QString &toPath, const QStringList &fromNames,
                                   const QStringList &toNames, const std::function<void(const QStringList &)> &commit)
{
    if (this->isBusy())
        return false;
    Node *from = folderData()->nodeByPath(fromPath);
    Node *to = folderData()->nodeByPath(toPath);
    if (!from || !to || from == to || !isDir(fromPath) || !isDir(toPath))
        return false;
    this->flushPendingRows();
    // Moves, re-scores and reads the files the target lacks a histogram of
    // on a worker, as fileEdit does; the names used are committed after.
    auto done = std::make_shared<bool>(false);
    auto used = std::make_shared<QStringList>(toNames);
    return this->runReadingStep(
        this->binText("Move %1...").arg(lastPathComponent(fromPath)),
        [done, used, d = folderData(), from, to, fromNames] {
            *done = d->moveFilesBetweenNodes(from, to, fromNames, *used);
        },
        [this, from, to, done, used, commit] {
            followItems({from, to});
            if (*done)
                commit(*used);
            return *done;
        });
}

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::redoFileMoveBetweenDir(QString &strPathFrom, QString &strPathTo, QStringList &lName,
                                                 QStringList &lNameMoved)
{
    return moveStep(strPathFrom, strPathTo, lName, lNameMoved,
                    [&lNameMoved](const QStringList &moved) { lNameMoved = moved; });
}

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::undoFileMoveBetweenDir(QString &strPathFrom, QString &strPathTo, QStringList &lName,
                                                 QStringList &lNameMoved)
{
    // Only what the redo moved goes back; where it stopped stays empty.
    const QStringList back = lNameMoved;
    return moveStep(strPathTo, strPathFrom, back, lName, [&lName, back](const QStringList &names) {
        // Names the files came back under (free variants included); a name
        // the redo did not move keeps its entry.
        for (int i = 0; i < names.size() && i < lName.size(); ++i)
            if (!back.value(i).isEmpty())
                lName[i] = names.at(i);
    });
}

// ---- folder name swap ----

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::swapStep(const QString &pathA, const QString &pathB, QString &targetA, QString &targetB)
{
    if (this->isBusy())
        return false;
    FolderData *d = folderData();
    Node *a = d->nodeByPath(pathA);
    Node *b = d->nodeByPath(pathB);
    if (!a || !b || a == b)
        return false;
    this->flushPendingRows();
    // Each step remembers where the item was, so that a failed step takes
    // the done ones back and the swap changes nothing.
    struct Step
    {
        Node *n;
        QString before;
    };
    QList<Step> done;
    auto move = [&](Node *n, const QString &wanted) {
        const QString before = pathOf(n);
        if (absoluteCleanPath(wanted) == before)
            return true;
        QString to = wanted;
        if (!d->renameNode(n, to))
            return false;
        done.append({n, before});
        return true;
    };
    bool ok;
    if (parentPath(targetA) == parentPath(targetB)) {
        // A's name is B's target: A steps aside under a free temporary name.
        const QString aside = temporaryName(targetA);
        ok = !aside.isEmpty() && move(a, aside) && move(b, targetB) && move(a, targetA);
    } else {
        ok = move(b, targetB) && move(a, targetA);
    }
    if (!ok) {
        for (int i = done.size() - 1; i >= 0; --i) {
            QString back = done.at(i).before;
            d->renameNode(done.at(i).n, back);
        }
        followItems({a, b});
        return false;
    }
    targetA = pathOf(a);
    targetB = pathOf(b);
    followItems({a, b});
    return true;
}

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::redoDirSwap(QString &strPathA, QString &strPathB, QString &strPathNewA,
                                      QString &strPathNewB)
{
    return swapStep(strPathA, strPathB, strPathNewA, strPathNewB);
}

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::undoDirSwap(QString &strPathA, QString &strPathB, QString &strPathNewA,
                                      QString &strPathNewB)
{
    return swapStep(strPathNewA, strPathNewB, strPathA, strPathB);
}

// The members above for the three instances (the class itself is instantiated
// with the window's link, FolderFileLink.cpp).
#define KIVO_FOLDER_EDIT_MEMBERS(...)                                                                         \
    template void FolderResultView<__VA_ARGS__>::slotRenameNode(void *, QString);                               \
    template void FolderResultView<__VA_ARGS__>::slotRenameNodeList(QList<void *>, QStringList);                \
    template void FolderResultView<__VA_ARGS__>::slotDeleteFile(void *, QString);                               \
    template void FolderResultView<__VA_ARGS__>::slotRenameFile(void *, QString, QString);                      \
    template void FolderResultView<__VA_ARGS__>::slotRenameFileAll(void *, QStringList);                        \
    template void FolderResultView<__VA_ARGS__>::slotMoveFileList(void *, QStringList, void *);                 \
    template void FolderResultView<__VA_ARGS__>::followItems(const QList<Node *> &);                            \
    template bool FolderResultView<__VA_ARGS__>::redoFileRename(QString &, QString &, QString &);               \
    template bool FolderResultView<__VA_ARGS__>::undoFileRename(QString &, QString &, QString &);               \
    template bool FolderResultView<__VA_ARGS__>::redoFileListRename(QString &, QStringList &, QStringList &);   \
    template bool FolderResultView<__VA_ARGS__>::undoFileListRename(QString &, QStringList &, QStringList &);   \
    template bool FolderResultView<__VA_ARGS__>::redoFileDelete(QString &, QString &, QString &);               \
    template bool FolderResultView<__VA_ARGS__>::undoFileDelete(QString &, QString &, QString &);               \
    template bool FolderResultView<__VA_ARGS__>::redoFileMoveBetweenDir(QString &, QString &, QStringList &,    \
                                                                        QStringList &);                         \
    template bool FolderResultView<__VA_ARGS__>::undoFileMoveBetweenDir(QString &, QString &, QStringList &,    \
                                                                        QStringList &);                         \
    template bool FolderResultView<__VA_ARGS__>::redoDirSwap(QString &, QString &, QString &, QString &);       \
    template bool FolderResultView<__VA_ARGS__>::undoDirSwap(QString &, QString &, QString &, QString &);
KIVO_FOLDER_EDIT_MEMBERS(BinResultView, DataBinKeyed)
KIVO_FOLDER_EDIT_MEMBERS(ColorResultView, DataColorDir)
KIVO_FOLDER_EDIT_MEMBERS(OpenCVGroupFamily, DataOpenCVGroup)
KIVO_FOLDER_EDIT_MEMBERS(OpenCVResultView, DataOpenCVDir)
#undef KIVO_FOLDER_EDIT_MEMBERS
