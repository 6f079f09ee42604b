#include "bin/BinFreshPairs.h"

#include "core/DataModeBase.h"
#include "pipeline/SearchMaster.h"

#include <climits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

DataModeBase *collectionOf(PipelineMaster &m)
{
    auto *data = dynamic_cast<DataModeBase *>(static_cast<SearchMaster &>(m).pData);
    if (!data)
        throw std::logic_error("byte search without its collection");
    return data;
}

BinFreshRun &runOf(PipelineMaster &m)
{
    auto *run = dynamic_cast<BinFreshRun *>(&m);
    if (!run)
        throw std::logic_error("byte search without its fresh items");
    return *run;
}

// A batch's end gives back what is left.
constexpr int kFreeStep = INT_MAX;

} // namespace

BinFreshPairStage::BinFreshPairStage(PipelineMaster &m, Channel<Node *> &in)
    : PairStage(m, in), pColl(collectionOf(m)), run(runOf(m))
{
    // The workers put their items by the batch; they get room back once
    // per batch this stage takes, at its end: each hand-back wakes the
    // workers waiting for room, which cost the pair stage a sixth of its
    // time when it was done every batch of 32 over small files, and a
    // tenth still at two hand-backs a batch.
    setFreeStep(kFreeStep);
    // Every item and end marker taken counts once, a wake-up none.
    countEachTaken(false);
}

void BinFreshPairStage::body()
{
    struct Flush
    {
        BinFreshPairStage &stage;
        ~Flush() { stage.countTaken(); }
    } flush{*this};
    PairStage::body();
    // A work item whose worker failed never ended: what came after it is
    // paired all the same.
    if (!isStopped()) {
        takeDue(run.walkOrder().releaseAll());
        Node *none = nullptr;
        handle(none);
    }
}

void BinFreshPairStage::beginBatch(const Slots &taken)
{
    countTaken();
    QList<Node *> items;
    items.reserve(taken.size());
    for (const auto &slot : taken) {
        if (!slot.bEndMarker)
            items.append(slot.value);
    }
    takeDue(run.walkOrder().release(items));
}

void BinFreshPairStage::handle(Node *&taken)
{
    // One unit of progress once the handler has returned (also when it
    // threw), as countEachTaken gives; handed to the master with the next
    // count (countTaken), not one by one: a count per item took the
    // master's lock and read the clock fifty thousand times over small
    // files, on the thread that bounds the search.
    struct Counted
    {
        BinFreshPairStage &stage;
        bool bCount;
        ~Counted()
        {
            if (bCount)
                ++stage.nTakenUncounted;
        }
    } counted{*this, taken != nullptr};
    // The items with nothing left to do count as done together, before the
    // next one paired and at the end.
    struct Done
    {
        BinFreshPairStage &stage;
        int n = 0;
        void flush()
        {
            if (n == 0)
                return;
            if (!stage.options().bCountSkipped)
                stage.nTakenUncounted += n;
            n = 0;
            stage.countTaken();
        }
        ~Done() { flush(); }
    } done{*this};
    const QList<Due> due = std::exchange(lDue, {});
    for (const Due &d : due) {
        if (isStopped())
            return;
        if (d.left != Left::Pair) {
            // A rejected one reached nobody; the run frees it.
            ++done.n;
            continue;
        }
        done.flush();
        Node *item = d.item;
        PairStage::handle(item);
    }
}

void BinFreshPairStage::handleEndMarker()
{
    ++nTakenUncounted;
    countTaken();
}

void BinFreshPairStage::countTaken()
{
    if (nTakenUncounted > 0)
        masterBase().addProgVal(std::exchange(nTakenUncounted, 0));
}

void BinFreshPairStage::takeDue(const QList<Node *> &due)
{
    if (due.isEmpty())
        return;
    const qsizetype from = lDue.size();
    lDue.reserve(from + due.size());
    for (Node *item : due)
        lDue.append({item, Left::Pair});
    fileFresh(from);
    // Only the items with something left to do are looked up.
    Slots asTaken;
    for (qsizetype i = from; i < lDue.size(); ++i) {
        if (lDue.at(i).left == Left::Pair)
            asTaken.append({lDue.at(i).item, false});
    }
    PairStage::beginBatch(asTaken);
}

void BinFreshPairStage::fileFresh(qsizetype from)
{
    QList<Node *> items;
    items.reserve(lDue.size() - from);
    for (qsizetype i = from; i < lDue.size(); ++i)
        items.append(lDue.at(i).item);
    std::vector<std::unique_ptr<Node>> made = run.freshItems().takeAll(items);
    if (made.empty())
        return;
    QList<Node *> raw;
    raw.reserve(qsizetype(made.size()));
    for (const auto &item : made)
        raw.append(item.get());
    QList<bool> filed;
    // Where the key is the digest a new item is filed under, an item that
    // stood alone at its filing has no candidates: there is nothing left to
    // do for it, as the batch's look-up would find. Asked at the filing, the
    // item's index entries are still at hand; an item filed after it with
    // its digest finds it as its candidate.
    QList<bool> alone;
    try {
        filed = pColl->addNodes(raw, SetS, options().bRefileOnKeyChange ? &alone : nullptr);
    } catch (...) {
        // What the collection took is its own; the rest goes back to the
        // run.
        for (auto &item : made) {
            if (pColl->holdsNode(item.get(), SetS))
                item.release();
        }
        run.freshItems().adoptAll(made);
        throw;
    }
    // The fresh ones come in the order of lDue, each once.
    qsizetype j = 0;
    for (qsizetype i = from; i < lDue.size() && j < raw.size(); ++i) {
        if (lDue.at(i).item != raw.at(j))
            continue;
        if (filed.at(j)) {
            made[size_t(j)].release();
            if (!alone.isEmpty() && alone.at(j))
                lDue[i].left = Left::Nothing;
        } else {
            // Another copy of the file or folder was filed first
            // (overlapping targets): the run gets it back.
            lDue[i].left = Left::Rejected;
            run.freshItems().adopt(std::move(made[size_t(j)]));
        }
        ++j;
    }
}
