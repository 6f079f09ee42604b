/*
 * Builds up to six toolbars from settings lists and fills the two drop-down buttons they can hold.
 * The constructor calls build() once per toolbar, and build() hands each name to addEntry(), which
 * turns it into a shared menu action, a labelled copy, a button menu or a separator. The actions
 * come from MainMenus, so the menus must exist first. The mode button's menu stays empty until
 * refillMatchMode() runs.
 */
#include "mainwindow/MainToolBars.h"

#include "app/IniMng.h"
#include "app/ModeMng.h"
#include "mainwindow/MainMenus.h"

#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace {

// The menu-id names whose toolbar entry is the menu action itself (or a
// labelled copy of it): ids 2..20 and 22..26.
bool isCommandId(int id)
{
    return (id >= 2 && id <= 20) || (id >= 22 && id <= 26);
}

} // namespace

MainToolBars::MainToolBars(QMainWindow *window, MainMenus *menus)
    : pWindow(window)
    , pMenus(menus)
{
    build(TOOLBAR_SYS_ID, TOOLBAR_SYS_LBL, tr("System"));
    build(TOOLBAR_BIN_ID, TOOLBAR_BIN_LBL, tr("Mode Bin"));
    build(TOOLBAR_OPENCV_ID, TOOLBAR_OPENCV_LBL, tr("Mode OpenCV"));
    build(TOOLBAR_USER0_ID, TOOLBAR_USER0_LBL, tr("User0"));
    build(TOOLBAR_USER1_ID, TOOLBAR_USER1_LBL, tr("User1"));
    build(TOOLBAR_USER2_ID, TOOLBAR_USER2_LBL, tr("User2"));
}

void MainToolBars::build(int entriesKey, int labelsKey, const QString &name)
{
    const QStringList entries = IniMng::getStringList(entriesKey);
    if (entries.isEmpty())
        return;
    QStringList labels = IniMng::getStringList(labelsKey);
    auto *bar = new QToolBar(name, pWindow);
    bar->setObjectName(name);
    bar->hide();
    pWindow->addToolBar(Qt::TopToolBarArea, bar);
    pMenus->menuToolbar->addAction(bar->toggleViewAction());
    // One label is used up per entry, separators and buttons included, so positions stay paired.
    // With three entries and one label, the first entry gets the label and the other two get an
    // empty string.
    for (const QString &entry : entries)
        addEntry(bar, entry, labels.isEmpty() ? QString() : labels.takeFirst());
    toolBars.append(bar);
}

void MainToolBars::addEntry(QToolBar *bar, const QString &name, const QString &label)
{
    // An id outside 1 to 27 matches no branch below, so that name adds nothing to the bar.
    const int id = menuIdFromName(name.toLatin1().constData());
    if (id == 1) {
        bar->addAction(matchModeButton());
    } else if (id == 21) {
        bar->addAction(viewSimTypeButton());
    } else if (id == 27) {
        bar->addSeparator();
    } else if (isCommandId(id)) {
        QAction *action = pMenus->registry.action(name);
        if (label.isEmpty()) {
            bar->addAction(action);
            return;
        }
        // A copy of its own: never locked or disabled with the menu entry,
        // and it runs whatever the entry runs.
        auto *copy = new QAction(label, pWindow);
        // Emitting the signal directly skips the enabled test that trigger() makes. With the
        // action as context object, the connection ends when the action is destroyed.
        QObject::connect(copy, &QAction::triggered, action, [action] { emit action->triggered(false); });
        bar->addAction(copy);
    }
}

QAction *MainToolBars::matchModeButton()
{
    if (!menuMatchMode) {
        menuMatchMode = new QMenu(tr("MatchMode"), pWindow);
        CommandRegistry::connectIfHandled(menuMatchMode->menuAction(), "triggered()", pWindow,
                                          "slotTBDMenuMatchMode()");
    }
    return menuMatchMode->menuAction();
}

QAction *MainToolBars::viewSimTypeButton()
{
    if (!menuViewSimType) {
        menuViewSimType = new QMenu(tr("ViewSimType"), pWindow);
        // These are the menu's own actions, so checks and enabling show in both places. The list
        // must not be empty, since first() is taken without a test.
        const QList<QAction *> &kinds = pMenus->lSimType;
        menuViewSimType->addAction(kinds.first());
        menuViewSimType->addSeparator();
        for (int i = 1; i < kinds.size(); ++i)
            menuViewSimType->addAction(kinds.at(i));
        CommandRegistry::connectIfHandled(menuViewSimType->menuAction(), "triggered()", pWindow,
                                          "slotTBDMenuViewSimType()");
    }
    return menuViewSimType->menuAction();
}

void MainToolBars::refillMatchMode()
{
    if (!menuMatchMode)
        return;
    // Emptying first keeps entries of an earlier fill from staying on when the mode list has
    // become shorter. With five entries and a mode list of three, the first three are shown.
    menuMatchMode->clear();
    const QList<QAction *> entries = pMenus->menuMatchMode->actions();
    const int max = IniMng::getStringList(FRM_MODE_LIST).size();
    for (int i = 0; i < entries.size() && i < max; ++i)
        menuMatchMode->addAction(entries.at(i));
}
