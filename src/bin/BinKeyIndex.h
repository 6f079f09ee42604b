#pragma once
// The digest index of a byte folder or group collection (mFN): digest ->
// item, one entry per filing, so an item may stand several times under one
// digest. Keys are listed in ascending byte order (unsigned); the items of
// one key come newest filing first.
//
// Lookups are hashed: every candidate search asks for the items of each of an
// item's digests. A reverse table gives the digests under which an item is
// filed without walking the whole index: every pair-making step and every
// edit asks it.
#include "bin/BinFlatTable.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QMultiMap>
#include <QVarLengthArray>

class Node;

class BinKeyIndex
{
public:
    // The empty digest (an unreadable file) is never filed: nothing is paired
    // or found through it.
    void insert(const QByteArray &key, Node *n);
    // Adds (key, n) unless that entry is there or key is empty; true when it
    // was added.
    bool insertUnique(const QByteArray &key, Node *n);
    // Removes one entry (key, n); false when there is none.
    bool removeOne(const QByteArray &key, Node *n);
    // Removes every entry (key, n); returns how many there were.
    qsizetype removeAll(const QByteArray &key, Node *n);
    // Removes every entry of n.
    qsizetype removeNode(Node *n);
    void clear();

    bool contains(const QByteArray &key, Node *n) const;
    // How many entries (key, n) there are.
    int count(const QByteArray &key, Node *n) const;
    bool holds(Node *n) const { return r.contains(n); }
    // No other item is filed under a key of n (also when n is filed under
    // none).
    bool standsAlone(Node *n) const;
    // The keys under which n is filed, one per entry, in ascending order.
    QList<QByteArray> keysOf(Node *n) const;
    // The lowest key under which n is filed; empty when it is not filed.
    QByteArray lowestKeyOf(Node *n) const;
    // The items filed under key, newest filing first, one per entry.
    QList<Node *> values(const QByteArray &key) const;
    // The items filed under key before n's newest entry there, the most
    // recent first, each once, at most limit (> 0) of them; the newest ones
    // when n is not filed under key (it will be filed after them: an item
    // whose digests changed is paired before it is filed again). What
    // filing one item at a time and looking up its
    // newest others at once gives, also when later items were filed since:
    // so every item of a key links with the ones before it, and the key's
    // items stay one chain whatever the cap. The cost is that of the entries
    // read from the newest end down to n and the ones returned.
    QList<Node *> filedBefore(const QByteArray &key, qsizetype limit, const Node *n) const;
    // The distinct keys in ascending order.
    QList<QByteArray> uniqueKeys() const;
    // The whole index as an ordered multimap, built on demand (dumps, tests).
    QMultiMap<QByteArray, Node *> map() const;
    qsizetype size() const { return nEntries; }
    bool isEmpty() const { return nEntries == 0; }

private:
    void forget(const QByteArray &key, Node *n, qsizetype count);

    // Nearly every digest has one item and every item one digest: one entry
    // each is kept in place, with no allocation of its own (the pair stage
    // of a search over 50,000 small files spent a third of its time filing
    // them when each was a list on the heap).
    using Items = QVarLengthArray<Node *, 1>;
    using Keys = QVarLengthArray<QByteArray, 1>;
    struct KeyHash
    {
        size_t operator()(const QByteArray &k) const { return qHash(k, QHashSeed::globalSeed()); }
    };
    struct NodeHash
    {
        size_t operator()(const Node *n) const
        {
            quint64 h = quint64(quintptr(n));
            h ^= h >> 33;
            h *= 0xff51afd7ed558ccdULL;
            h ^= h >> 33;
            return size_t(h);
        }
    };
    BinFlatTable<QByteArray, Items, KeyHash> m; // oldest filing first
    BinFlatTable<Node *, Keys, NodeHash> r;
    qsizetype nEntries = 0;
};
