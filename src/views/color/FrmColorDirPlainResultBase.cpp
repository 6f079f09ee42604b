/*
 * Builds the view for mode code 5 on a new DataColorDirPlain, with the matching search and recheck
 * threads.
 */
#include "views/color/FrmColorDirPlainResultBase.h"

#include "color/ThreadColorSearch.h"

FrmColorDirPlainResultBase::FrmColorDirPlainResultBase(QWidget *parent)
    : ColorPlainBase(std::make_unique<DataColorDirPlain>(), 5, parent)
{
    setupColorView<FrmColorDirPlainResultBase, CDPVScrollBar, ThreadColorDirPlain, ThreadColorDirPlainReNode>();
    setItemEditsEnabled(true);
}
