/*
 * Checks one stored item per call and does the least that call allows: a vanished file ends it
 * first, an unset bRehash next, an equal digest last, so a refile happens only after the new
 * digest proved different. The master picks the stages and carries the flag the stage reads back.
 */
#include "bin/ThreadBinFileReNode.h"

#include "app/AuxFile.h"
#include "bin/DataBinFile.h"
#include "core/NodeBinFile.h"
#include "pipeline/VanishedItem.h"

namespace {

class TBF_RN_Node2Node : public BinRecheckStage
{
public:
    using BinRecheckStage::BinRecheckStage;

protected:
    void body() override
    {
        pFiles = &binsAs<DataBinFile>();
        BinRecheckStage::body();
    }

    void recheck(Node *n) override
    {
        if (dropIfVanished(coll(), masterBase(), n))
            return;
        if (!master<ThreadBinFileReNode>().bRehash)
            return; // an existing file keeps its digest
        // Hashing may take long, so path and old digest come from a private copy, not from the
        // stored node.
        NodeBinFile copy;
        bins().copyNode(n, &copy);
        QByteArray md5;
        // On failure the item keeps its old digest and is not refiled.
        if (!hashing([&] { md5 = AuxFile::md5(copy.strPath); }, KIVO_HERE))
            return;
        if (md5 == copy.baMd5)
            return;
        // The view drops the item's rows; it comes back with new pairs.
        refileChanged(n, [&] { pFiles->setNodeMd5(n, md5); });
    }

private:
    DataBinFile *pFiles = nullptr;
};

} // namespace

ThreadBinFileReNode::ThreadBinFileReNode(Data *data, const QList<Node *> &nodes, int startIndex, bool rehash,
                                         QObject *parent)
    : BinRecheckMaster(data, nodes, startIndex, BinKey::FileDigest, parent), bRehash(rehash)
{
    setSource(KIVO_HERE);
}

ThreadBinFileReNode::~ThreadBinFileReNode()
{
    stopAndWait();
}

void ThreadBinFileReNode::runPipeline()
{
    runRecheck<RecheckFeed, TBF_RN_Node2Node>();
}
