/*
 * Gives both colour folder views their file window and fills it with the two folders' names and
 * histograms.
 */
#include "views/color/ColorDirResultView.h"

#include "fileview/DlgFileViewColorDirFull.h"

ColorDirResultView::ColorDirResultView(std::unique_ptr<DataColor> data, int mode, QWidget *parent)
    : ColorFolderBase(std::move(data), mode, true, parent)
{
}

FileViewDialog *ColorDirResultView::newFileView() { return new DlgFileViewColorDirFull(); }

void ColorDirResultView::showFolderPair(const QList<void *> &items, NodeColorDir &a, NodeColorDir &b)
{
    // This unchecked cast relies on newFileView() above; change both together.
    static_cast<DlgFileViewColorDirFull *>(fileView())
        ->setData(items, a.strPath, &a.lFileNames, &a.lFeatures, b.strPath, &b.lFileNames, &b.lFeatures);
}
