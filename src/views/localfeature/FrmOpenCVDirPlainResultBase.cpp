/*
 * Builds the view for mode code 14 on a new DataOpenCVDirPlain; its cell style depends on how many
 * values the text holds.
 */
#include "views/localfeature/FrmOpenCVDirPlainResultBase.h"

#include "localfeature/ThreadOpenCVSearch.h"

FrmOpenCVDirPlainResultBase::FrmOpenCVDirPlainResultBase(QWidget *parent)
    : OpenCVPlainBase(std::make_unique<DataOpenCVDirPlain>(), 14, parent)
{
    setupHistogramView<FrmOpenCVDirPlainResultBase, OpenCVDPVScrollBar, ThreadOpenCVDirPlain,
                       ThreadOpenCVDirPlainReNode>(&valueCountSimStyle);
    setItemEditsEnabled(true);
}
