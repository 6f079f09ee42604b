// The item commands of the single-file views: NodeRename and NodeDelete,
// made by the view and calling it back, over the item steps every result
// view shares (ModeResultItemEdit.cpp) and the file moves of the mode's
// collection.
#include "views/FileResultView.h"

#include "app/AuxPath.h"
#include "bin/DataBinFile.h"
#include "color/DataColorFile.h"
#include "localfeature/DataOpenCVFile.h"
#include "commands/CmdPush.h"
#include "views/bin/BinResultView.h"
#include "views/color/ColorResultView.h"
#include "views/localfeature/OpenCVResultView.h"

// Connects the item commands to the shared item steps. A request pushes a command that names this
// view as its target, and the command later calls back into the redo or undo member here. Those
// members hand the command's own path strings on by reference, so a path changed by a step is kept
// in the command for the next undo or redo. The disk work goes through moveItem and dustItem to
// the mode's collection.
template <class Family, class FileData>
void FileResultView<Family, FileData>::pushItemRename(const QString &oldPath, const QString &newPath)
{
    pushCmdNodeRename(this->modeCode(), oldPath, newPath, this);
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::pushItemDelete(const QString &path)
{
    pushCmdNodeDelete(this->modeCode(), path, this);
}

template <class Family, class FileData>
bool FileResultView<Family, FileData>::itemOnDisk(const QString &path) const
{
    return isFile(path);
}

template <class Family, class FileData>
bool FileResultView<Family, FileData>::moveItem(Node *n, QString &newPath)
{
    return fileData()->renameNode(n, newPath);
}

template <class Family, class FileData>
bool FileResultView<Family, FileData>::dustItem(Node *n, QString &dustPath)
{
    return fileData()->deleteNode(n, dustPath);
}

template <class Family, class FileData>
bool FileResultView<Family, FileData>::redoNodeRename(QString &strPathOld, QString &strPathNew)
{
    return this->renameItemStep(strPathOld, strPathNew);
}

// The rename step run with the arguments exchanged: a rename from A to B is undone as one from B
// to A, so a free variant of the old name lands in strPathOld.
template <class Family, class FileData>
bool FileResultView<Family, FileData>::undoNodeRename(QString &strPathOld, QString &strPathNew)
{
    return this->renameItemStep(strPathNew, strPathOld);
}

template <class Family, class FileData>
bool FileResultView<Family, FileData>::redoNodeDelete(QString &strPathNode, QString &strPathDust)
{
    return this->deleteItemStep(strPathNode, strPathDust);
}

template <class Family, class FileData>
bool FileResultView<Family, FileData>::undoNodeDelete(QString &strPathNode, QString &strPathDust)
{
    return this->restoreItemStep(strPathNode, strPathDust);
}

// An item here is one file, so the folder to open is the parent of its path.
template <class Family, class FileData>
QString FileResultView<Family, FileData>::explorerFolderOf(Node *n) const
{
    return parentPath(this->copyOf(n)->strPath);
}

// Only the members defined above are instantiated here; the viewer members come from the macro
// list in FileResultViewer.cpp, so a new family needs an entry in both.
template class FileResultView<BinResultView, DataBinFile>;
template class FileResultView<ColorResultView, DataColorFile>;
template class FileResultView<OpenCVResultView, DataOpenCVFile>;
