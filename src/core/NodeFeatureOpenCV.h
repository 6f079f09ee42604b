#pragma once
// The keypoint histograms of the local-feature items, made with the
// detector configuration of their collection (none: empty histograms).
class Node;
class NodeOpenCVFile;
class NodeOpenCVDir;
class NodeOpenCVGroup;
class ImgFeatureOpenCV;

// A file's histogram; a folder's first file's; a group's sample by
// GRP_SIM_TYPE (zip members read within the bounds of SamplingOpenCV.h).
void computeOpenCVFileFeature(NodeOpenCVFile *item, const ImgFeatureOpenCV *config);
void computeOpenCVDirFeature(NodeOpenCVDir *item, const ImgFeatureOpenCV *config);
void computeOpenCVGroupFeature(NodeOpenCVGroup *item, const ImgFeatureOpenCV *config, int grpSimType);
// One histogram per name when the counts differ (the present first one is
// kept). False, item as it was, when a file that gave none is not there to
// read.
bool completeOpenCVDirFeatures(NodeOpenCVDir *item, const ImgFeatureOpenCV *config);
