#pragma once
// What the byte and colour mode collections share on top of Data: a mutex of
// the mode's own (mutexSub), taken before the base mutex, and the item and
// pair upkeep done under it: filing and unfiling items, pair lookups and
// removals, re-filing an item's path, one sorted flag per pair list, and
// clearing. A mode adds its key index (digests, a KD-tree) through the
// index hooks and its comparison and candidates.
//
// Locks: mutexSub, then the base mutex, never the other way round; both are
// non-recursive. Every public operation takes mutexSub itself; names ending
// in _unlock are bodies for callers that hold mutexSub already. dropPair and
// refilePath take the base mutex themselves.
//
// Removed pairs are retired to the collection (see DataRetireBin.h); removed
// items are the caller's.
#include "core/Data.h"

#include <QMutex>

#include <functional>

class DataModeBase : public Data
{
public:
    ~DataModeBase() override;

    // ---- operations of Data ----
    // Sets 0, 1 and 2; false for any other.
    bool containsEdge(const Edge *e, SetType set) const override;
    Node *nodeByPath(const QString &path) const override;
    // Unfiles the item from the mode's index, retires its pairs, drops its
    // path entry and takes it out of its set; the item object stays the
    // caller's and no file is touched.
    void removeNode(Node *n) override;
    void sortEdges(SetType set) override;
    // The base part (clearData), the mode's indexes, the sorted flags.
    void clearCollection() override;

    // ---- searches, rechecks and views ----
    // Cleans the item's path (kept whatever the outcome); false, nothing
    // filed, when that path is held already or the mode refuses the item.
    // Set 1 own, 2 added.
    bool addNode(Node *item, int set);
    // addNode for each item in turn under one hold of the locks (a search
    // worker files its items by the batch); true where the item was filed.
    // An item whose path an earlier one of the list took is refused.
    QList<bool> addNodes(const QList<Node *> &items, int set);
    bool holdsNode(Node *item, int set) const;
    // The pair joining the two items in their pair set, or null.
    Edge *findEdge(Node *a, Node *b) const;
    // Looks the pair up and removes it under one hold of mutexSub; false
    // when there is none or its level is above EDGE_LEVEL_DEF.
    bool removeEdgeBetween(Node *a, Node *b);
    // The pair's two items in ascending order of address; empty for a pair
    // that is not filed under exactly two items.
    virtual void nodesOfEdge(Edge *pair, QList<Node *> &out);
    // Forgets every page of the collection's cache number
    // (Data::clearAllCache), then clearCollection.
    void clearCache();

protected:
    DataModeBase();

    // ---- what the modes add; mutexSub held ----
    // Whether addNode files the item (of the mode's class, in a set it keeps).
    virtual bool acceptsItem(Node *item, int set) const;
    // Files a new item (still the caller's, so its content is resident) in
    // the mode's index.
    virtual void indexNewItem_unlock(Node *item) = 0;
    // Takes the item out of the mode's index.
    virtual void unindexItem_unlock(Node *item) = 0;
    // Empties the mode's indexes.
    virtual void clearIndexes_unlock() = 0;

    // ---- helpers for the modes ----
    bool isOwn(Node *n) const;
    // The caller holds the base mutex.
    Edge *findEdge_unlock(Node *a, Node *b) const;
    // Unfiles and retires the pair and marks the collection modified;
    // nothing when it is gone already (a pair seen twice).
    void dropPair(Edge *e);
    // Files the item under the path it holds now, dropping the entry it was
    // filed under; marks the collection modified when the entry moved (the
    // data file holds the old path).
    void refilePath(Node *item, const QString &path);
    // removeNode's body.
    void unfileItem_unlock(Node *item);
    // Folder items whose folders hold one another share files on disk:
    // moving one folder moves (or takes away) the other's. True, with a log
    // line naming both as the refusal of edit, when another item's path
    // lies inside path or holds it (path clean and absolute). Takes the base
    // mutex.
    bool nestsOtherItem(const Node *item, const QString &path, const char *edit) const;

    using EdgeBefore = bool (*)(const Edge *, const Edge *);
    // Sorts the lists of the set (1 sEs, 2 sEq, 0 both) that changed since
    // their own last sort; sorted (may be empty) is told each list it sorted.
    // Which list a change touched is not recorded: any change (bEdgeSorted
    // cleared) makes both stale. The caller holds mutexSub and the base
    // mutex, or is alone on the collection.
    void sortStaleLists_unlock(SetType set, EdgeBefore before, const std::function<void(SetType)> &sorted);

    mutable QMutex mutexSub;
    bool bSortedS = false; // sEs sorted since the last change of either list
    bool bSortedQ = false;
};
