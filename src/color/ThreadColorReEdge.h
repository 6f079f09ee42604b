#pragma once
// The pair rebuild of the colour modes (CF, CDP, CDF) on the shared rebuild
// (PairRebuild.h), with the colour pair rule: a new pair is filed when the
// value reaches VIEW_SIM_VAL_LIMIT_EDGE; the buckets are the KD-tree's.
#include "pipeline/PairRebuild.h"

class ThreadColorReEdge : public PairRebuildMaster
{
    Q_OBJECT
public:
    // An empty list rebuilds the whole collection; startIndex entries (pairs
    // first, then buckets) are skipped and counted as done.
    ThreadColorReEdge(Data *data, const QList<Edge *> &edges, int startIndex, QObject *parent = nullptr);
    ~ThreadColorReEdge() override;
};
