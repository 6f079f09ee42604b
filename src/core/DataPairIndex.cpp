#include "core/DataPairIndex.h"

#include <algorithm>
#include <functional>

void DataPairIndex::insert(Node *n, Edge *e)
{
    m.insert(n, e);
    r[e].append(n);
}

qsizetype DataPairIndex::remove(Node *n, Edge *e)
{
    const qsizetype removed = m.remove(n, e);
    if (removed == 0)
        return 0;
    auto it = r.find(e);
    if (it != r.end()) {
        QVarLengthArray<Node *, 2> &items = it.value();
        items.removeAll(n);
        if (items.isEmpty())
            r.erase(it);
    }
    return removed;
}

qsizetype DataPairIndex::remove(Node *n)
{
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
