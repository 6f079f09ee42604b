#pragma once
// The search of the byte folder mode with full check ("Dir-Binary (Full)"):
// target folders become folder items fingerprinted by the MD5 digests of all
// their image files, and every two items sharing a digest become a pair.
#include "pipeline/SearchMaster.h"

class ThreadBinDirFull : public SearchMaster
{
    Q_OBJECT
public:
    // updateKnown: re-read folders the collection holds already (re-target);
    // false skips them (adding targets).
    ThreadBinDirFull(Data *data, const QStringList &targets, bool updateKnown, QObject *parent = nullptr);

    // For tests: the next run deals its first folder to worker 0.
    static void resetRoundRobin();

protected:
    void runPipeline() override;
};
