#pragma once
// The values the fingerprint parameters and the similarity thresholds may
// take, for both histogram families. They bound the time and memory of one
// picture and keep the histogram keys within an int. A data file's header
// names the parameters with which every later fingerprint of its view is
// made, so a header outside these ranges is refused; the settings that give
// the same parameters are repaired to their defaults when they are read
// (IniMng::repairModeLists), so a view never saves a header it would refuse.
#include <QStringList>
#include <QtGlobal>

#include <optional>

struct IntRange
{
    qint64 nMin;
    qint64 nMax;
    constexpr bool contains(qint64 v) const { return v >= nMin && v <= nMax; }
};

struct RealRange
{
    double dMin;
    double dMax;
    constexpr bool contains(double v) const { return v >= dMin && v <= dMax; } // false for NaN
};

namespace FingerprintRanges {

// The working picture side (colour square, keypoint width and height): a
// million pixels per fingerprint at most.
inline constexpr IntRange kSide{1, 1024};

// ---- similarity ----
// A limit or a match threshold compares with scores from 0 to 1.
inline constexpr RealRange kSimilarity{0.0, 1.0};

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

// Colour bins per cell of a quantisation step (a step below 1 counts as 1).
constexpr qint64 colorBinsPerCell(qint64 step)
{
    if (step <= 1)
        return qint64(1) << 24;
    const qint64 levels = (step / 2 + 255) / step + 1;
    return levels * levels * levels;
}

// A whole colour parameter block: each value in its range, no cell narrower
// than a pixel, and the bins and entries of one picture within the bounds.
constexpr bool colorGridFits(qint64 side, qint64 divX, qint64 divY, qint64 step)
{
    if (!kSide.contains(side) || !kColorDiv.contains(divX) || !kColorDiv.contains(divY) || divX > side
        || divY > side || !kColorStep.contains(step))
        return false;
    const qint64 bins = divX * divY * colorBinsPerCell(step);
    return bins <= kColorMaxBins && qMin(bins, side * side) <= kColorMaxEntries;
}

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
inline constexpr RealRange kKeypointArea{0.0, 1.0};

// A histogram parameter list (a data file's header, a USERm_FS setting):
// W, H, columns, rows, orientation bins, limit; area fraction; smoothing
// mode, the order of the settings IMGF_MAX_SIZE_W_DEF to IMGF_GAUSSIAN_DEF.
inline constexpr int kHistogramInts = 6;
inline constexpr IntRange kHistogramIntRanges[kHistogramInts] = {
    kSide, kSide, kKeypointDiv, kKeypointDiv, kKeypointAngleBins, kKeypointLimit};

// The values of such a list; a missing or unconvertible value is absent.
struct HistogramList
{
    std::optional<int> ints[kHistogramInts];
    std::optional<double> rate;
    std::optional<int> gaussian;
};
HistogramList parsedHistogramList(const QStringList &list);
// False when a value that converts lies outside its range.
bool histogramListInRange(const QStringList &list);

} // namespace FingerprintRanges
