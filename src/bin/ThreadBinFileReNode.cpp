#include "bin/ThreadBinFileReNode.h"

#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "bin/BinFolderFiles.h"
#include "bin/BinPairLinker.h"
#include "pipeline/PipelineTypes.h"
#include "bin/DataBinFile.h"
#include "core/NodeBinFile.h"

#include <memory>
#include <stdexcept>

namespace {

DataBinFile *fileCollectionOf(PipelineMaster &m)
{
    auto *data = dynamic_cast<DataBinFile *>(static_cast<RecheckMaster &>(m).pData);
    if (!data)
        throw std::logic_error("byte file recheck without its collection");
    return data;
}

class _TBF_RN_List2Node : public BinRecheckFeed
{
public:
    _TBF_RN_List2Node(PipelineMaster &m, Channel<Node *> &out)
        : BinRecheckFeed(m, out, true), pColl(fileCollectionOf(m))
    {
    }

protected:
    void cleanItemPath(Node *n) override
    {
        NodeBinFile copy;
        pColl->copyNode(n, &copy);
        const QString clean = absoluteCleanPath(copy.strPath);
        if (copy.strPath.isEmpty() || clean == copy.strPath)
            return;
        copy.strPath = clean;
        pColl->updateNode(n, &copy);
        // The path index follows the item's path.
        QList<Node *> partners;
        pColl->updateNodeKeys(n, partners);
    }

private:
    DataBinFile *pColl;
};

class _TBF_RN_Node2Node : public SinkStage<Node *>
{
public:
    _TBF_RN_Node2Node(PipelineMaster &m, Channel<Node *> &in) : SinkStage(m, in), pColl(fileCollectionOf(m)) {}

protected:
    void body() override
    {
        linker = std::make_unique<BinPairLinker>(*pColl, masterBase());
        consumeInput();
    }

    void handleEndMarker() override { masterBase().addProgVal(); }

    void handle(Node *&n) override
    {
        struct Count
        {
            PipelineMaster &m;
            ~Count() { m.addProgVal(); }
        } count{masterBase()};
        if (n && pColl->holdsNode(n, SetAll))
            recheck(n);
    }

private:
    void recheck(Node *n)
    {
        auto &m = masterBase();
        NodeBinFile copy;
        pColl->copyNode(n, &copy);
        if (!BinFolderFiles::pathExists(copy.strPath)) {
            pColl->removeNode(n);
            emit m.sig_deleteNode(n);
            pColl->retireNode(n);
            return;
        }
        if (!master<ThreadBinFileReNode>().bRehash)
            return; // an existing file keeps its digest
        QByteArray md5;
        if (!guardedRehash([&] { md5 = AuxFile::md5(copy.strPath); }, KIVO_HERE))
            return;
        if (md5 == copy.baMd5)
            return;

        // The view drops the item's rows; it comes back with new pairs.
        emit m.sig_deleteNode(n);
        pColl->removeNode(n);
        pColl->setNodeMd5(n, md5);
        if (!pColl->addNode(n, SetS)) {
            // Its path was taken by another item meanwhile.
            pColl->retireNode(n);
            return;
        }
        QList<Node *> candidates;
        pColl->candidateNodes(n, candidates);
        for (Node *c : std::as_const(candidates)) {
            if (!pColl->holdsNode(c, SetAll))
                continue;
            BinPairLinker::Result r = BinPairLinker::NoMatch;
            if (!guarded([&] { r = linker->link(n, c); }, QStringLiteral("Failed new Edge()"),
                         QStringLiteral("Failed new Edge()"), KIVO_HERE))
                return;
            if (BinPairLinker::foundPair(r))
                markProduced();
        }
    }

    DataBinFile *pColl;
    std::unique_ptr<BinPairLinker> linker;
};

} // namespace

ThreadBinFileReNode::ThreadBinFileReNode(Data *data, const QList<Node *> &nodes, int startIndex, bool rehash,
                                         QObject *parent)
    : RecheckMaster(data, nodes, startIndex, parent), bRehash(rehash)
{
    registerPipelineTypes();
}

void ThreadBinFileReNode::runPipeline()
{
    runRecheck<_TBF_RN_List2Node, _TBF_RN_Node2Node>();
}
