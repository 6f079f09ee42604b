#pragma once
// The pair rebuild of the four local-feature collections on the shared
// rebuild (PairRebuild.h); the collection's run-time class picks the pair
// rule: File the file value, Dir Full the folder value, Dir Plain the first
// files' value with DP_SIM_VAL_SINGLE (the stored text the folder value's),
// Group the intersection sum over the smaller group; a new pair when the
// value reaches VIEW_SIM_VAL_LIMIT_EDGE. The buckets are the KD-tree's (a
// group stands in a bucket once per indexed histogram, and is compared with
// a bucket mate once).
#include "pipeline/PairRebuild.h"

class ThreadOpenCVReEdge : public PairRebuildMaster
{
    Q_OBJECT
public:
    // An empty list rebuilds the whole collection; startIndex entries (pairs
    // first, then buckets) are skipped and counted as done.
    ThreadOpenCVReEdge(Data *data, const QList<Edge *> &edges, int startIndex, QObject *parent = nullptr);
    ~ThreadOpenCVReEdge() override;
};
