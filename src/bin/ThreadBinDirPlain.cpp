#include "bin/ThreadBinDirPlain.h"

#include "bin/BinDirWorker.h"
#include "pipeline/PipelineTypes.h"
#include "bin/BinSearchStages.h"
#include "core/Data.h"

namespace {

class _TBDP_TargetList2Target : public BinTargetStage
{
public:
    using BinTargetStage::BinTargetStage;
};

class _TBDP_Target2DirInfo : public BinWalkStage<_TBDP_Target2DirInfo>
{
public:
    _TBDP_Target2DirInfo(PipelineMaster &m, Channel<QString> &in, const QList<Channel<DirInfo> *> &out)
        : BinWalkStage(m, in, out, false)
    {
    }
};

class _TBDP_DirInfo2NewNode : public BinDirWorker
{
public:
    _TBDP_DirInfo2NewNode(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out)
        : BinDirWorker(m, in, out, true)
    {
    }
};

class _TBDP_Node2NewEdge : public BinPairStage
{
public:
    _TBDP_Node2NewEdge(PipelineMaster &m, Channel<Node *> &in) : BinPairStage(m, in, true) {}
};

} // namespace

ThreadBinDirPlain::ThreadBinDirPlain(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : SearchMaster(data, targets, updateKnown, parent)
{
    registerPipelineTypes();
}

void ThreadBinDirPlain::resetRoundRobin()
{
    _TBDP_Target2DirInfo::resetRoundRobin();
}

void ThreadBinDirPlain::runPipeline()
{
    DataHold hold(pData);
    runSearch<_TBDP_TargetList2Target, _TBDP_Target2DirInfo, _TBDP_DirInfo2NewNode, _TBDP_Node2NewEdge>();
}
