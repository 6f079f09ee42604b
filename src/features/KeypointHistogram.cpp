#include "features/KeypointHistogram.h"

#include <algorithm>
#include <cmath>

namespace {

// K1 = (1, 2, 1); K2 is its outer product (4 centre, 2 edges, 1 corners).
constexpr float kK1[3] = {1.0f, 2.0f, 1.0f};

int clampTo(int v, int count)
{
    return std::clamp(v, 0, count - 1);
}

} // namespace

void keypointHistogram(std::vector<Keypoint> &keypoints, int width, int height,
                       const KeypointGrid &grid, FeatureOpenCV *out)
{
    out->clear();
    const int nW = grid.nWDiv;
    const int nH = grid.nHDiv;
    const int nA = grid.nADiv;
    if (nW < 1 || nH < 1 || nA < 1 || width < 1 || height < 1)
        return;
    const int cw = width / nW;
    const int ch = height / nH;
    // A cell narrower than a pixel has no column to count into.
    if (cw < 1 || ch < 1)
        return;

    // One stable sort in place of sorting by size and then by response.
    std::stable_sort(keypoints.begin(), keypoints.end(), [](const Keypoint &a, const Keypoint &b) {
        if (a.response != b.response)
            return a.response > b.response;
        return a.size > b.size;
    });

    const int hw = cw / 2;
    const int hh = ch / 2;
    const float ba = float(2.0 * M_PI / nA);
    const float ha = float(ba * 0.5);
    int budget = int(double(width) * double(height) * grid.dSizeLimitRate);
    int left = grid.nLimit;
    float total = 0.0f;
    QMap<int, float> &hist = out->mHist;
    const int plane = nW * nH;
    const bool smooth = grid.nGaussian == 3;

    for (const Keypoint &k : keypoints) {
        if (left <= 0 || budget <= 0)
            break;
        --left;
        budget = int(float(budget) - k.size * k.size);
        const int q = clampTo(int((double(k.x) - hw) / cw), nW);
        const int r = clampTo(int((double(k.y) - hh) / ch), nH);
        // The angle is in degrees and the bin width in radians: only small
        // angles reach the upper bins. Stored fingerprints depend on this.
        int a = int((double(k.angle) - ha) / ba);
        if (a < 0 || a >= nA)
            a = 0;
        if (!smooth) {
            hist[q + r * nW + a * plane] += k.size;
            total += k.size;
            continue;
        }
        const bool threeD = grid.bSmooth3D;
        for (int dr = -1; dr <= 1; ++dr) {
            const int rr = r + dr;
            if (rr < 0 || rr >= nH)
                continue;
            for (int dq = -1; dq <= 1; ++dq) {
                const int qq = q + dq;
                if (qq < 0 || qq >= nW)
                    continue;
                const float w2 = k.size * kK1[dq + 1] * kK1[dr + 1];
                if (!threeD) {
                    hist[qq + rr * nW] += w2;
                    continue;
                }
                for (int da = -1; da <= 1; ++da) {
                    const int aa = ((a + da) % nA + nA) % nA;
                    hist[qq + rr * nW + aa * plane] += w2 * kK1[da + 1];
                }
            }
        }
        total += (threeD ? 64.0f : 16.0f) * k.size;
    }
    if (!(total > 0)) {
        // Keypoints of size 0 weigh nothing: no share to give.
        out->clear();
        return;
    }
    for (auto it = hist.begin(), end = hist.end(); it != end; ++it)
        it.value() /= total;
}
