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
// GUI thread only, no lock. The manager is made on first use and destroyed
// by releaseUndoTargets (UndoTargets.h) at the main window's close.
#include <QList>
#include <QObject>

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
    // Destroys the whole history (Clear Dustbox).
    static void clear();
    static bool canUndo();
    static bool canRedo();
    static int undoCount();
    static int redoCount();
    // The depth, CMD_STACK_SIZE as it was when the manager was made (1 at
    // least: a smaller depth would drop the command being pushed).
    static int stackSize();

signals:
    void sig_updateMenuEdit();
    // A text for the user: which edit failed.
    void sig_commandFailed(QString mess);

private:
    CmdMng();
    ~CmdMng() override;
    void destroyAll(QList<CmdBase *> &list);
    // Moves up to n commands from one side to the other, stopping at the
    // first that fails (it stays).
    bool walk(bool back, int n);

    int nStackSize = 10;
    QList<CmdBase *> lUndo;
    QList<CmdBase *> lRedo;
    static CmdMng *pInstance;
};
