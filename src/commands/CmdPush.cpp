/*
 * Turns one edit of a view into one entry of the undo history. Each function picks a command kind,
 * makeCmd chooses the class for the mode at run time, and pushMade hands the object to
 * CmdMng::push, which runs the redo at once and owns the command from then on. Nothing here keeps
 * a pointer to it, since a failed push destroys it.
 */
#include "commands/CmdPush.h"

#include "commands/CmdMng.h"
#include "commands/Cmds.h"

namespace {

// A mode without a command of the kind leaves the history alone.
bool pushMade(CmdBase *cmd) { return cmd ? CmdMng::push(cmd) : false; }

} // namespace

bool pushCmdNodeRename(int mode, QString oldPath, QString newPath, QFrame *view)
{
    // With mode 4 this builds CmdOf<CmdNodeRenameKind, 4>; with folder mode 2 makeCmd gives null
    // and the result is false.
    return pushMade(makeCmd<CmdNodeRenameKind>(mode, std::move(oldPath), std::move(newPath), view));
}

bool pushCmdNodeDelete(int mode, QString path, QFrame *view)
{
    // No dust path is passed: redoNodeDelete gets it by reference and can write back where the
    // file went, for undoNodeDelete to use.
    return pushMade(makeCmd<CmdNodeDeleteKind>(mode, std::move(path), view));
}

bool pushCmdFileRename(int mode, QString itemPath, QString oldName, QString newName, QFrame *view)
{
    return pushMade(
        makeCmd<CmdFileRenameKind>(mode, std::move(itemPath), std::move(oldName), std::move(newName), view));
}

bool pushCmdFileListRename(int mode, QString itemPath, QStringList oldNames, QStringList newNames, QFrame *view)
{
    return pushMade(makeCmd<CmdFileListRenameKind>(mode, std::move(itemPath), std::move(oldNames),
                                                   std::move(newNames), view));
}

bool pushCmdFileDelete(int mode, QString itemPath, QString name, QFrame *view)
{
    return pushMade(makeCmd<CmdFileDeleteKind>(mode, std::move(itemPath), std::move(name), view));
}

bool pushCmdFileMoveBetweenDir(int mode, QString fromPath, QString toPath, QStringList names, QFrame *view)
{
    return pushMade(makeCmd<CmdFileMoveBetweenDirKind>(mode, std::move(fromPath), std::move(toPath),
                                                       std::move(names), view));
}

bool pushCmdDirRename(int mode, QString oldPath, QString newPath, QFrame *view)
{
    return pushMade(makeCmd<CmdDirRenameKind>(mode, std::move(oldPath), std::move(newPath), view));
}

bool pushCmdDirDelete(int mode, QString path, QFrame *view)
{
    return pushMade(makeCmd<CmdDirDeleteKind>(mode, std::move(path), view));
}

bool pushCmdDirSwap(int mode, QString pathA, QString pathB, QFrame *view)
{
    return pushMade(makeCmd<CmdDirSwapKind>(mode, std::move(pathA), std::move(pathB), view));
}
