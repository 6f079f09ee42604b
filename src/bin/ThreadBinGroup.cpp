/*
 * Turns each folder or archive the walk delivers into a group item and hands it on for pairing. A
 * path the collection holds is read again only when bUpdateKnown is set, and its stored node moves
 * on only if names or keys changed. A new path gets a new node, kept by the master's freshItems
 * until the pair stage files it. Whatever a stop leaves there is freed once the chain has ended.
 */
#include "bin/ThreadBinGroup.h"

#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "bin/BinGroupPairs.h"
#include "bin/BinGroupRead.h"
#include "bin/DataBinGroup.h"
#include "core/NodeBinGroup.h"
#include "features/GrpSimType.h"

#include <QFile>

#include <memory>
#include <stdexcept>

namespace {

class TBG_DirInfo2NewNode : public TransformStage<DirInfo, Node *>
{
public:
    // The cast gives null for a collection of another type; body() tests that before any work is
    // taken.
    TBG_DirInfo2NewNode(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out)
        : TransformStage(m, in, out), pColl(dynamic_cast<DataBinGroup *>(static_cast<ThreadBinGroup &>(m).pData)),
          nLevelDef(IniMng::getInt(NODE_LEVEL_DEF))
    {
    }

protected:
    void body() override
    {
        if (!pColl)
            throw std::logic_error("group search without its collection");
        // Read once per worker, before the first item, so all groups this worker reads are sampled
        // the same way.
        nSimType = pColl->groupSimType();
        consumeInput();
    }

    void handle(DirInfo &work) override
    {
        // Work without a path is dropped and adds no progress here.
        if (work.strPath.isEmpty())
            return;
        if (pColl->containsPath(work.strPath)) {
            updateKnown(work);
            return;
        }
        if (!addNew(work))
            return;
        // Counts as produced also when nothing was passed on, so such a
        // worker puts no end marker.
        output.state.set(STAGE_RUN);
        stateOwn().set(STAGE_RUN);
        masterBase().checkMemoryStop();
    }

private:
    void updateKnown(const DirInfo &work)
    {
        auto &m = master<ThreadBinGroup>();
        // Null has two causes: known groups are not to be read again, or the lookup by path found
        // no node although containsPath() had just said yes. Both count as one finished unit.
        Node *stored = m.bUpdateKnown ? pColl->nodeByPath(work.strPath) : nullptr;
        if (!stored) {
            m.addProgVal();
            return;
        }
        NodeBinGroup copy;
        pColl->copyNode(stored, &copy);
        BinGroupContent g;
        // A failed read leaves the stored names and keys as they were.
        if (!guardedRehash([&] { g = readGroup(work.strPath, work.listFile, nSimType); }, KIVO_HERE))
            return;
        m.noteReRead();
        noteLeftOut(work.strPath, g);
        if (g.keys.isEmpty())
            return; // neither updated nor counted
        // Names count as well as keys: an image renamed from a.jpg to b.jpg leaves its digest
        // alone, yet the group is updated and passed on.
        if (g.keys == copy.lMd5s && g.names == copy.lFileNames) {
            m.addProgVal();
            return;
        }
        copy.lFileNames = g.names;
        copy.lMd5s = g.keys;
        pColl->updateNode(stored, &copy);
        put(stored);
    }

    // False after an error line.
    bool addNew(const DirInfo &work)
    {
        // Declared outside the guarded call and owning the node, so an early return on failure
        // cannot leak it.
        std::unique_ptr<NodeBinGroup> item;
        if (!guarded(
                [&] {
                    const BinGroupContent g = readGroup(work.strPath, work.listFile, nSimType);
                    // Noted before the test for keys, so a folder or archive that yields no group
                    // still has its left-out and unreadable files reported.
                    noteLeftOut(work.strPath, g);
                    // Its id for now is its place in the walk: the pair
                    // stage files the new groups in that order.
                    if (!g.keys.isEmpty())
                        item = std::make_unique<NodeBinGroup>(work.nSeq, work.strPath, g.names, g.keys,
                                                              quint8(nLevelDef));
                },
                QStringLiteral("Failed etc, new NodeBinGroup()"), QStringLiteral("Failed new, new NodeBinGroup()"),
                KIVO_HERE))
            return false;
        if (!item)
            return true; // no group here: no item, no progress
        put(master<ThreadBinGroup>().freshItems.adopt(std::move(item)));
        return true;
    }

    // The archive's members its listing left out, for the run's report.
    void noteLeftOut(const QString &path, const BinGroupContent &g)
    {
        PassedOver passed;
        // A member has no path of its own, so one is composed: x/y.jpg left out of /p/a.zip is
        // noted under /p/a.zip/x/y.jpg.
        for (const QString &name : g.leftOut)
            passed.add(PassedOver::LeftOut, AuxFile::standInBytes(path + QLatin1Char('/') + name));
        // Read but matching nothing: the end text counts and names them.
        for (const QString &file : g.unreadable)
            passed.add(PassedOver::Unreadable, QFile::encodeName(file));
        master<ThreadBinGroup>().notePassedOver(passed);
    }

    DataBinGroup *pColl;
    int nLevelDef;
    int nSimType = BOUND2;
};

} // namespace

ThreadBinGroup::ThreadBinGroup(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : BinSearchMaster(data, targets, updateKnown, BinKey::None, parent)
{
    setSource(KIVO_HERE);
    walkOptions.bArchives = true;
}

ThreadBinGroup::~ThreadBinGroup()
{
    stopAndWait();
}

void ThreadBinGroup::runPipeline()
{
    runBinSearch<TBG_DirInfo2NewNode, BinGroupPairStage>();
    // Comes after the run has returned, when the stages no longer pass these nodes around.
    freshItems.freeAll();
}
