#include "color/DataColorDir.h"

#include "core/DataHistogramDirImpl.h"
#include "features/ImgFeatureColor.h"

template class DataHistogramDir<DataColor, NodeColorDir, FeatureColor>;

DataColorDir::DataColorDir() = default;

DataColorDir::~DataColorDir() = default;

FeatureColor DataColorDir::featureOfFile(const QString &path) const
{
    FeatureColor f;
    ImgFeatureColor::getFeature(path, &f);
    return f;
}

HistogramScore DataColorDir::scoreFiles(const FeatureColor &a, const FeatureColor &b) const
{
    return fileScore(a, b);
}

HistogramScore DataColorDir::scoreFolders(const QList<FeatureColor> &a, const QList<FeatureColor> &b) const
{
    return folderScore(a, b);
}
