#include "views/ColorDirResultView.h"

#include "app/AuxPath.h"
#include "commands/CmdPush.h"

ColorDirResultView::ColorDirResultView(std::unique_ptr<DataColor> data, int mode, QWidget *parent)
    : ColorResultView(std::move(data), mode, true, parent)
{
}

void ColorDirResultView::pushItemRename(const QString &oldPath, const QString &newPath)
{
    pushCmdDirRename(modeCode(), oldPath, newPath, this);
}

void ColorDirResultView::pushItemDelete(const QString &path) { pushCmdDirDelete(modeCode(), path, this); }

bool ColorDirResultView::itemOnDisk(const QString &path) const { return isDir(path); }

bool ColorDirResultView::redoDirRename(QString &strPathOld, QString &strPathNew)
{
    return renameItemStep(strPathOld, strPathNew);
}

bool ColorDirResultView::undoDirRename(QString &strPathOld, QString &strPathNew)
{
    return renameItemStep(strPathNew, strPathOld);
}

bool ColorDirResultView::redoDirDelete(QString &strPathNode, QString &strPathDust)
{
    return deleteItemStep(strPathNode, strPathDust);
}

bool ColorDirResultView::undoDirDelete(QString &strPathNode, QString &strPathDust)
{
    return restoreItemStep(strPathNode, strPathDust);
}
