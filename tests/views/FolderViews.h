#pragma once
// The byte folder and group views by mode code, for tests that run a case on
// each of them.
#include "views/bin/FrmBinDirFullResultBase.h"
#include "views/bin/FrmBinDirPlainResultBase.h"
#include "views/bin/FrmBinGroupResultBase.h"

// A byte folder (2 plain, 3 full) or group (17) view.
inline BinFolderResultView *makeFolderView(int mode)
{
    switch (mode) {
    case 2: return new FrmBinDirPlainResultBase;
    case 3: return new FrmBinDirFullResultBase;
    default: return new FrmBinGroupResultBase;
    }
}
