#include "views/bin/FrmBinDirPlainResultBase.h"

#include "bin/DataBinDirPlain.h"
#include "bin/ThreadBinDirPlain.h"
#include "bin/ThreadBinDirPlainReNode.h"

FrmBinDirPlainResultBase::FrmBinDirPlainResultBase(QWidget *parent)
    : BinFolderResultView(std::make_unique<DataBinDirPlain>(), 2, parent)
{
    setupFolderView<FrmBinDirPlainResultBase, BDPVScrollBar, ThreadBinDirPlain, ThreadBinDirPlainReNode>();
    registerUndoTarget();
}

QList<QByteArray> FrmBinDirPlainResultBase::rebuildKeysOf(Node *a, Node *)
{
    // The second folder is not read: its first digest may be older.
    return digestsOf(a).mid(0, 1);
}
