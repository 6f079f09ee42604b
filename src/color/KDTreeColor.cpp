/*
 * Supplies the colour KD-tree with each item's histogram, read from a copy made by the collection,
 * and re-files an item after a change.
 */
#include "color/KDTreeColor.h"

#include "core/Data.h"
#include "core/NodeColorDir.h"
#include "core/NodeColorFile.h"

#include <typeinfo>

FeatureColor KDTreeColorPolicy::fetch(Node *item, const Payload &, const Data *data)
{
    if (!item || !data)
        return FeatureColor();
    // The exact class: a subclass could carry another kind of histogram.
    const std::type_info &cls = typeid(*item);
    if (cls == typeid(NodeColorFile)) {
        NodeColorFile copy;
        data->copyNode(item, &copy);
        return copy.featColor;
    }
    if (cls == typeid(NodeColorDir)) {
        NodeColorDir copy;
        data->copyNode(item, &copy);
        return copy.lFeatures.isEmpty() ? FeatureColor() : copy.lFeatures.first();
    }
    return FeatureColor();
}

bool KDTreeColor::update(Node *item, const Data *data)
{
    const int moved = relocate(item, data);
    // A negative result stands for an item the tree does not hold, and inserting it counts as a
    // change; zero returns false.
    if (moved < 0) {
        insert(item, data);
        return true;
    }
    return moved > 0;
}
