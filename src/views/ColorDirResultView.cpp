/*
 * Sets up the colour folder views, whose items count as on disk when their path is a folder.
 */
#include "views/ColorDirResultView.h"

#include "app/AuxPath.h"

ColorDirResultView::ColorDirResultView(std::unique_ptr<DataColor> data, int mode, QWidget *parent)
    : DirEditView<ColorResultView>(std::move(data), mode, true, parent)
{
}

bool ColorDirResultView::itemOnDisk(const QString &path) const { return isDir(path); }
