#pragma once
// The result view of the local-feature mode OpenCV / Dir Full (mode code
// 15): folders compared by all their images, the similarity "s1/s2" on a
// gradient of its two values; over its DataOpenCVDirFull, searches with
// ThreadOpenCVDirFull, rechecks with ThreadOpenCVDirFullReNode
// (OpenCVDirResultView.h).
#include "views/localfeature/OpenCVDirResultView.h"

class FrmOpenCVDirFullResultBase : public OpenCVDirResultView
{
    Q_OBJECT
public:
    explicit FrmOpenCVDirFullResultBase(QWidget *parent = nullptr);

protected:
    // A recheck of every item goes over the own items only.
    int reNodeSkipMax() const override;
};
