#include "pipeline/RecheckStages.h"

#include "app/AuxPath.h"
#include "core/Data.h"
#include "core/NodeFactory.h"
#include "pipeline/PairCollection.h"
#include "pipeline/VanishedItem.h"

#include <memory>
#include <stdexcept>

namespace {

PairCollection &collectionOf(PipelineMaster &m)
{
    if (!m.pairCollection())
        throw std::logic_error("recheck without its collection");
    return *m.pairCollection();
}

} // namespace

// ---- feed ----

void RecheckFeed::body()
{
    RecheckMaster &m = master<RecheckMaster>();
    collectionOf(m);
    const int start = qMax(0, m.nStartIndex);
    QList<Node *> items;
    if (m.listNode.isEmpty()) {
        // A snapshot: the recheck stage re-adds changed items at the end of
        // the own set, which would shift the indexes still to visit.
        const int count = m.pData->nodeCount(SetAll);
        m.setProgVal(start);
        m.setProgRange(count);
        for (int i = count - 1 - start; i >= 0; --i)
            items.append(m.pData->nodeAt(i, SetAll));
    } else {
        m.setProgVal(start);
        m.setProgRange(int(m.listNode.size()));
        items = m.listNode.mid(qMin(start, int(m.listNode.size())));
    }
    for (Node *n : std::as_const(items)) {
        if (isStopped() || !feed(n))
            return;
    }
}

bool RecheckFeed::feed(Node *n)
{
    RecheckMaster &m = master<RecheckMaster>();
    PairCollection &coll = collectionOf(m);
    if (!n) {
        m.addProgVal();
        return true;
    }
    if (!m.pData->containsNode(n, SetAll)) {
        // Not the collection's any more: only its rows are to go.
        emit m.sig_deleteNode(n);
        m.addProgVal();
        return true;
    }
    if (m.bCleanPath)
        cleanItemPath(n);
    if (dropIfVanished(coll, m, n)) {
        m.addProgVal();
        return true;
    }
    return put(n);
}

void RecheckFeed::cleanItemPath(Node *n)
{
    PairCollection &coll = collectionOf(masterBase());
    // A blank of the item's own class, so the write-back keeps its content.
    std::unique_ptr<Node> copy(cloneNode(n));
    if (!copy)
        return;
    coll.copyItem(n, copy.get());
    const QString clean = absoluteCleanPath(copy->strPath);
    if (copy->strPath.isEmpty() || clean == copy->strPath)
        return;
    copy->strPath = clean;
    coll.data().updateNode(n, copy.get());
    QList<Node *> partners;
    coll.refileItem(n, partners);
}

// ---- recheck stage ----

RecheckStage::RecheckStage(PipelineMaster &m, Channel<Node *> &in) : SinkStage<Node *>(m, in)
{
    countEachTaken();
}

RecheckStage::~RecheckStage() = default;

void RecheckStage::body()
{
    pColl = &collectionOf(masterBase());
    PairPolicy *policy = masterBase().pairPolicy();
    if (!policy)
        throw std::logic_error("recheck without its pair rule");
    linker = std::make_unique<PairLinker>(pColl->data(), *policy, masterBase());
    consumeInput();
}

void RecheckStage::handle(Node *&item)
{
    if (item && pColl->holdsItem(item))
        recheck(item);
}

void RecheckStage::dropItem(Node *n)
{
    ::dropItem(*pColl, masterBase(), n);
}

bool RecheckStage::relink(Node *n)
{
    // A pair made while its partner was re-read earlier in this run was
    // dropped with n's old pairs: it is compared again.
    linker->forget(n);
    QList<Node *> candidates;
    pColl->pairCandidates(n, candidates);
    for (Node *c : std::as_const(candidates)) {
        if (!pColl->holdsItem(c))
            continue;
        PairLinker::Result r = PairLinker::NoMatch;
        if (!guardedPair([&] { r = linker->link(n, c); }))
            return false;
        if (PairLinker::foundPair(r))
            markProduced();
    }
    return true;
}

bool RecheckStage::recheckStoredPair(Node *n, Node *p)
{
    PairLinker::Result r = PairLinker::NoMatch;
    if (!guardedPair([&] { r = linker->recheckPair(n, p); }))
        return false;
    if (r == PairLinker::Updated)
        markProduced();
    return true;
}
