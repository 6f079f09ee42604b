// The item renames and deletes of every result view: the popup entries and
// the delete shortcut, which ask and then push the mode's undo commands, and
// the steps through which those commands' callbacks change the disk, the
// collection and the rows together.
//
// A step whose disk part cannot be done changes nothing and returns false
// (the command is then not kept, or stays where it was, and the user is
// told).
#include "views/ModeResultView.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QTableView>

#include <algorithm>

// ---- rename and delete requests ----

Node *ModeResultView::currentCellNode() const
{
    const QModelIndex cur = table()->currentIndex();
    if (!cur.isValid() || cur.column() >= COL_SIM || cur.row() >= pModel->rowCount())
        return nullptr;
    return pModel->pairAt(cur.row()).pNode[cur.column() < COL_THUMB_B ? 0 : 1];
}

QString ModeResultView::typedItemPath(const QString &oldPath, const QString &name) const
{
    return parentPath(oldPath) + "/" + name;
}

bool ModeResultView::itemOnDisk(const QString &path) const { return QFileInfo::exists(path); }

void ModeResultView::slotPopupNodeRename()
{
    Node *n = isBusy() ? nullptr : currentCellNode();
    if (!n || !pData->holdsNode(n, 0))
        return;
    const QString path = copyOf(n)->strPath;
    if (!itemOnDisk(path)) {
        requestNodeDelete(n);
        return;
    }
    QString title = binText("Rename");
    QString name = lastPathComponent(path);
    QString newPath = path;
    bool ok = true;
    setBusy(true);
    while (ok) {
        name = QInputDialog::getText(this, title, binText("NewName="), QLineEdit::Normal, name, &ok).trimmed();
        if (!ok)
            break;
        // One path component only: a typed "/" or ".." would move the item
        // out of its folder.
        if (!isPlainName(name)) {
            QMessageBox::warning(this, title, binText("Not a file name: %1").arg(name));
            continue;
        }
        newPath = typedItemPath(path, name);
        title = binText("Rename(overlap)");
        if (newPath == path || !QFileInfo::exists(newPath))
            break;
    }
    setBusy(false);
    if (ok && newPath != path)
        slotRenameNode(n, newPath);
}

void ModeResultView::slotRenameNode(Node *node, QString newPath)
{
    if (isBusy() || !pData->holdsNode(node, 0))
        return;
    const QString path = copyOf(node)->strPath;
    // Whoever asks (the popup, a compare window), the item stays in its
    // folder under a name of its own.
    if (parentPath(newPath) != parentPath(path) || !isPlainName(lastPathComponent(newPath)))
        return;
    pushItemRename(path, newPath);
}

void ModeResultView::pushNodeDelete(Node *n) { pushItemDelete(copyOf(n)->strPath); }

void ModeResultView::slotPopupNodeDelete()
{
    if (isBusy())
        return;
    // Of two items joined by a pair only the first is deleted.
    for (Node *n : thinnedByPairs(selectedNodes()))
        requestNodeDelete(n);
}

void ModeResultView::slotDelete()
{
    if (isBusy())
        return;
    const QList<Node *> items = selectedNodes();
    const QModelIndex cur = table()->currentIndex();
    const int row = cur.isValid() ? cur.row() : -1;
    const int column = cur.isValid() ? cur.column() : -1;
    for (Node *n : items)
        requestNodeDelete(n);
    flushPendingRows();
    if (row >= 0 && row < pModel->rowCount()) {
        table()->setCurrentIndex(pModel->index(row, column));
        on_table_cellDoubleClicked(row, 0);
        activateWindow();
    }
}

// ---- the callbacks' steps ----

bool ModeResultView::renameItemStep(const QString &from, QString &to)
{
    if (isBusy())
        return false;
    to = absoluteCleanPath(to);
    Node *n = pData->nodeByPath(from);
    if (!n)
        return false;
    if (copyOf(n)->strPath == to)
        return true;
    flushPendingRows();
    const QList<Node *> viewer = nViewerRow >= 0 ? lViewerNodes : QList<Node *>();
    QString used = to;
    if (!moveItem(n, used))
        return false;
    to = used;
    if (viewer.size() == 2)
        nViewerRow = pModel->rowOfPair(viewer.at(0), viewer.at(1));
    const QList<Node *> one{n};
    updateNodeRows(&one);
    itemRenamed(n);
    if (nViewerRow >= 0 && viewer.contains(n))
        viewerPairRenamed();
    return true;
}

bool ModeResultView::deleteItemStep(const QString &path, QString &dustPath)
{
    if (isBusy())
        return false;
    Node *n = pData->nodeByPath(path);
    // Only an item that is there goes into the dust: a command whose item
    // vanished meanwhile would otherwise keep a dust path that holds nothing
    // of it.
    if (!n || !itemOnDisk(path))
        return false;
    flushPendingRows();
    DeletedLevels levels;
    levels.nNode = copyOf(n)->cLevel;
    for (SetType set : {SetS, SetQ})
        for (Edge *e : pData->edgesOfNodes({n}, set)) {
            QList<Node *> two;
            pData->nodesOfEdge(e, two);
            for (Node *m : std::as_const(two))
                if (m != n)
                    levels.mEdge.insert(copyOf(m)->strPath, e->cLevel);
        }
    QString dust;
    bool moved = false;
    // A move into a dust folder on another file system copies the whole
    // folder: the window stays live meanwhile (the view is busy).
    runBusy([&] { moved = dustItem(n, dust); });
    if (!moved)
        return false;
    if (dust.isEmpty()) {
        // Its file or folder went away just now: the item only left, and
        // there is nothing to undo.
        dropRowsOf(n);
        flushPendingRows();
        pData->retireNode(n);
        updateAlwaysDataInfo();
        return false;
    }
    dustPath = dust;
    mDeletedLevels.insert(dust, levels);
    dropRowsOf(n);
    flushPendingRows();
    pData->retireNode(n);
    if (!isThreadRunning())
        pData->freeRetired();
    updateAlwaysDataInfo();
    return true;
}

bool ModeResultView::restoreItemStep(QString &path, const QString &dustPath)
{
    if (isBusy() || dustPath.isEmpty() || !QFileInfo::exists(dustPath))
        return false;
    QString target = path;
    bool moved = false;
    Node *n = nullptr;
    // The move back and the reading of what came back run off the GUI
    // thread. The item is made as a search makes it; none when what came
    // back holds nothing the mode keeps (the files are back all the same).
    runBusy([&] {
        moved = moveToUnique(dustPath, target);
        if (moved)
            n = pData->makeNode(target);
    });
    if (!moved)
        return false;
    path = target;
    const DeletedLevels levels = mDeletedLevels.take(dustPath);
    if (!n)
        return true;
    if (!pData->holdsNode(n, 0)) {
        // A search filed the path again meanwhile: the collection keeps the
        // item it has.
        delete n;
        return true;
    }
    if (levels.nNode >= 0) {
        const std::unique_ptr<Node> copy = copyOf(n);
        copy->cLevel = quint8(levels.nNode);
        pData->updateNode(n, copy.get());
    }
    for (Node *m : pData->candidatesOf(n)) {
        // Ordered by address, as the search's pair stage does.
        Edge *e = pData->compareAndLink(std::min(n, m), std::max(n, m), false);
        if (!e)
            continue;
        const QString partner = copyOf(m)->strPath;
        if (levels.mEdge.contains(partner))
            e->cLevel = quint8(levels.mEdge.value(partner));
        slotAddNewEdge(e);
    }
    flushPendingRows();
    pData->setModified();
    updateAlwaysDataInfo();
    return true;
}
