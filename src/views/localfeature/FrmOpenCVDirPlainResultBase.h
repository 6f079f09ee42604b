#pragma once
// The result view of the local-feature mode OpenCV / Dir Plain (mode code
// 14): folders compared by their first image while DP_SIM_VAL_SINGLE is on
// (HistogramFolderView.h); the similarity cell is solid for a text of one
// value, a gradient for two and plain otherwise. Over its
// DataOpenCVDirPlain, searches with ThreadOpenCVDirPlain, rechecks with
// ThreadOpenCVDirPlainReNode (OpenCVDirResultView.h).
#include "localfeature/DataOpenCVDirPlain.h"
#include "views/localfeature/OpenCVDirResultView.h"

using OpenCVPlainBase = PlainFolderView<OpenCVDirResultView, DataOpenCVDirPlain>;

class FrmOpenCVDirPlainResultBase : public OpenCVPlainBase
{
    Q_OBJECT
public:
    explicit FrmOpenCVDirPlainResultBase(QWidget *parent = nullptr);
};
