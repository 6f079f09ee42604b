#pragma once
// The search of the plain-folder mode: a folder item is fingerprinted by the
// MD5 digest of its first image file (full paths in plain string order), and
// two items pair only when those first digests are equal.
#include "bin/BinFreshPairs.h"
#include "bin/BinPairParts.h"

class ThreadBinDirPlain : public BinSearchMaster, public BinFreshRun
{
    Q_OBJECT
public:
    ThreadBinDirPlain(Data *data, const QStringList &targets, bool updateKnown, QObject *parent = nullptr);
    ~ThreadBinDirPlain() override;

protected:
    void runPipeline() override;
};
