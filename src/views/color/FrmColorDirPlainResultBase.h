#pragma once
// The result view of the colour mode Color / Dir Plain (CDP, mode code 5):
// folders compared by their first image while DP_SIM_VAL_SINGLE is on
// (HistogramFolderView.h), the similarity "s1/s2"; over its
// DataColorDirPlain, searches with ThreadColorDirPlain, rechecks with
// ThreadColorDirPlainReNode (ColorResultView.h).
#include "color/DataColorDirPlain.h"
#include "views/color/ColorDirResultView.h"

using ColorPlainBase = PlainFolderView<ColorDirResultView, DataColorDirPlain>;

class FrmColorDirPlainResultBase : public ColorPlainBase
{
    Q_OBJECT
public:
    explicit FrmColorDirPlainResultBase(QWidget *parent = nullptr);
};
