/*
 * Runs jobs one after another on a single worker thread and brings results back by queued calls.
 * Each start takes a new generation and stop flag: the flag asks the job to give up, the
 * generation lets finish and post discard what an older job queued.
 */
#include "fileview/FileViewWork.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

void FileViewWork::Control::setProgress(qint64 done, qint64 total)
{
    const int percent = total > 0 ? int(done * 100 / total) : 100;
    if (percent == nPercent)
        return;
    nPercent = percent;
    FileViewWork *owner = pOwner;
    owner->post(nGeneration, [owner, done, total] { emit owner->progress(done, total); });
}

void FileViewWork::Control::setBusy()
{
    // Matches no percentage, so the next setProgress reports even an unchanged value.
    nPercent = -1;
    FileViewWork *owner = pOwner;
    owner->post(nGeneration, [owner] { emit owner->busy(); });
}

void FileViewWork::post(quint64 generation, const std::function<void()> &report)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation, report] {
            // Tested on delivery, because a stop or newer start may come after posting.
            if (generation == nGeneration && bPending)
                report();
        },
        Qt::QueuedConnection);
}

FileViewWork::FileViewWork(QObject *parent) : QObject(parent)
{
    pool.setMaxThreadCount(1);
}

FileViewWork::~FileViewWork() { stopAndWait(); }

void FileViewWork::start(Job job)
{
    stop();
    const quint64 generation = ++nGeneration;
    bPending = true;
    pStopRunning = std::make_shared<std::atomic_bool>(false);
    pool.start([this, generation, stopFlag = pStopRunning, job = std::move(job)] {
        // superseded while it waited for the thread
        if (stopFlag->load())
            return;
        Control control(this, generation, stopFlag);
        Apply apply = job(control);
        if (stopFlag->load())
            return;
        QMetaObject::invokeMethod(
            this, [this, generation, apply = std::move(apply)] { finish(generation, apply); },
            Qt::QueuedConnection);
    });
}

void FileViewWork::finish(quint64 generation, const Apply &apply)
{
    if (generation != nGeneration || !bPending)
        return;
    // Cleared before apply runs, so a job started from within apply stays pending.
    bPending = false;
    pStopRunning.reset();
    if (apply)
        apply();
    emit applied();
}

void FileViewWork::stop()
{
    if (pStopRunning)
        pStopRunning->store(true);
    pStopRunning.reset();
    bPending = false;
}

void FileViewWork::stopAndWait()
{
    stop();
    pool.waitForDone();
}

void FileViewWork::waitAndApply()
{
    pool.waitForDone();
    // The worker has already posted finish by now; this delivers it without an event loop.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}
