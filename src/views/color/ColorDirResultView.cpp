#include "views/color/ColorDirResultView.h"

#include "app/AuxPath.h"
#include "core/NodeColorDir.h"
#include "fileview/DlgFileViewColorDirFull.h"

#include <QApplication>

ColorDirResultView::ColorDirResultView(std::unique_ptr<DataColor> data, int mode, QWidget *parent)
    : ColorFolderBase(std::move(data), mode, true, parent)
{
}

bool ColorDirResultView::itemOnDisk(const QString &path) const { return isDir(path); }

FileViewDialog *ColorDirResultView::newFileView() { return new DlgFileViewColorDirFull(); }

void ColorDirResultView::fillFileView(const QList<void *> &items, Node *a, Node *b)
{
    // The window pairs every file of both folders, so each needs its
    // histogram.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    completeFeaturesOf(a);
    completeFeaturesOf(b);
    QApplication::restoreOverrideCursor();
    NodeColorDir copyA, copyB;
    colors()->copyNode(a, &copyA);
    colors()->copyNode(b, &copyB);
    static_cast<DlgFileViewColorDirFull *>(fileView())
        ->setData(items, copyA.strPath, &copyA.lFileNames, &copyA.lFeatures, copyB.strPath, &copyB.lFileNames,
                  &copyB.lFeatures);
}
