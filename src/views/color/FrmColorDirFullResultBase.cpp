/*
 * Builds the view for mode code 6 on a new DataColorDirFull owned by the base, then sets up its
 * threads and enables item edits.
 */
#include "views/color/FrmColorDirFullResultBase.h"

#include "color/DataColorDirFull.h"
#include "color/ThreadColorSearch.h"

FrmColorDirFullResultBase::FrmColorDirFullResultBase(QWidget *parent)
    : ColorDirResultView(std::make_unique<DataColorDirFull>(), 6, parent)
{
    setupColorView<FrmColorDirFullResultBase, CDFVScrollBar, ThreadColorDirFull, ThreadColorDirFullReNode>();
    setItemEditsEnabled(true);
}
