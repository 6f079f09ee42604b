// The edits of the byte file view: renames and deletes of image files, which
// go through the undo commands of the mode, and the callbacks through which
// those commands change the disk, the collection and the rows together.
//
// A callback that cannot do its disk step changes nothing and returns false
// (the command is then not kept, or stays where it was, and the user is
// told).
#include "views/FrmBinFileResultBase.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "commands/CmdPush.h"
#include "core/NodeBinFile.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QTableView>

// ---- rename and delete requests ----

Node *FrmBinFileResultBase::currentCellNode() const
{
    const QModelIndex cur = table()->currentIndex();
    if (!cur.isValid() || cur.column() >= COL_SIM || cur.row() >= pModel->rowCount())
        return nullptr;
    return pModel->pairAt(cur.row()).pNode[cur.column() < COL_THUMB_B ? 0 : 1];
}

void FrmBinFileResultBase::slotPopupNodeRename()
{
    Node *n = isBusy() ? nullptr : currentCellNode();
    if (!n || !binData()->holdsNode(n, 0))
        return;
    NodeBinFile copy;
    binData()->copyNode(n, &copy);
    if (!isFile(copy.strPath)) {
        requestNodeDelete(n);
        return;
    }
    const QString folder = parentPath(copy.strPath);
    QString title = binText("Rename");
    QString name = lastPathComponent(copy.strPath);
    QString newPath = copy.strPath;
    bool ok = true;
    setBusy(true);
    while (ok) {
        name = QInputDialog::getText(this, title, binText("NewName="), QLineEdit::Normal, name, &ok).trimmed();
        if (!ok)
            break;
        // One path component only: a typed "/" or ".." would move the file
        // out of its folder.
        if (!isPlainName(name)) {
            QMessageBox::warning(this, title, binText("Not a file name: %1").arg(name));
            continue;
        }
        newPath = folder + "/" + name;
        title = binText("Rename(overlap)");
        if (newPath == copy.strPath || !QFileInfo::exists(newPath))
            break;
    }
    setBusy(false);
    if (ok && newPath != copy.strPath)
        slotRenameNode(n, newPath);
}

void FrmBinFileResultBase::slotRenameNode(Node *node, QString newPath)
{
    if (isBusy() || !binData()->holdsNode(node, 0))
        return;
    NodeBinFile copy;
    binData()->copyNode(node, &copy);
    pushCmdNodeRename(1, copy.strPath, newPath, this);
}

void FrmBinFileResultBase::pushNodeDelete(Node *n)
{
    NodeBinFile copy;
    binData()->copyNode(n, &copy);
    pushCmdNodeDelete(1, copy.strPath, this);
}

void FrmBinFileResultBase::slotPopupNodeDelete()
{
    if (isBusy())
        return;
    // Of two items joined by a pair only the first is deleted.
    for (Node *n : thinnedByPairs(selectedNodes()))
        requestNodeDelete(n);
}

void FrmBinFileResultBase::slotDelete()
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

// ---- undo callbacks ----

bool FrmBinFileResultBase::renameStep(const QString &from, QString &to)
{
    if (isBusy())
        return false;
    to = absoluteCleanPath(to);
    Node *n = binData()->nodeByPath(from);
    if (!n)
        return false;
    NodeBinFile copy;
    binData()->copyNode(n, &copy);
    if (copy.strPath == to)
        return true;
    flushPendingRows();
    const QList<Node *> viewer = nViewerRow >= 0 ? lViewerNodes : QList<Node *>();
    QString used = to;
    if (!binData()->renameNode(n, used))
        return false;
    to = used;
    if (viewer.size() == 2)
        nViewerRow = pModel->rowOfPair(viewer.at(0), viewer.at(1));
    const QList<Node *> one{n};
    updateNodeRows(&one);
    // The pair texts follow the name ("1:1" same name, "1:0" another).
    for (SetType set : {SetS, SetQ})
        for (Edge *e : binData()->edgesOfNodes(one, set))
            slotUpdateEdge(e);
    return true;
}

bool FrmBinFileResultBase::redoNodeRename(QString &strPathOld, QString &strPathNew)
{
    return renameStep(strPathOld, strPathNew);
}

bool FrmBinFileResultBase::undoNodeRename(QString &strPathOld, QString &strPathNew)
{
    return renameStep(strPathNew, strPathOld);
}

bool FrmBinFileResultBase::redoNodeDelete(QString &strPathNode, QString &strPathDust)
{
    if (isBusy())
        return false;
    DataBinFile *data = binData();
    Node *n = data->nodeByPath(strPathNode);
    // Only a file that is there goes into the dust: a command whose file
    // vanished meanwhile would otherwise keep a dust path that holds nothing
    // of it.
    if (!n || !isFile(strPathNode))
        return false;
    flushPendingRows();
    DeletedLevels levels;
    NodeBinFile copy;
    data->copyNode(n, &copy);
    levels.nNode = copy.cLevel;
    for (SetType set : {SetS, SetQ})
        for (Edge *e : data->edgesOfNodes({n}, set)) {
            QList<Node *> two;
            data->nodesOfEdge(e, two);
            for (Node *m : std::as_const(two))
                if (m != n) {
                    NodeBinFile partner;
                    data->copyNode(m, &partner);
                    levels.mEdge.insert(partner.strPath, e->cLevel);
                }
        }
    QString dust;
    if (!data->deleteNode(n, dust))
        return false;
    strPathDust = dust;
    mDeletedLevels.insert(dust, levels);
    dropRowsOf(n);
    flushPendingRows();
    data->retireNode(n);
    if (!isThreadRunning())
        data->freeRetired();
    updateAlwaysDataInfo();
    return true;
}

bool FrmBinFileResultBase::undoNodeDelete(QString &strPathNode, QString &strPathDust)
{
    if (isBusy() || !isFile(strPathDust))
        return false;
    QString target = strPathNode;
    if (!moveToUnique(strPathDust, target))
        return false;
    strPathNode = target;
    DataBinFile *data = binData();
    const DeletedLevels levels = mDeletedLevels.take(strPathDust);
    Node *n = data->makeNode(target);
    if (!n)
        return true;
    if (!data->holdsNode(n, 0)) {
        // A search filed the path again meanwhile: the file is back, the
        // collection keeps the item it has.
        delete n;
        return true;
    }
    if (levels.nNode >= 0) {
        NodeBinFile copy;
        data->copyNode(n, &copy);
        copy.cLevel = quint8(levels.nNode);
        data->updateNode(n, &copy);
    }
    QList<Node *> partners;
    data->candidateNodes(n, partners);
    for (Node *m : std::as_const(partners)) {
        Edge *e = data->compareAndLink(n, m, false);
        if (!e)
            continue;
        NodeBinFile partner;
        data->copyNode(m, &partner);
        if (levels.mEdge.contains(partner.strPath))
            e->cLevel = quint8(levels.mEdge.value(partner.strPath));
        slotAddNewEdge(e);
    }
    flushPendingRows();
    data->setModified();
    updateAlwaysDataInfo();
    return true;
}
