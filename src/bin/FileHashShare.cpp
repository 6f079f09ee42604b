/*
 * Lets threads share one job's tasks by two counters: nPublished bounds what may be claimed and
 * nNext moves up to it by compare-exchange, so claiming takes no lock. A digest goes back through
 * its task's slot, and a separate finished count tells the owner when all claimed work is done.
 * Mutexes guard the list of open jobs and the two sleeps, which are timed so that a stop flag is
 * noticed even without a wake.
 */
#include "bin/FileHashShare.h"

#include "pipeline/StopFlag.h"

#include <algorithm>
#include <chrono>

HashJob::HashJob(const QString &folder, const QStringList &files)
    : strFolder(folder), listFile(files), tasks(new Task[size_t(files.size())])
{
}

int HashJob::publish(int fileIndex, bool known)
{
    // A relaxed read is enough because one thread, the owner, publishes; two publishers could take
    // the same slot.
    const int t = nPublished.load(std::memory_order_relaxed);
    Q_ASSERT(t < listFile.size() && fileIndex >= 0 && fileIndex < listFile.size());
    tasks[size_t(t)].fileIndex = fileIndex;
    tasks[size_t(t)].bKnown = known;
    // Sequentially consistent, as FileHashShare::notifyPublished's read of
    // the waiting helpers: a helper either sees the task or is woken.
    nPublished.store(t + 1);
    return t;
}

int HashJob::claim()
{
    int first = -1;
    return claim(1, first) > 0 ? first : -1;
}

int HashJob::claim(int max, int &first)
{
    int t = nNext.load(std::memory_order_relaxed);
    for (;;) {
        // With 10 tasks published, t at 7 and max 128, n is 3 and the claim covers tasks 7 to 9.
        const int n = qMin(max, published() - t);
        if (n <= 0)
            return 0;
        // A failed exchange reloads t, so n is worked out again and no task goes to two workers.
        if (nNext.compare_exchange_weak(t, t + n, std::memory_order_acq_rel)) {
            first = t;
            return n;
        }
    }
}

void HashJob::store(int task, QByteArray md5, bool ok)
{
    Task &t = tasks[size_t(task)];
    t.md5 = std::move(md5);
    // The digest is written before this release store, so a thread that sees the task finished
    // also sees its digest.
    t.state.store(ok ? kDone : kFailed, std::memory_order_release);
}

void HashJob::countFinished(int n)
{
    nFinished.fetch_add(n);
    if (!bOwnerWaits.load())
        return;
    // Taking the mutex orders the wake after the owner's check or before it.
    { std::lock_guard<std::mutex> lock(mutex); }
    allFinished.notify_all();
}

bool HashJob::waitAllFinished(const StopFlag &stop, int stepMs)
{
    bOwnerWaits.store(true);
    std::unique_lock<std::mutex> lock(mutex);
    // The owner waits only once its own claim found nothing left, so no
    // task is claimed any more.
    bool all = true;
    while (nFinished.load() < nNext.load(std::memory_order_acquire)) {
        if (stop.isSet()) {
            all = false;
            break;
        }
        allFinished.wait_for(lock, std::chrono::milliseconds(stepMs));
    }
    bOwnerWaits.store(false);
    return all;
}

void FileHashShare::reset(int workers)
{
    std::lock_guard<std::mutex> lock(mutex);
    jobs.clear();
    nInputsLeft = workers;
    nWorkers = qMax(1, workers);
    nHeldAhead = 0;
}

void FileHashShare::open(const std::shared_ptr<HashJob> &job)
{
    std::lock_guard<std::mutex> lock(mutex);
    jobs.push_back(job);
    changed.notify_all();
}

void FileHashShare::close(const std::shared_ptr<HashJob> &job)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Helpers still hashing keep the job alive through their own shared_ptr; closing it just stops
    // others from finding it.
    jobs.erase(std::remove(jobs.begin(), jobs.end(), job), jobs.end());
}

void FileHashShare::notifyPublished()
{
    if (nWaiting.load() == 0)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    changed.notify_all();
}

void FileHashShare::inputEnded()
{
    std::lock_guard<std::mutex> lock(mutex);
    --nInputsLeft;
    changed.notify_all();
}

std::shared_ptr<HashJob> FileHashShare::waitForJob(const StopFlag &stop, int stepMs)
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        if (stop.isSet())
            return nullptr;
        // Counted before looking, so that an owner publishing meanwhile
        // sees this helper and wakes it (see HashJob::publish).
        nWaiting.fetch_add(1);
        std::shared_ptr<HashJob> job = openJobWithTask_locked();
        // An open job with nothing unclaimed keeps the helper waiting, since its owner may still
        // publish more.
        if (job || (nInputsLeft <= 0 && jobs.empty())) {
            nWaiting.fetch_sub(1);
            return job;
        }
        changed.wait_for(lock, std::chrono::milliseconds(stepMs));
        nWaiting.fetch_sub(1);
    }
}

// The caller holds the mutex. Jobs are tried in the order they were opened, so helpers gather on
// the oldest one with work.
std::shared_ptr<HashJob> FileHashShare::openJobWithTask_locked() const
{
    for (const auto &job : jobs) {
        if (job->unclaimed() > 0)
            return job;
    }
    return nullptr;
}

int FileHashShare::claimSize(const HashJob &job, int most) const
{
    const int idle = nWaiting.load(std::memory_order_relaxed);
    if (idle == 0)
        return most;
    // With 100 tasks unclaimed and 3 helpers waiting, a claim takes 100 / 4 = 25; with 2 unclaimed
    // the quotient 0 is raised to 1.
    return qBound(1, job.unclaimed() / (idle + 1), most);
}
