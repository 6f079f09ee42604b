/*
 * Turns stored settings into limits a run can work with. fromSettings copies the buffer sizes raw
 * and leaves their correction to clamped, while the worker count and the priority go through their
 * own checks as they are read.
 */
#include "pipeline/PipelineConfig.h"

#include "app/IniMng.h"
#include "app/ThreadCount.h"

#include <QtGlobal>

int PipelineConfig::workerCount(bool zud, int nThread)
{
    return zud ? qBound(1, nThread, kMaxThreadCount) : 1;
}

int PipelineConfig::capacity(int value)
{
    return qMax(1, value);
}

QThread::Priority PipelineConfig::priorityFrom(int value)
{
    // Values outside the enum's 0 to 7 would be no valid priority, so -1 or 8 gives LowPriority.
    if (value < int(QThread::IdlePriority) || value > int(QThread::InheritPriority))
        return QThread::LowPriority;
    return QThread::Priority(value);
}

int PipelineConfig::workerChannelCapacity() const
{
    // With 10000 nodes and 4 workers each share is 2500; with 3 nodes and 8 workers the division
    // gives 0 and the outer qMax raises it to 1. The inner qMax keeps a config that was not
    // clamped from dividing by zero.
    return qMax(1, capacity(nBufNode) / qMax(1, nWorkers));
}

PipelineConfig PipelineConfig::clamped() const
{
    PipelineConfig c = *this;
    c.nWorkers = qBound(1, nWorkers, kMaxThreadCount);
    c.nBufTarget = capacity(nBufTarget);
    c.nBufNode = capacity(nBufNode);
    c.nBufEdge = capacity(nBufEdge);
    c.nBufReNode = capacity(nBufReNode);
    c.nBufReEdge = capacity(nBufReEdge);
    c.nBufDataTr = capacity(nBufDataTr);
    return c;
}

PipelineConfig PipelineConfig::fromSettings()
{
    PipelineConfig c;
    c.nWorkers = workerCount(IniMng::getBool(ZUD), IniMng::getInt(N_THREAD));
    c.nBufTarget = IniMng::getInt(THREAD_BUFSIZE_TARGET);
    c.nBufNode = IniMng::getInt(THREAD_BUFSIZE_NODE);
    c.nBufEdge = IniMng::getInt(THREAD_BUFSIZE_EDGE);
    c.nBufReNode = IniMng::getInt(THREAD_BUFSIZE_RENODE);
    c.nBufReEdge = IniMng::getInt(THREAD_BUFSIZE_REEDGE);
    c.nBufDataTr = IniMng::getInt(THREAD_BUFSIZE_DATATR);
    c.priority = priorityFrom(IniMng::getInt(THREAD_PRIORITY));
    c.bLimitMem = IniMng::getBool(B_LIMIT_MEM);
    return c.clamped();
}
