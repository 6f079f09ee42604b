#include "bin/ThreadBinFile.h"

#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "bin/DataBinFile.h"
#include "core/NodeBinFile.h"
#include "pipeline/PairStage.h"

#include <QFile>
#include <QSet>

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

    QByteArray md5(const QString &file)
    {
        if (!file.startsWith(prefix) || strFolder.isEmpty())
            return AuxFile::md5(file);
        if (fd == kNotOpened)
            fd = ::open(QFile::encodeName(strFolder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        return fd >= 0 ? AuxFile::md5At(fd, file.mid(prefix.size())) : AuxFile::md5(file);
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
class TBF_DirInfo2NewNode : public TransformStage<DirInfo, Node *>
{
public:
    TBF_DirInfo2NewNode(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out)
        : TransformStage(m, in, out), pColl(fileCollectionOf(m)), fresh(static_cast<ThreadBinFile &>(m).freshItems()),
          nLevelDef(IniMng::getInt(NODE_LEVEL_DEF))
    {
    }

protected:
    void handle(DirInfo &work) override
    {
        Batch batch;
        OpenFolder folder(work.strPath);
        for (qsizetype from = 0; from < work.listFile.size(); from += kBatch) {
            const QStringList files = work.listFile.mid(from, kBatch);
            const QList<bool> known = pColl->containsPaths(files);
            for (qsizetype i = 0; i < files.size(); ++i) {
                const bool ok = !isStopped() && (known.at(i) ? updateKnown(folder, files.at(i))
                                                             : addNew(folder, files.at(i), batch));
                if (!ok || masterBase().checkMemoryStop()) {
                    // What was hashed is handed on also when the run ends
                    // here, as the files before it were.
                    fileBatch(batch);
                    return;
                }
            }
            fileBatch(batch);
        }
    }

private:
    static constexpr int kBatch = 32;
    struct Hashed
    {
        QString path;
        QByteArray md5;
    };
    using Batch = std::vector<Hashed>;

    bool updateKnown(OpenFolder &folder, const QString &f)
    {
        auto &m = master<SearchMaster>();
        Node *stored = m.bUpdateKnown ? pColl->nodeByPath(f) : nullptr;
        if (!stored) { // not to be re-read, or removed meanwhile
            m.addProgVal();
            return true;
        }
        NodeBinFile copy;
        pColl->copyNode(stored, &copy);
        QByteArray md5;
        if (!guardedRehash([&] { md5 = folder.md5(f); }, KIVO_HERE))
            return false;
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
        return put(stored) || isStopped();
    }

    bool addNew(OpenFolder &folder, const QString &f, Batch &batch)
    {
        return guarded([&] { batch.push_back({f, folder.md5(f)}); }, QStringLiteral("Failed etc, new NodeBinFile()"),
                       QStringLiteral("Failed new, new NodeBinFile()"), KIVO_HERE);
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
        putAll(fresh.adoptAll(made));
    }

    DataBinFile *pColl;
    FreshItems &fresh;
    int nLevelDef;
};

// The shared pair stage, filing the workers' new items of each batch first
// (one hold of the collection's locks for the batch) so that the batch's
// look-up finds them.
class TBF_Node2NewEdge : public PairStage
{
public:
    TBF_Node2NewEdge(PipelineMaster &m, Channel<Node *> &in)
        : PairStage(m, in), pColl(fileCollectionOf(m)), fresh(static_cast<ThreadBinFile &>(m).freshItems())
    {
    }

protected:
    void beginBatch(const Slots &taken) override
    {
        fileFresh(taken);
        PairStage::beginBatch(taken);
    }

    void handle(Node *&item) override
    {
        if (item && sRejected.remove(item)) {
            // Another copy of the file was filed first (overlapping
            // targets): this one reached nobody and counts as done. The run
            // frees it.
            if (!options().bCountSkipped)
                masterBase().addProgVal();
            return;
        }
        PairStage::handle(item);
    }

private:
    void fileFresh(const Slots &taken)
    {
        QList<Node *> items;
        items.reserve(taken.size());
        for (const auto &slot : taken) {
            if (!slot.bEndMarker && slot.value)
                items.append(slot.value);
        }
        std::vector<std::unique_ptr<Node>> made = fresh.takeAll(items);
        if (made.empty())
            return;
        QList<Node *> raw;
        raw.reserve(qsizetype(made.size()));
        for (const auto &item : made)
            raw.append(item.get());
        QList<bool> filed;
        try {
            filed = pColl->addNodes(raw, SetS);
        } catch (...) {
            // What the collection took is its own; the rest goes back to
            // the run.
            for (auto &item : made) {
                if (pColl->holdsNode(item.get(), SetS))
                    item.release();
            }
            fresh.adoptAll(made);
            throw;
        }
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (filed.at(i)) {
                made[size_t(i)].release();
            } else {
                sRejected.insert(raw.at(i));
                fresh.adopt(std::move(made[size_t(i)]));
            }
        }
    }

    DataBinFile *pColl;
    FreshItems &fresh;
    QSet<Node *> sRejected; // taken, not filed, not yet counted
};

} // namespace

ThreadBinFile::ThreadBinFile(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : BinSearchMaster(data, targets, updateKnown, BinKey::FileDigest, parent)
{
    setSource(KIVO_HERE);
    walkOptions.order = FolderWalkOptions::ListingOrder;
    walkOptions.bProgressPerFile = true;
}

ThreadBinFile::~ThreadBinFile()
{
    // The run uses the fresh items: it ends before they go.
    requestStop();
    wait();
}

void ThreadBinFile::runPipeline()
{
    runBinSearch<TBF_DirInfo2NewNode, TBF_Node2NewEdge>();
    fresh.freeAll();
}
