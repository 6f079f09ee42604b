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
    // threw), as countEachTaken gives.
    struct Counted
    {
        BinFreshPairStage &stage;
        bool bCount;
        ~Counted()
        {
            if (bCount)
                stage.masterBase().addProgVal();
        }
    } counted{*this, taken != nullptr};
    const QList<Node *> due = std::exchange(lDue, {});
    for (Node *item : due) {
        if (isStopped())
            return;
        pairOne(item);
    }
}

void BinFreshPairStage::handleEndMarker()
{
    masterBase().addProgVal();
}

void BinFreshPairStage::takeDue(const QList<Node *> &due)
{
    lDue.append(due);
    if (due.isEmpty())
        return;
    fileFresh(due);
    Slots asTaken;
    asTaken.reserve(due.size());
    for (Node *item : due)
        asTaken.append({item, false});
    PairStage::beginBatch(asTaken);
}

void BinFreshPairStage::pairOne(Node *item)
{
    if (item && sRejected.remove(item)) {
        // Another copy of the file or folder was filed first (overlapping
        // targets): this one reached nobody and counts as done. The run
        // frees it.
        if (!options().bCountSkipped)
            masterBase().addProgVal();
        return;
    }
    PairStage::handle(item);
}

void BinFreshPairStage::fileFresh(const QList<Node *> &items)
{
    std::vector<std::unique_ptr<Node>> made = run.freshItems().takeAll(items);
    if (made.empty())
        return;
    QList<Node *> raw;
    raw.reserve(qsizetype(made.size()));
    for (const auto &item : made)
        raw.append(item.get());
    QList<bool> filed;
    try {
        filed = pColl->addNodes(raw, SetS);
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
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (filed.at(i)) {
            made[size_t(i)].release();
        } else {
            sRejected.insert(raw.at(i));
            run.freshItems().adopt(std::move(made[size_t(i)]));
        }
    }
}
