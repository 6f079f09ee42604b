/*
 * Rebuilds pairs digest by digest: the source stage sends the requested digests, or those of the
 * whole collection, and the sink fetches the items filed under each one and links them two by two.
 * Before linking, the sink cleans its own list of null, repeated and vanished items. The sink
 * alone changes pairs, through one linker kept for its whole run.
 */
#include "bin/ThreadBinReEdge.h"

#include "bin/BinPairParts.h"
#include "bin/BinRebuildKeys.h"
#include "core/Data.h"
#include "core/Node.h"
#include "pipeline/Stages.h"
#include "pipeline/VanishedItem.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

class TBDP_RE_Data2Feature : public SourceStage<QByteArray>
{
public:
    using SourceStage::SourceStage;

protected:
    void body() override
    {
        auto &m = master<ThreadBinReEdge>();
        QList<QByteArray> keys = m.listKey.isEmpty() ? binRebuildKeys(*m.pData) : m.listKey;
        // Clamped to the list: with 10 digests a start of 4 shows 4 of 10 done and sends indexes 4
        // to 9, a start of 15 becomes 10 and sends nothing, and a negative one becomes 0.
        const int start = qBound(0, m.nStartIndex, int(keys.size()));
        m.setProgVal(start);
        m.setProgRange(int(keys.size()));
        for (int i = start; i < keys.size(); ++i) {
            if (isStopped() || !put(keys.at(i)))
                return;
        }
    }
};

class TBDP_RE_Feature2Edge : public SinkStage<QByteArray>
{
public:
    using SinkStage::SinkStage;

protected:
    void body() override
    {
        // Checked up front because relinkKey() dereferences this collection for each item.
        if (!masterBase().pairCollection())
            throw std::logic_error("pair rebuild without its collection");
        linker = std::make_unique<BinPairLinker>(*master<ThreadBinReEdge>().pData, masterBase());
        countEachTaken();
        consumeInput();
    }

    // Each digest and the end marker count one unit of progress.
    void handle(QByteArray &key) override
    {
        // The empty digest stands for unreadable files: nothing pairs on it.
        if (!key.isEmpty())
            relinkKey(key);
    }

private:
    void relinkKey(const QByteArray &key)
    {
        Data &d = *master<ThreadBinReEdge>().pData;
        QList<Node *> items = d.nodesWithKey(key);
        // An item filed twice under the digest (two equal files) is one item.
        QSet<Node *> seen;
        // Keeps the first of equal pointers: A, null, A, B becomes A, B. The set is captured by
        // reference, so copies the algorithm makes of the predicate share it.
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&seen](Node *n) {
                                       if (!n || seen.contains(n))
                                           return true;
                                       seen.insert(n);
                                       return false;
                                   }),
                    items.end());
        QList<QString> paths;
        // Runs backwards so that removeAt() shifts only entries already visited. Prepending keeps
        // paths parallel to items: with A, B, C and B vanished, paths grows from C to A, C while
        // items shrinks to A, C.
        for (int i = int(items.size()) - 1; i >= 0; --i) {
            if (dropIfVanished(*masterBase().pairCollection(), masterBase(), items.at(i))) {
                items.removeAt(i);
                continue;
            }
            Node copy;
            d.copyNode(items.at(i), &copy);
            paths.prepend(copy.strPath);
        }
        std::vector<int> order(size_t(items.size()));
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        // Sorts indexes, not items, so items and paths stay parallel. Nodes at addresses 30, 10,
        // 20 give the order 1, 2, 0, and link() gets the lower address first whatever order the
        // digest lists them in. std::less is used because a plain < on unrelated pointers has no
        // guaranteed order.
        std::sort(order.begin(), order.end(),
                  [&](int x, int y) { return std::less<Node *>()(items.at(x), items.at(y)); });
        // Written as i + 1 because size() - 1 would wrap around for an empty list. Three items
        // give three pairs, a single one none.
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            for (size_t j = i + 1; j < order.size(); ++j) {
                if (isStopped())
                    return;
                const int a = order[i], b = order[j];
                // Two different nodes with the same path are one file or folder, not a pair.
                if (paths.at(a) == paths.at(b))
                    continue;
                PairLinker::Result r = PairLinker::NoMatch;
                // A failed link gives up the remaining pairs of this digest.
                if (!guardedPair([&] { r = linker->link(items.at(a), items.at(b)); }))
                    return;
                if (r == PairLinker::Updated || r == PairLinker::Created)
                    markProduced();
            }
        }
    }

    std::unique_ptr<BinPairLinker> linker;
};

} // namespace

ThreadBinReEdge::ThreadBinReEdge(Data *data, const QList<QByteArray> &keys, int startIndex, QObject *parent)
    : PipelineMaster(parent), pData(data), listKey(keys), nStartIndex(startIndex)
{
    setSource(KIVO_HERE);
    useBinPairParts(*this, data, BinKey::None);
}

ThreadBinReEdge::~ThreadBinReEdge()
{
    stopAndWait();
}

void ThreadBinReEdge::runPipeline()
{
    // Held in a local so that it lasts until the chain has returned.
    DataHold hold(pData);
    runChain<TBDP_RE_Data2Feature, TBDP_RE_Feature2Edge>(config().nBufReEdge);
}
