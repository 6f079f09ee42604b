#include "bin/ThreadBinDirPlain.h"

#include "bin/BinDirWorker.h"
#include "core/Data.h"
#include "pipeline/FolderWalk.h"
#include "pipeline/PairStage.h"
#include "pipeline/TargetStage.h"

namespace {

// The plain check's stages; only the item worker is its own. The pair stage
// re-files an item only when its first digest changed.
using TBDP_TargetList2Target = TargetStage;
using TBDP_Target2DirInfo = FolderWalkStage;
using TBDP_DirInfo2NewNode = BinDirWorkerOf<true>;
using TBDP_Node2NewEdge = PairStage;

} // namespace

ThreadBinDirPlain::ThreadBinDirPlain(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : BinSearchMaster(data, targets, updateKnown, BinKey::FirstDigest, parent)
{
    setSource(KIVO_HERE);
}

void ThreadBinDirPlain::runPipeline()
{
    DataHold hold(pData);
    runSearch<TBDP_TargetList2Target, TBDP_Target2DirInfo, TBDP_DirInfo2NewNode, TBDP_Node2NewEdge>();
}
