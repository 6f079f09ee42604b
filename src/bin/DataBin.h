#pragma once
// What every byte collection shares (DataBinFile, and through DataBinKeyed
// DataBinDirFull, DataBinDirPlain and DataBinGroup): items fingerprinted by
// MD5 digests filed in a digest index mFN, two items paired when the mode's
// key comparison gives a text, a mutex of the mode's own. The searches, the
// rechecks and the views reach every byte mode through this one interface;
// the modes say which digests an item is filed under, which items are its
// candidates and how its pairs follow a change.
//
// Locks: mutexSub, then the base mutex, never the other way round; both are
// non-recursive. Every public operation takes mutexSub itself unless its
// comment says otherwise; names ending in _unlock are bodies for callers that
// hold mutexSub already. Base containers are read and changed under the base
// mutex as well, because base operations (addEdge, containsNode, ...) reach
// them from other threads with that mutex alone.
//
// Removed pairs are retired to the collection (see DataRetireBin.h); removed
// items are the caller's.
#include "bin/BinKeyIndex.h"
#include "core/Data.h"

#include <QMutex>

class DataBin : public Data
{
public:
    ~DataBin() override;

    // ---- operations of Data ----
    bool containsEdge(const Edge *e, SetType set) const override;
    Node *nodeByPath(const QString &path) const override;
    // Drops the item from the digest index, retires its pairs, unfiles its
    // path and takes it out of its set; the item object stays the caller's
    // and its files are not touched.
    void removeNode(Node *n) override;
    // A pair between the two items when their text is not empty or force is
    // set; null (nothing made) when neither is an own item or either is not
    // held by the collection.
    Edge *compareAndLink(Node *a, Node *b, bool force) override;
    QList<Node *> candidatesOf(Node *n) override;
    bool isSimilar(Node *a, Node *b, QByteArray &text) override;
    // The comparison when both items are own items; empty otherwise.
    QByteArray compareKeys(Node *a, Node *b) override;
    // The items under the digest, newest filing first, each once (at its
    // last occurrence).
    QList<Node *> nodesWithKey(const QByteArray &key) override;
    // Partners through the pairs of set 1 or 2; nothing for any other set.
    QList<Node *> neighbourNodes(Node *n, SetType set) const override;
    void sortEdges(SetType set) override;
    // No lock: the load thread runs it while the view waits, the readers of
    // older files with mutexSub held. Polls bAbort every 16 items.
    void buildIndex(QMap<int, Node *> &items) override;
    void printDebug() const override;
    void clearCollection() override;

    // ---- searches, rechecks and views ----
    // Cleans the item's path (kept whatever the outcome); false, nothing
    // filed, when that path is held already or the mode refuses the item.
    // Set 1 own, 2 added.
    bool addNode(Node *item, int set);
    bool holdsNode(Node *item, int set) const;
    QList<QByteArray> uniqueKeys() const;
    // The possible partners of an own item, at most NE_MAX (when above 0).
    // Returns the digest they were found under where the mode has one key
    // per item, else an empty text.
    virtual QByteArray candidateNodes(Node *item, QList<Node *> &out) = 0;
    // Brings the item's digest filings, its pair texts and its path entry in
    // step with its content; out = the partners whose rows must be shown
    // again (former digest neighbours, partners of dropped pairs), each once.
    virtual void updateNodeKeys(Node *item, QList<Node *> &out) = 0;
    Edge *findEdge(Node *a, Node *b) const;
    // Looks the pair up and removes it under one hold of the lock; false when
    // there is none or its level is above EDGE_LEVEL_DEF.
    bool removeEdgeBetween(Node *a, Node *b);
    // The pair's two items in ascending order of address; empty for a pair
    // that is not filed under exactly two items.
    virtual void nodesOfEdge(Edge *pair, QList<Node *> &out);
    // [begin, end) of the kind's run in the sorted list of the set (1 sEs,
    // 2 sEq); a kind the mode does not have gives the whole list.
    virtual void edgeRangeOfKind(int kind, int set, int &begin, int &end) = 0;
    // Forgets the collection's page cache, then clearCollection.
    void clearCache();

protected:
    DataBin();

    // ---- what the modes differ in ----
    // Whether addNode files the item (of the mode's class, in a set it keeps).
    virtual bool acceptsItem(Node *item, int set) const;
    // The digests addNode files for a new item (still the caller's, so its
    // content is resident).
    virtual QList<QByteArray> keysOfNewItem(Node *item) const = 0;
    // The digests buildIndex files for a loaded item, and its path.
    virtual QList<QByteArray> keysOfLoadedItem(const Node *stored, QString &path) const = 0;
    // The mode's own indexes beside mFN, emptied by clearCollection with
    // mutexSub held.
    virtual void clearRuns_unlock() = 0;
    struct DebugLayout
    {
        const char *title;
        bool sizeOfNq;
        bool sizeOfPaths;
    };
    virtual DebugLayout debugLayout() const = 0;

    // ---- helpers for the modes; mutexSub held ----
    // The _unlock ones take no lock themselves; dropPair and refilePath take
    // the base mutex.
    bool isOwn(Node *n) const;
    // The items under the key, newest filing first, each once (at its last
    // occurrence).
    QList<Node *> itemsUnderKey_unlock(const QByteArray &key) const;
    // Unfiles and retires the pair, marks the collection modified; nothing
    // when it is gone already (a pair seen twice).
    void dropPair(Edge *e);
    // Files the path the item holds now, dropping the one it was filed under.
    void refilePath(Node *item, const QString &path);
    // removeNode's body.
    void unfileItem_unlock(Node *item);

    BinKeyIndex mFN;
    mutable QMutex mutexSub;
};
