#include "bin/ThreadBinFile.h"

#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "app/Md5Lanes.h"
#include "bin/DataBinFile.h"
#include "bin/FileHashShare.h"
#include "core/NodeBinFile.h"

#include <QFile>

#include <deque>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <vector>
#include <stdexcept>

namespace {

DataBinFile *fileCollectionOf(PipelineMaster &m)
{
    auto *data = dynamic_cast<DataBinFile *>(static_cast<SearchMaster &>(m).pData);
    if (!data)
        throw std::logic_error("byte file search without its collection");
    return data;
}

// The work item's folder, held open (from its first file on) while its
// files are hashed: each file is opened relative to it, not by its whole
// path. A folder that cannot be opened leaves the whole paths.
class OpenFolder
{
public:
    explicit OpenFolder(const QString &folder) : strFolder(folder), prefix(folder + QLatin1Char('/')) {}
    ~OpenFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    // The file as it is opened to be hashed (AuxFile::md5Each).
    AuxFile::DigestTarget target(const QString &file)
    {
        if (!file.startsWith(prefix) || strFolder.isEmpty())
            return AuxFile::digestTarget(file);
        if (fd == kNotOpened)
            fd = ::open(QFile::encodeName(strFolder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        return fd >= 0 ? AuxFile::digestTargetAt(fd, file.mid(prefix.size())) : AuxFile::digestTarget(file);
    }

private:
    static constexpr int kNotOpened = -2;
    const QString strFolder;
    const QString prefix;
    int fd = kNotOpened;
};

// Hashes the files of a work item and hands the new ones on by the batch:
// one look-up of the paths held, one run of new ids and one hand-off to the
// pair stage per batch, not per file. The new items are filed by the pair
// stage: eight workers filing for themselves waited on the collection's
// lock, on each other and on the pair stage, for about a tenth of their
// time.
//
// The files to hash are shared (FileHashShare): once a worker's input has
// ended it hashes files of the work items still open, and each owner takes
// the digests back in list order.
class TBF_DirInfo2NewNode : public TransformStage<DirInfo, Node *>
{
public:
    TBF_DirInfo2NewNode(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out)
        : TransformStage(m, in, out), pColl(fileCollectionOf(m)), fresh(static_cast<ThreadBinFile &>(m).freshItems()),
          share(static_cast<ThreadBinFile &>(m).hashShare()), order(static_cast<ThreadBinFile &>(m).walkOrder()),
          bStartedEmpty(static_cast<ThreadBinFile &>(m).startedEmpty()), nLevelDef(IniMng::getInt(NODE_LEVEL_DEF))
    {
    }

protected:
    void body() override
    {
        {
            InputEnd end{share};
            consumeInput();
        }
        helpOthers();
    }

    // A sole worker takes the queued folders by the batch, one of several a
    // few (takeAnother): runs of one folder's files too few for the lanes
    // are topped up with the next folders' files (hashed ahead, handed on
    // when their turn comes).
    void beginBatch(const Slots &taken) override
    {
        ahead.clear();
        queued.clear();
        for (const auto &slot : taken) {
            if (!slot.bEndMarker)
                queued.push_back(&slot.value);
        }
        nQueuedAt = 0;
        countHeld();
    }

    // One of several workers takes a few folders at once while their files
    // would leave its lanes part empty (a folder or two of large photos),
    // but no more than its share of the folders waiting: their files then
    // share the lanes as a sole worker's do. More than a lanes' worth gains
    // no time: the folders taken ahead are no other worker's to help with.
    bool takeAnother(const Slots &taken, int queued) override
    {
        qsizetype files = 0;
        for (const auto &slot : taken)
            files += slot.bEndMarker ? 0 : slot.value.listFile.size();
        const qsizetype n = taken.size();
        return files < Md5Lanes::kLanes && n * masterBase().config().nWorkers <= queued + n;
    }

    void handle(DirInfo &work) override
    {
        WorkHandOver handOver(order, work.nSeq, [this](Node *n) { return put(n); });
        pHandOver = &handOver;
        FolderRun run = takeRun(work);
        HashJob &job = *run.job;
        JobOpen open{share, run.job};
        if (job.published() > 0)
            open.published();
        const qsizetype n = work.listFile.size();
        qsizetype handed = 0;
        Batch batch;
        for (;;) {
            while (qsizetype(run.taskOf.size()) < n && job.unclaimed() < kLead) {
                if (publishWindow(run))
                    open.published();
            }
            if (!handOn(job, work.listFile, run.taskOf, handed, batch))
                break;
            int first = 0;
            if (const int claimed = job.claim(share.claimSize(job, kOwnerRun), first); claimed > 0) {
                Claims claims{{&job, run.folder.get(), first, claimed}};
                const auto extend = [&](Claims &more, int room, qint64 left) {
                    extendRun(run, open, more, room, left);
                };
                if (claimed < kOwnerRun)
                    extend(claims, kOwnerRun - claimed, 0);
                hashTasks(claims, extend);
                continue;
            }
            if (qsizetype(run.taskOf.size()) < n)
                continue;
            if (job.waitAllFinished(stopFlag(), kConsumerStepMs))
                handOn(job, work.listFile, run.taskOf, handed, batch);
            break;
        }
        // What was hashed is handed on also when the run ends here, as the
        // files before it were.
        fileBatch(batch);
    }

private:
    static constexpr int kBatch = 32;
    // Files the owner and a helper claim at once: they are hashed side by
    // side (AuxFile::md5Each), and the more files a run has, the less its
    // lanes wait for the longest one at its end.
    static constexpr int kOwnerRun = 128;
    static constexpr int kHelperRun = 64;
    // The most files one run of the owner's lanes takes from its own and
    // the next work items: its items are handed on when the run ends.
    static constexpr int kRunMost = 512;
    // The most work items hashed ahead of their turn: each holds its
    // folder open.
    static constexpr size_t kAheadMost = 64;
    // Files published ahead of the owner, so that helpers find work while
    // it hashes a run.
    static constexpr int kLead = 1024;
    // What a file in the lanes has left to hash for folders to be taken
    // ahead to keep it company.
    static constexpr qint64 kLongLeft = 256 * 1024;
    struct Hashed
    {
        QString path;
        QByteArray md5;
    };
    using Batch = std::vector<Hashed>;

    // A work item's files to hash: its job, its folder held open, and by
    // file of its list the task, or -1 when the file is not read.
    struct FolderRun
    {
        const DirInfo *work = nullptr;
        std::shared_ptr<HashJob> job;
        std::unique_ptr<OpenFolder> folder;
        std::vector<int> taskOf;
    };
    // Tasks claimed together: first to first + n - 1 of a job.
    struct Claim
    {
        HashJob *job;
        OpenFolder *folder;
        int first;
        int n;
    };
    using Claims = std::vector<Claim>;

    struct InputEnd
    {
        FileHashShare &share;
        ~InputEnd() { share.inputEnded(); }
    };
    // The owner's job, open to helpers from its first task to the end of
    // handle().
    struct JobOpen
    {
        FileHashShare &share;
        std::shared_ptr<HashJob> job;
        bool bOpen = false;
        void published()
        {
            if (bOpen) {
                share.notifyPublished();
            } else {
                share.open(job);
                bOpen = true;
            }
        }
        ~JobOpen()
        {
            if (bOpen)
                share.close(job);
        }
    };

    static FolderRun newRun(const DirInfo &work)
    {
        FolderRun run;
        run.work = &work;
        run.job = std::make_shared<HashJob>(work.strPath, work.listFile);
        run.folder = std::make_unique<OpenFolder>(work.strPath);
        run.taskOf.reserve(size_t(work.listFile.size()));
        return run;
    }

    // The work item's run: the one topped up from, or a new one.
    FolderRun takeRun(const DirInfo &work)
    {
        while (nQueuedAt < queued.size() && queued[nQueuedAt] != &work)
            ++nQueuedAt;
        if (nQueuedAt < queued.size())
            ++nQueuedAt;
        countHeld();
        while (!ahead.empty() && ahead.front().work != &work)
            ahead.pop_front(); // not reached: the batch is handled in order
        if (ahead.empty())
            return newRun(work);
        FolderRun run = std::move(ahead.front());
        ahead.pop_front();
        return run;
    }

    // Adds up to room tasks to the claims: the run's next files, then those
    // of the batch's next work items, so the lanes are not left empty while
    // a folder's last few files are hashed.
    void extendRun(FolderRun &run, JobOpen &open, Claims &claims, int room, qint64 left)
    {
        const qsizetype n = run.work->listFile.size();
        while (qsizetype(run.taskOf.size()) < n && run.job->unclaimed() < room) {
            if (publishWindow(run))
                open.published();
        }
        int first = 0;
        if (const int claimed = run.job->claim(share.claimSize(*run.job, room), first); claimed > 0) {
            claims.push_back({run.job.get(), run.folder.get(), first, claimed});
            room -= claimed;
        }
        topUp(claims, room, left);
    }

    void topUp(Claims &claims, int room, qint64 left)
    {
        for (size_t k = 0; room > 0 && k < kAheadMost; ++k) {
            if (nQueuedAt + k == queued.size() && (left < kLongLeft || !takeFolderAhead()))
                break;
            if (k == ahead.size())
                ahead.push_back(newRun(*queued[nQueuedAt + k]));
            FolderRun &next = ahead[k];
            const qsizetype n = next.work->listFile.size();
            while (qsizetype(next.taskOf.size()) < n && next.job->unclaimed() < room)
                publishWindow(next);
            int first = 0;
            if (const int claimed = next.job->claim(room, first); claimed > 0) {
                claims.push_back({next.job.get(), next.folder.get(), first, claimed});
                room -= claimed;
            }
        }
    }

    // Lanes fall free with no file of the folders taken left to start while
    // a long file has much left (kLongLeft): the next folder waiting joins
    // them, while this worker holds no more than its share of the folders
    // waiting and held (FileHashShare::mayTakeAhead). So a folder's one
    // large file is hashed beside the next folders' large files, not alone,
    // once its small ones are done. Lanes that end together (files of one
    // size) take nothing ahead: the next folder is another worker's.
    bool takeFolderAhead()
    {
        if (!share.mayTakeAhead(nHeld, queuedAhead()))
            return false;
        while (const auto *slot = takeAhead()) {
            if (!slot->bEndMarker) {
                queued.push_back(&slot->value);
                countHeld();
                return true;
            }
        }
        return false;
    }

    // Tells the share how many work items this worker holds beside the one
    // it handles.
    void countHeld()
    {
        const int held = int(queued.size() - qMin(queued.size(), nQueuedAt));
        share.holdAhead(held - nHeld);
        nHeld = held;
    }

    // The next files of the run's list: one look-up of the paths held;
    // those to read become tasks (a known file only when known files are
    // re-read). Whether any did.
    bool publishWindow(FolderRun &run)
    {
        const QStringList &files = run.work->listFile;
        std::vector<int> &taskOf = run.taskOf;
        const qsizetype from = qsizetype(taskOf.size());
        const qsizetype n = qMin<qsizetype>(kBatch, files.size() - from);
        const QList<bool> known = bStartedEmpty ? QList<bool>(n, false) : pColl->containsPaths(files.mid(from, n));
        auto &m = master<SearchMaster>();
        bool any = false;
        int reRead = 0;
        for (qsizetype i = 0; i < known.size(); ++i) {
            const bool read = !known.at(i) || m.bUpdateKnown;
            taskOf.push_back(read ? run.job->publish(int(from + i), known.at(i)) : -1);
            any = any || read;
            reRead += read && known.at(i) ? 1 : 0;
        }
        m.noteReRead(reRead);
        return any;
    }

    // Hashes the claimed tasks side by side and stores their digests; counts
    // them finished. Tasks a stop leaves are stored as failed. While lanes
    // fall free, extend (when given) may claim more, up to kRunMost tasks.
    void hashTasks(Claims claims, const std::function<void(Claims &, int, qint64)> &extend = {})
    {
        struct Task
        {
            HashJob *job;
            OpenFolder *folder;
            int task;
        };
        std::vector<Task> tasks;
        bool anyNew = false;
        size_t counted = 0; // claims whose tasks are listed
        const auto list = [&] {
            for (; counted < claims.size(); ++counted) {
                const Claim &c = claims[counted];
                for (int t = c.first; t < c.first + c.n; ++t) {
                    tasks.push_back({c.job, c.folder, t});
                    anyNew = anyNew || !c.job->isKnown(t);
                }
            }
        };
        list();
        std::vector<char> stored(tasks.size(), 0);
        const auto more = [&](qint64 left) {
            const int room = kRunMost - int(tasks.size());
            if (room > 0 && !isStopped())
                extend(claims, qMin(room, int(Md5Lanes::kLanes)), left);
            list();
            stored.resize(tasks.size(), 0);
            return int(tasks.size());
        };
        const auto read = [&] {
            AuxFile::md5Each(
                int(tasks.size()), extend ? std::function<int(qint64)>(more) : std::function<int(qint64)>(),
                [&](int i) {
                    const Task &t = tasks[size_t(i)];
                    return isStopped() ? AuxFile::DigestTarget{} : t.folder->target(t.job->path(t.task));
                },
                [&](int i, QByteArray md5) {
                    stored[size_t(i)] = 1;
                    const Task &t = tasks[size_t(i)];
                    t.job->store(t.task, std::move(md5), !isStopped());
                });
        };
        // A failure is a failed new item when the run starts with a new
        // file, else a failed re-read.
        if (anyNew)
            guarded(read, QStringLiteral("Failed etc, new NodeBinFile()"),
                    QStringLiteral("Failed new, new NodeBinFile()"), KIVO_HERE);
        else
            guardedRehash(read, KIVO_HERE);
        list(); // an exception may leave claims unlisted
        stored.resize(tasks.size(), 0);
        for (size_t i = 0; i < tasks.size(); ++i) {
            if (!stored[i])
                tasks[i].job->store(tasks[i].task, {}, false);
        }
        for (const Claim &c : claims)
            c.job->countFinished(c.n);
    }

    // A worker whose input has ended hashes for the others until no work
    // item can come any more. It claims and counts a run of files at a
    // time: one claim and one hand-back per file cost more than hashing a
    // small file.
    void helpOthers()
    {
        while (const std::shared_ptr<HashJob> job = share.waitForJob(stopFlag(), kConsumerStepMs)) {
            OpenFolder folder(job->folder());
            int first = 0;
            for (int n = 0; !isStopped() && (n = job->claim(share.claimSize(*job, kHelperRun), first)) > 0;)
                hashTasks({{job.get(), &folder, first, n}});
        }
    }

    // Takes on, in list order, every file up to the first not hashed yet;
    // false when the run ends here (a stop, a failed read, the memory
    // check).
    bool handOn(const HashJob &job, const QStringList &files, const std::vector<int> &taskOf, qsizetype &handed,
                Batch &batch)
    {
        while (handed < qsizetype(taskOf.size())) {
            const int t = taskOf[size_t(handed)];
            if (t >= 0 && !job.isFinished(t))
                return true;
            if (isStopped() || (t >= 0 && job.failed(t)))
                return false;
            const QString &f = files.at(handed++);
            bool ok = true;
            if (t >= 0 && job.digest(t).isEmpty())
                static_cast<SearchMaster &>(masterBase()).noteUnreadable({f}, {QByteArray()});
            if (t < 0) {
                masterBase().addProgVal(); // known, not to be re-read
            } else if (job.isKnown(t)) {
                ok = updateKnown(f, job.digest(t));
            } else {
                batch.push_back({f, job.digest(t)});
                if (batch.size() >= size_t(kBatch))
                    fileBatch(batch);
            }
            if (!ok || masterBase().checkMemoryStop())
                return false;
        }
        return true;
    }

    bool updateKnown(const QString &f, const QByteArray &md5)
    {
        auto &m = master<SearchMaster>();
        Node *stored = pColl->nodeByPath(f);
        if (!stored) { // removed meanwhile
            m.addProgVal();
            return true;
        }
        NodeBinFile copy;
        pColl->copyNode(stored, &copy);
        if (copy.baMd5 == md5 && copy.strPath == f) {
            m.addProgVal();
            return true;
        }
        copy.strPath = f;
        copy.baMd5 = md5;
        pColl->updateNode(stored, &copy);
        // A write-back keeps the stored digest while the path is the same.
        pColl->setNodeMd5(stored, md5);
        // The pair stage re-files it: its filing no longer matches its digest.
        pHandOver->handing(stored);
        return put(stored) || isStopped();
    }

    // Makes the batch's items and hands them on; until the pair stage files
    // them they belong to the run (a stop drops the hand-off, as it drops a
    // single put, and the run frees them).
    void fileBatch(Batch &batch)
    {
        if (batch.empty())
            return;
        std::vector<std::unique_ptr<NodeBinFile>> made;
        const bool ok = guarded(
            [&] {
                made.reserve(batch.size());
                const int firstId = pColl->newNodeIds(int(batch.size()));
                for (size_t i = 0; i < batch.size(); ++i) {
                    made.push_back(std::make_unique<NodeBinFile>(firstId + int(i), batch[i].path, batch[i].md5,
                                                                 quint8(nLevelDef)));
                }
            },
            QStringLiteral("Failed etc, new NodeBinFile()"), QStringLiteral("Failed new, new NodeBinFile()"),
            KIVO_HERE);
        batch.clear();
        if (!ok)
            return;
        const QList<Node *> items = fresh.adoptAll(made);
        pHandOver->handing(items);
        putAll(items);
    }

    DataBinFile *pColl;
    FreshItems &fresh;
    FileHashShare &share;
    WalkOrder &order;
    WorkHandOver *pHandOver = nullptr; // of the work item in handle()
    const bool bStartedEmpty;
    int nLevelDef;
    // The work items of the batch taken (a sole worker takes several), the
    // next one to handle, and the runs of those topped up from, in order.
    std::vector<const DirInfo *> queued;
    size_t nQueuedAt = 0;
    int nHeld = 0; // of queued, after the one handled (FileHashShare::holdAhead)
    std::deque<FolderRun> ahead;
};

} // namespace

ThreadBinFile::ThreadBinFile(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : BinSearchMaster(data, targets, updateKnown, BinKey::FileDigest, parent)
{
    setSource(KIVO_HERE);
    walkOptions.order = FolderWalkOptions::ListingOrder;
    walkOptions.bProgressPerFile = true;
    // Progress counts files, tens of thousands a second on small ones.
    setProgressInterval(kProgressIntervalMs);
    walkOptions.bFilesAreItems = true;
}

ThreadBinFile::~ThreadBinFile()
{
    // The run uses the fresh items: it ends before they go.
    stopAndWait();
}

void ThreadBinFile::runPipeline()
{
    share.reset(config().nWorkers);
    resetFresh();
    bStartedEmpty = fileCollectionOf(*this)->holdsNoPaths();
    runBinSearch<TBF_DirInfo2NewNode, BinFreshPairStage>();
    freeFresh();
}
