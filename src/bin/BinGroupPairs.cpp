/*
 * Gathers groups while the input lasts and does the real work after it. handle() sorts arrivals
 * into new ones, owned by lFresh, and filed ones, listed in lTaken; once the base body returns,
 * fileFresh() moves the new ones into the collection and pairAll() gives each group its turn. A
 * comparison that changes a group's digests sends it through grew() for another look-up. The two
 * sets mirror the lists still to be worked off, so that no group is queued twice.
 */
#include "bin/BinGroupPairs.h"

#include "bin/ThreadBinGroup.h"
#include "core/Data.h"
#include "core/DataModeBase.h"
#include "core/NodeBinGroup.h"
#include "pipeline/PairCollection.h"

#include <algorithm>

BinGroupPairStage::BinGroupPairStage(PipelineMaster &m, Channel<Node *> &in) : PairStage(m, in)
{
    // A group counts once it is paired, not when it is taken.
    countEachTaken(false);
}

void BinGroupPairStage::body()
{
    PairStage::body();
    // After a stop the new groups stay unfiled in lFresh, which frees them with the stage.
    if (isStopped())
        return;
    fileFresh();
    pairAll();
}

void BinGroupPairStage::handle(Node *&item)
{
    if (std::unique_ptr<Node> fresh = master<ThreadBinGroup>().freshItems.take(item)) {
        lFresh.push_back(std::move(fresh));
        return;
    }
    // These get no turn in pairAll(), so their unit of progress is counted here.
    if (!item || sWaiting.contains(item) || !collection().holdsItem(item)) {
        masterBase().addProgVal();
        return;
    }
    lTaken.append(item);
    sWaiting.insert(item);
}

void BinGroupPairStage::handleEndMarker()
{
    masterBase().addProgVal();
}

void BinGroupPairStage::fileFresh()
{
    // Their ids were their places in the walk.
    std::stable_sort(lFresh.begin(), lFresh.end(),
                     [](const std::unique_ptr<Node> &a, const std::unique_ptr<Node> &b) { return a->nId < b->nId; });
    auto *groups = dynamic_cast<DataModeBase *>(&collection().data());
    for (std::unique_ptr<Node> &fresh : lFresh) {
        // Must follow the sort, since it overwrites the walk place held in nId. A group that is
        // then turned down has used up its id and is freed by the clear() below.
        fresh->nId = collection().data().newNodeId();
        if (!groups || !groups->addNode(fresh.get(), SetS)) {
            masterBase().addProgVal(); // its path is held already
            continue;
        }
        Node *item = fresh.release();
        lTaken.append(item);
        sWaiting.insert(item);
    }
    lFresh.clear();
}

void BinGroupPairStage::byPath(QList<Node *> &items) const
{
    // The paths are fetched once before the sort, not at each comparison, because each fetch
    // copies a node.
    QList<QPair<QString, Node *>> paths;
    paths.reserve(items.size());
    for (Node *n : std::as_const(items))
        paths.append({pathOf(n), n});
    std::sort(paths.begin(), paths.end());
    for (qsizetype i = 0; i < paths.size(); ++i)
        items[i] = paths.at(i).second;
}

void BinGroupPairStage::pairAll()
{
    byPath(lTaken);
    for (Node *item : std::as_const(lTaken)) {
        if (isStopped())
            return;
        // Taken out before pairing, so that growth during the group's own turn can queue it in
        // grew().
        sWaiting.remove(item);
        // An earlier group may have dropped it as a vanished candidate.
        if (collection().holdsItem(item)) {
            pairItem(item);
            pairGrown();
        }
        masterBase().addProgVal();
    }
}

void BinGroupPairStage::pairGrown()
{
    // pairItem() may append to lGrown while this runs. An item leaves sGrown before it is paired,
    // so it can be queued again if it grows once more.
    while (!lGrown.isEmpty() && !isStopped()) {
        Node *item = lGrown.takeFirst();
        sGrown.remove(item);
        if (collection().holdsItem(item))
            pairItem(item);
    }
}

void BinGroupPairStage::pairItem(Node *item)
{
    // Filed under every digest it holds; re-pairing its stored pairs may
    // complete it, and then it is filed under the completed list.
    QList<Node *> candidates;
    QList<QByteArray> keys;
    // keys is read before the filing and compared after it: a list that goes from 3 digests to 10
    // takes a second round, which ends the loop if the 10 stay the same.
    do {
        keys = digestsOf(item);
        refile(item, candidates, false, false);
    } while (digestsOf(item) != keys && !isStopped());

    collection().pairCandidates(item, candidates);
    dropVanished(candidates);
    // Compared in path order, so the new pairs take the same ids in every run.
    byPath(candidates);
    for (Node *c : std::as_const(candidates)) {
        if (isStopped())
            return;
        const QList<QByteArray> before = digestsOf(c);
        PairLinker::Result r = PairLinker::NoMatch;
        if (!guardedPair([&] { r = pairLinker().link(item, c); }))
            return;
        if (PairLinker::foundPair(r))
            markProduced();
        if (digestsOf(c) != before)
            grew(c);
    }
    // Checked once after all the candidates, so the group is queued once however many comparisons
    // added to it.
    if (digestsOf(item) != keys)
        grew(item);
}

void BinGroupPairStage::grew(Node *item)
{
    // A waiting group needs no entry: its coming turn reads the digests it holds by then.
    if (sWaiting.contains(item) || sGrown.contains(item))
        return;
    lGrown.append(item);
    sGrown.insert(item);
}

QList<QByteArray> BinGroupPairStage::digestsOf(Node *item) const
{
    NodeBinGroup copy;
    collection().data().copyNode(item, &copy);
    return copy.lMd5s;
}

QString BinGroupPairStage::pathOf(Node *item) const
{
    NodeBinGroup copy;
    collection().data().copyNode(item, &copy);
    return copy.strPath;
}
