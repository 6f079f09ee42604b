/*
 * Hands the two folders of a pair to the file view this class creates.
 */
#include "views/localfeature/OpenCVDirResultView.h"

#include "fileview/DlgFileViewOpenCV.h"

OpenCVDirResultView::OpenCVDirResultView(std::unique_ptr<OpenCVData> data, int mode, QWidget *parent)
    : OpenCVFolderBase(std::move(data), mode, true, parent)
{
}

FileViewDialog *OpenCVDirResultView::newFileView() { return new DlgFileViewOpenCV(); }

void OpenCVDirResultView::showFolderPair(const QList<void *> &items, NodeOpenCVDir &a, NodeOpenCVDir &b)
{
    // The cast relies on fileView() being the dialog that newFileView() made.
    static_cast<DlgFileViewOpenCV *>(fileView())
        ->setData(items, a.strPath, a.lFileNames, a.lFeatures, b.strPath, b.lFileNames, b.lFeatures);
}
