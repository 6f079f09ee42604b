#pragma once
// The eleven command families: one per mode with a result view. Each names
// its mode code, its short code (in the command class names), the prefix of
// its texts, the class of the view its commands call back, whether it edits
// single files (NodeRename, NodeDelete) or folders and groups (the seven
// folder kinds), and whether its swaps follow the zip rule (groups).
#include <QList>

struct CmdFamily
{
    int nMode;
    const char *code;       // BF, BDP, ..., OpenCVG
    const char *textPrefix; // OpenCVF shares the CF texts
    const char *viewClass;  // the undo target's class
    bool bFileKinds;
    bool bZipRule;
};

// The family of a mode code, or null (modes without a view, e.g. 7, 16).
const CmdFamily *cmdFamily(int mode);
// All eleven, in release order (BF, BDP, BDF, BG, CF, CDP, CDF, OpenCVF,
// OpenCVDP, OpenCVDF, OpenCVG).
const QList<CmdFamily> &cmdFamilies();

// The X-list of the families (mode, code) in release order: the per-family
// target functions and the command aliases are generated from it.
#define KIVO_CMD_FAMILIES(X)                                                                          \
    X(1, BF) X(2, BDP) X(3, BDF) X(17, BG) X(4, CF) X(5, CDP) X(6, CDF) X(13, OpenCVF) X(14, OpenCVDP) \
        X(15, OpenCVDF) X(19, OpenCVG)
