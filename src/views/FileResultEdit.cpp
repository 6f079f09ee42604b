// The edits of the single-file views: renames and deletes of image files,
// which go through the undo commands of the mode, and the callbacks through
// which those commands change the disk, the collection and the rows
// together.
//
// A callback that cannot do its disk step changes nothing and returns false
// (the command is then not kept, or stays where it was, and the user is
// told).
#include "views/FileResultView.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "bin/DataBinFile.h"
#include "color/DataColorFile.h"
#include "commands/CmdPush.h"
#include "views/BinResultView.h"
#include "views/ColorResultView.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QTableView>

// ---- rename and delete requests ----

template <class Family, class FileData>
Node *FileResultView<Family, FileData>::currentCellNode() const
{
    const QModelIndex cur = this->table()->currentIndex();
    if (!cur.isValid() || cur.column() >= COL_SIM || cur.row() >= this->pModel->rowCount())
        return nullptr;
    return this->pModel->pairAt(cur.row()).pNode[cur.column() < COL_THUMB_B ? 0 : 1];
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::slotPopupNodeRename()
{
    Node *n = this->isBusy() ? nullptr : currentCellNode();
    if (!n || !fileData()->holdsNode(n, 0))
        return;
    const QString path = this->copyOf(n)->strPath;
    if (!isFile(path)) {
        this->requestNodeDelete(n);
        return;
    }
    const QString folder = parentPath(path);
    QString title = this->binText("Rename");
    QString name = lastPathComponent(path);
    QString newPath = path;
    bool ok = true;
    this->setBusy(true);
    while (ok) {
        name = QInputDialog::getText(this, title, this->binText("NewName="), QLineEdit::Normal, name, &ok).trimmed();
        if (!ok)
            break;
        // One path component only: a typed "/" or ".." would move the file
        // out of its folder.
        if (!isPlainName(name)) {
            QMessageBox::warning(this, title, this->binText("Not a file name: %1").arg(name));
            continue;
        }
        newPath = folder + "/" + name;
        title = this->binText("Rename(overlap)");
        if (newPath == path || !QFileInfo::exists(newPath))
            break;
    }
    this->setBusy(false);
    if (ok && newPath != path)
        slotRenameNode(n, newPath);
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::slotRenameNode(Node *node, QString newPath)
{
    if (this->isBusy() || !fileData()->holdsNode(node, 0))
        return;
    pushCmdNodeRename(this->modeCode(), this->copyOf(node)->strPath, newPath, this);
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::pushNodeDelete(Node *n)
{
    pushCmdNodeDelete(this->modeCode(), this->copyOf(n)->strPath, this);
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::slotPopupNodeDelete()
{
    if (this->isBusy())
        return;
    // Of two items joined by a pair only the first is deleted.
    for (Node *n : this->thinnedByPairs(this->selectedNodes()))
        this->requestNodeDelete(n);
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::slotDelete()
{
    if (this->isBusy())
        return;
    const QList<Node *> items = this->selectedNodes();
    const QModelIndex cur = this->table()->currentIndex();
    const int row = cur.isValid() ? cur.row() : -1;
    const int column = cur.isValid() ? cur.column() : -1;
    for (Node *n : items)
        this->requestNodeDelete(n);
    this->flushPendingRows();
    if (row >= 0 && row < this->pModel->rowCount()) {
        this->table()->setCurrentIndex(this->pModel->index(row, column));
        this->on_table_cellDoubleClicked(row, 0);
        this->activateWindow();
    }
}

// ---- undo callbacks ----

template <class Family, class FileData>
bool FileResultView<Family, FileData>::renameStep(const QString &from, QString &to)
{
    if (this->isBusy())
        return false;
    to = absoluteCleanPath(to);
    FileData *data = fileData();
    Node *n = data->nodeByPath(from);
    if (!n)
        return false;
    if (this->copyOf(n)->strPath == to)
        return true;
    this->flushPendingRows();
    const QList<Node *> viewer = this->nViewerRow >= 0 ? this->lViewerNodes : QList<Node *>();
    QString used = to;
    if (!data->renameNode(n, used))
        return false;
    to = used;
    if (viewer.size() == 2)
        this->nViewerRow = this->pModel->rowOfPair(viewer.at(0), viewer.at(1));
    const QList<Node *> one{n};
    this->updateNodeRows(&one);
    itemRenamed(n);
    return true;
}

template <class Family, class FileData>
bool FileResultView<Family, FileData>::redoNodeRename(QString &strPathOld, QString &strPathNew)
{
    return renameStep(strPathOld, strPathNew);
}

template <class Family, class FileData>
bool FileResultView<Family, FileData>::undoNodeRename(QString &strPathOld, QString &strPathNew)
{
    return renameStep(strPathNew, strPathOld);
}

template <class Family, class FileData>
bool FileResultView<Family, FileData>::redoNodeDelete(QString &strPathNode, QString &strPathDust)
{
    if (this->isBusy())
        return false;
    FileData *data = fileData();
    Node *n = data->nodeByPath(strPathNode);
    // Only a file that is there goes into the dust: a command whose file
    // vanished meanwhile would otherwise keep a dust path that holds nothing
    // of it.
    if (!n || !isFile(strPathNode))
        return false;
    this->flushPendingRows();
    DeletedLevels levels;
    levels.nNode = this->copyOf(n)->cLevel;
    for (SetType set : {SetS, SetQ})
        for (Edge *e : data->edgesOfNodes({n}, set)) {
            QList<Node *> two;
            data->nodesOfEdge(e, two);
            for (Node *m : std::as_const(two))
                if (m != n)
                    levels.mEdge.insert(this->copyOf(m)->strPath, e->cLevel);
        }
    QString dust;
    if (!data->deleteNode(n, dust))
        return false;
    strPathDust = dust;
    mDeletedLevels.insert(dust, levels);
    this->dropRowsOf(n);
    this->flushPendingRows();
    data->retireNode(n);
    if (!this->isThreadRunning())
        data->freeRetired();
    this->updateAlwaysDataInfo();
    return true;
}

template <class Family, class FileData>
bool FileResultView<Family, FileData>::undoNodeDelete(QString &strPathNode, QString &strPathDust)
{
    if (this->isBusy() || !isFile(strPathDust))
        return false;
    QString target = strPathNode;
    if (!moveToUnique(strPathDust, target))
        return false;
    strPathNode = target;
    FileData *data = fileData();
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
        const std::unique_ptr<Node> copy = this->copyOf(n);
        copy->cLevel = quint8(levels.nNode);
        data->updateNode(n, copy.get());
    }
    for (Node *m : data->candidatesOf(n)) {
        Edge *e = data->compareAndLink(n, m, false);
        if (!e)
            continue;
        const QString partner = this->copyOf(m)->strPath;
        if (levels.mEdge.contains(partner))
            e->cLevel = quint8(levels.mEdge.value(partner));
        this->slotAddNewEdge(e);
    }
    this->flushPendingRows();
    data->setModified();
    this->updateAlwaysDataInfo();
    return true;
}

template <class Family, class FileData>
QString FileResultView<Family, FileData>::explorerFolderOf(Node *n) const
{
    return parentPath(this->copyOf(n)->strPath);
}

template class FileResultView<BinResultView, DataBinFile>;
template class FileResultView<ColorResultView, DataColorFile>;
