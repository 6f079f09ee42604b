#pragma once
// Detectors of one parameter list for concurrent callers: each caller
// borrows a detector of its own for one detection and gives it back, so
// several item workers detect at once without sharing an OpenCV object and
// without a lock around detect. Idle detectors are kept for the next caller;
// at most as many exist as callers ever ran at the same time.
#include "features/DetectorFactory.h"

#include <QMutex>

#include <vector>

class DetectorPool
{
public:
    DetectorPool() = default;
    DetectorPool(const DetectorPool &) = delete;
    DetectorPool &operator=(const DetectorPool &) = delete;

    // Replaces the maker; the idle detectors of the old one are dropped, and
    // detectors still borrowed are dropped when they come back.
    void reset(const DetectorMaker &make);
    bool isEmpty() const;
    DetectorMaker maker() const;

    // A detector for the calling thread, or null without a maker. May throw
    // what the maker throws.
    DetectorPtr acquire();
    void release(DetectorPtr detector);

    // Borrows for one scope.
    class Lease
    {
    public:
        explicit Lease(DetectorPool &pool) : rPool(pool), pDetector(pool.acquire()) {}
        ~Lease() { rPool.release(std::move(pDetector)); }
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;
        cv::Feature2D *get() const { return pDetector.get(); }

    private:
        DetectorPool &rPool;
        DetectorPtr pDetector;
    };

private:
    mutable QMutex mutex;
    DetectorMaker fMake;
    std::vector<DetectorPtr> vIdle;
    // Counts makers, so that a detector of an old maker is not kept.
    quint64 nGeneration = 0;
    std::vector<std::pair<cv::Feature2D *, quint64>> vLent;
};
