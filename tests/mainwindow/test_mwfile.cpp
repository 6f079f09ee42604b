// Main window: the File commands (load, saves with the name proposal and
// the suffix fix, recent files, add, clears, drops) and the batch handlers
// behind "-bcl".
#include "FileFrm.h"

#include "bin/BinCollectionFixture.h"
#include "bin/BinFileFixture.h"
#include "core/DataLoadChoice.h"
#include "core/DataLoadThread.h"
#include "dialogs/DlgImageViewer.h"
#include "fileview/FileViewDialog.h"
#include "mainwindow/FileDialogs.h"
#include "mainwindow/MainMenus.h"
#include "support/ImageFamilies.h"
#include "views/ModeResultView.h"
#include "views/bin/FrmBinFileResultBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <limits>
#include <memory>

namespace {

// The check macro returns from this helper only, so after a failed open the calling test runs on
// with the failure already recorded. The default single byte serves the tests where just the
// file's existence matters.
void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives an empty array, the same as an empty file. Where the two must
// be told apart, as in the polling of batchSaveKeepsTheFileUntilWritten, the file is opened
// directly instead.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The dialogs answer with a fixed text and remember what they proposed.
struct DialogAnswers
{
    DialogAnswers()
    {
        // The hook keeps a pointer to this object, so the object has to stay at its place and
        // outlive the dialogs. The answer is read when a dialog asks, so a test can change it
        // between two commands; an empty answer stands for a cancelled dialog.
        FileDialogs::setAnswer([this](FileDialogs::Kind kind, const QString &caption, const QString &proposed) {
            // Caption and proposal go into one string, as in "Save file name|/tmp/d/x.bf.kivo", so
            // that one list comparison checks both the texts and the number of dialogs.
            asked.append(caption + QLatin1Char('|') + proposed);
            Q_UNUSED(kind);
            return answer;
        });
    }
    // Takes the hook back before its captured pointer goes stale.
    ~DialogAnswers() { FileDialogs::setAnswer(nullptr); }
    QString answer;
    QStringList asked;
};

// Every "@" becomes the temporary folder's path: with the folder /tmp/d, "@/x" turns into
// "/tmp/d/x". The data tables need this because they are filled before the test function creates
// its folder.
QString at(const QTemporaryDir &dir, QString text)
{
    return text.replace(QLatin1Char('@'), dir.path());
}

// The window gets one real view, the byte file view (mode 1), while this
// lives; the other modes get none.
struct RealFileView
{
    RealFileView()
    {
        // The factory has to be set before the window is constructed, because the window asks for
        // its views then; the tests read the view pointer right after the construction. With a
        // window declared after this object, the window goes first and takes the view with it, and
        // this destructor does not touch the pointer.
        MWKivoBase::setFrmFactory([this](int code) -> Frm * {
            if (code != 1)
                return nullptr;
            view = new FrmBinFileResultBase(nullptr);
            return view;
        });
    }
    ~RealFileView() { MWKivoBase::setFrmFactory(nullptr); }
    FrmBinFileResultBase *view = nullptr; // deleted by the window
};

// A failure's reason in front of the status bar's message: it stays over
// a report that follows and over a cleared message, and goes with the next
// command (File > Clear).
void reasonStaysUntilNextCommand(MWKivoBase &window, Frm *view, const QString &why)
{
    // Expects the reason to be in the status bar already. A failed comparison leaves only this
    // helper, so the caller still runs its remaining lines.
    QStatusBar *bar = window.statusBar();
    emit view->sig_StatusMessage("another report");
    QCOMPARE(bar->currentMessage(), why + "  another report");
    // Clearing the message must bring the bare reason back, without the two spaces that separate
    // it from a following report.
    bar->clearMessage();
    QCOMPARE(bar->currentMessage(), why);
    // The command is triggered through its menu action, the way a user gives it, since it is the
    // start of a new command that has to drop the reason. The reasons handed in begin with "ERR",
    // which is what the next check looks for.
    window.menus()->command("FILE_CLEAR")->trigger();
    QVERIFY2(!bar->currentMessage().contains("ERR"), qPrintable(bar->currentMessage()));
    emit view->sig_StatusMessage("after the next command");
    QCOMPARE(bar->currentMessage(), QString("after the next command"));
}

// The batch handlers by name, for the tables.
void runPathHandler(MWKivoBase &w, const QString &name, const QString &path)
{
    // A name that matches no branch records a failure, so a mistyped table row cannot pass by
    // doing nothing.
    if (name == "scriptSave")
        w.scriptSave(path);
    else if (name == "scriptSaveComp")
        w.scriptSaveComp(path);
    else if (name == "scriptSaveCache")
        w.scriptSaveCache(path);
    else
        QFAIL("no such handler");
}

void runIntHandler(MWKivoBase &w, const QString &name, int value)
{
    if (name == "scriptCacheAppSize")
        w.scriptCacheAppSize(value);
    else if (name == "scriptCacheBlockNum")
        w.scriptCacheBlockNum(value);
    else if (name == "scriptNThread")
        w.scriptNThread(value);
    else
        QFAIL("no such handler");
}

// The list is taken by value and changed in place, so the caller's table data keeps its "@" marks.
// The inner call picks the overload for a single text.
QStringList at(const QTemporaryDir &dir, QStringList list)
{
    for (QString &s : list)
        s = at(dir, s);
    return list;
}

} // namespace

class TestMWFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSingletons(); }
    // Runs after a failed test too. The dialog hook is cleared here as well because
    // deleteAfterClearAndLoad installs its own answer without the guard object that would take it
    // back.
    void cleanup()
    {
        FileDialogs::setAnswer(nullptr);
        resetSingletons();
    }

    // The dialog proposes the name as it will be saved, with the view's
    // suffix; a name typed without it gets it before the save (and before
    // the question about overwriting), so File > Load finds the file.
    void saveNameProposal_data()
    {
        // dataPath is what the view holds as its data file, empty for none; answer is what the
        // dialog returns; box is the "title|text" of the message box, empty when none may come.
        QTest::addColumn<QString>("dataPath");
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("saveOk");
        QTest::addColumn<QString>("box");

        const QString none;
        QTest::newRow("Save on the file it came from: no dialog, no question")
            << "@/x.bf.kivo" << false << "" << QStringList{} << QStringList{"1:slotSave(@/x.bf.kivo)"} << true
            << none;
        // The repeated suffix is cut down to one before the save: "y.bf.kivo.bf.kivo" is saved as
        // "y.bf.kivo".
        QTest::newRow("Save As proposes the name with the suffix; a doubled suffix goes once")
            << "@/x.bf.kivo" << true << "@/y.bf.kivo.bf.kivo" << QStringList{"Save file name|@/x.bf.kivo"}
            << QStringList{"1:slotSave(@/y.bf.kivo)"} << true << none;
        // The test creates set1 as a folder, so the proposal goes inside it and repeats its name:
        // "@/set1" gives "@/set1/set1.bf.kivo".
        QTest::newRow("base folder proposes a file named like it inside it")
            << "@/set1" << true << "@/set1/set1.bf.kivo" << QStringList{"Save file name|@/set1/set1.bf.kivo"}
            << QStringList{"1:slotSave(@/set1/set1.bf.kivo)"} << true << none;
        QTest::newRow("Save without a data file asks; a name typed without the suffix gets it")
            << "" << false << "@/n" << QStringList{"Save file name|"} << QStringList{"1:slotSave(@/n.bf.kivo)"}
            << true << none;
        // The comparison with the suffix minds the case, so "n.BF.KIVO" becomes
        // "n.BF.KIVO.bf.kivo". Dropping a file behaves differently: there ".KIVO" counts as a data
        // file.
        QTest::newRow("a suffix in capitals is no suffix: the view's is appended")
            << "" << true << "@/n.BF.KIVO" << QStringList{"Save file name|"}
            << QStringList{"1:slotSave(@/n.BF.KIVO.bf.kivo)"} << true << none;
        QTest::newRow("Save on a base folder asks")
            << "@/set1" << false << "@/m.bf.kivo" << QStringList{"Save file name|@/set1/set1.bf.kivo"}
            << QStringList{"1:slotSave(@/m.bf.kivo)"} << true << none;
        // The name "@/x" becomes "@/x.bf.kivo", which the test has put on disk. The question
        // therefore has to look at the completed name; a check of the typed name would find no
        // file and overwrite without asking. The box is answered with Cancel, hence no call.
        QTest::newRow("a name without the suffix that names an existing file asks before overwriting it")
            << "@/set1" << true << "@/x" << QStringList{"Save file name|@/set1/set1.bf.kivo"} << QStringList{}
            << true << "Overwrite|Overwirte OK ?";
        QTest::newRow("cancelled dialog saves nothing")
            << "@/x.bf.kivo" << true << "" << QStringList{"Save file name|@/x.bf.kivo"} << QStringList{} << true
            << none;
        // The slot is still called, but its result is false, and that alone keeps the path out of
        // the recent list.
        QTest::newRow("a failed save is no recent file")
            << "@/x.bf.kivo" << false << "" << QStringList{} << QStringList{"1:slotSave(@/x.bf.kivo)"} << false
            << none;
    }
    void saveNameProposal()
    {
        QFETCH(QString, dataPath);
        QFETCH(bool, saveAs);
        QFETCH(QString, answer);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, calls);
        QFETCH(bool, saveOk);
        QFETCH(QString, box);
        QTemporaryDir dir;
        // Exists for the overwrite row, and it is the data file of the rows that save on
        // "@/x.bf.kivo".
        writeFile(dir.filePath("x.bf.kivo"));
        QVERIFY(QDir(dir.path()).mkdir("set1"));
        FileViews views;
        DialogAnswers dialogs;
        dialogs.answer = at(dir, answer);
        MWKivoBase window;
        // The data path is set on the view directly, without a load, so the recorded calls and the
        // recent list hold only what the save does.
        views.views.at(0)->strDataPath = at(dir, dataPath);
        views.views.at(0)->bSaveOk = saveOk;
        QString seen;
        // Armed before the command because a message box blocks inside it. Cancel is the stricter
        // answer: a question that should not come would stop the save and show up in the calls as
        // well as in the text.
        answerNextBox(QMessageBox::Cancel, &seen);
        if (saveAs)
            window.slotFileSaveAsName();
        else
            window.slotFileSave();
        // No box came: the answer's timer fires now, while seen still lives.
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.asked, at(dir, asked));
        QCOMPARE(views.fileCalls(), at(dir, calls));
        QCOMPARE(seen, box);
        const QStringList recent = IniMng::getStringList(RECENT_FILE_LIST);
        // The expected path is cut out of the recorded call: "1:slotSave(/tmp/d/x.bf.kivo)" gives
        // everything after the first "(", and the closing bracket is chopped off. The recent list
        // thus has to hold the name as saved, not as typed.
        if (calls.isEmpty() || !saveOk)
            QVERIFY(recent.isEmpty());
        else
            QCOMPARE(recent.value(0), views.fileCalls().first().section('(', 1).chopped(1));
    }

    void overwriteQuestion_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("saved");
        QTest::newRow("ok") << int(QMessageBox::Ok) << true;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
    }
    void overwriteQuestion()
    {
        QFETCH(int, button);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        // The file must be on disk already, or no question comes and the armed answer is not used.
        writeFile(dir.filePath("y.bf.kivo"));
        FileViews views;
        DialogAnswers dialogs;
        dialogs.answer = dir.filePath("y.bf.kivo");
        MWKivoBase window;
        QString box;
        answerNextBox(QMessageBox::StandardButton(button), &box);
        window.slotFileSaveAsName();
        QCOMPARE(box, QString("Overwrite|Overwirte OK ?"));
        // The answer decides two things together: whether the view's save is called and whether
        // the file becomes a recent one.
        QCOMPARE(views.fileCalls().size(), saved ? 1 : 0);
        QCOMPARE(IniMng::getStringList(RECENT_FILE_LIST).size(), saved ? 1 : 0);
    }

    void saveKinds()
    {
        QTemporaryDir dir;
        FileViews views;
        DialogAnswers dialogs;
        // One answer serves both commands. The name already has the suffix, so it reaches the view
        // unchanged, and the two calls differ only in the slot.
        dialogs.answer = dir.filePath("c.bf.kivo");
        MWKivoBase window;
        window.slotFileSaveAsComp();
        window.slotFileSaveAsUseCache();
        QCOMPARE(views.fileCalls(), at(dir, QStringList{"1:slotSaveAsComp(@/c.bf.kivo)", "1:slotSaveAsUseCache(@/c.bf.kivo)"}));
    }

    void loadAsksOverUnsavedData_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("loaded");
        // Cancel is armed although no question should come: if one did, the load would be stopped
        // and the row would fail.
        QTest::newRow("nothing unsaved") << false << int(QMessageBox::Cancel) << true;
        QTest::newRow("unsaved, ok") << true << int(QMessageBox::Ok) << true;
        QTest::newRow("unsaved, cancel") << true << int(QMessageBox::Cancel) << false;
    }
    void loadAsksOverUnsavedData()
    {
        QFETCH(bool, edited);
        QFETCH(int, button);
        QFETCH(bool, loaded);
        QTemporaryDir dir;
        writeFile(dir.filePath("a.bf.kivo"));
        FileViews views;
        DialogAnswers dialogs;
        dialogs.answer = dir.filePath("a.bf.kivo");
        MWKivoBase window;
        views.views.at(0)->bEdit = edited;
        QString box;
        answerNextBox(QMessageBox::StandardButton(button), &box);
        window.slotFileLoad();
        // Lets the timer of an unused answer fire while the text it writes to still exists.
        QCoreApplication::processEvents();
        QCOMPARE(box, edited ? QString("Load|will be loading without save. continue ?") : QString());
        // A load is two calls in a fixed order: the data is added first, then the view is shown
        // anew from it.
        const QStringList expected = loaded ? at(dir, QStringList{"1:slotLoadAdd(@/a.bf.kivo)", "1:slotReView"}) : QStringList{};
        QCOMPARE(views.fileCalls(), expected);
        QCOMPARE(IniMng::getStringList(RECENT_FILE_LIST), loaded ? QStringList{dir.filePath("a.bf.kivo")} : QStringList{});
        // A name that names no file loads nothing.
        views.calls.clear();
        // With the unsaved mark gone no question can come, so the missing file is the only thing
        // left that keeps the view from being called.
        views.views.at(0)->bEdit = false;
        dialogs.answer = dir.filePath("gone.bf.kivo");
        window.slotFileLoad();
        QCOMPARE(views.fileCalls(), QStringList{});
    }

    void recentListOrder()
    {
        QTemporaryDir dir;
        FileViews views;
        // A limit of three makes the fourth entry push out the oldest: after a, b, c, d the list
        // is d, c, b. The names need no file on disk, as the list takes a path without looking for
        // it.
        IniMng::instance()->setInt(RECENT_FILE_MAX, 3);
        MWKivoBase window;
        for (const char *name : {"a", "b", "c", "d"})
            window.addRecentFile(dir.filePath(name));
        QCOMPARE(IniMng::getStringList(RECENT_FILE_LIST), at(dir, QStringList{"@/d", "@/c", "@/b"}));
        // Adding the first entry again changes nothing, and adding "b" from the last place moves
        // it to the front: d, c, b becomes b, d, c. In neither case does a path appear twice.
        window.addRecentFile(dir.filePath("d"));
        QCOMPARE(IniMng::getStringList(RECENT_FILE_LIST), at(dir, QStringList{"@/d", "@/c", "@/b"}));
        window.addRecentFile(dir.filePath("b"));
        QCOMPARE(IniMng::getStringList(RECENT_FILE_LIST), at(dir, QStringList{"@/b", "@/d", "@/c"}));
        window.slotFileClearRecentFiles();
        QVERIFY(IniMng::getStringList(RECENT_FILE_LIST).isEmpty());
    }

    void recentFileSwitchesViewFirst()
    {
        QTemporaryDir dir;
        const QString full = dir.filePath("a.bdf.kivo");
        writeFile(full);
        FileViews views;
        // The suffix ".bdf.kivo" belongs to the second mode listed here, whose calls are recorded
        // with the number 3. The window starts at index 0, so the entry has to change the mode.
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_DIR_FULL"});
        MWKivoBase window;
        // Added before the existing file, which therefore ends up as the first menu entry.
        window.addRecentFile(dir.filePath("gone.bf.kivo"));
        window.addRecentFile(full);
        QAction *entry = window.menus()->lRecent.at(0);
        QCOMPARE(entry->data().toString(), full);
        QCOMPARE(window.currentIndex(), 0);
        // The load must reach the view of mode 3, so the switch has to come before it; loading
        // first would hand the file to the view of mode 1.
        entry->trigger();
        QCOMPARE(window.currentIndex(), 1);
        QCOMPARE(views.fileCalls(), at(dir, QStringList{"3:slotLoadAdd(@/a.bdf.kivo)", "3:slotReView"}));
        // The stored list is not trimmed here; the entry stays first.
        QCOMPARE(IniMng::getStringList(RECENT_FILE_LIST).value(0), full);
    }

    void addFolder()
    {
        QTemporaryDir dir;
        FileViews views;
        DialogAnswers dialogs;
        MWKivoBase window;
        // The answer is still empty here. The dialog is recorded all the same, which is why two
        // questions but only one added target are expected below.
        window.slotFileAdd(); // cancelled
        dialogs.answer = dir.path();
        window.slotFileAdd();
        QCOMPARE(dialogs.asked, (QStringList{"Select Directory|", "Select Directory|"}));
        QCOMPARE(views.fileCalls(), at(dir, QStringList{"1:slotAddTarget(@)"}));
        // Looks in the full record, since fileCalls() leaves this call out: the exact comparison
        // above holds the added target alone.
        QVERIFY(views.calls.contains("1:showSubWindow"));
        window.slotFileAdd();
        // The next dialog starts in the last target.
        QCOMPARE(dialogs.asked.last(), "Select Directory|" + dir.path());
    }

    void clearOrder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("Clear") << "slotFileClear" << QStringList{"2:slotInit"};
        // The view in front is the second one, mode 2, so the expected order is 1, 3, 2 and not
        // the order of the mode list.
        QTest::newRow("Clear All: the others first, the current last")
            << "slotFileClearAll" << QStringList{"1:slotInit", "3:slotInit", "2:slotInit"};
        QTest::newRow("Clear Cache") << "slotFileClearCache" << QStringList{"2:slotClearCache"};
        QTest::newRow("Clear Cache All") << "slotFileClearCacheAll"
                                         << QStringList{"1:slotClearCache", "3:slotClearCache", "2:slotClearCache"};
        QTest::newRow("batch clear is Clear Cache All") << "scriptClear"
                                                        << QStringList{"1:slotClearCache", "3:slotClearCache", "2:slotClearCache"};
    }
    void clearOrder()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, calls);
        FileViews views;
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_DIR_PLAIN", "BIN_DIR_FULL"});
        // Selects the second mode by its index, counted from 0, before the window reads it.
        IniMng::instance()->setInt(I_MODE, 1);
        MWKivoBase window;
        // The other commands are invoked by their slot name. A name that matches no slot makes the
        // invocation return false, so a mistyped row fails.
        if (command == "scriptClear")
            window.scriptClear();
        else
            QVERIFY(QMetaObject::invokeMethod(&window, command.toLatin1().constData()));
        QCOMPARE(views.fileCalls(), calls);
        // While a view works, its data stays.
        views.calls.clear();
        // The lock that adding a target sets is enough to make Clear All call no view at all.
        window.slotMWMenuLock_addTarget();
        window.slotFileClearAll();
        QCOMPARE(views.fileCalls(), QStringList{});
    }

    void drops_data()
    {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QStringList>("calls");
        // Only a single local data file is loaded. As soon as something else local comes with it,
        // the whole drop is a set of targets, the data file included, joined by "|" in the record.
        QTest::newRow("one data file loads") << QStringList{"@/d.kivo"}
                                             << QStringList{"1:slotLoadAdd(@/d.kivo)", "1:slotReView"};
        QTest::newRow("suffix in capitals loads") << QStringList{"@/E.KIVO"}
                                                  << QStringList{"1:slotLoadAdd(@/E.KIVO)", "1:slotReView"};
        QTest::newRow("an image is a target") << QStringList{"@/a.jpg"} << QStringList{"1:slotAddTarget(@/a.jpg)"};
        QTest::newRow("a folder is a target") << QStringList{"@/f"} << QStringList{"1:slotAddTarget(@/f)"};
        QTest::newRow("data file and folder are targets")
            << QStringList{"@/d.kivo", "@/f"} << QStringList{"1:slotAddTarget(@/d.kivo|@/f)"};
        // The remote address is left out first and the rest is judged by itself, so a folder
        // dropped beside it is still added.
        QTest::newRow("remote URLs are dropped")
            << QStringList{"http://example.com/x.kivo", "@/f"} << QStringList{"1:slotAddTarget(@/f)"};
        QTest::newRow("only remote: nothing") << QStringList{"http://example.com/x.kivo"} << QStringList{};
    }
    void drops()
    {
        QFETCH(QStringList, urls);
        QFETCH(QStringList, calls);
        QTemporaryDir dir;
        writeFile(dir.filePath("d.kivo"));
        writeFile(dir.filePath("E.KIVO"));
        writeFile(dir.filePath("a.jpg"));
        QVERIFY(QDir(dir.path()).mkdir("f"));
        FileViews views;
        DropWindow window;
        QList<QUrl> list;
        // An entry that starts with "/" after the replacement is a path and needs fromLocalFile()
        // to become a local URL; the remote rows are parsed as they stand.
        for (const QString &u : at(dir, urls))
            list.append(u.startsWith('/') ? QUrl::fromLocalFile(u) : QUrl(u));
        QMimeData mime;
        mime.setUrls(list);
        // The event keeps only a pointer to the MIME data, which therefore is declared before it
        // and outlives it.
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        window.dropEvent(&event);
        // The drop is accepted in every row, also when nothing usable is left in it.
        QVERIFY(event.isAccepted());
        QCOMPARE(views.fileCalls(), at(dir, calls));
        // A loaded file enters the recent list, added targets do not.
        const bool load = calls.value(0).contains("slotLoadAdd");
        QCOMPARE(IniMng::getStringList(RECENT_FILE_LIST).size(), load ? 1 : 0);
    }

    void dropRefusedWhileLocked()
    {
        QTemporaryDir dir;
        FileViews views;
        DropWindow window;
        window.slotMWMenuLock_addTarget();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(dir.path())});
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QString box;
        // The refusal is a message box that blocks inside dropEvent(), so its answer has to be
        // waiting before the event is delivered.
        answerNextBox(QMessageBox::Ok, &box);
        window.dropEvent(&event);
        QCOMPARE(box, QString("Reject|Now add targeting ..."));
        QCOMPARE(views.fileCalls(), QStringList{});
    }

    // ---- batch handlers ----

    // A batch save writes the current view's data through a fresh file: the
    // old file stays as it was until the new one is complete and takes its
    // place, which then loads back whole.
    void batchSaveKeepsTheFileUntilWritten_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("given");
        QTest::newRow("save appends the suffix") << "scriptSave" << "@/r";
        QTest::newRow("save: suffix not twice") << "scriptSave" << "@/r.bf.kivo";
        QTest::newRow("saveComp") << "scriptSaveComp" << "@/r";
        QTest::newRow("saveCache") << "scriptSaveCache" << "@/r";
    }
    void batchSaveKeepsTheFileUntilWritten()
    {
        QFETCH(QString, command);
        QFETCH(QString, given);
        QTemporaryDir dir;
        // The file every row must end up with: "@/r" gets the suffix and "@/r.bf.kivo" keeps its
        // one.
        const QString target = dir.filePath("r.bf.kivo");
        const QByteArray old("old data");
        // The file to be replaced exists before the command. No answer for a box is armed, since a
        // batch save overwrites without asking.
        writeFile(target, old);
        RealFileView real;
        MWKivoBase window;
        QVERIFY(real.view);
        // Enough pairs that the save spans many turns of the event loop.
        const int pairs = 20000;
        DataBinFile &d = *real.view->binData();
        for (int i = 0; i < pairs; ++i) {
            // A made-up key of 16 characters: pair 7 gets "0000000000000007". Both files of a pair
            // share it and no two pairs do, so the number of links equals the number of pairs.
            const QByteArray md5 = QByteArray::number(i).rightJustified(16, '0');
            d.compareAndLink(BinFileFixture::addFile(d, QString("/base/a/f%1.png").arg(i), md5),
                             BinFileFixture::addFile(d, QString("/base/b/g%1.png").arg(i), md5), false);
        }
        // What the target holds at every turn: the old bytes, or whatever
        // else was seen (a partial file, or the complete new one).
        int oldSeen = 0;
        // Set when the target cannot be opened at a turn. This catches a save that removes the old
        // file first and puts the new one in place later.
        bool missing = false;
        // Keeps a hash of each differing content instead of the content, as the poll may read a
        // large file many times.
        QSet<QByteArray> other;
        QTimer poll;
        // An interval of 0 lets the timer fire at each turn of the event loop, so the looks at the
        // file fall between the steps of the save. The timer is declared after the variables its
        // lambda refers to and is destroyed before them.
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, this, [&] {
            QFile f(target);
            if (!f.open(QIODevice::ReadOnly)) {
                missing = true;
                return;
            }
            const QByteArray bytes = f.readAll();
            if (bytes == old)
                ++oldSeen;
            else
                other.insert(QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
        });
        poll.start();
        runPathHandler(window, command, at(dir, given));
        // A changed file alone is not the end: the view must also be idle and its thread finished,
        // or the window could be torn down under a running save.
        QTRY_VERIFY_WITH_TIMEOUT(readFile(target) != old && !real.view->isBusy() && !real.view->isThreadRunning(), 30000);
        poll.stop();
        const QByteArray saved = readFile(target);
        QVERIFY(!missing);
        // Without a look at the old bytes during the save the other checks would prove nothing,
        // for a save done within one turn would pass them too.
        QVERIFY2(oldSeen > 0, "no look at the target while the save ran");
        // The poll may have seen the finished file before it was stopped, so that hash is allowed.
        // Whatever remains is a content that was neither the old nor the final one, that is, a
        // half-written file.
        other.remove(QCryptographicHash::hash(saved, QCryptographicHash::Md5));
        QCOMPARE(other.size(), 0);
        DataBinFile back;
        // The file is read into an empty collection by the loader itself, away from the window, so
        // the count cannot come from the data still in the view.
        const std::unique_ptr<DataLoadThread> load = createDataLoadThread(&back, target);
        QVERIFY(load);
        load->start();
        load->wait();
        QVERIFY(load->outcome().isDone());
        QCOMPARE(back.edgeCount(SetS), pairs);
        // The recent list receives the completed name also when the command gave it without the
        // suffix.
        QCOMPARE(IniMng::getStringList(RECENT_FILE_LIST).value(0), target);
    }

    // A path that names no data file of the current view fails the command
    // (the batch ends there) and says why, naming the file: none there, or
    // a file of another view's suffix, or of no view's.
    void batchLoadRefused_data()
    {
        QTest::addColumn<QString>("file");  // made in the folder, "" none
        QTest::addColumn<QString>("given"); // what the command names
        QTest::addColumn<QString>("why");   // @: the folder
        // The message names the completed path. Given with or without the suffix, the missing file
        // leads to the same text.
        QTest::newRow("no file") << "" << "missing" << "no such file: @/missing.bf.kivo";
        QTest::newRow("no file with the suffix") << "" << "missing.bf.kivo" << "no such file: @/missing.bf.kivo";
        // The second mode of the window could load this file, yet the batch command refuses it and
        // stays in the current view, unlike a recent-file entry, which switches.
        QTest::newRow("another view's data file")
            << "full.bdf.kivo" << "full.bdf.kivo"
            << "@/full.bdf.kivo is a data file of another mode (.bdf.kivo), not of the current view (.bf.kivo)";
        // This suffix belongs to a mode that is not in the window's list. It is still recognised
        // as a data file, so the reason differs from that for notes.txt.
        QTest::newRow("a local-feature data file of no view here")
            << "g.ocv12.kivo" << "g.ocv12.kivo"
            << "@/g.ocv12.kivo is a data file of another mode (.ocv12.kivo), not of the current view (.bf.kivo)";
        // The reason names both paths: the file as given, which has no data suffix, and the same
        // name with the view's suffix, which does not exist.
        QTest::newRow("a file of no view")
            << "notes.txt" << "notes.txt"
            << "@/notes.txt is no data file of the current view (.bf.kivo), and @/notes.txt.bf.kivo does not exist";
    }
    void batchLoadRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, given);
        QFETCH(QString, why);
        QTemporaryDir dir;
        if (!file.isEmpty())
            writeFile(dir.filePath(file));
        FileViews views;
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_DIR_FULL"});
        MWKivoBase window;
        QCOMPARE(window.currentIndex(), 0);
        window.scriptLoad(dir.filePath(given));
        QCOMPARE(views.fileCalls(), QStringList{});
        // The marks in the expected text are replaced here in place, which is why the table can
        // name the folder before it exists.
        QCOMPARE(window.batchStepFailure(), why.replace('@', dir.path()));
        QVERIFY(IniMng::getStringList(RECENT_FILE_LIST).isEmpty());
        QCOMPARE(window.currentIndex(), 0);
    }

    void batchLoad()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("l.bf.kivo"));
        FileViews views;
        MWKivoBase window;
        // Only "l" is given; the file found is "l.bf.kivo". An empty failure text is how a step
        // that went well reads.
        window.scriptLoad(dir.filePath("l"));
        QCOMPARE(window.batchStepFailure(), QString());
        QCOMPARE(views.fileCalls(), at(dir, QStringList{"1:slotLoadAdd(@/l.bf.kivo)", "1:slotReView"}));
        QCOMPARE(IniMng::getStringList(RECENT_FILE_LIST), QStringList{dir.filePath("l.bf.kivo")});
    }

    void batchNumbers_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("stored"); // -1: unchanged
        // The command takes megabytes and stores bytes: 3000 * 1048576 = 3145728000, above the
        // highest signed 32-bit value 2147483647. A product calculated in int would overflow.
        QTest::newRow("cacheAppSize 3000 beyond 32 bits") << "scriptCacheAppSize" << 3000 << int(CACHE_APP_MAX_SIZE) << qint64(3145728000LL);
        QTest::newRow("cacheAppSize 512") << "scriptCacheAppSize" << 512 << int(CACHE_APP_MAX_SIZE) << qint64(536870912);
        // Zero and negative values leave the setting alone, whereas a thread count that is too
        // high is brought down to the limit: 257 is stored as 256.
        QTest::newRow("cacheAppSize 0 ignored") << "scriptCacheAppSize" << 0 << int(CACHE_APP_MAX_SIZE) << qint64(-1);
        QTest::newRow("cacheAppSize negative ignored") << "scriptCacheAppSize" << -5 << int(CACHE_APP_MAX_SIZE) << qint64(-1);
        QTest::newRow("cacheBlockNum 7") << "scriptCacheBlockNum" << 7 << int(N_CACHE_BLOCK) << qint64(7);
        QTest::newRow("cacheBlockNum 0 ignored") << "scriptCacheBlockNum" << 0 << int(N_CACHE_BLOCK) << qint64(-1);
        QTest::newRow("nthread 4") << "scriptNThread" << 4 << int(N_THREAD) << qint64(4);
        QTest::newRow("nthread 0 ignored") << "scriptNThread" << 0 << int(N_THREAD) << qint64(-1);
        QTest::newRow("nthread 256") << "scriptNThread" << 256 << int(N_THREAD) << qint64(256);
        QTest::newRow("nthread 257 clamped") << "scriptNThread" << 257 << int(N_THREAD) << qint64(256);
        // The highest int checks that the limit is applied without arithmetic that overflows.
        QTest::newRow("nthread highest int clamped") << "scriptNThread" << int(std::numeric_limits<int>::max()) << int(N_THREAD) << qint64(256);
    }
    void batchNumbers()
    {
        QFETCH(QString, command);
        QFETCH(int, value);
        QFETCH(int, key);
        QFETCH(qint64, stored);
        FileViews views;
        MWKivoBase window;
        // The cache size is kept as an unsigned 64-bit setting and the other two as int, so each
        // key has to be read with its matching getter.
        const bool bytes = key == CACHE_APP_MAX_SIZE;
        const qint64 before = bytes ? qint64(IniMng::getUInt64(key)) : IniMng::getInt(key);
        runIntHandler(window, command, value);
        const qint64 after = bytes ? qint64(IniMng::getUInt64(key)) : IniMng::getInt(key);
        // A row with -1 is compared with the value read before the command, so the test does not
        // depend on what the default is.
        QCOMPARE(after, stored < 0 ? before : stored);
    }

    void batchChangeMode_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("current");
        // The window starts at index 1. This row therefore shows a real change, while the two
        // refused indexes must leave the 1 in place.
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("second") << 1 << 1;
        // The "--" in the mode list is not counted: the list has three entries but two modes, so
        // index 2 is already past the end and index 1 is BIN_DIR_FULL.
        QTest::newRow("past the end") << 2 << 1;
        QTest::newRow("negative") << -1 << 1;
    }
    void batchChangeMode()
    {
        QFETCH(int, index);
        QFETCH(int, current);
        FileViews views;
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE", "--", "BIN_DIR_FULL"});
        IniMng::instance()->setInt(I_MODE, 1);
        MWKivoBase window;
        window.scriptChangeMode(index);
        QCOMPARE(window.currentIndex(), current);
        // The menu has to follow as well: the action of the current mode is the checked one, also
        // after a refused index.
        QVERIFY(window.modeActions().at(current)->isChecked());
    }

    void batchAddDataWaitsForTheEnd_data()
    {
        QTest::addColumn<int>("busyMs");
        QTest::newRow("quick search") << 30;
        QTest::newRow("longer search") << 400;
        QTest::newRow("no lock at all") << -1;
    }
    void batchAddDataWaitsForTheEnd()
    {
        QFETCH(int, busyMs);
        QTemporaryDir dir;
        FileViews views;
        MWKivoBase window;
        FileFrm *view = views.views.at(0);
        // Set before the batch starts, since the view uses it when the target is added. With -1
        // the view does not lock the window, so no end of work will be reported.
        view->nBusyMs = busyMs;
        BatchRunner batch({"ad", dir.path()}, window);
        batch.start();
        // Whether the batch had gone on once the events the work's end
        // posted were handled: it goes on with the end, not at a later tick.
        bool endedWithTheWork = busyMs < 0;
        // With no lock there is no signal to wait for, and the flag already starts as true. In the
        // other rows the batch must still be waiting right after its start.
        if (busyMs >= 0) {
            QVERIFY(!batch.hasEnded());
            connect(view, &Frm::sig_workEnded, this, [&] {
                // The queued call runs after the events already posted when the work ended. If the
                // batch goes on because of the end, it has finished by then; if it merely polled
                // with a timer, the flag would stay false although the batch ends later.
                QMetaObject::invokeMethod(
                    this, [&] { endedWithTheWork = batch.hasEnded(); }, Qt::QueuedConnection);
            });
        }
        QTRY_VERIFY_WITH_TIMEOUT(batch.hasEnded(), 20000);
        QVERIFY(endedWithTheWork);
        QVERIFY(batch.end() == BatchRunner::End::ListDone);
        // The end of the list must also leave the menus usable, so a lock left behind fails here.
        QVERIFY(!window.isMenuLocked());
        QCOMPARE(views.fileCalls(), at(dir, QStringList{"1:slotAddTarget(@)"}));
    }

    // A failed load does not become the view's data file: Save then asks for
    // a name instead of writing over the file it could not read.
    void failedLoadIsNotSavedOver()
    {
        QTemporaryDir dir;
        const QString bad = dir.filePath("bad.bf.kivo");
        writeFile(bad, "not a data file at all");
        IniMng::instance()->setString(CACHE_MEM_PATH, dir.filePath("cache"));
        DialogAnswers dialogs;
        dialogs.answer = bad;
        MWKivoBase window;
        window.slotFileLoad();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isAnyViewWorking(), 20000);
        // Empties the answer, so the dialog that Save is expected to open counts as cancelled and
        // nothing is written.
        dialogs.answer.clear();
        window.slotFileSave();
        // One dialog came from the load and one from the save. Had the view taken the bad file as
        // its own, Save would have written to it without asking, as in the first row of
        // saveNameProposal_data(), and the count would be 1.
        QCOMPARE(dialogs.asked.size(), 2);
        QVERIFY(dialogs.asked.at(1).startsWith("Save file name|"));
        QCOMPARE(readFile(bad), QByteArray("not a data file at all"));
    }

    // A data file refused for its format or damaged midway: the load's
    // reason stays in front of the status bar's message, over the view's
    // information line and the reports after it, until the next command.
    void failedLoadReasonStays_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("not a data file") << false;
        QTest::newRow("cut among its items") << true;
    }
    void failedLoadReasonStays()
    {
        QFETCH(bool, cut);
        QTemporaryDir dir;
        IniMng *ini = IniMng::instance();
        ini->setString(CACHE_MEM_PATH, dir.filePath("cache"));
        ini->setStringList(FRM_MODE_LIST, {"BIN_FILE"});
        ini->setBool(CONFIRM_CLOSE_EVENT, false);
        const QString good = dir.filePath("good.kivo"), bad = dir.filePath("bad.kivo");
        {
            // A view without a window makes the good file. The block ends its life before the
            // factory and the window under test are set up.
            FrmBinFileResultBase source;
            DataBinFile &d = *source.binData();
            for (int i = 0; i < 400; ++i)
                BinFileFixture::addFile(d, dir.filePath(QString("f%1.png").arg(i)),
                                        QByteArray::number(i / 2).rightJustified(16, '0'));
            // Neighbours share a key through i / 2: files 0 and 1, files 2 and 3 and so on.
            // Linking each even node with the next one gives 200 links among 400 files, the "N:400
            // / E:200" expected later.
            for (int i = 0; i + 1 < 400; i += 2)
                d.compareAndLink(d.nodeAt(i, SetS), d.nodeAt(i + 1, SetS), false);
            QVERIFY(source.slotSaveAsComp(good));
            // The slot returns while the save is still running, so the view must live on until the
            // work has ended and the file is complete.
            QTRY_VERIFY_WITH_TIMEOUT(!source.isWorking(), 20000);
        }
        const QByteArray bytes = readFile(good);
        // Half of a valid file starts correctly and breaks off later; the other row is wrong from
        // its first byte. Both must end in the same reason.
        writeFile(bad, cut ? bytes.left(bytes.size() / 2) : QByteArray("not a data file at all"));

        RealFileView real;
        DialogAnswers dialogs;
        MWKivoBase window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(real.view && window.currentFrm() == real.view);
        QStatusBar *bar = window.statusBar();
        // A good file is loaded first, so that the failed load has a collection and an information
        // line it could spoil.
        dialogs.answer = good;
        window.menus()->command("FILE_LOAD")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isAnyViewWorking(), 20000);
        const QString info = real.view->strViewInfo();
        QVERIFY(info.startsWith("N:400 / E:200"));

        dialogs.answer = bad;
        window.menus()->command("FILE_LOAD")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isAnyViewWorking(), 20000);
        // The reason holds the file's name without its folder.
        const QString why = "ERR UnSupport Format bad.kivo";
        // The collection is the one loaded before; its line follows the reason.
        QCOMPARE(real.view->strViewInfo(), info);
        // Waits for the text instead of reading it once, since the message may come after the view
        // has stopped working.
        QTRY_COMPARE(bar->currentMessage(), why + "  " + info);
        reasonStaysUntilNextCommand(window, real.view, why);
        DlgImageViewer::destroyInstance(); // made by the view when the window showed
    }

    // A save that cannot write its file (its folder's place is taken by a
    // file): the reason stays in front of the status bar's message, over
    // the reports after it, until the next command.
    void failedSaveReasonStays_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Save As") << "FILE_SAVE_AS_NAME";
        // A view without a data file asks for a name on a plain Save too, so both rows get the
        // same answer from the dialog.
        QTest::newRow("Save, the view without a data file") << "FILE_SAVE";
    }
    void failedSaveReasonStays()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        IniMng *ini = IniMng::instance();
        ini->setString(CACHE_MEM_PATH, dir.filePath("cache"));
        ini->setStringList(FRM_MODE_LIST, {"BIN_FILE"});
        ini->setBool(CONFIRM_CLOSE_EVENT, false);
        // A file stands where "plain/out.kivo" needs a folder, so the save cannot create its
        // output whatever rights the test runs with.
        writeFile(dir.filePath("plain"));
        RealFileView real;
        DialogAnswers dialogs;
        dialogs.answer = dir.filePath("plain/out.kivo");
        MWKivoBase window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(real.view && window.currentFrm() == real.view);
        DataBinFile &d = *real.view->binData();
        // Puts a few files into the collection so there is data to save: 0 and 1 share a key, 2
        // and 3 another.
        for (int i = 0; i < 4; ++i)
            BinFileFixture::addFile(d, dir.filePath(QString("f%1.png").arg(i)),
                                    QByteArray::number(i / 2).rightJustified(16, '0'));
        QStatusBar *bar = window.statusBar();
        window.menus()->command(qPrintable(command))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isAnyViewWorking(), 20000);
        // As with a refused load, a path that failed must not be offered again as a recent file.
        QVERIFY(IniMng::getStringList(RECENT_FILE_LIST).isEmpty());
        // The name typed without the view's suffix is saved with it.
        const QString why = "ERR Failed Write File out.kivo.bf.kivo";
        // No report has followed yet, so the reason stands alone, without the two separating
        // spaces.
        QTRY_COMPARE(bar->currentMessage(), why);
        reasonStaysUntilNextCommand(window, real.view, why);
        DlgImageViewer::destroyInstance(); // made by the view when the window showed
    }

    // File > Clear hides the current view's windows. A load (a recent-file
    // entry brings the view's windows back) does not bring back the image
    // viewer of the cleared pair; a double click shows the pair again (the
    // image viewer of a file view, the file view of a folder or group view)
    // and its Delete button deletes the A side it shows, in every view of
    // the window.
    void deleteAfterClearAndLoad_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("recentEntry");
        // File, folder and group modes of different families, as the window that shows a pair and
        // its Delete button depend on the kind of view. The number after the point picks a variant
        // of an OPENCV mode.
        for (const char *mode : {"BIN_FILE", "COLOR_FILE", "OPENCV_FILE.2", "BIN_DIR_FULL", "COLOR_DIR_PLAIN",
                                 "OPENCV_DIR_FULL.7", "BIN_GROUP", "OPENCV_GROUP.12"})
            QTest::newRow(mode) << mode << false;
        for (const char *mode : {"BIN_FILE", "OPENCV_FILE.2"})
            QTest::newRow(qPrintable(QString("%1 from the recent entry").arg(mode))) << mode << true;
    }
    void deleteAfterClearAndLoad()
    {
        QFETCH(QString, mode);
        QFETCH(bool, recentEntry);
        QTemporaryDir dir;
        // Comes before the single settings below, which adjust the common ones it writes.
        BinFixture::useSettings(dir.filePath("dust"));
        IniMng *ini = IniMng::instance();
        ini->setBool(CLEAR_DUST_AT_END, false);
        ini->setBool(CONFIRM_CLOSE_EVENT, false);
        ini->setBool(VIEW_THUMBNAIL, false);
        ini->setBool(VIEW_COMMAND_BUTTON, true);
        ini->setStringList(FRM_MODE_LIST, {mode});
        // Two folders of the same two pictures: a pair in every mode.
        const QString photos = dir.filePath("photos");
        for (const char *folder : {"/x", "/y"}) {
            QVERIFY(QDir().mkpath(photos + folder));
            // The seed depends on the picture's number only: 9001 for p0 and 9032 for p1, in both
            // folders. So x/p0.png and y/p0.png are equal while p0 and p1 differ.
            for (int n = 0; n < 2; ++n)
                writeFile(photos + folder + QString("/p%1.png").arg(n),
                          ImageFamilies::encodedPicture(quint32(9001 + 31 * n), 80, 64, "PNG"));
        }
        const QString file = dir.filePath("pairs.kivo");
        // The same file answers every dialog of this test. The path is captured by value, and
        // cleanup() removes the hook.
        FileDialogs::setAnswer([file](FileDialogs::Kind, const QString &, const QString &) { return file; });

        MWKivoBase window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *view = qobject_cast<ModeResultView *>(window.currentFrm());
        QVERIFY(view);
        // Confirms that the window made the mode the row asks for. The variant is cut off first:
        // "OPENCV_FILE.2" is compared as "OPENCV_FILE".
        QCOMPARE(QString(modeName(view->modeCode())), mode.section(QLatin1Char('.'), 0, 0));
        view->slotAddTarget({photos});
        QTRY_VERIFY_WITH_TIMEOUT(!window.isAnyViewWorking(), 60000);
        // Rows may still be waiting to enter the table when the work has ended. They are brought
        // in now, because the count taken below is what the reloaded table must reach.
        view->flushPendingRows();
        QVERIFY(view->model()->rowCount() > 0);
        const int rows = view->model()->rowCount();
        QVERIFY(view->slotSaveAsComp(file));
        QTRY_VERIFY_WITH_TIMEOUT(!window.isAnyViewWorking(), 30000);
        // The window that shows a pair, and its Delete of side A.
        const bool folders = !QList<int>{1, 4, 13}.contains(view->modeCode());
        // Looks the window up anew at each use instead of keeping a pointer. For folder and group
        // views it gives null while no such dialog exists, hence the null check after the first
        // double click.
        auto shownWindow = [folders]() -> QWidget * {
            if (!folders)
                return DlgImageViewer::instance();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<FileViewDialog *>(w))
                    return w;
            return nullptr;
        };
        view->on_table_cellDoubleClicked(0, 0);
        QVERIFY(shownWindow() && shownWindow()->isVisible());

        window.menus()->command("FILE_CLEAR")->trigger();
        QCOMPARE(view->model()->rowCount(), 0);
        // Clear has to hide the window and not destroy it, since it is looked up and used again
        // here.
        QVERIFY(!shownWindow()->isVisible());
        if (recentEntry) {
            // Named with the view's suffix: the entry switches to its view.
            const QString named = dir.filePath("pairs") + window.dataSuffixes().value(0);
            QVERIFY(QFile::copy(file, named));
            // A bare action with the path as its data stands for the menu entry, as the data is
            // where a recent entry keeps its path.
            QAction entry;
            entry.setData(named);
            window.slotFileRecentFile(&entry);
        } else {
            window.menus()->command("FILE_LOAD")->trigger();
        }
        // Idle alone is not enough: the rows can arrive after the work ends, and the double click
        // below needs the first one.
        QTRY_VERIFY_WITH_TIMEOUT(!window.isAnyViewWorking() && view->model()->rowCount() == rows, 30000);
        DlgImageViewer *viewer = DlgImageViewer::instance();
        // The viewer may be hidden or show a picture. Visible without a path means the load
        // brought back the window of the cleared pair.
        QVERIFY2(!viewer->isVisible() || !viewer->imagePath(0).isEmpty(), "an empty viewer came back");
        view->on_table_cellDoubleClicked(0, 0);
        QVERIFY(shownWindow()->isVisible());
        // Read before the click, because deleting takes the pair out of the model and row 0 may
        // then be another pair or none.
        const QString shown = view->model()->pairAt(0).strPath[0];
        QPushButton *remove = shownWindow()->findChild<QPushButton *>(folders ? "deleteDirAButton" : "btnDeleteLeft");
        QVERIFY(remove && remove->isVisible() && remove->isEnabled());
        remove->click();
        // The check holds for a file and for a folder alike, so it serves both kinds of view.
        QVERIFY(!QFileInfo::exists(shown));
        QVERIFY(view->model()->rowCount() < rows);
        DlgImageViewer::destroyInstance();
    }
};

QTEST_MAIN(TestMWFile)
#include "test_mwfile.moc"
