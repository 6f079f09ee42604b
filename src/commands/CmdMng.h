#pragma once
// The one undo history of the process, for every mode: commands done
// (lUndo, oldest first) and undone (lRedo, last undone last), at most
// nStackSize together. It owns every command it holds.
//
// A command enters the history only when its first redo succeeded: an edit
// whose disk step failed leaves nothing to undo, and the redo list is kept.
// A command whose undo (or redo) fails stays where it was, so the next undo
// tries it again rather than a redo running over an edit never reverted; the
// failure is reported through sig_commandFailed and the walk stops there.
//
// A step (a command's redo or undo) whose disk part runs on a worker calls
// deferStep() from its callback and returns true; its view reports the
// result later with finishStep(), with why its disk part failed. Until then the command waits where it is
// (a push is not recorded yet) and the manager refuses push, undo, redo and
// clear, as it does while a callback runs: a callback that triggers them
// would change the lists under the walk.
//
// GUI thread only, no lock. The manager is made on first use and destroyed
// by releaseUndoTargets (UndoTargets.h) at the main window's close.
#include <QList>
#include <QObject>
#include <QString>

class CmdBase;

class CmdMng : public QObject
{
    Q_OBJECT
public:
    static CmdMng *instance();
    // Destroys the manager and its history; the next instance() starts empty.
    static void destroy();

    // Runs cmd's redo; on success records it (the oldest beyond the depth
    // is destroyed, the redo list is emptied). A failed or null command is
    // destroyed and not recorded; false then.
    static bool push(CmdBase *cmd);
    // Undoes up to n commands, newest first (n < 0 or above the count: all).
    // False when one failed: it stays done, and older ones are not tried.
    static bool undo(int n);
    // Redoes up to n undone commands, the most recently undone first.
    static bool redo(int n);
    // Destroys the whole history (Clear Dustbox); false, nothing destroyed,
    // while a step runs or waits.
    static bool clear();
    // A step runs or waits for its worker: push, undo, redo and clear are
    // refused.
    static bool isStepping();
    // Called from a callback: whether its step may end later (a step runs
    // right now); deferStep() says it will, finishStep() ends it.
    static bool canDeferStep();
    static void deferStep();
    // why: what went wrong, for the failure's message (a step that runs at
    // once gets the reason of the last move it made that failed).
    static void finishStep(bool done, const QString &why = QString());
    static bool canUndo();
    static bool canRedo();
    static int undoCount();
    static int redoCount();
    // The depth, CMD_STACK_SIZE as it was when the manager was made (1 at
    // least: a smaller depth would drop the command being pushed).
    static int stackSize();

signals:
    void sig_updateMenuEdit();
    // A text for the user: which edit failed, and why when that is known.
    void sig_commandFailed(QString mess);

private:
    CmdMng();
    ~CmdMng() override;
    void destroyAll(QList<CmdBase *> &list);
    enum class Step { Push, Undo, Redo };
    // Moves up to n commands from one side to the other, stopping at the
    // first that fails (it stays) or that waits for its worker.
    bool walk(bool back, int n);
    bool walkOn(bool back, int n);
    bool runStep(CmdBase *cmd, Step step);
    bool recordPush(CmdBase *cmd, bool ok);
    // text, followed by why the step failed when that is known.
    QString withReason(const QString &text) const;

    int nStackSize = 10;
    QList<CmdBase *> lUndo;
    QList<CmdBase *> lRedo;
    bool bInStep = false;   // a callback runs
    bool bDeferred = false; // ... and said its result comes later
    QString strWhy;         // why the last step failed, when known
    // The command whose step waits for its worker, and how many more steps
    // the walk that started it goes on with.
    struct Pending
    {
        CmdBase *cmd = nullptr;
        Step step = Step::Push;
        int nLeft = 0;
    } pending;
    static CmdMng *pInstance;
};
