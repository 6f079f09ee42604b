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
// One histogram per name (a folder keeps its present first one), or every
// image of a group, when the counts differ.
void completeOpenCVDirFeatures(NodeOpenCVDir *item, const ImgFeatureOpenCV *config);
void completeOpenCVGroupFeatures(NodeOpenCVGroup *item, const ImgFeatureOpenCV *config);
