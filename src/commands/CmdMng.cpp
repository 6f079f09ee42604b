#include "commands/CmdMng.h"

#include "app/IniMng.h"
#include "commands/CmdBase.h"

CmdMng *CmdMng::pInstance = nullptr;

CmdMng::CmdMng() : nStackSize(qMax(1, IniMng::getInt(CMD_STACK_SIZE))) {}

CmdMng::~CmdMng()
{
    destroyAll(lUndo);
    destroyAll(lRedo);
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
    const QList<CmdBase *> doomed = list;
    list.clear();
    qDeleteAll(doomed);
}

bool CmdMng::push(CmdBase *cmd)
{
    CmdMng *m = instance();
    if (!cmd)
        return false;
    if (!cmd->redo()) {
        emit m->sig_commandFailed(tr("%1 failed").arg(cmd->text()));
        delete cmd;
        return false;
    }
    m->lUndo.append(cmd);
    while (m->lUndo.size() > m->nStackSize)
        delete m->lUndo.takeFirst();
    m->destroyAll(m->lRedo);
    emit m->sig_updateMenuEdit();
    return true;
}

bool CmdMng::walk(bool back, int n)
{
    QList<CmdBase *> &from = back ? lUndo : lRedo;
    QList<CmdBase *> &to = back ? lRedo : lUndo;
    if (n < 0 || n > from.size())
        n = from.size();
    bool ok = true;
    for (int i = 0; i < n; ++i) {
        CmdBase *cmd = from.last();
        if (!(back ? cmd->undo() : cmd->redo())) {
            emit sig_commandFailed((back ? tr("Undo %1 failed") : tr("Redo %1 failed")).arg(cmd->text()));
            ok = false;
            break;
        }
        to.append(from.takeLast());
    }
    emit sig_updateMenuEdit();
    return ok;
}

bool CmdMng::undo(int n) { return instance()->walk(true, n); }

bool CmdMng::redo(int n) { return instance()->walk(false, n); }

void CmdMng::clear()
{
    CmdMng *m = instance();
    m->destroyAll(m->lUndo);
    m->destroyAll(m->lRedo);
    emit m->sig_updateMenuEdit();
}

bool CmdMng::canUndo() { return !instance()->lUndo.isEmpty(); }

bool CmdMng::canRedo() { return !instance()->lRedo.isEmpty(); }

int CmdMng::undoCount() { return instance()->lUndo.size(); }

int CmdMng::redoCount() { return instance()->lRedo.size(); }

int CmdMng::stackSize() { return instance()->nStackSize; }
