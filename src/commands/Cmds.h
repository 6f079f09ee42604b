#pragma once
// The 62 edit command classes: Cmd + family code + kind, e.g.
// CmdBDFFileRename, CmdOpenCVGDirSwap, CmdCFNodeDelete. Each is its kind
// (CmdKinds.h) bound to its family's mode code; the file families (BF, CF,
// OpenCVF) have NodeRename and NodeDelete, the folder and group families the
// seven folder kinds.
#include "commands/CmdFamily.h"
#include "commands/CmdKinds.h"

#include <utility>

template <class Kind, int Mode>
class CmdOf final : public Kind
{
public:
    static constexpr int kMode = Mode;
    template <class... Args>
    explicit CmdOf(Args &&...args) : Kind(Mode, std::forward<Args>(args)...)
    {
    }
};

constexpr bool isFileCmdMode(int mode) { return mode == 1 || mode == 4 || mode == 13; }

#define KIVO_FILE_FAMILY_CMDS(mode, code)                        \
    using Cmd##code##NodeRename = CmdOf<CmdNodeRenameKind, mode>; \
    using Cmd##code##NodeDelete = CmdOf<CmdNodeDeleteKind, mode>;
#define KIVO_DIR_FAMILY_CMDS(mode, code)                                         \
    using Cmd##code##FileRename = CmdOf<CmdFileRenameKind, mode>;                 \
    using Cmd##code##FileListRename = CmdOf<CmdFileListRenameKind, mode>;         \
    using Cmd##code##FileDelete = CmdOf<CmdFileDeleteKind, mode>;                 \
    using Cmd##code##FileMoveBetweenDir = CmdOf<CmdFileMoveBetweenDirKind, mode>; \
    using Cmd##code##DirRename = CmdOf<CmdDirRenameKind, mode>;                   \
    using Cmd##code##DirDelete = CmdOf<CmdDirDeleteKind, mode>;                   \
    using Cmd##code##DirSwap = CmdOf<CmdDirSwapKind, mode>;

KIVO_FILE_FAMILY_CMDS(1, BF)
KIVO_FILE_FAMILY_CMDS(4, CF)
KIVO_FILE_FAMILY_CMDS(13, OpenCVF)
KIVO_DIR_FAMILY_CMDS(2, BDP)
KIVO_DIR_FAMILY_CMDS(3, BDF)
KIVO_DIR_FAMILY_CMDS(5, CDP)
KIVO_DIR_FAMILY_CMDS(6, CDF)
KIVO_DIR_FAMILY_CMDS(14, OpenCVDP)
KIVO_DIR_FAMILY_CMDS(15, OpenCVDF)
KIVO_DIR_FAMILY_CMDS(17, BG)
KIVO_DIR_FAMILY_CMDS(19, OpenCVG)

#undef KIVO_FILE_FAMILY_CMDS
#undef KIVO_DIR_FAMILY_CMDS

// The command class of the kind for the mode, or null when the mode has no
// command of that kind (a file mode for a folder kind, or the reverse, or a
// mode without a view).
template <class Kind, int Mode, class... Args>
CmdBase *makeCmdFor(Args &&...args)
{
    if constexpr (Kind::bFileKind == isFileCmdMode(Mode))
        return new CmdOf<Kind, Mode>(std::forward<Args>(args)...);
    else
        return nullptr;
}

template <class Kind, class... Args>
CmdBase *makeCmd(int mode, Args &&...args)
{
    switch (mode) {
#define KIVO_MAKE_CMD_CASE(m, code) \
    case m:                         \
        return makeCmdFor<Kind, m>(std::forward<Args>(args)...);
        KIVO_CMD_FAMILIES(KIVO_MAKE_CMD_CASE)
#undef KIVO_MAKE_CMD_CASE
    default:
        return nullptr;
    }
}
