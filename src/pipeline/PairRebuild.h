#pragma once
// The pair rebuild every mode with an index of buckets shares: recomputes
// pairs from what the collection holds, without reading any file; the mode's
// master gives the collection face (with its buckets) and the pair rule.
//
// Given pairs: each is rechecked. Whole collection: every pair is rechecked,
// then every two items that share a bucket of the KD-tree and have no pair
// yet are compared. A recheck removes a vanished item with its pairs
// (sig_deleteNode); a stored pair takes the current text (sig_updateEdge,
// also when it is the same; sig_updateEdgeView when the two no longer make a
// pair); a new pair is filed when the pair rule accepts it (sig_newEdge).
// Each pair is compared once per run. Two items of one path are never
// paired.
//
// Progress: the range is the pairs plus the buckets; a pair counts when it is
// settled, a bucket once its item pairs are queued, and a run that queued
// nothing counts its end marker.
#include "pipeline/PipelineMaster.h"

#include <QList>

class Data;
class Edge;

class PairRebuildMaster : public PipelineMaster
{
    Q_OBJECT
public:
    // An empty list rebuilds the whole collection; startIndex entries (pairs
    // first, then buckets) are skipped and counted as done.
    PairRebuildMaster(Data *data, const QList<Edge *> &edges, int startIndex, QObject *parent = nullptr);

    Data *pData;
    QList<Edge *> listEdge;
    int nStartIndex;

protected:
    void runPipeline() override;
};
