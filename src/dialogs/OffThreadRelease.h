#pragma once
// Drops a value holding large pictures on a worker of the global thread
// pool: freeing a decoded picture of hundreds of megabytes hands its pages
// back to the system, tens of milliseconds the GUI thread should spend
// answering. The pixels are freed there only when nothing else holds them
// (QImage's shared count), so the caller lets go of its pixmaps of them first.
#include <QThreadPool>

#include <utility>

template <typename T> void releaseOffThread(T &value)
{
    QThreadPool::globalInstance()->start([held = std::exchange(value, T())]() mutable { held = T(); });
}
