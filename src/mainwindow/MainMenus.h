#pragma once
// The window's menu bar: every menu, submenu, choice group and entry, made
// once when the window is built and kept for its whole life (children of the
// window). DDEBUG and ZUD decide, at that moment only, which entries are put
// into the menus; every action exists either way, so the refresh and the
// handlers never meet a missing one.
//
// The mode entries of &MatchMode and &Search > Mode are the window's own
// (they follow its views); the menus here only hold them.

#include "mainwindow/MenuCommands.h"

#include <QCoreApplication>
#include <QList>

class QActionGroup;
class QMainWindow;
class QMenu;

class MainMenus
{
    Q_DECLARE_TR_FUNCTIONS(MWKivoBase)

public:
    // Builds the menus into window's menu bar; group slots are connected when
    // the window has them (by signature, as for the plain commands).
    explicit MainMenus(QMainWindow *window);

    QAction *command(const char *name) const { return registry.action(QString::fromLatin1(name)); }

    CommandRegistry registry;

    QMenu *menuSearch = nullptr; // in the menu bar only with ZUD
    QMenu *menuSearchTarget = nullptr;
    QMenu *menuSearchMode = nullptr;
    QMenu *menuMatchMode = nullptr;
    QMenu *menuFile = nullptr;
    QMenu *menuSaveAs = nullptr; // in &File only with DDEBUG
    QMenu *menuEdit = nullptr;
    QMenu *menuFeatureType = nullptr;
    QMenu *menuView = nullptr;
    QMenu *menuToolbar = nullptr;
    QMenu *menuSimFilter = nullptr;
    QMenu *menuEdgeFilter = nullptr;
    QMenu *menuEdgeLimit = nullptr;
    QMenu *menuNodeName = nullptr;
    QMenu *menuNodeComp = nullptr;
    QMenu *menuNodeFilter = nullptr;
    QMenu *menuViewColumn = nullptr;
    QMenu *menuThumbSize = nullptr;
    QMenu *menuOption = nullptr;
    QMenu *menuWindow = nullptr;
    QMenu *menuHelp = nullptr;

    // The choice groups and their entries; position in the list = position
    // in the group, which is what the settings store.
    QActionGroup *groupTarget = nullptr;
    QActionGroup *groupMode = nullptr; // filled by the window's views
    QActionGroup *groupRecent = nullptr;
    QActionGroup *groupSimType = nullptr;
    QActionGroup *groupFeatureType = nullptr;
    QActionGroup *groupEdgeFilter = nullptr;
    QActionGroup *groupEdgeLimit = nullptr;
    QActionGroup *groupNodeName = nullptr;
    QActionGroup *groupNodeComp = nullptr;
    QActionGroup *groupNodeFilter = nullptr;
    QActionGroup *groupThumbSize = nullptr;

    QList<QAction *> lTarget;      // Self, Query
    QList<QAction *> lRecent;      // RECENT_FILE_MAX entries, data = the full path
    QList<QAction *> lSimType;     // No filter, kinds 1..7
    QList<QAction *> lFeatureType; // FIRST, BOUND2, FULL
    QList<QAction *> lEdgeFilter;  // 5 choices
    QList<QAction *> lEdgeLimit;   // No-Limit, 5 numbers, Custom...
    QList<QAction *> lNodeName;    // Abs, Rel, Trem
    QList<QAction *> lNodeComp;    // Path, Name, Level, Date, Size
    QList<QAction *> lNodeFilter;  // 7 choices
    QList<QAction *> lThumbSize;   // 3 sizes, Custom Size ...
    QList<QAction *> lViewColumn;  // ThumbA ... Lv (Sim)

    // The entries the menu lock disables while a view changes its data.
    QList<QAction *> lockedEntries() const;

private:
    void buildSearch(QMainWindow *window);
    void buildFile(QMainWindow *window);
    void buildEdit(QMainWindow *window);
    void buildView(QMainWindow *window);
    void buildViewChoices(QMainWindow *window);
    void buildOption(QMainWindow *window);
    void buildWindowHelp(QMainWindow *window);
    void buildRecentEntries(QMainWindow *window);
    // A checkable entry of group, appended to menu and list.
    QAction *choice(QMainWindow *window, QMenu *menu, QActionGroup *group, QList<QAction *> &list,
                    const QString &text, const QString &tip);
};
