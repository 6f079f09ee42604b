/*
 * Keeps three tables in step: m from item to pairs, r from pair to its items, and mEnds from two
 * items to the pairs filed under both. insert and remove(n, e) change m and r, then give relist
 * the item list as it was and as it is, and relist touches mEnds only where the two differ. The
 * other removals, clear apart, go through remove(n, e). Nothing here locks, or deletes an item or
 * pair.
 */
#include "core/DataPairIndex.h"

#include <algorithm>
#include <functional>

DataPairIndex::Ends DataPairIndex::endsOf(Node *a, Node *b)
{
    // std::less orders any two pointers, which a plain < does not promise for unrelated objects.
    return std::less<Node *>()(b, a) ? Ends(b, a) : Ends(a, b);
}

DataPairIndex::EndsList DataPairIndex::endsOf(const QVarLengthArray<Node *, 2> &items)
{
    // Normally one: a pair is filed under its two items. A damaged data file
    // may file it more often; each two of its items then find it.
    EndsList out;
    // One entry gives no ends, {a, b} gives one, {a, b, c} gives (a, b), (a, c) and (b, c).
    for (qsizetype i = 0; i < items.size(); ++i) {
        for (qsizetype j = i + 1; j < items.size(); ++j) {
            const Ends ends = endsOf(items.at(i), items.at(j));
            if (!out.contains(ends))
                out.append(ends);
        }
    }
    return out;
}

void DataPairIndex::relist(Edge *e, const QVarLengthArray<Node *, 2> &before, const QVarLengthArray<Node *, 2> &after)
{
    const EndsList old = endsOf(before);
    const EndsList now = endsOf(after);
    for (const Ends &ends : old) {
        if (now.contains(ends))
            continue; // keeps its place among the pairs of the same two items
        auto it = mEnds.find(ends);
        if (it == mEnds.end())
            continue;
        it.value().removeOne(e);
        // between() takes last() without asking, so an empty list must not stay.
        if (it.value().isEmpty())
            mEnds.erase(it);
    }
    for (const Ends &ends : now) {
        if (!old.contains(ends))
            mEnds[ends].append(e);
    }
}

void DataPairIndex::insert(Node *n, Edge *e)
{
    m.insert(n, e);
    QVarLengthArray<Node *, 2> &items = r[e];
    // A copy, since items refers to the entry in r that append changes. Filing (a, b): {} to {a}
    // adds no ends, {a} to {a, b} adds one.
    const QVarLengthArray<Node *, 2> before = items;
    items.append(n);
    relist(e, before, items);
}

qsizetype DataPairIndex::remove(Node *n, Edge *e)
{
    const qsizetype removed = m.remove(n, e);
    if (removed == 0)
        return 0;
    auto it = r.find(e);
    if (it != r.end()) {
        QVarLengthArray<Node *, 2> &items = it.value();
        const QVarLengthArray<Node *, 2> before = items;
        items.removeAll(n);
        relist(e, before, items);
        if (items.isEmpty())
            r.erase(it);
    }
    return removed;
}

qsizetype DataPairIndex::remove(Node *n)
{
    // A pair filed twice under n is listed twice: the first remove returns 2, the second 0, so the
    // sum holds.
    const QList<Edge *> pairs = m.values(n);
    qsizetype removed = 0;
    for (Edge *e : pairs)
        removed += remove(n, e);
    return removed;
}

qsizetype DataPairIndex::removeEdge(Edge *e)
{
    auto it = r.find(e);
    if (it == r.end())
        return 0;
    // A copy: remove() shortens this entry and erases it with the last item.
    const QVarLengthArray<Node *, 2> items = it.value();
    qsizetype removed = 0;
    for (Node *n : items)
        removed += remove(n, e);
    return removed;
}

void DataPairIndex::clear()
{
    m.clear();
    r.clear();
    mEnds.clear();
}

bool DataPairIndex::containsEdge(const Edge *e) const
{
    return r.contains(e);
}

QList<Node *> DataPairIndex::keysOf(const Edge *e) const
{
    QList<Node *> out;
    auto it = r.constFind(e);
    if (it == r.constEnd())
        return out;
    for (Node *n : it.value())
        out.append(n);
    std::sort(out.begin(), out.end(), std::less<Node *>());
    return out;
}

Edge *DataPairIndex::between(Node *a, Node *b) const
{
    auto it = mEnds.constFind(endsOf(a, b));
    return it == mEnds.constEnd() ? nullptr : it.value().last();
}
