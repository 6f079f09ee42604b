#include "localfeature/DataOpenCVDir.h"

#include "core/DataHistogramDirImpl.h"
#include "localfeature/OpenCVSimilarity.h"

template class DataHistogramDir<DataOpenCV<KDTreeOpenCV>, NodeOpenCVDir, FeatureOpenCV>;

DataOpenCVDir::DataOpenCVDir() = default;

DataOpenCVDir::~DataOpenCVDir() = default;

FeatureOpenCV DataOpenCVDir::featureOfFile(const QString &path) const
{
    return histogramOfFile(path);
}

HistogramScore DataOpenCVDir::scoreFiles(const FeatureOpenCV &a, const FeatureOpenCV &b) const
{
    HistogramScore score;
    score.s1 = score.s2 = fileSimilarityOpenCV(a, b);
    score.defined = true;
    return score;
}

HistogramScore DataOpenCVDir::scoreFolders(const QList<FeatureOpenCV> &a, const QList<FeatureOpenCV> &b) const
{
    return folderScoreOpenCV(a, b);
}
