#pragma once
// The counting step of the keypoint fingerprint: the strongest keypoints of
// a W x H working picture, within a count limit and an area budget, weighted
// by their size into a grid of columns x rows x orientation bins, optionally
// smoothed, and normalised by the total weight.
#include "features/Feature.h"

#include <vector>

struct Keypoint
{
    float x = 0;
    float y = 0;
    float size = 0;
    // Degrees, -1 when the detector gives none.
    float angle = -1;
    float response = 0;
};

struct KeypointGrid
{
    int nWDiv = 10;
    int nHDiv = 10;
    int nADiv = 8;
    int nLimit = 40;
    double dSizeLimitRate = 0.9;
    // 3 smooths (the kernel bSmooth3D picks); any other value does not.
    int nGaussian = 0;
    bool bSmooth3D = false;
};

// Orders the keypoints (response descending, then size descending, then
// their given order) and fills out (emptied first). A grid or bin count below
// 1, a working size below one pixel per cell, or no keypoint gives an empty
// histogram.
void keypointHistogram(std::vector<Keypoint> &keypoints, int width, int height,
                       const KeypointGrid &grid, FeatureOpenCV *out);
