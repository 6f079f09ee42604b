#pragma once
// The result view of the colour mode Color / Dir Plain (CDP, mode code 5):
// folders compared by their first image while DP_SIM_VAL_SINGLE is on, the
// similarity "s1/s2"; over its DataColorDirPlain, searches with
// ThreadColorDirPlain, rechecks with ThreadColorDirPlainReNode
// (ColorResultView.h).
#include "views/color/ColorDirResultView.h"

class FrmColorDirPlainResultBase : public ColorDirResultView
{
    Q_OBJECT
public:
    explicit FrmColorDirPlainResultBase(QWidget *parent = nullptr);

protected:
    bool pairValue(Node *a, Node *b, float *value) override;
    // The mode keeps the first file's histogram only until asked.
    void completeFeaturesOf(Node *n) override;
};
