#include "mainwindow/MWKivoBase.h"

#include "app/IniMng.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolBars.h"
#include "mainwindow/MenuRefresh.h"
#include "mainwindow/StatusProgress.h"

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
    // The undo manager's notification (slotUpdateMenuEdit) joins when the
    // undo manager exists.
    pContextMenu = new QMenu(tr("Context Menu"), this);
    setAcceptDrops(true);
}

void MWKivoBase::updateMenu()
{
    if (!bSettingApplied)
        return;
    const int code = lModeId.value(iMode, 0);
    MenuRefresh::refresh(*pMenus, *pToolBars, code, lModeTitle.value(iMode));
    slotUpdateMenuEdit();
}

void MWKivoBase::slotUpdateMenuEdit()
{
    // Undo and Redo stay disabled until an undo manager reports what it holds.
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
