/*
 * Only construction lives here; ownership of the collection passes to the base.
 */
#include "views/localfeature/OpenCVResultView.h"

OpenCVResultView::OpenCVResultView(std::unique_ptr<OpenCVData> data, int mode, bool folders, QWidget *parent)
    : OpenCVHistogramView(std::move(data), mode, folders, parent)
{
}
