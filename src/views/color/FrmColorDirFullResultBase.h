#pragma once
// The result view of the colour mode Color / Dir Full (CDF, mode code 6):
// folders compared by all their images, the similarity "s1/s2"; over its
// DataColorDirFull, searches with ThreadColorDirFull, rechecks with
// ThreadColorDirFullReNode (ColorResultView.h).
#include "views/color/ColorDirResultView.h"

class FrmColorDirFullResultBase : public ColorDirResultView
{
    Q_OBJECT
public:
    explicit FrmColorDirFullResultBase(QWidget *parent = nullptr);
};
