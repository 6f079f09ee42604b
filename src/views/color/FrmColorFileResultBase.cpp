/*
 * Builds the view for mode code 4 on a new DataColorFile, with the matching search and recheck
 * threads.
 */
#include "views/color/FrmColorFileResultBase.h"

#include "color/ThreadColorSearch.h"

FrmColorFileResultBase::FrmColorFileResultBase(QWidget *parent)
    : ColorFileResultView(std::make_unique<DataColorFile>(), 4, false, parent)
{
    setupColorView<FrmColorFileResultBase, CFVScrollBar, ThreadColorFile, ThreadColorFileReNode>();
    setItemEditsEnabled(true);
}
