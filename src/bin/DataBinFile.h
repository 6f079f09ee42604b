#pragma once
// The collection of the byte file mode (BF): every item is one image file,
// fingerprinted by the MD5 digest of its contents; two items pair when their
// digests are equal ("1:1" same file name, "1:0" another name).
//
// Locks: mutexSub, then the base mutex, never the other way round; both are
// non-recursive. Every public operation takes mutexSub itself unless its
// comment says otherwise; the _unlock operations are for callers that hold
// it (the readers of older data files hold it for their whole run) and take
// no lock of their own; the other helpers of mutexSub holders take the base
// mutex themselves where they touch the base containers.
//
// An unreadable file keeps its empty digest in the item, but is never filed
// under it nor paired on it: unreadable files are not duplicates of each
// other.
//
// Removed pairs are retired to the collection (see DataRetireBin.h); removed
// items are the caller's.
#include "bin/BinKeyIndex.h"
#include "core/Data.h"
#include "core/NodeBinFile.h" // nodeByPath returns the item class

#include <QMutex>

// The runs of the two match kinds in one sorted pair list.
struct BinFileKindRuns
{
    int nSameNameBegin = 0; // "1:1"
    int nSameNameEnd = 0;
    int nDiffNameBegin = 0; // "1:0"
    int nDiffNameEnd = 0;

    void clear() { *this = BinFileKindRuns(); }
    // The list is sorted by binEdgeBefore: the "1:1" run first, then "1:0".
    void scan(const QList<Edge *> &sorted);
};

class DataBinFile : public Data
{
public:
    DataBinFile();
    // Items and pairs still filed are freed by Data's destructor.
    ~DataBinFile() override;

    // ---- operations of Data ----
    bool containsEdge(const Edge *e, SetType set) const override;
    NodeBinFile *nodeByPath(const QString &path) const override;
    // Drops the item from every index and retires its pairs; the item object
    // stays the caller's and its file is not touched.
    void removeNode(Node *n) override;
    // No lock: the caller holds mutexSub or is alone on the collection.
    // Files the item under its current digest only.
    void updateNodeIndex(Node *n) override;
    // A new item with a new id and the default level, not filed; no lock.
    Node *newNode() override;
    // Null when no file is there. The item comes back also when addNode
    // refused it (its path is held already): then it is the caller's.
    Node *makeNode(const QString &path) override;
    // A pair between the two items when their text is not empty or force is
    // set; null (nothing made) when neither is an own item.
    Edge *compareAndLink(Node *a, Node *b, bool force) override;
    QList<Node *> candidatesOf(Node *n) override;
    bool isSimilar(Node *a, Node *b, QByteArray &text) override;
    // Empty unless both are own items.
    QByteArray compareKeys(Node *a, Node *b) override;
    // No lock: "1:1" / "1:0" for equal readable digests, else empty.
    QByteArray compareKeys_unlock(Node *a, Node *b) override;
    // The items under the digest, each once, newest filing first.
    QList<Node *> nodesWithKey(const QByteArray &key) override;
    QList<Edge *> edgesOfNodes(const QList<Node *> &nodes, SetType set) const override;
    QList<Node *> neighbourNodes(Node *n, SetType set) const override;
    void sortEdges(SetType set) override;
    // No lock: the caller holds mutexSub and the base mutex. Each pair list
    // keeps its own sorted flag and its own kind runs; any filing of a pair
    // makes both stale.
    void sortEdges_unlock(SetType set) override;
    // No lock: run at the end of a load while the owner waits. Polls bAbort
    // every 16 items.
    void buildIndex(QMap<int, Node *> &items) override;
    void copyNode(const Node *stored, Node *out) const override;
    void printDebug() const override;

    // ---- searches, rechecks and views ----
    // Cleans the item's path (kept whatever the outcome); false, nothing
    // filed, when that path is held already (or n is no file item). Set 1
    // own, 2 added.
    bool addNode(Node *n, int set);
    bool holdsNode(Node *n, int set) const;
    // The digest under which the own item n is filed (empty otherwise) and,
    // in out, the other items filed under it, newest first, at most NE_MAX
    // when that is above 0.
    QByteArray candidateNodes(Node *n, QList<Node *> &out);
    QList<QByteArray> uniqueKeys() const;
    Edge *findEdge(Node *a, Node *b) const;
    // The two items of the pair; empty unless it is filed under exactly two.
    void nodesOfEdge(Edge *e, QList<Node *> &out) const;
    // [begin, end) of the run of kind 6 ("1:1") or 7 ("1:0") in the sorted
    // list of the set (1 sEs, 2 sEq); other kinds give the whole list.
    void edgeRangeOfKind(int kind, int set, int &begin, int &end);
    // Writes a new digest into the stored item (a write-back of a copy keeps
    // the old digest while the path is the same). Does not re-file it.
    void setNodeMd5(Node *n, const QByteArray &md5);
    void clearCollection() override;
    void clearCache();

    // ---- edits ----
    // Looks the pair up and removes it under one hold of the lock; false when
    // there is none or its level is above EDGE_LEVEL_DEF.
    bool removeEdgeBetween(Node *a, Node *b);
    // Re-files the item after its digest or path changed and drops its pairs
    // whose digests no longer agree; out = the items whose rows must be shown
    // again (former digest partners, partners of dropped pairs), each once.
    void updateNodeKeys(Node *n, QList<Node *> &out);
    // Moves the item's file to newPath (cleaned, made free when taken; the
    // path used is written back) and re-keys the item. False, nothing
    // changed, when the move failed.
    bool renameNode(Node *n, QString &newPath);
    // Moves the item's file into the dust folder (dustPath receives where it
    // went) and unlinks the item. False, nothing changed, when the move
    // failed. When the file is gone already, the item is unlinked, nothing
    // is moved and dustPath keeps what was passed.
    bool deleteNode(Node *n, QString &dustPath);

protected:
    // mutexSub held; the body of removeNode.
    void unlinkNode_unlock(Node *n);
    // mutexSub held; take the base mutex.
    QString pathKeyOf(Node *n) const;
    void refilePath(Node *n, const QString &path);
    QByteArray md5Of(const Node *n) const;
    QString pathOf(const Node *n) const;
    QList<Node *> itemsUnderKey_unlock(const QByteArray &key) const;

    BinKeyIndex mFN;
    BinFileKindRuns runsS; // of sEs
    BinFileKindRuns runsQ; // of sEq
    bool bSortedS = false; // sEs sorted since the last change of either list
    bool bSortedQ = false;
    mutable QMutex mutexSub;
};
