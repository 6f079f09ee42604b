#include "bin/ThreadBinFile.h"

#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "bin/DataBinFile.h"
#include "core/NodeBinFile.h"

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

// Hashes the files of a work item and files the new ones by the batch: one
// look-up of the paths held, one run of new ids, one hold of the
// collection's locks and one hand-off to the pair stage per batch, not per
// file (the pair stage is a single thread and every worker shares the
// collection's locks).
class TBF_DirInfo2NewNode : public TransformStage<DirInfo, Node *>
{
public:
    TBF_DirInfo2NewNode(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out)
        : TransformStage(m, in, out), pColl(fileCollectionOf(m)), nLevelDef(IniMng::getInt(NODE_LEVEL_DEF))
    {
    }

protected:
    void handle(DirInfo &work) override
    {
        Batch batch;
        for (qsizetype from = 0; from < work.listFile.size(); from += kBatch) {
            const QStringList files = work.listFile.mid(from, kBatch);
            const QList<bool> known = pColl->containsPaths(files);
            for (qsizetype i = 0; i < files.size(); ++i) {
                const bool ok = !isStopped() && (known.at(i) ? updateKnown(files.at(i)) : addNew(files.at(i), batch));
                if (!ok || masterBase().checkMemoryStop()) {
                    // What was hashed is filed also when the run ends here,
                    // as the files before it were.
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

    bool updateKnown(const QString &f)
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
        if (!guardedRehash([&] { md5 = AuxFile::md5(f); }, KIVO_HERE))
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

    bool addNew(const QString &f, Batch &batch)
    {
        return guarded([&] { batch.push_back({f, AuxFile::md5(f)}); }, QStringLiteral("Failed etc, new NodeBinFile()"),
                       QStringLiteral("Failed new, new NodeBinFile()"), KIVO_HERE);
    }

    // Makes the batch's items, files them and hands the filed ones on (a
    // stop drops the hand-off, as it drops a single put).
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
        QList<Node *> items;
        items.reserve(qsizetype(made.size()));
        for (const auto &item : made)
            items.append(item.get());
        const QList<bool> filed = pColl->addNodes(items, SetS);
        QList<Node *> out;
        out.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (filed.at(i)) {
                out.append(made[size_t(i)].release());
            } else {
                // Another worker filed the file first (overlapping targets):
                // this copy never reached anyone and is freed here; it counts
                // as done.
                masterBase().addProgVal();
            }
        }
        putAll(out);
    }

    DataBinFile *pColl;
    int nLevelDef;
};

} // namespace

ThreadBinFile::ThreadBinFile(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : BinSearchMaster(data, targets, updateKnown, BinKey::FileDigest, parent)
{
    setSource(KIVO_HERE);
    walkOptions.order = FolderWalkOptions::ListingOrder;
    walkOptions.bProgressPerFile = true;
}

void ThreadBinFile::runPipeline()
{
    runBinSearch<TBF_DirInfo2NewNode>();
}
