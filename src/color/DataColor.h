#pragma once
// What the three colour collections share (DataColorFile, DataColorDirPlain,
// DataColorDirFull): a KD-tree over the items' colour histograms, whose
// buckets give the candidate pairs, similarity texts made with
// SIM_VAL_FORMAT, pairs linked at VIEW_SIM_VAL_LIMIT_EDGE, the pair lists
// sorted by text, and the colour block of the data-file header.
//
// Invariant: every item of sNs and sNq has one entry in mPathNode and one
// leaf in kdTree.
//
// Locks: the colour collection's own mutex (mutexSub of DataModeBase), then
// the tree's mutex, then the base mutex; all are non-recursive. Every public
// operation takes mutexSub itself unless its comment says otherwise; the
// _unlock operations are bodies for callers that hold mutexSub already (they
// reach the base mutex only through the base operations they call, unless
// their comment says otherwise). Items are read through Data::copyNode into
// private copies, so that paged items are handled like resident ones.
//
// A pair whose score is undefined (a side with no readable histogram) is
// never linked, not even when forced; its text is formatted from 0. A pair
// with an item outside sNs is refused: an empty text and no pair.
//
// Removed pairs are retired to the collection (see DataRetireBin.h); removed
// items are the caller's.
#include "color/ColorSimilarity.h"
#include "color/KDTreeColor.h"
#include "core/DataModeBase.h"

#include <memory>

class DataColor : public DataModeBase
{
public:
    ~DataColor() override;

    // ---- operations of Data ----
    // Files the item in the tree when it is not there. No mutexSub.
    void updateNodeIndex(Node *n) override;
    // A new empty item with a new id and the default level, not filed.
    Node *newNode() override;
    // Links the pair when its deciding value reaches VIEW_SIM_VAL_LIMIT_EDGE
    // or force is set; null (nothing made) for a refused or undefined pair.
    Edge *compareAndLink(Node *a, Node *b, bool force) override;
    // A new pair of two own items with the text a comparison of the caller
    // gave for them (the pair rule passed); null, nothing made, when either
    // item is no own item now or the text is empty.
    Edge *linkScored(Node *a, Node *b, const QByteArray &text);
    QList<Node *> candidatesOf(Node *n) override;
    // The deciding text, and whether the pair reaches the edge limit.
    bool isSimilar(Node *a, Node *b, QByteArray &text) override;
    QList<Edge *> edgesOfNodes(const QList<Node *> &nodes, SetType set) const override;
    QList<Node *> neighbourNodes(Node *n, SetType set) const override;
    // No lock: the caller holds mutexSub and the base mutex (or is the only
    // thread on the collection, as at the end of a load). Stable, descending
    // byte order of the texts. Each list keeps its own sorted state; any
    // filing of a pair makes both stale.
    void sortEdges_unlock(SetType set) override;
    // No mutexSub: the load thread runs it while the view waits. Files the
    // loaded items in the tree and the path index, polling bAbort every 16.
    void buildIndex(QMap<int, Node *> &items) override;
    // Refuses (stream corrupt, settings unchanged) a block out of range.
    void readHeader(QDataStream &in) override;
    void writeHeader(QDataStream &out) const override;
    void printDebug() const override;

    // ---- searches, rechecks and views ----
    // The items of the own item's bucket in bucket order, at most NE_MAX
    // when that is above 0; empty for an item outside sNs.
    void candidateNodes(Node *item, QList<Node *> &out);
    // How many leading pairs of the sorted list of the set (1 sEs, 2 sEq;
    // any other set gives 0) have a text not below the value's text; the
    // folder kinds compare only as many bytes as that text has (s1 of
    // "s1/s2").
    int countEdgesAtLeast(float value, int set);
    // Re-files an item whose histograms changed and drops its pairs that fell
    // below the edge limit; partners receives their other items, each once.
    // Kept pairs keep their texts (the caller re-links the candidates).
    void updateNodeKeys(Node *item, QList<Node *> &partners);

    // ---- the user's edits (DataColorEdit.cpp) ----
    // Moves the item's folder or file to the clean, free form of newPath
    // (name(1) when taken) and files the item under it; newPath receives the
    // path used. False, nothing changed, when the move failed, the path is
    // the item's own or another item's, or no folder (folder kinds) or file
    // (file kind) stands at the item's path, or (folder kinds) the item's
    // folder holds or lies in another item's folder, before or after the
    // move (a log line says so).
    bool renameNode(Node *item, QString &newPath);
    // Moves the item's folder or file into the dust (dustPath receives where)
    // and takes the item out of the collection. When its folder or file is
    // gone (also when something of the other sort stands at its path, which
    // stays where it is) it is only taken out. False, item kept, when the
    // move failed or (folder kinds) the item's folder holds or lies in
    // another item's folder.
    bool deleteNode(Node *item, QString &dustPath);

    // For the pair rebuild and the views.
    int countBuckets() const { return kdTree.countBuckets(); }
    QList<KDTreeColorNode *> buckets() const { return kdTree.buckets(); }
    QList<Node *> bucketNodes(const KDTreeColorElem *bucket) const { return kdTree.bucketNodes(bucket); }
    const KDTreeColor &tree() const { return kdTree; }
    // The items of every bucket that holds any, buckets in tree order, read
    // in one hold of mutexSub (the tree changes only under it).
    QList<QList<Node *>> bucketMembers() const;

protected:
    DataColor();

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
    virtual ColorScore decide_unlock(Node *a, Node *b, QByteArray *text) = 0;
    // The text a new pair stores: the deciding text unless the kind says
    // otherwise.
    virtual QByteArray linkText_unlock(Node *a, Node *b, const QByteArray &decided);
    // The kind keys its pairs by the whole text (files) or by its first value.
    virtual bool countsWholeText() const = 0;
    // Folder items (their paths name folders) or file items.
    virtual bool itemsAreFolders() const = 0;
    virtual const char *debugTitle() const = 0;
    virtual bool debugShowsNq() const = 0;

    // ---- helpers for the kinds ----
    std::unique_ptr<Node> readItem(const Node *stored) const;
    bool bothOwn(Node *a, Node *b) const;
    // What the kind's items are stands at the path.
    bool itemStandsAt(const QString &path) const;
    // Builds the folder item of a path (null without image files): names
    // relative to it in ascending order, one histogram per name or, with
    // firstOnly, the first name's only.
    Node *makeDirNode(const QString &path, bool firstOnly);
    // The folder score of the stored items' copies.
    ColorScore scoreDirs_unlock(Node *a, Node *b) const;

    KDTreeColor kdTree;
};
