/*
 * Checks stored groups against the disk and brings names, keys and the key index up to date
 * without refiling the item. A group is dropped when its path is gone or nothing usable remains in
 * it. Otherwise the index is changed first, then the node, then the pairs, since relinking needs
 * the new keys in both places.
 */
#include "bin/ThreadBinGroupReNode.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "bin/BinGroupRead.h"
#include "bin/DataBinGroup.h"
#include "core/NodeBinGroup.h"
#include "features/GrpSimType.h"
#include "pipeline/FolderFiles.h"

namespace {

class TBG_RN_Node2Node : public BinRecheckStage
{
public:
    using BinRecheckStage::BinRecheckStage;

protected:
    void body() override
    {
        pGroups = &binsAs<DataBinGroup>();
        bRepair = master<ThreadBinGroupReNode>().bRepair;
        nSimType = pGroups->groupSimType();
        BinRecheckStage::body();
    }

    void recheck(Node *n) override
    {
        NodeBinGroup copy;
        pGroups->copyNode(n, &copy);
        if (!FolderFiles::pathExists(copy.strPath)) {
            dropItem(n);
            return;
        }
        // Starts from the stored content, so without bRepair the comparison further down finds no
        // difference and the group stays untouched, unless its stored names or keys are empty.
        BinGroupContent g{copy.lFileNames, copy.lMd5s, {}};
        if (bRepair) {
            QStringList files;
            // Only a folder is listed here; an archive goes to readGroup() with an empty file
            // list. A folder without files is dropped before any reading.
            if (isDir(copy.strPath)) {
                files = FolderFiles::filesBelow(copy.strPath, false);
                if (files.isEmpty()) {
                    dropItem(n);
                    return;
                }
            }
            // A failed read returns before the test for emptiness, so it does not drop the group.
            if (!hashing([&] { g = readGroup(copy.strPath, files, nSimType); }, KIVO_HERE))
                return;
        }
        if (g.names.isEmpty() || g.keys.isEmpty()) {
            dropItem(n);
            return;
        }
        if (g.keys == copy.lMd5s && g.names == copy.lFileNames)
            return;
        // In place: the group keeps its set and its pairs.
        for (const QByteArray &key : std::as_const(copy.lMd5s)) {
            // Only the difference is applied: with stored keys A, B and newly read keys B, C, A is
            // removed, B stays filed and C is inserted.
            if (!g.keys.contains(key))
                pGroups->removeKey(key, n);
        }
        for (const QByteArray &key : std::as_const(g.keys)) {
            if (!pGroups->hasKey(key, n))
                pGroups->insertKey(key, n);
        }
        copy.lFileNames = g.names;
        copy.lMd5s = g.keys;
        pGroups->updateNode(n, &copy);
        relink(n);
    }

private:
    DataBinGroup *pGroups = nullptr;
    bool bRepair = false;
    int nSimType = BOUND2;
};

} // namespace

ThreadBinGroupReNode::ThreadBinGroupReNode(Data *data, const QList<Node *> &nodes, int startIndex, bool repair,
                                           QObject *parent)
    : BinRecheckMaster(data, nodes, startIndex, BinKey::None, parent), bRepair(repair)
{
    setSource(KIVO_HERE);
}

ThreadBinGroupReNode::~ThreadBinGroupReNode()
{
    stopAndWait();
}

void ThreadBinGroupReNode::runPipeline()
{
    runRecheck<RecheckFeed, TBG_RN_Node2Node>();
}
