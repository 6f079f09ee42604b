/*
 * Files an item under several leaves, one per sampled histogram. insertSample draws the sample and
 * hands it to insertList, which adds the leaves one at a time; containsEqual and removeEqual later
 * find a key's leaf by comparing histograms, not positions.
 */
#include "localfeature/KDTreeOpenCV2.h"

#include "app/IniMng.h"
#include "core/Data.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeOpenCVFile.h"
#include "core/NodeOpenCVGroup.h"

#include <typeinfo>

QList<FeatureOpenCV *> KDTreeOpenCV2::sampleOf(Node *key, int mode)
{
    QList<FeatureOpenCV *> out;
    if (!key)
        return out;
    const std::type_info &cls = typeid(*key);
    if (cls == typeid(NodeOpenCVFile))
        static_cast<NodeOpenCVFile *>(key)->sampleFeatures(mode, out);
    else if (cls == typeid(NodeOpenCVDir) || cls == typeid(NodeOpenCVGroup))
        static_cast<NodeOpenCVList *>(key)->sampleFeatures(mode, out);
    return out;
}

void KDTreeOpenCV2::insertSample(Node *key, const Data *data, int mode)
{
    if (!key || !data)
        return;
    if (typeid(*key) != typeid(NodeOpenCVGroup) && typeid(*key) != typeid(NodeOpenCVDir)) {
        insertList(sampleOf(key, mode), key);
        return;
    }
    // Folder items are copied into this type as well, since only the list is used. picked points
    // into copy, which must therefore live until insertList has copied the histograms into the
    // leaves.
    NodeOpenCVGroup copy;
    data->copyNode(key, &copy);
    QList<FeatureOpenCV *> picked;
    copy.sampleFeatures(mode, picked);
    insertList(picked, key);
}

bool KDTreeOpenCV2::update(Node *key, const Data *data)
{
    if (!contains(key)) {
        insert(key, data);
        return true;
    }
    // The leaves descend again with the histograms they already keep; the item is not sampled
    // anew, hence the null source.
    return relocate(key, nullptr) > 0;
}

void KDTreeOpenCV2::insertList(const QList<FeatureOpenCV> &features, Node *key)
{
    for (const FeatureOpenCV &f : features)
        insert(f, key);
}

void KDTreeOpenCV2::insertList(const QList<FeatureOpenCV *> &features, Node *key)
{
    for (const FeatureOpenCV *f : features) {
        if (f)
            insert(*f, key);
    }
}

bool KDTreeOpenCV2::containsEqual(const FeatureOpenCV &feature, Node *key) const
{
    return anyLeafOf(key, [&](const FeatureOpenCV &own) { return own == feature; });
}

void KDTreeOpenCV2::removeEqual(const FeatureOpenCV &feature, Node *key)
{
    removeLeafIf(key, [&](const FeatureOpenCV &own) { return own == feature; });
}
