/*
 * Runs the folder search without a bin key, its fresh items reset before the run and freed after
 * it.
 */
#include "bin/ThreadBinDirFull.h"

#include "bin/BinDirWorker.h"

ThreadBinDirFull::ThreadBinDirFull(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : BinSearchMaster(data, targets, updateKnown, BinKey::None, parent)
{
    setSource(KIVO_HERE);
}

ThreadBinDirFull::~ThreadBinDirFull()
{
    // The run must end before the base classes it works through are destroyed.
    stopAndWait();
}

void ThreadBinDirFull::runPipeline()
{
    resetFresh();
    runBinSearch<BinDirWorkerOf<false>, BinFreshPairStage>();
    freeFresh();
}
