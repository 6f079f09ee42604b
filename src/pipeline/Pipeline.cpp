#include "pipeline/Pipeline.h"

#include "pipeline/PipelineMaster.h"

Pipeline::Pipeline(PipelineMaster &master) : pMaster(&master)
{
    pMaster->attachPipeline(this);
}

Pipeline::~Pipeline()
{
    pMaster->detachPipeline(this);
    // Also after an exception in the master between starts and waits: never
    // free a channel that a running stage still uses.
    for (auto &s : stages) {
        if (s->isRunning()) {
            pMaster->requestStop();
            break;
        }
    }
    waitAll();
}

void Pipeline::run(QThread::Priority priority)
{
    for (auto &s : stages) {
        s->start(priority);
        // QThread::start reports a thread that could not be created only by
        // leaving it neither running nor finished; its neighbours would wait
        // for it for ever.
        if (!s->isRunning() && !s->isFinished()) {
            pMaster->abortRun(PipelineMaster::ABORT_STAGE_DIED);
            break;
        }
    }
    watch();
    waitAll();
}

void Pipeline::watch()
{
    for (;;) {
        bool anyRunning = false;
        for (auto &s : stages) {
            if (!s->isDone()) {
                anyRunning = true;
                continue;
            }
            if (s->endedAbnormally() || s->stateOwn().get() != STAGE_END) {
                pMaster->abortRun(PipelineMaster::ABORT_STAGE_DIED);
                return;
            }
        }
        if (!anyRunning || pMaster->isStopRequested())
            return;
        // Progress held back by the master's interval reaches the view
        // also while the stages change nothing.
        const int interval = pMaster->progressInterval();
        const int step = pMaster->waitStep(kWatchStepMs);
        semEnded.tryAcquire(1, interval > 0 ? qMin(interval, step) : step);
        if (interval > 0)
            pMaster->flushProgress(false);
    }
}

void Pipeline::wakeOnStop()
{
    semEnded.release();
    QMutexLocker lock(&mutexChannels);
    for (auto &c : channels)
        c->wakeProducers();
}

void Pipeline::waitAll()
{
    for (auto &s : stages)
        s->wait();
}
