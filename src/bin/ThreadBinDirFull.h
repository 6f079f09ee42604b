#pragma once
// The search of the byte folder mode with full check ("Dir-Binary (Full)"):
// target folders become folder items fingerprinted by the MD5 digests of all
// their image files, and every two items sharing a digest become a pair.
#include "bin/BinFreshPairs.h"
#include "bin/BinPairParts.h"

class ThreadBinDirFull : public BinSearchMaster, public BinFreshRun
{
    Q_OBJECT
public:
    // updateKnown: re-read folders the collection holds already (re-target);
    // false skips them (adding targets).
    ThreadBinDirFull(Data *data, const QStringList &targets, bool updateKnown, QObject *parent = nullptr);
    ~ThreadBinDirFull() override;

protected:
    void runPipeline() override;
};
