/*
 * Plugs the colour scores into the shared folder collection, which calls them through the two
 * virtual methods.
 */
#include "color/DataColorDir.h"

#include "core/DataHistogramDirImpl.h"

// The one instantiation that the header's extern template declaration relies on.
template class DataHistogramDir<DataColor, NodeColorDir, FeatureColor>;

DataColorDir::DataColorDir() = default;

DataColorDir::~DataColorDir() = default;

HistogramScore DataColorDir::scoreFiles(const FeatureColor &a, const FeatureColor &b) const
{
    return fileScore(a, b);
}

HistogramScore DataColorDir::scoreFolders(const QList<FeatureColor> &a, const QList<FeatureColor> &b) const
{
    return folderScore(a, b);
}
