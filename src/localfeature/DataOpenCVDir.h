#pragma once
// What the two local-feature folder collections share (DataOpenCVDirFull,
// DataOpenCVDirPlain): the histogram folder collection (DataHistogramDir.h)
// over keypoint histograms made with the collection's detector.
#include "core/DataHistogramDir.h"
#include "core/NodeOpenCVDir.h"
#include "localfeature/DataOpenCV.h"

extern template class DataHistogramDir<DataOpenCV<KDTreeOpenCV>, NodeOpenCVDir, FeatureOpenCV>;

class DataOpenCVDir : public DataHistogramDir<DataOpenCV<KDTreeOpenCV>, NodeOpenCVDir, FeatureOpenCV>
{
protected:
    DataOpenCVDir();
    ~DataOpenCVDir() override;

    FeatureOpenCV featureOfFile(const QString &path) const override;
    HistogramScore scoreFiles(const FeatureOpenCV &a, const FeatureOpenCV &b) const override;
    HistogramScore scoreFolders(const QList<FeatureOpenCV> &a, const QList<FeatureOpenCV> &b) const override;
};
