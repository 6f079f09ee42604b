#pragma once
// The values the fingerprint parameters may take, for both histogram
// families. A data file's header names the parameters with which every later
// fingerprint of its view is made, so a header outside these ranges is
// refused: they bound the time and memory of one picture and keep the
// histogram keys within an int.
#include <QtGlobal>

struct IntRange
{
    qint64 nMin;
    qint64 nMax;
    constexpr bool contains(qint64 v) const { return v >= nMin && v <= nMax; }
};

namespace FingerprintRanges {

// The working picture side (colour square, keypoint width and height): a
// million pixels per fingerprint at most.
inline constexpr IntRange kSide{1, 1024};

// ---- colour ----
// Grid columns and rows; at most the side (a cell of one pixel or more).
inline constexpr IntRange kColorDiv{1, kSide.nMax};
// Quantisation step; 1 is no quantisation.
inline constexpr IntRange kColorStep{1, 256};
// Cells x bins per cell: the keys of one picture stay far below 2^31.
inline constexpr qint64 kColorMaxBins = qint64(1) << 28;
// Entries one picture can fill (fewer than its pixels and its bins): 64
// times a picture at the default 4 x 4 grid with step 32.
inline constexpr qint64 kColorMaxEntries = qint64(1) << 16;

// ---- keypoint ----
// Grid columns and rows (a cell narrower than a pixel counts nothing).
inline constexpr IntRange kKeypointDiv{1, kSide.nMax};
// Orientation bins: one per degree at most.
inline constexpr IntRange kKeypointAngleBins{1, 360};
// Keypoints counted per picture.
inline constexpr IntRange kKeypointLimit{1, 1000};
// The smoothing modes (0 none ... 3 smoothing).
inline constexpr IntRange kKeypointGaussian{0, 3};
// The area budget as a fraction of the working picture.
inline constexpr double kKeypointAreaMin = 0.0;
inline constexpr double kKeypointAreaMax = 1.0;

} // namespace FingerprintRanges
