/*
 * Lends detectors out and takes them back, with one mutex guarding the maker, the idle stack, the
 * generation counter and the record of loans. Acquiring notes each detector's address with a
 * generation; releasing looks it up to decide between keeping and dropping.
 */
#include "features/DetectorPool.h"

#include <QMutexLocker>

#include <algorithm>

void DetectorPool::reset(const DetectorMaker &make)
{
    QMutexLocker lock(&mutex);
    fMake = make;
    vIdle.clear();
    ++nGeneration;
}

bool DetectorPool::isEmpty() const
{
    QMutexLocker lock(&mutex);
    return !fMake;
}

DetectorMaker DetectorPool::maker() const
{
    QMutexLocker lock(&mutex);
    return fMake;
}

DetectorPtr DetectorPool::acquire()
{
    DetectorMaker make;
    quint64 generation = 0;
    {
        QMutexLocker lock(&mutex);
        if (!vIdle.empty()) {
            DetectorPtr d = std::move(vIdle.back());
            vIdle.pop_back();
            vLent.emplace_back(d.get(), nGeneration);
            return d;
        }
        // Maker and generation are copied under one lock. If reset moves the counter from 4 to 5
        // during the build, the loan is still recorded as 4 and release drops it.
        make = fMake;
        generation = nGeneration;
    }
    if (!make)
        return nullptr;
    // Built outside the lock: building can take a while (pattern tables).
    DetectorPtr d = make();
    if (d) {
        QMutexLocker lock(&mutex);
        vLent.emplace_back(d.get(), generation);
    }
    return d;
}

void DetectorPool::release(DetectorPtr detector)
{
    if (!detector)
        return;
    QMutexLocker lock(&mutex);
    const auto it = std::find_if(vLent.begin(), vLent.end(),
                                 [&](const auto &l) { return l.first == detector.get(); });
    if (it == vLent.end())
        return;
    const bool current = it->second == nGeneration;
    vLent.erase(it);
    if (current)
        vIdle.push_back(std::move(detector));
}
