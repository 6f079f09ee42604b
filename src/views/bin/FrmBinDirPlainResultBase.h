#pragma once
// The result view of the byte folder mode with plain check (BDP, mode code
// 2, "Dir-Binary (Plain Check)"): folders fingerprinted by their first image
// file, over its DataBinDirPlain; searches with ThreadBinDirPlain, rechecks
// with ThreadBinDirPlainReNode. Unlike the full check's view, a pair rebuild
// starts from the first digest of each selected pair's first folder, and a
// stopped rebuild or recheck writes no log line.
#include "views/bin/BinFolderResultView.h"

class FrmBinDirPlainResultBase : public BinFolderResultView
{
    Q_OBJECT
public:
    explicit FrmBinDirPlainResultBase(QWidget *parent = nullptr);

protected:
    QList<QByteArray> rebuildKeysOf(Node *a, Node *b) override;
    bool logsRecheckStop() const override { return false; }
};
