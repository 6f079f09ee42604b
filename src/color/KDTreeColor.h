#pragma once
// The KD-tree of the colour collections: one leaf per item, the histogram
// read through the collection (Data::copyNode) whenever the tree needs it:
// a NodeColorFile's featColor, a NodeColorDir's first histogram, the empty
// histogram for any other class or a folder without histograms.
#include "features/KDTree.h"
#include "features/Feature.h"

class Data;
class Node;

struct KDTreeColorPolicy
{
    using Key = Node *;
    struct Payload
    {
    };
    using Source = const Data *;
    using Hist = FeatureColor;
    static constexpr int kNoDim = 0;
    static constexpr bool kEmptyOutOfValues = false;

    // The item's histogram, from a copy of exactly its class.
    static FeatureColor fetch(Node *item, const Payload &, const Data *data);
};

class KDTreeColor : public KDTree<KDTreeColorPolicy>
{
public:
    explicit KDTreeColor(int maxLeaves = 10) : KDTree(maxLeaves) {}

    void insert(Node *item, const Data *data) { insertLeaf(item, Payload(), data); }
    // Re-files the item after its histogram changed (an absent item is
    // inserted); true when its candidates may have changed.
    bool update(Node *item, const Data *data);
    QList<Node *> bucketNodes(const Elem *bucket) const { return bucketKeys(bucket); }
};

using KDTreeColorElem = KDTreeColor::Elem;
using KDTreeColorNode = KDTreeColor::Branch;
using KDTreeColorLeaf = KDTreeColor::Leaf;
