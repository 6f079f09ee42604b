#include "bin/ThreadBinFile.h"

#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "bin/DataBinFile.h"
#include "core/NodeBinFile.h"

#include <memory>
#include <stdexcept>

namespace {

DataBinFile *fileCollectionOf(PipelineMaster &m)
{
    auto *data = dynamic_cast<DataBinFile *>(static_cast<SearchMaster &>(m).pData);
    if (!data)
        throw std::logic_error("byte file search without its collection");
    return data;
}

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
        for (const QString &f : std::as_const(work.listFile)) {
            if (isStopped())
                return;
            const bool ok = pColl->containsPath(f) ? updateKnown(f) : addNew(f);
            if (!ok || masterBase().checkMemoryStop())
                return;
        }
    }

private:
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

    bool addNew(const QString &f)
    {
        std::unique_ptr<NodeBinFile> item;
        if (!guarded(
                [&] {
                    const QByteArray md5 = AuxFile::md5(f);
                    item = std::make_unique<NodeBinFile>(pColl->newNodeId(), f, md5, quint8(nLevelDef));
                },
                QStringLiteral("Failed etc, new NodeBinFile()"), QStringLiteral("Failed new, new NodeBinFile()"),
                KIVO_HERE))
            return false;
        if (!pColl->addNode(item.get(), SetS)) {
            // Another worker filed the file first (overlapping targets): this
            // copy never reached anyone and is freed here; it counts as done.
            masterBase().addProgVal();
            return true;
        }
        Node *filed = item.release();
        return put(filed) || isStopped();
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
