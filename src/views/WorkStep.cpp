/*
 * Runs one job at a time on the thread pool, then its follow-up on the object's thread; a non-null
 * pWatcher marks the job as running.
 */
#include "views/WorkStep.h"

#include <QtConcurrent>

WorkStep::WorkStep(QObject *parent) : QObject(parent) {}

WorkStep::~WorkStep() { waitAndDrop(); }

bool WorkStep::start(std::function<void()> work, std::function<void()> apply)
{
    if (pWatcher)
        return false;
    fnApply = std::move(apply);
    pWatcher = new QFutureWatcher<void>(this);
    connect(pWatcher, &QFutureWatcher<void>::finished, this, [this] {
        // The watcher goes before the result is applied: apply may start
        // the next worker.
        pWatcher->deleteLater();
        pWatcher = nullptr;
        // Moved to a local first, because apply may call start, which assigns fnApply again.
        const std::function<void()> next = std::move(fnApply);
        fnApply = nullptr;
        next();
    });
    pWatcher->setFuture(QtConcurrent::run(std::move(work)));
    return true;
}

void WorkStep::waitAndDrop()
{
    if (!pWatcher)
        return;
    // With the connection cut, finished can no longer reach the lambda and run apply.
    pWatcher->disconnect(this);
    pWatcher->waitForFinished();
    delete pWatcher;
    pWatcher = nullptr;
    fnApply = nullptr;
}
