/*
 * Assembles the full-check folder view by handing its collection, scroll bar and thread types to
 * the setup shared by the folder views.
 */
#include "views/bin/FrmBinDirFullResultBase.h"

#include "bin/DataBinDirFull.h"
#include "bin/ThreadBinDirFull.h"
#include "bin/ThreadBinDirFullReNode.h"

FrmBinDirFullResultBase::FrmBinDirFullResultBase(QWidget *parent)
    : BinFolderResultView(std::make_unique<DataBinDirFull>(), 3, parent)
{
    setupFolderView<FrmBinDirFullResultBase, BDFVScrollBar, ThreadBinDirFull, ThreadBinDirFullReNode>();
    registerUndoTarget();
}
