#include "bin/ThreadBinDirFull.h"

#include "bin/BinDirWorker.h"
#include "core/Data.h"
#include "pipeline/FolderWalk.h"
#include "pipeline/PairStage.h"
#include "pipeline/TargetStage.h"

namespace {

// The full check's stages; only the item worker is its own.
using TBDF_TargetList2Target = TargetStage;
using TBDF_Target2DirInfo = FolderWalkStage;
using TBDF_DirInfo2NewNode = BinDirWorkerOf<false>;
using TBDF_Node2NewEdge = PairStage;

} // namespace

ThreadBinDirFull::ThreadBinDirFull(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : BinSearchMaster(data, targets, updateKnown, BinKey::None, parent)
{
    setSource(KIVO_HERE);
}

void ThreadBinDirFull::runPipeline()
{
    DataHold hold(pData);
    runSearch<TBDF_TargetList2Target, TBDF_Target2DirInfo, TBDF_DirInfo2NewNode, TBDF_Node2NewEdge>();
}
