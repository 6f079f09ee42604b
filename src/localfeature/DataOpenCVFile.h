#pragma once
// The collection of the local-feature file mode (OpenCVF, code 13): the
// histogram file collection (DataHistogramFile.h) over keypoint items; the
// text is the capped intersection ("0.93" with "%4.2f"). An image without
// keypoints has similarity 0 with every item.
#include "core/DataHistogramFile.h"
#include "core/NodeOpenCVFile.h"
#include "localfeature/DataOpenCV.h"

extern template class DataHistogramFile<DataOpenCV<KDTreeOpenCV>, NodeOpenCVFile, FeatureOpenCV>;

class DataOpenCVFile : public DataHistogramFile<DataOpenCV<KDTreeOpenCV>, NodeOpenCVFile, FeatureOpenCV>
{
public:
    DataOpenCVFile();
    ~DataOpenCVFile() override;

protected:
    FeatureOpenCV featureOfFile(const QString &path) const override { return histogramOfFile(path); }
    HistogramScore scoreFiles(const FeatureOpenCV &a, const FeatureOpenCV &b) const override;
    bool isFolderItem(const Node &) const override { return false; }
    const char *debugTitle() const override { return "DataOpenCVFile::printDebug()"; }
    bool debugShowsNq() const override { return true; }
};
