#pragma once
// What the local-feature collections of items with name lists share (the
// folder collections DataOpenCVDirFull and DataOpenCVDirPlain, and the
// group collection): the histogram folder collection (DataHistogramDir.h)
// over keypoint histograms made with the collection's detector.
#include "core/DataHistogramDir.h"
#include "core/NodeOpenCVDir.h"
#include "localfeature/DataOpenCV.h"
#include "localfeature/OpenCVSimilarity.h"

template <class Tree, class Item>
class DataOpenCVLists : public DataHistogramDir<DataOpenCV<Tree>, Item, FeatureOpenCV>
{
protected:
    FeatureOpenCV featureOfFile(const QString &path) const override { return this->histogramOfFile(path); }
    HistogramScore scoreFiles(const FeatureOpenCV &a, const FeatureOpenCV &b) const override
    {
        return fileScoreOpenCV(a, b);
    }
    HistogramScore scoreFolders(const QList<FeatureOpenCV> &a, const QList<FeatureOpenCV> &b) const override
    {
        return folderScoreOpenCV(a, b);
    }
};

extern template class DataHistogramDir<DataOpenCV<KDTreeOpenCV>, NodeOpenCVDir, FeatureOpenCV>;

class DataOpenCVDir : public DataOpenCVLists<KDTreeOpenCV, NodeOpenCVDir>
{
protected:
    DataOpenCVDir();
    ~DataOpenCVDir() override;
};
