/*
 * Keeps the histogram list beside the names and gives out samples of it as pointers. The two lists
 * may differ in length, so the sample is picked by histogram count, not by name count.
 */
#include "core/NodeOpenCVList.h"

#include "app/AuxMemory.h"
#include "core/Sampling.h"

NodeOpenCVList::NodeOpenCVList(int id, const QString &path, const QList<QString> &names,
                               const QList<FeatureOpenCV> &features, quint8 level)
    : NodeNames(id, path, names, level), lFeatures(features)
{
}

void NodeOpenCVList::clear()
{
    clearBaseAndNames();
    lFeatures.clear();
}

void NodeOpenCVList::clearFeature()
{
    lFeatures.clear();
}

bool NodeOpenCVList::load(const QString &filePath)
{
    return loadRecordFile(filePath);
}

bool NodeOpenCVList::save(const QString &filePath) const
{
    return saveRecordFile(filePath);
}

int NodeOpenCVList::memorySize() const
{
    // Summed in 64 bits and narrowed to int only on return.
    qint64 size = memSizeString(strPath) + 70 + memSizeStringList(lFileNames);
    for (const FeatureOpenCV &f : lFeatures)
        size += f.memSize() + 8;
    return int(size);
}

void NodeOpenCVList::sampleFeatures(int mode, QList<FeatureOpenCV *> &out)
{
    out.clear();
    const QList<int> picked = samplePick(int(lFeatures.size()), mode, [](int) { return true; });
    // The non-const operator[] detaches a shared list first, so the pointers lead to this item's
    // own histograms.
    for (int i : picked)
        out.append(&lFeatures[i]);
}

void NodeOpenCVList::takeListFrom(const NodeOpenCVList &other)
{
    copyBaseFrom(other);
    lFileNames = other.lFileNames;
    lFeatures = other.lFeatures;
}
