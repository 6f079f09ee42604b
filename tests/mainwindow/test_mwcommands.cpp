// Main window: the option and view input dialogs, Clear Dustbox, Default
// Option and the Help entries.
#include "WindowFixture.h"

#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/DustLedger.h"
#include "app/ProgramDir.h"
#include "app/StartUp.h"
#include "app/ThreadCount.h"
#include "commands/CmdBase.h"
#include "commands/CmdMng.h"
#include "mainwindow/MainMenus.h"
#include "platform/Desktop.h"
#include "platform/FileFaults.h"
#include "platform/ProcessInfo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cerrno>
#include <climits>
#include <memory>
#include <vector>

namespace {

// The size settings hold bytes while the dialogs show MB. The constant is 64-bit so that products
// with it are too: 4096 MB gives 4294967296, one more than 32 bits can hold.
constexpr quint64 kMiB = 1048576;

// A view that records the operations the commands call.
class CommandFrm : public Frm
{
    Q_OBJECT

public:
    // The list stays the caller's and must outlive the view, which keeps only the pointer. init()
    // passes the test object's own list, so it outlives the windows made inside a test.
    explicit CommandFrm(QStringList *calls) : pCalls(calls) {}
    // Points into the view itself, so it is valid only while the view lives and must not be
    // deleted by the caller.
    Data *getData() override { return &data; }
    void slotReView() override { pCalls->append("ReView"); }
    void slotReEdge() override { pCalls->append("ReEdge"); }
    // The size goes into the entry as well, so that edgeLimitEntries() can check width and height
    // in one comparison.
    void slotViewThumbSize(int w, int h) override { pCalls->append(QStringLiteral("ThumbSize %1x%2").arg(w).arg(h)); }
    DataBinFile data;

private:
    QStringList *pCalls;
};

// Answers every modal message box in turn with the next of buttons (OK once
// they run out) and records "title|text" of each; enters a value into an
// input dialog and records its limits as "min..max".
class DialogAnswerer : public QObject
{
public:
    // Create it just before the call that opens the dialog. A modal dialog keeps that call from
    // returning, so the test cannot answer it; this timer still fires, in the event loop the
    // dialog runs.
    explicit DialogAnswerer(QList<QMessageBox::StandardButton> buttons = {}, QVariant value = {})
        : lButtons(buttons), vValue(value)
    {
        // With this object as the context, the connection ends with it, so one answerer never
        // answers for the next.
        connect(&timer, &QTimer::timeout, this, [this] { answer(); });
        timer.start(5);
    }
    QStringList boxes;
    // Stays empty when no input dialog appeared, so comparing it also proves that the dialog was
    // shown.
    QString limits;

private:
    // Handles at most one dialog per tick and does nothing when none is open. Boxes that follow
    // one another, such as a question and then a failure report, are met on separate ticks and
    // recorded in order.
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes.append(box->windowTitle() + QLatin1Char('|') + box->text());
            // Each answer is used once. With an empty list the box gets OK, which suits tests that
            // expect only a notice.
            const auto button = lButtons.isEmpty() ? QMessageBox::Ok : lButtons.takeFirst();
            // The box must have this button, since button() gives null for one it lacks. The click
            // goes the way of a user's and so ends the box with that result.
            box->button(button)->click();
        } else if (auto *input = qobject_cast<QInputDialog *>(modal)) {
            if (input->inputMode() == QInputDialog::IntInput) {
                // Read from the dialog itself, so a test sees the range the user is offered and
                // not just the value stored afterwards.
                limits = QStringLiteral("%1..%2").arg(input->intMinimum()).arg(input->intMaximum());
                // The dialog holds the value to its own range: -5 in a dialog of 1 and up becomes
                // 1, and INT_MAX becomes the maximum.
                input->setIntValue(vValue.toInt());
            } else {
                limits = QStringLiteral("%1..%2/%3").arg(input->doubleMinimum()).arg(input->doubleMaximum())
                             .arg(input->doubleDecimals());
                // Also rounds to the dialog's decimals: with none, 75.4 becomes 75.
                input->setDoubleValue(vValue.toDouble());
            }
            input->accept();
        }
    }
    QTimer timer;
    // Answers still to be given, taken from the front.
    QList<QMessageBox::StandardButton> lButtons;
    // Read as int or double depending on the dialog. Left out, it reads as 0.
    QVariant vValue;
};

// Makes the parent folders too and overwrites an existing file. A failed check here returns only
// from this helper; the test that called it runs on, marked as failed.
void makeFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The bytes are flushed when f closes at the end of the function, so the file is complete once
    // the helper returns.
    f.write(bytes);
}

// An edit on the undo history (the dust clearing must drop it, since what
// left the dust cannot come back).
struct DoneCmd : CmdBase
{
    // Touches nothing, so the edit shows up only in the undo count.
    bool redo() override { return true; }
};

// Leaves exactly one edit on the history, so a count of 0 later means that it was dropped and 1
// that it was kept. The history is cleared first because it is shared by the whole process.
void pushOneEdit()
{
    CmdMng::clear();
    QVERIFY(CmdMng::push(new DoneCmd));
    QCOMPARE(CmdMng::undoCount(), 1);
}

// Another running Kivo (kivo_dust_holder) that has moved paths into a dust
// folder and holds its journal there until this goes.
struct OtherRun
{
    // Returns once the other process has reported that it is ready, so the paths are in the dust
    // by then. A failed check returns only from here, so callers must look at currentTestFailed()
    // before going on.
    void hold(const QString &dust, const QStringList &paths, bool journalTooBig)
    {
        process.start(QStringLiteral(KIVO_DUST_HOLDER), QStringList{dust} + paths);
        QVERIFY(process.waitForStarted());
        QByteArray said;
        // The output can come in pieces, so it is gathered until the ready line is in. The loop
        // also ends when 20 seconds pass without output or the process is gone; the check below
        // then fails and prints what was said.
        while (!said.contains("ready\n") && process.waitForReadyRead(20000))
            said += process.readAll();
        QVERIFY2(said.endsWith("ready\n"), said.constData());
        if (journalTooBig) {
            // The journal's name begins with ".kivo-run." and the process id, which tells the
            // holder's journal from this run's. Hidden files must be asked for because of the
            // leading dot.
            const QStringList journals = QDir(dust).entryList(
                {".kivo-run." + QString::number(process.processId()) + "*"}, QDir::Files | QDir::Hidden);
            QCOMPARE(journals.size(), 1);
            QFile journal(dust + "/" + journals.first());
            // The shift binds before the or: 64 << 20 is 67108864, and the or with 1 makes
            // 67108865, one byte over 64 MiB.
            QVERIFY(journal.resize(qint64(64) << 20 | 1)); // sparse: no disk is used
        }
    }
    // Lets this run's journal go too, and the holder end.
    bool end()
    {
        // Comes before the state check, so this run's journal is released even when the holder has
        // already ended or never started.
        DustLedger::release();
        if (process.state() == QProcess::NotRunning)
            return true;
        // The end of its standard input tells the holder to finish, so it ends by itself and is
        // not killed.
        process.closeWriteChannel();
        // False when the holder is still running after 20 seconds; tests check this to see that it
        // ended.
        return process.waitForFinished(20000);
    }
    // Covers tests that return early on a failed check. After a successful end() the second call
    // finds the process stopped and returns at once.
    ~OtherRun() { end(); }
    QProcess process;
};

// True only if the program could be run, ended normally and returned 0. A system without chattr,
// or one that refuses the flag, gives false, and the caller then skips its row.
bool chattr(const char *flag, const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("chattr"), {QLatin1String(flag), path});
    return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Physical memory in whole MB, rounded down and held to 1..INT_MAX because an integer dialog
// cannot offer more. For example 8589934592 bytes give 8192.
int memoryMB()
{
    return int(qBound<quint64>(1, Platform::totalPhysicalMemory() / kMiB, INT_MAX));
}

} // namespace

// init() and cleanup() run around each test function and around each row of its data, so rows do
// not depend on one another's settings, recorded calls or launches.
class TestMWCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetSingletons();
        // Set before a test makes its window, so that the window's views are recorders writing to
        // calls. The factory gives null for code 16.
        MWKivoBase::setFrmFactory([this](int code) -> Frm * {
            return code == 16 ? nullptr : new CommandFrm(&calls);
        });
        // One test object serves all the tests, so what an earlier one recorded has to go.
        calls.clear();
        launches.clear();
        // Nothing is really started: the hook notes "program|arg|arg" and returns true, which
        // stands for a successful launch. An empty program means the desktop's own handler, so
        // such an entry begins with the bar.
        Platform::setLaunchHook([this](const QString &program, const QStringList &args) {
            launches.append(program + QLatin1Char('|') + args.join(QLatin1Char('|')));
            return true;
        });
        IniMng::instance()->setBool(CLEAR_DUST_AT_END, false);
    }
    void cleanup()
    {
        // Both the hook and the factory hold a pointer to this object, so they are taken out after
        // each test. A null factory brings back the program's own views.
        Platform::setLaunchHook(nullptr);
        MWKivoBase::setFrmFactory(nullptr);
        resetSingletons();
    }

    // Each number dialog offers exactly its range; a typed value outside it
    // is held to the nearest bound; sizes are stored as MB x 1,048,576.
    void numberDialogsClamp_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("entered");
        QTest::addColumn<QString>("limits");
        // 64 bits wide, because the two size settings can pass what an int holds.
        QTest::addColumn<quint64>("stored");
        // The upper bound of the size dialogs is this machine's memory, so the expected limits and
        // results are worked out at run time.
        const int mb = memoryMB();
        const QString mem = QStringLiteral("1..%1").arg(mb);
        const QString any = QStringLiteral("1..%1").arg(INT_MAX);
        // Zero is a value of its own here, so the range begins at 0 while the thread and cache
        // rows begin at 1.
        QTest::newRow("NE max may be 0") << "slotOptNNEMax" << int(NE_MAX) << 0 << QStringLiteral("0..%1").arg(INT_MAX) << quint64(0);
        const QString threads = QStringLiteral("1..%1").arg(kMaxThreadCount);
        QTest::newRow("threads at least 1") << "slotOptNThread" << int(N_THREAD) << 0 << threads << quint64(1);
        QTest::newRow("threads") << "slotOptNThread" << int(N_THREAD) << 6 << threads << quint64(6);
        QTest::newRow("threads at most the bound") << "slotOptNThread" << int(N_THREAD) << INT_MAX << threads
                                                  << quint64(kMaxThreadCount);
        QTest::newRow("cache block at least 1") << "slotOptCacheBlockNum" << int(N_CACHE_BLOCK) << -5 << any << quint64(1);
        // With 4096 MB of memory or more the result is 4294967296 bytes, which a 32-bit store
        // would lose. On a smaller machine the dialog stops at its memory, hence the qMin.
        QTest::newRow("app size 4096 MB, 64-bit") << "slotOptAppSize" << int(APP_MAX_SIZE) << 4096 << mem
                                                 << quint64(qMin(4096, mb)) * kMiB;
        QTest::newRow("app size at least 1 MB") << "slotOptAppSize" << int(APP_MAX_SIZE) << 0 << mem << kMiB;
        // INT_MAX is far above the MB any usual machine has, so what gets stored is the whole
        // memory in bytes.
        QTest::newRow("cache size held to the memory") << "slotOptCacheAppSize" << int(CACHE_APP_MAX_SIZE) << INT_MAX
                                                      << mem << quint64(mb) * kMiB;
        QTest::newRow("edge level at most 255") << "slotViewEdgeLevelFilterThreshold" << int(VIEW_EDGE_FILTER_LEVEL_VAL)
                                               << 300 << "0..255" << quint64(255);
        QTest::newRow("node level at least 0") << "slotViewNodeLevelFilterThreshold" << int(VIEW_NODE_FILTER_LEVEL_VAL)
                                              << -1 << "0..255" << quint64(0);
        // The custom dialog starts at 0, so -3 becomes 0. The value -1, which the first menu entry
        // stands for, cannot be typed in.
        QTest::newRow("edge limit custom") << "slotViewEdgeLimit" << int(VIEW_LIMIT_EDGE) << -3
                                          << QStringLiteral("0..%1").arg(INT_MAX) << quint64(0);
        // Only the width is compared here; edgeLimitEntries() checks the height as well.
        QTest::newRow("thumbnail custom") << "slotViewThumbSize" << int(VIEW_THUMBNAIL_SIZE_W) << 200
                                         << "0..1024" << quint64(200);
        QTest::newRow("thumbnail custom at most 1024") << "slotViewThumbSize" << int(VIEW_THUMBNAIL_SIZE_W)
                                                      << INT_MAX << "0..1024" << quint64(1024);
    }
    void numberDialogsClamp()
    {
        QFETCH(QString, slot);
        QFETCH(int, key);
        QFETCH(int, entered);
        QFETCH(QString, limits);
        QFETCH(quint64, stored);
        MWKivoBase window;
        // The empty button list is fine, as the slot is expected to open an input dialog and no
        // message box.
        DialogAnswerer answerer({}, entered);
        // The group slots take the entry: "Custom..." and "Custom Size ..." are last.
        if (slot == "slotViewEdgeLimit")
            window.slotViewEdgeLimit(window.menus()->lEdgeLimit.last());
        else if (slot == "slotViewThumbSize")
            window.slotViewThumbSize(window.menus()->lThumbSize.last());
        else
            QVERIFY(QMetaObject::invokeMethod(&window, slot.toLatin1().constData()));
        QCOMPARE(answerer.limits, limits);
        // The two size settings are kept as 64-bit byte counts and the others as int, so each has
        // to be read with its own getter.
        const bool bytes = key == APP_MAX_SIZE || key == CACHE_APP_MAX_SIZE;
        // A negative int turns into a huge unsigned number (-1 into 18446744073709551615), so it
        // cannot pass for an expected 0.
        QCOMPARE(bytes ? IniMng::getUInt64(key) : quint64(qint64(IniMng::getInt(key))), stored);
    }

    void simValueLimits_data()
    {
        QTest::addColumn<bool>("viewDialog");
        QTest::addColumn<double>("entered");
        // The view and edge columns are the limits after the dialog. Each row starts from view 0.8
        // and edge 0.7, and the edge limit must not end up above the view limit.
        QTest::addColumn<double>("view");
        QTest::addColumn<double>("edge");
        QTest::addColumn<QString>("call");
        // 0.6 is below the edge limit of 0.7, so that comes down to 0.6 too. Since the edge limit
        // changed, the call is ReEdge and not ReView.
        QTest::newRow("view 60 lowers both") << true << 60.0 << 0.6 << 0.6 << "ReEdge";
        // 0.75 still lies above the edge limit of 0.7, which stays, so ReView is enough.
        QTest::newRow("view 75 only the view") << true << 75.0 << 0.75 << 0.7 << "ReView";
        // 0.9 is above the view limit of 0.8, so the view limit goes up with it.
        QTest::newRow("edge 90 raises both") << false << 90.0 << 0.9 << 0.9 << "ReEdge";
        // 0.5 is below the view limit already, so only the edge limit moves.
        QTest::newRow("edge 50") << false << 50.0 << 0.8 << 0.5 << "ReEdge";
        // The dialog has no decimals, so 75.4 is taken as 75 and stored as 0.75.
        QTest::newRow("whole percent only") << true << 75.4 << 0.75 << 0.7 << "ReView";
    }
    void simValueLimits()
    {
        QFETCH(bool, viewDialog);
        QFETCH(double, entered);
        QFETCH(double, view);
        QFETCH(double, edge);
        QFETCH(QString, call);
        IniMng *ini = IniMng::instance();
        ini->setDouble(VIEW_SIM_VAL_LIMIT_VIEW, 0.8);
        ini->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.7);
        MWKivoBase window;
        // Set again after the window is made, so that the starting pair is 0.8 and 0.7 whatever
        // its construction stored.
        ini->setDouble(VIEW_SIM_VAL_LIMIT_VIEW, 0.8);
        ini->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.7);
        // Drops what the views recorded while the window was built, leaving only the calls the
        // dialog causes.
        calls.clear();
        DialogAnswerer answerer({}, entered);
        if (viewDialog)
            window.slotViewSimValLimitView();
        else
            window.slotViewSimValLimitEdge();
        QCOMPARE(answerer.limits, QStringLiteral("0..100/0"));
        // QCOMPARE allows for rounding in doubles, so a percentage divided by 100 need not match
        // to the last bit.
        QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW), view);
        QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE), edge);
        // The limits are also kept in lists with one value per tab. value() gives 0 for an index
        // past the end, so a missing entry fails the comparison.
        QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_VIEW_LIST).value(window.currentIndex()), view);
        QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST).value(window.currentIndex()), edge);
        // Exactly one call: a dialog that changes both limits must not redraw twice.
        QCOMPARE(calls, QStringList{call});
    }

    void edgeLimitEntries()
    {
        MWKivoBase window;
        // Makes the first entry's value the current one, so that choosing it is no change.
        IniMng::instance()->setInt(VIEW_LIMIT_EDGE, -1);
        calls.clear();
        window.slotViewEdgeLimit(window.menus()->lEdgeLimit.first());
        QVERIFY(calls.isEmpty()); // already in force: nothing redrawn
        // The entry at index 2 takes its value from VIEW_LIMIT_EDGE2, whatever number that setting
        // holds, so the test does not depend on the default.
        window.slotViewEdgeLimit(window.menus()->lEdgeLimit.at(2));
        QCOMPARE(IniMng::getInt(VIEW_LIMIT_EDGE), IniMng::getInt(VIEW_LIMIT_EDGE2));
        QCOMPARE(calls, QStringList{"ReView"});
        // The entry at index 1 goes with VIEW_THUMBNAIL_SIZE2 and gives a square size: one number
        // for width and height.
        window.slotViewThumbSize(window.menus()->lThumbSize.at(1));
        const int size = IniMng::getInt(VIEW_THUMBNAIL_SIZE2);
        QCOMPARE(IniMng::getInt(VIEW_THUMBNAIL_SIZE_H), size);
        // A single arg() fills both places of %1, so a size of 200 would give "ThumbSize 200x200".
        QCOMPARE(calls.last(), QStringLiteral("ThumbSize %1x%1").arg(size));
    }

    // Two folders and three files: the question lists three entries and the
    // count of all; OK empties the dust (its marker stays), Cancel keeps it.
    void clearDustboxAsksAndDeletes_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void clearDustboxAsksAndDeletes()
    {
        QFETCH(bool, ok);
        QTemporaryDir tmp;
        const QString dust = tmp.filePath("dust");
        // Makes the folder and puts in the marker that isMarkedProgramDir() looks for. Without the
        // marker the clear refuses the folder, as the "unmarked" row of
        // clearDustboxRefusesUnsafeFolders() shows.
        QVERIFY(prepareProgramDir(dust));
        // These make five entries at the top of the dust: d1, d2, .hidden, a.jpg and b.jpg. Files
        // inside the folders are not counted, but the hidden file is.
        for (const char *p : {"d1/x.jpg", "d2/sub/y.jpg", "a.jpg", "b.jpg", ".hidden"})
            makeFile(dust + "/" + p);
        IniMng *ini = IniMng::instance();
        ini->setBool(B_UNION_DUST, true);
        ini->setString(DUST_PATH, dust);
        MWKivoBase window;
        pushOneEdit();
        DialogAnswerer answerer({ok ? QMessageBox::Ok : QMessageBox::Cancel});
        window.slotOptClearDust();
        QCOMPARE(CmdMng::undoCount(), ok ? 0 : 1);
        // Folders come first, then files, and the list stops after three. The count of 5 covers
        // files too, although the text says dirs.
        QCOMPARE(answerer.boxes, QStringList{"Clear dustbox|Delete follow path, OK ?\n" + dust + "/d1\n" + dust
                                             + "/d2\n" + dust + "/.hidden\n... and more (5 dirs)"});
        const QStringList left = programDirEntries(dust);
        // The marker is not among the entries, so an emptied dust gives 0 while the folder is
        // still marked.
        QCOMPARE(left.size(), ok ? 0 : 5);
        QVERIFY(isMarkedProgramDir(dust));
    }

    // Another running Kivo shares the dust folder: the question says so, and
    // its deleted file and folder stay (it may still undo them), while this
    // run's own entries and what no running Kivo holds go. A journal of that
    // run which cannot be read whole (grown past the size a journal may
    // have) could list any entry: then all but this run's own stay.
    void clearDustboxLeavesAnotherRunsEntries_data()
    {
        QTest::addColumn<bool>("journalTooBig");
        QTest::newRow("journal read") << false;
        QTest::newRow("journal past its size bound") << true;
    }
    void clearDustboxLeavesAnotherRunsEntries()
    {
        QFETCH(bool, journalTooBig);
        QTemporaryDir tmp;
        const QString dust = tmp.filePath("dust");
        QVERIFY(prepareProgramDir(dust));
        // Was put there directly, so no journal names it. Whether it may go depends on whether the
        // other run's journal can be read.
        makeFile(dust + "/old.jpg");
        makeFile(tmp.filePath("keep.jpg"));
        makeFile(tmp.filePath("keepdir/x.jpg"));
        makeFile(tmp.filePath("mine.jpg"));
        // Declared after tmp, so it is destroyed first and the holder has ended before the
        // temporary folder is removed.
        OtherRun other;
        other.hold(dust, {tmp.filePath("keep.jpg"), tmp.filePath("keepdir")}, journalTooBig);
        // A failed check inside hold() left only that function, so the test has to stop here
        // itself.
        if (QTest::currentTestFailed())
            return;
        IniMng::instance()->setBool(B_UNION_DUST, true);
        IniMng::instance()->setString(DUST_PATH, dust);
        // This file goes in through the program's own move and not with makeFile(), so that it
        // counts as an entry of this run.
        QString mine = dustPathFor(tmp.filePath("mine.jpg"));
        QVERIFY(moveToUnique(tmp.filePath("mine.jpg"), mine));
        {
            MWKivoBase window;
            DialogAnswerer answerer({QMessageBox::Ok});
            window.slotOptClearDust();
            // Only what will be deleted is listed: this run's file, and old.jpg when the journal
            // could be read. The other run's entries appear just in the closing note.
            QCOMPARE(answerer.boxes, QStringList{"Clear dustbox|Delete follow path, OK ?\n" + mine
                                                 + (journalTooBig ? "" : "\n" + dust + "/old.jpg")
                                                 + "\nAnother running Kivo uses " + dust
                                                 + ": its entries there are left alone."});
        }
        // What the other run moved in must stay in both rows; old.jpg joins it when the journal is
        // too big to be read.
        QStringList left{dust + "/keep.jpg", dust + "/keepdir"};
        if (journalTooBig)
            left.append(dust + "/old.jpg");
        QCOMPARE(programDirEntries(dust), left);
        QVERIFY(QFile::exists(dust + "/keepdir/x.jpg"));
        // Checked here and not left to the destructor, which would hide a holder that does not
        // end.
        QVERIFY(other.end());
    }

    // Every entry in the dust is another running Kivo's: nothing is erased,
    // and the user who asked is told why; the clear at the end of the run
    // or in a batch (no prompt) stays silent.
    void clearDustboxOfAnotherRunsEntriesOnlySaysWhy_data()
    {
        QTest::addColumn<bool>("journalTooBig");
        QTest::addColumn<bool>("ask");
        QTest::newRow("journal read, asked") << false << true;
        QTest::newRow("journal past its size bound, asked") << true << true;
        QTest::newRow("journal read, no prompt") << false << false;
    }
    void clearDustboxOfAnotherRunsEntriesOnlySaysWhy()
    {
        QFETCH(bool, journalTooBig);
        QFETCH(bool, ask);
        QTemporaryDir tmp;
        const QString dust = tmp.filePath("dust");
        QVERIFY(prepareProgramDir(dust));
        QStringList left{dust + "/keep.jpg"};
        if (journalTooBig) {
            makeFile(dust + "/old.jpg"); // no run names it, but the journal could
            left.append(dust + "/old.jpg");
        }
        makeFile(tmp.filePath("keep.jpg"));
        OtherRun other;
        other.hold(dust, {tmp.filePath("keep.jpg")}, journalTooBig);
        if (QTest::currentTestFailed())
            return;
        IniMng::instance()->setBool(B_UNION_DUST, true);
        IniMng::instance()->setString(DUST_PATH, dust);
        MWKivoBase window;
        // Since nothing is erased in these rows, the edit must still be there at the end; a clear
        // that deletes something drops it.
        pushOneEdit();
        DialogAnswerer answerer;
        // The argument says whether the user is asked. With false no box may appear, not even the
        // one giving the reason.
        window.slotOptClearDust(ask);
        // Its boxes are modal within the call; anything queued comes now.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(answerer.boxes, ask ? QStringList{"Clear dustbox|Another running Kivo uses " + dust
                                                   + ": its entries there are left alone."}
                                     : QStringList{});
        QCOMPARE(programDirEntries(dust), left);
        QCOMPARE(CmdMng::undoCount(), 1);
        QVERIFY(other.end());
    }

    // A folder that holds nothing but its marker counts as empty: no question, no notice, and the
    // undo history is kept.
    void clearDustboxWithEmptyDustDoesNothing()
    {
        QTemporaryDir tmp;
        QVERIFY(prepareProgramDir(tmp.filePath("dust")));
        IniMng::instance()->setBool(B_UNION_DUST, true);
        IniMng::instance()->setString(DUST_PATH, tmp.filePath("dust"));
        MWKivoBase window;
        pushOneEdit();
        DialogAnswerer answerer;
        window.slotOptClearDust();
        QCoreApplication::sendPostedEvents();
        QVERIFY(answerer.boxes.isEmpty());
        QCOMPARE(CmdMng::undoCount(), 1);
    }

    // A dust path that would take user data with it is never emptied: the
    // user is told, and nothing is deleted.
    void clearDustboxRefusesUnsafeFolders_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("home") << "home";
        QTest::newRow("root") << "root";
        QTest::newRow("temp") << "temp";
        QTest::newRow("folder Kivo did not make") << "unmarked";
    }
    void clearDustboxRefusesUnsafeFolders()
    {
        QFETCH(QString, kind);
        QTemporaryDir tmp;
        // Each kind sets the dust path and, where one can be written, a probe file that a wrong
        // clear would take with it.
        QString dust;
        QString probe;
        if (kind == "home") {
            dust = QDir::homePath();
            probe = dust + "/kivo-keep-me.txt";
        } else if (kind == "root") {
            // No probe is written to the root folder, so this row checks the refusal message
            // alone.
            dust = "/";
        } else if (kind == "temp") {
            dust = QDir::tempPath();
            // The temporary folder lies under the temp path, so this file would be lost if that
            // path were emptied.
            probe = tmp.filePath("keep.txt");
        } else {
            // The folder is made by makeFile() and not by prepareProgramDir(), so it has no
            // marker.
            dust = tmp.filePath("photos");
            probe = dust + "/keep.jpg";
        }
        if (!probe.isEmpty())
            makeFile(probe);
        IniMng::instance()->setBool(B_UNION_DUST, true);
        IniMng::instance()->setString(DUST_PATH, dust);
        MWKivoBase window;
        DialogAnswerer answerer;
        window.slotOptClearDust();
        // One box means that the refusal came instead of the question, not after it.
        QCOMPARE(answerer.boxes.size(), 1);
        QVERIFY2(answerer.boxes.first().startsWith("Clear dustbox|Not a dust folder made by Kivo"), qPrintable(answerer.boxes.first()));
        if (!probe.isEmpty())
            QVERIFY(QFile::exists(probe));
        // The home row put its probe in the home folder. For the other kinds there is no such file
        // and the call does nothing.
        QFile::remove(QDir::homePath() + "/kivo-keep-me.txt");
    }

    // An entry that cannot be deleted is reported (relative to the dust
    // folder); the others still go. The entries are immutable, or their
    // removal fails through the file-fault layer.
    void clearDustboxReportsFailures_data()
    {
        QTest::addColumn<bool>("injected");
        QTest::newRow("injected EPERM") << true;
        QTest::newRow("chattr +i") << false;
    }
    void clearDustboxReportsFailures()
    {
        QFETCH(bool, injected);
        QTemporaryDir tmp;
        const QString dust = tmp.filePath("dust");
        QVERIFY(prepareProgramDir(dust));
        makeFile(dust + "/locked/x.jpg");
        makeFile(dust + "/free.jpg");
        makeFile(dust + "/stuck.jpg");
        // A fault is in force as long as its object lives, so the rules are kept here until
        // clear() lifts them.
        std::vector<std::unique_ptr<Platform::ScopedFileFault>> refused;
        // The first path is a file inside a folder: as it cannot go, the whole entry "locked"
        // stays. The second is itself an entry of the dust.
        for (const char *name : {"/locked/x.jpg", "/stuck.jpg"}) {
            Platform::FileFault f;
            f.op = Platform::FileOp::Remove;
            f.path = dust + name;
            f.count = 0;
            f.error = EPERM;
            if (injected)
                refused.push_back(std::make_unique<Platform::ScopedFileFault>(f));
        }
        if (!injected && !chattr("+i", dust + "/locked/x.jpg"))
            QSKIP("chattr +i is not possible here; the injected row covers the failure");
        // Only one of the two flags could be set, so the first is taken back before skipping; an
        // immutable file would keep the temporary folder from being removed.
        if (!injected && !chattr("+i", dust + "/stuck.jpg")) {
            chattr("-i", dust + "/locked/x.jpg");
            QSKIP("chattr +i is not possible here; the injected row covers the failure");
        }
        IniMng::instance()->setBool(B_UNION_DUST, true);
        IniMng::instance()->setString(DUST_PATH, dust);
        {
            MWKivoBase window;
            pushOneEdit();
            DialogAnswerer answerer;
            window.slotOptClearDust();
            // The history is dropped even though two entries stayed, because free.jpg is gone and
            // cannot come back.
            QCOMPARE(CmdMng::undoCount(), 0);
            // Shows that each removal was tried and refused by its rule, so the row does not pass
            // for some other reason.
            for (const auto &rule : refused)
                QVERIFY(rule->hits() > 0);
            // The faults and flags are lifted before the boxes are checked, since a failed check
            // returns at once and the entries would stay undeletable.
            refused.clear();
            if (!injected) {
                chattr("-i", dust + "/locked/x.jpg");
                chattr("-i", dust + "/stuck.jpg");
            }
            // The question comes first and the report second. The report names "locked", the entry
            // in the dust, and not the file inside that caused the failure.
            QCOMPARE(answerer.boxes.size(), 2);
            QCOMPARE(answerer.boxes.at(1), QStringLiteral("Failed rm dir|Failed to Delete Path\nlocked\nstuck.jpg"));
        }
        QVERIFY(!QFile::exists(dust + "/free.jpg"));
        QVERIFY(QFile::exists(dust + "/stuck.jpg"));
    }

    // While a view's work holds the menu lock Default Option changes
    // nothing; otherwise it resets the settings, rebuilds the views and
    // takes the program folder's dust, never the temp folder.
    void defaultOptionRefusedWhileWorkRuns()
    {
        QTemporaryDir bin;
        IniMng *ini = IniMng::instance();
        ini->setString(BIN_DIR, bin.path());
        // Just a value that differs from the default, so that a reset can be told from no change.
        ini->setInt(NE_MAX, 7);
        MWKivoBase window;
        // Turns null when the view is deleted, which is how the test tells a rebuilt view from one
        // that stayed.
        QPointer<Frm> oldView = window.currentFrm();
        // Stands for a view at work without running a search. The unlock further down must match
        // it, or the second try would be refused as well.
        window.slotMWMenuLock_addTarget();
        {
            DialogAnswerer answerer;
            window.slotOptDefault();
            QCOMPARE(answerer.boxes.size(), 1);
            // The refusal is the only box, so the user is not first asked about a reset that will
            // not happen.
            QVERIFY(answerer.boxes.first().startsWith("Default Option|A search"));
            QCOMPARE(IniMng::getInt(NE_MAX), 7);
            QVERIFY(oldView);
        }
        window.slotMWMenuUnlock_addTarget();
        {
            DialogAnswerer answerer;
            window.slotOptDefault();
            QCOMPARE(answerer.boxes.size(), 1);
            QVERIFY(answerer.boxes.first().startsWith("Default Option|Can not return"));
        }
        QVERIFY(IniMng::getInt(NE_MAX) != 7);
        // The old view must be gone by the time the slot returns, as nothing here runs the event
        // loop in between.
        QVERIFY(!oldView);
        QVERIFY(window.currentFrm());
        // The program folder is kept through the reset, and the dust path is then derived from it.
        QCOMPARE(IniMng::getString(BIN_DIR), bin.path());
        QCOMPARE(IniMng::getString(DUST_PATH), bin.path() + "/dust");
        QVERIFY(isMarkedProgramDir(bin.path() + "/dust"));
    }

    // The same with a real search of the byte file view: refused while its
    // thread runs (the view, its collection and its rows stay), taken once
    // the search has ended.
    void defaultOptionRefusedWhileASearchRuns()
    {
        QTemporaryDir bin;
        IniMng *ini = IniMng::instance();
        ini->setString(BIN_DIR, bin.path());
        ini->setString(DUST_PATH, bin.filePath("dust"));
        // Gives the window a single tab of the byte file view. It has to be set before the window
        // is made.
        ini->setStringList(FRM_MODE_LIST, {"BIN_FILE"});
        ini->setInt(NE_MAX, 7);
        const QString photos = bin.filePath("photos");
        QVERIFY(QDir().mkpath(photos));
        // File i holds the number i % 20, so files i and i + 20 have the same bytes: 3.jpg and
        // 23.jpg both contain "3". That makes 20 equal pairs among 40 files.
        for (int i = 0; i < 40; ++i)
            makeFile(photos + QStringLiteral("/%1.jpg").arg(i), QByteArray::number(i % 20));
        MWKivoBase::setFrmFactory(nullptr); // the program's own views
        MWKivoBase window;
        QPointer<Frm> view = window.currentFrm();
        QVERIFY(view && view->getData());
        view->slotAddTarget({photos});
        // Checked straight after slotAddTarget(), with no event loop in between: the lock must
        // already be up when that call returns.
        QVERIFY(window.isMenuLocked());
        {
            DialogAnswerer answerer;
            window.slotOptDefault();
            QCOMPARE(answerer.boxes.size(), 1);
            QVERIFY(answerer.boxes.first().startsWith("Default Option|A search"));
        }
        QCOMPARE(IniMng::getInt(NE_MAX), 7);
        QVERIFY(view);
        // Keeps the event loop turning while it waits, up to 20 seconds, so that what the search
        // thread posts to the window is delivered.
        QTRY_VERIFY_WITH_TIMEOUT(!window.isMenuLocked(), 20000);
        // The search was not harmed by the refused reset: 40 files as nodes and one edge for each
        // of the 20 pairs.
        QCOMPARE(view->getData()->nodeCount(SetAll), 40);
        QCOMPARE(view->getData()->edgeCount(SetAll), 20);
        {
            DialogAnswerer answerer;
            window.slotOptDefault();
            QCOMPARE(answerer.boxes.size(), 1);
            QVERIFY(answerer.boxes.first().startsWith("Default Option|Can not return"));
        }
        QVERIFY(!view);
        QVERIFY(IniMng::getInt(NE_MAX) != 7);
    }

    void helpPageOpens_data()
    {
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("launch"); // program|args..., "" = the desktop handler
        // Both rundll32 and an empty browser mean the desktop handler, and arguments set for them
        // are dropped.
        QTest::newRow("rundll32 default") << "rundll32" << QStringList() << "|%1";
        QTest::newRow("rundll32 with argument") << "rundll32" << QStringList{"x"} << "|%1";
        QTest::newRow("empty") << "" << QStringList{""} << "|%1";
        QTest::newRow("other browser") << "firefox" << QStringList() << "firefox|%1";
        // Each argument is handed over by itself, with the page last. "a;b" and the space in the
        // browser's name must come through unsplit.
        QTest::newRow("browser arguments, no shell") << "my browser" << QStringList{"--new-window", "a;b"}
                                                    << "my browser|--new-window|a;b|%1";
    }
    void helpPageOpens()
    {
        QFETCH(QString, browser);
        QFETCH(QStringList, args);
        QFETCH(QString, launch);
        QTemporaryDir bin;
        // The page has to exist, or the slot would answer with the Not Found box that
        // helpFilesMissing() expects.
        makeFile(bin.filePath("doc/index.html"));
        IniMng *ini = IniMng::instance();
        ini->setString(BIN_DIR, bin.path());
        ini->setString(BROWSER_PATH, browser);
        ini->setStringList(BROWSER_ARG_LIST, args);
        MWKivoBase window;
        DialogAnswerer answerer;
        window.slotHelpDocHtml();
        QVERIFY(answerer.boxes.isEmpty());
        // arg() puts the page's full path in place of %1 in the expected entry.
        QCOMPARE(launches, QStringList{launch.arg(bin.filePath("doc/index.html"))});
    }

    // Each missing file gets its own box and starts nothing. Once the licence file is made the
    // same window opens it, so a file is looked for on each call and not just once.
    void helpFilesMissing()
    {
        QTemporaryDir bin;
        IniMng::instance()->setString(BIN_DIR, bin.path());
        MWKivoBase window;
        DialogAnswerer answerer;
        window.slotHelpDocHtml();
        window.slotHelpDocLicenseLGPL();
        window.slotHelpDocLicenseOpenCV();
        QCOMPARE(answerer.boxes, QStringList({"Help|Not Found doc/index.html", "Help|Not Found license_LGPL.txt",
                                              "Help|Not Found license_OpenCV.txt"}));
        QVERIFY(launches.isEmpty());
        makeFile(bin.filePath("license_LGPL.txt"));
        window.slotHelpDocLicenseLGPL();
        QCOMPARE(launches, QStringList{"|" + bin.filePath("license_LGPL.txt")});
    }

    // A page or licence text that no program could open says so, whether
    // the desktop's handler or the configured browser failed.
    void helpWithoutLauncher_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("file");
        QTest::newRow("page, desktop handler") << "slotHelpDocHtml" << "" << "doc/index.html";
        QTest::newRow("page, browser") << "slotHelpDocHtml" << "/nonexistent/browser" << "doc/index.html";
        QTest::newRow("LGPL text") << "slotHelpDocLicenseLGPL" << "" << "license_LGPL.txt";
        QTest::newRow("OpenCV text") << "slotHelpDocLicenseOpenCV" << "" << "license_OpenCV.txt";
    }
    void helpWithoutLauncher()
    {
        QFETCH(QString, slot);
        QFETCH(QString, browser);
        QFETCH(QString, file);
        // Takes the place of the hook from init(): it notes the attempt and then reports that the
        // launch failed.
        Platform::setLaunchHook([this](const QString &program, const QStringList &args) {
            launches.append(program + QLatin1Char('|') + args.join(QLatin1Char('|')));
            return false;
        });
        QTemporaryDir bin;
        makeFile(bin.filePath(file));
        IniMng::instance()->setString(BIN_DIR, bin.path());
        IniMng::instance()->setString(BROWSER_PATH, browser);
        MWKivoBase window;
        DialogAnswerer answerer;
        QMetaObject::invokeMethod(&window, slot.toLatin1().constData());
        // One attempt only: when the configured browser fails, the desktop handler is not tried
        // after it.
        QCOMPARE(launches.size(), 1);
        QCOMPARE(answerer.boxes, QStringList{"Help|No program could open " + bin.filePath(file)});
    }

    // The version box gives the word size that "-v" prints.
    void versionAgreesWithOption()
    {
        MWKivoBase window;
        DialogAnswerer answerer;
        window.slotHelpVersion();
        // Takes the second line of the version text and what follows its "=". A line such as
        // "x=32bit" would give "32bit", which the box must show in brackets.
        const QString bits = StartUp::versionText().section(QLatin1Char('\n'), 1, 1).section(QLatin1Char('='), 1);
        QCOMPARE(answerer.boxes.size(), 1);
        QVERIFY2(answerer.boxes.first().contains(" (" + bits + ") "), qPrintable(answerer.boxes.first() + " / " + bits));
    }

    // The Help entries of the built program: each opens the page or licence
    // text that the build put next to the program, and that file holds the
    // licences it names.
    void shippedHelpFilesOpen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("contains");
        QTest::newRow("Doc(HTML)") << "HELP_DOC_HTML" << "doc/index.html" << QStringList{"<html", "-bcl"};
        // The line breaks and the spaces before each version are part of the match: they tie the
        // version to the heading above it, so that a mere mention elsewhere does not count.
        QTest::newRow("Qt/LGPL") << "HELP_LICENSE_LGPL" << "license_LGPL.txt"
                                 << QStringList{"Upstream-Name: qtbase", "Upstream-Name: quazip",
                                                "GNU LESSER GENERAL PUBLIC LICENSE\n                       Version 3",
                                                "GNU GENERAL PUBLIC LICENSE\n                       Version 3",
                                                "GNU LESSER GENERAL PUBLIC LICENSE\n                       Version 2.1"};
        QTest::newRow("OpenCV") << "HELP_LICENSE_OPENCV" << "license_OpenCV.txt"
                                << QStringList{"Upstream-Name: OpenCV", "Redistribution and use",
                                               "Apache License\n                           Version 2.0"};
    }
    void shippedHelpFilesOpen()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QStringList, contains);
        // The folder of the built program, which then serves as BIN_DIR, so that the help files
        // are looked for beside it.
        const QString program = QFileInfo(qEnvironmentVariable("KIVO_BIN")).path();
        if (qEnvironmentVariableIsEmpty("KIVO_BIN"))
            QSKIP("KIVO_BIN (the built program) is not set");
        IniMng::instance()->setString(BIN_DIR, program);
        MWKivoBase window;
        DialogAnswerer answerer;
        // Goes through the menu entry and not the slot, so that the link from the command's name
        // to its action is tested as well.
        QAction *entry = window.menus()->command(command.toLatin1().constData());
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
        QVERIFY2(answerer.boxes.isEmpty(), qPrintable(answerer.boxes.join(';')));
        const QString path = program + QLatin1Char('/') + file;
        // The leading bar means that the desktop handler was used, as no browser is set here.
        QCOMPARE(launches, QStringList{QLatin1Char('|') + path});
        QFile text(path);
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QString body = QString::fromUtf8(text.readAll());
        for (const QString &part : contains)
            QVERIFY2(body.contains(part), qPrintable(part));
    }

    // With the program's Japanese translation the commands' boxes speak
    // Japanese (the .qm built next to the program, as start-up loads it).
    void japaneseBoxes_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("box");
        QTest::newRow("help page missing") << "slotHelpDocHtml" << QString::fromUtf8("ヘルプ|doc/index.html が見つかりません");
        QTest::newRow("licence missing") << "slotHelpDocLicenseOpenCV" << QString::fromUtf8("ヘルプ|license_OpenCV.txt が見つかりません");
        // The version and word size are written out in full here and in versionBox(), so both have
        // to change together.
        QTest::newRow("version") << "slotHelpVersion"
                                 << QString::fromUtf8("バージョン情報|Kivo (32bit) バージョン 4.0.0");
        QTest::newRow("default option while work runs")
            << "slotOptDefault" << QString::fromUtf8("初期設定に戻す|検索などのデータ処理が実行中です。\n先に停止してください。");
    }
    void japaneseBoxes()
    {
        QFETCH(QString, slot);
        QFETCH(QString, box);
        // The translation file is looked for in the folder of the program named by KIVO_BIN;
        // without it the rows are skipped.
        const QString qm = QFileInfo(qEnvironmentVariable("KIVO_BIN")).dir().filePath("kivo_ja.qm");
        if (!QFile::exists(qm))
            QSKIP("the program's translations are not built next to it");
        QTranslator translator;
        QVERIFY(translator.load(qm));
        // Installed before the window is made, so that texts translated during its construction
        // are in Japanese as well.
        QCoreApplication::installTranslator(&translator);
        QTemporaryDir bin;
        IniMng::instance()->setString(BIN_DIR, bin.path());
        MWKivoBase window;
        // Only the row for Default Option needs the lock, to get the refusal. The Help rows run
        // under it too and must still answer.
        window.slotMWMenuLock_addTarget();
        DialogAnswerer answerer;
        QMetaObject::invokeMethod(&window, slot.toLatin1().constData());
        // Taken out before the comparison, which returns on failure, so that later tests get the
        // untranslated texts.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(answerer.boxes, QStringList{box});
    }

    // Compares the whole box, title included, with no translation installed. Any change to the
    // wording or the version has to be made here too.
    void versionBox()
    {
        MWKivoBase window;
        DialogAnswerer answerer;
        window.slotHelpVersion();
        QCOMPARE(answerer.boxes, QStringList{QStringLiteral("Version Infomation|Kivo (32bit) Version 4.0.0")});
    }

private:
    // Filled by the views through the pointer they got from the factory, in the order of the
    // calls.
    QStringList calls;
    // Filled by the launch hook, one "program|args" entry for each attempt, whether it succeeded
    // or not.
    QStringList launches;
};

// Creates the application object that the windows and dialogs need, then runs the tests. The
// include after it brings in the meta-object code for the Q_OBJECT classes defined in this source.
QTEST_MAIN(TestMWCommands)
#include "test_mwcommands.moc"
