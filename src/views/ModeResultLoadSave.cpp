// Loading and saving the result views' data files. The reader is chosen
// by the file's version; the view waits for the thread in a local event loop
// while busy (it holds no lock meanwhile), so the window stays live and Stop
// reaches the thread. A failed or stopped load or save returns false and
// does not become the view's data path.
#include "views/ModeResultView.h"

#include "app/AuxMemory.h"
#include "app/AuxPath.h"
#include "app/AuxValue.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "core/DataFile.h"
#include "core/DataLoadChoice.h"
#include "core/DataLoadThread.h"
#include "core/ThreadDataSave.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>

namespace {

void logEnd(double sec)
{
    qint64 growth = 0;
    const qint64 now = memoryGrowth(&growth);
    LogMng::info(QString("  mem:%1 (%2)").arg(now).arg(growth));
    LogMng::info(QString("  time:%1").arg(sec));
}

} // namespace

bool ModeResultView::waitForDataThread(QThread *thread)
{
    bStop = false;
    setBusy(true);
    QEventLoop loop;
    connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start(QThread::InheritPriority);
    if (!thread->isFinished())
        loop.exec();
    thread->wait();
    setBusy(false);
    return !bStop;
}

bool ModeResultView::slotLoad(QString fpath)
{
    slotInit();
    return slotLoadAdd(fpath);
}

bool ModeResultView::slotLoadAdd(QString fpath)
{
    if (isBusy() || isThreadRunning())
        return false;
    emit sig_MWMenuLock_addTarget();
    if (IniMng::getBool(B_LOG)) {
        LogMng::info(QString("LoadAdd %1").arg(fpath));
        LogMng::info(QString("  mem:%1").arg(memoryBaseline()));
    }
    stopWatchStart();
    const QString name = lastPathComponent(fpath);
    emit sig_StatusProgressStart(binText("%1 loading...").arg(name));
    emit sig_StatusProgressRange(0, 0);

    bool done = false;
    if (dataReaderFor(dataFileVersion(fpath)) == DataReaderKind::None) {
        // A version of the current format this program has no reader for.
        emit sig_StatusProgressEnd(binText("ERR UnSupport Format %1").arg(name));
    } else {
        std::unique_ptr<DataLoadThread> thread = createDataLoadThread(pData.get(), fpath);
        connect(this, &Frm::sig_ProgressStop, thread.get(), &DataLoadThread::slotStop);
        connect(thread.get(), &DataLoadThread::sig_progRange, this, &Frm::sig_StatusProgressRange);
        connect(thread.get(), &DataLoadThread::sig_progVal, this, &Frm::sig_StatusProgressSetVal);
        connect(thread.get(), &DataLoadThread::sig_StatusProgressEnd, this, &Frm::sig_StatusProgressEnd);
        const bool notStopped = waitForDataThread(thread.get());
        done = notStopped && thread->outcome().isDone();
    }
    if (done)
        strDataPath = fpath;
    applyNameDisplay();
    updateAlwaysDataInfo();
    const double sec = stopWatchSec();
    if (IniMng::getBool(B_LOG))
        logEnd(sec);
    emit sig_MWMenuUnlock_addTarget();
    return done;
}

bool ModeResultView::slotSave(QString fpath, bool bCompData)
{
    if (isBusy() || isThreadRunning())
        return false;
    flushPendingRows();
    emit sig_MWMenuLock_addTarget();
    if (IniMng::getBool(B_LOG)) {
        LogMng::info(QString("Save %1 %2").arg(bCompData ? "comp" : "cach", fpath));
        LogMng::info(QString("  mem:%1").arg(memoryBaseline()));
    }
    stopWatchStart();
    emit sig_StatusProgressStart(binText("%1 saveing...").arg(lastPathComponent(fpath)));
    emit sig_StatusProgressRange(0, 0);

    ThreadDataSave thread(pData.get(), fpath, bCompData);
    connect(this, &Frm::sig_ProgressStop, &thread, &ThreadDataSave::slotStop);
    connect(&thread, &ThreadDataSave::sig_progRange, this, &Frm::sig_StatusProgressRange);
    connect(&thread, &ThreadDataSave::sig_progVal, this, &Frm::sig_StatusProgressSetVal);
    connect(&thread, &ThreadDataSave::sig_StatusProgressEnd, this, &Frm::sig_StatusProgressEnd);
    const bool notStopped = waitForDataThread(&thread);
    const bool done = notStopped && thread.outcome().isDone();
    if (done)
        strDataPath = fpath;

    const double sec = stopWatchSec();
    if (IniMng::getBool(B_LOG)) {
        logEnd(sec);
        LogMng::info(QString("  fsize:%1").arg(QFileInfo(fpath).size()));
        if (!bCompData) {
            const QString dir = pData->ownCacheDir();
            int files = 0;
            qint64 bytes = 0;
            QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                ++files;
                bytes += it.fileInfo().size();
            }
            LogMng::info(QString("   cach:%1").arg(dir));
            LogMng::info(QString("  nfiles:%1").arg(files));
            LogMng::info(QString("  dsize:%1").arg(bytes));
        }
    }
    emit sig_MWMenuUnlock_addTarget();
    return done;
}
