#include "fileview/ColorFilePairing.h"

#include <algorithm>
#include <cmath>
#include <vector>

QList<ColorFilePair> pairByColour(const QList<FeatureColor> &a, const QList<FeatureColor> &b)
{
    const int nA = int(a.size());
    const int nB = int(b.size());
    std::vector<ColorFilePair> all;
    all.reserve(size_t(nA) * size_t(nB));
    for (int i = 0; i < nA; ++i)
        for (int j = 0; j < nB; ++j)
            all.push_back({i, j, a.at(i).similarity(&b.at(j))});

    // One sort then one scan gives the picks of choosing the best remaining
    // candidate pass by pass. Weights come from data files, so a NaN value
    // is ordered below every number rather than breaking the sort.
    auto key = [](float s) { return std::isnan(s) ? -INFINITY : s; };
    std::sort(all.begin(), all.end(), [&](const ColorFilePair &x, const ColorFilePair &y) {
        if (key(x.s) != key(y.s))
            return key(x.s) > key(y.s);
        if (x.a != y.a)
            return x.a > y.a;
        return x.b > y.b;
    });

    QList<ColorFilePair> out;
    std::vector<bool> usedA(size_t(nA), false), usedB(size_t(nB), false);
    const int wanted = std::min(nA, nB);
    for (const ColorFilePair &p : all) {
        if (out.size() == wanted)
            break;
        if (usedA[size_t(p.a)] || usedB[size_t(p.b)])
            continue;
        usedA[size_t(p.a)] = true;
        usedB[size_t(p.b)] = true;
        out.append(p);
    }
    return out;
}
