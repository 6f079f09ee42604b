#pragma once
// The collection base of every match mode: a graph of items (Node) and
// similar pairs (Edge).
//
// Two item sets: sNs holds the collection's own items (searched and saved),
// sNq the added query items. Two pair lists: sEs holds pairs of two own
// items, sEq pairs with exactly one own item; each pair is filed under both of
// its items in mNEs or mNEq. mPathNode finds an item by its path.
//
// Locks: a view's mutex, then the mode collection's own mutex, then the base
// mutex; all are non-recursive. A name ending in _unlock means one thing in
// every class: the caller already holds the lock that the plain twin takes
// (here the base mutex, in a mode its own mutex), so that a lookup and the
// change it leads to happen under one hold of the lock. Such a body takes no
// lock itself; a helper that locks for itself has no such suffix.
//
// Lifetime: the collection owns its items and pairs. Removed ones are retired
// (see DataRetireBin.h) and freed on the owner thread once the view has
// dropped its rows and no worker holds the collection.
#include "app/AuxFile.h" // toHexKey, the cache key of a data file path
#include "core/DataList.h"
#include "core/DataMode.h"
#include "core/DataPairIndex.h"

#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class Node;
class Edge;
class DataRetireBin;
class ImgFeatureOpenCV;

// The set argument of the list operations.
enum SetType { SetAll = 0, SetS = 1, SetQ = 2 };

class Data
{
public:
    Data();
    // Frees the items and pairs still filed and the retired ones.
    virtual ~Data();
    Data(const Data &) = delete;
    Data &operator=(const Data &) = delete;

    // ---- the 42 operations, in their fixed order ----
    virtual bool isModified() const;
    virtual void setModified();
    virtual void setDirBase(const QString &dir);
    virtual QString dirBase() const;
    virtual int newNodeId();
    virtual int newEdgeId();
    virtual bool containsEdge(const Edge *e, SetType set) const;
    virtual bool containsNode(const Node *n, SetType set) const;
    virtual bool containsPath(const QString &path) const;
    virtual int nodeCount(SetType set) const;
    // Set 0 runs over sNs, then sNq. Null outside the set.
    virtual Node *nodeAt(int index, SetType set) const;
    virtual Node *nodeByPath(const QString &path) const;
    virtual void removeNode(Node *n);
    // Between the two, removals from the item and pair lists leave their
    // gaps, closed in one pass at the end (DataList::deferRemovals): for
    // removing many items in a row, as a re-target's vanished ones.
    void beginBulkRemoval();
    void endBulkRemoval();
    virtual void updateNodeIndex(Node *n);
    virtual Node *newNode();
    virtual Node *makeNode(const QString &path);
    virtual Edge *compareAndLink(Node *a, Node *b, bool force);
    virtual QList<Node *> candidatesOf(Node *n) = 0;
    virtual bool isSimilar(Node *a, Node *b, QByteArray &text) = 0;
    virtual QByteArray compareDirs(Node *a, Node *b, float *s1, float *s2);
    virtual QByteArray compareFiles(Node *a, Node *b, float *s);
    virtual QByteArray compareKeys(Node *a, Node *b);
    virtual QByteArray compareDirs_unlock(Node *a, Node *b, float *s1, float *s2);
    virtual QByteArray compareFiles_unlock(Node *a, Node *b, float *s);
    virtual QByteArray compareKeys_unlock(Node *a, Node *b);
    virtual QList<Node *> nodesWithKey(const QByteArray &key);
    virtual int edgeCount(SetType set) const;
    virtual Edge *edgeAt(int index, SetType set) const;
    // Files e by the membership of a and b in sNs at this moment: both own
    // -> sEs, one -> sEq, neither -> nowhere (e stays the caller's).
    virtual void addEdge(Node *a, Node *b, Edge *e);
    virtual QList<Edge *> edgeList(SetType set) const;
    virtual void edgeNodes(const Edge *e, QList<Node *> &out) const;
    // Each pair once, in ascending order of address.
    virtual QList<Edge *> edgesOfNodes(const QList<Node *> &nodes, SetType set) const;
    // The items one pair away from n, each once, never n itself.
    virtual QList<Node *> neighbourNodes(Node *n, SetType set) const;
    virtual Edge *edgeBetween(Node *a, Node *b, SetType set) const;
    // A pair's text is read and written under the base mutex only: searches,
    // edits and the sort reach the same pairs from different threads.
    QByteArray pairText(const Edge *e) const;
    // True when the text changed.
    bool setPairText(Edge *e, const QByteArray &text);
    // Unfiles and retires the pair between a and b; refuses (false) when
    // there is none or its level is above EDGE_LEVEL_DEF.
    virtual bool removeEdge(Node *a, Node *b, SetType set);
    virtual void sortEdges(SetType set);
    // The caller holds what sortEdges takes (or is the only thread on the
    // collection, as at the end of a load).
    virtual void sortEdges_unlock(SetType set);
    virtual void buildIndex(QMap<int, Node *> &items);
    // The caller's item receives the stored item's content (mergeNode).
    virtual void copyNode(const Node *stored, Node *out) const;
    virtual void readHeader(QDataStream &in);
    virtual void writeHeader(QDataStream &out) const;
    // Taken before a load reads the mode header: calling the result puts
    // back what readHeader changed, for a load that is refused or stopped.
    // By default the header that writeHeader gives now is read back.
    virtual std::function<void()> keepHeader();
    virtual void printDebug() const;

    // ---- plain operations ----
    // The similar-result list (ResultReport.cpp): one CSV row per pair of
    // set, in stored order, at most limit rows (0: every pair). False when
    // the file cannot be written.
    bool writeResultCsv(const QString &fileName, int limit, SetType set) const;
    void setCacheNumber(int n) { nCacheNo = n; }
    int cacheNumber() const { return nCacheNo; }
    // The detector configuration with which the collection's keypoint
    // histograms are made; null for the other families.
    virtual const ImgFeatureOpenCV *detectorConfig() const { return nullptr; }
    bool isPagedMode() const { return !bOnMemory; }
    void setAbort(bool stop) { bAbort = stop; }
    // Writes an edited copy back: mergeNode(from -> stored), stored changed.
    void updateNode(Node *stored, const Node *from);
    bool isCacheKeyEmpty() const;
    void appendNs(Node *n);
    void appendNq(Node *n);
    // The first occurrence in sNq if it is there, else in sNs.
    void removeFromNodeList(Node *n);
    // 1 when both are own items, 2 when exactly one is, 0 otherwise. No lock:
    // for mode operations that hold their own mutex.
    int edgeSetOf(Node *a, Node *b) const;

    // Lookup-then-change bodies for callers that hold the base mutex.
    bool containsNode_unlock(const Node *n, SetType set) const;
    bool containsEdge_unlock(const Edge *e, SetType set) const;
    Node *nodeByPath_unlock(const QString &path) const;
    void addEdge_unlock(Node *a, Node *b, Edge *e);
    Edge *edgeBetween_unlock(Node *a, Node *b, SetType set) const;
    bool removeEdge_unlock(Node *a, Node *b, SetType set);
    void removeFromNodeList_unlock(Node *n);
    // What the byte and colour modes' removeNode does in the base: retires
    // every pair filed under n, drops n's path entry and n from its item set,
    // sets bModified. n itself is neither retired nor deleted.
    void unfileNode(Node *n);
    void unfileNode_unlock(Node *n);

    // ---- object lifetime ----
    // Drops every item and pair (retired: freed by freeRetired or the
    // destructor), empties the lists and indexes and resets the base fields
    // as clearData says. The mode collections also empty their own indexes,
    // under their own mutex.
    virtual void clearCollection();
    void retireNode(Node *n);
    void retireEdge(Edge *e);
    // A worker's hold (DataHold does both); see DataRetireBin.h.
    void holdRetired();
    void releaseRetired();
    // Called by the view once it has dropped its rows of everything removed
    // so far; returns how many objects were freed now.
    int freeRetired();
    int retiredCount() const;

    // ---- paged storage ----
    // A key folder (cacheDir of a data file's key) belongs to the data file
    // saved under that key from the save on: its blocks are copies made by
    // the cache save. The collection pages into pagingDir() instead, the
    // "_default" folder of its cache number whatever its key, and never
    // writes or deletes in a key folder.
    QString cacheDir(const QByteArray &key) const;
    QString ownCacheDir() const;
    QString pagingDir() const;
    // The block's file in pagingDir().
    QString cacheBlockFile(int block) const;
    void removeCacheBlockFile(int block);
    // True while the item's content is in memory: false only for the items of
    // a block that has been written out and emptied.
    bool isBlockResident(const Node *n) const;
    bool setPagedMode(bool paged);
    // Runs with the base mutex held (inside setPagedMode).
    bool evictPages();
    void clearCache();
    void clearAllCache();
    // The files of the paged blocks go, as a clear removes them; the items
    // stay.
    void dropPagedBlocks();
    // What went wrong in the last setPagedMode (texts with the file paths).
    QStringList pagingErrors() const;
    // For the cache save: copies the file of every block on disk into dir
    // (named by block number), each copy checked against the block as it was
    // written. False with a reason at the first that fails.
    bool copyPagedBlocks(const QString &dir, QString *error) const;
    // For the complete save: the records of the file that holds paged-out
    // item n (the caller frees them), when the file is still as written;
    // false for a resident item or a changed or lost file.
    bool readPagedBlock(const Node *n, QList<Node *> *records) const;

protected:
    // The printDebug lines of every collection, title first: which counts it
    // shows, and the extra multi-map lines (title, size, unique keys,
    // values) it puts before mNEs. No lock: the caller takes what it needs.
    struct DebugShape
    {
        QByteArray title;
        bool sizeOfNq = true;
        bool sizeOfPaths = true;
        bool sorted = true;
        struct Index
        {
            const char *title;
            qint64 size, keys, values;
        };
        QList<Index> extra;
    };
    void printDebugShape(const DebugShape &shape) const;

    // The data-file load and save threads fill and clear these fields directly.
    friend class DataFileAccess;

    // The base part of a mode's clear operation, with the mode's mutex held:
    // retires every item and pair and brings the base back to its initial
    // state, except nCacheNo, bOnMemory, nCacheBlock and bAbort.
    void clearData();

    int nCacheNo;
    bool bOnMemory;
    QByteArray baCacheKey;
    bool bModified;
    QString strDirBase;
    int uniNID;
    int uniEID;
    DataList<Node *> sNs;
    DataList<Node *> sNq;
    int nCacheBlock;
    QMap<int, int> mCacheBlock;   // resident block -> bytes of its items
    QList<int> lCacheLru;         // resident blocks, newest first
    DataList<Edge *> sEs;
    DataList<Edge *> sEq;
    QMap<QString, Node *> mPathNode;
    qint64 nCacheMem;
    qint64 nEdgeMem;
    DataPairIndex mNEs;
    DataPairIndex mNEq;
    bool bEdgeSorted;
    std::atomic<bool> bAbort;
    mutable QMutex mutex;

private:
    // A block that has been written out: its items in the order of the file,
    // where the file was put and its digest as written.
    struct PagedBlock
    {
        QList<Node *> lNodes;
        QString strFile;
        QByteArray baDigest;
    };

    const DataPairIndex *indexOf(SetType set, Node *a, Node *b) const;
    int blockOf(const Node *n) const;
    bool pageIn();
    bool writeBlock_unlock(int block, const QList<Node *> &nodes, PagedBlock *paged);
    // Fills the block's objects from its file; returns those it could not fill.
    QList<Node *> readBlock_unlock(const PagedBlock &paged);
    void forgetPagedNode_unlock(Node *n);
    void dropPagedBlocks_unlock();
    void clearCacheFolder_unlock(const QString &dir);

    QMap<int, PagedBlock> mCachePaged;
    QStringList lPagingErrors;
    std::unique_ptr<DataRetireBin> pRetire;
};

// A worker's hold on a collection for the duration of its run: nothing the
// collection retires meanwhile is freed before the hold has ended and the
// signals the worker emitted before have been delivered.
class DataHold
{
public:
    explicit DataHold(Data *data);
    ~DataHold();
    DataHold(const DataHold &) = delete;
    DataHold &operator=(const DataHold &) = delete;

private:
    Data *pData;
};
