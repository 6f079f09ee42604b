#pragma once
// What the shared pair, recheck and rebuild stages ask of a collection, so
// that they work on every family's collection alike. Each operation is
// thread-safe (the collection takes its own locks).
#include <QByteArray>
#include <QList>
#include <QString>

class Data;
class Node;

class PairCollection
{
public:
    virtual ~PairCollection() = default;

    // The collection itself, for its pair lookups and signals' items.
    virtual Data &data() const = 0;
    // The collection holds the item (own or added set).
    virtual bool holdsItem(Node *item) const = 0;
    // The items the item is to be compared with (none for an item outside
    // the own set), and the key the collection has filed it under where the
    // family has one key per item (else empty).
    virtual QByteArray pairCandidates(Node *item, QList<Node *> &out) = 0;
    // The key the item's content gives now (empty: none, or the family has
    // no single key); an item filed under another key is to be re-filed.
    virtual QByteArray currentKey(Node *item) const = 0;

    // holdsItem, then pairCandidates and currentKey of a held item, for each
    // item of a batch the pair stage has taken. By default one item at a
    // time; a collection that can answers many under one hold of its locks.
    struct ItemLookup
    {
        bool bHeld = false;
        QByteArray key;        // as pairCandidates returns it
        QByteArray currentKey; // as currentKey returns it
        QList<Node *> candidates;
    };
    virtual QList<ItemLookup> lookUpItems(const QList<Node *> &items);
    // Re-files the item under its content and brings its pairs in step;
    // partners = the items whose rows must be shown again. True when the
    // item's place in the index changed, so its candidates are to be asked
    // for again.
    virtual bool refileItem(Node *item, QList<Node *> &partners) = 0;
    // Takes the item and its pairs out of the collection; the item object
    // stays alive.
    virtual void removeItem(Node *item) = 0;
    // Hands a removed item to the collection to be freed later: the view may
    // still reach it through its rows or a queued sig_deleteNode.
    virtual void retireItem(Node *item) = 0;
    // Reads the stored item into out (an item of the same class, or a plain
    // Node for the path alone).
    virtual void copyItem(const Node *stored, Node *out) const = 0;
    // The items of every bucket of the collection's index that holds any,
    // in the index's order (an item may stand in a bucket more than once);
    // none where the family has no buckets. For the pair rebuild.
    virtual QList<QList<Node *>> bucketMembers() const { return {}; }
};

// The face every collection has through Data's own operations: held in
// either set, candidatesOf, re-indexed by updateNodeIndex (no partners),
// no single key. Families override what their collections do better.
class DataPairCollection : public PairCollection
{
public:
    explicit DataPairCollection(Data &data) : pData(&data) {}

    Data &data() const override { return *pData; }
    bool holdsItem(Node *item) const override;
    QByteArray pairCandidates(Node *item, QList<Node *> &out) override;
    QByteArray currentKey(Node *item) const override;
    bool refileItem(Node *item, QList<Node *> &partners) override;
    void removeItem(Node *item) override;
    void retireItem(Node *item) override;
    void copyItem(const Node *stored, Node *out) const override;

private:
    Data *pData;
};
