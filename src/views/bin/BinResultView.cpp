/*
 * Connects the shared result view to a byte collection: it picks the range a review walks, checks
 * that a pair still shares a key, and prepares a pair rebuild from the selected digests.
 */
#include "views/bin/BinResultView.h"

#include "bin/ThreadBinReEdge.h"

BinResultView::BinResultView(std::unique_ptr<DataBin> data, int mode, QWidget *parent)
    : ModeResultView(std::move(data), mode, parent)
{
}

void BinResultView::reviewRange(const PairFilterSettings &f, int set, int &begin, int &end)
{
    bin()->edgeRangeOfKind(f.nSimType, set, begin, end);
}

bool BinResultView::pairStillLinks(Node *a, Node *b) { return !bin()->compareKeys(a, b).isEmpty(); }

QList<QByteArray> BinResultView::selectedKeys()
{
    QList<QByteArray> keys;
    for (Edge *e : selectedEdges()) {
        QList<Node *> two;
        bin()->nodesOfEdge(e, two);
        // An edge that does not yield exactly two items adds no keys.
        if (two.size() != 2)
            continue;
        for (const QByteArray &k : rebuildKeysOf(two.at(0), two.at(1)))
            if (!keys.contains(k))
                keys << k;
    }
    return keys;
}

ModeResultView::ReEdgeStart BinResultView::reEdgeStart()
{
    ReEdgeStart start;
    DataBin *d = bin();
    const int all = int(d->uniqueKeys().size());
    // With no digests in the collection, the start goes back without a make function.
    if (all == 0)
        return start;
    const QList<QByteArray> keys = selectedKeys();
    start.ask = keys.isEmpty();
    start.max = all;
    // The keys are captured by value because make can run after this function returns; the
    // collection is only pointed to and must outlive it.
    start.make = [d, keys](int skip) -> PipelineMaster * { return new ThreadBinReEdge(d, keys, skip); };
    return start;
}
