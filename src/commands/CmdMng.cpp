/*
 * Keeps the undo and redo history and runs the steps of its commands one at a time. A pushed
 * command is run first and recorded only if it succeeds; undo and redo move commands between the
 * ends of the two lists. A step may call deferStep while it runs, which parks the command in
 * pending until finishStep reports the result and continues the walk. While a step runs or waits,
 * other pushes, walks and clears are refused.
 */
#include "commands/CmdMng.h"

#include "app/AuxDir.h"
#include "app/IniMng.h"
#include "commands/CmdBase.h"

CmdMng *CmdMng::pInstance = nullptr;

// At least 1, since with 0 recordPush would delete the command it had just appended.
CmdMng::CmdMng() : nStackSize(qMax(1, IniMng::getInt(CMD_STACK_SIZE))) {}

CmdMng::~CmdMng()
{
    destroyAll(lUndo);
    destroyAll(lRedo);
    delete pending.cmd;
}

CmdMng *CmdMng::instance()
{
    if (!pInstance)
        pInstance = new CmdMng();
    return pInstance;
}

void CmdMng::destroy()
{
    delete pInstance;
    pInstance = nullptr;
}

void CmdMng::destroyAll(QList<CmdBase *> &list)
{
    // The list is emptied before the commands are deleted, so it never holds pointers to freed
    // ones.
    const QList<CmdBase *> doomed = list;
    list.clear();
    qDeleteAll(doomed);
}

bool CmdMng::isStepping() { return pInstance && (pInstance->bInStep || pInstance->pending.cmd); }

bool CmdMng::canDeferStep() { return pInstance && pInstance->bInStep; }

void CmdMng::deferStep()
{
    if (canDeferStep())
        pInstance->bDeferred = true;
}

bool CmdMng::runStep(CmdBase *cmd, Step step)
{
    bInStep = true;
    bDeferred = false;
    // Clears an earlier failure so that its reason cannot be attached to this step.
    clearMoveFailure();
    const bool ok = step == Step::Undo ? cmd->undo() : cmd->redo();
    strWhy = ok ? QString() : lastMoveFailure();
    bInStep = false;
    return ok;
}

QString CmdMng::withReason(const QString &text) const
{
    return strWhy.isEmpty() ? text : text + QStringLiteral(": ") + strWhy;
}

// Takes ownership: a refused or failed command is deleted here. True can also mean that the step
// has only been started.
bool CmdMng::push(CmdBase *cmd)
{
    CmdMng *m = instance();
    if (!cmd)
        return false;
    if (isStepping()) {
        // A callback of the step that runs (or waits) must not add to the
        // history under it.
        emit m->sig_commandFailed(tr("%1 failed").arg(cmd->text()));
        delete cmd;
        return false;
    }
    const bool ok = m->runStep(cmd, Step::Push);
    if (ok && m->bDeferred) {
        m->pending = {cmd, Step::Push, 0};
        emit m->sig_updateMenuEdit();
        return true;
    }
    return m->recordPush(cmd, ok);
}

bool CmdMng::recordPush(CmdBase *cmd, bool ok)
{
    if (!ok) {
        emit sig_commandFailed(withReason(tr("%1 failed").arg(cmd->text())));
        delete cmd;
        emit sig_updateMenuEdit();
        return false;
    }
    lUndo.append(cmd);
    // The oldest command goes first: with a size of 2, pushing A, B and C deletes A.
    while (lUndo.size() > nStackSize)
        delete lUndo.takeFirst();
    destroyAll(lRedo);
    emit sig_updateMenuEdit();
    return true;
}

bool CmdMng::walk(bool back, int n)
{
    if (isStepping())
        return false;
    QList<CmdBase *> &from = back ? lUndo : lRedo;
    // A negative or too large n means the whole list: with 3 commands, both -1 and 9 become 3.
    if (n < 0 || n > from.size())
        n = int(from.size());
    return walkOn(back, n);
}

bool CmdMng::walkOn(bool back, int n)
{
    QList<CmdBase *> &from = back ? lUndo : lRedo;
    QList<CmdBase *> &to = back ? lRedo : lUndo;
    bool ok = true;
    for (int i = 0; i < n && !from.isEmpty(); ++i) {
        CmdBase *cmd = from.last();
        const bool stepOk = runStep(cmd, back ? Step::Undo : Step::Redo);
        // The steps still to do are kept too: undo(3) deferred at its first step stores 3 - 0 - 1
        // = 2.
        if (stepOk && bDeferred) {
            // The command stays where it is until its step reports back.
            pending = {cmd, back ? Step::Undo : Step::Redo, n - i - 1};
            break;
        }
        if (!stepOk) {
            emit sig_commandFailed(withReason((back ? tr("Undo %1 failed") : tr("Redo %1 failed")).arg(cmd->text())));
            ok = false;
            break;
        }
        to.append(from.takeLast());
    }
    emit sig_updateMenuEdit();
    return ok;
}

void CmdMng::finishStep(bool done, const QString &why)
{
    if (!pInstance || !pInstance->pending.cmd)
        return;
    CmdMng *m = pInstance;
    const Pending p = m->pending;
    // Must be reset before the signals below, because isStepping stays true while pending holds a
    // command, and canUndo and canRedo would answer false.
    m->pending = Pending();
    m->strWhy = done ? QString() : why;
    if (p.step == Step::Push) {
        m->recordPush(p.cmd, done);
        return;
    }
    const bool back = p.step == Step::Undo;
    QList<CmdBase *> &from = back ? m->lUndo : m->lRedo;
    QList<CmdBase *> &to = back ? m->lRedo : m->lUndo;
    if (!done || from.isEmpty() || from.last() != p.cmd) {
        emit m->sig_commandFailed(m->withReason((back ? tr("Undo %1 failed") : tr("Redo %1 failed")).arg(p.cmd->text())));
        emit m->sig_updateMenuEdit();
        return;
    }
    to.append(from.takeLast());
    // Runs the rest of the walk, which may defer again; with nothing left it just updates the
    // menu.
    m->walkOn(back, p.nLeft);
}

bool CmdMng::undo(int n) { return instance()->walk(true, n); }

bool CmdMng::redo(int n) { return instance()->walk(false, n); }

bool CmdMng::clear()
{
    CmdMng *m = instance();
    // A running or waiting step still uses its command, so the lists must not be deleted under it.
    if (isStepping())
        return false;
    m->destroyAll(m->lUndo);
    m->destroyAll(m->lRedo);
    emit m->sig_updateMenuEdit();
    return true;
}

bool CmdMng::canUndo() { return !isStepping() && !instance()->lUndo.isEmpty(); }

bool CmdMng::canRedo() { return !isStepping() && !instance()->lRedo.isEmpty(); }

int CmdMng::undoCount() { return int(instance()->lUndo.size()); }

int CmdMng::redoCount() { return int(instance()->lRedo.size()); }

int CmdMng::stackSize() { return instance()->nStackSize; }
