#pragma once
// The collection of the local-feature group mode (OpenCVG, code 19): a group
// is a folder of images (sub-folders included) or a zip archive of images.
// The group index (KDTreeOpenCV2) files a group by a sample of its images,
// one leaf per sampled histogram: the per-view sample mode (entry nCacheNo
// of GRP_SIM_TYPE_LIST, else GRP_SIM_TYPE_DEF) for new groups, the current
// mode GRP_SIM_TYPE for everything else. A new group holds the histograms
// of its sample only; its first comparison computes the rest, without the
// collection's lock (DataModeBase's completion), and stores them in the
// item.
//
// Two groups are compared image by image (the group similarity, r1/r2/r3
// of OpenCVSimilarity.h, text "r1/r2/r3"); a pair exists when at least one
// image pair of the greedy matching reaches VIEW_SIM_VAL_VALID (r1 > 0).
// A group without histograms scores 0 ("0.00/0.00/0.00").
//
// Zip archives are listed without reading their members; a member is
// decoded only when it is fingerprinted, bounded by kZipMemberMaxBytes and
// kZipMemberMaxRatio (a member beyond them is left out with a log line).
// The file edits work on folder groups only: a zip group's entries are no
// files on disk, so they change nothing and answer false.
#include "core/NodeOpenCVGroup.h"
#include "localfeature/DataOpenCVDir.h"

extern template class DataHistogramDir<DataOpenCV<KDTreeOpenCV2>, NodeOpenCVGroup, FeatureOpenCV>;

class DataOpenCVGroup : public DataOpenCVLists<KDTreeOpenCV2, NodeOpenCVGroup>
{
public:
    DataOpenCVGroup();
    ~DataOpenCVGroup() override;

    // Null for a path that is neither a folder nor a ".zip" file, or in which
    // the per-view sample picks no image. The item comes back also when
    // addNode refused it (its path is held already): then it is the caller's.
    Node *makeNode(const QString &path) override;
    // What makeNode reads of a group, by the sample mode given: a folder is
    // named by files (its image files as full paths, in the order its reader
    // lists them: ItemReader::folderFiles) relative to it; an archive by its entries (folders left out, natural order).
    // False when the sample gives no histogram. Reads the disk only, with
    // the collection's detector configuration: safe off the GUI thread.
    bool readGroup(const QString &path, QStringList files, int mode, QList<QString> *names,
                   QList<FeatureOpenCV> *features) const;

    // Completes both groups outside mutexSub, then under it, when both are
    // own items: groupSimilarity; otherwise an empty text and nothing
    // written.
    virtual QByteArray groupSimilarityLocked(Node *a, Node *b, float *r1, float *r2, float *r3);
    // mutexSub held, nothing read from disk: compares the groups' completed
    // copies (completedCopy_unlock: what a completion outside the lock
    // made), extends the index for BOUND2 when both are stored whole; the
    // values are written through the pointers that are not null.
    virtual QByteArray groupSimilarity(Node *a, Node *b, float *r1, float *r2, float *r3);
    // deleteNode without the dust path.
    bool deleteNodeOnly(Node *item);

    // The per-view sample mode.
    int viewSampleMode() const;

protected:
    void indexNewItem_unlock(Node *item) override;
    bool buildsFirstOnly() const override { return false; }
    // s1 = r1, s2 = r2.
    HistogramScore decide_unlock(Node *a, Node *b, QByteArray *text) override;
    bool reaches(const HistogramScore &score) const override;
    HistogramScore relinkScore_unlock(Node *a, Node *b, QByteArray *text) override;
    bool mayLackFingerprints() const override { return true; }
    // The image names carry a histogram: a zip group also lists members
    // that are no images, a folder group the files a recheck lists or an
    // edit renamed to another suffix.
    bool carriesFeature(const QString &name) const override;
    // A zip group's histograms are read from its archive.
    QString featureFile(const NodeOpenCVGroup &copy, const QString &name) const override;
    // One histogram per image name: every image of a folder group; every
    // image member of a zip group, which takes the names its archive lists
    // now (a member that cannot be read within the bounds stands in with
    // an empty histogram).
    void completeFeatures(NodeOpenCVGroup &copy) const override;
    bool isFolderItem(const Node &copy) const override;
    const char *debugTitle() const override { return "DataOpenCVGroup::printDebug()"; }
    bool debugShowsNq() const override { return true; }

private:
    // The index extension of the BOUND2 sample: the neighbours, in b's list,
    // of the histograms equal to a's first and last ones join b's leaves.
    void extendIndex_unlock(const NodeOpenCVGroup &a, Node *b, const NodeOpenCVGroup &copyB);
};
