/*
 * Runs the folder search keyed by the first digest, its fresh items reset before the run and freed
 * after it.
 */
#include "bin/ThreadBinDirPlain.h"

#include "bin/BinDirWorker.h"

ThreadBinDirPlain::ThreadBinDirPlain(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : BinSearchMaster(data, targets, updateKnown, BinKey::FirstDigest, parent)
{
    setSource(KIVO_HERE);
}

ThreadBinDirPlain::~ThreadBinDirPlain()
{
    // Ends the run while the base classes it uses still exist.
    stopAndWait();
}

void ThreadBinDirPlain::runPipeline()
{
    resetFresh();
    runBinSearch<BinDirWorkerOf<true>, BinFreshPairStage>();
    freeFresh();
}
