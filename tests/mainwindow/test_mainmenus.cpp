// Main window: menus and their entries, toolbars from the settings, the menu
// state that follows the settings and the current view, and the progress
// cycle of the status bar.
#include "WindowFixture.h"

#include "commands/CmdBase.h"
#include "commands/CmdMng.h"
#include "commands/UndoTargets.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolBars.h"
#include "mainwindow/StatusProgress.h"

#include <QActionGroup>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTranslator>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <climits>

namespace {

// Builds real main windows under chosen settings and compares what their menus, toolbars and
// status bar show with fixed expectations. Settings go into the IniMng singleton before the window
// is constructed, because the constructor reads them; a later change reaches the menus through
// updateMenu(). Tests that need views declare the view fixture before the window, so that the
// window, which deletes the views, goes first and the shared call list outlives them. The
// singletons are reset around each test, while the undo history in CmdMng is emptied by closing
// the window. The small helpers turn action lists into comparable texts, count undo steps or count
// paint events.
QStringList texts(const QList<QAction *> &actions)
{
    QStringList list;
    // A separator becomes "--" whatever text it holds, so one list comparison checks the entries,
    // their order and their grouping. Hidden entries are listed as well; visibility has to be
    // checked separately.
    for (QAction *a : actions)
        list.append(a->isSeparator() ? QString("--") : a->text());
    return list;
}

// An edit that counts its steps and fails its undo on request.
class CountedCmd : public CmdBase
{
public:
    // Both pointers are borrowed from the test function, so the variables behind them must live
    // until the history has let go of the command.
    explicit CountedCmd(int *steps, bool *undoFails) : pSteps(steps), pUndoFails(undoFails) {}
    // The comma operator counts the step and then reports success. CmdMng::push() runs this too:
    // two pushes bring the counter from 0 to 2.
    bool redo() override { return ++*pSteps, true; }
    // A failing undo leaves the counter alone, so an unchanged count shows that nothing was taken
    // back.
    bool undo() override { return *pUndoFails ? false : (--*pSteps, true); }
    // The status bar message about a failed step must contain this text; undoRedoFollowHistory
    // searches for it.
    QString text() const override { return QStringLiteral("BF Node Delete /x.png"); }
    int *pSteps;
    // Read at each undo, not copied, so a test can make a command fail after it was pushed.
    bool *pUndoFails;
};

// A command whose step goes on on a worker: the history waits for it
// (CmdMng::finishStep) and takes no other step meanwhile.
class WaitingCmd : public CmdBase
{
public:
    // Deferring from inside redo() leaves the step open when push() returns: CmdMng::isStepping()
    // stays true until the test calls finishStep().
    bool redo() override { return CmdMng::deferStep(), true; }
    // Not deferred and not counted: undoing this command completes at once and leaves the counters
    // of the other commands as they were.
    bool undo() override { return true; }
    QString text() const override { return QStringLiteral("BF Node Delete /w.png"); }
};

// Counts the paint events a widget gets.
class PaintCount : public QObject
{
public:
    // The filter watches the widget without owning it or being owned by it. Qt drops a filter
    // object when it is destroyed, so it may go before the widget.
    explicit PaintCount(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++n;
        // False passes the event on, so the widget still paints itself as usual.
        return false;
    }
    // Tests set this back to 0 to count only the paints that follow a certain call.
    int n = 0;
};

// Each menu in the bar is represented by its menu action, whose text is the menu's title, with the
// "&" of the access key included.
QStringList menuBarTitles(MWKivoBase &window)
{
    return texts(window.menuBar()->actions());
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in "_data" supplies the
// rows for the test of the same name.
class TestMainMenus : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row, not just once for a test function, and cleanup() runs after each
    // row, so a setting written for one row cannot decide the result of the next.
    void init() { resetSingletons(); }
    void cleanup() { resetSingletons(); }

    void entries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("tip");
        // The expected key is the platform's standard binding rather than a fixed combination.
        // Where a row gives an empty QKeySequence, the entry must have no shortcut at all.
        QTest::newRow("load") << "FILE_LOAD" << "&Load" << QKeySequence(QKeySequence::Open) << "Open a data file";
        QTest::newRow("save") << "FILE_SAVE" << "&Save" << QKeySequence(QKeySequence::Save) << "Save the data";
        QTest::newRow("add") << "FILE_ADD" << "&Add" << QKeySequence("Ctrl+A") << "Add data";
        QTest::newRow("undo") << "EDIT_UNDO" << "Undo" << QKeySequence(QKeySequence::Undo) << "Undo command";
        QTest::newRow("redo") << "EDIT_REDO" << "Redo" << QKeySequence(QKeySequence::Redo) << "Redo command";
        // Ctrl+Q where the platform binds no key to Quit.
        const QKeySequence quit = QKeySequence::keyBindings(QKeySequence::Quit).value(0, QKeySequence(Qt::CTRL | Qt::Key_Q));
        QTest::newRow("exit") << "EXIT" << "E&xit" << quit << "Exit the application";
        QTest::newRow("renode") << "EDIT_RE_NODE" << "ReNode" << QKeySequence()
                                << "Re-construct node; delete node and update feature";
        QTest::newRow("judge") << "FILE_JUDGE_SIM" << "Judge Similar" << QKeySequence()
                               << "Input Result & Right & Simi, Output HISTGRAM";
        // The 1000 is the N_CACHE_BLOCK value that entries() stores before it builds the window;
        // the two must be changed together.
        QTest::newRow("cache block") << "OPT_CACHE_BLOCK_NUM" << "Cache Block Num ... (1000)" << QKeySequence()
                                     << "Set Num of Cache Block, which is node per 1 cache file";
    }
    void entries()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, tip);
        IniMng::instance()->setInt(N_CACHE_BLOCK, 1000);
        MWKivoBase window;
        QAction *action = window.menus()->registry.action(name);
        // A failed check returns from the test here, before the null action would be used below.
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(action->statusTip(), tip);
    }

    void menusOfEachMenu()
    {
        MWKivoBase window;
        MainMenus *m = window.menus();
        QCOMPARE(menuBarTitles(window),
                 QStringList({"&MatchMode", "&File", "&Edit", "&View", "&Option", "&Window", "&Help"}));
        QCOMPARE(texts(m->menuFile->actions()).mid(0, 3), QStringList({"&Load", "&Save", "Save As Name"}));
        // debugAndZudEntries holds the counterpart: with DDEBUG and ZUD set, the File menu lists
        // "Clear Cache".
        QVERIFY(!m->menuFile->actions().contains(m->command("FILE_CLEAR_CACHE")));
        QCOMPARE(texts(m->menuEdit->actions()),
                 QStringList({"Undo", "Redo", "--", "Select ALL", "--", "ReThumb", "ReView", "ReEdge", "ReNode",
                              "ReTarget", "--", "Set Base Dir", "--", "Repair Feature", "Feature Type", "--",
                              "Node Level +1", "Node Level -1", "Node Level ...", "--", "Edge Level +1",
                              "Edge Level -1", "Edge Level ...", "--", "Zip ..."}));
        // "Complete Match" and "Same Cont, Diff FName" each occur twice, so tests address these
        // entries by their index in lSimType, where the separator does not count: 0 is "No
        // filter", 1 to 5 are the first group and 6 and 7 the second.
        QCOMPARE(texts(m->menuSimFilter->actions()),
                 QStringList({"No filter", "--", "Complete Match", "Same Cont, Diff DName", "Same Cont, Diff FName",
                              "Subset", "Same Part", "Complete Match", "Same Cont, Diff FName"}));
        QCOMPARE(m->lSimType.at(1)->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor("#32cd32"));
        QCOMPARE(texts(m->menuOption->actions()),
                 QStringList({"Set Union Dust", "Set Dust Path ...", "Clear Dustbox", "--", "Auto Resize Table RC",
                              "--", "Font ...", "--", "Default Option", "Save Option"}));
        QCOMPARE(texts(m->menuHelp->actions()),
                 QStringList({"Doc(HTML) ...", "About Qt ...", "License Agreement (Qt/LGPL) ...",
                              "License Agreement (OpenCV/BSD) ...", "--", "Version"}));
        QCOMPARE(texts(m->menuWindow->actions()), QStringList({"FileView", "ImageView"}));
        // Numbers of the edge limit: VIEW_LIMIT_EDGE4 and 5 are -1 by default.
        QCOMPARE(texts(m->lEdgeLimit), QStringList({"No-Limit", "150", "500", "1000", "-1", "-1", "Custom..."}));
        // Index 3 is the limit 1000, index 4 a limit of -1. An unused limit is hidden but keeps
        // its place in the list, so "Custom..." stays at index 6 however many limits are set.
        QVERIFY(m->lEdgeLimit.at(3)->isVisible());
        QVERIFY(!m->lEdgeLimit.at(4)->isVisible());
        // The column checks follow the VIEW_COL_* settings.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(m->lViewColumn.at(i)->isChecked(), IniMng::getBool(VIEW_COL_THUMB_A + i));
        QCOMPARE(texts(m->lThumbSize), QStringList({"32 x 32", "64 x 64", "128 x 128", "Custom Size ..."}));
        QCOMPARE(window.windowTitle(), QString("Kivo"));
    }

    // Both flags are on together, so this test pins down the combined menus and does not tell
    // which flag brings which entry.
    void debugAndZudEntries()
    {
        IniMng::instance()->setBool(DDEBUG, true);
        IniMng::instance()->setBool(ZUD, true);
        MWKivoBase window;
        MainMenus *m = window.menus();
        QCOMPARE(menuBarTitles(window).first(), QString("&Search"));
        QCOMPARE(texts(m->menuSaveAs->actions()), QStringList({"Save As Name", "Save As Comp", "Save As Use Cache"}));
        // A submenu sits in its parent as its menuAction(). With the submenu present, "Save As
        // Name" is reached through it and is no longer a direct entry of the File menu.
        QVERIFY(m->menuFile->actions().contains(m->menuSaveAs->menuAction()));
        QVERIFY(!m->menuFile->actions().contains(m->command("FILE_SAVE_AS_NAME")));
        // Compares the tail of the File menu, from "Clear All" to its end; the entries above it
        // play no part here.
        QCOMPARE(texts(m->menuFile->actions()).mid(texts(m->menuFile->actions()).indexOf("Clear All")),
                 QStringList({"Clear All", "Clear Cache", "Clear Cache All", "--", "Similar Result", "Judge Similar"}));
        QVERIFY(m->menuOption->actions().contains(m->command("OPT_LIMIT_MEM")));
        QVERIFY(m->menuOption->actions().contains(m->command("OPT_N_THREAD")));
        QCOMPARE(m->menuOption->actions().first(), m->command("OPT_NE_MAX"));
        QCOMPARE(texts(m->menuSearch->actions()), QStringList({"Target", "--", "Mode", "Convert", "--", "E&xit"}));
    }

    void defaultToolBars()
    {
        MWKivoBase window;
        MainMenus *m = window.menus();
        const QList<QToolBar *> bars = window.toolBars()->toolBars;
        QCOMPARE(bars.size(), 3);
        QCOMPARE(bars.at(0)->objectName(), QString("System"));
        QCOMPARE(bars.at(0)->actions().size(), 6);
        QCOMPARE(bars.at(0)->actions().at(0), m->command("FILE_SAVE"));
        QVERIFY(bars.at(0)->actions().at(1)->isSeparator());
        QCOMPARE(bars.at(0)->actions().at(2), m->command("EDIT_UNDO"));
        QCOMPARE(bars.at(0)->actions().at(5), m->command("EDIT_NODE_ZIP"));
        QCOMPARE(bars.at(1)->objectName(), QString("Mode Bin"));
        // The whole bar is one action, that of a menu with nine entries: eight similarity filters
        // and a separator.
        QCOMPARE(bars.at(1)->actions(), QList<QAction *>({window.toolBars()->menuViewSimType->menuAction()}));
        QCOMPARE(texts(window.toolBars()->menuViewSimType->actions()).size(), 9);
        QCOMPARE(bars.at(2)->actions(),
                 QList<QAction *>({m->command("VIEW_SIM_VAL_LIMIT_VIEW"), m->command("VIEW_SIM_VAL_LIMIT_EDGE")}));
        // The mode menu is created for a toolbar that names "MODE". None of the default bars does,
        // so the pointer stays null; labelledToolBar shows the other case.
        QVERIFY(!window.toolBars()->menuMatchMode);
        // The window is not shown in this test, so isVisible() would be false for any child.
        // isHidden() asks for the bar's own state.
        for (QToolBar *bar : bars)
            QVERIFY(bar->isHidden());
        QCOMPARE(texts(m->menuToolbar->actions()), QStringList({"System", "Mode Bin", "Mode OpenCV"}));
    }

    // Ids and labels are paired by index. "BOGUS" names no entry and is dropped together with its
    // label "eaten", which leaves five entries from six ids. The pairs after it keep their places:
    // "MODE" still has the empty label and "FILE_CLEAR" still gets "Wipe".
    void labelledToolBar()
    {
        RecordingViews rec;
        IniMng *ini = IniMng::instance();
        ini->setStringList(FRM_MODE_LIST, {"BIN_FILE", "--", "BIN_GROUP"});
        ini->setStringList(TOOLBAR_USER0_ID, {"FILE_LOAD", "--", "FILE_ADD", "BOGUS", "MODE", "FILE_CLEAR"});
        ini->setStringList(TOOLBAR_USER0_LBL, {"Open it", "", "", "eaten", "", "Wipe"});
        ini->setStringList(TOOLBAR_USER1_ID, {"MODE"});
        MWKivoBase window;
        MainMenus *m = window.menus();
        QToolBar *user0 = window.findChild<QToolBar *>("User0");
        QVERIFY(user0);
        const QList<QAction *> entries = user0->actions();
        QCOMPARE(entries.size(), 5);
        QCOMPARE(entries.at(0)->text(), QString("Open it"));
        // An id with a label gets an action of its own, so the menu's entry keeps its text.
        // Without a label, as for FILE_ADD below, the menu's own action goes into the bar.
        QVERIFY(entries.at(0) != m->command("FILE_LOAD"));
        QVERIFY(entries.at(1)->isSeparator());
        QCOMPARE(entries.at(2), m->command("FILE_ADD"));
        QMenu *modes = window.toolBars()->menuMatchMode;
        QCOMPARE(entries.at(3), modes->menuAction());
        QCOMPARE(entries.at(4)->text(), QString("Wipe"));
        // Both toolbars share the one "MatchMode" menu; it offers the modes.
        QCOMPARE(window.findChild<QToolBar *>("User1")->actions(), QList<QAction *>({modes->menuAction()}));
        // The menu mirrors FRM_MODE_LIST with its separator: BIN_FILE is mode code 1 and BIN_GROUP
        // is 17. The title compared next is that of the current mode, here 1.
        QCOMPARE(texts(modes->actions()), QStringList({ModeMng::modeTitle(1), "--", ModeMng::modeTitle(17)}));
        QCOMPARE(modes->title(), ModeMng::modeTitle(1));

        // A labelled copy runs what its entry runs, even while the entry is locked.
        QSignalSpy ran(m->command("FILE_LOAD"), &QAction::triggered);
        // The spy watches the menu's entry, while the trigger goes to the copy in the toolbar. One
        // signal on the entry therefore proves that the copy passes its trigger on, and it does so
        // with the lock already set.
        window.slotMWMenuLock_addTarget();
        entries.at(0)->trigger();
        QCOMPARE(ran.size(), 1);
        QVERIFY(entries.at(0)->isEnabled());
    }

    // Entries the view's mode can use.
    void enablingFollowsView_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("zip");
        QTest::addColumn<bool>("folderKinds");
        QTest::addColumn<bool>("fileKinds");
        QTest::addColumn<bool>("featureType");
        QTest::addColumn<bool>("fileView");
        // The index is the position in the FRM_MODE_LIST that the test stores, so 0 is BIN_FILE
        // and 1 is BIN_GROUP.
        QTest::newRow("byte file") << 0 << false << false << true << false << false;
        QTest::newRow("byte group") << 1 << true << true << false << true << true;
    }
    void enablingFollowsView()
    {
        QFETCH(int, index);
        QFETCH(bool, zip);
        QFETCH(bool, folderKinds);
        QFETCH(bool, fileKinds);
        QFETCH(bool, featureType);
        QFETCH(bool, fileView);
        RecordingViews rec;
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_GROUP"});
        // Selects the other of the two modes to start with: row index 0 stores 1 and row index 1
        // stores 0. The call to slotSearchMode() then has a real switch to make, and the states
        // checked below come from that switch.
        IniMng::instance()->setInt(I_MODE, 1 - index);
        MWKivoBase window;
        window.slotSearchMode(window.modeActions().at(index));
        MainMenus *m = window.menus();
        QCOMPARE(m->command("EDIT_NODE_ZIP")->isEnabled(), zip);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(m->lSimType.at(i)->isEnabled(), folderKinds);
        QCOMPARE(m->lSimType.at(6)->isEnabled(), fileKinds);
        QCOMPARE(m->lSimType.at(7)->isEnabled(), fileKinds);
        // The filter menu stays usable in both modes, since each mode has at least one group of
        // filters enabled; only the entries inside change.
        QVERIFY(m->menuSimFilter->menuAction()->isEnabled());
        QVERIFY(window.toolBars()->menuViewSimType->menuAction()->isEnabled());
        QCOMPARE(m->menuFeatureType->menuAction()->isEnabled(), featureType);
        QVERIFY(!m->command("VIEW_SIM_VAL_LIMIT_VIEW")->isEnabled());
        QVERIFY(!m->command("VIEW_SIM_VAL_LIMIT_EDGE")->isEnabled());
        QCOMPARE(m->command("WIN_FILE_VIEW")->isEnabled(), fileView);
    }

    void valueTexts()
    {
        IniMng *ini = IniMng::instance();
        // Sizes are stored in bytes and shown in units of 1048576: 1073741824 / 1048576 = 1024 and
        // 3145728000 / 1048576 = 3000.
        ini->setUInt64(APP_MAX_SIZE, 1073741824ull);
        ini->setUInt64(CACHE_APP_MAX_SIZE, 3145728000ull);
        // 0 is shown as "inf", and so is the -1 that translatedMenus stores.
        ini->setInt(VIEW_LIMIT_EDGE, 0);
        // The edge and the node threshold get different values, 7 and 3, so a text that took its
        // number from the wrong setting would fail.
        ini->setInt(VIEW_EDGE_FILTER_LEVEL_VAL, 7);
        ini->setInt(VIEW_NODE_FILTER_LEVEL_VAL, 3);
        ini->setDouble(VIEW_SIM_VAL_LIMIT_VIEW, 0.75);
        ini->setInt(VIEW_THUMBNAIL_SIZE_W, 48);
        ini->setInt(VIEW_THUMBNAIL_SIZE_H, 40);
        ini->setBool(VIEW_NODE_COMP_INV_ORDER, true);
        ini->setInt(N_THREAD, 6);
        MWKivoBase window;
        MainMenus *m = window.menus();
        QCOMPARE(m->command("OPT_APP_SIZE")->text(), QString("Max App Size [MB] ... (1024)"));
        QCOMPARE(m->command("OPT_CACHE_APP_SIZE")->text(), QString("Cache App Size [MB] ... (3000)"));
        QCOMPARE(m->command("OPT_N_THREAD")->text(), QString("Num Thread ... (6)"));
        QCOMPARE(m->menuEdgeLimit->title(), QString("Edge Num Limit (inf)"));
        QCOMPARE(m->command("VIEW_EDGE_FILTER_THRESHOLD")->text(), QString("Threshoold ... (7)"));
        QCOMPARE(m->command("VIEW_NODE_FILTER_THRESHOLD")->text(), QString("Threshold ... (3)"));
        QCOMPARE(m->lEdgeFilter.at(1)->text(), QString("Equal (Lv==7)"));
        QCOMPARE(m->lNodeFilter.at(4)->toolTip(), QString("Only under level 3"));
        QCOMPARE(m->lNodeFilter.at(5)->text(), QString("Equal Both (LvA==LvB)"));
        QCOMPARE(m->command("VIEW_SIM_VAL_LIMIT_VIEW")->text(), QString("Sim Value Limit View ... (0.75)"));
        // The limit for new edges is not set in this test; 0.7 is what the settings give without a
        // stored value.
        QCOMPARE(m->command("VIEW_SIM_VAL_LIMIT_EDGE")->toolTip(),
                 QString("Set low sim value to new edge, change from 0.7 to ..."));
        QCOMPARE(m->menuThumbSize->title(), QString("Thumbnail Size (48x40)"));
        QVERIFY(!m->groupThumbSize->checkedAction()); // width and height differ
        // The inverse order swaps the pair in the brackets, so the text names what comes first in
        // the list. With the setting off, further down, the entries return to the normal order, as
        // in "Level (small, big)".
        QCOMPARE(m->lNodeComp.at(3)->text(), QString("Date (new, old)"));
        QCOMPARE(m->lNodeComp.at(0)->toolTip(), QString("Dir/File Path (xyz, abc)"));

        ini->setInt(VIEW_LIMIT_EDGE, 150);
        ini->setBool(VIEW_NODE_COMP_INV_ORDER, false);
        // The window has already built its texts from the old values; this call makes it read the
        // settings again.
        window.updateMenu();
        QCOMPARE(m->menuEdgeLimit->title(), QString("Edge Num Limit (150)"));
        QCOMPARE(m->lNodeComp.at(2)->text(), QString("Level (small, big)"));
    }

    void checksFromSettings()
    {
        IniMng *ini = IniMng::instance();
        // 0 is not a value any of these entries stands for. The window falls back to a known one,
        // checks its entry and also writes it to the settings: 1 for VIEW_NODE_COMP and COMP_TYPE,
        // 2 for VIEW_NODE_NAME.
        ini->setInt(VIEW_NODE_COMP, 0);
        ini->setInt(VIEW_NODE_NAME, 0);
        ini->setInt(VIEW_LIMIT_EDGE, 500);
        ini->setInt(VIEW_THUMBNAIL_SIZE_W, 64);
        ini->setInt(VIEW_THUMBNAIL_SIZE_H, 64);
        ini->setBool(VIEW_THUMBNAIL, false);
        ini->setBool(VIEW_COL_NAME_B, false);
        ini->setInt(COMP_TYPE, 0);
        MWKivoBase window;
        MainMenus *m = window.menus();
        QCOMPARE(m->groupNodeComp->checkedAction(), m->lNodeComp.at(0));
        QCOMPARE(IniMng::getInt(VIEW_NODE_COMP), 1);
        QCOMPARE(m->groupNodeName->checkedAction(), m->lNodeName.at(1));
        QCOMPARE(IniMng::getInt(VIEW_NODE_NAME), 2);
        // Index 2 follows from the order No-Limit, 150, 500; likewise 64 x 64 is index 1 of the
        // thumbnail sizes.
        QCOMPARE(m->groupEdgeLimit->checkedAction(), m->lEdgeLimit.at(2));
        QCOMPARE(m->groupThumbSize->checkedAction(), m->lThumbSize.at(1));
        QCOMPARE(IniMng::getInt(COMP_TYPE), 1);
        QCOMPARE(m->groupTarget->checkedAction(), m->lTarget.at(0));
        // With thumbnails switched off, both the command that rebuilds them and the check for
        // their column are greyed out.
        QVERIFY(!m->command("EDIT_RE_THUMB")->isEnabled());
        QVERIFY(!m->command("VIEW_COL_THUMB_A")->isEnabled());
        QVERIFY(!m->command("VIEW_COL_NAME_B")->isChecked());
        QVERIFY(m->command("VIEW_COL_NAME_A")->isChecked());
        QCOMPARE(m->groupSimType->checkedAction(), m->lSimType.at(0));
    }

    // A stored feature type the group searches do not know (a hand-edited
    // settings file) shows the one they use instead.
    void unknownFeatureTypeChecksBound2_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("9") << 9;
        QTest::newRow("0") << 0;
        // An extreme case for code that turns the type into an index: subtracting 1 from this
        // value, or negating it, overflows an int.
        QTest::newRow("lowest int") << int(INT_MIN);
    }
    void unknownFeatureTypeChecksBound2()
    {
        QFETCH(int, stored);
        IniMng *ini = IniMng::instance();
        ini->setInt(GRP_SIM_TYPE, stored);
        // The type is stored once on its own and once for each mode in the list. Both get the
        // unknown value, so neither can supply a valid one in place of the other.
        ini->setIntList(GRP_SIM_TYPE_LIST, QList<int>(ini->valStringList(FRM_MODE_LIST).size(), stored));
        MWKivoBase window;
        MainMenus *m = window.menus();
        QCOMPARE(m->groupFeatureType->checkedAction(), m->lFeatureType.at(1));
    }

    // Five recent files, the first and third gone: three entries, list kept.
    void recentFiles()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < 5; ++i) {
            paths.append(dir.filePath(QString("r%1.bf.kivo").arg(i)));
            QFile f(paths.last());
            // Opening for writing creates the empty file. All five must exist before the window is
            // built, because the constructor drops vanished paths from the stored list.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        IniMng::instance()->setStringList(RECENT_FILE_LIST, paths);
        MWKivoBase window;
        MainMenus *m = window.menus();
        // The entries are made once, more than there are files, and are shown or hidden as needed.
        QCOMPARE(m->lRecent.size(), 8);
        QVERIFY(QFile::remove(paths.at(0)));
        QVERIFY(QFile::remove(paths.at(2)));
        window.updateMenu();
        QStringList shown;
        for (QAction *entry : m->lRecent) {
            if (entry->isVisible())
                shown.append(entry->data().toString());
        }
        QCOMPARE(shown, QStringList({paths.at(1), paths.at(3), paths.at(4)}));
        // The visible entries close up: with r0 gone, the first entry shows r1 instead of leaving
        // a gap.
        QCOMPARE(m->lRecent.at(0)->text(), QString("r1.bf.kivo"));
        // updateMenu() only hides the entries of missing files; the stored list still has all five
        // paths.
        QCOMPARE(IniMng::getStringList(RECENT_FILE_LIST), paths);
        QVERIFY(m->command("FILE_CLEAR_RECENT")->isVisible());

        for (const QString &p : paths)
            QFile::remove(p);
        window.updateMenu();
        for (QAction *entry : m->lRecent)
            QVERIFY(!entry->isVisible());
        QVERIFY(!m->command("FILE_CLEAR_RECENT")->isVisible());

        // A window built now drops the vanished paths from the stored list.
        QFile f(paths.at(3));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Only r3 was created again, so of the five stored paths it is the one that this
        // constructor keeps.
        MWKivoBase again;
        QCOMPARE(IniMng::getStringList(RECENT_FILE_LIST), QStringList({paths.at(3)}));
    }

    void noRecentEntriesWithMaxZero()
    {
        IniMng::instance()->setInt(RECENT_FILE_MAX, 0);
        IniMng::instance()->setStringList(RECENT_FILE_LIST, {"/no/such/file.bf.kivo"});
        MWKivoBase window;
        QVERIFY(window.menus()->lRecent.isEmpty());
        // With a maximum of 0 the constructor leaves the stored list alone, even though its only
        // path does not exist.
        QCOMPARE(IniMng::getStringList(RECENT_FILE_LIST), QStringList({"/no/such/file.bf.kivo"}));
    }

    // Range 0..1000: step 5, single steps from the rewrite at 980 on (at 985).
    void progressRewrites()
    {
        MWKivoBase window;
        StatusProgress *status = window.statusProgress();
        window.slotStatusProgressStart("work");
        QVERIFY(!status->progressBar()->isHidden());
        QVERIFY(!status->stopButton()->isHidden());
        QVERIFY(status->infoLabel()->isHidden());
        window.slotStatusProgressRange(0, 1000);
        // The step is the distance between two rewrites of the text, here 1000 / 200 = 5.
        QCOMPARE(status->step(), 5);
        QList<int> rewritten;
        for (int v = 0; v <= 1000; ++v) {
            // setValue() returns true when it rewrote the text. The bar itself must follow every
            // value, as the next check shows.
            if (status->setValue(v))
                rewritten.append(v);
            QCOMPARE(status->progressBar()->value(), v);
        }
        // That makes 197 rewrites from 0 to 980 and 16 from 985 to 1000. The values 981 to 984 are
        // skipped because the distance of 5 still applies after the rewrite at 980.
        QList<int> expected;
        for (int v = 0; v <= 980; v += 5)
            expected.append(v);
        for (int v = 985; v <= 1000; ++v)
            expected.append(v);
        QCOMPARE(rewritten, expected);
        // The time already past depends on the machine, so the comparison stops before it.
        QVERIFY(status->stepLabel()->text().startsWith("work  1000 / 1000, rest 0, past "));
        QVERIFY(!status->stepLabel()->isHidden());
        window.resize(900, 300);
        // The picture is there to be looked at; the test does not depend on whether it could be
        // saved.
        window.grab().save(QDir::temp().filePath("kivo-status-step.png"));
        // A menu entry's tip (and the empty one as the pointer leaves it)
        // takes the message, not the step's text.
        for (const QString &tip : {QString("Exit the application"), QString()}) {
            QStatusTipEvent event(tip);
            QCoreApplication::sendEvent(&window, &event);
            QCOMPARE(window.statusBar()->currentMessage(), tip);
            QVERIFY(status->stepLabel()->text().startsWith("work  1000 / 1000, rest 0, past "));
        }

        window.slotStatusProgressEnd("done");
        QCOMPARE(window.statusBar()->currentMessage(), QString("done"));
        QVERIFY(status->stepLabel()->isHidden());
        QVERIFY(status->progressBar()->isHidden());
        QVERIFY(status->stopButton()->isHidden());
        QVERIFY(!status->infoLabel()->isHidden());
    }

    // A new range paints the bar with the rest of the window at the next
    // turn of the event loop, not inside the call (where the whole window,
    // waiting for its paint, was painted with it); a new value still paints
    // it at once, for a step that runs on the window's thread.
    void progressRangePaintsLater()
    {
        MWKivoBase window;
        window.resize(900, 300);
        window.show();
        // A window that is not on screen gets no paint events, so the counts below mean something
        // only after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QProgressBar *bar = window.statusProgress()->progressBar();
        PaintCount painted(bar);
        window.slotStatusProgressStart("work");
        window.slotStatusProgressRange(0, 100);
        QTRY_VERIFY(painted.n > 0);
        window.slotStatusProgressSetVal(50);
        // Delivers the paints still pending from the calls above; otherwise they would be counted
        // after the reset to 0.
        QCoreApplication::processEvents();
        painted.n = 0;
        window.slotStatusProgressRange(0, 0); // a reset: busy
        // No event has been processed since the call, so a count above 0 could only come from a
        // paint inside it. The next line lets the event loop run and expects the paint then.
        QCOMPARE(painted.n, 0);
        QTRY_VERIFY(painted.n > 0);
        window.slotStatusProgressRange(0, 100);
        QCoreApplication::processEvents();
        painted.n = 0;
        window.slotStatusProgressSetVal(60);
        // Again no event loop in between, but here the paint must already have happened within the
        // call.
        QVERIFY(painted.n > 0);
        QCOMPARE(bar->value(), 60);
        window.slotStatusProgressEnd("done");
    }

    // The rows fit a step of max / 200 held between 1 and 100: 300 gives 1, 10000 gives 50, 20000
    // gives 100, and 5000000 stays at 100 instead of 25000.
    void progressSteps_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("step");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("300") << 300 << 1;
        QTest::newRow("10000") << 10000 << 50;
        QTest::newRow("20000") << 20000 << 100;
        QTest::newRow("5000000") << 5000000 << 100;
    }
    void progressSteps()
    {
        QFETCH(int, max);
        QFETCH(int, step);
        MWKivoBase window;
        window.slotStatusProgressStart("x");
        window.slotStatusProgressRange(0, max);
        QCOMPARE(window.statusProgress()->step(), step);
        // Values near the top of a large range do not overflow the 97 % test.
        window.slotStatusProgressSetVal(max);
        // Every row ends with a step of 1: the larger ranges drop to it near their end, while 0
        // and 300 had it from the start.
        QCOMPARE(window.statusProgress()->step(), max > 300 ? 1 : step);
    }

    void progressFigures_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("past");
        QTest::addColumn<QString>("text");
        // At value 0 there is no rate to estimate from, so the rest is given as 0. The 3.5 seconds
        // past are cut to 3, not rounded.
        QTest::newRow("start") << 0 << 3.5 << "  0 / 1000, rest 0, past 3";
        // Half of the range took 100 seconds, so the other half is expected to take 100 more,
        // written as 01:40.
        QTest::newRow("half") << 500 << 100.0 << "  500 / 1000, rest 01:40, past 01:40";
    }
    void progressFigures()
    {
        QFETCH(int, value);
        QFETCH(double, past);
        QFETCH(QString, text);
        QCOMPARE(StatusProgress::figures(value, 1000, past), text);
    }

    // The window's texts follow the installed program translation.
    void translatedMenus_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("edgeLimit");
        QTest::newRow("en") << "en" << "&File" << "Edge Num Limit (inf)";
        QTest::newRow("ja") << "ja" << QString::fromUtf8("ファイル(&F)") << QString::fromUtf8("表示ペア数の上限 (なし)");
    }
    void translatedMenus()
    {
        QFETCH(QString, lang);
        QFETCH(QString, file);
        QFETCH(QString, edgeLimit);
        const QString qm = QFileInfo(qEnvironmentVariable("KIVO_BIN")).dir().filePath("kivo_" + lang + ".qm");
        if (!QFile::exists(qm))
            QSKIP("the program's translations are not built next to it");
        QTranslator translator;
        QVERIFY(translator.load(qm));
        QCoreApplication::installTranslator(&translator);
        IniMng::instance()->setInt(VIEW_LIMIT_EDGE, -1);
        MWKivoBase window;
        // The window looked up its texts while it was being constructed, so the checks below still
        // see the translated ones.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(menuBarTitles(window).at(1), file);
        QCOMPARE(window.menus()->menuEdgeLimit->title(), edgeLimit);
        // The key must be the same in both languages; only the texts are translated.
        QCOMPARE(window.menus()->command("FILE_ADD")->shortcut(), QKeySequence("Ctrl+A"));
    }

    void dataInfoShownWhenAsked()
    {
        RecordingViews rec;
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_GROUP"});
        IniMng::instance()->setBool(ALWAYS_VIEW_DATA_INFO, true);
        MWKivoBase window;
        QVERIFY(!window.statusProgress()->infoLabel()->isHidden());
        window.slotSearchMode(window.modeActions().at(1));
        QCOMPARE(window.statusProgress()->infoLabel()->text(), QString("info 17"));
        IniMng::instance()->setBool(ALWAYS_VIEW_DATA_INFO, false);
        window.slotSearchMode(window.modeActions().at(0));
        // The switch back to mode 1 would have made the text "info 1". The old text shows that the
        // view was not asked, and that the setting is read at the switch.
        QCOMPARE(window.statusProgress()->infoLabel()->text(), QString("info 17"));
    }

    // Undo and Redo follow the history, step one command each, and say in
    // the status bar when a step failed; the close ends the history.
    void undoRedoFollowHistory()
    {
        releaseUndoTargets();
        RecordingViews rec;
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE"});
        MWKivoBase window;
        QAction *undo = window.menus()->command("EDIT_UNDO");
        QAction *redo = window.menus()->command("EDIT_REDO");
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        int steps = 0;
        bool undoFails = false;
        // Each push runs the command's redo(), so the counter stands at 2 before the first undo.
        QVERIFY(CmdMng::push(new CountedCmd(&steps, &undoFails)));
        QVERIFY(CmdMng::push(new CountedCmd(&steps, &undoFails)));
        QVERIFY(undo->isEnabled() && !redo->isEnabled());
        undo->trigger();
        QCOMPARE(steps, 1);
        QVERIFY(undo->isEnabled() && redo->isEnabled());
        undo->trigger();
        undo->trigger(); // nothing left: no step
        QCOMPARE(steps, 0);
        QVERIFY(!undo->isEnabled() && redo->isEnabled());
        redo->trigger();
        QCOMPARE(steps, 1);
        undoFails = true;
        undo->trigger();
        QCOMPARE(steps, 1);
        // The failed command stays in the history and can be tried again; the counter above did
        // not move either.
        QVERIFY(undo->isEnabled());
        QVERIFY(window.statusBar()->currentMessage().contains("BF Node Delete /x.png"));
        // The history is shared by the whole program and its commands point to local variables of
        // this test, so it has to be emptied before the function returns.
        QVERIFY(window.close());
        QVERIFY(!CmdMng::canUndo() && !CmdMng::canRedo());
    }

    // The keys of Undo and Redo work in a view's own windows (a file view)
    // as in the main window; while a step of the history still runs they
    // are grey and a press says that the window is busy.
    void undoKeysInTheViewsWindows()
    {
        releaseUndoTargets();
        RecordingViews rec;
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE"});
        MWKivoBase window;
        QDialog fileView;
        window.currentFrm()->attachWindowKeys(&fileView);
        int steps = 0;
        bool undoFails = false;
        QVERIFY(CmdMng::push(new CountedCmd(&steps, &undoFails)));
        QVERIFY(CmdMng::push(new CountedCmd(&steps, &undoFails)));
        fileView.show();
        fileView.activateWindow();
        // Shortcuts reach only the active window, so the key presses must wait until the dialog is
        // it.
        QVERIFY(QTest::qWaitForWindowActive(&fileView));
        QTest::keyClick(&fileView, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(steps, 1);
        QTest::keyClick(&fileView, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(steps, 2);

        // The push succeeds although the step is not finished; from here until finishStep() no
        // other step may start.
        QVERIFY(CmdMng::push(new WaitingCmd));
        QVERIFY(CmdMng::isStepping());
        QVERIFY(!window.menus()->command("EDIT_UNDO")->isEnabled());
        // Clears any earlier message, so that "Busy" can only come from the key press that
        // follows.
        window.statusBar()->clearMessage();
        QTest::keyClick(&fileView, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(window.statusBar()->currentMessage().startsWith("Busy"), qPrintable(window.statusBar()->currentMessage()));
        QCOMPARE(steps, 2);
        CmdMng::finishStep(true, QString());
        QVERIFY(window.menus()->command("EDIT_UNDO")->isEnabled());
        // The finished WaitingCmd is on top of the history, and its undo changes no count. The
        // second press undoes a CountedCmd and takes the counter from 2 to 1.
        QTest::keyClick(&fileView, Qt::Key_Z, Qt::ControlModifier); // the waiting one
        QTest::keyClick(&fileView, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(steps, 1);
        fileView.hide();
        QVERIFY(window.close());
    }
};

// Supplies a main() that creates the QApplication needed by the widgets and then runs the test
// slots.
QTEST_MAIN(TestMainMenus)
#include "test_mainmenus.moc"
