// The file view's edit requests in the byte folder and group views, and the
// callbacks through which their commands change the disk, the collection,
// the rows and the open window together.
//
// Requests carry the window's opaque item pointers: each is checked against
// the collection before its path is read. A callback finds its items by the
// paths the command holds; a callback that cannot do its disk step changes
// nothing and returns false (the command is then not kept, or stays where it
// was, and the user is told). Single files of an archive item are never
// edited: only a folder's files are.
#include "views/BinFolderResultView.h"

#include "app/AuxPath.h"
#include "bin/DataBinKeyed.h"
#include "commands/CmdPush.h"
#include "core/NodeNames.h"
#include "fileview/FileViewDialog.h"
#include "views/PairRules.h"

#include <QSet>

// ---- requests ----

void BinFolderResultView::slotRenameNode(void *item, QString newPath)
{
    // As the popup's: a plain name in the item's own folder only.
    if (Node *n = isBusy() ? nullptr : heldItem(item))
        slotRenameNode(n, newPath);
}

void BinFolderResultView::slotRenameNodeList(QList<void *> items, QStringList)
{
    if (isBusy() || items.size() < 2)
        return;
    Node *a = heldItem(items.at(0));
    Node *b = heldItem(items.at(1));
    if (a && b && a != b)
        pushCmdDirSwap(modeCode(), pathOf(a), pathOf(b), this);
}

void BinFolderResultView::slotDeleteFile(void *item, QString fileName)
{
    if (Node *n = isBusy() ? nullptr : heldItem(item))
        pushCmdFileDelete(modeCode(), pathOf(n), fileName, this);
}

void BinFolderResultView::slotRenameFile(void *item, QString oldName, QString newName)
{
    if (Node *n = isBusy() ? nullptr : heldItem(item))
        pushCmdFileRename(modeCode(), pathOf(n), oldName, newName, this);
}

void BinFolderResultView::slotRenameFileAll(void *item, QStringList newNames)
{
    Node *n = isBusy() ? nullptr : heldItem(item);
    if (!n)
        return;
    const std::unique_ptr<Node> copy = copyOf(n);
    const QStringList oldNames = copy->fileNames();
    // A list made for other names (the window was filled before a change)
    // would give files the wrong names.
    if (newNames.size() != oldNames.size())
        return;
    pushCmdFileListRename(modeCode(), copy->strPath, oldNames, newNames, this);
}

void BinFolderResultView::slotMoveFileList(void *fromItem, QStringList names, void *toItem)
{
    Node *from = isBusy() ? nullptr : heldItem(fromItem);
    Node *to = isBusy() ? nullptr : heldItem(toItem);
    if (from && to && from != to && !names.isEmpty())
        pushCmdFileMoveBetweenDir(modeCode(), pathOf(from), pathOf(to), names, this);
}

// ---- rows after an edit ----

void BinFolderResultView::followItems(const QList<Node *> &items)
{
    flushPendingRows();
    DataBin *d = bin();
    const QList<Node *> shown = nViewerRow >= 0 ? lViewerNodes : QList<Node *>();
    // Rows whose pair the edit dropped go; the others show the new texts.
    for (Node *n : items) {
        const QList<int> rows = pModel->rowsOf(n);
        for (int i = rows.size() - 1; i >= 0; --i) {
            const PairRow &row = pModel->pairAt(rows.at(i));
            if (Edge *e = d->findEdge(row.pNode[0], row.pNode[1]))
                pModel->setPairInfo(rows.at(i), d->pairText(e), e->cLevel);
            else
                pModel->removeRowAt(rows.at(i));
        }
    }
    // Pairs the edit made get their rows, as the filters allow.
    const PairFilterSettings f = PairFilterSettings::fromSettings();
    for (Edge *e : d->edgesOfNodes(items, f.nCompType == 2 ? SetQ : SetS)) {
        QList<Node *> two;
        d->nodesOfEdge(e, two);
        if (two.size() == 2 && pModel->rowOfPair(two.at(0), two.at(1)) < 0)
            addEdge_unlock(e, f);
    }
    flushPendingRows();
    updateNodeRows(&items);
    if (shown.size() == 2) {
        nViewerRow = pModel->rowOfPair(shown.at(0), shown.at(1));
        if (nViewerRow < 0 && pDlgFileView)
            pDlgFileView->hide();
        slotDlgFileViewSet();
    }
    updateAlwaysDataInfo();
}

// ---- file callbacks ----

bool BinFolderResultView::fileEdit(const QString &itemPath,
                                   const std::function<bool(DataBinKeyed *, Node *)> &edit)
{
    if (isBusy())
        return false;
    Node *n = bin()->nodeByPath(itemPath);
    // An archive's entries are not files of a folder.
    if (!n || !isDir(itemPath))
        return false;
    flushPendingRows();
    const bool done = edit(keyed(), n);
    // A list edit that could not put every file back has changed the item.
    followItems({n});
    return done;
}

// The command's names change only when the edit was done, so that a retry
// after a failure starts from the same names.

bool BinFolderResultView::redoFileRename(QString &strPathNode, QString &strNameOld, QString &strNameNew)
{
    return fileEdit(strPathNode, [&](DataBinKeyed *d, Node *n) {
        QString used = strNameNew;
        return d->renameFile(n, strNameOld, used) && (strNameNew = used, true);
    });
}

bool BinFolderResultView::undoFileRename(QString &strPathNode, QString &strNameOld, QString &strNameNew)
{
    return fileEdit(strPathNode, [&](DataBinKeyed *d, Node *n) {
        QString used = strNameOld;
        return d->renameFile(n, strNameNew, used) && (strNameOld = used, true);
    });
}

bool BinFolderResultView::redoFileListRename(QString &strPathNode, QStringList &lNameOld, QStringList &lNameNew)
{
    return fileEdit(strPathNode, [&](DataBinKeyed *d, Node *n) {
        QStringList used = lNameNew;
        return d->renameFileList(n, lNameOld, used) && (lNameNew = used, true);
    });
}

bool BinFolderResultView::undoFileListRename(QString &strPathNode, QStringList &lNameOld, QStringList &lNameNew)
{
    return fileEdit(strPathNode, [&](DataBinKeyed *d, Node *n) {
        QStringList used = lNameOld;
        return d->renameFileList(n, lNameNew, used) && (lNameOld = used, true);
    });
}

bool BinFolderResultView::redoFileDelete(QString &strPathNode, QString &strName, QString &strPathDust)
{
    return fileEdit(strPathNode, [&](DataBinKeyed *d, Node *n) {
        QString dust;
        return d->deleteFile(n, strName, dust) && (strPathDust = dust, true);
    });
}

bool BinFolderResultView::undoFileDelete(QString &strPathNode, QString &strName, QString &strPathDust)
{
    return fileEdit(strPathNode, [&](DataBinKeyed *d, Node *n) {
        QString used = strName;
        return d->restoreFile(n, strPathDust, used) && (strName = used, true);
    });
}

// ---- moves between the two folders ----

bool BinFolderResultView::moveStep(const QString &fromPath, const QString &toPath, const QStringList &fromNames,
                                   QStringList &toNames)
{
    if (isBusy())
        return false;
    Node *from = bin()->nodeByPath(fromPath);
    Node *to = bin()->nodeByPath(toPath);
    if (!from || !to || from == to || !isDir(fromPath) || !isDir(toPath))
        return false;
    flushPendingRows();
    const bool done = keyed()->moveFilesBetweenNodes(from, to, fromNames, toNames);
    followItems({from, to});
    return done;
}

bool BinFolderResultView::redoFileMoveBetweenDir(QString &strPathFrom, QString &strPathTo, QStringList &lName,
                                                 QStringList &lNameMoved)
{
    QStringList moved = lNameMoved;
    if (!moveStep(strPathFrom, strPathTo, lName, moved))
        return false;
    lNameMoved = moved;
    return true;
}

bool BinFolderResultView::undoFileMoveBetweenDir(QString &strPathFrom, QString &strPathTo, QStringList &lName,
                                                 QStringList &lNameMoved)
{
    // Only what the redo moved goes back; where it stopped stays empty.
    QStringList back = lNameMoved;
    QStringList names = lName;
    if (!moveStep(strPathTo, strPathFrom, back, names))
        return false;
    // Names the files came back under (free variants included); a name the
    // redo did not move keeps its entry.
    for (int i = 0; i < names.size() && i < lName.size(); ++i)
        if (!back.value(i).isEmpty())
            lName[i] = names.at(i);
    return true;
}

// ---- folder name swap ----

bool BinFolderResultView::swapStep(const QString &pathA, const QString &pathB, QString &targetA, QString &targetB)
{
    if (isBusy())
        return false;
    DataBinKeyed *d = keyed();
    Node *a = d->nodeByPath(pathA);
    Node *b = d->nodeByPath(pathB);
    if (!a || !b || a == b)
        return false;
    flushPendingRows();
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
        ok = move(a, uniqueName(targetA + QLatin1Char('_'))) && move(b, targetB) && move(a, targetA);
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

bool BinFolderResultView::redoDirSwap(QString &strPathA, QString &strPathB, QString &strPathNewA,
                                      QString &strPathNewB)
{
    return swapStep(strPathA, strPathB, strPathNewA, strPathNewB);
}

bool BinFolderResultView::undoDirSwap(QString &strPathA, QString &strPathB, QString &strPathNewA,
                                      QString &strPathNewB)
{
    return swapStep(strPathNewA, strPathNewB, strPathA, strPathB);
}
