#pragma once
// The collection of the byte file mode (BF): every item is one image file,
// fingerprinted by the MD5 digest of its contents; two items pair when their
// digests are equal ("1:1" same file name, "1:0" another name).
//
// Locks as in DataBin.h; the readers of older data files hold mutexSub for
// their whole run.
//
// An unreadable file keeps its empty digest in the item, but is never filed
// under it nor paired on it: unreadable files are not duplicates of each
// other.
#include "bin/DataBin.h"
#include "core/NodeBinFile.h" // nodeByPath returns the item class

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

class DataBinFile : public DataBin
{
public:
    DataBinFile();
    // Items and pairs still filed are freed by Data's destructor.
    ~DataBinFile() override;

    // ---- operations of Data ----
    NodeBinFile *nodeByPath(const QString &path) const override;
    // No lock: the caller holds mutexSub or is alone on the collection.
    // Files the item under its current digest only.
    void updateNodeIndex(Node *n) override;
    // A new item with a new id and the default level, not filed; no lock.
    Node *newNode() override;
    // Null when no file is there. The item comes back also when addNode
    // refused it (its path is held already): then it is the caller's.
    Node *makeNode(const QString &path) override;
    // No lock: "1:1" / "1:0" for equal readable digests, else empty.
    QByteArray compareKeys_unlock(Node *a, Node *b) override;
    // Pairs of set 1 or 2 only.
    QList<Edge *> edgesOfNodes(const QList<Node *> &nodes, SetType set) const override;
    // No lock: the caller holds mutexSub and the base mutex. Each pair list
    // keeps its own sorted flag and its own kind runs; any filing of a pair
    // makes both stale.
    void sortEdges_unlock(SetType set) override;
    void copyNode(const Node *stored, Node *out) const override;

    // ---- searches, rechecks and views ----
    // Re-files the item after its digest or path changed and drops its pairs
    // whose digests no longer agree.
    void updateNodeKeys(Node *n, QList<Node *> &out) override;
    // Kind 6 ("1:1") or 7 ("1:0"); other kinds give the whole list.
    void edgeRangeOfKind(int kind, int set, int &begin, int &end) override;
    // Writes a new digest into the stored item (a write-back of a copy keeps
    // the old digest while the path is the same). Does not re-file it.
    void setNodeMd5(Node *n, const QByteArray &md5);

    // ---- edits ----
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
    // The digest under which the own item n is filed (empty otherwise) and,
    // in out, the other items filed under it, newest first.
    QByteArray sharingNodes_unlock(Node *n, QList<Node *> &out, int cap) override;
    // File items in set 1 or 2 only.
    bool acceptsItem(Node *item, int set) const override;
    QList<QByteArray> keysOfNewItem(Node *item) const override;
    QList<QByteArray> keysOfLoadedItem(const Node *stored, QString &path) const override;
    void clearRuns_unlock() override;
    DebugLayout debugLayout() const override;

    // mutexSub held; take the base mutex.
    QByteArray md5Of(const Node *n) const;
    QString pathOf(const Node *n) const;

    BinFileKindRuns runsS; // of sEs
    BinFileKindRuns runsQ; // of sEq
};
