#pragma once
// The two group views with their conversion questions answered (OK) and no
// information boxes, for tests that convert groups.
#include "OpenCVGroupViews.h"
#include "views/bin/FrmBinGroupResultBase.h"

namespace AnsweredGroupViews {

class BinGroupView : public FrmBinGroupResultBase
{
protected:
    bool confirmConversion(bool) override { return true; }
    void showInfo(const QString &, const QString &) override {}
};

// With FAST keypoints.
class OpenCVGroupView : public FrmOpenCVGroupResultBase
{
public:
    OpenCVGroupView() : FrmOpenCVGroupResultBase(OpenCVGroupViews::fastConfig()) {}

protected:
    bool confirmConversion(bool) override { return true; }
    void showInfo(const QString &, const QString &) override {}
};

} // namespace AnsweredGroupViews
