#pragma once
// The difference picture of the image viewer and its differing cells.
//
// For every pixel and each of red, green and blue, d = a XOR b; the mode
// keeps the low bits of d and shifts them up, so that small changes become
// bright: Xor d, Xor x2 2d, Xor x4 4d, Xor x8 8d, each modulo 256. Two 1-bit
// pictures are compared as black and white without the amplification.
#include <QImage>
#include <QList>
#include <QPoint>

enum class DiffMode { Xor = 1, Xor2 = 2, Xor4 = 3, Xor8 = 4 };

namespace ImageDiff {

// The largest number of differing cells listed.
constexpr int kMaxCells = 100;
// The side of a cell in pixels of the full-size difference picture.
constexpr int kCellSize = 8;

// A Format_RGB32 picture of the smaller width and height of a and b (opaque;
// identical pixels give black); null when it cannot be allocated (see
// ViewerImage::newImage). A colour-table index beyond the end of an indexed
// picture's table counts as opaque black.
QImage makeDiff(const QImage &a, const QImage &b, DiffMode mode);

// The 8 x 8 cells (column x / 8, row y / 8) that hold a pixel other than
// black, in raster order of their first such pixel, at most maxCells.
QList<QPoint> differingCells(const QImage &diff, int maxCells = kMaxCells);

} // namespace ImageDiff
