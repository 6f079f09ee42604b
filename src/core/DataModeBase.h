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

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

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
    // alone, when given, receives for each item filed whether it stood
    // alone at its filing (standsAlone_unlock): nothing filed before it,
    // in the list or earlier, is a candidate of it.
    QList<bool> addNodes(const QList<Node *> &items, int set, QList<bool> *alone = nullptr);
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

    // ---- completing items outside the lock ----
    // A folder or group item may hold fewer fingerprints than names (a
    // sample, a first file) until a comparison or an edit needs them all.
    // Making them reads and decodes files, which never happens under
    // mutexSub: the item is copied under it, completed on the copy without
    // it, and the result goes into the item under it again only when the
    // item is unchanged meanwhile and every file whose fingerprint came out
    // empty was there to read (storeCompletion_unlock). Any other result is
    // kept beside the item for as long as a CompletionRun or a
    // CompletionHold is open on it, and the comparisons made meanwhile use
    // it (completionOf_unlock); so a run reads each item once, whatever it
    // could store.

    // Open for the length of one search, recheck or rebuild (its pair
    // linker holds one): completions that could not be stored stay until
    // the last open run ends, so the next run reads those items again.
    class CompletionRun
    {
    public:
        explicit CompletionRun(DataModeBase &data);
        ~CompletionRun();
        CompletionRun(const CompletionRun &) = delete;
        CompletionRun &operator=(const CompletionRun &) = delete;

    private:
        DataModeBase *pData;
    };
    // Completes the items (the caller must not hold mutexSub) and keeps
    // what could not be stored until it ends, for the operation that made
    // it: taken before the operation's own hold of mutexSub.
    class CompletionHold
    {
    public:
        CompletionHold(DataModeBase &data, std::initializer_list<Node *> items);
        CompletionHold(DataModeBase &data, const QList<Node *> &items);
        ~CompletionHold();
        CompletionHold(const CompletionHold &) = delete;
        CompletionHold &operator=(const CompletionHold &) = delete;

    private:
        DataModeBase *pData;
        QList<Node *> lHeld;
    };

    // A search's worker may read an item whole ahead of its first
    // comparison, in the pass that read its sample (whole: the item with
    // every fingerprint; storable: what storable() said of it right after
    // its reads). While a CompletionRun is open, the first completion of
    // the item as it is now takes that read instead of reading the files
    // again (and stores it only if it was storable then and is now); it is
    // dropped when the item changes or goes, or the last run ends.
    void offerWholeRead(Node *item, std::unique_ptr<Node> whole, bool storable);
    // No lock held, after the reads of a completion: whether it may go into
    // the stored item. Only when it holds every fingerprint its names carry
    // and each that came out empty was read from a file that is there (a
    // damaged picture, a stand-in): an empty one of a file away would stay
    // for good, for a completed item is never read again.
    bool storable(const Node &completed) const;

protected:
    DataModeBase();

    // ---- what the modes add; mutexSub held ----
    // Whether addNode files the item (of the mode's class, in a set it keeps).
    virtual bool acceptsItem(Node *item, int set) const;
    // Files a new item (still the caller's, so its content is resident) in
    // the mode's index.
    virtual void indexNewItem_unlock(Node *item) = 0;
    // Of an item filed: no other item is filed under a key of it, so it has
    // no candidates. Asked right after its filing, while its index entries
    // are at hand. Modes without keys have no such answer: false.
    virtual bool standsAlone_unlock(Node *) const { return false; }
    // Takes the item out of the mode's index.
    virtual void unindexItem_unlock(Node *item) = 0;
    // Empties the mode's indexes.
    virtual void clearIndexes_unlock() = 0;

    // ---- what a mode that completes items adds ----
    // Whether its items may lack fingerprints (by default not: nothing is
    // completed and the holds cost nothing).
    virtual bool mayLackFingerprints() const { return false; }
    // mutexSub held, nothing read from disk: a private copy of the item
    // when it lacks fingerprints, else null (the default: never).
    virtual std::unique_ptr<Node> incompleteCopy_unlock(Node *item) const;
    // No lock held: makes the copy's fingerprints from disk (the copy came
    // from incompleteCopy_unlock). Whether they may be stored is not the
    // mode's to say: completeAndHold decides it from what the reads gave.
    virtual void completeCopy(Node &copy) const;
    // The mode's pairing of names and fingerprints (which names carry one,
    // which file each is read from), as far as the shared completion needs
    // it; no lock, the copy is private. Whether the copy still lacks a
    // fingerprint that one of its names carries (by default never).
    virtual bool lacksFingerprints(const Node &copy) const;
    // The files read for the copy's fingerprints that came out empty, each
    // once (by default none).
    virtual QStringList emptyFingerprintFiles(const Node &copy) const;
    // No lock held: completes the copy from a whole read of its item (see
    // offerWholeRead); false when the read does not fit the copy, which is
    // then completed from disk. The default takes none.
    virtual bool completeFromWhole(Node &copy, const Node &whole) const;
    // mutexSub held: puts a completed copy into the unchanged item
    // (updateNode by default).
    virtual void storeCompletion_unlock(Node *item, const Node &completed);
    // mutexSub held, right after a completion was stored: the item's pairs
    // may have been made from an earlier read of it (a completion kept
    // beside it while a file was away, or before a file changed); each pair
    // whose other item holds all its fingerprints, or has its completion at
    // hand, takes the text of what the two hold now. Nothing by default.
    virtual void rescorePairsOf_unlock(Node *item);
    // mutexSub held: the completion kept for the item, when it was made
    // from what the item holds now (current, its copy, by its record
    // bytes; the level aside); else null.
    const Node *completionOf_unlock(Node *item, Node &current) const;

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

private:
    // Where a new entry of path goes in the path index (at a held entry
    // of that path when there is one): right after the entry after when
    // that is the place, else found by one walk of the index. The base
    // mutex held.
    QMap<QString, Node *>::iterator placeOfPath_unlock(const QString &path,
                                                       const std::optional<QMap<QString, Node *>::iterator> &after);

    struct Completion
    {
        QByteArray baBase; // record bytes of the item it completes
        std::shared_ptr<const Node> done;
        int nHolds = 0;
    };
    // Completes the items that lack fingerprints (mutexSub not held) and
    // takes a hold on each completion kept; returns the items held.
    QList<Node *> completeAndHold(const QList<Node *> &items);
    void release(const QList<Node *> &items);
    // mutexSub held. Items that are gone are dropped by removeNode and
    // clearCollection.
    QHash<const Node *, Completion> mCompletions;
    int nCompletionRuns = 0;
    struct WholeRead
    {
        QByteArray baBase; // record bytes of the item as it was offered
        std::shared_ptr<const Node> whole;
        bool bStorable = false; // when it was read
    };
    // mutexSub held; each is taken by one completion at most.
    QHash<const Node *, WholeRead> mWholeReads;

protected:
    bool bSortedS = false; // sEs sorted since the last change of either list
    bool bSortedQ = false;
};
