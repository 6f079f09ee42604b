#pragma once
// The search of the byte file mode ("File-Binary"): every image file below
// the target folders becomes one item fingerprinted by the MD5 digest of the
// file, and every two files with the same digest become a pair ("1:1" same
// file name, "1:0" another). The collection is a DataBinFile.
//
// Progress counts files: the walk adds the files of each work item to the
// range, the workers count known files they skip or find unchanged, the pair
// stage every item it takes; the view gets the counts at most every
// kProgressIntervalMs, and the final ones at the end.
#include "bin/BinFreshPairs.h"
#include "bin/BinPairParts.h"
#include "bin/FileHashShare.h"

class ThreadBinFile : public BinSearchMaster, public BinFreshRun
{
    Q_OBJECT
public:
    // updateKnown: re-read files the collection holds already (re-target);
    // false skips them (adding targets).
    ThreadBinFile(Data *data, const QStringList &targets, bool updateKnown, QObject *parent = nullptr);
    ~ThreadBinFile() override;

    // The new items cross from the workers to the pair stage, which files
    // them (BinFreshRun): the workers then share no lock of the collection
    // for each batch they hash, and none waits while another files.
    // The files its workers hash for each other.
    FileHashShare &hashShare() { return share; }

    // The collection held no file when the run began: no file the walk
    // finds is known to it, and the workers look none up. A file reached
    // twice (overlapping targets) is hashed twice then, and the pair stage
    // files its first copy only, as it does for copies hashed side by side.
    bool startedEmpty() const { return bStartedEmpty; }

    // The shortest time between two progress signals.
    static constexpr int kProgressIntervalMs = 75;

protected:
    void runPipeline() override;

private:
    FileHashShare share;
    bool bStartedEmpty = false;
};
