/*
 * Keeps items in a bucket tree, offers those found near an item as candidates, and stores a pair
 * as an edge carrying its printed score once the kind's decide_unlock accepts it. mutexSub spans
 * whole operations and mutex the short accesses to the lists; where both are needed mutexSub comes
 * first, and a completion hold comes before either. The edge lists are ordered by text, which
 * countEdgesAtLeast searches by halving, so whoever changes a text clears bEdgeSorted. After an
 * item's histogram changed, updateNodeKeys moves it in the tree and drops the pairs that no longer
 * reach the limit.
 */
#pragma once
// The members of DataHistogram (DataHistogram.h). Included only by the
// source that instantiates the template for a family's tree.
#include "core/DataHistogram.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "core/SimText.h"

#include <QMutexLocker>
#include <QSet>

#include <cstdio>

template <class Tree>
DataHistogram<Tree>::DataHistogram() : kdTree(10)
{
}

template <class Tree>
DataHistogram<Tree>::~DataHistogram() = default;

// ---- helpers ----

template <class Tree>
std::unique_ptr<Node> DataHistogram<Tree>::readItem(const Node *stored) const
{
    // blankItem makes an object of the kind's own class, so the copy has room for more than the
    // fields of Node.
    std::unique_ptr<Node> copy(blankItem());
    copyNode(stored, copy.get());
    return copy;
}

template <class Tree>
bool DataHistogram<Tree>::bothOwn(Node *a, Node *b) const
{
    QMutexLocker lock(&mutex);
    return sNs.contains(a) && sNs.contains(b);
}

template <class Tree>
bool DataHistogram<Tree>::itemStandsAt(const Node &copy) const
{
    // What is on the disk must be of the item's sort: a file at a folder item's path does not
    // count, nor a folder at a file item's.
    return isFolderItem(copy) ? isDir(copy.strPath) : isFile(copy.strPath);
}

// Null when the edge has no end besides the item, which updateNodeKeys takes as a sign to skip it.
template <class Tree>
Node *DataHistogram<Tree>::otherEnd(Edge *e, Node *item) const
{
    QMutexLocker lock(&mutex);
    const DataPairIndex &index = mNEq.containsEdge(e) ? mNEq : mNEs;
    Node *other = nullptr;
    for (Node *m : index.keysOf(e)) {
        if (m != item)
            other = m;
    }
    return other;
}

// By default the text of the decision is stored as it is; a kind that decides by less than it
// stores overrides this.
template <class Tree>
QByteArray DataHistogram<Tree>::linkText_unlock(Node *, Node *, const QByteArray &decided)
{
    return decided;
}

template <class Tree>
HistogramScore DataHistogram<Tree>::recheck_unlock(Node *a, Node *b)
{
    return decide_unlock(a, b, nullptr);
}

template <class Tree>
bool DataHistogram<Tree>::reaches(const HistogramScore &score) const
{
    // The limit itself passes. It is narrowed to float like the scores: 0.7 as a float lies
    // slightly below 0.7 as a double, so without the cast a score of just 0.7 would fail a limit
    // of 0.7.
    const float limit = float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE));
    return score.defined && limit <= score.s1;
}

// ---- the tree as the mode's index ----

template <class Tree>
bool DataHistogram<Tree>::acceptsItem(Node *, int set) const
{
    return set == SetS || set == SetQ;
}

template <class Tree>
void DataHistogram<Tree>::indexNewItem_unlock(Node *item)
{
    kdTree.insert(item, this);
}

template <class Tree>
void DataHistogram<Tree>::unindexItem_unlock(Node *item)
{
    kdTree.remove(item);
}

template <class Tree>
void DataHistogram<Tree>::clearIndexes_unlock()
{
    kdTree.reset();
}

// ---- operations of Data ----

template <class Tree>
void DataHistogram<Tree>::updateNodeIndex(Node *n)
{
    // Only adds a missing item. One already in the tree is not moved here, even if its histogram
    // changed; updateNodeKeys does that.
    if (!kdTree.contains(n))
        kdTree.insert(n, this);
}

// The new item has an id and a level but is in neither the collection nor the tree yet, so it
// belongs to the caller.
template <class Tree>
Node *DataHistogram<Tree>::newNode()
{
    Node *n = blankItem();
    n->nId = newNodeId();
    n->cLevel = quint8(IniMng::getInt(NODE_LEVEL_DEF));
    n->bChanged = true;
    return n;
}

template <class Tree>
Edge *DataHistogram<Tree>::compareAndLink(Node *a, Node *b, bool force)
{
    // The text of a new pair may need the whole items when the decision
    // did not.
    const CompletionHold hold(*this, {a, b});
    QMutexLocker sub(&mutexSub);
    if (!bothOwn(a, b))
        return nullptr;
    QByteArray text;
    const HistogramScore score = decide_unlock(a, b, &text);
    // Forcing skips the limit but not the need for a score: 0.1 is linked under a limit of 0.8,
    // while an undefined score is linked only where the kind allows it.
    if (force ? !score.defined && !forcedLinksUndefined() : !reaches(score))
        return nullptr;
    // linkText_unlock runs only for an accepted pair, so a rejected one never costs a full folder
    // comparison.
    auto *e = new Edge(newEdgeId(), linkText_unlock(a, b, text), quint8(IniMng::getInt(EDGE_LEVEL_DEF)));
    addEdge(a, b, e);
    return e;
}

// Takes the text as given, with no scoring and no limit test; an empty text is refused.
template <class Tree>
Edge *DataHistogram<Tree>::linkScored(Node *a, Node *b, const QByteArray &text)
{
    QMutexLocker sub(&mutexSub);
    if (text.isEmpty() || !bothOwn(a, b))
        return nullptr;
    auto *e = new Edge(newEdgeId(), text, quint8(IniMng::getInt(EDGE_LEVEL_DEF)));
    addEdge(a, b, e);
    return e;
}

template <class Tree>
QList<Node *> DataHistogram<Tree>::candidatesOf(Node *n)
{
    QList<Node *> out;
    candidateNodes(n, out);
    return out;
}

template <class Tree>
bool DataHistogram<Tree>::isSimilar(Node *a, Node *b, QByteArray &text)
{
    // With an empty list nothing is completed, which is enough when the decision reads only what
    // the items already hold.
    const CompletionHold hold(*this, decisionReadsAll() ? QList<Node *>{a, b} : QList<Node *>());
    QMutexLocker sub(&mutexSub);
    text.clear();
    if (!bothOwn(a, b))
        return false;
    // The text is filled in also when the answer is false because the score lies below the limit.
    return reaches(decide_unlock(a, b, &text));
}

template <class Tree>
QList<Edge *> DataHistogram<Tree>::edgesOfNodes(const QList<Node *> &nodes, SetType set) const
{
    // Waits for mutexSub, so the pairs are not listed while an edit or a recheck is half done; the
    // next two members do the same.
    QMutexLocker sub(&mutexSub);
    return Data::edgesOfNodes(nodes, set);
}

template <class Tree>
QList<Node *> DataHistogram<Tree>::neighbourNodes(Node *n, SetType set) const
{
    QMutexLocker sub(&mutexSub);
    return Data::neighbourNodes(n, set);
}

template <class Tree>
int DataHistogram<Tree>::edgeCount(SetType set) const
{
    QMutexLocker sub(&mutexSub);
    return Data::edgeCount(set);
}

template <class Tree>
void DataHistogram<Tree>::sortEdges_unlock(SetType set)
{
    // Greatest text first, compared as bytes and not as numbers, so 0.90 stands before 0.85.
    auto before = [](const Edge *x, const Edge *y) { return x->baValue > y->baValue; };
    sortStaleLists_unlock(set, before, nullptr);
}

template <class Tree>
void DataHistogram<Tree>::buildIndex(QMap<int, Node *> &items)
{
    {
        QMutexLocker lock(&mutex);
        if (sNs.isEmpty())
            return;
    }
    int counter = 0;
    for (auto it = items.cbegin(); it != items.cend(); ++it, ++counter) {
        // The abort flag is looked at for items 0, 16, 32 and so on; after an abort the remaining
        // items stay out of the tree and the path index.
        if (counter % 16 == 0 && bAbort)
            return;
        Node *item = it.value();
        if (!item)
            continue;
        const std::unique_ptr<Node> copy = readItem(item);
        // Makes a repeated run harmless to the tree, as an item it holds already is not inserted
        // twice.
        if (!kdTree.contains(item))
            kdTree.insert(item, this);
        QMutexLocker lock(&mutex);
        mPathNode.insert(copy->strPath, item);
    }
}

template <class Tree>
void DataHistogram<Tree>::printDebug() const
{
    typename Data::DebugShape shape;
    shape.title = debugTitle();
    shape.sizeOfNq = debugShowsNq();
    shape.sizeOfPaths = false;
    shape.sorted = debugShowsSorted();
    QMutexLocker lock(&mutex);
    this->printDebugShape(shape);
}

// ---- searches, rechecks and views ----

namespace histogram_detail {

// The tree reports an item once per leaf, and a group has a leaf per
// sampled image: each item is a candidate once, where it came first.
inline void keepFirstOfEach(QList<Node *> &items)
{
    QSet<Node *> seen;
    // The test remembers what it has seen and goes from front to back, so a, b, a, c becomes a, b,
    // c.
    items.removeIf([&seen](Node *n) {
        if (seen.contains(n))
            return true;
        seen.insert(n);
        return false;
    });
}

} // namespace histogram_detail

template <class Tree>
void DataHistogram<Tree>::candidateNodes(Node *item, QList<Node *> &out)
{
    out.clear();
    QMutexLocker sub(&mutexSub);
    // Query items get no candidates; the list stays empty for them.
    if (!containsNode(item, SetS))
        return;
    kdTree.search(item, out, 1, nullptr);
    histogram_detail::keepFirstOfEach(out);
    // The cap comes after the repeats are gone: a, b, a, c with a cap of 3 keeps a, b, c, where
    // cutting first would leave only a, b. Zero or less means no cap.
    const int cap = IniMng::getInt(NE_MAX);
    if (cap > 0 && out.size() > cap)
        out.resize(cap);
}

template <class Tree>
void DataHistogram<Tree>::candidateNodesNext(Node *item, QList<Node *> &out, PairRecord *done)
{
    out.clear();
    QMutexLocker sub(&mutexSub);
    if (!containsNode(item, SetS))
        return;
    // Widens the search step by step and stops at the first level that finds something: if levels
    // 1 and 2 give nothing and 3 gives two items, those two are the result.
    for (int level = 1; level <= 11 && out.isEmpty(); ++level)
        kdTree.search(item, out, level, done);
    histogram_detail::keepFirstOfEach(out);
    const int cap = IniMng::getInt(NE_MAX);
    if (cap > 0 && out.size() > cap)
        out.resize(cap);
}

template <class Tree>
QList<QList<Node *>> DataHistogram<Tree>::bucketMembers() const
{
    QMutexLocker sub(&mutexSub);
    QList<QList<Node *>> out;
    for (const Bucket *b : kdTree.buckets()) {
        QList<Node *> items = kdTree.bucketNodes(b);
        if (!items.isEmpty())
            out.append(items);
    }
    return out;
}

template <class Tree>
int DataHistogram<Tree>::countEdgesAtLeast(float value, int set)
{
    if (set != SetS && set != SetQ)
        return 0;
    // Printed like the stored scores, so the comparison is made at the printed precision.
    const QByteArray t = simValueText(value);
    const bool whole = countsWholeText();
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    // The halving below needs the order, so the sort is done under the same lock.
    sortEdges_unlock(SetType(set));
    const DataList<Edge *> &list = set == SetS ? sEs : sEq;
    const int size = int(list.size());
    if (size == 0)
        return 0;
    auto below = [&](int i) {
        const QByteArray &text = list.at(i)->baValue;
        // Where texts hold more than the one value, only as many characters as the limit has are
        // compared: 0.80 followed by a second value is cut to 0.80 and counts for a limit of 0.80.
        return (whole ? text : text.left(t.size())) < t;
    };
    if (below(0))
        return 0;
    if (!below(size - 1))
        return size;
    // From here good is an index that reaches the limit and bad one that does not. For 0.95, 0.90,
    // 0.70, 0.60 and a limit of 0.80 they start at 0 and 3, go to 1 and 3, then 1 and 2, and the
    // count is 2.
    int good = 0;
    int bad = size - 1;
    while (bad - good > 1) {
        const int mid = (good + bad) / 2;
        if (below(mid))
            bad = mid;
        else
            good = mid;
    }
    return good + 1;
}

template <class Tree>
bool DataHistogram<Tree>::updateNodeKeys(Node *item, QList<Node *> &partners)
{
    // Only the item's pairs are compared again, when it has any.
    QList<Node *> compared;
    // Gathered before mutexSub is taken, because the hold must come before the lock and needs to
    // know the items.
    if (decisionReadsAll())
        compared = Data::neighbourNodes(item, SetAll);
    if (!compared.isEmpty())
        compared.append(item);
    const CompletionHold hold(*this, compared);
    QMutexLocker sub(&mutexSub);
    partners.clear();
    const std::unique_ptr<Node> copy = readItem(item);

    // The pairs to re-examine: the item's own ones and, when its bucket
    // changed, those with its former bucket mates.
    QList<Edge *> pairs;
    {
        QMutexLocker lock(&mutex);
        pairs = mNEs.values(item) + mNEq.values(item);
    }
    bool moved = true;
    if (kdTree.contains(item)) {
        QList<Node *> former;
        // Must come before the update, which may take the item away from these mates.
        kdTree.search(item, former, 1, nullptr);
        moved = kdTree.update(item, this);
        if (moved) {
            QMutexLocker lock(&mutex);
            for (Node *other : former) {
                Edge *e = findEdge_unlock(item, other);
                // Pairs of the item itself are in the list already; the test keeps an edge from
                // being examined twice.
                if (e && !pairs.contains(e))
                    pairs.append(e);
            }
        }
    } else {
        kdTree.insert(item, this);
    }

    for (Edge *e : pairs) {
        Node *other = otherEnd(e, item);
        if (!other)
            continue; // dropped already, or not filed under two items
        // A pair that still reaches the limit stays with its stored text; only the decision is
        // made anew here.
        if (reaches(recheck_unlock(item, other)))
            continue;
        // Collects the other ends of the dropped pairs, each once, for the caller.
        if (!partners.contains(other))
            partners.append(other);
        dropPair(e);
    }
    refilePath(item, copy->strPath);
    // True when the item changed its bucket or was new to the tree.
    return moved;
}

template <class Tree>
bool DataHistogram<Tree>::setEdgeText(Node *a, Node *b, const QByteArray &text)
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    Edge *e = findEdge_unlock(a, b);
    if (!e)
        return false;
    // The same text again is a success too, but leaves the order and the modified mark as they
    // are.
    if (e->baValue != text) {
        e->baValue = text;
        bEdgeSorted = false;
        bModified = true;
    }
    return true;
}

template <class Tree>
bool DataHistogram<Tree>::setEdgeLevel(Edge *e, quint8 level)
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    // Membership is tested before a field of the edge is read, so an edge that has left the
    // collection is refused.
    if (!e || !containsEdge_unlock(e, SetAll))
        return false;
    // The level has no part in the sort order, so bEdgeSorted stays. A level above the default is
    // what keeps a folder pair when relinkNode_unlock moves its item.
    if (e->cLevel != level) {
        e->cLevel = level;
        bModified = true;
    }
    return true;
}

#include "core/DataHistogramEditImpl.h"
