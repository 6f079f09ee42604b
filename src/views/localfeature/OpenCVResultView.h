#pragma once
// What the three local-feature result views share (File, Dir Plain, Dir
// Full): the histogram result view (HistogramResultView.h) over a
// local-feature collection, with the local-feature pair rebuild. The
// collection gets its detector configuration from the main window
// (DataOpenCV::setImgFeature) before it is used.
//
// The texts a local-feature view shows are looked up in its own class's
// context, then in its bases' (ModeResultView::viewText).
#include "localfeature/DataOpenCV.h"
#include "localfeature/ThreadOpenCVReEdge.h"
#include "views/HistogramResultView.h"

using OpenCVData = DataOpenCV<KDTreeOpenCV>;
using OpenCVHistogramView = HistogramResultView<OpenCVData, ThreadOpenCVReEdge>;

class OpenCVResultView : public OpenCVHistogramView
{
    Q_OBJECT
public:
    OpenCVData *features() const { return histograms(); }

protected:
    OpenCVResultView(std::unique_ptr<OpenCVData> data, int mode, bool folders, QWidget *parent);
};
