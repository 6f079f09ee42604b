// Main window: the views and the mode switch, window state, and the close
// sequence.
#include "support/TestFiles.h"
#include "WindowFixture.h"

#include "app/AuxDir.h"
#include "app/ProgramDir.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolBars.h"
#include "mainwindow/StatusProgress.h"
#include "mainwindow/WindowStateText.h"
#include "views/bin/FrmBinFileResultBase.h"
#include "views/localfeature/FrmOpenCVDirFullResultBase.h"
#include "views/localfeature/FrmOpenCVDirPlainResultBase.h"
#include "views/localfeature/FrmOpenCVFileResultBase.h"
#include "views/localfeature/FrmOpenCVGroupResultBase.h"
#include "dialogs/DlgImageViewer.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QGuiApplication>
#include <QScreen>

#include <climits>

using TestFiles::readLines;

namespace {

void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

class TestMWKivoBase : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSingletons(); }
    void cleanup() { resetSingletons(); }

    void runWithoutSettingsFileWritesOne()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("kivo.ini");
        IniMng::instance()->load(ini); // no file: the defaults stay unsaved
        MWKivoBase window;
        window.show();
        window.resize(640, 300);
        QVERIFY(window.close());
        QVERIFY(QFile::exists(ini));
        QSettings saved(ini, QSettings::IniFormat);
        QCOMPARE(saved.value("MAINWINDOW_WIDTH").toInt(), 640);
        QCOMPARE(saved.value("MAINWINDOW_HEIGHT").toInt(), 300);
        QVERIFY(saved.contains("MAINWINDOW_STATE"));
        QVERIFY(!saved.contains("VERSION"));
    }

    void geometryFromSettings()
    {
        IniMng *ini = IniMng::instance();
        ini->setInt(MAINWINDOW_WIDTH, 520);
        ini->setInt(MAINWINDOW_HEIGHT, 260);
        MWKivoBase window;
        QCOMPARE(window.size(), QSize(520, 260));
    }

    // A hand-edited settings file can store any size; the window stays within
    // the screens instead of asking for a backing store of gigabytes.
    void storedGeometryBoundedByScreens_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("both huge") << int(INT_MAX) << int(INT_MAX);
        QTest::newRow("height huge") << 520 << int(INT_MAX);
        QTest::newRow("narrow, tall") << 1 << 100000;
    }
    void storedGeometryBoundedByScreens()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        IniMng *ini = IniMng::instance();
        ini->setInt(MAINWINDOW_WIDTH, width);
        ini->setInt(MAINWINDOW_HEIGHT, height);
        MWKivoBase window;
        const QSize screens = QGuiApplication::primaryScreen()->availableVirtualSize();
        QVERIFY2(window.height() <= screens.height() && window.width() <= screens.width(),
                 qPrintable(QStringLiteral("%1x%2").arg(window.width()).arg(window.height())));
        QCOMPARE(window.height(), qMin(height, screens.height()));
    }

    // A stored size larger than the screens is shown bounded, and saved back
    // as stored while the user leaves the window alone; a resize is saved.
    void boundedSizeSavedAsStored_data()
    {
        QTest::addColumn<bool>("resize");
        QTest::newRow("left alone") << false;
        QTest::newRow("resized") << true;
    }
    void boundedSizeSavedAsStored()
    {
        QFETCH(bool, resize);
        QTemporaryDir dir;
        const QString file = dir.filePath("kivo.ini");
        IniMng::instance()->load(file);
        const QSize screens = QGuiApplication::primaryScreen()->availableVirtualSize();
        const QSize stored(screens.width() + 400, 300);
        IniMng::instance()->setInt(MAINWINDOW_WIDTH, stored.width());
        IniMng::instance()->setInt(MAINWINDOW_HEIGHT, stored.height());
        MWKivoBase window;
        QCOMPARE(window.width(), screens.width());
        window.show();
        if (resize)
            window.resize(320, 200);
        QVERIFY(window.close()); // saves the settings and ends the store
        QSettings saved(file, QSettings::IniFormat);
        const QSize got(saved.value("MAINWINDOW_WIDTH").toInt(), saved.value("MAINWINDOW_HEIGHT").toInt());
        QCOMPARE(got, resize ? QSize(320, 200) : stored);
    }

    void stateTextReadsPairs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << "00ff10" << QByteArray("\x00\xff\x10", 3);
        QTest::newRow("no hex pair gives 0") << "41zz42" << QByteArray("A\x00" "B", 3);
        QTest::newRow("odd last alone") << "41f" << QByteArray("A\x0f", 2);
        QTest::newRow("empty") << "" << QByteArray();
    }
    void stateTextReadsPairs()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(windowStateFromText(text), bytes);
        if (!text.contains('z') && text.size() % 2 == 0)
            QCOMPARE(windowStateToText(bytes), text);
    }

    // Toolbar layout and geometry stored by one window come back in the next.
    void windowStateRoundTrip()
    {
        QString stored;
        {
            MWKivoBase window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QToolBar *system = window.toolBars()->toolBars.at(0);
            QVERIFY(system->isHidden());
            system->show();
            window.saveWindowState();
            stored = IniMng::getString(MAINWINDOW_STATE);
            QVERIFY(!stored.isEmpty());
            QCOMPARE(stored, stored.toLower());
            QCOMPARE(windowStateToText(window.saveState(0)), stored);
        }
        MWKivoBase again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QVERIFY(again.toolBars()->toolBars.at(0)->isVisible());
        QVERIFY(again.toolBars()->toolBars.at(1)->isHidden());
        QCOMPARE(windowStateToText(again.saveState(0)), stored);

        // Arbitrary text is handed to restoreState, which rejects it.
        IniMng::instance()->setString(MAINWINDOW_STATE, "not a state at all");
        MWKivoBase odd;
        QVERIFY(odd.toolBars()->toolBars.at(0)->isHidden());
    }

    // The default mode list: the byte file and group views, the
    // local-feature file view of set 2 (FAST) and the local-feature group
    // view of set 12 (FAST), each with its detector; nothing is skipped.
    void defaultModeList()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath("log.txt");
        IniMng::instance()->setBool(B_LOG, true);
        LogMng::create(log);
        MWKivoBase window;
        QCOMPARE(window.modeIds(), QList<int>({1, 13, 17, 19}));
        QVERIFY(qobject_cast<FrmBinFileResultBase *>(window.centralWidget()));
        QCOMPARE(window.modeActions().at(0)->text(), ModeMng::modeTitle(1));
        QCOMPARE(window.dataSuffixes().at(1), QString(".fst_f.kivo"));
        auto *local = qobject_cast<FrmOpenCVFileResultBase *>(window.frmList().at(1));
        QVERIFY(local);
        QVERIFY(local->features()->imgFeature() && local->features()->imgFeature()->hasDetector());
        const QStringList skipped = readLines(log).filter("createFrm skip");
        QVERIFY2(skipped.isEmpty(), qPrintable(skipped.join('\n')));
        auto *group = qobject_cast<FrmOpenCVGroupResultBase *>(window.frmList().at(3));
        QVERIFY(group);
        QVERIFY(group->histograms()->imgFeature() && group->histograms()->imgFeature()->hasDetector());
        QCOMPARE(window.dataSuffixes().at(3), QString(".fst_g.kivo"));
        QVERIFY(readLines(log).contains("INFO     imode=0 / mode=BIN_FILE"));
    }

    // The local-feature entries: a view of the code with the detector of
    // its set; a set whose detector the program lacks (SURF, set 5 through
    // entries 5, 8 and 9) or an empty set (4) gives none, with a log line.
    void localFeatureModeList_data()
    {
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("skipped");
        QTest::newRow("three kinds") << QStringList{"OPENCV_FILE.0", "OPENCV_DIR_PLAIN.12", "OPENCV_DIR_FULL.7"}
                                     << QList<int>{13, 14, 15} << QStringList{};
        QTest::newRow("SURF and an empty set skipped")
            << QStringList{"OPENCV_FILE.5", "OPENCV_DIR_PLAIN.8", "OPENCV_DIR_FULL.9", "OPENCV_FILE.4", "OPENCV_FILE.2"}
            << QList<int>{13}
            << QStringList{"INFO     createFrm skip OPENCV_FILE.5: no detector in parameter set 5",
                           "INFO     createFrm skip OPENCV_DIR_PLAIN.8: no detector in parameter set 5",
                           "INFO     createFrm skip OPENCV_DIR_FULL.9: no detector in parameter set 5",
                           "INFO     createFrm skip OPENCV_FILE.4: no detector in parameter set 4"};
    }
    void localFeatureModeList()
    {
        QFETCH(QStringList, modes);
        QFETCH(QList<int>, codes);
        QFETCH(QStringList, skipped);
        QTemporaryDir dir;
        const QString log = dir.filePath("log.txt");
        IniMng::instance()->setBool(B_LOG, true);
        LogMng::create(log);
        IniMng::instance()->setStringList(FRM_MODE_LIST, modes);
        MWKivoBase window;
        QCOMPARE(window.modeIds(), codes);
        for (Frm *view : window.frmList()) {
            auto *local = dynamic_cast<OpenCVResultView *>(view);
            QVERIFY(local);
            QVERIFY(local->features()->imgFeature() && local->features()->imgFeature()->hasDetector());
        }
        QCOMPARE(readLines(log).filter("createFrm skip"), skipped);
    }

    void viewsFromModeList()
    {
        RecordingViews rec;
        IniMng::instance()->setStringList(FRM_MODE_LIST,
                                          {"BIN_FILE.3", "BIN_FILE.25", "NO_SUCH", "--", "BIN_GROUP", "Y_FILE"});
        MWKivoBase window;
        QCOMPARE(window.modeIds(), QList<int>({1, 17}));
        QCOMPARE(window.dataSuffixes(), QStringList({".bf.kivo", ".bg.kivo"}));
        QCOMPARE(window.frmList().size(), 2);
        QVERIFY(window.frmList().at(1)->getData()->ownCacheDir().endsWith("/1/_default"));
        // &MatchMode: two modes with a separator between, Convert, Exit.
        const QList<QAction *> entries = window.menus()->menuMatchMode->actions();
        QCOMPARE(entries.size(), 7);
        QCOMPARE(entries.at(0)->text(), ModeMng::modeTitle(1));
        QVERIFY(entries.at(1)->isSeparator());
        QCOMPARE(entries.at(2)->text(), ModeMng::modeTitle(17));
        QCOMPARE(entries.at(4), window.menus()->command("MODE_CONVERT"));
        QCOMPARE(entries.at(6), window.menus()->command("EXIT"));
        QVERIFY(entries.at(0)->isChecked());
        QCOMPARE(window.centralWidget(), window.frmList().at(0));
        QCOMPARE(rec.calls, QStringList({"1:applyViewSetting"}));
    }

    // A mode list that gives no view still gives the window one: the byte
    // file view, current, so the commands and the batch have a view to act on.
    void modeListWithoutViews_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::newRow("modes without a view class") << QStringList{"Y_FILE", "SURF_FILE", "COLOR_GROUP"};
        QTest::newRow("unknown names") << QStringList{"NO_SUCH", "ALSO_NOT"};
        QTest::newRow("separators only") << QStringList{"--", "--"};
        QTest::newRow("the categoriser's name only") << QStringList{"RE_DIR"};
    }
    void modeListWithoutViews()
    {
        QFETCH(QStringList, list);
        RecordingViews rec;
        IniMng::instance()->setStringList(FRM_MODE_LIST, list);
        IniMng::instance()->setInt(I_MODE, 3);
        MWKivoBase window;
        QCOMPARE(window.modeIds(), QList<int>{1});
        QCOMPARE(window.dataSuffixes(), QStringList{".bf.kivo"});
        QCOMPARE(window.currentIndex(), 0);
        QVERIFY(window.currentFrm());
        QCOMPARE(window.centralWidget(), window.currentFrm());
        QVERIFY(window.modeActions().at(0)->isChecked());
        QCOMPARE(window.modeActions().at(0)->text(), ModeMng::modeTitle(1));
    }

    void switchModes()
    {
        RecordingViews rec;
        QTemporaryDir dir;
        const QString log = dir.filePath("log.txt");
        IniMng *ini = IniMng::instance();
        ini->setStringList(FRM_MODE_LIST, {"BIN_FILE", "--", "BIN_GROUP"});
        ini->setIntList(GRP_SIM_TYPE_LIST, {1, 3});
        ini->setDoubleList(VIEW_SIM_VAL_LIMIT_VIEW_LIST, {0.8, 0.65});
        ini->setInt(VIEW_SIM_TYPE, 3);
        ini->setBool(B_LOG, true);
        LogMng::create(log);
        MWKivoBase window;
        Frm *bf = window.frmList().at(0);
        Frm *bg = window.frmList().at(1);
        rec.calls.clear();

        window.modeActions().at(1)->trigger();
        QCOMPARE(window.currentIndex(), 1);
        QCOMPARE(IniMng::getInt(I_MODE), 1);
        QCOMPARE(rec.calls, QStringList({"1:hideSubWindow", "1:saveTableState", "17:applyViewSetting",
                                         "17:updateAlwaysDataInfo", "17:showSubWindow"}));
        QCOMPARE(window.centralWidget(), bg);
        QVERIFY(!bf->parent());
        QCOMPARE(IniMng::getInt(VIEW_SIM_TYPE), 3); // a folder kind stays for a group view
        QCOMPARE(IniMng::getInt(GRP_SIM_TYPE), 3);
        QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW), 0.65);
        QVERIFY(readLines(log).contains("INFO     ChangeMode imode=1 / mode=BIN_GROUP"));

        // Back to the file view: its kinds are 6 and 7 only.
        window.modeActions().at(0)->trigger();
        QCOMPARE(IniMng::getInt(VIEW_SIM_TYPE), 0);
        QCOMPARE(window.centralWidget(), bf);
        QVERIFY(readLines(log).contains("INFO     ChangeMode imode=0 / mode=BIN_FILE"));

        // Re-selecting the current mode applies its settings again, no hide.
        rec.calls.clear();
        window.slotSearchMode(window.modeActions().at(0));
        QCOMPARE(rec.calls, QStringList({"1:applyViewSetting", "1:updateAlwaysDataInfo", "1:showSubWindow"}));
    }

    // The current view's floating windows follow the window's show and hide.
    void subWindowsFollowTheWindow()
    {
        RecordingViews rec;
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_GROUP"});
        IniMng::instance()->setInt(I_MODE, 1);
        MWKivoBase window;
        rec.calls.clear();
        window.show();
        window.hide();
        window.show();
        QCOMPARE(rec.calls, QStringList({"17:showSubWindow", "17:hideSubWindow", "17:showSubWindow"}));
    }

    // The view that becomes current follows B_CACHE_MEM; the others wait.
    void storageFollowsCacheSetting()
    {
        RecordingViews rec;
        QTemporaryDir dir;
        IniMng *ini = IniMng::instance();
        ini->setString(CACHE_MEM_PATH, dir.filePath("cache"));
        ini->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_GROUP"});
        MWKivoBase window;
        QVERIFY(!rec.views.at(0)->data.isPagedMode());
        ini->setBool(B_CACHE_MEM, true);
        window.slotSearchMode(window.modeActions().at(1));
        QVERIFY(rec.views.at(1)->data.isPagedMode());
        QVERIFY(!rec.views.at(0)->data.isPagedMode());
        ini->setBool(B_CACHE_MEM, false);
        window.slotSearchMode(window.modeActions().at(1));
        QVERIFY(!rec.views.at(1)->data.isPagedMode());
    }

    // A file that names no mode in its magic (none here) goes by the suffix:
    // the current view keeps it when it has the suffix, else the first
    // view that has it takes it.
    void modeBySuffix_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("index");
        QTest::newRow("group") << "/x/a.b.bg.kivo" << 1 << 2;
        QTest::newRow("the current one of two") << "/x/y.bf.kivo" << 1 << 1;
        QTest::newRow("first of two") << "/x/y.bf.kivo" << 2 << 0;
        QTest::newRow("no match") << "/x/x.kivo" << 1 << 1;
        QTest::newRow("case") << "/x/y.BF.kivo" << 1 << 1;
    }
    void modeBySuffix()
    {
        QFETCH(QString, path);
        QFETCH(int, current);
        QFETCH(int, index);
        RecordingViews rec;
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_FILE", "BIN_GROUP"});
        IniMng::instance()->setInt(I_MODE, current);
        MWKivoBase window;
        window.changeModeBySuffix(path);
        QCOMPARE(window.currentIndex(), index);
        QVERIFY(window.modeActions().at(index)->isChecked());
    }

    void viewSignalsReachTheWindow()
    {
        RecordingViews rec;
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_GROUP"});
        MWKivoBase window;
        RecordingFrm *other = rec.views.at(1);
        emit other->sig_MWMenuLock_addTarget();
        QVERIFY(window.isMenuLocked());
        QVERIFY(!window.menus()->command("FILE_LOAD")->isEnabled());
        QVERIFY(!window.menus()->menuFile->menuAction()->isEnabled());
        QVERIFY(window.menus()->command("EDIT_SELECT_ALL")->isEnabled());
        emit other->sig_MWMenuUnlock_addTarget();
        QVERIFY(!window.isMenuLocked());
        QVERIFY(window.menus()->command("FILE_LOAD")->isEnabled());
        // The unlock gives back the refreshed state: the byte file view has
        // no "Zip ...".
        QVERIFY(!window.menus()->command("EDIT_NODE_ZIP")->isEnabled());

        // One press of Stop reaches every view.
        rec.calls.clear();
        window.statusProgress()->stopButton()->click();
        QCOMPARE(rec.calls, QStringList({"1:slotProgressStop", "17:slotProgressStop"}));
    }

    void closeAsksForUnsavedData_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("unsavedView"); // -1: none
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::newRow("current, cancel") << true << 0 << int(QMessageBox::Cancel) << true << false;
        QTest::newRow("current, ok") << true << 0 << int(QMessageBox::Ok) << true << true;
        QTest::newRow("other view, cancel") << true << 1 << int(QMessageBox::Cancel) << true << false;
        QTest::newRow("nothing unsaved") << true << -1 << int(QMessageBox::Cancel) << false << true;
        QTest::newRow("no confirmation") << false << 0 << int(QMessageBox::Cancel) << false << true;
    }
    void closeAsksForUnsavedData()
    {
        QFETCH(bool, confirm);
        QFETCH(int, unsavedView);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        RecordingViews rec;
        QTemporaryDir dir;
        IniMng *ini = IniMng::instance();
        ini->load(dir.filePath("k.ini"));
        ini->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_GROUP"});
        ini->setBool(CONFIRM_CLOSE_EVENT, confirm);
        ini->setBool(CLEAR_DUST_AT_END, false);
        MWKivoBase window;
        window.show();
        if (unsavedView >= 0)
            rec.views.at(unsavedView)->bEdit = true;
        QString text;
        answerNextBox(QMessageBox::StandardButton(answer), &text);
        QCOMPARE(window.close(), closed);
        // No box came: the answer's timer fires now, while text still lives.
        QCoreApplication::processEvents();
        QCOMPARE(text, asked ? QString("Close|Don't Save Data\nReally exit ?") : QString());
        // A refused close stores and saves nothing; an accepted one frees the views.
        QCOMPARE(QFile::exists(dir.filePath("k.ini")), closed);
        QCOMPARE(window.frmList().isEmpty(), closed);
        if (!closed) {
            QVERIFY(window.isVisible());
            QCOMPARE(window.frmList().size(), 2);
        }
    }

    // A viewer still shown at close stores its size before the settings
    // file is written.
    void openViewerGeometrySaved()
    {
        RecordingViews rec;
        QTemporaryDir dir;
        const QString ini = dir.filePath("v.ini");
        IniMng::instance()->load(ini);
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE"});
        IniMng::instance()->setBool(CONFIRM_CLOSE_EVENT, false);
        MWKivoBase window;
        window.show();
        DlgImageViewer *viewer = DlgImageViewer::instance();
        viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        viewer->resize(333, 222);
        QTRY_COMPARE(viewer->width(), 333);
        QVERIFY(window.close());
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value("DLG_IMAGE_VIEWER_WIDTH").toInt(), 333);
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value("DLG_IMAGE_VIEWER_HEIGHT").toInt(), 222);
    }

    void closeOrder()
    {
        RecordingViews rec;
        QTemporaryDir dir;
        const QString ini = dir.filePath("a.ini");
        const QString log = dir.filePath("log.txt");
        IniMng::instance()->load(ini);
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE"});
        IniMng::instance()->setBool(CONFIRM_CLOSE_EVENT, false);
        IniMng::instance()->setInt(RECENT_FILE_MAX, 5);
        LogMng::create(log);
        MWKivoBase window;
        window.show();
        QPointer<DlgImageViewer> viewer = DlgImageViewer::instance();
        IniMng::instance()->setBool(B_LOG, true);
        LogMng::writeStartLines();
        rec.calls.clear();
        QVERIFY(window.close());

        QCOMPARE(rec.calls.first(), QString("1:saveTableState"));
        // Settings saved, then the end lines, then every singleton gone.
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value("RECENT_FILE_MAX").toInt(), 5);
        const QStringList lines = readLines(log);
        QCOMPARE(lines.size(), 4 + 9);
        QVERIFY(lines.at(4).startsWith("INFO     end at "));
        QVERIFY(lines.at(5).startsWith("INFO       WorkingSetSize            :"));
        QVERIFY(lines.at(12).startsWith("INFO       PeakPagefileUsage         :"));
        QVERIFY(!LogMng::exists());
        QVERIFY(window.frmList().isEmpty());
        QVERIFY(!window.centralWidget());
        QVERIFY(!viewer);
        QCOMPARE(IniMng::getInt(RECENT_FILE_MAX), 8); // a fresh store
        IniMng::destroy();

        // A second close must not write a store of defaults over the file.
        window.close();
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value("RECENT_FILE_MAX").toInt(), 5);
        QCOMPARE(readLines(log).size(), 13);
    }

    // At close the dust loses only what this run moved there itself and
    // that is still there, only in folders the program made, and the close
    // question says how many entries go for good. An entry that was there
    // before, or took the name of one an undo brought back, is another
    // run's and stays.
    void dustClearedAtEnd_data()
    {
        QTest::addColumn<bool>("clearAtEnd");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("question");
        QTest::newRow("marked") << true << true << true
                                << "Close|Really exit ?\n2 deleted file(s) and folder(s) in the dust folder will be erased.";
        QTest::newRow("unmarked is not ours") << true << false << false << QString();
        QTest::newRow("setting off") << false << true << false << QString();
    }
    void dustClearedAtEnd()
    {
        QFETCH(bool, clearAtEnd);
        QFETCH(bool, marked);
        QFETCH(bool, cleared);
        QFETCH(QString, question);
        QTemporaryDir dir;
        const QString dust = dir.filePath("dust");
        if (marked) {
            QVERIFY(prepareProgramDir(dust));
        } else {
            QVERIFY(QDir().mkpath(dust));
        }
        touch(dust + "/stranger.jpg");
        IniMng *ini = IniMng::instance();
        ini->load(dir.filePath("k.ini"));
        ini->setBool(B_UNION_DUST, true);
        ini->setString(DUST_PATH, dust);
        ini->setBool(CLEAR_DUST_AT_END, clearAtEnd);
        MWKivoBase window;
        // Deleted as the views delete: moved into the dust.
        touch(dir.filePath("gone.jpg"));
        QVERIFY(QDir().mkpath(dir.filePath("folder/sub")));
        touch(dir.filePath("folder/sub/a.png"));
        touch(dir.filePath("back.jpg"));
        QString to = dust + "/gone.jpg";
        QVERIFY(moveToUnique(dir.filePath("gone.jpg"), to));
        to = dust + "/folder";
        QVERIFY(moveDirUnique(dir.filePath("folder"), to));
        to = dust + "/back.jpg";
        QVERIFY(moveToUnique(dir.filePath("back.jpg"), to));
        QString back = dir.filePath("back.jpg");
        QVERIFY(moveToUnique(to, back)); // undone
        touch(dust + "/back.jpg");       // and the name taken by another run
        QString text;
        answerNextBox(QMessageBox::Ok, &text);
        QVERIFY(window.close());
        // No box came: the answer's timer fires now, while text still lives.
        QCoreApplication::processEvents();
        QCOMPARE(text, question);
        QCOMPARE(QFile::exists(dust + "/gone.jpg"), !cleared);
        QCOMPARE(QFile::exists(dust + "/folder"), !cleared);
        QVERIFY(QFile::exists(dust + "/stranger.jpg"));
        QVERIFY(QFile::exists(dust + "/back.jpg"));
        QVERIFY(QFile::exists(dir.filePath("back.jpg")));
        QVERIFY(QFile::exists(dust));
    }
};

QTEST_MAIN(TestMWKivoBase)
#include "test_mwkivobase.moc"
