#pragma once
// Waits for the undo manager's step whose reading or moving runs on a
// worker (CmdMng::deferStep): the undo, redo or push has ended once the
// manager steps no more. The undo and redo here say false also when the
// step failed later, on its worker.
#include "commands/CmdMng.h"

#include <QSignalSpy>
#include <QTest>

namespace StepWait {

inline bool stepsEnded() { return QTest::qWaitFor([] { return !CmdMng::isStepping(); }, 60000); }

inline bool undo(int n)
{
    QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
    const bool ok = CmdMng::undo(n);
    return stepsEnded() && ok && failed.isEmpty();
}

inline bool redo(int n)
{
    QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
    const bool ok = CmdMng::redo(n);
    return stepsEnded() && ok && failed.isEmpty();
}

} // namespace StepWait
