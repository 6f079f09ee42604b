/*
 * Rechecks stored folder items by reading the names and digests of all their files afresh and
 * comparing both lists with the item's copy. Only a difference reaches refileChanged, so an
 * unchanged folder keeps its filing.
 */
#include "bin/ThreadBinDirFullReNode.h"

#include "bin/BinFolderFiles.h"
#include "bin/DataBin.h"
#include "core/NodeBinDir.h"

namespace {

class TBDF_RN_Node2Node : public BinFolderRecheckStage
{
public:
    using BinFolderRecheckStage::BinFolderRecheckStage;

protected:
    void recheckFolder(Node *n, NodeBinDir &copy, const QStringList &files) override
    {
        QList<QString> names;
        QList<QByteArray> md5s;
        // When hashing reports false the item stays untouched, as half-read lists would pass for a
        // change.
        if (!hashing(
                [&] {
                    names = BinFolderFiles::relativeNames(copy.strPath, files);
                    md5s = BinFolderFiles::md5List(files);
                },
                KIVO_HERE))
            return;
        // Both comparisons depend on order: the same files listed in another order count as a
        // change.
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

ThreadBinDirFullReNode::~ThreadBinDirFullReNode()
{
    stopAndWait();
}

void ThreadBinDirFullReNode::runPipeline()
{
    runRecheck<RecheckFeed, TBDF_RN_Node2Node>();
}
