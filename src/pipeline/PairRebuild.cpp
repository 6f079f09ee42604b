#include "pipeline/PairRebuild.h"

#include "core/Data.h"
#include "core/Node.h"
#include "pipeline/PairCollection.h"
#include "pipeline/PairLinker.h"
#include "pipeline/Stages.h"
#include "pipeline/VanishedItem.h"

#include <memory>
#include <stdexcept>

namespace {

// Two items to compare; bCounts: a rechecked pair, which counts one unit of
// progress when it is settled.
struct ItemPair
{
    Node *a = nullptr;
    Node *b = nullptr;
    bool bCounts = false;
};

PairCollection &collectionOf(PipelineMaster &m)
{
    if (!m.pairCollection() || !m.pairPolicy())
        throw std::logic_error("pair rebuild without its collection");
    return *m.pairCollection();
}

class RebuildFeed : public SourceStage<ItemPair>
{
public:
    using SourceStage::SourceStage;

protected:
    void body() override
    {
        auto &m = master<PairRebuildMaster>();
        collectionOf(m);
        const int start = qMax(0, m.nStartIndex);
        QList<Edge *> edges = m.listEdge;
        QList<QList<Node *>> buckets;
        if (edges.isEmpty()) {
            edges = m.pData->edgeList(SetAll);
            buckets = collectionOf(m).bucketMembers();
        }
        m.setProgVal(start);
        m.setProgRange(int(edges.size() + buckets.size()));
        const int skipBuckets = qMax(0, start - int(edges.size()));
        edges = edges.mid(qMin(start, int(edges.size())));
        buckets = buckets.mid(qMin(skipBuckets, int(buckets.size())));
        for (Edge *e : std::as_const(edges)) {
            if (isStopped() || !recheckPair(e))
                return;
        }
        for (const QList<Node *> &bucket : std::as_const(buckets)) {
            if (isStopped() || !queueBucket(bucket))
                return;
            m.addProgVal();
        }
    }

private:
    // False when a stop ended the put.
    bool recheckPair(Edge *e)
    {
        auto &m = master<PairRebuildMaster>();
        PairCollection &coll = collectionOf(m);
        Data &d = *m.pData;
        if (!d.containsEdge(e, SetAll)) {
            m.addProgVal();
            return true;
        }
        QList<Node *> items;
        d.edgeNodes(e, items);
        if (items.size() < 2) {
            emit m.sig_updateEdge(e);
            m.addProgVal();
            return true;
        }
        bool gone = false;
        for (Node *n : {items.at(0), items.at(1)}) {
            if (!coll.holdsItem(n)) {
                emit m.sig_deleteNode(n);
                gone = true;
            } else if (dropIfVanished(coll, m, n)) {
                gone = true; // its pairs went with it, e among them
            }
        }
        if (gone || samePath(items.at(0), items.at(1))) {
            m.addProgVal();
            return true;
        }
        return put(ItemPair{items.at(0), items.at(1), true});
    }

    bool queueBucket(const QList<Node *> &items)
    {
        Data &d = *master<PairRebuildMaster>().pData;
        for (int i = 0; i + 1 < items.size(); ++i) {
            for (int j = i + 1; j < items.size(); ++j) {
                if (isStopped())
                    return false;
                if (samePath(items.at(i), items.at(j)) || d.edgeBetween(items.at(i), items.at(j), SetAll))
                    continue;
                if (!put(ItemPair{items.at(i), items.at(j), false}))
                    return false;
            }
        }
        return true;
    }

    bool samePath(Node *a, Node *b) const
    {
        PairCollection &coll = collectionOf(masterBase());
        Node ca, cb;
        coll.copyItem(a, &ca);
        coll.copyItem(b, &cb);
        return ca.strPath == cb.strPath;
    }
};

class RebuildStage : public SinkStage<ItemPair>
{
public:
    using SinkStage::SinkStage;

protected:
    void body() override
    {
        PairCollection &coll = collectionOf(masterBase());
        linker = std::make_unique<PairLinker>(coll.data(), *masterBase().pairPolicy(), masterBase());
        consumeInput();
    }

    void handle(ItemPair &p) override
    {
        PairLinker::Result r = PairLinker::NoMatch;
        if (!guardedPair([&] { r = settle(p.a, p.b); }))
            return;
        if (r == PairLinker::Updated || r == PairLinker::Created)
            markProduced();
        if (p.bCounts)
            masterBase().addProgVal();
    }

    void handleEndMarker() override { masterBase().addProgVal(); }

private:
    PairLinker::Result settle(Node *a, Node *b)
    {
        Data &d = collectionOf(masterBase()).data();
        if (!d.edgeBetween(a, b, SetAll))
            return linker->link(a, b);
        if (!linker->visit(a, b))
            return PairLinker::Visited;
        return linker->recheckPair(a, b);
    }

    std::unique_ptr<PairLinker> linker;
};

} // namespace

PairRebuildMaster::PairRebuildMaster(Data *data, const QList<Edge *> &edges, int startIndex, QObject *parent)
    : PipelineMaster(parent), pData(data), listEdge(edges), nStartIndex(startIndex)
{
}

void PairRebuildMaster::runPipeline()
{
    DataHold hold(pData);
    runChain<RebuildFeed, RebuildStage>(config().nBufReEdge);
}
