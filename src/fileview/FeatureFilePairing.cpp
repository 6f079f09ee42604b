#include "fileview/FeatureFilePairing.h"

#include <algorithm>
#include <cmath>
#include <vector>

QList<FilePair> greedyFilePairs(int nA, int nB, const std::function<float(int, int)> &sim,
                                const PairingGoing &going)
{
    nA = std::max(nA, 0);
    nB = std::max(nB, 0);
    const qint64 total = qint64(nA) * nB;
    std::vector<FilePair> all;
    all.reserve(size_t(total));
    for (int i = 0; i < nA; ++i) {
        if (going && !going(qint64(i) * nB, total))
            return {};
        for (int j = 0; j < nB; ++j)
            all.push_back({i, j, sim(i, j)});
    }
    if (going && !going(total, total))
        return {};

    // One sort then one scan gives the picks of choosing the best remaining
    // candidate pass by pass. Weights come from data files, so a NaN value
    // is ordered below every number rather than breaking the sort.
    auto key = [](float s) { return std::isnan(s) ? -INFINITY : s; };
    std::sort(all.begin(), all.end(), [&](const FilePair &x, const FilePair &y) {
        if (key(x.s) != key(y.s))
            return key(x.s) > key(y.s);
        if (x.a != y.a)
            return x.a > y.a;
        return x.b > y.b;
    });

    QList<FilePair> out;
    std::vector<bool> usedA(size_t(nA), false), usedB(size_t(nB), false);
    const int wanted = std::min(nA, nB);
    for (const FilePair &p : all) {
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
