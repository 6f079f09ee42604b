#pragma once
// The KD-tree of the local-feature group collection: a group is filed with
// one leaf per histogram of its sample, and each leaf keeps its own copy of
// its histogram, so this tree never asks the collection. A query reports a
// group once per leaf of it that the walk meets; callers drop the repeats.
// Empty histograms are counted in a split's variance divisor but give no
// threshold value, and go low after a split.
#include "features/Feature.h"
#include "features/KDTree.h"
#include "core/ItemReader.h"

#include <cstddef>

class Data;
class Node;

struct KDTreeOpenCV2Policy
{
    using Key = Node *;
    using Payload = FeatureOpenCV;
    using Source = std::nullptr_t;
    using Hist = FeatureOpenCV;
    static constexpr int kNoDim = -1;
    static constexpr bool kEmptyOutOfValues = true;

    static FeatureOpenCV fetch(Node *, const FeatureOpenCV &own, std::nullptr_t) { return own; }
};

class KDTreeOpenCV2 : public KDTree<KDTreeOpenCV2Policy>
{
public:
    explicit KDTreeOpenCV2(int maxLeaves = 10) : KDTree(maxLeaves) {}

    void insert(const FeatureOpenCV &feature, Node *key) { insertLeaf(key, feature, nullptr); }
    // Each histogram in turn; another thread may file between two of them.
    void insertList(const QList<FeatureOpenCV> &features, Node *key);
    // The same for an item's sample (sampleFeatures); each leaf copies its
    // histogram.
    void insertList(const QList<FeatureOpenCV *> &features, Node *key);
    // The collection's form: the sample mode picks from a copy of the item
    // read through the collection (its groupSampling when mode is left out); the
    // leaves keep copies of the histograms. update: an absent item is
    // inserted (true), a present one descends again (true when it moved).
    void insert(Node *key, const Data *data) { insertSample(key, data, ItemReader::groupSampling(data)); }
    void insertSample(Node *key, const Data *data, int mode);
    bool update(Node *key, const Data *data);
    // The item's sample by mode, by its exact class (none for other classes).
    static QList<FeatureOpenCV *> sampleOf(Node *key, int mode);
    // Whether a leaf of the key holds an equal histogram.
    bool containsEqual(const FeatureOpenCV &feature, Node *key) const;
    // Removes the newest leaf of the key that holds an equal histogram.
    void removeEqual(const FeatureOpenCV &feature, Node *key);
    void candidates(Node *key, QList<Node *> &out, int levels, PairRecord *pairs) const
    {
        search(key, out, levels, pairs);
    }
    void candidatesUnlocked(Node *key, QList<Node *> &out, int levels, PairRecord *pairs) const
    {
        searchUnlocked(key, out, levels, pairs);
    }
    bool split(Branch *bucket) { return KDTree::split(bucket, nullptr); }
    QList<Node *> bucketNodes(const Elem *bucket) const { return bucketKeys(bucket); }
};

using KDTreeOpenCV2Elem = KDTreeOpenCV2::Elem;
using KDTreeOpenCV2Node = KDTreeOpenCV2::Branch;
using KDTreeOpenCV2Leaf = KDTreeOpenCV2::Leaf;
