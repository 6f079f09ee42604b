/*
 * Registers the collection under mode code 13, scores two files by their keypoint histograms and
 * holds the template instantiation the header declares extern.
 */
#include "localfeature/DataOpenCVFile.h"

#include "core/DataHistogramFileImpl.h"
#include "core/DataMode.h"
#include "localfeature/OpenCVSimilarity.h"

template class DataHistogramFile<DataOpenCV<KDTreeOpenCV>, NodeOpenCVFile, FeatureOpenCV>;

DataOpenCVFile::DataOpenCVFile()
{
    registerDataMode(typeid(DataOpenCVFile), 13);
}

DataOpenCVFile::~DataOpenCVFile() = default;

HistogramScore DataOpenCVFile::scoreFiles(const FeatureOpenCV &a, const FeatureOpenCV &b) const
{
    return fileScoreOpenCV(a, b);
}
