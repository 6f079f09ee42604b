// The batch handlers behind "-bcl": the File menu's work without dialogs
// or questions. Handlers that start work return once the window is idle
// again.
#include "mainwindow/MWKivoBase.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "views/Frm.h"

#include <QAction>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {

// The longest a wait goes without looking again: the end of the work wakes
// it at once, the tick only bounds what a missed wake-up could cost.
constexpr int kIdleTickMs = 50;

bool takeBounded(const char *command, int value)
{
    if (value >= 1)
        return true;
    std::fprintf(stderr, "batch: %s %d is below 1, ignored\n", command, value);
    std::fflush(stderr);
    return false;
}

} // namespace

void MWKivoBase::waitUntilIdle()
{
    while (bMenuLock || pThreadDataTr) {
        QEventLoop loop;
        // The window's own unlock slot was connected first, so the lock is
        // already off when the loop hears the view's unlock.
        for (Frm *view : std::as_const(lFrm))
            connect(view, &Frm::sig_MWMenuUnlock_addTarget, &loop, &QEventLoop::quit);
        QTimer::singleShot(kIdleTickMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void MWKivoBase::scriptChangeMode(int index)
{
    if (index < 0 || index >= lModeAction.size())
        return;
    lModeAction.at(index)->setChecked(true);
    slotSearchMode(lModeAction.at(index));
}

void MWKivoBase::scriptAddData(const QString &path)
{
    Frm *view = currentFrm();
    if (!view)
        return;
    const QStringList targets{path};
    strLastDir = path;
    view->slotAddTarget(targets);
    lLastTarget = targets;
    waitUntilIdle();
}

void MWKivoBase::scriptLoad(const QString &given)
{
    QString path = given;
    const QString suffix = lDataSuffix.value(iMode);
    if (!path.endsWith(suffix))
        path += suffix;
    if (!QFileInfo::exists(path) || !currentFrm())
        return;
    strLastDir = parentPath(path);
    loadIntoCurrent(path);
    addRecentFile(path);
    waitUntilIdle();
}

void MWKivoBase::scriptSaveAs(QString path, int type)
{
    const QString suffix = lDataSuffix.value(iMode);
    if (!path.endsWith(suffix))
        path += suffix;
    // An existing file stays until the view's save has written the new one
    // completely and put it in its place; a failed save keeps the old file.
    if (path.isEmpty() || !currentFrm())
        return;
    saveCurrent(path, type);
    strLastDir = parentPath(path);
    addRecentFile(path);
    waitUntilIdle();
}

void MWKivoBase::scriptSave(const QString &path) { scriptSaveAs(path, 0); }
void MWKivoBase::scriptSaveComp(const QString &path) { scriptSaveAs(path, 1); }
void MWKivoBase::scriptSaveCache(const QString &path) { scriptSaveAs(path, 2); }

void MWKivoBase::scriptClearFileHist()
{
    slotFileClearRecentFiles();
}

void MWKivoBase::scriptClear()
{
    slotFileClearCacheAll();
}

void MWKivoBase::scriptCacheAppSize(int mb)
{
    if (!takeBounded("cacheAppSize", mb))
        return;
    IniMng::instance()->setUInt64(CACHE_APP_MAX_SIZE, quint64(qint64(mb)) * 1048576u);
    updateMenu();
}

void MWKivoBase::scriptCacheBlockNum(int n)
{
    if (!takeBounded("cacheBlockNum", n))
        return;
    IniMng::instance()->setInt(N_CACHE_BLOCK, n);
    updateMenu();
}

void MWKivoBase::scriptNThread(int n)
{
    if (!takeBounded("nthread", n))
        return;
    IniMng::instance()->setInt(N_THREAD, n);
    updateMenu();
}

void MWKivoBase::closeForBatch()
{
    waitUntilIdle();
    bBatchExit = true;
    close();
}
