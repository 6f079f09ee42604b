#include "bin/ThreadBinFile.h"

#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "bin/DataBinFile.h"
#include "bin/FileHashShare.h"
#include "core/NodeBinFile.h"

#include <QFile>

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

    // The file opened to be hashed (AuxFile::openToDigest).
    int open(const QString &file)
    {
        if (!file.startsWith(prefix) || strFolder.isEmpty())
            return AuxFile::openToDigest(file);
        if (fd == kNotOpened)
            fd = ::open(QFile::encodeName(strFolder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        return fd >= 0 ? AuxFile::openToDigestAt(fd, file.mid(prefix.size())) : AuxFile::openToDigest(file);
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

    void handle(DirInfo &work) override
    {
        WorkHandOver handOver(order, work.nSeq, [this](Node *n) { return put(n); });
        pHandOver = &handOver;
        const auto job = std::make_shared<HashJob>(work.strPath, work.listFile);
        JobOpen open{share, job};
        OpenFolder folder(work.strPath);
        const qsizetype n = work.listFile.size();
        std::vector<int> taskOf; // by file: its task, or -1 when it is not read
        taskOf.reserve(size_t(n));
        qsizetype handed = 0;
        Batch batch;
        for (;;) {
            while (qsizetype(taskOf.size()) < n && job->unclaimed() < kLead)
                publishWindow(open, work.listFile, taskOf);
            if (!handOn(*job, work.listFile, taskOf, handed, batch))
                break;
            int first = 0;
            if (const int claimed = job->claim(kOwnerRun, first); claimed > 0) {
                hashTasks(*job, folder, first, claimed);
                job->countFinished(claimed);
                continue;
            }
            if (qsizetype(taskOf.size()) < n)
                continue;
            if (job->waitAllFinished(stopFlag(), kConsumerStepMs))
                handOn(*job, work.listFile, taskOf, handed, batch);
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
    // Files published ahead of the owner, so that helpers find work while
    // it hashes a run.
    static constexpr int kLead = 1024;
    struct Hashed
    {
        QString path;
        QByteArray md5;
    };
    using Batch = std::vector<Hashed>;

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

    // The next files of the list: one look-up of the paths held; those to
    // read become tasks (a known file only when known files are re-read).
    void publishWindow(JobOpen &open, const QStringList &files, std::vector<int> &taskOf)
    {
        const qsizetype from = qsizetype(taskOf.size());
        const qsizetype n = qMin<qsizetype>(kBatch, files.size() - from);
        const QList<bool> known = bStartedEmpty ? QList<bool>(n, false) : pColl->containsPaths(files.mid(from, n));
        auto &m = master<SearchMaster>();
        bool any = false;
        int reRead = 0;
        for (qsizetype i = 0; i < known.size(); ++i) {
            const bool read = !known.at(i) || m.bUpdateKnown;
            taskOf.push_back(read ? open.job->publish(int(from + i), known.at(i)) : -1);
            any = any || read;
            reRead += read && known.at(i) ? 1 : 0;
        }
        m.noteReRead(reRead);
        if (any)
            open.published();
    }

    // Hashes the claimed tasks first to first + n - 1 and stores their
    // digests; the caller counts them finished. Tasks a stop leaves are
    // stored as failed.
    void hashTasks(HashJob &job, OpenFolder &folder, int first, int n)
    {
        std::vector<char> stored(size_t(n), 0);
        bool anyNew = false;
        for (int t = first; t < first + n; ++t)
            anyNew = anyNew || !job.isKnown(t);
        const auto read = [&] {
            AuxFile::md5Each(
                n, [&](int i) { return isStopped() ? -1 : folder.open(job.path(first + i)); },
                [&](int i, QByteArray md5) {
                    stored[size_t(i)] = 1;
                    job.store(first + i, std::move(md5), !isStopped());
                });
        };
        if (anyNew)
            guarded(read, QStringLiteral("Failed etc, new NodeBinFile()"),
                    QStringLiteral("Failed new, new NodeBinFile()"), KIVO_HERE);
        else
            guardedRehash(read, KIVO_HERE);
        for (int i = 0; i < n; ++i) {
            if (!stored[size_t(i)])
                job.store(first + i, {}, false);
        }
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
            for (int n = 0; !isStopped() && (n = job->claim(kHelperRun, first)) > 0;) {
                hashTasks(*job, folder, first, n);
                job->countFinished(n);
            }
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
