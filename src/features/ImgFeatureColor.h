#pragma once
// Colour fingerprint of an image file: the image is scaled to a square,
// divided into a grid of cells, its colours quantised, and each (cell, colour
// bin) weighs the share of the image's pixels that fall into it.
#include "features/Feature.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

// Each channel becomes min(255, step * ((v + half) / step)); a step below 1
// leaves the channels unchanged.
void quantizeColor(int &red, int &green, int &blue, int step, int half);
// The same on a 32-bit ARGB value; alpha becomes 255.
void quantizeRgb(QRgb &rgb, int step, int half);
// Colour bins per cell for a step: 2^24 for step 1 or less (no quantisation), else
// L^3 with L = (step / 2 + 255) / step + 1 levels per channel.
int colorBinCount(int step);
// 8-bit grey copy of img, (11 r + 16 g + 5 b) >> 5 per pixel, rows padded with
// zeros to a multiple of 4 bytes (grayStride).
std::unique_ptr<uchar[]> imageToGray8(const QImage &img);
int grayStride(int width);

// A working object for one fingerprint; several threads each use their own.
class ImgFeatureColor
{
public:
    ImgFeatureColor() = default;

    // Empties out and fills it with the fingerprint of the image at path; out
    // stays empty when the file does not decode. The FC_* settings are read
    // on every call.
    static void getFeature(const QString &path, FeatureColor *out);

    // Counts the pixels of img per grid cell and colour (nothing with a grid
    // of 0 or fewer columns or rows). A step of 0 or less keeps the current one.
    void build(const QImage &img, int divX, int divY, int step);
    // Adds the counted shares of all pixels to out.
    void toFeature(FeatureColor *out, int step);

private:
    // Quantised colours map one to one onto their bins, so a quantising step
    // counts straight into a table of (cell, bin) slots in key order when the
    // grid and bins keep it small; it gives the same weights as the map.
    bool useTable(quint64 cells) const;
    // The table branch of build; cellOfX holds each column's cell.
    void countIntoTable(const QImage &img, std::vector<quint64> &cellOfX, qint64 cellH);
    // The table's counts as map entries of their quantised colours.
    void tableToMap();

    // (cell << 32 | ARGB colour) -> pixel count. One map for all cells keeps
    // memory bounded by the pixels whatever the grid size.
    QHash<quint64, int> hCount;
    // cell * bins + bin -> pixel count, when the table is used.
    std::vector<int> vTable;
    bool bTable = false;
    int nTotal = 0;
    int nWidth = 0;
    int nHeight = 0;
    int nDivX = 0;
    int nDivY = 0;
    int nStep = 1;
};
