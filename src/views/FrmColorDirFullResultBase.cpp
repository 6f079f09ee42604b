/*
 * Runs the shared colour result view over a DataColorDirFull and values single pairs through its
 * compareDirs.
 */
#include "views/FrmColorDirFullResultBase.h"

#include "color/DataColorDirFull.h"
#include "color/ThreadColorSearch.h"

FrmColorDirFullResultBase::FrmColorDirFullResultBase(QWidget *parent)
    : ColorResultView(std::make_unique<DataColorDirFull>(), 6, true, parent)
{
    setupColorView<FrmColorDirFullResultBase, CDFVScrollBar, ThreadColorDirFull, ThreadColorDirFullReNode>();
}

bool FrmColorDirFullResultBase::pairValue(Node *a, Node *b, float *value)
{
    // Filled by compareDirs but dropped: the caller gets only the first figure.
    float s2 = 0;
    return !colors()->compareDirs(a, b, value, &s2).isEmpty();
}
