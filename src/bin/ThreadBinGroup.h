#pragma once
// The search of the byte group mode: a folder of images or a zip archive is
// one item (a group), fingerprinted by the digests of the images that the
// sampling setting GRP_SIM_TYPE picks; groups sharing a digest pair.
#include "bin/BinPairParts.h"

class ThreadBinGroup : public BinSearchMaster
{
    Q_OBJECT
public:
    ThreadBinGroup(Data *data, const QStringList &targets, bool updateKnown, QObject *parent = nullptr);
    ~ThreadBinGroup() override;

protected:
    void runPipeline() override;
};
