/*
 * Builds the view for mode code 13 and extends the item's property text.
 */
#include "views/localfeature/FrmOpenCVFileResultBase.h"

#include "localfeature/ThreadOpenCVSearch.h"

FrmOpenCVFileResultBase::FrmOpenCVFileResultBase(QWidget *parent)
    : OpenCVFileResultView(std::make_unique<DataOpenCVFile>(), 13, false, parent)
{
    setupHistogramView<FrmOpenCVFileResultBase, OpenCVFVScrollBar, ThreadOpenCVFile, ThreadOpenCVFileReNode>(
        &fileSimStyle, true);
    setItemEditsEnabled(true);
}

QString FrmOpenCVFileResultBase::propertyText(Node *n) const
{
    NodeOpenCVFile copy;
    fileData()->copyNode(n, &copy);
    // The shared text comes first; the appended size is read from a local copy of the item.
    return OpenCVResultView::propertyText(n) + QString("\nfeature.mapSize:%1").arg(copy.featOpenCV.mHist.size());
}
