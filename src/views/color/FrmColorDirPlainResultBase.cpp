#include "views/color/FrmColorDirPlainResultBase.h"

#include "color/DataColorDirPlain.h"
#include "app/IniMng.h"
#include "color/ThreadColorSearch.h"

FrmColorDirPlainResultBase::FrmColorDirPlainResultBase(QWidget *parent)
    : ColorDirResultView(std::make_unique<DataColorDirPlain>(), 5, parent)
{
    setupColorView<FrmColorDirPlainResultBase, CDPVScrollBar, ThreadColorDirPlain, ThreadColorDirPlainReNode>();
    setItemEditsEnabled(true);
}

bool FrmColorDirPlainResultBase::pairValue(Node *a, Node *b, float *value)
{
    // The first images alone while the mode decides by them.
    auto *d = static_cast<DataColorDirPlain *>(colors());
    if (IniMng::getBool(DP_SIM_VAL_SINGLE))
        return !d->compareFirstFeature(a, b, value).isEmpty();
    float s2 = 0;
    return !d->compareDirs(a, b, value, &s2).isEmpty();
}

void FrmColorDirPlainResultBase::completeFeaturesOf(Node *n)
{
    static_cast<DataColorDirPlain *>(colors())->completeFeatures(n);
}
