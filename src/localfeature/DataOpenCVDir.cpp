/*
 * Holds the instantiation of the folder collection that the header declares extern.
 */
#include "localfeature/DataOpenCVDir.h"

#include "core/DataHistogramDirImpl.h"

template class DataHistogramDir<DataOpenCV<KDTreeOpenCV>, NodeOpenCVDir, FeatureOpenCV>;

DataOpenCVDir::DataOpenCVDir() = default;

DataOpenCVDir::~DataOpenCVDir() = default;
