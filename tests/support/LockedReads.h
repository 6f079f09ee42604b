#pragma once
// What a probed collection notes of each file it reads for a fingerprint:
// the count, how many of them ran while the collection's lock was held
// (tried, never waited for), and a hook run first on the reading thread.
#include <QMutex>

#include <functional>

struct LockedReads
{
    mutable int reads = 0;
    mutable int underLock = 0;
    std::function<void()> onRead;

    void note(QMutex &lock) const
    {
        if (lock.tryLock())
            lock.unlock();
        else
            ++underLock;
        ++reads;
        // A copy: the hook may replace itself.
        if (const std::function<void()> f = onRead)
            f();
    }
};
