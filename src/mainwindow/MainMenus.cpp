/*
 * Fills the window's menu bar in one pass. The constructor sets up the command registry first,
 * because the build steps then fetch their plain entries from it by name. Choices are made here
 * instead: each goes into an action group, whose triggered signal is tied to a window slot, into a
 * menu, and into a list that follows the order of the calls. Settings are read while building, so
 * a later change does not add or remove entries. The mode menus are left empty for the window to
 * fill.
 */
#include "mainwindow/MainMenus.h"

#include "app/IniMng.h"
#include "mainwindow/RecentFiles.h"

#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

namespace {

// The slot is plain signature text, so the compiler does not notice a wrong name. The group
// belongs to the window, not to the menu that shows its entries.
QActionGroup *exclusiveGroup(QMainWindow *window, const char *slot)
{
    auto *group = new QActionGroup(window);
    group->setExclusive(true);
    CommandRegistry::connectIfHandled(group, "triggered(QAction*)", window, slot);
    return group;
}

// A plain 16 by 16 square of the colour. QPixmap needs the QApplication to exist, so the menus
// cannot be built before it.
QIcon colourIcon(const char *colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(QLatin1String(colour)));
    return QIcon(pixmap);
}

} // namespace

MainMenus::MainMenus(QMainWindow *window)
    : registry(window)
{
    // These steps do not depend on each other; the order on the bar is set below, once all the
    // menu pointers are filled.
    buildSearch(window);
    buildFile(window);
    buildEdit(window);
    buildView(window);
    buildOption(window);
    buildWindowHelp(window);

    QMenuBar *bar = window->menuBar();
    // Without ZUD the Search menu is still built, since createFrm fills its mode submenu and
    // lockedEntries uses it.
    if (IniMng::getBool(ZUD))
        bar->addMenu(menuSearch);
    for (QMenu *menu : {menuMatchMode, menuFile, menuEdit, menuView, menuOption, menuWindow, menuHelp})
        bar->addMenu(menu);
}

// Makes one checkable entry. Its place in list is the number the settings know it by, so a new
// entry in front of others shifts their stored meaning. Nothing is checked here. The action is
// returned so that a caller can add an icon or hide it.
QAction *MainMenus::choice(QMainWindow *window, QMenu *menu, QActionGroup *group,
                           QList<QAction *> &list, const QString &text, const QString &tip)
{
    auto *action = new QAction(text, window);
    action->setStatusTip(tip);
    action->setCheckable(true);
    group->addAction(action);
    menu->addAction(action);
    list.append(action);
    return action;
}

void MainMenus::buildSearch(QMainWindow *window)
{
    menuSearch = new QMenu(tr("&Search"), window);
    menuSearchTarget = menuSearch->addMenu(tr("Target"));
    groupTarget = exclusiveGroup(window, "slotSearchTarget(QAction*)");
    choice(window, menuSearchTarget, groupTarget, lTarget, tr("Self"), tr("Set Search Self-Relation"));
    choice(window, menuSearchTarget, groupTarget, lTarget, tr("Query"),
           tr("Set Search Stored Data v.s. Query"));
    menuSearch->addSeparator();
    menuSearchMode = menuSearch->addMenu(tr("Mode"));
    menuSearch->addAction(command("SEARCH_CONVERT"));
    menuSearch->addSeparator();
    menuSearch->addAction(command("EXIT"));

    // Filled by the window when it makes its views.
    menuMatchMode = new QMenu(tr("&MatchMode"), window);
    // The group and its connection outlast the modes: createFrm adds the entries and
    // clearModeEntries takes them out.
    groupMode = exclusiveGroup(window, "slotMatchModeGroup(QAction*)");
}

void MainMenus::buildFile(QMainWindow *window)
{
    const bool debug = IniMng::getBool(DDEBUG);
    menuFile = new QMenu(tr("&File"), window);
    menuFile->addAction(command("FILE_LOAD"));
    menuFile->addAction(command("FILE_SAVE"));
    // Built in either case, because lockedEntries asks for its menu action. Without DDEBUG only
    // the save-by-name command is shown, directly in the File menu.
    menuSaveAs = new QMenu(tr("Save As ..."), window);
    menuSaveAs->addAction(command("FILE_SAVE_AS_NAME"));
    menuSaveAs->addAction(command("FILE_SAVE_AS_COMP"));
    menuSaveAs->addAction(command("FILE_SAVE_AS_USE_CACHE"));
    if (debug)
        menuFile->addMenu(menuSaveAs);
    else
        menuFile->addAction(command("FILE_SAVE_AS_NAME"));
    menuFile->addSeparator();
    // The recent entries are appended to menuFile by the call itself, so its place here fixes
    // theirs, and menuFile has to exist by now.
    buildRecentEntries(window);
    menuFile->addAction(command("FILE_CLEAR_RECENT"));
    menuFile->addSeparator();
    menuFile->addAction(command("FILE_ADD"));
    menuFile->addSeparator();
    menuFile->addAction(command("FILE_CLEAR"));
    menuFile->addAction(command("FILE_CLEAR_ALL"));
    if (debug) {
        menuFile->addAction(command("FILE_CLEAR_CACHE"));
        menuFile->addAction(command("FILE_CLEAR_CACHE_ALL"));
        menuFile->addSeparator();
        menuFile->addAction(command("FILE_SIM_RESULT"));
        menuFile->addAction(command("FILE_JUDGE_SIM"));
    }
}

void MainMenus::buildRecentEntries(QMainWindow *window)
{
    groupRecent = exclusiveGroup(window, "slotFileRecentFile(QAction*)");
    // The helper is used for its connection only; recent files are commands to run, not a choice
    // to hold, so the exclusive rule is taken off.
    groupRecent->setExclusive(false);
    const int max = IniMng::getInt(RECENT_FILE_MAX);
    const QStringList stored = IniMng::getStringList(RECENT_FILE_LIST);
    const QStringList kept = RecentFiles::pruneStored(stored, max);
    // The settings are written only when pruning changed the list.
    if (kept != stored)
        IniMng::instance()->setStringList(RECENT_FILE_LIST, kept);
    const QStringList shown = RecentFiles::shownPaths(kept, max);
    // Makes max entries whether or not there are paths for them. value(i) gives an empty path past
    // the end: with max 5 and two paths, entries 2 to 4 get an empty string. A max of 0 or less
    // makes none.
    for (int i = 0; i < max; ++i) {
        auto *action = new QAction(window);
        groupRecent->addAction(action);
        menuFile->addAction(action);
        lRecent.append(action);
        RecentFiles::showEntry(action, shown.value(i));
    }
}

void MainMenus::buildEdit(QMainWindow *window)
{
    menuEdit = new QMenu(tr("&Edit"), window);
    menuEdit->addAction(command("EDIT_UNDO"));
    menuEdit->addAction(command("EDIT_REDO"));
    menuEdit->addSeparator();
    menuEdit->addAction(command("EDIT_SELECT_ALL"));
    menuEdit->addSeparator();
    for (const char *name : {"EDIT_RE_THUMB", "EDIT_RE_VIEW", "EDIT_RE_EDGE", "EDIT_RE_NODE", "EDIT_RE_TARGET"})
        menuEdit->addAction(command(name));
    menuEdit->addSeparator();
    menuEdit->addAction(command("EDIT_BASE_DIR"));
    menuEdit->addSeparator();
    menuEdit->addAction(command("EDIT_RENODE_REPAIR"));
    menuFeatureType = menuEdit->addMenu(tr("Feature Type"));
    // Its handler is slotViewGrpSimType; the similar slotViewSimType serves the Sim Filter menu.
    groupFeatureType = exclusiveGroup(window, "slotViewGrpSimType(QAction*)");
    choice(window, menuFeatureType, groupFeatureType, lFeatureType, tr("FIRST"), tr("First Image Feature"));
    choice(window, menuFeatureType, groupFeatureType, lFeatureType, tr("BOUND2"),
           tr("First,Second, (n-1), n Image Feature"));
    choice(window, menuFeatureType, groupFeatureType, lFeatureType, tr("FULL"), tr("Full Image Feature"));
    menuEdit->addSeparator();
    for (const char *name : {"EDIT_NODE_LEVEL_PLUS", "EDIT_NODE_LEVEL_MINUS", "EDIT_NODE_LEVEL_CUSTOM"})
        menuEdit->addAction(command(name));
    menuEdit->addSeparator();
    for (const char *name : {"EDIT_EDGE_LEVEL_PLUS", "EDIT_EDGE_LEVEL_MINUS", "EDIT_EDGE_LEVEL_CUSTOM"})
        menuEdit->addAction(command(name));
    menuEdit->addSeparator();
    menuEdit->addAction(command("EDIT_NODE_ZIP"));
}

void MainMenus::buildView(QMainWindow *window)
{
    menuView = new QMenu(tr("&View"), window);
    menuToolbar = menuView->addMenu(tr("Toolbar"));
    menuView->addSeparator();
    menuView->addAction(command("VIEW_RESIZE_RC"));
    menuView->addSeparator();

    menuSimFilter = menuView->addMenu(tr("Sim Filter"));
    groupSimType = exclusiveGroup(window, "slotViewSimType(QAction*)");
    // Takes position 0, so a kind at index i of the table below gets position i + 1: Subset, index
    // 3, is lSimType[4]. Separators are in no list and do not count.
    choice(window, menuSimFilter, groupSimType, lSimType, tr("No filter"), tr("No filter"));
    menuSimFilter->addSeparator();
    struct Kind {
        const char *text;
        const char *tip;
        const char *colour;
    };
    // QT_TR_NOOP only marks the texts for translation; tr() looks them up when the entries are
    // made. Two texts occur twice, Complete Match at rows 0 and 5 and Same Cont, Diff FName at
    // rows 2 and 6, so handlers have to tell entries apart by position, not by text.
    const Kind kinds[] = {
        {QT_TR_NOOP("Complete Match"), QT_TR_NOOP("Same MD5; fname; dname"), "#32cd32"},
        {QT_TR_NOOP("Same Cont, Diff DName"), QT_TR_NOOP("Same MD5; fname, Diff dname"), "#c0ffc0"},
        {QT_TR_NOOP("Same Cont, Diff FName"), QT_TR_NOOP("Same MD5, Diff fname"), "#ffffc0"},
        {QT_TR_NOOP("Subset"), QT_TR_NOOP("Other include Another"), "#ffd0a0"},
        {QT_TR_NOOP("Same Part"), QT_TR_NOOP("Same a number of file's MD5"), "#ffc0c0"},
        {QT_TR_NOOP("Complete Match"), QT_TR_NOOP("Same MD5; fname"), "#c0ffc0"},
        {QT_TR_NOOP("Same Cont, Diff FName"), QT_TR_NOOP("Same MD5, Diff fname"), "#ffffc0"},
    };
    for (const Kind &k : kinds)
        choice(window, menuSimFilter, groupSimType, lSimType, tr(k.text), tr(k.tip))
            ->setIcon(colourIcon(k.colour));
    menuView->addAction(command("VIEW_SIM_VAL_LIMIT_VIEW"));
    menuView->addAction(command("VIEW_SIM_VAL_LIMIT_EDGE"));
    buildViewChoices(window);

    menuViewColumn = menuView->addMenu(tr("View column"));
    for (const char *name : {"VIEW_COL_THUMB_A", "VIEW_COL_NAME_A", "VIEW_COL_LEVEL_A", "VIEW_COL_THUMB_B",
                             "VIEW_COL_NAME_B", "VIEW_COL_LEVEL_B", "VIEW_COL_SIM_VAL", "VIEW_COL_SIM_LV"}) {
        QAction *column = command(name);
        // Checked before the handlers hear of it, so no column slot runs here.
        const QSignalBlocker quiet(column);
        column->setChecked(true);
        menuViewColumn->addAction(column);
        lViewColumn.append(column);
    }
    menuView->addAction(command("VIEW_THUMBNAIL"));
    menuThumbSize = menuView->addMenu(tr("Thumbnail Size"));
    groupThumbSize = exclusiveGroup(window, "slotViewThumbSize(QAction*)");
    // One number fills both %1 marks: a setting of 100 gives 100 x 100. The text is fixed when the
    // menu is built. The custom entry follows at position 3.
    for (int key : {VIEW_THUMBNAIL_SIZE1, VIEW_THUMBNAIL_SIZE2, VIEW_THUMBNAIL_SIZE3}) {
        const QString text = tr("%1 x %1").arg(IniMng::getInt(key));
        choice(window, menuThumbSize, groupThumbSize, lThumbSize, text, text);
    }
    menuThumbSize->addSeparator();
    choice(window, menuThumbSize, groupThumbSize, lThumbSize, tr("Custom Size ..."), tr("Set Custom Size"));
    menuView->addSeparator();
    menuView->addAction(command("VIEW_INFO"));
}

void MainMenus::buildViewChoices(QMainWindow *window)
{
    menuEdgeFilter = menuView->addMenu(tr("Edge Level Filter"));
    groupEdgeFilter = exclusiveGroup(window, "slotViewEdgeLevelFilter(QAction*)");
    // Not yet in the View menu: the loop below has to fill it along with the edge filter, but it
    // is placed last, after Node Comp.
    menuNodeFilter = new QMenu(tr("Node Level Filter"), window);
    groupNodeFilter = exclusiveGroup(window, "slotViewNodeLevelFilter(QAction*)");
    const char *const filters[][2] = {
        {QT_TR_NOOP("No Filter (All)"), QT_TR_NOOP("No Filter (All)")},
        {QT_TR_NOOP("Equal (Lv==x)"), QT_TR_NOOP("Only equal level")},
        {QT_TR_NOOP("Not Equal (Lv!=x)"), QT_TR_NOOP("Only not equal level")},
        {QT_TR_NOOP("Over (Lv>=x)"), QT_TR_NOOP("Only over level")},
        {QT_TR_NOOP("Under (Lv<=x)"), QT_TR_NOOP("Only under level")},
        {QT_TR_NOOP("Equal Both (LvA==LvB)"), QT_TR_NOOP("Only equal both node level")},
        {QT_TR_NOOP("Not Equal Both (LvA!=LvB)"), QT_TR_NOOP("Only not equal both node level")},
    };
    // Rows 0 to 4 serve both menus; rows 5 and 6, which compare the levels of nodes A and B, only
    // the node filter. A new shared row has to go in front of those two, which moves them up one
    // position in lNodeFilter, and both bounds grow by one.
    for (int i = 0; i < 7; ++i) {
        if (i < 5)
            choice(window, menuEdgeFilter, groupEdgeFilter, lEdgeFilter, tr(filters[i][0]), tr(filters[i][1]));
        choice(window, menuNodeFilter, groupNodeFilter, lNodeFilter, tr(filters[i][0]), tr(filters[i][1]));
    }
    menuEdgeFilter->addSeparator();
    menuEdgeFilter->addAction(command("VIEW_EDGE_FILTER_THRESHOLD"));
    menuNodeFilter->addSeparator();
    menuNodeFilter->addAction(command("VIEW_NODE_FILTER_THRESHOLD"));

    menuEdgeLimit = menuView->addMenu(tr("Edge Num Limit"));
    groupEdgeLimit = exclusiveGroup(window, "slotViewEdgeLimit(QAction*)");
    choice(window, menuEdgeLimit, groupEdgeLimit, lEdgeLimit, tr("No-Limit"), tr("No limit number of view edge"));
    menuEdgeLimit->addSeparator();
    // The five keys have to be consecutive numbers. An entry whose number is 0 or less is hidden,
    // not left out, so the positions hold: with the third number 0, lEdgeLimit[3] is invisible and
    // Custom... is still at 6.
    for (int key = VIEW_LIMIT_EDGE1; key <= VIEW_LIMIT_EDGE5; ++key) {
        const int n = IniMng::getInt(key);
        choice(window, menuEdgeLimit, groupEdgeLimit, lEdgeLimit, QString::number(n),
               tr("Max %1 view edges").arg(n))
            ->setVisible(n > 0);
    }
    menuEdgeLimit->addSeparator();
    choice(window, menuEdgeLimit, groupEdgeLimit, lEdgeLimit, tr("Custom..."), tr("user set maximun value"));
    menuView->addSeparator();

    menuNodeName = menuView->addMenu(tr("Node Name"));
    groupNodeName = exclusiveGroup(window, "slotViewNodeName(QAction*)");
    choice(window, menuNodeName, groupNodeName, lNodeName, tr("Abs"), tr("Absorute"));
    choice(window, menuNodeName, groupNodeName, lNodeName, tr("Rel"), tr("Relation"));
    choice(window, menuNodeName, groupNodeName, lNodeName, tr("Trem"), tr("Terminate"));

    menuNodeComp = menuView->addMenu(tr("Node Comp"));
    // Stands outside the group below, so it can be combined with each of the five choices.
    menuNodeComp->addAction(command("VIEW_NODE_COMP_INVERSE"));
    menuNodeComp->addSeparator();
    groupNodeComp = exclusiveGroup(window, "slotViewNodeComp(QAction*)");
    choice(window, menuNodeComp, groupNodeComp, lNodeComp, tr("Path"), tr("Dir/File Path"));
    choice(window, menuNodeComp, groupNodeComp, lNodeComp, tr("Name"), tr("Dir/File Name"));
    choice(window, menuNodeComp, groupNodeComp, lNodeComp, tr("Level"), tr("Node Level"));
    choice(window, menuNodeComp, groupNodeComp, lNodeComp, tr("Date"), tr("Dir/File timestump"));
    choice(window, menuNodeComp, groupNodeComp, lNodeComp, tr("Size"), tr("Dir/File size [KB]"));
    menuView->addMenu(menuNodeFilter);
    menuView->addSeparator();
}

// Holds only plain commands, so entries can be moved here without touching a stored position.
void MainMenus::buildOption(QMainWindow *window)
{
    menuOption = new QMenu(tr("&Option"), window);
    if (IniMng::getBool(DDEBUG)) {
        menuOption->addAction(command("OPT_NE_MAX"));
        menuOption->addSeparator();
    }
    menuOption->addAction(command("OPT_UNION_DUST"));
    menuOption->addAction(command("OPT_DUST_PATH"));
    menuOption->addAction(command("OPT_CLEAR_DUST"));
    if (IniMng::getBool(ZUD)) {
        menuOption->addAction(command("OPT_LIMIT_MEM"));
        menuOption->addAction(command("OPT_N_THREAD"));
    }
    menuOption->addSeparator();
    menuOption->addAction(command("OPT_AUTO_RESIZE_RC"));
    menuOption->addSeparator();
    menuOption->addAction(command("OPT_FONT"));
    menuOption->addSeparator();
    menuOption->addAction(command("OPT_DEFAULT"));
    menuOption->addAction(command("OPT_SAVE"));
}

void MainMenus::buildWindowHelp(QMainWindow *window)
{
    menuWindow = new QMenu(tr("&Window"), window);
    menuWindow->addAction(command("WIN_FILE_VIEW"));
    menuWindow->addAction(command("WIN_IMAGE_VIEW"));

    menuHelp = new QMenu(tr("&Help"), window);
    menuHelp->addAction(command("HELP_DOC_HTML"));
    // Its handler is QApplication's own, not a slot of the window, so it is connected here by
    // hand. qApp has to exist by then.
    QAction *aboutQt = command("HELP_ABOUT_QT");
    QObject::connect(aboutQt, &QAction::triggered, qApp, &QApplication::aboutQt);
    menuHelp->addAction(aboutQt);
    menuHelp->addAction(command("HELP_LICENSE_LGPL"));
    menuHelp->addAction(command("HELP_LICENSE_OPENCV"));
    menuHelp->addSeparator();
    menuHelp->addAction(command("HELP_VERSION"));
}

// Disabling a menu's own action closes the menu but leaves the actions in it enabled, for instance
// on a toolbar that shows them too. The commands are therefore named one by one as well. The Edit
// menu is not locked as a whole, so commands not named here, such as EDIT_SELECT_ALL, stay usable.
QList<QAction *> MainMenus::lockedEntries() const
{
    // The mode entries (of the Match Mode and the Search menus) and every
    // command that deletes views, switches modes or empties the undo
    // history, besides the file and rebuild commands.
    QList<QAction *> list{menuMatchMode->menuAction(), menuSearchMode->menuAction(), menuFile->menuAction(),
                          menuSaveAs->menuAction()};
    for (const char *name : {"FILE_LOAD", "FILE_SAVE", "FILE_SAVE_AS_NAME", "FILE_SAVE_AS_COMP",
                             "FILE_SAVE_AS_USE_CACHE", "EDIT_RE_VIEW", "EDIT_RE_EDGE", "EDIT_RE_NODE",
                             "EDIT_RE_TARGET", "EDIT_BASE_DIR", "EDIT_NODE_ZIP", "SEARCH_CONVERT",
                             "MODE_CONVERT", "OPT_DEFAULT", "OPT_CLEAR_DUST", "OPT_CACHE_PATH"})
        list.append(command(name));
    return list;
}
