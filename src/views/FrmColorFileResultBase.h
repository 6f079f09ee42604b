#pragma once
// The result view of the colour mode Color / File (CF, mode code 4): one table
// row per pair of similar image files, the similarity one value; over its
// DataColorFile, searches with ThreadColorFile, rechecks with
// ThreadColorFileReNode (ColorResultView.h).
#include "views/ColorResultView.h"

class FrmColorFileResultBase : public ColorResultView
{
    Q_OBJECT
public:
    explicit FrmColorFileResultBase(QWidget *parent = nullptr);

protected:
    bool pairValue(Node *a, Node *b, float *value) override;
};
