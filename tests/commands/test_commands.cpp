// The undo history, the 62 command classes, the push operations and the undo
// targets, against recording stand-in views: depth and order of the history,
// failed steps, texts, swap paths, the fields handed to the callbacks and
// what they write back, and which view a command calls back.
#include "app/IniMng.h"
#include "commands/CmdMng.h"
#include "commands/CmdPush.h"
#include "commands/Cmds.h"
#include "commands/UndoTargets.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// A history entry that logs its steps and fails them on request.
struct Journal
{
    // The history still holds commands that count here: they go first.
    ~Journal() { CmdMng::destroy(); }

    // Steps are logged before their result is known, so failed ones appear here too.
    QStringList steps;
    // Counts each logged command that is deleted, whether it was dropped, cleared or refused,
    // which shows that the history owns what it is given.
    int destroyed = 0;
};

class LoggedCmd : public CmdBase
{
public:
    // The two results are plain fields, so a test can let a command in with a working redo and
    // make a later step fail.
    LoggedCmd(Journal *j, QString name, bool okRedo = true, bool okUndo = true)
        : pJournal(j), strName(std::move(name)), bRedo(okRedo), bUndo(okUndo)
    {
    }
    ~LoggedCmd() override { ++pJournal->destroyed; }
    bool redo() override
    {
        pJournal->steps << "redo " + strName;
        return bRedo;
    }
    bool undo() override
    {
        pJournal->steps << "undo " + strName;
        return bUndo;
    }
    QString text() const override { return strName; }

    Journal *pJournal;
    QString strName;
    bool bRedo;
    bool bUndo;
};

// A history entry whose steps run a hook (the view's callback) before
// they report.
class HookCmd : public LoggedCmd
{
public:
    // The history deletes such commands when the Journal goes, after the locals captured by the
    // hook have ended. That works because deleting a command does not run its hook.
    HookCmd(Journal *j, QString name, std::function<void()> hook) : LoggedCmd(j, std::move(name)), fnHook(std::move(hook)) {}
    bool redo() override
    {
        // The hook runs while the history is in the middle of this step, and before the step is
        // logged, so anything it causes would be logged first.
        fnHook();
        return LoggedCmd::redo();
    }
    bool undo() override
    {
        fnHook();
        return LoggedCmd::undo();
    }
    std::function<void()> fnHook;
};

} // namespace

// Stand-ins named as the views, recording each callback with the fields it
// got and writing back "*" behind the first field.
namespace mock {

// Implements both callback interfaces, so one recorder can serve as a view of items or of folders.
// The QFrame base gives it the widget side that setUndoTarget is handed.
class Recorder : public QFrame, public UndoNodeTarget, public UndoDirTarget
{
    Q_OBJECT
public:
    QStringList calls;
    bool bResult = true;

    // Takes pointers because the callbacks get their fields by reference and may change them. The
    // text is recorded before the star is added, so a star shows up in the next call, and only if
    // the command kept what was written back.
    bool log(const QString &name, QList<QString *> fields)
    {
        QStringList texts;
        for (QString *f : fields)
            texts << *f;
        calls << name + "(" + texts.join("|") + ")";
        *fields.first() += "*";
        return bResult;
    }
    bool logList(const QString &name, QString &s, QStringList &a, QStringList &b)
    {
        // The string is left alone and the second list grows by "w" after it was recorded. With b
        // at first, the next calls therefore show b,w and then b,w,w.
        calls << name + "(" + s + "|" + a.join(",") + "|" + b.join(",") + ")";
        b << "w";
        return bResult;
    }
    bool redoNodeRename(QString &a, QString &b) override { return log("redoNodeRename", {&a, &b}); }
    bool undoNodeRename(QString &a, QString &b) override { return log("undoNodeRename", {&a, &b}); }
    bool redoNodeDelete(QString &a, QString &b) override { return log("redoNodeDelete", {&a, &b}); }
    bool undoNodeDelete(QString &a, QString &b) override { return log("undoNodeDelete", {&a, &b}); }
    bool redoFileRename(QString &a, QString &b, QString &c) override { return log("redoFileRename", {&a, &b, &c}); }
    bool undoFileRename(QString &a, QString &b, QString &c) override { return log("undoFileRename", {&a, &b, &c}); }
    bool redoFileListRename(QString &a, QStringList &b, QStringList &c) override
    {
        return logList("redoFileListRename", a, b, c);
    }
    bool undoFileListRename(QString &a, QStringList &b, QStringList &c) override
    {
        return logList("undoFileListRename", a, b, c);
    }
    bool redoFileDelete(QString &a, QString &b, QString &c) override { return log("redoFileDelete", {&a, &b, &c}); }
    bool undoFileDelete(QString &a, QString &b, QString &c) override { return log("undoFileDelete", {&a, &b, &c}); }
    bool redoFileMoveBetweenDir(QString &a, QString &b, QStringList &c, QStringList &d) override
    {
        // The redo replaces the target names and the undo replaces the source names, as a view
        // does when a name is taken on the other side. Each change is seen in the following call.
        calls << "redoFileMoveBetweenDir(" + a + "|" + b + "|" + c.join(",") + "|" + d.join(",") + ")";
        d = QStringList{"m(1).jpg"};
        return bResult;
    }
    bool undoFileMoveBetweenDir(QString &a, QString &b, QStringList &c, QStringList &d) override
    {
        calls << "undoFileMoveBetweenDir(" + a + "|" + b + "|" + c.join(",") + "|" + d.join(",") + ")";
        c = QStringList{"back.jpg"};
        return bResult;
    }
    bool redoDirRename(QString &a, QString &b) override { return log("redoDirRename", {&a, &b}); }
    bool undoDirRename(QString &a, QString &b) override { return log("undoDirRename", {&a, &b}); }
    bool redoDirDelete(QString &a, QString &b) override { return log("redoDirDelete", {&a, &b}); }
    bool undoDirDelete(QString &a, QString &b) override { return log("undoDirDelete", {&a, &b}); }
    bool redoDirSwap(QString &a, QString &b, QString &c, QString &d) override
    {
        return log("redoDirSwap", {&a, &b, &c, &d});
    }
    bool undoDirSwap(QString &a, QString &b, QString &c, QString &d) override
    {
        return log("undoDirSwap", {&a, &b, &c, &d});
    }
};

// The four classes differ in nothing but their type, which decides the modes a view may be
// registered for. Q_OBJECT gives each its own meta-object; without it they would report themselves
// as Recorder.
class FrmBinFileResultBase : public Recorder
{
    Q_OBJECT
};
class FrmBinDirPlainResultBase : public Recorder
{
    Q_OBJECT
};
class FrmBinDirFullResultBase : public Recorder
{
    Q_OBJECT
};
class FrmOpenCVDirFullResultBase : public Recorder
{
    Q_OBJECT
};

} // namespace mock

// A test with a _data function runs once per row, and init and cleanup run around each row, so no
// row sees the views, history or settings of the one before.
class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Empties the history as well as the view slots, as targetSlots checks, so commands left
        // by an earlier test cannot be stepped here.
        releaseUndoTargets();
        IniMng::instance()->setDefaults();
    }
    void cleanup() { releaseUndoTargets(); }

    void depth_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("pushes");
        QTest::addColumn<int>("kept");
        QTest::newRow("default 10, eleven pushes") << 10 << 11 << 10;
        QTest::newRow("3, five pushes") << 3 << 5 << 3;
        QTest::newRow("0 acts as 1") << 0 << 4 << 1;
        QTest::newRow("negative acts as 1") << -7 << 2 << 1;
    }
    void depth()
    {
        QFETCH(int, setting);
        QFETCH(int, pushes);
        QFETCH(int, kept);
        // This has to come before the first push: a manager that exists keeps the depth it was
        // made with, as the end of this test shows.
        IniMng::instance()->setInt(CMD_STACK_SIZE, setting);
        Journal j;
        for (int i = 0; i < pushes; ++i)
            QVERIFY(CmdMng::push(new LoggedCmd(&j, QString::number(i))));
        // With depth 3 and five pushes, commands 0 and 1 are dropped and deleted. Undoing all of
        // the rest runs 4, 3 and 2, so the last step is "undo 2", which is pushes minus kept.
        QCOMPARE(CmdMng::undoCount(), kept);
        QCOMPARE(j.destroyed, pushes - kept);
        // Every pushed command ran once, the oldest were dropped.
        QCOMPARE(j.steps.size(), pushes);
        j.steps.clear();
        QVERIFY(CmdMng::undo(-1));
        QCOMPARE(j.steps.size(), kept);
        QCOMPARE(j.steps.last(), QString("undo %1").arg(pushes - kept));
        // A setting changed later does not reach the manager already made.
        IniMng::instance()->setInt(CMD_STACK_SIZE, 50);
        QCOMPARE(CmdMng::stackSize(), qMax(1, setting));
    }

    void order_data()
    {
        QTest::addColumn<int>("undoN");
        QTest::addColumn<int>("redoN");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("all back, all forward")
            << -1 << -1 << QStringList{"undo c", "undo b", "undo a", "redo a", "redo b", "redo c"};
        // Asking for more steps than are held is no failure: the walk ends when its side is empty.
        QTest::newRow("more than held") << 5 << 1 << QStringList{"undo c", "undo b", "undo a", "redo a"};
        QTest::newRow("two back, one forward") << 2 << 1 << QStringList{"undo c", "undo b", "redo b"};
        QTest::newRow("none") << 0 << 0 << QStringList{};
    }
    void order()
    {
        QFETCH(int, undoN);
        QFETCH(int, redoN);
        QFETCH(QStringList, steps);
        Journal j;
        for (const char *name : {"a", "b", "c"})
            CmdMng::push(new LoggedCmd(&j, name));
        j.steps.clear();
        // Made after the three pushes, so it counts the two walks alone. Each walk emits once,
        // however many steps it takes, even in the row with none.
        QSignalSpy spy(CmdMng::instance(), &CmdMng::sig_updateMenuEdit);
        QVERIFY(CmdMng::undo(undoN));
        QVERIFY(CmdMng::redo(redoN));
        QCOMPARE(j.steps, steps);
        QCOMPARE(spy.count(), 2);
        // A walk moves commands from one side to the other and neither adds nor loses any.
        QCOMPARE(CmdMng::undoCount() + CmdMng::redoCount(), 3);
    }

    void pushAfterUndoDropsRedo()
    {
        Journal j;
        CmdMng::push(new LoggedCmd(&j, "a"));
        CmdMng::push(new LoggedCmd(&j, "b"));
        CmdMng::undo(2);
        QVERIFY(CmdMng::canRedo());
        CmdMng::push(new LoggedCmd(&j, "c"));
        QVERIFY(!CmdMng::canRedo());
        // The undone commands a and b can no longer be reached once c is recorded, so they are
        // deleted at that moment.
        QCOMPARE(j.destroyed, 2);
        QCOMPARE(CmdMng::undoCount(), 1);
    }

    void failedFirstRedoIsNotKept()
    {
        Journal j;
        CmdMng::push(new LoggedCmd(&j, "a"));
        CmdMng::push(new LoggedCmd(&j, "b"));
        CmdMng::undo(1);
        QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
        // The first redo runs inside push, before the redo side is dropped. Were that order turned
        // round, a failed edit would cost the user the undone b.
        QVERIFY(!CmdMng::push(new LoggedCmd(&j, "broken", false)));
        QCOMPARE(failed.count(), 1);
        QVERIFY(failed.at(0).at(0).toString().contains("broken"));
        // Nothing of the failed edit can be undone, and the undone edit
        // can still be redone.
        QCOMPARE(CmdMng::undoCount(), 1);
        QCOMPARE(CmdMng::redoCount(), 1);
        // The one deleted command is the broken one: push takes ownership even when it refuses to
        // keep what it was given.
        QCOMPARE(j.destroyed, 1);
        QVERIFY(!CmdMng::push(nullptr));
        QCOMPARE(CmdMng::undoCount(), 1);
        QCOMPARE(CmdMng::redoCount(), 1);
    }

    void failedStepStaysPut_data()
    {
        QTest::addColumn<bool>("undoSide");
        QTest::newRow("undo fails") << true;
        QTest::newRow("redo fails") << false;
    }
    void failedStepStaysPut()
    {
        QFETCH(bool, undoSide);
        Journal j;
        CmdMng::push(new LoggedCmd(&j, "a"));
        // The pointer stays good after push because b is never dropped in this test; it is needed
        // to switch the failure on and off.
        auto *b = new LoggedCmd(&j, "b");
        CmdMng::push(b);
        CmdMng::push(new LoggedCmd(&j, "c"));
        // The redo case needs all three commands on the redo side first, so the failure is
        // switched on after this walk and not before it.
        if (!undoSide)
            CmdMng::undo(-1);
        (undoSide ? b->bUndo : b->bRedo) = false;
        j.steps.clear();
        QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
        QVERIFY(!(undoSide ? CmdMng::undo(-1) : CmdMng::redo(-1)));
        QCOMPARE(failed.count(), 1);
        QVERIFY(failed.at(0).at(0).toString().contains("b"));
        // The walk stops at b, which stays on its side.
        QCOMPARE(j.steps, undoSide ? QStringList({"undo c", "undo b"}) : QStringList({"redo a", "redo b"}));
        // In the undo case c has moved and a and b are left, which makes 2. In the redo case a
        // came back and b did not, which makes 1.
        QCOMPARE(CmdMng::undoCount(), undoSide ? 2 : 1);
        (undoSide ? b->bUndo : b->bRedo) = true;
        j.steps.clear();
        // After the cause is gone the same step can be tried again, so a failure must neither
        // delete the command nor move it across.
        QVERIFY(undoSide ? CmdMng::undo(1) : CmdMng::redo(1));
        QCOMPARE(j.steps, QStringList{undoSide ? "undo b" : "redo b"});
    }

    void clearEmitsAlways()
    {
        QSignalSpy spy(CmdMng::instance(), &CmdMng::sig_updateMenuEdit);
        CmdMng::clear();
        QCOMPARE(spy.count(), 1);
        // One command is put on each side before the clear, so the two deletions show that both
        // lists are emptied.
        Journal j;
        CmdMng::push(new LoggedCmd(&j, "a"));
        CmdMng::push(new LoggedCmd(&j, "b"));
        CmdMng::undo(1);
        CmdMng::clear();
        QCOMPARE(j.destroyed, 2);
        QVERIFY(!CmdMng::canUndo() && !CmdMng::canRedo());
    }

    // A callback that triggers push or clear while its step runs (a dialog
    // or the window answering in between) finds them refused: the lists
    // stay as the walk leaves them.
    void callbackCannotPushOrClear_data()
    {
        QTest::addColumn<QString>("during");
        QTest::addColumn<QString>("what");
        // Three moments and three calls made from within the step give nine rows.
        for (const char *during : {"push", "undo", "redo"})
            for (const char *what : {"push", "clear", "undo"})
                QTest::newRow(qPrintable(QString("%1 / %2").arg(during, what))) << during << what;
    }
    void callbackCannotPushOrClear()
    {
        QFETCH(QString, during);
        QFETCH(QString, what);
        Journal j;
        // The hook is to act in one phase of the test. For "push" it is armed from the start,
        // which is harmless for "first", as that command has no hook.
        bool armed = during == "push";
        bool refused = false;
        auto hook = [&] {
            if (!armed)
                return;
            // Disarmed before the call, so that an inner undo, were it let through, could not
            // enter this branch again.
            armed = false;
            if (what == "push")
                refused = !CmdMng::push(new LoggedCmd(&j, "inner"));
            else if (what == "clear")
                refused = !CmdMng::clear();
            else
                refused = !CmdMng::undo(1);
        };
        CmdMng::push(new LoggedCmd(&j, "first"));
        QVERIFY(CmdMng::push(new HookCmd(&j, "hooked", hook)));
        if (during != "push") {
            armed = during == "undo";
            QVERIFY(CmdMng::undo(1));
            // Also disarms the hook again in the rows that are not about redo.
            armed = during == "redo";
            if (during == "redo")
                QVERIFY(CmdMng::redo(1));
        }
        QVERIFY(refused);
        QCOMPARE(CmdMng::undoCount() + CmdMng::redoCount(), 2);
        // Only the undo rows leave "hooked" on the redo side. In the redo rows it has gone there
        // and come back, so both commands can be undone again.
        QCOMPARE(CmdMng::undoCount(), during == "undo" ? 1 : 2);
        QVERIFY(!j.steps.contains("redo inner"));
    }

    // A step whose disk part runs on a worker: the command waits where it is
    // (a push is not recorded yet) and the history refuses every change
    // until the step reports; the walk then goes on.
    void deferredSteps_data()
    {
        QTest::addColumn<QString>("walk");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("undo");
        QTest::addColumn<int>("redo");
        QTest::addColumn<int>("failures");
        // The numbers are the undo count, the redo count and the failures once the step has
        // reported. With a and b held, a finished push of c makes 3 and a failed one leaves 2.
        QTest::newRow("push done") << "push" << true << 3 << 0 << 0;
        QTest::newRow("push failed") << "push" << false << 2 << 0 << 1;
        // Undoing b waits. When it reports success b moves across and the walk goes on to a by
        // itself, so both end on the redo side.
        QTest::newRow("undo of two, the first waits") << "undo" << true << 0 << 2 << 0;
        QTest::newRow("undo failed stays") << "undo" << false << 2 << 0 << 1;
    }
    void deferredSteps()
    {
        QFETCH(QString, walk);
        QFETCH(bool, done);
        QFETCH(int, undo);
        QFETCH(int, redo);
        QFETCH(int, failures);
        Journal j;
        bool defer = false;
        // Runs inside the step, which is when a step can be deferred. While defer is off it does
        // nothing, so a and b are recorded at once.
        auto later = [&] {
            if (defer && CmdMng::canDeferStep())
                CmdMng::deferStep();
        };
        CmdMng::push(new LoggedCmd(&j, "a"));
        CmdMng::push(new HookCmd(&j, "b", later));
        QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
        defer = true;
        // The call returns true although the outcome is still open: for a waiting step this means
        // started, not done.
        if (walk == "push")
            QVERIFY(CmdMng::push(new HookCmd(&j, "c", later)));
        else
            QVERIFY(CmdMng::undo(2));
        defer = false;
        QVERIFY(CmdMng::isStepping());
        QVERIFY(!CmdMng::canUndo() && !CmdMng::canRedo());
        QVERIFY(!CmdMng::clear());
        QVERIFY(!CmdMng::undo(1));
        QVERIFY(!CmdMng::push(new LoggedCmd(&j, "refused")));
        // In the push rows c is not recorded yet; in the undo rows b has not left the undo side.
        // Either way a and b are what is counted.
        QCOMPARE(CmdMng::undoCount(), 2);
        // Takes the place of the step's own return value, which was true in every row. The result
        // given here decides whether the command is recorded, moved or left where it was.
        CmdMng::finishStep(done);
        QVERIFY(!CmdMng::isStepping());
        QCOMPARE(CmdMng::undoCount(), undo);
        QCOMPARE(CmdMng::redoCount(), redo);
        // The refused push's message and the failed step's.
        QCOMPARE(failed.count(), 1 + failures);
    }

    void texts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("BDF list rename")
            << 3 << "FileListRename" << "BDF FileList Rename from a.jpg,b.jpg to 001.jpg,002.jpg";
        QTest::newRow("OpenCVF uses CF") << 13 << "NodeDelete" << "CF Node Delete /img/x.png";
        QTest::newRow("BF rename") << 1 << "NodeRename" << "BF Node Rename to /img/new.png";
        QTest::newRow("CF rename") << 4 << "NodeRename" << "CF Node Rename to /img/new.png";
        QTest::newRow("BG file rename") << 17 << "FileRename" << "BG File Rename from a.jpg to b.jpg";
        QTest::newRow("CDP file delete, no dust path") << 5 << "FileDelete" << "CDP File Delete a.jpg";
        QTest::newRow("OpenCVDF move") << 15 << "FileMoveBetweenDir" << "OpenCVDF File Move a.jpg,b.jpg";
        QTest::newRow("CDF dir rename") << 6 << "DirRename" << "CDF Dir Rename to /p/new";
        QTest::newRow("OpenCVDP dir delete") << 14 << "DirDelete" << "OpenCVDP Dir Delete /p/a";
        QTest::newRow("OpenCVG swap") << 19 << "DirSwap" << "OpenCVG Dir Swap /p/a and /q/b";
    }
    void texts()
    {
        // The commands are built but not run, so no view is needed and the texts come from the
        // constructor's values alone. A folder swap, for instance, names the two given paths and
        // not the new ones.
        QFETCH(int, mode);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        const QStringList ab{"a.jpg", "b.jpg"};
        std::unique_ptr<CmdBase> cmd;
        if (kind == "FileListRename")
            cmd.reset(makeCmd<CmdFileListRenameKind>(mode, QString("/p/a"), ab, QStringList{"001.jpg", "002.jpg"}));
        else if (kind == "NodeDelete")
            cmd.reset(makeCmd<CmdNodeDeleteKind>(mode, QString("/img/x.png")));
        else if (kind == "NodeRename")
            cmd.reset(makeCmd<CmdNodeRenameKind>(mode, QString("/img/old.png"), QString("/img/new.png")));
        else if (kind == "FileRename")
            cmd.reset(makeCmd<CmdFileRenameKind>(mode, QString("/p/a"), QString("a.jpg"), QString("b.jpg")));
        else if (kind == "FileDelete")
            cmd.reset(makeCmd<CmdFileDeleteKind>(mode, QString("/p/a"), QString("a.jpg")));
        else if (kind == "FileMoveBetweenDir")
            cmd.reset(makeCmd<CmdFileMoveBetweenDirKind>(mode, QString("/p/a"), QString("/p/b"), ab));
        else if (kind == "DirRename")
            cmd.reset(makeCmd<CmdDirRenameKind>(mode, QString("/p/a"), QString("/p/new")));
        else if (kind == "DirDelete")
            cmd.reset(makeCmd<CmdDirDeleteKind>(mode, QString("/p/a")));
        else
            cmd.reset(makeCmd<CmdDirSwapKind>(mode, QString("/p/a"), QString("/q/b")));
        // makeCmd gives null for a kind the mode does not have, so this must hold before the text
        // is read.
        QVERIFY(cmd);
        QCOMPARE(cmd->text(), text);
    }

    // Each mode has exactly its family's kinds: 62 classes in all; every
    // other code gets none, and its push leaves the history alone.
    void classesPerMode()
    {
        int made = 0;
        QList<int> codes;
        // The range runs past both ends of the valid codes. Three of them are file modes with 2
        // kinds and eight are folder modes with 7, so the sum is 6 + 56 = 62.
        for (int mode = -1; mode <= 20; ++mode) {
            const QList<CmdBase *> cmds = {
                makeCmd<CmdNodeRenameKind>(mode, QString(), QString()),
                makeCmd<CmdNodeDeleteKind>(mode, QString()),
                makeCmd<CmdFileRenameKind>(mode, QString(), QString(), QString()),
                makeCmd<CmdFileListRenameKind>(mode, QString(), QStringList(), QStringList()),
                makeCmd<CmdFileDeleteKind>(mode, QString(), QString()),
                makeCmd<CmdFileMoveBetweenDirKind>(mode, QString(), QString(), QStringList()),
                makeCmd<CmdDirRenameKind>(mode, QString(), QString()),
                makeCmd<CmdDirDeleteKind>(mode, QString()),
                makeCmd<CmdDirSwapKind>(mode, QString("/p/a"), QString("/p/b")),
            };
            const int n = int(std::count_if(cmds.begin(), cmds.end(), [](CmdBase *c) { return c; }));
            // Done before the check below, because QVERIFY leaves the function when it fails and
            // the commands would then leak. Null entries are skipped by delete.
            qDeleteAll(cmds);
            if (n)
                codes << mode;
            QVERIFY(n == 0 || n == (isFileCmdMode(mode) ? 2 : 7));
            made += n;
        }
        QCOMPARE(made, 62);
        QCOMPARE(codes, QList<int>({1, 2, 3, 4, 5, 6, 13, 14, 15, 17, 19}));
        // The extra brackets keep the comma between the template arguments from splitting the
        // macro's argument in two.
        QVERIFY((std::is_same_v<CmdBDFFileRename, CmdOf<CmdFileRenameKind, 3>>));
        QVERIFY((std::is_base_of_v<CmdBase, CmdOpenCVGDirSwap>));
        // A folder mode has no item rename, a file mode has no folder rename, and 7 is no command
        // mode at all.
        QVERIFY(!pushCmdNodeRename(2, "/a", "/b"));
        QVERIFY(!pushCmdDirRename(1, "/a", "/b"));
        QVERIFY(!pushCmdDirDelete(7, "/a"));
        QCOMPARE(CmdMng::undoCount(), 0);
    }

    void swapPaths_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("newA");
        QTest::addColumn<QString>("newB");
        // Under the fixture root: "x.zip", "b.zip", "X.ZIP" are files,
        // "y", "f", "f.zip" folders.
        QTest::newRow("BDP folders") << 2 << "/p/a" << "/q/b" << "/p/b" << "/q/a";
        // In these modes an archive keeps its suffix and the names are swapped without it: the
        // archive x.zip becomes y.zip and the folder y becomes x, not x.zip.
        QTest::newRow("BG zip first") << 17 << "x.zip" << "y" << "y.zip" << "x";
        QTest::newRow("BG zip second") << 17 << "y" << "x.zip" << "x" << "y.zip";
        QTest::newRow("OpenCVG two zips") << 19 << "x.zip" << "b.zip" << "b.zip" << "x.zip";
        QTest::newRow("BG upper-case ZIP") << 17 << "X.ZIP" << "f" << "f.zip" << "X";
        // The folder f.zip is no archive, so its whole name goes across and the archive b.zip gets
        // a second suffix: f.zip.zip. The folder in turn becomes plain b.
        QTest::newRow("BG folder named .zip") << 17 << "f.zip" << "b.zip" << "b" << "f.zip.zip";
        QTest::newRow("BDF ignores zips") << 3 << "f.zip" << "b.zip" << "b.zip" << "f.zip";
        // A path that is not on disk does not count as an archive either, so the whole names are
        // swapped.
        QTest::newRow("BG missing zip is none") << 17 << "gone.zip" << "y" << "y" << "gone.zip";
    }
    void swapPaths()
    {
        QFETCH(int, mode);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, newA);
        QFETCH(QString, newB);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path();
        // Empty files will do, as the new paths depend on whether a name is a file on disk and not
        // on what it holds.
        for (const char *file : {"x.zip", "b.zip", "X.ZIP"}) {
            QFile f(root + "/" + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        for (const char *folder : {"y", "f", "f.zip"})
            QVERIFY(QDir(root).mkdir(folder));
        // Names in the table are relative to the temporary folder; paths with a leading slash stay
        // as they are and need not exist.
        auto at = [&root](const QString &p) { return p.startsWith('/') ? p : root + "/" + p; };
        // The constructor works out the new paths, so files and folders must be there before this
        // line, and the results can be read without running the command.
        std::unique_ptr<CmdBase> cmd(makeCmd<CmdDirSwapKind>(mode, at(a), at(b)));
        auto *swap = dynamic_cast<CmdDirSwapKind *>(cmd.get());
        QVERIFY(swap);
        QCOMPARE(swap->strPathNewA, at(newA));
        QCOMPARE(swap->strPathNewB, at(newB));
    }

    // What the callbacks get, in order, and what the command keeps of what
    // they write back.
    void callbacks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("calls");
        // The view adds a star to the first field in each call. Seeing /o, /o* and /o** shows that
        // the command passes its own field by reference and carries the changed text from redo to
        // undo and back.
        QTest::newRow("node rename") << 1 << "NodeRename"
                                     << QStringList{"redoNodeRename(/o|/n)", "undoNodeRename(/o*|/n)",
                                                    "redoNodeRename(/o**|/n)"};
        // The second field starts empty, and the recorder changes the first field alone, so it is
        // still empty in the later calls.
        QTest::newRow("node delete") << 1 << "NodeDelete"
                                     << QStringList{"redoNodeDelete(/x|)", "undoNodeDelete(/x*|)",
                                                    "redoNodeDelete(/x**|)"};
        QTest::newRow("file rename") << 3 << "FileRename"
                                     << QStringList{"redoFileRename(/d|a|b)", "undoFileRename(/d*|a|b)",
                                                    "redoFileRename(/d**|a|b)"};
        QTest::newRow("list rename") << 3 << "FileListRename"
                                     << QStringList{"redoFileListRename(/d|a|b)", "undoFileListRename(/d|a|b,w)",
                                                    "redoFileListRename(/d|a|b,w,w)"};
        QTest::newRow("file delete") << 2 << "FileDelete"
                                     << QStringList{"redoFileDelete(/d|a|)", "undoFileDelete(/d*|a|)",
                                                    "redoFileDelete(/d**|a|)"};
        // Just one list of names is pushed, and the first redo gets it as both source and target
        // names. The redo then writes m(1).jpg into the targets and the undo writes back.jpg into
        // the sources, so the last call shows both.
        QTest::newRow("file move")
            << 2 << "FileMoveBetweenDir"
            << QStringList{"redoFileMoveBetweenDir(/d|/e|m.jpg|m.jpg)",
                           "undoFileMoveBetweenDir(/d|/e|m.jpg|m(1).jpg)",
                           "redoFileMoveBetweenDir(/d|/e|back.jpg|m(1).jpg)"};
        QTest::newRow("dir rename") << 3 << "DirRename"
                                    << QStringList{"redoDirRename(/o|/n)", "undoDirRename(/o*|/n)",
                                                   "redoDirRename(/o**|/n)"};
        QTest::newRow("dir delete") << 3 << "DirDelete"
                                    << QStringList{"redoDirDelete(/x|)", "undoDirDelete(/x*|)",
                                                   "redoDirDelete(/x**|)"};
        // The last two fields are not pushed; they are the new paths the command worked out from
        // /p/a and /q/b.
        QTest::newRow("dir swap") << 2 << "DirSwap"
                                  << QStringList{"redoDirSwap(/p/a|/q/b|/p/b|/q/a)",
                                                 "undoDirSwap(/p/a*|/q/b|/p/b|/q/a)",
                                                 "redoDirSwap(/p/a**|/q/b|/p/b|/q/a)"};
    }
    void callbacks()
    {
        QFETCH(int, mode);
        QFETCH(QString, kind);
        QFETCH(QStringList, calls);
        // These views end with this function, while the commands stay in the history until cleanup
        // empties it. Nothing steps them in between.
        mock::FrmBinFileResultBase bf;
        mock::FrmBinDirPlainResultBase bdp;
        mock::FrmBinDirFullResultBase bdf;
        setUndoTarget(1, &bf);
        setUndoTarget(2, &bdp);
        setUndoTarget(3, &bdf);
        // Each push runs the command's redo at once, so the first of the three expected calls is
        // made here. The undo and redo below make the other two.
        bool ok = false;
        if (kind == "NodeRename")
            ok = pushCmdNodeRename(mode, "/o", "/n");
        else if (kind == "NodeDelete")
            ok = pushCmdNodeDelete(mode, "/x");
        else if (kind == "FileRename")
            ok = pushCmdFileRename(mode, "/d", "a", "b");
        else if (kind == "FileListRename")
            ok = pushCmdFileListRename(mode, "/d", {"a"}, {"b"});
        else if (kind == "FileDelete")
            ok = pushCmdFileDelete(mode, "/d", "a");
        else if (kind == "FileMoveBetweenDir")
            ok = pushCmdFileMoveBetweenDir(mode, "/d", "/e", {"m.jpg"});
        else if (kind == "DirRename")
            ok = pushCmdDirRename(mode, "/o", "/n");
        else if (kind == "DirDelete")
            ok = pushCmdDirDelete(mode, "/x");
        else
            ok = pushCmdDirSwap(mode, "/p/a", "/q/b");
        QVERIFY(ok);
        QVERIFY(CmdMng::undo(1));
        QVERIFY(CmdMng::redo(1));
        // The casts give the branches one common type; pointers to sibling classes have none that
        // the compiler would pick by itself.
        mock::Recorder *target = mode == 1 ? static_cast<mock::Recorder *>(&bf)
                               : mode == 2 ? static_cast<mock::Recorder *>(&bdp)
                                           : &bdf;
        QCOMPARE(target->calls, calls);
        // All three views are registered, so a command that picked its view by the wrong mode
        // would show up in one of the other logs.
        for (mock::Recorder *other : {static_cast<mock::Recorder *>(&bf), static_cast<mock::Recorder *>(&bdp),
                                      static_cast<mock::Recorder *>(&bdf)})
            if (other != target)
                QVERIFY(other->calls.isEmpty());
    }

    void targetSlots()
    {
        mock::FrmBinDirPlainResultBase bdp;
        mock::FrmOpenCVDirFullResultBase df;
        setUndoTarget(3, &bdp); // the wrong class empties the slot
        QVERIFY(!undoTarget(3));
        setUndoTarget(15, &df);
        QCOMPARE(undoTarget(15), &df);
        setUndoTarget(7, &df); // modes without a view change nothing
        setUndoTarget(16, &df);
        QVERIFY(!undoTarget(7) && !undoTarget(16));
        // A view of the wrong class is not just turned away: it also removes the right one that
        // was registered before.
        setUndoTarget(15, &bdp);
        QVERIFY(!undoTarget(15));
        // No target: the command fails and is not kept.
        QVERIFY(!pushCmdDirRename(3, "/a", "/b"));
        QCOMPARE(CmdMng::undoCount(), 0);
        // Gives releaseUndoTargets both a filled slot and a filled history to empty.
        setUndoTarget(2, &bdp);
        Journal j;
        CmdMng::push(new LoggedCmd(&j, "a"));
        CmdMng *before = CmdMng::instance();
        releaseUndoTargets();
        QCOMPARE(j.destroyed, 1);
        QVERIFY(!undoTarget(2));
        // A new manager may be placed at the address of the old one, so equal pointers prove
        // nothing; an empty history is accepted in that case.
        QVERIFY(CmdMng::instance() != before || CmdMng::undoCount() == 0);
        QVERIFY(!CmdMng::canUndo() && !CmdMng::canRedo());
    }

    // Two views of mode 15: each view's commands call back that view, also
    // after the other took the slot; a command whose view is gone fails.
    void commandKeepsItsView()
    {
        auto *first = new mock::FrmOpenCVDirFullResultBase;
        mock::FrmOpenCVDirFullResultBase second;
        setUndoTarget(15, first);
        // The second view takes the slot from the first, which stays alive and can still be named
        // when a command is pushed.
        setUndoTarget(15, &second);
        QVERIFY(pushCmdDirRename(15, "/a", "/b", first));
        QVERIFY(pushCmdDirRename(15, "/c", "/d", &second));
        // No view is named, so the command takes the one in the slot at the time of the push,
        // which is second.
        QVERIFY(pushCmdDirRename(15, "/e", "/f"));
        QCOMPARE(first->calls, QStringList{"redoDirRename(/a|/b)"});
        QCOMPARE(second.calls, QStringList({"redoDirRename(/c|/d)", "redoDirRename(/e|/f)"}));
        // Takes back /e and then /c, both on second: two redo calls and two undo calls make 4.
        QVERIFY(CmdMng::undo(2));
        QCOMPARE(second.calls.size(), 4);
        delete first;
        QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
        // The command left is the one pushed for first. It must fail instead of turning to the
        // view now in the slot, so second still has 4 calls, and the failed command stays on the
        // undo side.
        QVERIFY(!CmdMng::undo(1));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(CmdMng::undoCount(), 1);
        QCOMPARE(second.calls.size(), 4);
        // A destroyed registered view leaves its slot empty.
        auto *third = new mock::FrmOpenCVDirFullResultBase;
        setUndoTarget(15, third);
        delete third;
        // The slot does not go back to second, which held it before and is still alive.
        QVERIFY(!undoTarget(15));
    }
};

// The recorders are widgets and need a full application object, so the variant without a GUI would
// not do here.
QTEST_MAIN(TestCommands)
#include "test_commands.moc"
