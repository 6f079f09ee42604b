/*
 * Holds the constant table of command families and finds a row by its mode code.
 */
#include "commands/CmdFamily.h"

const QList<CmdFamily> &cmdFamilies()
{
    // Built on the first call and never changed, so the pointers that cmdFamily returns into it
    // stay valid.
    static const QList<CmdFamily> families = {
        {1, "BF", "BF", "FrmBinFileResultBase", true, false},
        {2, "BDP", "BDP", "FrmBinDirPlainResultBase", false, false},
        {3, "BDF", "BDF", "FrmBinDirFullResultBase", false, false},
        {17, "BG", "BG", "FrmBinGroupResultBase", false, true},
        {4, "CF", "CF", "FrmColorFileResultBase", true, false},
        {5, "CDP", "CDP", "FrmColorDirPlainResultBase", false, false},
        {6, "CDF", "CDF", "FrmColorDirFullResultBase", false, false},
        {13, "OpenCVF", "CF", "FrmOpenCVFileResultBase", true, false},
        {14, "OpenCVDP", "OpenCVDP", "FrmOpenCVDirPlainResultBase", false, false},
        {15, "OpenCVDF", "OpenCVDF", "FrmOpenCVDirFullResultBase", false, false},
        {19, "OpenCVG", "OpenCVG", "FrmOpenCVGroupResultBase", false, true},
    };
    return families;
}

const CmdFamily *cmdFamily(int mode)
{
    // Mode 13 stops at the OpenCVF row, whose text prefix is CF; mode 7 matches no row and gives
    // null.
    for (const CmdFamily &f : cmdFamilies())
        if (f.nMode == mode)
            return &f;
    return nullptr;
}
