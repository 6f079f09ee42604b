#pragma once
// Lets the item workers of the byte file search hash the files of each
// other's work items. A work item is a target folder with every image file
// below it: without sharing, a folder of 10,000 pictures is hashed by one
// worker while the others wait, and every run ends with the workers of the
// last folders alone.
//
// The worker that took a work item (its owner) publishes the item's files to
// be hashed in list order, a little ahead of where it is itself. A worker
// whose input has ended claims the next published file of any open item,
// hashes it and hands the digest back. The owner still makes, files and
// counts the items in list order, so ids, progress and pairs are the ones a
// single worker makes.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class StopFlag;

// The files of one work item to be hashed (its tasks), in the order the
// owner publishes them.
class HashJob
{
public:
    HashJob(const QString &folder, const QStringList &files);
    HashJob(const HashJob &) = delete;
    HashJob &operator=(const HashJob &) = delete;

    const QString &folder() const { return strFolder; }
    const QString &path(int task) const { return listFile.at(tasks[size_t(task)].fileIndex); }
    bool isKnown(int task) const { return tasks[size_t(task)].bKnown; }

    // Owner: the file at fileIndex of the list is to be hashed (known: the
    // collection holds it already); its task number. At most one task per
    // file of the list.
    int publish(int fileIndex, bool known);
    // Sequentially consistent, as the helpers' count it pairs with (see
    // FileHashShare::waitForJob).
    int published() const { return nPublished.load(); }
    // Published tasks nobody has claimed yet.
    int unclaimed() const { return qMax(0, published() - nNext.load(std::memory_order_relaxed)); }

    // Any worker: the next unclaimed task, or -1. Whoever claims a task
    // must finish it.
    int claim();
    // Any worker: up to max next unclaimed tasks, from first on; their
    // number, 0 when there is none.
    int claim(int max, int &first);
    // ok false: hashing failed (the run is being stopped). The owner may
    // take the task's digest from now on.
    void store(int task, QByteArray md5, bool ok);
    // n more claimed tasks are stored: a helper counts its run of tasks at
    // once, and wakes the owner only when it waits for them.
    void countFinished(int n);
    void finish(int task, QByteArray md5, bool ok)
    {
        store(task, std::move(md5), ok);
        countFinished(1);
    }

    // Owner, for a finished task only.
    bool isFinished(int task) const { return tasks[size_t(task)].state.load(std::memory_order_acquire) != kOpen; }
    bool failed(int task) const { return tasks[size_t(task)].state.load(std::memory_order_acquire) == kFailed; }
    const QByteArray &digest(int task) const { return tasks[size_t(task)].md5; }

    // Owner: waits until every claimed task is finished; false when the
    // stop flag was seen set first.
    bool waitAllFinished(const StopFlag &stop, int stepMs);
    // The owner is in waitAllFinished (set before it takes the mutex).
    bool ownerWaits() const { return bOwnerWaits.load(); }

private:
    enum State { kOpen, kDone, kFailed };
    struct Task
    {
        int fileIndex = -1;
        bool bKnown = false;
        QByteArray md5;
        std::atomic<int> state{kOpen};
    };

    const QString strFolder;
    const QStringList listFile;
    std::unique_ptr<Task[]> tasks; // one per file of the list at most
    std::atomic<int> nPublished{0};
    std::atomic<int> nNext{0};
    // The count and the owner's flag are sequentially consistent: a helper
    // either sees the owner waiting or the owner sees its count.
    std::atomic<int> nFinished{0};
    std::atomic<bool> bOwnerWaits{false};
    std::mutex mutex; // only for the owner's wait
    std::condition_variable allFinished;
};

// The open jobs of one run and the workers that may still open one.
class FileHashShare
{
public:
    FileHashShare() = default;
    FileHashShare(const FileHashShare &) = delete;
    FileHashShare &operator=(const FileHashShare &) = delete;

    // Before a run: the number of its workers.
    void reset(int workers);

    // Owner: the job's tasks may be claimed from now on, until close().
    void open(const std::shared_ptr<HashJob> &job);
    void close(const std::shared_ptr<HashJob> &job);
    // Owner: it has published more tasks.
    void notifyPublished();

    // A worker takes no more work items; called once by each.
    void inputEnded();

    // A worker whose input has ended: an open job with an unclaimed task;
    // null once no job can come any more (every worker's input has ended
    // and none is open) or when the stop flag is seen set.
    std::shared_ptr<HashJob> waitForJob(const StopFlag &stop, int stepMs);
    // Helpers in waitForJob now: counted before they look, so one counted
    // may still hold the mutex; it waits once the caller can take it.
    int waiting() const { return nWaiting.load(); }

    // How many of a job's unclaimed tasks one claim takes, at most most:
    // while workers wait for work, their share of it, so that the last
    // files of a run (a folder of a few large pictures) are hashed side by
    // side rather than by one worker while the others wait.
    int claimSize(const HashJob &job, int most) const;

    // Work items taken beside the one a worker handles, by every worker
    // together: held changes a worker's count by held.
    void holdAhead(int held) { nHeldAhead.fetch_add(held, std::memory_order_relaxed); }
    // Whether a worker that holds held items ahead takes one more of the
    // queued ones waiting: not beyond an equal share of those waiting and
    // those held ahead, so the first workers to ask leave the others theirs.
    bool mayTakeAhead(int held, int queued) const
    {
        return (held + 1) * nWorkers <= queued + nHeldAhead.load(std::memory_order_relaxed);
    }

private:
    std::shared_ptr<HashJob> openJobWithTask_locked() const;

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::shared_ptr<HashJob>> jobs; // under mutex
    int nInputsLeft = 0;                        // under mutex
    std::atomic<int> nWaiting{0};
    std::atomic<int> nHeldAhead{0};
    int nWorkers = 1; // set by reset() before the workers start
};
