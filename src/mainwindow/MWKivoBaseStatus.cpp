// The window's status slots and the menu lock, which the views' signals reach.
#include "mainwindow/MWKivoBase.h"

#include "app/IniMng.h"
#include "commands/CmdMng.h"
#include "views/Frm.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/StatusProgress.h"

#include <QAction>
#include <QLabel>
#include <QMutexLocker>
#include <QStatusBar>

#include <utility>

void MWKivoBase::slotMWMenuLock_addTarget()
{
    bMenuLock = true;
    for (QAction *entry : pMenus->lockedEntries())
        entry->setEnabled(false);
}

void MWKivoBase::slotMWMenuUnlock_addTarget()
{
    bMenuLock = false;
    // Back to the refreshed state, not to all enabled: the mode and the
    // cache setting keep their entries off (and the lock stays while
    // another view works).
    updateMenu();
}

bool MWKivoBase::isAnyViewWorking() const
{
    if (pThreadDataTr || CmdMng::isStepping())
        return true;
    for (Frm *view : lFrm)
        if (view && view->isWorking())
            return true;
    return false;
}

void MWKivoBase::slotWorkStarted()
{
    for (QAction *entry : pMenus->lockedEntries())
        entry->setEnabled(false);
}

void MWKivoBase::slotWorkEnded()
{
    // The view that ended may still be inside the slot that emitted: what
    // follows (a close deletes the views) runs from the event loop.
    QMetaObject::invokeMethod(this, &MWKivoBase::afterWork, Qt::QueuedConnection);
}

void MWKivoBase::afterWork()
{
    if (bShutDown)
        return;
    updateMenu();
    if (isAnyViewWorking())
        return;
    if (bCloseWaiting) {
        close();
        return;
    }
    const QList<std::function<void()>> waiting = std::exchange(lWhenIdle, {});
    for (const std::function<void()> &fn : waiting)
        fn();
}

void MWKivoBase::slotStatusDataInfo(const QString &mess)
{
    QMutexLocker lock(&mutexStatus);
    if (IniMng::getBool(ALWAYS_VIEW_DATA_INFO))
        pStatus->infoLabel()->setText(mess);
}

void MWKivoBase::slotStatusProgressStart(const QString &mess)
{
    QMutexLocker lock(&mutexStatus);
    pStatus->start(mess);
}

void MWKivoBase::slotStatusProgressRange(int min, int max)
{
    QMutexLocker lock(&mutexStatus);
    pStatus->setRange(min, max);
}

void MWKivoBase::slotStatusProgressSetVal(int val)
{
    QMutexLocker lock(&mutexStatus);
    pStatus->setValue(val);
}

void MWKivoBase::slotStatusProgressEnd(const QString &mess, int time)
{
    pStatus->end(mess, time);
}

void MWKivoBase::slotStatusMessage(const QString &mess, int time)
{
    statusBar()->showMessage(mess, time);
}
