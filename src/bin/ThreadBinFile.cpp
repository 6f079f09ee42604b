#include "bin/ThreadBinFile.h"

#include "app/AuxDir.h"
#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "bin/BinFolderFiles.h"
#include "bin/BinPairLinker.h"
#include "pipeline/PipelineTypes.h"
#include "bin/BinSearchStages.h"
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

class _TBF_TargetList2Target : public BinTargetStage
{
public:
    using BinTargetStage::BinTargetStage;
};

// The folder walk of the byte searches; each work item carries the image
// files of its subtree in listing order (a folder's own files by name, then
// each sub-folder's), and adds them to the progress range.
class _TBF_Target2DirInfo : public DealerStage<_TBF_Target2DirInfo, QString, DirInfo>
{
public:
    _TBF_Target2DirInfo(PipelineMaster &m, Channel<QString> &in, const QList<Channel<DirInfo> *> &out)
        : DealerStage(m, in, out)
    {
        walker.stopped = [this] { return isStopped(); };
        walker.list = [](const QString &folder) {
            QStringList files;
            fileList(folder, &files, true, true);
            files.erase(std::remove_if(files.begin(), files.end(), [](const QString &f) { return !isImageFile(f); }),
                        files.end());
            return files;
        };
        walker.deal = [this](const DirInfo &d) { return dealFiles(d); };
    }

protected:
    void handle(QString &target) override { walker.walk(target); }

private:
    bool dealFiles(const DirInfo &d)
    {
        masterBase().addProgRange(int(d.listFile.size()));
        return deal(d) >= 0;
    }

    BinFolderWalk walker;
};

class _TBF_DirInfo2NewNode : public TransformStage<DirInfo, Node *>
{
public:
    _TBF_DirInfo2NewNode(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out)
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

class _TBF_Node2NewEdge : public SinkStage<Node *>
{
public:
    _TBF_Node2NewEdge(PipelineMaster &m, Channel<Node *> &in) : SinkStage(m, in), pColl(fileCollectionOf(m)) {}

protected:
    void body() override
    {
        linker = std::make_unique<BinPairLinker>(*pColl, masterBase());
        consumeInput();
    }

    void handleEndMarker() override { masterBase().addProgVal(); }

    void handle(Node *&item) override
    {
        // Every item taken counts, also one the collection no longer holds.
        struct Count
        {
            PipelineMaster &m;
            ~Count() { m.addProgVal(); }
        } count{masterBase()};
        if (item && pColl->holdsNode(item, SetAll))
            pairItem(item);
    }

private:
    void pairItem(Node *item)
    {
        NodeBinFile copy;
        pColl->copyNode(item, &copy);
        QList<Node *> candidates;
        const QByteArray key = pColl->candidateNodes(item, candidates);
        dropVanished(candidates);
        if (key != copy.baMd5) {
            // Filed under a digest the file no longer has.
            QList<Node *> partners;
            pColl->updateNodeKeys(item, partners);
            if (!partners.isEmpty()) {
                for (Node *p : std::as_const(partners))
                    emit masterBase().sig_updateEdgeView(item, p);
                pColl->candidateNodes(item, candidates);
            }
        }
        for (Node *c : std::as_const(candidates)) {
            if (isStopped())
                return;
            BinPairLinker::Result r = BinPairLinker::NoMatch;
            if (!guarded([&] { r = linker->link(item, c); }, QStringLiteral("Failed new Edge()"),
                         QStringLiteral("Failed new Edge()"), KIVO_HERE))
                return;
            if (BinPairLinker::foundPair(r))
                markProduced();
        }
    }

    void dropVanished(QList<Node *> &candidates)
    {
        for (int i = 0; i < candidates.size();) {
            Node *c = candidates.at(i);
            NodeBinFile copy;
            pColl->copyNode(c, &copy);
            if (BinFolderFiles::pathExists(copy.strPath)) {
                ++i;
                continue;
            }
            pColl->removeNode(c);
            emit masterBase().sig_deleteNode(c);
            // The view may still reach it through its rows or the queued signal.
            pColl->retireNode(c);
            candidates.removeAt(i);
        }
    }

    DataBinFile *pColl;
    std::unique_ptr<BinPairLinker> linker;
};

} // namespace

ThreadBinFile::ThreadBinFile(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : SearchMaster(data, targets, updateKnown, parent)
{
    registerPipelineTypes();
}

void ThreadBinFile::resetRoundRobin()
{
    _TBF_Target2DirInfo::resetRoundRobin();
}

void ThreadBinFile::runPipeline()
{
    DataHold hold(pData);
    runSearch<_TBF_TargetList2Target, _TBF_Target2DirInfo, _TBF_DirInfo2NewNode, _TBF_Node2NewEdge>();
}
