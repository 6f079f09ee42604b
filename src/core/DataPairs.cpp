// Filing pairs and the queries over the item-to-pair indexes; removal of
// pairs and items (retired, see DataRetireBin.h) and the base of clearing.
#include "core/Data.h"

#include "app/IniMng.h"
#include "core/DataRetireBin.h"
#include "core/Edge.h"
#include "core/Node.h"

#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <functional>

void Data::addEdge(Node *a, Node *b, Edge *e)
{
    QMutexLocker lock(&mutex);
    addEdge_unlock(a, b, e);
}

// The caller holds mutex. Membership in sNs picks the place: with both items there the pair goes
// to sEs and mNEs, with just one to sEq and mNEq. The same index gets it under a and under b,
// which is what lets between() find it.
void Data::addEdge_unlock(Node *a, Node *b, Edge *e)
{
    if (!e)
        return;
    bModified = true;
    const bool ownA = sNs.contains(a);
    const bool ownB = sNs.contains(b);
    if (ownA && ownB) {
        sEs.append(e);
        mNEs.insert(a, e);
        mNEs.insert(b, e);
    } else if (ownA || ownB) {
        sEq.append(e);
        mNEq.insert(a, e);
        mNEq.insert(b, e);
    }
    nEdgeMem += e->memorySize();
    bEdgeSorted = false;
}

QList<Edge *> Data::edgeList(SetType set) const
{
    QMutexLocker lock(&mutex);
    switch (set) {
    case SetS: return sEs.list();
    case SetQ: return sEq.list();
    default: return sEs.list() + sEq.list();
    }
}

// A pair that is not in sEq is looked up in mNEs, so one filed in neither leaves out empty; what
// out held before is replaced.
void Data::edgeNodes(const Edge *e, QList<Node *> &out) const
{
    QMutexLocker lock(&mutex);
    if (sEq.contains(const_cast<Edge *>(e)))
        out = mNEq.keysOf(e);
    else
        out = mNEs.keysOf(e);
}

// With a and b both in nodes, their pair is met under a and again under b; seen lets it into the
// result once. Sorting by address makes the order independent of that of nodes.
QList<Edge *> Data::edgesOfNodes(const QList<Node *> &nodes, SetType set) const
{
    QMutexLocker lock(&mutex);
    QSet<Edge *> seen;
    QList<Edge *> out;
    auto collect = [&](const DataPairIndex &index, Node *n) {
        for (auto it = index.equal_range(n); it.first != it.second; ++it.first) {
            Edge *e = it.first.value();
            if (!seen.contains(e)) {
                seen.insert(e);
                out.append(e);
            }
        }
    };
    for (Node *n : nodes) {
        if (set != SetQ)
            collect(mNEs, n);
        if (set != SetS)
            collect(mNEq, n);
    }
    std::sort(out.begin(), out.end(), std::less<Edge *>());
    return out;
}

QList<Node *> Data::neighbourNodes(Node *n, SetType set) const
{
    QMutexLocker lock(&mutex);
    QSet<Node *> seen;
    QList<Node *> out;
    auto collect = [&](const DataPairIndex &index) {
        for (auto it = index.equal_range(n); it.first != it.second; ++it.first) {
            for (Node *m : index.keysOf(it.first.value())) {
                // keysOf() returns n as well, so it is skipped; an item reached through several
                // pairs or through both indexes is listed once.
                if (m != n && !seen.contains(m)) {
                    seen.insert(m);
                    out.append(m);
                }
            }
        }
    };
    if (set != SetQ)
        collect(mNEs);
    if (set != SetS)
        collect(mNEq);
    std::sort(out.begin(), out.end(), std::less<Node *>());
    return out;
}

// Takes no lock, though it reads sNs, so the caller must hold mutex. For SetS and SetQ the items
// are not looked at; otherwise the choice follows the rule addEdge_unlock files by, and null means
// neither item is in sNs.
const DataPairIndex *Data::indexOf(SetType set, Node *a, Node *b) const
{
    switch (set) {
    case SetS: return &mNEs;
    case SetQ: return &mNEq;
    default: break;
    }
    const bool ownA = sNs.contains(a);
    const bool ownB = sNs.contains(b);
    if (ownA && ownB)
        return &mNEs;
    if (ownA || ownB)
        return &mNEq;
    return nullptr;
}

Edge *Data::edgeBetween(Node *a, Node *b, SetType set) const
{
    QMutexLocker lock(&mutex);
    return edgeBetween_unlock(a, b, set);
}

Edge *Data::edgeBetween_unlock(Node *a, Node *b, SetType set) const
{
    const DataPairIndex *index = indexOf(set, a, b);
    return index ? index->between(a, b) : nullptr;
}

QByteArray Data::pairText(const Edge *e) const
{
    QMutexLocker lock(&mutex);
    // Returns a copy taken under the lock, so a later setPairText() does not change what the
    // caller got.
    return e->baValue;
}

bool Data::setPairText(Edge *e, const QByteArray &text)
{
    QMutexLocker lock(&mutex);
    if (e->baValue == text)
        return false;
    e->baValue = text;
    return true;
}

bool Data::removeEdge(Node *a, Node *b, SetType set)
{
    // Lookup and removal under one hold of the lock: two threads removing
    // the same pair must not both find it.
    QMutexLocker lock(&mutex);
    return removeEdge_unlock(a, b, set);
}

// The caller holds mutex. Returns false both when there is no pair and when its level is above the
// setting: with a setting of 2, level 2 is removed and level 3 stays.
bool Data::removeEdge_unlock(Node *a, Node *b, SetType set)
{
    Edge *e = edgeBetween_unlock(a, b, set);
    if (!e)
        return false;
    // A pair whose level the user raised above the default is protected.
    if (int(e->cLevel) > IniMng::getInt(EDGE_LEVEL_DEF))
        return false;
    // Not null here: the lookup above found e through the same call, under the same hold of the
    // lock.
    DataPairIndex *index = const_cast<DataPairIndex *>(indexOf(set, a, b));
    index->remove(a, e);
    index->remove(b, e);
    if (index == &mNEs)
        sEs.removeOne(e);
    else
        sEq.removeOne(e);
    pRetire->retire(e);
    bEdgeSorted = false;
    return true;
}

// Reads sNs without locking. SetAll here means that neither item is in sNs.
int Data::edgeSetOf(Node *a, Node *b) const
{
    const bool ownA = sNs.contains(a);
    const bool ownB = sNs.contains(b);
    if (ownA && ownB)
        return SetS;
    if (ownA || ownB)
        return SetQ;
    return SetAll;
}

void Data::unfileNode(Node *n)
{
    QMutexLocker lock(&mutex);
    unfileNode_unlock(n);
}

void Data::unfileNode_unlock(Node *n)
{
    if (!n)
        return;
    auto dropPairs = [&](DataPairIndex &index, DataList<Edge *> &list) {
        // A copy of the list, because removeEdge() takes entries out of index while the loop runs.
        // It removes the pair under its other item too, so that item does not lead to a retired
        // pair.
        const QList<Edge *> pairs = index.values(n);
        for (Edge *e : pairs) {
            if (index.removeEdge(e) == 0)
                continue; // already gone (a pair filed twice under n)
            list.removeOne(e);
            pRetire->retire(e);
            bEdgeSorted = false;
        }
    };
    dropPairs(mNEs, sEs);
    dropPairs(mNEq, sEq);
    // The entry for this path may belong to another item and must then stay; hence the check that
    // its value is n.
    auto it = mPathNode.find(n->strPath);
    if (it != mPathNode.end() && it.value() == n) {
        mPathNode.erase(it);
    } else {
        // A placeholder has lost its path: find its entry by value.
        for (auto jt = mPathNode.begin(); jt != mPathNode.end(); ++jt) {
            if (jt.value() == n) {
                mPathNode.erase(jt);
                break;
            }
        }
    }
    removeFromNodeList_unlock(n);
    bModified = true;
}

void Data::clearData()
{
    QMutexLocker lock(&mutex);
    // A set, so that an item in both sNs and sNq is handed over once. The retiring comes before
    // the lists are cleared, as they supply the pointers.
    QSet<Node *> nodes;
    for (Node *n : sNs)
        nodes.insert(n);
    for (Node *n : sNq)
        nodes.insert(n);
    for (Node *n : nodes)
        pRetire->retire(n);
    for (Edge *e : sEs)
        pRetire->retire(e);
    for (Edge *e : sEq)
        pRetire->retire(e);
    dropPagedBlocks_unlock();
    sNs.clear();
    sNq.clear();
    sEs.clear();
    sEq.clear();
    mPathNode.clear();
    mNEs.clear();
    mNEq.clear();
    mCacheBlock.clear();
    lCacheLru.clear();
    nCacheMem = 0;
    nEdgeMem = 0;
    baCacheKey.clear();
    strDirBase.clear();
    bModified = false;
    bEdgeSorted = false;
    uniNID = 0;
    uniEID = 0;
}
