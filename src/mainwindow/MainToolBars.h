#pragma once
// The user's toolbars, built from the settings once, right after the menus:
// "System", "Mode Bin", "Mode OpenCV", "User0", "User1", "User2", each from
// its entries list (menu-id names) and its labels list, paired by position.
// A toolbar whose entries list is empty is not made. Toolbars start hidden;
// the stored window state shows and places them (by object name, which is
// the translated toolbar name).

#include <QCoreApplication>
#include <QList>

class MainMenus;
class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

class MainToolBars
{
    Q_DECLARE_TR_FUNCTIONS(MWKivoBase)

public:
    MainToolBars(QMainWindow *window, MainMenus *menus);

    QList<QToolBar *> toolBars;
    // The two menu buttons, made on first use and shared by every toolbar
    // that names them; null when no toolbar asks for them.
    QMenu *menuMatchMode = nullptr;
    QMenu *menuViewSimType = nullptr;

    // Fills the "MatchMode" button's menu with the first entries of &MatchMode,
    // at most as many as FRM_MODE_LIST has entries (run once the mode entries
    // exist).
    void refillMatchMode();

private:
    void build(int entriesKey, int labelsKey, const QString &name);
    void addEntry(QToolBar *bar, const QString &name, const QString &label);
    QAction *matchModeButton();
    QAction *viewSimTypeButton();

    QMainWindow *pWindow;
    MainMenus *pMenus;
};
