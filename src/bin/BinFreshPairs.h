#pragma once
// The byte searches whose workers make new items without filing them (the
// file search and the folder searches). The items cross to the pair stage
// as fresh items (the run owns them until they are filed) and in the walk's
// order (WalkOrder); the pair stage files those due of each batch at once,
// under one hold of the collection's locks, then pairs each with the ones
// filed before it, as filing one at a time gives (DataBin::candidateNodes).
// So every digest class is one connected group, the same from run to run
// and with any number of workers.
#include "pipeline/FreshItems.h"
#include "pipeline/PairStage.h"
#include "pipeline/WalkOrder.h"

#include <functional>

class DataModeBase;

// What the workers and the pair stage of one such run share; a master of
// such a search derives from it.
class BinFreshRun
{
public:
    FreshItems &freshItems() { return fresh; }
    WalkOrder &walkOrder() { return order; }

protected:
    // At the start of each run; freeFresh at its end frees what no stage
    // filed (a stop, a failure).
    void resetFresh() { order.reset(); }
    void freeFresh() { fresh.freeAll(); }

private:
    FreshItems fresh;
    WalkOrder order;
};

// A worker's hand-over of one work item: tells the walk order of each item
// before it is put, and when the work item is done (however the worker's
// handler ends) ends it and puts a null to wake the pair stage.
class WorkHandOver
{
public:
    WorkHandOver(WalkOrder &order, int seq, std::function<bool(Node *)> put)
        : order(order), nSeq(seq), wake(std::move(put))
    {
    }
    ~WorkHandOver()
    {
        if (nSeq < 0)
            return;
        order.ended(nSeq);
        wake(nullptr);
    }
    WorkHandOver(const WorkHandOver &) = delete;
    WorkHandOver &operator=(const WorkHandOver &) = delete;

    void handing(Node *item)
    {
        if (nSeq >= 0)
            order.handing(nSeq, item);
    }
    void handing(const QList<Node *> &items)
    {
        if (nSeq >= 0)
            order.handing(nSeq, items);
    }

private:
    WalkOrder &order;
    const int nSeq;
    std::function<bool(Node *)> wake;
};

class BinFreshPairStage : public PairStage
{
public:
    BinFreshPairStage(PipelineMaster &m, Channel<Node *> &in);

protected:
    void body() override;
    void beginBatch(const Slots &taken) override;
    // The items due are paired at the first slot of the batch handled; the
    // rest of the batch has nothing left to do.
    void handle(Node *&taken) override;
    void handleEndMarker() override;

private:
    // What is left to do for a released item, known once it was filed.
    enum class Left : quint8 {
        Pair,     // PairStage::handle: look-up, re-filing, pairs
        Nothing,  // a new item filed with no other under its key
        Rejected, // not filed: another copy of its file or folder was first
    };
    struct Due
    {
        Node *item;
        Left left;
    };

    // Hands the units of progress held to the master.
    void countTaken();
    void takeDue(const QList<Node *> &due);
    // Files the fresh items of lDue from index from on and tells each
    // entry what is left to do.
    void fileFresh(qsizetype from);

    DataModeBase *pColl;
    BinFreshRun &run;
    QList<Due> lDue; // released, filed, not yet paired
    int nTakenUncounted = 0; // units of progress not yet handed on
};
