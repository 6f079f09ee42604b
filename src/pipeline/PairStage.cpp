#include "pipeline/PairStage.h"

#include "core/Data.h"
#include "core/Edge.h"
#include "pipeline/PairCollection.h"
#include "pipeline/SearchMaster.h"
#include "pipeline/VanishedItem.h"

#include <stdexcept>

PairStage::PairStage(PipelineMaster &m, Channel<Node *> &in)
    : SinkStage<Node *>(m, in), opts(static_cast<SearchMaster &>(m).pairOptions)
{
    countEachTaken(opts.bCountSkipped);
}

PairStage::~PairStage() = default;

void PairStage::body()
{
    pColl = masterBase().pairCollection();
    PairPolicy *policy = masterBase().pairPolicy();
    if (!pColl || !policy)
        throw std::logic_error("search without its collection");
    linker = std::make_unique<PairLinker>(pColl->data(), *policy, masterBase());
    consumeInput();
}

void PairStage::beginBatch(const Slots &taken)
{
    ahead.clear();
    if (!opts.bLookUpBatch)
        return;
    QList<Node *> items;
    items.reserve(taken.size());
    for (const auto &slot : taken) {
        if (!slot.bEndMarker && slot.value && !ahead.contains(slot.value)) {
            items.append(slot.value);
            ahead.insert(slot.value, {});
        }
    }
    const QList<PairCollection::ItemLookup> found = pColl->lookUpItems(items);
    for (qsizetype i = 0; i < items.size(); ++i)
        ahead[items.at(i)] = found.at(i);
}

bool PairStage::settledAhead(Node *item, bool &held)
{
    const auto it = ahead.find(item);
    if (it != ahead.end()) {
        const PairCollection::ItemLookup l = it.value();
        ahead.erase(it);
        // Items are filed before their batch is looked up and only this
        // stage removes them: one not held at the batch's start is not held
        // now.
        held = l.bHeld;
        if (!held)
            return true;
        if (opts.bRefileOnKeyChange && l.candidates.isEmpty() && l.key == l.currentKey)
            return true;
    }
    // An item before it may have removed it as a vanished candidate.
    held = pColl->holdsItem(item);
    return !held;
}

void PairStage::handle(Node *&item)
{
    bool held = false;
    if (!item || settledAhead(item, held)) {
        if (held && !opts.bCountSkipped)
            masterBase().addProgVal();
        return;
    }
    pairItem(item);
    if (!opts.bCountSkipped)
        masterBase().addProgVal();
}

void PairStage::dropVanished(QList<Node *> &candidates)
{
    for (int i = 0; i < candidates.size();) {
        if (dropIfVanished(*pColl, masterBase(), candidates.at(i), &linker->sameFilesRule()))
            candidates.removeAt(i);
        else
            ++i;
    }
}

bool PairStage::refile(Node *item, QList<Node *> &candidates, bool keyChanged, bool requery)
{
    Data &d = pColl->data();
    QList<QPair<Edge *, QByteArray>> before;
    for (Edge *e : d.edgesOfNodes({item}, SetAll))
        before.append({e, d.pairText(e)});
    QList<Node *> partners;
    const bool moved = pColl->refileItem(item, partners);
    for (const auto &[e, text] : std::as_const(before)) {
        if (d.containsEdge(e, SetAll) && d.pairText(e) != text)
            emit masterBase().sig_updateEdge(e);
    }
    for (Node *p : std::as_const(partners))
        emit masterBase().sig_updateEdgeView(item, p);
    if (requery && (keyChanged || moved || !partners.isEmpty()))
        pColl->pairCandidates(item, candidates);
    return moved || !partners.isEmpty();
}

void PairStage::pairItem(Node *item)
{
    QList<Node *> candidates;
    const QByteArray key = pColl->pairCandidates(item, candidates);
    dropVanished(candidates);

    QByteArray now;
    if (opts.bRefileOnKeyChange) {
        now = pColl->currentKey(item);
        if (key != now)
            refile(item, candidates, true);
        // No key, no duplicates (an unreadable file).
        if (now.isEmpty())
            return;
    } else {
        refile(item, candidates, false);
    }

    for (Node *c : std::as_const(candidates)) {
        if (isStopped())
            return;
        PairLinker::Result r = PairLinker::NoMatch;
        if (!guardedPair([&] { r = linker->link(item, c); }))
            return;
        if (PairLinker::foundPair(r))
            markProduced();
    }
}
