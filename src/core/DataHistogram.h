#pragma once
// What every histogram collection shares (the colour and the local-feature
// collections): a KD-tree over the items' histograms whose buckets give the
// candidate pairs, similarity texts made with SIM_VAL_FORMAT, pairs linked
// at a limit, the pair lists sorted by text, counting by text, re-filing an
// item whose histograms changed, and the whole-item edits on disk.
//
// Tree is the family's KD-tree (KDTree.h): insert(item, data),
// update(item, data), remove, contains, search, reset and the bucket
// listings. The members are defined in DataHistogramImpl.h and instantiated
// once per tree by the family library.
//
// Invariant: every item of sNs and sNq has one entry in mPathNode and its
// leaves in kdTree.
//
// Locks: the collection's own mutex (mutexSub of DataModeBase), then the
// tree's mutex, then the base mutex; all are non-recursive. Every public
// operation takes mutexSub itself unless its comment says otherwise; the
// _unlock operations are bodies for callers that hold mutexSub already.
// Items are read through Data::copyNode into private copies, so that paged
// items are handled like resident ones. Pair texts are written only under
// mutexSub and the base mutex.
//
// A pair with an item outside sNs is refused: an empty text and no pair.
// Removed pairs are retired to the collection (see DataRetireBin.h); removed
// items are the caller's.
#include "core/DataModeBase.h"
#include "core/HistogramScore.h"

#include <QByteArray>
#include <QList>

#include <memory>

template <class Tree>
class DataHistogram : public DataModeBase
{
public:
    using PairRecord = typename Tree::PairRecord;
    using Bucket = typename Tree::Branch;
    using Element = typename Tree::Elem;

    ~DataHistogram() override;

    // ---- operations of Data ----
    // Files the item in the tree when it is not there. No mutexSub.
    void updateNodeIndex(Node *n) override;
    // A new empty item with a new id and the default level, not filed.
    Node *newNode() override;
    // Links the pair when its deciding value reaches the kind's limit or
    // force is set; null (nothing made) for a refused pair, or an undefined
    // one unless the kind links those when forced.
    Edge *compareAndLink(Node *a, Node *b, bool force) override;
    // A new pair of two own items with the text a comparison of the caller
    // gave for them (the pair rule passed); null, nothing made, when either
    // item is no own item now or the text is empty.
    Edge *linkScored(Node *a, Node *b, const QByteArray &text);
    QList<Node *> candidatesOf(Node *n) override;
    // The deciding text, and whether the pair reaches the limit.
    bool isSimilar(Node *a, Node *b, QByteArray &text) override;
    QList<Edge *> edgesOfNodes(const QList<Node *> &nodes, SetType set) const override;
    QList<Node *> neighbourNodes(Node *n, SetType set) const override;
    int edgeCount(SetType set) const override;
    // No lock: the caller holds mutexSub and the base mutex (or is the only
    // thread on the collection, as at the end of a load). Stable, descending
    // byte order of the texts. Each list keeps its own sorted state; any
    // filing of a pair makes both stale.
    void sortEdges_unlock(SetType set) override;
    // No mutexSub: the load thread runs it while the view waits. Files the
    // loaded items in the tree and the path index, polling bAbort every 16.
    void buildIndex(QMap<int, Node *> &items) override;
    void printDebug() const override;

    // ---- searches, rechecks and views ----
    // The items of the own item's buckets in bucket order, each once (an
    // item with several leaves, such as a group, too), at most NE_MAX when
    // that is above 0; empty for an item outside sNs.
    void candidateNodes(Node *item, QList<Node *> &out);
    // The widening query: the unseen items below the ancestor 1, 2, ... 11
    // levels above the item's leaves, at the first level that has any,
    // recorded in done, each item once, and then cut to NE_MAX (what was
    // cut is never offered again with the same done). Empty when nothing
    // new is left.
    void candidateNodesNext(Node *item, QList<Node *> &out, PairRecord *done);
    // How many leading pairs of the sorted list of the set (1 sEs, 2 sEq;
    // any other set gives 0) have a text not below the value's text; the
    // folder and group kinds compare only as many bytes as that text has
    // (the first value of "s1/s2").
    int countEdgesAtLeast(float value, int set);
    // Re-files an item whose histograms changed and drops its pairs that no
    // longer reach the limit (the recheck comparison); partners receives
    // their other items, each once. Kept pairs keep their texts. True when
    // the item went into another bucket (or into the tree): its candidates
    // changed.
    bool updateNodeKeys(Node *item, QList<Node *> &partners);
    // The pair's text and level, looked up and written under the locks; false
    // when the pair is no longer filed (removed meanwhile).
    bool setEdgeText(Node *a, Node *b, const QByteArray &text);
    bool setEdgeLevel(Edge *e, quint8 level);

    // ---- the user's edits of whole items ----
    // Moves the item's folder or file to the clean, free form of newPath
    // (name(1) when taken) and files the item under it; newPath receives the
    // path used. False, nothing changed, when the move failed, the path is
    // the item's own or another item's, or no folder (folder items) or file
    // (file items) stands at the item's path, or (folder items) the item's
    // folder holds or lies in another item's folder, before or after the
    // move (a log line says so).
    bool renameNode(Node *item, QString &newPath);
    // Moves the item's folder or file into the dust (dustPath receives where)
    // and takes the item out of the collection. When its folder or file is
    // gone (also when something of the other sort stands at its path, which
    // stays where it is) it is only taken out. False, item kept, when the
    // move failed or (folder items) the item's folder holds or lies in
    // another item's folder.
    bool deleteNode(Node *item, QString &dustPath);

    // For the pair rebuild and the views.
    int countBuckets() const { return kdTree.countBuckets(); }
    QList<Bucket *> buckets() const { return kdTree.buckets(); }
    QList<Node *> bucketNodes(const Element *bucket) const { return kdTree.bucketNodes(bucket); }
    const Tree &tree() const { return kdTree; }
    // The items of every bucket that holds any, buckets in tree order, read
    // in one hold of mutexSub (the tree changes only under it).
    QList<QList<Node *>> bucketMembers() const;

protected:
    DataHistogram();

    // ---- the tree as the mode's index; mutexSub held ----
    // Set 1 own or 2 added only.
    bool acceptsItem(Node *item, int set) const override;
    void indexNewItem_unlock(Node *item) override;
    void unindexItem_unlock(Node *item) override;
    void clearIndexes_unlock() override;

    // ---- what the kinds differ in ----
    // An empty item of the kind's class, for private copies.
    virtual Node *blankItem() const = 0;
    // The comparison that decides linking (value) and its text; mutexSub
    // held, membership not tested.
    virtual HistogramScore decide_unlock(Node *a, Node *b, QByteArray *text) = 0;
    // The comparison updateNodeKeys keeps or drops a pair by.
    virtual HistogramScore recheck_unlock(Node *a, Node *b);
    // Whether deciding (isSimilar, the recheck) needs the items' whole
    // fingerprint lists, to be completed before mutexSub is taken.
    virtual bool decisionReadsAll() const { return true; }
    // Whether a score links a pair: reaches VIEW_SIM_VAL_LIMIT_EDGE (as a
    // float) unless the kind says otherwise; never an undefined score.
    virtual bool reaches(const HistogramScore &score) const;
    // Whether force links a pair whose score is undefined (text from 0).
    virtual bool forcedLinksUndefined() const { return false; }
    // The text a new pair stores: the deciding text unless the kind says
    // otherwise.
    virtual QByteArray linkText_unlock(Node *a, Node *b, const QByteArray &decided);
    // The kind keys its pairs by the whole text (files) or by its first value.
    virtual bool countsWholeText() const = 0;
    // Folder items (their paths name folders) or file items; copy is the
    // item's private copy.
    virtual bool isFolderItem(const Node &copy) const = 0;
    virtual const char *debugTitle() const = 0;
    virtual bool debugShowsNq() const = 0;
    virtual bool debugShowsSorted() const { return true; }

    // ---- helpers for the kinds ----
    std::unique_ptr<Node> readItem(const Node *stored) const;
    bool bothOwn(Node *a, Node *b) const;
    // What the item is (a folder or a file) stands at its path.
    bool itemStandsAt(const Node &copy) const;
    // The item's other end of a filed pair, or null.
    Node *otherEnd(Edge *e, Node *item) const;

    Tree kdTree;
};
