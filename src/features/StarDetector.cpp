#include "features/StarDetector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One filter scale: inner square half width n, inner diamond radius m, and
// the outer star of twice both.
struct Scale
{
    int n = 0;
    int m = 0;
    double innerArea = 0;
    double ringArea = 0;
    // Distance from the picture's edge below which the outer star does not fit.
    int margin = 0;
};

Scale makeScale(int n)
{
    Scale s;
    s.n = n;
    s.m = n + n / 2;
    const auto square = [](int half) { return double(2 * half + 1) * double(2 * half + 1); };
    const auto diamond = [](int r) { return 2.0 * r * r + 2.0 * r + 1.0; };
    s.innerArea = square(n) + diamond(s.m);
    s.ringArea = square(2 * n) + diamond(2 * s.m) - s.innerArea;
    s.margin = std::max(2 * n, 2 * s.m);
    return s;
}

// Upright and 45-degree summed-area tables. Sums are kept modulo 2^32: a
// difference of table entries is exact whenever the true sum of the region
// fits, which holds for every filter region.
class Integrals
{
public:
    Integrals(const uchar *gray, int width, int height, int stride)
        : nW(width), nH(height), nG(width + height - 1),
          vBox(size_t(width + 1) * size_t(height + 1), 0),
          vRot(size_t(nG + 1) * size_t(nG + 1), 0)
    {
        const size_t bw = size_t(nW) + 1;
        for (int y = 0; y < nH; ++y) {
            const uchar *row = gray + size_t(y) * size_t(stride);
            quint32 line = 0;
            for (int x = 0; x < nW; ++x) {
                line += row[x];
                vBox[size_t(y + 1) * bw + size_t(x + 1)] = vBox[size_t(y) * bw + size_t(x + 1)] + line;
                // Pixel (x, y) sits at u = x + y, v = x - y + h - 1 of the
                // rotated grid, where a diamond is an upright box.
                vRot[size_t(x - y + nH) * size_t(nG + 1) + size_t(x + y + 1)] = row[x];
            }
        }
        const size_t rw = size_t(nG) + 1;
        for (size_t v = 1; v < rw; ++v) {
            quint32 line = 0;
            for (size_t u = 1; u < rw; ++u) {
                line += vRot[v * rw + u];
                vRot[v * rw + u] = vRot[(v - 1) * rw + u] + line;
            }
        }
    }

    // Inner mean minus ring mean: 0 on a flat picture, positive on a bright
    // blob, negative on a dark one.
    float response(int x, int y, const Scale &s) const
    {
        float r = 0;
        responseRow(y, x, x, s, &r);
        return r;
    }

    // The responses of pixels x0..x1 of row y, into out[0 .. x1-x0]. Each
    // region sum is four look-ups at fixed offsets from the pixel's entry in
    // each table; one step right moves the upright entry by 1 and the
    // 45-degree entry (u + 1, v + 1) by a row and 1.
    void responseRow(int y, int x0, int x1, const Scale &s, float *out) const
    {
        const ptrdiff_t bw = ptrdiff_t(nW) + 1;
        const ptrdiff_t rw = ptrdiff_t(nG) + 1;
        const Corners in1 = corners(s.n, bw), out1 = corners(2 * s.n, bw);
        const Corners in2 = corners(s.m, rw), out2 = corners(2 * s.m, rw);
        const quint32 *box = vBox.data() + ptrdiff_t(y) * bw + x0;
        const quint32 *rot = vRot.data() + ptrdiff_t(x0 - y + nH - 1) * rw + (x0 + y);
        const double invInner = 1.0 / s.innerArea;
        const double invRing = 1.0 / s.ringArea;
        for (int x = x0; x <= x1; ++x, ++box, rot += rw + 1) {
            const double inner = double(in1.sum(box)) + double(in2.sum(rot));
            const double outer = double(out1.sum(box)) + double(out2.sum(rot));
            *out++ = float(inner * invInner - (outer - inner) * invRing);
        }
    }

private:
    // The four table offsets of a box of half width r around an entry.
    struct Corners
    {
        ptrdiff_t a, b, c, d;
        quint32 sum(const quint32 *at) const { return at[a] - at[b] - at[c] + at[d]; }
    };
    static Corners corners(int r, ptrdiff_t w)
    {
        return {(r + 1) * w + (r + 1), -r * w + (r + 1), (r + 1) * w - r, -r * w - r};
    }

    int nW;
    int nH;
    int nG;
    std::vector<quint32> vBox;
    std::vector<quint32> vRot;
};

// The Harris ratio test: true when the structure tensor (sxx, syy, sxy) is
// that of a line for threshold t. A flat window (no gradient) is no line.
bool isLine(double sxx, double syy, double sxy, int t)
{
    if (t <= 0)
        return false;
    const double tr = sxx + syy;
    const double det = sxx * syy - sxy * sxy;
    if (!(tr > 0))
        return false;
    if (det <= 0)
        return true;
    return tr * tr * t > double(t + 1) * double(t + 1) * det;
}

// Line tests of a keypoint at (x, y) with scale s, on the responses of that
// scale in a window of half width 2n (within the band where they exist).
bool onLine(const Integrals &in, int width, int height, int x, int y, const Scale &s, float sign,
            const StarParams &p)
{
    if (p.nLineThresholdProjected <= 0 && p.nLineThresholdBinarized <= 0)
        return false;
    const int half = std::max(2, 2 * s.n);
    const int x0 = std::max(s.margin, x - half - 1), x1 = std::min(width - 1 - s.margin, x + half + 1);
    const int y0 = std::max(s.margin, y - half - 1), y1 = std::min(height - 1 - s.margin, y + half + 1);
    const int bw = x1 - x0 + 1;
    const int bh = y1 - y0 + 1;
    if (bw < 3 || bh < 3)
        return false;
    std::vector<float> r(size_t(bw) * size_t(bh));
    for (int v = 0; v < bh; ++v)
        for (int u = 0; u < bw; ++u)
            r[size_t(v) * size_t(bw) + size_t(u)] = in.response(x0 + u, y0 + v, s);
    const auto at = [&](int u, int v) { return r[size_t(v) * size_t(bw) + size_t(u)]; };
    const auto bin = [&](int u, int v) { return sign * at(u, v) > 0 ? 1.0 : 0.0; };
    double pxx = 0, pyy = 0, pxy = 0, bxx = 0, byy = 0, bxy = 0;
    for (int v = 1; v < bh - 1; ++v) {
        for (int u = 1; u < bw - 1; ++u) {
            const double dx = double(at(u + 1, v)) - at(u - 1, v);
            const double dy = double(at(u, v + 1)) - at(u, v - 1);
            pxx += dx * dx;
            pyy += dy * dy;
            pxy += dx * dy;
            const double ex = bin(u + 1, v) - bin(u - 1, v);
            const double ey = bin(u, v + 1) - bin(u, v - 1);
            bxx += ex * ex;
            byy += ey * ey;
            bxy += ex * ey;
        }
    }
    return isLine(pxx, pyy, pxy, p.nLineThresholdProjected)
        || isLine(bxx, byy, bxy, p.nLineThresholdBinarized);
}

} // namespace

std::vector<int> starScales(int maxSize)
{
    std::vector<int> out;
    // Beyond this no picture holds even one filter.
    maxSize = std::min(maxSize, 1 << 20);
    for (int k = 0;; ++k) {
        const int n = int(std::lround(std::pow(std::sqrt(2.0), k)));
        if (2 * n > maxSize)
            break;
        if (out.empty() || out.back() != n)
            out.push_back(n);
    }
    return out;
}

std::vector<Keypoint> detectStar(const uchar *gray, int width, int height, int stride,
                                 const StarParams &params)
{
    std::vector<Keypoint> out;
    const std::vector<int> sizes = starScales(params.nMaxSize);
    if (!gray || sizes.empty() || width < 1 || height < 1 || stride < width)
        return out;
    std::vector<Scale> scales;
    for (int n : sizes)
        scales.push_back(makeScale(n));
    const int margin0 = scales.front().margin;
    if (width <= 2 * margin0 || height <= 2 * margin0)
        return out;

    const Integrals in(gray, width, height, stride);
    // Per pixel the strongest response over the scales and its scale.
    std::vector<float> best(size_t(width) * size_t(height), 0.0f);
    std::vector<quint8> bestScale(best.size(), 0);
    std::vector<float> row;
    for (size_t si = 0; si < scales.size(); ++si) {
        const Scale &s = scales[si];
        if (width - s.margin <= s.margin)
            continue;
        row.resize(size_t(width));
        for (int y = s.margin; y < height - s.margin; ++y) {
            in.responseRow(y, s.margin, width - 1 - s.margin, s, row.data());
            const size_t i0 = size_t(y) * size_t(width) + size_t(s.margin);
            for (int x = s.margin; x < width - s.margin; ++x) {
                const float r = row[size_t(x - s.margin)];
                const size_t i = i0 + size_t(x - s.margin);
                if (std::fabs(r) > std::fabs(best[i])) {
                    best[i] = r;
                    bestScale[i] = quint8(si);
                }
            }
        }
    }

    const float threshold = float(std::max(0, params.nResponseThreshold));
    const int half = std::max(0, params.nSuppressNonmaxSize / 2);
    for (int y = margin0; y < height - margin0; ++y) {
        for (int x = margin0; x < width - margin0; ++x) {
            const float v = best[size_t(y) * size_t(width) + size_t(x)];
            if (v == 0.0f || std::fabs(v) < threshold)
                continue;
            const float sign = v > 0 ? 1.0f : -1.0f;
            const float strength = std::fabs(v);
            // Bright and dark responses compete: a dark ring around a bright
            // blob is no keypoint of its own where the blob is stronger.
            bool extremum = true;
            // The window is cut to the picture (a huge window costs no more
            // than the picture).
            const int dy0 = -std::min(half, y), dy1 = std::min(half, height - 1 - y);
            const int dx0 = -std::min(half, x), dx1 = std::min(half, width - 1 - x);
            for (int dy = dy0; dy <= dy1 && extremum; ++dy) {
                const int yy = y + dy;
                for (int dx = dx0; dx <= dx1; ++dx) {
                    const int xx = x + dx;
                    if (dx == 0 && dy == 0)
                        continue;
                    const float nb = std::fabs(best[size_t(yy) * size_t(width) + size_t(xx)]);
                    // On a plateau the first pixel in row order wins.
                    const bool earlier = dy < 0 || (dy == 0 && dx < 0);
                    if (nb > strength || (earlier && nb == strength)) {
                        extremum = false;
                        break;
                    }
                }
            }
            if (!extremum)
                continue;
            const Scale &s = scales[bestScale[size_t(y) * size_t(width) + size_t(x)]];
            if (onLine(in, width, height, x, y, s, sign, params))
                continue;
            out.push_back({float(x), float(y), float(4 * s.n + 1), -1.0f, std::fabs(v)});
        }
    }
    return out;
}
