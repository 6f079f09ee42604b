#include "bin/ThreadBinGroup.h"

#include "app/IniMng.h"
#include "bin/BinGroupRead.h"
#include "pipeline/PipelineTypes.h"
#include "bin/BinSearchStages.h"
#include "bin/DataBinGroup.h"
#include "core/NodeBinGroup.h"
#include "features/GrpSimType.h"

#include <memory>
#include <stdexcept>

namespace {

class _TBG_TargetList2Target : public BinTargetStage
{
public:
    using BinTargetStage::BinTargetStage;
};

// Also hands over the zip archives of folders without a direct image.
class _TBG_Target2DirInfo : public BinWalkStage<_TBG_Target2DirInfo>
{
public:
    _TBG_Target2DirInfo(PipelineMaster &m, Channel<QString> &in, const QList<Channel<DirInfo> *> &out)
        : BinWalkStage(m, in, out, true)
    {
    }
};

class _TBG_DirInfo2NewNode : public TransformStage<DirInfo, Node *>
{
public:
    _TBG_DirInfo2NewNode(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out)
        : TransformStage(m, in, out), pColl(dynamic_cast<DataBinGroup *>(static_cast<ThreadBinGroup &>(m).pData)),
          nLevelDef(IniMng::getInt(NODE_LEVEL_DEF))
    {
    }

protected:
    void body() override
    {
        if (!pColl)
            throw std::logic_error("group search without its collection");
        nSimType = binGroupSimType(IniMng::getInt(GRP_SIM_TYPE));
        consumeInput();
    }

    void handle(DirInfo &work) override
    {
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
        Node *stored = m.bUpdateKnown ? pColl->nodeByPath(work.strPath) : nullptr;
        if (!stored) {
            m.incProgVal();
            return;
        }
        NodeBinGroup copy;
        pColl->copyNode(stored, &copy);
        BinGroupContent g;
        if (!guardedRehash([&] { g = readGroup(work.strPath, work.listFile, nSimType); }, KIVO_HERE))
            return;
        if (g.keys.isEmpty())
            return; // neither updated nor counted
        if (g.keys == copy.lMd5s && g.names == copy.lFileNames) {
            m.incProgVal();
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
        std::unique_ptr<NodeBinGroup> item;
        if (!guarded(
                [&] {
                    const BinGroupContent g = readGroup(work.strPath, work.listFile, nSimType);
                    if (!g.keys.isEmpty())
                        item = std::make_unique<NodeBinGroup>(pColl->newNodeId(), work.strPath, g.names, g.keys,
                                                              quint8(nLevelDef));
                },
                QStringLiteral("Failed etc, new NodeBinGroup()"), QStringLiteral("Failed new, new NodeBinGroup()"),
                KIVO_HERE))
            return false;
        if (!item)
            return true; // no group here: no item, no progress
        if (!pColl->addNode(item.get(), SetS)) {
            master<ThreadBinGroup>().incProgVal(); // filed by another worker first
            return true;
        }
        put(item.release());
        return true;
    }

    DataBinGroup *pColl;
    int nLevelDef;
    int nSimType = BOUND2;
};

class _TBG_Node2NewEdge : public BinPairStage
{
public:
    _TBG_Node2NewEdge(PipelineMaster &m, Channel<Node *> &in) : BinPairStage(m, in, false) {}
};

} // namespace

ThreadBinGroup::ThreadBinGroup(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : SearchMaster(data, targets, updateKnown, parent)
{
    registerPipelineTypes();
}

void ThreadBinGroup::resetRoundRobin()
{
    _TBG_Target2DirInfo::resetRoundRobin();
}

void ThreadBinGroup::runPipeline()
{
    DataHold hold(pData);
    runSearch<_TBG_TargetList2Target, _TBG_Target2DirInfo, _TBG_DirInfo2NewNode, _TBG_Node2NewEdge>();
}
