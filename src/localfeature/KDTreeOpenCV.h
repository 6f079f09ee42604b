#pragma once
// The KD-tree of the local-feature file and folder collections: one leaf per
// item, the histogram read through the collection (Data::copyNode) whenever
// the tree needs it: a NodeOpenCVFile's histogram, the first histogram of a
// NodeOpenCVDir or NodeOpenCVGroup, the empty histogram for any other class
// or an item without histograms. A bucket that no key separates keeps -1 as
// its key.
#include "features/Feature.h"
#include "features/KDTree.h"

class Data;
class Node;

struct KDTreeOpenCVPolicy
{
    using Key = Node *;
    struct Payload
    {
    };
    using Source = const Data *;
    using Hist = FeatureOpenCV;
    static constexpr int kNoDim = -1;
    static constexpr bool kEmptyOutOfValues = false;

    // The item's histogram, from a copy of exactly its class.
    static FeatureOpenCV fetch(Node *item, const Payload &, const Data *data);
};

class KDTreeOpenCV : public KDTree<KDTreeOpenCVPolicy>
{
public:
    explicit KDTreeOpenCV(int maxLeaves = 10) : KDTree(maxLeaves) {}

    void insert(Node *item, const Data *data) { insertLeaf(item, Payload(), data); }
    // Re-files the item after its histogram changed (an absent item is
    // inserted); true when its candidates may have changed.
    bool update(Node *item, const Data *data);
    void candidates(Node *item, QList<Node *> &out, int levels, PairRecord *pairs) const
    {
        search(item, out, levels, pairs);
    }
    void candidatesUnlocked(Node *item, QList<Node *> &out, int levels, PairRecord *pairs) const
    {
        searchUnlocked(item, out, levels, pairs);
    }
    QList<Node *> bucketNodes(const Elem *bucket) const { return bucketKeys(bucket); }
};

using KDTreeOpenCVElem = KDTreeOpenCV::Elem;
using KDTreeOpenCVNode = KDTreeOpenCV::Branch;
using KDTreeOpenCVLeaf = KDTreeOpenCV::Leaf;
