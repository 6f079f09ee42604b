#pragma once
// The search of the byte group mode: a folder of images or a zip archive is
// one item (a group), fingerprinted by the digests of the images that the
// sampling setting GRP_SIM_TYPE picks; groups sharing a digest pair. Which
// pairs are found does not depend on the order of the run
// (BinGroupPairStage).
#include "bin/BinPairParts.h"
#include "pipeline/FreshItems.h"

class ThreadBinGroup : public BinSearchMaster
{
    Q_OBJECT
public:
    ThreadBinGroup(Data *data, const QStringList &targets, bool updateKnown, QObject *parent = nullptr);
    ~ThreadBinGroup() override;

    // The new groups the workers made, on their way to the pair stage,
    // which files them; what a stop leaves is freed at the end of the run.
    FreshItems freshItems;

protected:
    void runPipeline() override;
};
