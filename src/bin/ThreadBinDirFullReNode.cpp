#include "bin/ThreadBinDirFullReNode.h"

#include "bin/BinFolderFiles.h"
#include "bin/DataBin.h"
#include "core/NodeBinDir.h"

namespace {

using TBDF_RN_List2Node = RecheckFeed;

class TBDF_RN_Node2Node : public BinRecheckStage
{
public:
    using BinRecheckStage::BinRecheckStage;

protected:
    void recheck(Node *n) override
    {
        NodeBinDir copy;
        bins().copyNode(n, &copy);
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
        refileChanged(n, [&] {
            copy.lFileNames = names;
            copy.lMd5s = md5s;
            bins().updateNode(n, &copy);
        });
    }
};

} // namespace

ThreadBinDirFullReNode::ThreadBinDirFullReNode(Data *data, const QList<Node *> &nodes, int startIndex,
                                               QObject *parent)
    : BinRecheckMaster(data, nodes, startIndex, BinKey::None, parent)
{
    setSource(KIVO_HERE);
}

void ThreadBinDirFullReNode::runPipeline()
{
    runRecheck<TBDF_RN_List2Node, TBDF_RN_Node2Node>();
}
