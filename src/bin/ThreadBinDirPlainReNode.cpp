#include "bin/ThreadBinDirPlainReNode.h"

#include "app/AuxFile.h"
#include "bin/BinFolderFiles.h"
#include "pipeline/PipelineTypes.h"
#include "bin/DataBinKeyed.h"
#include "core/NodeBinDir.h"

namespace {

// The stored path is tested through a copy and never rewritten.
class _TBDP_RN_List2Node : public BinRecheckFeed
{
public:
    _TBDP_RN_List2Node(PipelineMaster &m, Channel<Node *> &out) : BinRecheckFeed(m, out, false) {}
};

class _TBDP_RN_Node2Node : public BinRecheckStage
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
        const QList<QString> names = BinFolderFiles::relativeNames(copy.strPath, files);
        QByteArray first;
        if (!hashing([&] { first = AuxFile::md5(files.first()); }, KIVO_HERE))
            return;
        if (names == copy.lFileNames && first == copy.lMd5s.value(0))
            return;
        // A changed folder gets every file hashed.
        QList<QByteArray> md5s{first};
        if (!hashing([&] { md5s.append(BinFolderFiles::md5List(files.mid(1))); }, KIVO_HERE))
            return;
        coll().removeNode(n);
        emit masterBase().sig_deleteNode(n);
        copy.lFileNames = names;
        copy.lMd5s = md5s;
        coll().updateNode(n, &copy);
        if (!coll().addNode(n, SetS)) {
            coll().retireNode(n);
            return;
        }
        // An unreadable first file is no key: such folders are not duplicates.
        if (!first.isEmpty())
            relink(n);
    }
};

} // namespace

ThreadBinDirPlainReNode::ThreadBinDirPlainReNode(Data *data, const QList<Node *> &nodes, int startIndex,
                                                 QObject *parent)
    : RecheckMaster(data, nodes, startIndex, parent)
{
    registerPipelineTypes();
}

void ThreadBinDirPlainReNode::runPipeline()
{
    runRecheck<_TBDP_RN_List2Node, _TBDP_RN_Node2Node>();
}
