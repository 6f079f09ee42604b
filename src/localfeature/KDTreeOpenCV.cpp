/*
 * Gives the tree one histogram per item, fetched anew through the collection instead of being kept
 * in the leaf. fetch works on a copy chosen by the item's exact class, and update files an item
 * again once its histogram has changed.
 */
#include "localfeature/KDTreeOpenCV.h"

#include "core/Data.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeOpenCVFile.h"
#include "core/NodeOpenCVGroup.h"

#include <typeinfo>

namespace {

template <class Item>
FeatureOpenCV firstOfCopy(Node *item, const Data *data)
{
    Item copy;
    data->copyNode(item, &copy);
    return copy.lFeatures.isEmpty() ? FeatureOpenCV() : copy.lFeatures.first();
}

} // namespace

FeatureOpenCV KDTreeOpenCVPolicy::fetch(Node *item, const Payload &, const Data *data)
{
    if (!item || !data)
        return FeatureOpenCV();
    // The exact class: a subclass could carry another kind of histogram.
    const std::type_info &cls = typeid(*item);
    if (cls == typeid(NodeOpenCVFile)) {
        NodeOpenCVFile copy;
        data->copyNode(item, &copy);
        return copy.featOpenCV;
    }
    if (cls == typeid(NodeOpenCVDir))
        return firstOfCopy<NodeOpenCVDir>(item, data);
    if (cls == typeid(NodeOpenCVGroup))
        return firstOfCopy<NodeOpenCVGroup>(item, data);
    return FeatureOpenCV();
}

bool KDTreeOpenCV::update(Node *item, const Data *data)
{
    const int moved = relocate(item, data);
    // Below 0 the tree held no leaf for the item; 0 means it is filed but did not move, so its
    // candidates stand.
    if (moved < 0) {
        insert(item, data);
        return true;
    }
    return moved > 0;
}
