// The window's status slots and the menu lock, which the views' signals reach.
#include "mainwindow/MWKivoBase.h"

#include "app/IniMng.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/StatusProgress.h"

#include <QAction>
#include <QLabel>
#include <QMutexLocker>
#include <QStatusBar>

void MWKivoBase::slotMWMenuLock_addTarget()
{
    bMenuLock = true;
    for (QAction *entry : pMenus->lockedEntries())
        entry->setEnabled(false);
}

void MWKivoBase::slotMWMenuUnlock_addTarget()
{
    bMenuLock = false;
    for (QAction *entry : pMenus->lockedEntries())
        entry->setEnabled(true);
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
