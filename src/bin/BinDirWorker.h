#pragma once
// The item worker of the byte folder searches (full and plain check): turns
// a folder and its image files into a folder item, or re-reads a folder the
// collection holds already when the search updates known items. The new
// items go to the pair stage unfiled (BinFreshPairStage).
//
// Full check hashes every file; plain check only the first, and a known
// folder then counts as unchanged while its names and first digest are.
// Error lines name the source of the mode's master.
#include "pipeline/DirInfo.h"
#include "pipeline/Stages.h"

class BinFreshRun;
class DataBinKeyed;
class Node;
class WorkHandOver;

class BinDirWorker : public TransformStage<DirInfo, Node *>
{
public:
    BinDirWorker(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out, bool firstOnly);

protected:
    void handle(DirInfo &work) override;

private:
    // False after an error line or a stop (the stage then ends).
    bool updateKnown(const DirInfo &work);
    bool addNew(const DirInfo &work);
    // False when a stop came between two files.
    bool digests(const QStringList &files, QList<QByteArray> &out) const;

    const bool bFirstOnly;
    DataBinKeyed *pColl;
    BinFreshRun *pRun;                 // the master's
    WorkHandOver *pHandOver = nullptr; // of the work item in handle()
    int nLevelDef;
};

// The worker of one check, as the search shape constructs it.
template <bool FirstOnly>
class BinDirWorkerOf : public BinDirWorker
{
public:
    BinDirWorkerOf(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out)
        : BinDirWorker(m, in, out, FirstOnly)
    {
    }
};
