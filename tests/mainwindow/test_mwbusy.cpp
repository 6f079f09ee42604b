// The window's commands that delete views, switch modes or empty the undo
// history, fired while a real view works: a save of 150,000 pairs, a load,
// a re-target, a folder delete into a dust folder on another file system
// and its undo, a folder moved next to its pair on another file system. The command is held back (a close waits and then closes,
// its notice in front of every message meanwhile); the work ends as it
// would have. The same for a local-feature search. The information line
// after a folder delete and its undo, on one file system or across two.
#include "WindowFixture.h"

#include "app/AuxPath.h"
#include "app/ProgramDir.h"
#include "bin/BinCollectionFixture.h"
#include "bin/BinFileFixture.h"
#include "commands/CmdMng.h"
#include "commands/CmdPush.h"
#include "core/NodeBinFile.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/StatusProgress.h"
#include "platform/FileSystem.h"
#include "views/ModeResultView.h"
#include "support/FaultRules.h"
#include "support/ImageFamilies.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(parentPath(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Pairs of two made-up files with one digest each.
void makePairs(DataBinFile &d, int count)
{
    for (int i = 0; i < count; ++i) {
        const QByteArray md5 = QByteArray::number(i).rightJustified(16, '0');
        Node *a = BinFileFixture::addFile(d, QString("/base/a/f%1.png").arg(i), md5);
        Node *b = BinFileFixture::addFile(d, QString("/base/b/g%1.png").arg(i), md5);
        d.compareAndLink(a, b, false);
    }
}

const QString closeNotice = QStringLiteral("Closing when the running work has ended...");

} // namespace

class TestMWBusy : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<QTemporaryDir> otherFs;
    FaultRules standIn;

    // otherFs on a second file system: /dev/shm where it is one, else a
    // temporary folder that the file-fault layer makes a file system of its own.
    void useOtherFileSystem()
    {
        otherFs = std::make_unique<QTemporaryDir>("/dev/shm/kivo-busy-XXXXXX");
        if (otherFs->isValid() && !Platform::sameDrive(otherFs->path(), root->path()))
            return;
        otherFs = std::make_unique<QTemporaryDir>();
        standIn.otherFileSystem(otherFs->path());
    }

private slots:
    void init()
    {
        resetSingletons();
        root = std::make_unique<QTemporaryDir>();
        BinFixture::useSettings(root->filePath("dust"));
        IniMng *ini = IniMng::instance();
        ini->setBool(CLEAR_DUST_AT_END, false);
        ini->setBool(CONFIRM_CLOSE_EVENT, false);
        ini->setBool(VIEW_THUMBNAIL, false);
        ini->setString(BIN_DIR, root->filePath("bin"));
        QDir().mkpath(root->filePath("bin"));
        ini->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_DIR_FULL"});
    }
    void cleanup()
    {
        CmdMng::destroy();
        standIn.clear();
        otherFs.reset();
        root.reset();
        resetSingletons();
    }

    void commandWaitsForTheWork_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("command");
        for (const char *work : {"save", "load", "retarget", "dust delete", "dust undo", "move across"})
            for (const char *command : {"close", "exit", "default option", "clear dustbox", "mode switch"})
                QTest::newRow(qPrintable(QString("%1 / %2").arg(work, command))) << work << command;
    }
    void commandWaitsForTheWork()
    {
        QFETCH(QString, work);
        QFETCH(QString, command);
        const bool dust = work.startsWith("dust") || work == "move across";
        if (dust) {
            // A dust folder on another file system: the move copies.
            useOtherFileSystem();
            const QString d = otherFs->filePath("dust");
            QVERIFY(prepareProgramDir(d));
            IniMng::instance()->setString(DUST_PATH, d);
            IniMng::instance()->setInt(I_MODE, 1);
        }
        auto *window = new MWKivoBase;
        QPointer<MWKivoBase> guard(window);
        auto *view = qobject_cast<ModeResultView *>(window->currentFrm());
        QVERIFY(view);
        const QList<Frm *> viewsBefore = window->frmList();
        if (command == "exit") {
            // The shortcut needs the active window.
            window->show();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        const QString file = root->filePath("result.bf.kivo");
        const QString folder = root->filePath("pics/a");

        std::function<void()> check;
        if (work == "save" || work == "load" || work == "retarget") {
            auto *data = static_cast<DataBinFile *>(view->getData());
            makePairs(*data, work == "save" ? 150000 : 20000);
            if (work == "load") {
                QVERIFY(stepWait(view, [&] { return view->slotSaveAsComp(file); }));
                view->slotInit();
                QVERIFY(view->slotLoadAdd(file));
                check = [=] { QCOMPARE(data->edgeCount(SetAll), 20000); };
            } else if (work == "save") {
                QVERIFY(view->slotSaveAsComp(file));
                check = [=] {
                    QCOMPARE(view->slotGetDataPath(), file);
                    QVERIFY(QFileInfo(file).size() > 150000);
                };
            } else {
                data->setDirBase(root->filePath("bin"));
                view->slotReTarget();
                // Every item names a file that is not there.
                check = [=] { QCOMPARE(data->nodeCount(SetAll), 0); };
            }
        } else {
            // Two folders of the same files; a's goes into the dust, or
            // next to b on the other file system.
            const QString other = work == "move across" ? otherFs->filePath("pics/b") : root->filePath("pics/b");
            for (const QString &f : {folder, other})
                for (int i = 0; i < 8; ++i)
                    writeFile(f + QString("/p%1.png").arg(i), QByteArray(256 * 1024, char('a' + i)));
            QVERIFY(stepWait(view, [&] {
                view->slotAddTarget({root->filePath("pics"), parentPath(other)});
                return true;
            }));
            QCOMPARE(view->getData()->edgeCount(SetAll), 1);
            QSignalSpy progress(view, &Frm::sig_StatusProgressStart);
            if (work == "move across") {
                const QString moved = otherFs->filePath("pics/a");
                QVERIFY(pushCmdDirRename(3, folder, moved, view));
                // Copied on a worker, the progress shown meanwhile.
                QCOMPARE(progress.count(), 1);
                QCOMPARE(progress.first().at(0).toString(), QString("Move a..."));
                check = [=] {
                    QVERIFY(!QFileInfo::exists(folder));
                    QVERIFY(QFileInfo(moved + "/p7.png").isFile());
                    QCOMPARE(CmdMng::undoCount(), 1);
                    QVERIFY(view->getData()->nodeByPath(moved));
                    QCOMPARE(view->model()->rowCount(), 1);
                };
            } else {
                QVERIFY(pushCmdDirDelete(3, folder, view));
            }
            if (work == "move across") {
            } else if (work == "dust undo") {
                QTRY_VERIFY_WITH_TIMEOUT(!view->isWorking(), 20000);
                QVERIFY(!QFileInfo::exists(folder));
                QCOMPARE(CmdMng::undoCount(), 1);
                QVERIFY(CmdMng::undo(1));
                check = [=] {
                    QVERIFY(QFileInfo(folder + "/p7.png").isFile());
                    QCOMPARE(CmdMng::redoCount(), 1);
                    QCOMPARE(view->getData()->edgeCount(SetAll), 1);
                };
            } else {
                check = [=] {
                    QVERIFY(!QFileInfo::exists(folder));
                    QCOMPARE(CmdMng::undoCount(), 1);
                    QCOMPARE(view->getData()->nodeCount(SetAll), 1);
                };
            }
        }
        // The work runs on: its end comes through the event loop only.
        QVERIFY(window->isAnyViewWorking());
        QVERIFY(window->isMenuLocked());
        QVERIFY(!window->menus()->command("OPT_DEFAULT")->isEnabled());

        if (command == "close" || command == "exit") {
            QSignalSpy messages(window->statusBar(), &QStatusBar::messageChanged);
            if (command == "exit")
                QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
            else
                QVERIFY(!window->close());
            QVERIFY(window->isCloseWaiting());
            QVERIFY(window->statusBar()->currentMessage().startsWith("Closing when"));
            QCOMPARE(window->frmList(), viewsBefore);
            // The window closes once the work has ended; check can no
            // longer look into the views.
            QTRY_VERIFY_WITH_TIMEOUT(window->frmList().isEmpty(), 60000);
            QVERIFY(!window->isVisible());
            // The work's progress and end did not put the notice away.
            for (const QList<QVariant> &m : std::as_const(messages))
                QVERIFY2(m.at(0).toString().startsWith(closeNotice), qPrintable(m.at(0).toString()));
            delete window;
            if (work == "save")
                QVERIFY(QFileInfo(file).size() > 150000);
            return;
        }
        QString box;
        answerNextBox(QMessageBox::Ok, &box);
        const int undo = CmdMng::undoCount();
        if (command == "default option") {
            window->slotOptDefault();
            QCOMPARE(box, QString("Default Option|A search or another data work is running.\nStop it first."));
        } else if (command == "clear dustbox") {
            window->slotOptClearDust(true);
            QCOMPARE(box, QString("Clear dustbox|A search or another data work is running.\nStop it first."));
        } else {
            const int index = window->currentIndex();
            window->slotSearchMode(window->modeActions().at(1 - index));
            QCOMPARE(window->currentIndex(), index);
            QVERIFY(window->modeActions().at(index)->isChecked());
        }
        QCOMPARE(window->frmList(), viewsBefore);
        // The refused command kept the history; the work itself may have
        // ended and filed its step while the message box was open.
        QVERIFY(CmdMng::undoCount() >= undo);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isAnyViewWorking(), 60000);
        check();
        QTRY_VERIFY(!window->isMenuLocked());
        // The entries come back when the window has taken the work's end
        // signal, which is queued behind it.
        QTRY_VERIFY(window->menus()->command("OPT_DEFAULT")->isEnabled());
        delete window;
    }

    // While a close waits for a load, every other writer of the status bar
    // keeps the notice in front of its text.
    void closeNoticeStaysInFront_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("progress figures") << "progress" << "x loading...  50 / 100, rest";
        QTest::newRow("progress end") << "end" << "load end";
        QTest::newRow("a view's message") << "message" << "a message";
        QTest::newRow("a status tip") << "tip" << "Exit the application";
        QTest::newRow("an empty status tip") << "empty tip" << "";
        QTest::newRow("cleared") << "clear" << "";
    }
    void closeNoticeStaysInFront()
    {
        QFETCH(QString, writer);
        QFETCH(QString, shown);
        // Deleted also when a check fails; its views stop and wait then.
        const auto owner = std::make_unique<MWKivoBase>();
        MWKivoBase *window = owner.get();
        auto *view = qobject_cast<ModeResultView *>(window->currentFrm());
        QVERIFY(view);
        const QString file = root->filePath("result.bf.kivo");
        makePairs(*static_cast<DataBinFile *>(view->getData()), 2000);
        QVERIFY(stepWait(view, [&] { return view->slotSaveAsComp(file); }));
        view->slotInit();
        QVERIFY(view->slotLoadAdd(file));
        QVERIFY(!window->close());
        if (writer == "progress") {
            window->slotStatusProgressStart("x loading...");
            window->slotStatusProgressRange(0, 100);
            window->slotStatusProgressSetVal(50);
        } else if (writer == "end") {
            window->slotStatusProgressEnd("load end");
        } else if (writer == "message") {
            window->slotStatusMessage("a message", 10);
        } else if (writer == "clear") {
            window->statusBar()->clearMessage();
        } else {
            QStatusTipEvent tip(writer == "tip" ? QString("Exit the application") : QString());
            QCoreApplication::sendEvent(window, &tip);
        }
        const QString message = window->statusBar()->currentMessage();
        // The figures of a running step have a label of their own.
        const QString figures = writer == "progress" ? window->statusProgress()->stepLabel()->text() : message;
        QVERIFY2(message.startsWith(closeNotice) && figures.contains(shown), qPrintable(message + " | " + figures));
        QTRY_VERIFY_WITH_TIMEOUT(window->frmList().isEmpty(), 60000);
    }

    // The information line after a folder went into the dust, and after the
    // undo brought it back: the same whether the move was a rename or a copy
    // to another file system on a worker.
    void infoLineFollowsTheEdit_data()
    {
        QTest::addColumn<bool>("otherFileSystem");
        QTest::addColumn<bool>("undo");
        for (bool other : {false, true})
            for (bool undo : {false, true})
                QTest::newRow(qPrintable(QString("%1%2").arg(other ? "dust on another file system" : "dust beside",
                                                             undo ? ", undone" : "")))
                    << other << undo;
    }
    void infoLineFollowsTheEdit()
    {
        QFETCH(bool, otherFileSystem);
        QFETCH(bool, undo);
        IniMng *ini = IniMng::instance();
        if (otherFileSystem) {
            useOtherFileSystem();
            const QString d = otherFs->filePath("dust");
            QVERIFY(prepareProgramDir(d));
            ini->setString(DUST_PATH, d);
        }
        ini->setInt(I_MODE, 1);
        ini->setBool(ALWAYS_VIEW_DATA_INFO, true);
        const QString folder = root->filePath("pics/a");
        for (const QString &f : {folder, root->filePath("pics/b")})
            for (int i = 0; i < 3; ++i)
                writeFile(f + QString("/p%1.png").arg(i), QByteArray(4096, char('a' + i)));
        MWKivoBase window;
        auto *view = qobject_cast<ModeResultView *>(window.currentFrm());
        QVERIFY(view);
        QVERIFY(stepWait(view, [&] {
            view->slotAddTarget({root->filePath("pics")});
            return true;
        }));
        const QLabel *info = window.statusProgress()->infoLabel();
        QTRY_COMPARE(info->text(), QString("N:2 / E:1 / V:1 "));
        QVERIFY(pushCmdDirDelete(3, folder, view));
        QTRY_VERIFY_WITH_TIMEOUT(!window.isAnyViewWorking(), 20000);
        QVERIFY(!QFileInfo::exists(folder));
        QTRY_COMPARE(info->text(), QString("N:1 / E:0 / V:0 "));
        if (undo) {
            QVERIFY(CmdMng::undo(1));
            QTRY_VERIFY_WITH_TIMEOUT(!window.isAnyViewWorking(), 20000);
            QVERIFY(QFileInfo::exists(folder));
            QTRY_COMPARE(info->text(), QString("N:2 / E:1 / V:1 "));
        }
        QVERIFY(!info->isHidden());
    }

    // Edit > Re-target in the window with every item gone: the status bar
    // shows the first phase's title with its bar filling up to every item,
    // then the second phase's title with its bar ending full, then the time
    // of both with the items dropped and re-read.
    void reTargetPhasesInTheStatusBar()
    {
        IniMng::instance()->setBool(ALWAYS_VIEW_DATA_INFO, true);
        MWKivoBase window;
        auto *view = qobject_cast<ModeResultView *>(window.currentFrm());
        QVERIFY(view);
        auto *data = static_cast<DataBinFile *>(view->getData());
        makePairs(*data, 5000);
        data->setDirBase(root->filePath("bin"));
        view->slotReView();
        QStringList shown;
        const QProgressBar *bar = window.statusProgress()->progressBar();
        const QLabel *step = window.statusProgress()->stepLabel();
        // The bar as each phase's title gives way to the next text. A
        // phase's title and figures are in the step's label, the end text
        // in the message.
        QStringList barAtPhaseEnd;
        QString lastBar;
        // A title in the label is seen at the next value of the bar, whose
        // range is the new phase's by then: the phase before ended with the
        // last value of its own. The end text comes with the bar as it is.
        auto seen = [&](const QString &text, bool barNow) {
            const QString title = text.section("  ", 0, 0);
            if (title.isEmpty() || (!shown.isEmpty() && shown.last() == title))
                return;
            if (shown.value(shown.size() - 1).endsWith("..."))
                barAtPhaseEnd << (barNow ? QString("%1 %2/%3").arg(shown.last()).arg(bar->value()).arg(bar->maximum())
                                         : lastBar);
            shown << title;
        };
        connect(window.statusBar(), &QStatusBar::messageChanged, this, [&](const QString &m) { seen(m, true); });
        int fullInPhase1 = 0;
        connect(bar, &QProgressBar::valueChanged, this, [&](int v) {
            seen(step->text(), false);
            lastBar = QString("%1 %2/%3").arg(shown.value(shown.size() - 1)).arg(v).arg(bar->maximum());
            if (shown.value(shown.size() - 1) == "Phase 1/2 Check Exist..." && v == 10000 && bar->maximum() == 10000)
                ++fullInPhase1;
        });
        window.menus()->command("EDIT_RE_TARGET")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isAnyViewWorking(), 60000);
        QCOMPARE(data->nodeCount(SetAll), 0);
        QVERIFY2(shown.size() >= 3, qPrintable(shown.join(" | ")));
        QCOMPARE(shown.first(), QString("Phase 1/2 Check Exist..."));
        QVERIFY2(shown.contains("Phage 2/2 Update Node..."), qPrintable(shown.join(" | ")));
        QVERIFY2(shown.last().endsWith(" [sec] / dropped as gone: 10000 / re-read: 0 / added: 0"), qPrintable(shown.join(" | ")));
        QCOMPARE(fullInPhase1, 1);
        // The second phase searched a folder that holds nothing: full too.
        QCOMPARE(barAtPhaseEnd,
                 QStringList({"Phase 1/2 Check Exist... 10000/10000", "Phage 2/2 Update Node... 1/1"}));
    }

    // A local-feature search running in the window: closing waits for it,
    // the mode switch, clear and recent-file load leave it alone, and the
    // search ends with its pairs.
    void localFeatureSearchWithCommand_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *command : {"close", "mode switch", "clear", "recent load"})
            QTest::newRow(command) << command;
    }
    void localFeatureSearchWithCommand()
    {
        QFETCH(QString, command);
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"OPENCV_FILE.2", "OPENCV_DIR_FULL.7"});
        const QString photos = root->filePath("photos");
        for (int f = 0; f < 3; ++f)
            QCOMPARE(ImageFamilies::writeFamily(photos, QString("f%1").arg(f), 700 + f, 200, 150, "png").size(), 4);
        // A data file of the same view, for the recent-file load.
        const QString file = root->filePath("older.fst_f.kivo");
        {
            auto *window = new MWKivoBase;
            auto *view = qobject_cast<ModeResultView *>(window->currentFrm());
            QVERIFY(view);
            QVERIFY(stepWait(view, [&] { return view->slotSaveAsComp(file); }));
            delete window;
        }
        auto *window = new MWKivoBase;
        auto *view = qobject_cast<ModeResultView *>(window->currentFrm());
        QVERIFY(view);
        QCOMPARE(window->currentIndex(), 0);
        QSignalSpy ended(view, &Frm::sig_workEnded);
        view->slotAddTarget({photos});
        QVERIFY(window->isAnyViewWorking());

        if (command == "close") {
            QVERIFY(!window->close());
            QVERIFY(window->isCloseWaiting());
            QTRY_VERIFY_WITH_TIMEOUT(window->frmList().isEmpty(), 60000);
            QCOMPARE(ended.count(), 1);
            delete window;
            return;
        }
        if (command == "mode switch") {
            window->slotSearchMode(window->modeActions().at(1));
            QCOMPARE(window->currentIndex(), 0);
        } else if (command == "clear") {
            window->slotFileClear();
        } else {
            QAction recent;
            recent.setData(file);
            window->slotFileRecentFile(&recent);
        }
        QCOMPARE(window->currentFrm(), view);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isAnyViewWorking(), 60000);
        QCOMPARE(ended.count(), 1);
        QVERIFY(ended.first().at(0).toBool());
        QVERIFY(view->getData()->edgeCount(SetAll) > 0);
        // Neither the load nor the clear took the search's result away.
        QVERIFY(view->slotGetDataPath() != file);
        QTRY_VERIFY(!window->isMenuLocked());
        delete window;
    }

private:
    static bool stepWait(ModeResultView *view, const std::function<bool()> &start)
    {
        QSignalSpy ended(view, &Frm::sig_workEnded);
        if (!start())
            return false;
        return QTest::qWaitFor([&] { return ended.count() > 0 && !view->isWorking(); }, 30000)
            && ended.first().at(0).toBool();
    }
};

QTEST_MAIN(TestMWBusy)
#include "test_mwbusy.moc"
