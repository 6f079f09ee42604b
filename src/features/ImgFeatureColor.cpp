#include "features/ImgFeatureColor.h"

#include "app/AuxFile.h"
#include "app/FingerprintRanges.h"
#include "app/FingerprintReads.h"
#include "app/IniMng.h"

#include <QVector>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace {

int quantized(int v, int step, int half)
{
    // Steps below 1 mean no quantisation, as in the fingerprint itself.
    if (step < 1)
        return v;
    return std::min(255, step * ((v + half) / step));
}

// Reads one image row as ARGB colours, the way the fingerprint sees them: the
// common formats straight from memory, the others through QImage::pixel.
class PixelRowReader
{
public:
    PixelRowReader(const QImage &img, int step)
        : img(img), quantize(step > 1)
    {
        const int half = step / 2;
        for (int v = 0; v < 256; ++v)
            level[v] = quantize ? quantized(v, step, half) : v;

        if (img.format() == QImage::Format_Mono) {
            // An opaque black first table entry means "set bit = white".
            const QList<QRgb> table = img.colorTable();
            const bool blackFirst = !table.isEmpty() && table.first() == 0xFF000000u;
            setColor = blackFirst ? 0xFFFFFFFFu : 0xFF000000u;
            clearColor = blackFirst ? 0xFF000000u : 0xFFFFFFFFu;
            if (quantize) {
                quantizeRgb(setColor, step, half);
                quantizeRgb(clearColor, step, half);
            }
        } else if (img.format() == QImage::Format_Indexed8) {
            // An index beyond the table reads as 0, as QImage::pixel gives it.
            palette.fill(0);
            const QList<QRgb> table = img.colorTable();
            for (int i = 0; i < std::min<int>(256, int(table.size())); ++i)
                palette[i] = table.at(i);
            if (quantize) {
                for (QRgb &c : palette)
                    quantizeRgb(c, step, half);
            }
        }
    }

    void read(int y, QRgb *row) const
    {
        const int w = img.width();
        const uchar *line = img.constScanLine(y);
        switch (img.format()) {
        case QImage::Format_Mono:
            for (int x = 0; x < w; ++x)
                row[x] = ((line[x >> 3] >> (7 - (x & 7))) & 1) ? setColor : clearColor;
            break;
        case QImage::Format_Indexed8:
            for (int x = 0; x < w; ++x)
                row[x] = palette[line[x]];
            break;
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32: {
            const QRgb *px = reinterpret_cast<const QRgb *>(line);
            for (int x = 0; x < w; ++x)
                row[x] = opaque(qRed(px[x]), qGreen(px[x]), qBlue(px[x]));
            break;
        }
        case QImage::Format_Grayscale8:
            // QImage::pixel gives opaque grey here.
            for (int x = 0; x < w; ++x)
                row[x] = opaque(line[x], line[x], line[x]);
            break;
        default:
            for (int x = 0; x < w; ++x) {
                const QRgb p = img.pixel(x, y);
                row[x] = quantize ? opaque(qRed(p), qGreen(p), qBlue(p)) : p;
            }
            break;
        }
    }

private:
    QRgb opaque(int r, int g, int b) const { return qRgb(level[r], level[g], level[b]); }

    const QImage &img;
    const bool quantize;
    std::array<int, 256> level{};
    std::array<QRgb, 256> palette{};
    QRgb setColor = 0;
    QRgb clearColor = 0;
};

int grey(QRgb c)
{
    return (11 * qRed(c) + 16 * qGreen(c) + 5 * qBlue(c)) >> 5;
}

} // namespace

void quantizeColor(int &red, int &green, int &blue, int step, int half)
{
    red = quantized(red, step, half);
    green = quantized(green, step, half);
    blue = quantized(blue, step, half);
}

void quantizeRgb(QRgb &rgb, int step, int half)
{
    int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
    quantizeColor(r, g, b, step, half);
    rgb = qRgb(r, g, b);
}

int colorBinCount(int step)
{
    // A step below 1 (a damaged setting) fingerprints like step 1, so older
    // records read with it get the same stride.
    return int(FingerprintRanges::colorBinsPerCell(step));
}

int grayStride(int width)
{
    return (width + 3) & ~3;
}

std::unique_ptr<uchar[]> imageToGray8(const QImage &img)
{
    const int w = img.width();
    const int h = img.height();
    const int stride = grayStride(w);
    std::unique_ptr<uchar[]> buffer(new uchar[size_t(stride) * size_t(h)]);
    std::memset(buffer.get(), 0, size_t(stride) * size_t(h));
    const PixelRowReader reader(img, 1);
    std::vector<QRgb> row(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        reader.read(y, row.data());
        uchar *out = buffer.get() + size_t(y) * size_t(stride);
        for (int x = 0; x < w; ++x)
            out[x] = uchar(grey(row[size_t(x)]));
    }
    return buffer;
}

void ImgFeatureColor::getFeature(const QString &path, FeatureColor *out)
{
    const int size = IniMng::getInt(FC_NSIZE);
    const int divX = IniMng::getInt(FC_N_DIV_X);
    const int divY = IniMng::getInt(FC_N_DIV_Y);
    const int step = IniMng::getInt(FC_COLOR_VAL_SAMP);

    out->clear();
    // Never opened: a FIFO (blocks without a writer) or a device.
    if (!AuxFile::isRegularFile(path))
        return;
    FingerprintReads::note();
    QImage img(path);
    if (img.isNull() || size <= 0)
        return;
    // Nearest-pixel scaling to the square, aspect ratio dropped: its output
    // defines the fingerprint.
    img = img.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (img.isNull())
        return;
    ImgFeatureColor counter;
    counter.build(img, divX, divY, step);
    counter.toFeature(out, step);
}

void ImgFeatureColor::build(const QImage &img, int divX, int divY, int step)
{
    nDivX = divX;
    nDivY = divY;
    if (step > 0)
        nStep = step;
    nWidth = img.width();
    nHeight = img.height();
    hCount.clear();
    vTable.clear();
    bTable = false;
    nTotal = 0;
    if (divX <= 0 || divY <= 0 || img.isNull())
        return;

    // Cells are ceil(w / divX) wide and ceil(h / divY) high.
    const qint64 cellW = (qint64(nWidth) + divX - 1) / divX;
    const qint64 cellH = (qint64(nHeight) + divY - 1) / divY;
    std::vector<quint64> cellOfX(static_cast<size_t>(nWidth));
    for (int x = 0; x < nWidth; ++x)
        cellOfX[size_t(x)] = quint64(x / cellW);

    bTable = useTable(quint64(divX) * quint64(divY));
    if (bTable) {
        countIntoTable(img, cellOfX, cellH);
        return;
    }
    const PixelRowReader reader(img, nStep);
    std::vector<QRgb> row(static_cast<size_t>(nWidth));
    for (int y = 0; y < nHeight; ++y) {
        reader.read(y, row.data());
        const quint64 rowCell = quint64(y / cellH) * quint64(divX);
        for (int x = 0; x < nWidth; ++x)
            ++hCount[((rowCell + cellOfX[size_t(x)]) << 32) | row[size_t(x)]];
        nTotal += nWidth;
    }
}

void ImgFeatureColor::countIntoTable(const QImage &img, std::vector<quint64> &cellOfX, qint64 cellH)
{
    const int bins = colorBinCount(nStep);
    const int levels = (nStep / 2 + 255) / nStep + 1;
    // A colour's bin is digit(b) * levels^2 + digit(g) * levels + digit(r),
    // digit(v) = (v + half) / step of the quantised value; the quantised value
    // has the digit of the value itself, so rows need not be quantised first.
    std::array<std::array<int, 256>, 3> part{};
    for (int v = 0; v < 256; ++v) {
        const int digit = (v + nStep / 2) / nStep;
        part[0][size_t(v)] = digit;
        part[1][size_t(v)] = digit * levels;
        part[2][size_t(v)] = digit * levels * levels;
    }
    vTable.assign(size_t(nDivX) * size_t(nDivY) * size_t(bins), 0);
    for (quint64 &cell : cellOfX)
        cell *= quint64(bins);
    // The reader's RGB32 and ARGB32 rows are the channels of the scan line
    // (quantised, alpha dropped): read in place.
    const bool inPlace = img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32;
    const PixelRowReader reader(img, nStep);
    std::vector<QRgb> row(inPlace ? 0 : size_t(nWidth));
    for (int y = 0; y < nHeight; ++y) {
        const QRgb *px = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        if (!inPlace) {
            reader.read(y, row.data());
            px = row.data();
        }
        int *rowSlots = vTable.data() + size_t(y / cellH) * size_t(nDivX) * size_t(bins);
        for (int x = 0; x < nWidth; ++x) {
            const QRgb c = px[x];
            ++rowSlots[cellOfX[size_t(x)] + size_t(part[2][qBlue(c)] + part[1][qGreen(c)] + part[0][qRed(c)])];
        }
        nTotal += nWidth;
    }
}

void ImgFeatureColor::tableToMap()
{
    const quint64 bins = quint64(colorBinCount(nStep));
    const int levels = (nStep / 2 + 255) / nStep + 1;
    auto value = [&](quint64 digit) { return std::min(255, int(digit) * nStep); };
    for (size_t slot = 0; slot < vTable.size(); ++slot) {
        if (vTable[slot] == 0)
            continue;
        const quint64 cell = slot / bins;
        const quint64 bin = slot % bins;
        const QRgb c = qRgb(value(bin % quint64(levels)), value(bin / quint64(levels) % quint64(levels)),
                            value(bin / quint64(levels) / quint64(levels)));
        hCount.insert((cell << 32) | c, vTable[slot]);
    }
    vTable.clear();
    bTable = false;
}

bool ImgFeatureColor::useTable(quint64 cells) const
{
    // Up to a million slots (4 MB); the keys then stay below 2^31 and do not wrap.
    return nStep > 1 && cells * quint64(colorBinCount(nStep)) <= (quint64(1) << 20);
}

void ImgFeatureColor::toFeature(FeatureColor *out, int step)
{
    if (bTable && step > 0 && step != nStep)
        tableToMap(); // keyed anew with the other step, as the map would be
    if (step > 0)
        nStep = step;
    const float inv = 1.0f / float(nTotal);
    if (bTable) {
        // Slot order is key order: an empty histogram is filled from its end.
        const bool fresh = out->mHist.isEmpty();
        for (size_t key = 0; key < vTable.size(); ++key) {
            const int n = vTable[key];
            if (n == 0)
                continue;
            if (fresh)
                out->mHist.insert(out->mHist.cend(), int(key), float(n) * inv);
            else
                out->mHist[int(key)] += float(n) * inv;
        }
        return;
    }

    // Cell order, and within a cell ascending colour: a fixed order for the
    // float sums of colours that share a key (alpha variants at step 1).
    std::vector<std::pair<quint64, int>> counts(hCount.constKeyValueBegin(),
                                                hCount.constKeyValueEnd());
    std::sort(counts.begin(), counts.end());

    const int half = nStep / 2;
    const quint32 levels = quint32((half + 255) / nStep + 1);
    const quint32 bins = quint32(colorBinCount(nStep));
    for (const auto &entry : counts) {
        // Keys use 32-bit arithmetic and wrap, as the stored histograms have it.
        const quint32 cell = quint32(entry.first >> 32);
        const QRgb c = QRgb(entry.first & 0xFFFFFFFFu);
        quint32 key;
        if (nStep == 1) {
            key = cell * bins + (quint32(qBlue(c)) << 16) + (quint32(qGreen(c)) << 8)
                + quint32(qRed(c));
        } else {
            auto lv = [&](int v) { return quint32((v + half) / nStep); };
            key = cell * bins + lv(qBlue(c)) * levels * levels + lv(qGreen(c)) * levels
                + lv(qRed(c));
        }
        out->mHist[int(key)] += float(entry.second) * inv;
    }
}
