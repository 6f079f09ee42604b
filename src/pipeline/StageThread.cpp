#include "pipeline/StageThread.h"

#include "pipeline/PipelineEnv.h"
#include "pipeline/PipelineMaster.h"

#include <cstdio>
#include <exception>

StageThread::StageThread(PipelineMaster &master) : pMaster(&master)
{
    setStackSize(kStackBytes);
}

StageThread::~StageThread()
{
    // A stage object is deleted only after its thread has finished.
    wait();
}

const StopFlag &StageThread::stopFlag() const
{
    return pMaster->stopFlag();
}

SourcePos StageThread::origin() const
{
    return pMaster->source();
}

void StageThread::writeErrorLine(SourcePos where, bool badAlloc)
{
    // One write per line, so lines of parallel stages do not interleave.
    std::fprintf(stderr, "%s%s L:%d\n", badAlloc ? "ERR: BAD ALLOC " : "ERR: ", where.file, where.line);
    std::fflush(stderr);
}

void StageThread::markAbnormal()
{
    bAbnormal.store(true, std::memory_order_release);
    pMaster->abortRun(PipelineMaster::ABORT_STAGE_DIED);
}

void StageThread::failStage(const QString &message, SourcePos where, bool badAlloc)
{
    PipelineEnv::logError(message);
    writeErrorLine(where, badAlloc);
    markAbnormal();
}

void StageThread::run()
{
    try {
        body();
    } catch (const std::bad_alloc &) {
        failStage(QStringLiteral("Stage failed: out of memory"), origin(), true);
    } catch (const std::exception &e) {
        failStage(QStringLiteral("Stage failed: %1").arg(QString::fromLocal8Bit(e.what())), origin());
    } catch (...) {
        failStage(QStringLiteral("Stage failed: unknown exception"), origin());
    }

    // A consumer that left before its input ended, with nobody asking it to
    // stop, has lost the rest of its input: that is no normal end either.
    if (!bAbnormal.load(std::memory_order_acquire) && bHasInput && !bInputEnded && !isStopped())
        failStage(QStringLiteral("Stage ended before its input"), origin());

    for (StageOutput *out : outputs) {
        try {
            out->finish(stopFlag());
        } catch (...) {
            // Only the end marker can fail here; the close itself cannot.
            failStage(QStringLiteral("Stage failed to end its output"), origin());
        }
    }
    stateSelf.set(STAGE_END);
    bDone.store(true, std::memory_order_release);
    if (semEnded)
        semEnded->release();
}
