/*
 * Makes threads wait, in ticket order, until the bytes they ask for fit a shared limit. One mutex
 * guards all the counters. Each change that may let a waiter go on wakes them all, as only the
 * thread whose ticket equals nServing can proceed.
 */
#include "app/MemoryBudget.h"

#include <QMutexLocker>

MemoryBudget::MemoryBudget(qint64 bytes) : nLimit(bytes) {}

void MemoryBudget::acquire(qint64 bytes)
{
    bytes = qMax<qint64>(0, bytes);
    std::function<void(qint64)> hook;
    qint64 now = 0;
    {
        QMutexLocker lock(&mutex);
        const quint64 ticket = nNextTicket++;
        ++nWaiting;
        // With a limit of 100 and 60 held, 50 waits (50 > 40). Subtracting avoids overflow of a
        // sum.
        while (ticket != nServing || (nHeld > 0 && bytes > nLimit - nHeld))
            changed.wait(&mutex);
        --nWaiting;
        ++nServing;
        nHeld += bytes;
        now = nHeld;
        hook = heldHook;
        changed.wakeAll(); // the next ticket may fit too
    }
    // Called after unlocking, so the hook may itself call held().
    if (hook)
        hook(now);
}

void MemoryBudget::release(qint64 bytes)
{
    QMutexLocker lock(&mutex);
    nHeld -= qMax<qint64>(0, bytes);
    changed.wakeAll();
}

MemoryBudget::Hold::Hold(MemoryBudget *budget, qint64 bytes) : pBudget(budget), nBytes(bytes)
{
    if (pBudget)
        pBudget->acquire(nBytes);
}

MemoryBudget::Hold::~Hold()
{
    if (pBudget)
        pBudget->release(nBytes);
}

qint64 MemoryBudget::limit() const
{
    QMutexLocker lock(&mutex);
    return nLimit;
}

void MemoryBudget::setLimit(qint64 bytes)
{
    QMutexLocker lock(&mutex);
    nLimit = bytes;
    changed.wakeAll();
}

qint64 MemoryBudget::held() const
{
    QMutexLocker lock(&mutex);
    return nHeld;
}

int MemoryBudget::waiting() const
{
    QMutexLocker lock(&mutex);
    return nWaiting;
}

void MemoryBudget::setHeldHook(const std::function<void(qint64)> &hook)
{
    QMutexLocker lock(&mutex);
    heldHook = hook;
}
