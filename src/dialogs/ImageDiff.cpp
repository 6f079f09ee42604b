#include "dialogs/ImageDiff.h"

#include "dialogs/ViewerImage.h"

#include <QSet>

namespace ImageDiff {

namespace {

constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kBlack = 0xFF000000u;

// The mask-and-shift rule of one mode on all three channels at once: the
// mask leaves the top bits of each channel clear, so the shift never carries
// into the next channel.
struct Rule
{
    quint32 mask;
    int shift;
    QRgb operator()(QRgb a, QRgb b) const { return (((a ^ b) & mask) << shift) | kOpaque; }
};

Rule ruleFor(DiffMode mode)
{
    switch (mode) {
    case DiffMode::Xor2: return {0x007F7F7Fu, 1};
    case DiffMode::Xor4: return {0x003F3F3Fu, 2};
    case DiffMode::Xor8: return {0x001F1F1Fu, 3};
    default: return {0x00FFFFFFu, 0};
    }
}

bool is32(QImage::Format f) { return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32; }

// An indexed picture's colour table padded to 256 entries with opaque black,
// so that every 8-bit index has a colour.
QList<QRgb> fullTable(const QImage &image)
{
    QList<QRgb> table = image.colorTable().mid(0, 256);
    while (table.size() < 256)
        table.append(kBlack);
    return table;
}

// Reads one pixel of either supported direct format from its scan line.
class DirectRow
{
public:
    explicit DirectRow(const QImage &image)
        : image(image), indexed(image.format() == QImage::Format_Indexed8)
    {
        if (indexed)
            table = fullTable(image);
    }
    void select(int y) { line = image.constScanLine(y); }
    QRgb at(int x) const
    {
        return indexed ? table[line[x]] : reinterpret_cast<const QRgb *>(line)[x];
    }

private:
    const QImage &image;
    bool indexed;
    QList<QRgb> table;
    const uchar *line = nullptr;
};

void diffDirect(const QImage &a, const QImage &b, const Rule &rule, QImage *out)
{
    DirectRow ra(a), rb(b);
    for (int y = 0; y < out->height(); ++y) {
        ra.select(y);
        rb.select(y);
        QRgb *dst = reinterpret_cast<QRgb *>(out->scanLine(y));
        for (int x = 0; x < out->width(); ++x)
            dst[x] = rule(ra.at(x), rb.at(x));
    }
}

// Two indexed pictures: one lookup per pixel in the results of every pair of
// table entries, indexed by B's index x 256 + A's index.
void diffIndexed(const QImage &a, const QImage &b, const Rule &rule, QImage *out)
{
    const QList<QRgb> ta = fullTable(a), tb = fullTable(b);
    QList<QRgb> results(256 * 256);
    for (int ib = 0; ib < 256; ++ib)
        for (int ia = 0; ia < 256; ++ia)
            results[ib * 256 + ia] = rule(ta[ia], tb[ib]);
    for (int y = 0; y < out->height(); ++y) {
        const uchar *la = a.constScanLine(y);
        const uchar *lb = b.constScanLine(y);
        QRgb *dst = reinterpret_cast<QRgb *>(out->scanLine(y));
        for (int x = 0; x < out->width(); ++x)
            dst[x] = results[lb[x] * 256 + la[x]];
    }
}

// The value a set bit of a 1-bit picture stands for (a clear bit the other).
uchar setBitValue(const QImage &image) { return image.colorTable().value(0) == kBlack ? 255 : 0; }

void diffMono(const QImage &a, const QImage &b, QImage *out)
{
    const uchar setA = setBitValue(a), setB = setBitValue(b);
    const int width = out->width();
    for (int y = 0; y < out->height(); ++y) {
        const uchar *la = a.constScanLine(y);
        const uchar *lb = b.constScanLine(y);
        QRgb *dst = reinterpret_cast<QRgb *>(out->scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int bit = 7 - (x & 7);
            const uchar va = (la[x >> 3] >> bit) & 1 ? setA : uchar(255 - setA);
            const uchar vb = (lb[x >> 3] >> bit) & 1 ? setB : uchar(255 - setB);
            const uchar v = va ^ vb;
            dst[x] = qRgb(v, v, v);
        }
    }
}

void diffGeneric(const QImage &a, const QImage &b, const Rule &rule, QImage *out)
{
    for (int y = 0; y < out->height(); ++y) {
        QRgb *dst = reinterpret_cast<QRgb *>(out->scanLine(y));
        for (int x = 0; x < out->width(); ++x)
            dst[x] = rule(a.pixel(x, y), b.pixel(x, y));
    }
}

} // namespace

QImage makeDiff(const QImage &a, const QImage &b, DiffMode mode)
{
    ViewerImage::notePictureWork();
    const QSize size = a.size().boundedTo(b.size());
    QImage out = ViewerImage::newImage(size, QImage::Format_RGB32);
    if (out.isNull())
        return out;
    const Rule rule = ruleFor(mode);
    const QImage::Format fa = a.format(), fb = b.format();
    const bool indexedA = fa == QImage::Format_Indexed8, indexedB = fb == QImage::Format_Indexed8;
    if (indexedA && indexedB)
        diffIndexed(a, b, rule, &out);
    else if ((is32(fa) || indexedA) && (is32(fb) || indexedB))
        diffDirect(a, b, rule, &out);
    else if (fa == QImage::Format_Mono && fb == QImage::Format_Mono)
        diffMono(a, b, &out);
    else
        diffGeneric(a, b, rule, &out);
    return out;
}

QList<QPoint> differingCells(const QImage &diff, int maxCells)
{
    QList<QPoint> cells;
    if (diff.isNull() || maxCells <= 0)
        return cells;
    ViewerImage::notePictureWork();
    const QImage image = diff.format() == QImage::Format_RGB32 || diff.format() == QImage::Format_ARGB32
                             ? diff
                             : diff.convertToFormat(QImage::Format_RGB32);
    QSet<QPoint> listed;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0x00FFFFFFu) == 0)
                continue;
            const QPoint cell(x / kCellSize, y / kCellSize);
            if (!listed.contains(cell)) {
                listed.insert(cell);
                cells.append(cell);
                if (cells.size() >= maxCells)
                    return cells;
            }
            x = (cell.x() + 1) * kCellSize - 1; // the rest of this cell's row is known
        }
    }
    return cells;
}

} // namespace ImageDiff
