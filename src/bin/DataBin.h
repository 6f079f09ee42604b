#pragma once
// What every byte collection shares (DataBinFile, and through DataBinKeyed
// DataBinDirFull, DataBinDirPlain and DataBinGroup): items fingerprinted by
// MD5 digests filed in a digest index mFN, two items paired when the mode's
// key comparison gives a text, a mutex of the mode's own. The searches, the
// rechecks and the views reach every byte mode through this one interface;
// the modes say which digests an item is filed under, which items are its
// candidates and how its pairs follow a change.
//
// Locks as in DataModeBase.h. Base containers are read and changed under the
// base mutex as well, because base operations (addEdge, containsNode, ...)
// reach them from other threads with that mutex alone.
#include "bin/BinKeyIndex.h"
#include "core/DataModeBase.h"

#include <functional>

class DataBin : public DataModeBase
{
public:
    ~DataBin() override;

    // ---- operations of Data ----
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
    // No lock: the load thread runs it while the view waits, the readers of
    // older files with mutexSub held. Polls bAbort every 16 items.
    void buildIndex(QMap<int, Node *> &items) override;
    void printDebug() const override;

    // ---- searches, rechecks and views ----
    QList<QByteArray> uniqueKeys() const;
    // The possible partners of an own item, at most NE_MAX (when above 0):
    // the ones filed last before it (a group's: the first by path of
    // sharingNodes). Returns the digest they were found under
    // where the mode has one key per item, else an empty text. What the
    // searches compare an item with: the cap bounds a search's work by the
    // number of items, also where thousands of files are identical.
    QByteArray candidateNodes(Node *item, QList<Node *> &out);
    // Every other item that shares a digest with the own item (the mode's
    // order), and the digest as candidateNodes returns it.
    QByteArray sharingNodes(Node *item, QList<Node *> &out);
    // What the pair stage asks of each item it takes, for a whole batch
    // under one hold of mutexSub per 32 items: each(i, held, key,
    // candidates) for items[i], held = the collection holds it in either
    // set, key and candidates as candidateNodes gives them. each may use the
    // operations that take the base mutex alone (copyNode).
    using CandidateVisitor = std::function<void(qsizetype, bool, const QByteArray &, QList<Node *> &)>;
    void lookUpCandidates(const QList<Node *> &items, const CandidateVisitor &each);
    // containsPath for each path under one hold of the base mutex.
    QList<bool> containsPaths(const QStringList &paths) const;
    // No item at all: nothing a search walks can be known to it.
    bool holdsNoPaths() const;
    // count new item ids in a row (a worker's batch); the first is returned.
    int newNodeIds(int count);
    // Brings the item's digest filings, its pair texts and its path entry in
    // step with its content; out = the partners whose rows must be shown
    // again (former digest neighbours, partners of dropped pairs), each once.
    virtual void updateNodeKeys(Node *item, QList<Node *> &out) = 0;
    // [begin, end) of the kind's run in the sorted list of the set (1 sEs,
    // 2 sEq); a kind the mode does not have gives the whole list.
    virtual void edgeRangeOfKind(int kind, int set, int &begin, int &end) = 0;

protected:
    DataBin();

    // ---- what the modes differ in ----
    // sharingNodes' body, cut to its first cap entries when cap > 0;
    // mutexSub held.
    virtual QByteArray sharingNodes_unlock(Node *item, QList<Node *> &out, int cap) = 0;
    // The digests addNode files for a new item (still the caller's, so its
    // content is resident).
    virtual QList<QByteArray> keysOfNewItem(Node *item) const = 0;
    // The digests buildIndex files for a loaded item, and its path.
    virtual QList<QByteArray> keysOfLoadedItem(const Node *stored, QString &path) const = 0;
    // The mode's own indexes beside mFN, emptied by clearCollection with
    // mutexSub held.
    virtual void clearRuns_unlock() = 0;
    void indexNewItem_unlock(Node *item) override;
    bool standsAlone_unlock(Node *item) const override;
    void unindexItem_unlock(Node *item) override;
    void clearIndexes_unlock() override;
    struct DebugLayout
    {
        const char *title;
        bool sizeOfNq;
        bool sizeOfPaths;
    };
    virtual DebugLayout debugLayout() const = 0;

    // ---- helpers for the modes; mutexSub held ----
    // The items under the key, newest filing first, each once (at its last
    // occurrence).
    QList<Node *> itemsUnderKey_unlock(const QByteArray &key) const;
    // sharingNodes of a mode with one key per item: the lowest digest the
    // own item is filed under and the other items under it (empty for an
    // item outside the own set or not filed). With cap > 0 only the cap
    // filed last before the item (BinKeyIndex::filedBefore): a search pairs
    // each item among the ones filed before it, so a digest's items form
    // one connected group however many the pair stage filed at once.
    QByteArray sharingLowestKey_unlock(Node *item, QList<Node *> &out, int cap) const;

    BinKeyIndex mFN;
};
