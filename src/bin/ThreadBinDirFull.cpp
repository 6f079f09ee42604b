#include "bin/ThreadBinDirFull.h"

#include "bin/BinDirWorker.h"
#include "pipeline/PipelineTypes.h"
#include "bin/BinSearchStages.h"
#include "core/Data.h"

namespace {

class _TBDF_TargetList2Target : public BinTargetStage
{
public:
    using BinTargetStage::BinTargetStage;
};

class _TBDF_Target2DirInfo : public BinWalkStage<_TBDF_Target2DirInfo>
{
public:
    _TBDF_Target2DirInfo(PipelineMaster &m, Channel<QString> &in, const QList<Channel<DirInfo> *> &out)
        : BinWalkStage(m, in, out, false)
    {
    }
};

class _TBDF_DirInfo2NewNode : public BinDirWorker
{
public:
    _TBDF_DirInfo2NewNode(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out)
        : BinDirWorker(m, in, out, false)
    {
    }
};

class _TBDF_Node2NewEdge : public BinPairStage
{
public:
    _TBDF_Node2NewEdge(PipelineMaster &m, Channel<Node *> &in) : BinPairStage(m, in, false) {}
};

} // namespace

ThreadBinDirFull::ThreadBinDirFull(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : SearchMaster(data, targets, updateKnown, parent)
{
    registerPipelineTypes();
}

void ThreadBinDirFull::resetRoundRobin()
{
    _TBDF_Target2DirInfo::resetRoundRobin();
}

void ThreadBinDirFull::runPipeline()
{
    DataHold hold(pData);
    runSearch<_TBDF_TargetList2Target, _TBDF_Target2DirInfo, _TBDF_DirInfo2NewNode, _TBDF_Node2NewEdge>();
}
