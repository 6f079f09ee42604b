/*
 * Builds the view for mode code 15 with the two-value folder cell style, and limits the recheck's
 * skip by the collection's own item count, read afresh at each call.
 */
#include "views/localfeature/FrmOpenCVDirFullResultBase.h"

#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/ThreadOpenCVSearch.h"

FrmOpenCVDirFullResultBase::FrmOpenCVDirFullResultBase(QWidget *parent)
    : OpenCVDirResultView(std::make_unique<DataOpenCVDirFull>(), 15, parent)
{
    setupHistogramView<FrmOpenCVDirFullResultBase, OpenCVDFVScrollBar, ThreadOpenCVDirFull,
                       ThreadOpenCVDirFullReNode>(&folderSimStyle);
    setItemEditsEnabled(true);
}

int FrmOpenCVDirFullResultBase::reNodeSkipMax() const { return modeData()->nodeCount(SetS); }
