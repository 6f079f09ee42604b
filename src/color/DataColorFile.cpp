/*
 * Registers the collection of single image files and scores a pair by the capped intersection of
 * its two histograms.
 */
#include "color/DataColorFile.h"

#include "core/DataHistogramFileImpl.h"
#include "core/DataMode.h"

template class DataHistogramFile<DataColor, NodeColorFile, FeatureColor>;

DataColorFile::DataColorFile()
{
    registerDataMode(typeid(DataColorFile), 4);
}

DataColorFile::~DataColorFile() = default;

HistogramScore DataColorFile::scoreFiles(const FeatureColor &a, const FeatureColor &b) const
{
    return fileScore(a, b);
}
