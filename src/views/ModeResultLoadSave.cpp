// Loading and saving the result views' data files. The reader is chosen
// by the file's version; the load or save thread runs as the view's step
// (ModeResultWork.cpp) and its end is applied by dataThreadEnded. A failed
// or stopped load or save ends with sig_workEnded(false, why) and does not
// become the view's data path.
#include "views/ModeResultView.h"

#include "app/AuxFile.h"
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
#include <QTimer>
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

bool ModeResultView::slotLoad(QString fpath)
{
    slotInit();
    return slotLoadAdd(fpath);
}

bool ModeResultView::slotLoadAdd(QString fpath)
{
    if (isBusy() || isWorking())
        return false;
    beginWork(true);
    if (IniMng::getBool(B_LOG)) {
        LogMng::info(QString("LoadAdd %1").arg(fpath));
        LogMng::info(QString("  mem:%1").arg(memoryBaseline()));
    }
    stopWatchStart();
    const QString name = lastPathComponent(fpath);
    emit sig_StatusProgressStart(binText("%1 loading...").arg(name));
    emit sig_StatusProgressRange(0, 0);

    // A FIFO or device would block the open or never end; a folder holds no
    // data. Refused before anything reads it.
    const bool regular = AuxFile::isRegularFile(fpath);
    if (!regular || dataReaderFor(dataFileVersion(fpath)) == DataReaderKind::None) {
        // Also a version of the current format this program has no reader
        // for: no thread; the step still ends from the event loop, as every
        // step does.
        const QString why = regular ? binText("ERR UnSupport Format %1").arg(name)
                                    : binText("ERR Failed Open File %1").arg(name);
        emit sig_StatusProgressEnd(why);
        QTimer::singleShot(0, this, [this, why] {
            applyNameDisplay();
            updateAlwaysDataInfo();
            endWork(false, why);
        });
        return true;
    }
    std::unique_ptr<DataLoadThread> thread = createDataLoadThread(pData.get(), fpath);
    connect(this, &Frm::sig_ProgressStop, thread.get(), &DataLoadThread::slotStop);
    connect(thread.get(), &DataLoadThread::sig_progRange, this, &Frm::sig_StatusProgressRange);
    connect(thread.get(), &DataLoadThread::sig_progVal, this, &Frm::sig_StatusProgressSetVal);
    connect(thread.get(), &DataLoadThread::sig_StatusProgressEnd, this, &Frm::sig_StatusProgressEnd);
    connect(thread.get(), &DataLoadThread::sig_StatusProgressEnd, this,
            [this](const QString &text) { dataStep.strEndText = text; });
    startDataThread(thread.release(), false, fpath, false);
    return true;
}

bool ModeResultView::slotSave(QString fpath, bool bCompData)
{
    if (isBusy() || isWorking())
        return false;
    flushPendingRows();
    beginWork(true);
    if (IniMng::getBool(B_LOG)) {
        LogMng::info(QString("Save %1 %2").arg(bCompData ? "comp" : "cach", fpath));
        LogMng::info(QString("  mem:%1").arg(memoryBaseline()));
    }
    stopWatchStart();
    emit sig_StatusProgressStart(binText("%1 saveing...").arg(lastPathComponent(fpath)));
    emit sig_StatusProgressRange(0, 0);

    auto *thread = new ThreadDataSave(pData.get(), fpath, bCompData);
    connect(this, &Frm::sig_ProgressStop, thread, &ThreadDataSave::slotStop);
    connect(thread, &ThreadDataSave::sig_progRange, this, &Frm::sig_StatusProgressRange);
    connect(thread, &ThreadDataSave::sig_progVal, this, &Frm::sig_StatusProgressSetVal);
    connect(thread, &ThreadDataSave::sig_StatusProgressEnd, this, &Frm::sig_StatusProgressEnd);
    connect(thread, &ThreadDataSave::sig_StatusProgressEnd, this,
            [this](const QString &text) { dataStep.strEndText = text; });
    startDataThread(thread, true, fpath, bCompData);
    return true;
}

void ModeResultView::dataThreadEnded()
{
    if (!pDataThread)
        return;
    // finished() comes from the thread's last moment: wait for its end
    // before the object goes.
    pDataThread->wait();
    const std::unique_ptr<QThread> thread = std::move(pDataThread);
    const DataStep step = dataStep;
    DataFileOutcome outcome;
    if (step.bSave)
        outcome = static_cast<ThreadDataSave *>(thread.get())->outcome();
    else
        outcome = static_cast<DataLoadThread *>(thread.get())->outcome();
    const bool done = outcome.isDone();
    if (done)
        strDataPath = step.strPath;
    const QString why = done ? QString() : step.strEndText;
    const double sec = stopWatchSec();
    if (!step.bSave) {
        applyNameDisplay();
        updateAlwaysDataInfo();
        if (IniMng::getBool(B_LOG))
            logEnd(sec);
    } else if (IniMng::getBool(B_LOG)) {
        logEnd(sec);
        LogMng::info(QString("  fsize:%1").arg(QFileInfo(step.strPath).size()));
        if (!step.bCompData) {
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
    endWork(done, why);
}
