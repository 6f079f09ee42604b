#pragma once
// Our centre-surround ("Star") keypoint detector. At each scale n a bi-level
// filter compares the mean grey of an inner star (an upright square of half
// width n joined with a diamond of radius m = n + n/2, both counted) with the
// mean of the ring between it and the outer star of twice its size; box and
// diamond sums come from an upright and a 45-degree integral image, so each
// response costs a few look-ups whatever the scale. A pixel keeps the scale
// of its strongest response (bright or dark blob alike); a keypoint is a
// response at least responseThreshold (in grey levels) that is the extremum
// magnitude in its suppressNonmaxSize window and does not lie on a line: the Harris
// ratio trace^2/det of the response's gradients around it (projected) and of
// its binarised sign (binarized) must stay below (t+1)^2/t for t = the line
// threshold. A line threshold of 0 or less turns that test off.
//
// The detection is a pure function of the picture and the parameters: any
// number of threads may detect at once.
#include "features/DetectorFactory.h"
#include "features/KeypointHistogram.h"

#include <QtGlobal>

#include <vector>

struct StarParams
{
    // The largest filter reaches maxSize pixels from its centre (outer
    // square half width 2n <= maxSize).
    int nMaxSize = 16;
    int nResponseThreshold = 30;
    int nLineThresholdProjected = 10;
    int nLineThresholdBinarized = 8;
    int nSuppressNonmaxSize = 5;
};

// The inner half widths n used for maxSize, smallest first: about sqrt(2)
// apart, from 1 while 2n <= maxSize.
std::vector<int> starScales(int maxSize);

// Keypoints of an 8-bit grey picture (rows of stride bytes) in row order:
// position, size 4n + 1 of the outer square, angle -1, response |filter|.
std::vector<Keypoint> detectStar(const uchar *gray, int width, int height, int stride,
                                 const StarParams &params);

// The detector as an OpenCV Feature2D (8-bit grey or colour input, mask
// honoured).
DetectorPtr createStarFeature2D(const StarParams &params);
