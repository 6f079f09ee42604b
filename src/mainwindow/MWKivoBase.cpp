#include "mainwindow/MWKivoBase.h"

#include "app/IniMng.h"
#include "commands/CmdMng.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolBars.h"
#include "mainwindow/MenuRefresh.h"
#include "mainwindow/StatusNotice.h"
#include "mainwindow/StatusProgress.h"
#include "mainwindow/UndoKeys.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QStatusBar>

MWKivoBase::MWKivoBase(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    createMenu();
    createFrm();
    applySetting();
    updateMenu();
}

MWKivoBase::~MWKivoBase()
{
    // Views the close sequence did not delete (a window destroyed without a
    // close) are not children: free them here, the current one out of the
    // centre first.
    deleteViews();
    delete pMenus;
    delete pToolBars;
    delete pStatus;
}

void MWKivoBase::createMenu()
{
    pMenus = new MainMenus(this);
    pToolBars = new MainToolBars(this, pMenus);
    setWindowTitle(QObject::tr("Kivo"));
    pStatus = new StatusProgress(statusBar(), this);
    pNotice = new StatusNotice(statusBar());
    // Every entry of the menus, however reached (menu, shortcut, toolbar),
    // is a command: the notice of the last one's failure goes with it.
    for (QMenu *menu : findChildren<QMenu *>())
        connect(menu, &QMenu::triggered, pNotice, &StatusNotice::clearCommandNotice);
    // Exit's shortcut would go with the File menu, which is off while a view
    // works: held by the window too, it reaches the close, which then waits.
    addAction(pMenus->command("EXIT"));
    // The undo history reports every change, and an edit that failed in the
    // status bar.
    connect(CmdMng::instance(), &CmdMng::sig_updateMenuEdit, this, &MWKivoBase::slotUpdateMenuEdit);
    connect(CmdMng::instance(), &CmdMng::sig_commandFailed, this,
            [this](const QString &mess) { slotStatusMessage(mess); });
    // Undo and Redo reach the history from the file views too, and say so
    // when a step still runs.
    pUndoKeys = new UndoKeys(pMenus->command("EDIT_UNDO"), pMenus->command("EDIT_REDO"),
                             [this] { slotStatusMessage(tr("Busy: the edit that runs must end first")); }, this);
    pUndoKeys->attach(this);
    pContextMenu = new QMenu(tr("Context Menu"), this);
    setAcceptDrops(true);
}

void MWKivoBase::updateMenu()
{
    if (!bSettingApplied)
        return;
    // Every entry the lock takes is on unless the refresh or the cache
    // setting turns it off; the lock then takes them again.
    const QList<QAction *> locked = pMenus->lockedEntries();
    for (QAction *entry : locked)
        entry->setEnabled(true);
    const int code = lModeId.value(iMode, 0);
    MenuRefresh::refresh(*pMenus, *pToolBars, code, lModeTitle.value(iMode));
    enableByCache();
    slotUpdateMenuEdit();
    if (isMenuLocked())
        for (QAction *entry : locked)
            entry->setEnabled(false);
}

void MWKivoBase::slotUpdateMenuEdit()
{
    pMenus->command("EDIT_UNDO")->setEnabled(CmdMng::canUndo());
    pMenus->command("EDIT_REDO")->setEnabled(CmdMng::canRedo());
}

void MWKivoBase::slotEditUndo()
{
    // The toolbar's copies run also while the entry is disabled.
    if (CmdMng::canUndo())
        CmdMng::undo(1);
}

void MWKivoBase::slotEditRedo()
{
    if (CmdMng::canRedo())
        CmdMng::redo(1);
}

void MWKivoBase::slotExit()
{
    close();
}

void MWKivoBase::slotTBDMenuMatchMode()
{
    if (QMenu *menu = pToolBars->menuMatchMode)
        menu->popup(QCursor::pos());
}

void MWKivoBase::slotTBDMenuViewSimType()
{
    if (QMenu *menu = pToolBars->menuViewSimType)
        menu->popup(QCursor::pos());
}

void MWKivoBase::contextMenuEvent(QContextMenuEvent *event)
{
    pContextMenu->exec(event->globalPos());
}
