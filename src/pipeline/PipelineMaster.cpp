/*
 * Runs one pipeline on its own thread and keeps its stop, progress and abort state. run loads the
 * settings unless setConfig gave them, calls the subclass's runPipeline, then runEnded, and last
 * sends the progress still held back. Other threads act on it through requestStop and abortRun.
 * Progress and the abort record are guarded by mutex, the registered pipeline by mutexWake.
 */
#include "pipeline/PipelineMaster.h"

#include "pipeline/PairCollection.h"
#include "pipeline/PairLinker.h"
#include "pipeline/PipelineEnv.h"
#include "pipeline/StageThread.h"

#include <exception>
#include <new>

PipelineMaster::PipelineMaster(QObject *parent) : QThread(parent), posSource(KIVO_HERE) {}

PipelineMaster::~PipelineMaster()
{
    stopAndWait();
}

void PipelineMaster::stopAndWait()
{
    requestStop();
    wait();
}

bool PipelineMaster::completed() const
{
    QMutexLocker lock(&mutex);
    return bCompleted;
}

int PipelineMaster::abortReason() const
{
    QMutexLocker lock(&mutex);
    return nAbortReason;
}

int PipelineMaster::progVal() const
{
    QMutexLocker lock(&mutex);
    return nProgVal;
}

int PipelineMaster::progRange() const
{
    QMutexLocker lock(&mutex);
    return nProgRange;
}

void PipelineMaster::requestStop()
{
    // The flag is set before mutexWake is taken, and attachPipeline tests it under that mutex
    // after registering. So a stop that finds no pipeline yet is still seen by the one that
    // attaches next.
    bStop.set();
    QMutexLocker lock(&mutexWake);
    if (pActive)
        pActive->wakeOnStop();
}

void PipelineMaster::attachPipeline(Pipeline *p)
{
    QMutexLocker lock(&mutexWake);
    pActive = p;
    if (bStop.isSet())
        p->wakeOnStop();
}

void PipelineMaster::detachPipeline(Pipeline *p)
{
    QMutexLocker lock(&mutexWake);
    if (pActive == p)
        pActive = nullptr;
}

void PipelineMaster::abortRun(int reason)
{
    {
        QMutexLocker lock(&mutex);
        bCompleted = false;
        // The first reason stays: if the memory stop is followed by a failing stage, the record
        // remains ABORT_MEMORY.
        if (nAbortReason == ABORT_NONE)
            nAbortReason = reason;
    }
    // Called after mutex is released, so mutex and mutexWake are not nested here.
    requestStop();
}

void PipelineMaster::addProgRange(int n)
{
    QMutexLocker lock(&mutex);
    nProgRange += n;
    progressChanged_locked(true);
}

void PipelineMaster::addProgVal(int n)
{
    QMutexLocker lock(&mutex);
    nProgVal += n;
    progressChanged_locked(false);
}

void PipelineMaster::setProgRange(int range)
{
    QMutexLocker lock(&mutex);
    nProgRange = range;
    progressChanged_locked(true);
}

void PipelineMaster::setProgVal(int val)
{
    QMutexLocker lock(&mutex);
    nProgVal = val;
    progressChanged_locked(false);
}

void PipelineMaster::flushProgress(bool force)
{
    QMutexLocker lock(&mutex);
    if (force || !progClock.isValid() || progClock.hasExpired(nProgIntervalMs))
        emitHeldProgress_locked();
}

// The caller holds mutex. With an interval of 100 ms, the first change is sent at once because the
// clock is not yet valid; changes 30 and 60 ms later only set the held flag, and one at 120 ms
// sends the newest totals.
void PipelineMaster::progressChanged_locked(bool range)
{
    (range ? bRangeHeld : bValHeld) = true;
    // A queued signal per file of a many-file search cost the stage that
    // counts more than its own work, and the GUI thread as much again.
    if (nProgIntervalMs <= 0 || !progClock.isValid() || progClock.hasExpired(nProgIntervalMs))
        emitHeldProgress_locked();
}

void PipelineMaster::emitHeldProgress_locked()
{
    // The range goes first, so a receiver does not get a value before the range that belongs to
    // it.
    if (bRangeHeld)
        emit sig_progRange(0, nProgRange);
    if (bValHeld)
        emit sig_progVal(nProgVal);
    // The clock restarts only when something was sent; a flush with nothing held leaves the
    // interval running.
    if (bRangeHeld || bValHeld)
        progClock.start();
    bRangeHeld = bValHeld = false;
}

bool PipelineMaster::checkMemoryStop(bool consultLimitSetting)
{
    if (consultLimitSetting && !cfg.bLimitMem)
        return false;
    if (!PipelineEnv::memoryOverLimit())
        return false;
    PipelineEnv::logInfo(QStringLiteral("Over App Mem, STOP"));
    abortRun(ABORT_MEMORY);
    return true;
}

void PipelineMaster::setConfig(const PipelineConfig &config)
{
    cfg = config.clamped();
    bConfigGiven = true;
}

void PipelineMaster::setPairParts(std::unique_ptr<PairCollection> collection, std::unique_ptr<PairPolicy> policy)
{
    pColl = std::move(collection);
    pPolicy = std::move(policy);
}

void PipelineMaster::slotStop()
{
    requestStop();
}

void PipelineMaster::run()
{
    try {
        if (!bConfigGiven)
            cfg = PipelineConfig::fromSettings();
        runPipeline();
    } catch (const std::bad_alloc &) {
        PipelineEnv::logError(QStringLiteral("Pipeline failed: out of memory"));
        StageThread::writeErrorLine(source(), true);
        abortRun(ABORT_STAGE_DIED);
    } catch (...) {
        PipelineEnv::logError(QStringLiteral("Pipeline failed"));
        StageThread::writeErrorLine(source(), false);
        abortRun(ABORT_STAGE_DIED);
    }
    // Reached after a failed run too, and has its own try so that an exception here cannot leave
    // the thread function.
    try {
        runEnded();
    } catch (...) {
        // A report that cannot be written must not keep the run from ending.
    }
    // Before finished(): the bar ends at the values the run reached.
    flushProgress(true);
}
