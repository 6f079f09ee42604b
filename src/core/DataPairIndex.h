#pragma once
// Item -> pairs index of a collection (mNEs, mNEq). Each pair is filed under
// both of its items. The forward map is a QMultiMap ordered by the item's
// address, the values of one item newest first; a reverse table gives the
// items of a pair without walking the whole map, which the pair queries of
// the views (the two items of a row, the neighbours of an item) need for
// every row. A third table files each pair under its two items together, so
// that "is there a pair between a and b" costs the same however many pairs
// either item has: the pair stage asks it for every candidate, and with many
// identical files a few items hold a pair with nearly every other.
#include <QHash>
#include <QList>
#include <QMultiMap>
#include <QPair>
#include <QVarLengthArray>

class Node;
class Edge;

class DataPairIndex
{
public:
    using Map = QMultiMap<Node *, Edge *>;
    using const_iterator = Map::const_iterator;

    void insert(Node *n, Edge *e);
    // Removes every entry (n, e); returns how many there were.
    qsizetype remove(Node *n, Edge *e);
    // Removes every entry of n.
    qsizetype remove(Node *n);
    // Removes every entry of e, under whichever items.
    qsizetype removeEdge(Edge *e);
    void clear();

    // The pairs filed under n, newest first.
    QList<Edge *> values(Node *n) const { return m.values(n); }
    bool contains(Node *n) const { return m.contains(n); }
    bool contains(Node *n, Edge *e) const { return m.contains(n, e); }
    bool containsEdge(const Edge *e) const;
    qsizetype count(Node *n) const { return m.count(n); }
    qsizetype size() const { return m.size(); }
    qsizetype count() const { return m.size(); }
    bool isEmpty() const { return m.isEmpty(); }
    QList<Node *> keys() const { return m.keys(); }
    QList<Node *> uniqueKeys() const { return m.uniqueKeys(); }
    // The items under which e is filed, one per entry, in ascending order of
    // address (normally two; empty when e is not filed here).
    QList<Node *> keysOf(const Edge *e) const;
    // The pair filed under both a and b (the one filed last when there are
    // several); null when there is none. a and b in either order; a == b
    // finds a pair filed twice under one item.
    Edge *between(Node *a, Node *b) const;

    const_iterator begin() const { return m.cbegin(); }
    const_iterator end() const { return m.cend(); }
    const_iterator constBegin() const { return m.cbegin(); }
    const_iterator constEnd() const { return m.cend(); }
    std::pair<const_iterator, const_iterator> equal_range(Node *n) const { return m.equal_range(n); }
    const Map &map() const { return m; }

private:
    using Ends = QPair<Node *, Node *>; // lower address first
    using EndsList = QVarLengthArray<Ends, 1>;
    static Ends endsOf(Node *a, Node *b);
    // Each two of the entries a pair is filed under.
    static EndsList endsOf(const QVarLengthArray<Node *, 2> &items);
    // Keeps the table of ends in step when the entries of e change.
    void relist(Edge *e, const QVarLengthArray<Node *, 2> &before, const QVarLengthArray<Node *, 2> &after);

    Map m;
    QHash<const Edge *, QVarLengthArray<Node *, 2>> r;
    QHash<Ends, QVarLengthArray<Edge *, 1>> mEnds;
};
