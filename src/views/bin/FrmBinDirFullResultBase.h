#pragma once
// The result view of the byte folder mode with full check (BDF, mode code
// 3): one row per pair of folders that share image files by MD5 digest,
// over its DataBinDirFull; searches with ThreadBinDirFull, rechecks with
// ThreadBinDirFullReNode.
#include "views/bin/BinFolderResultView.h"

class FrmBinDirFullResultBase : public BinFolderResultView
{
    Q_OBJECT
public:
    explicit FrmBinDirFullResultBase(QWidget *parent = nullptr);
};
