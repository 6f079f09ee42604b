#include "bin/ThreadBinDirFullReNode.h"

#include "bin/BinFolderFiles.h"
#include "pipeline/PipelineTypes.h"
#include "bin/DataBinKeyed.h"
#include "core/NodeBinDir.h"

namespace {

class _TBDF_RN_List2Node : public BinRecheckFeed
{
public:
    _TBDF_RN_List2Node(PipelineMaster &m, Channel<Node *> &out) : BinRecheckFeed(m, out, true) {}
};

class _TBDF_RN_Node2Node : public BinRecheckStage
{
public:
    using BinRecheckStage::BinRecheckStage;

protected:
    void recheck(Node *n) override
    {
        NodeBinDir copy;
        coll().copyNode(n, &copy);
        QStringList files;
        if (!folderFilesOrDrop(n, copy.strPath, files))
            return;
        QList<QString> names;
        QList<QByteArray> md5s;
        if (!hashing(
                [&] {
                    names = BinFolderFiles::relativeNames(copy.strPath, files);
                    md5s = BinFolderFiles::md5List(files);
                },
                KIVO_HERE))
            return;
        if (names == copy.lFileNames && md5s == copy.lMd5s)
            return;
        // Out of the collection with its pairs (the view drops its rows),
        // then filed again under the new digests and relinked.
        coll().removeNode(n);
        emit masterBase().sig_deleteNode(n);
        copy.lFileNames = names;
        copy.lMd5s = md5s;
        coll().updateNode(n, &copy);
        if (!coll().addNode(n, SetS)) {
            coll().retireNode(n); // its path was filed by another item meanwhile
            return;
        }
        relink(n);
    }
};

} // namespace

ThreadBinDirFullReNode::ThreadBinDirFullReNode(Data *data, const QList<Node *> &nodes, int startIndex,
                                               QObject *parent)
    : RecheckMaster(data, nodes, startIndex, parent)
{
    registerPipelineTypes();
}

void ThreadBinDirFullReNode::runPipeline()
{
    runRecheck<_TBDF_RN_List2Node, _TBDF_RN_Node2Node>();
}
