#pragma once
// What the histogram folder collections share (the colour and local-feature
// folder kinds, and the local-feature groups, whose folder groups are
// edited the same way): a folder is one item with its image names and their
// histograms; a pair's text is "s1/s2", the greedy one-to-one folder score
// divided by the smaller and the larger image count, and counting compares
// its first value.
//
// Base is the family's collection (a DataHistogram), Item the folder item
// class (strPath, lFileNames, lFeatures) and Feature its histogram class.
// The members are defined in DataHistogramDirImpl.h and instantiated once
// per kind by the family library.
#include "core/FeaturePairing.h"
#include "core/HistogramScore.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

class Edge;
class Node;
namespace histogram_dir {
template <class Item, class Feature>
struct ListEdit;
}

template <class Base, class Item, class Feature>
class DataHistogramDir : public Base
{
public:
    using ItemType = Item;
    using FeatureType = Feature;
    using Base::addEdge;
    using Base::containsNode;
    using Base::copyNode;
    using Base::edgeSetOf;
    using Base::newEdgeId;
    using Base::newNodeId;
    using Base::setModified;
    using Base::updateNode;

    ~DataHistogramDir() override;

    // Null for a folder without image files. The item comes back also when
    // addNode refused it (its path is held already): then it is the caller's.
    Node *makeNode(const QString &path) override;
    // Empty text, values not written, unless both are own items.
    QByteArray compareDirs(Node *a, Node *b, float *s1, float *s2) override;
    // mutexSub held: the folder score and its "s1/s2" text.
    QByteArray compareDirs_unlock(Node *a, Node *b, float *s1, float *s2) override;

    // ---- file edits inside a folder item (DataHistogramDirImpl.h) ----
    // Names are relative to the item's folder and must stay inside it; only
    // files are moved. Each edit takes mutexSub, changes the item only as
    // far as its moves succeeded (a failed list edit moves everything back),
    // marks the collection modified and re-links the item; false when not
    // done. The out-arguments receive the names used on disk.
    bool renameFile(Node *item, const QString &oldName, QString &newName);
    // Renames through temporary names (new name + "_"..., within the name
    // limit), so names can be exchanged or rotated; each histogram follows
    // its file. A new name taken by a file outside the list gets name(1).
    bool renameFileList(Node *item, const QStringList &oldNames, QStringList &newNames);
    // A taken name in to's folder gives name(1).
    bool moveFilesBetweenNodes(Node *from, Node *to, const QStringList &names, QStringList &destNames);
    // Into the common dust folder (DUST_PATH) under the file's own name,
    // made free with (1).
    bool deleteFile(Node *item, const QString &fileName, QString &dustPath);
    bool restoreFile(Node *item, const QString &dustPath, QString &fileName);
    // The item completed outside mutexSub, then its copy under it
    // (completedCopy_unlock).
    bool completedCopy(Node *item, Item *copy);
    // Whether the stored item holds every histogram it is to hold, so that
    // completedCopy reads nothing; nothing is read here.
    bool holdsAllHistograms(Node *item) const;
    // One histogram for each listed name, paired as the comparisons pair
    // them: empty for a name that carries none, and for every name while
    // the copy lacks some (a group's sample names no files).
    QList<Feature> featuresByName(const Item &copy) const;

    // mutexSub held: re-files the item in the tree after its file list
    // changed; in the same bucket its pairs get new texts, in another one
    // they are replaced by one pair with each tree neighbour (pairs whose
    // level the user raised are kept).
    virtual void relinkNode_unlock(Node *item);

protected:
    DataHistogramDir();

    // ---- what the kinds differ in ----
    // makeNode computes the first image's histogram only.
    virtual bool buildsFirstOnly() const = 0;
    // The histogram of one image file (empty when it gives none).
    virtual Feature featureOfFile(const QString &path) const = 0;
    // The score of two image histograms (the first-image comparison).
    virtual HistogramScore scoreFiles(const Feature &a, const Feature &b) const = 0;
    // The folder score of two histogram lists.
    virtual HistogramScore scoreFolders(const QList<Feature> &a, const QList<Feature> &b) const = 0;
    // mutexSub held, nothing read: the item's copy with one histogram per
    // name as far as a completion outside the lock made them (a
    // CompletionHold taken before mutexSub); false when the stored item
    // still holds fewer. The edits pair names and histograms by pairing(),
    // which needs them all, so an edit of such an item is refused unchanged.
    bool completedCopy_unlock(Node *item, Item *copy);
    bool completeFeatures_unlock(Node *item);

    // ---- how names and histograms pair (FeaturePairing.h) ----
    // Which listed names carry a histogram: every one unless the kind says
    // otherwise.
    virtual bool carriesFeature(const QString &name) const;
    // The rule completion, edits and comparison pair names and histograms by.
    FeaturePairing<Item, Feature> pairing() const;
    // Whether the copy holds one histogram for each name that carries one.
    bool holdsAllFeatures(const Item &copy) const;
    // The file a name's histogram is read from (the folder's file unless
    // the kind says otherwise).
    virtual QString featureFile(const Item &copy, const QString &name) const;
    bool lacksFingerprints(const Node &copy) const override;
    QStringList emptyFingerprintFiles(const Node &copy) const override;
    // No lock held: the copy's histograms made from its files (whether
    // they may be stored the shared completion decides). Only called for
    // kinds that may lack histograms.
    virtual void completeFeatures(Item &copy) const;
    // The items and those paired with them, for a hold before an edit that
    // re-scores their pairs.
    QList<Node *> withPartners(std::initializer_list<Node *> items) const;
    // mutexSub held: the score and text a re-linked pair gets (the folder
    // score unless the kind says otherwise).
    virtual HistogramScore relinkScore_unlock(Node *a, Node *b, QByteArray *text);
    // Pairs keep their level; their texts are made anew as a relink makes
    // them.
    void rescorePairsOf_unlock(Node *item) override;
    struct PairEnds
    {
        Edge *e;
        Node *a;
        Node *b;
    };
    // mutexSub held: the item's pairs with their two items.
    QList<PairEnds> pairEndsOf_unlock(Node *item) const;
    // mutexSub held: the pair takes the relink's text (the lists are then
    // sorted again).
    void rescorePair_unlock(const PairEnds &p);

    // The folder score of the items' completed copies and its text.
    HistogramScore dirScore_unlock(Node *a, Node *b, QByteArray *text);
    // Builds the folder item of a path (null without image files): names
    // relative to it in ascending order, one histogram per name or, with
    // firstOnly, the first name's only; offered to addNode.
    Node *makeDirNode(const QString &path, bool firstOnly);

    // Writes an edited copy back, marks the collection modified and
    // re-links the item.
    void commitEdit_unlock(Node *item, const Node *edited);
    // The edit applied to the item as it is now and written back that way;
    // nothing when the item was taken out.
    void commitEdit_unlock(Node *item, const histogram_dir::ListEdit<Item, Feature> &edit);
    // mutexSub held (sub) on entry and on return: makes the histograms of
    // the files the edit adds with the lock released, for no file is
    // decoded under it.
    void readAddedFeatures(QMutexLocker<QMutex> &sub, histogram_dir::ListEdit<Item, Feature> &edit) const;
    // mutexSub held: the item's copy as it is now with the edit applied;
    // null when the item was taken out.
    std::unique_ptr<Node> editedCopy_unlock(Node *item, const histogram_dir::ListEdit<Item, Feature> &edit);

    std::unique_ptr<Node> incompleteCopy_unlock(Node *item) const override;
    void completeCopy(Node &copy) const override;
    // The whole read's histograms when it names the copy's files.
    bool completeFromWhole(Node &copy, const Node &whole) const override;

    Node *blankItem() const override;
    bool countsWholeText() const override { return false; }
    bool isFolderItem(const Node &) const override { return true; }

    using Base::bEdgeSorted;
    using Base::bModified;
    using Base::bothOwn;
    using Base::dropPair;
    using Base::kdTree;
    using Base::mNEq;
    using Base::mNEs;
    using Base::mutex;
    using Base::mutexSub;
    using Base::readItem;
};
