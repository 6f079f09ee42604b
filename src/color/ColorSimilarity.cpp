#include "color/ColorSimilarity.h"

#include <algorithm>
#include <vector>

namespace {

float capped(float v)
{
    return v > 1.0f ? 1.0f : v;
}

bool hasHistogram(const QList<FeatureColor> &list)
{
    return std::any_of(list.cbegin(), list.cend(), [](const FeatureColor &f) { return !f.isEmpty(); });
}

} // namespace

ColorScore fileScore(const FeatureColor &a, const FeatureColor &b)
{
    ColorScore score;
    if (a.isEmpty() || b.isEmpty())
        return score;
    score.s1 = score.s2 = capped(a.similarity(&b));
    score.defined = true;
    return score;
}

ColorScore firstImageScore(const QList<FeatureColor> &a, const QList<FeatureColor> &b)
{
    if (a.isEmpty() || b.isEmpty())
        return ColorScore();
    return fileScore(a.first(), b.first());
}

float greedyPairSum(const QVector<float> &sims, int nA, int nB)
{
    struct Cell
    {
        float v;
        int i;
        int j;
    };
    std::vector<Cell> cells;
    cells.reserve(size_t(nA) * size_t(nB));
    for (int i = 0; i < nA; ++i) {
        for (int j = 0; j < nB; ++j)
            cells.push_back({sims.at(i * nB + j), i, j});
    }
    // Greatest value first; among equal values the pair filed last in row
    // order, i.e. the larger i, then the larger j.
    std::sort(cells.begin(), cells.end(), [](const Cell &x, const Cell &y) {
        if (x.v != y.v)
            return x.v > y.v;
        if (x.i != y.i)
            return x.i > y.i;
        return x.j > y.j;
    });
    std::vector<bool> rowUsed(size_t(nA), false);
    std::vector<bool> colUsed(size_t(nB), false);
    const int picks = std::min(nA, nB);
    int taken = 0;
    float sum = 0;
    for (const Cell &c : cells) {
        if (taken == picks)
            break;
        if (rowUsed[size_t(c.i)] || colUsed[size_t(c.j)])
            continue;
        rowUsed[size_t(c.i)] = true;
        colUsed[size_t(c.j)] = true;
        sum += c.v;
        ++taken;
    }
    return sum;
}

ColorScore folderScore(const QList<FeatureColor> &a, const QList<FeatureColor> &b)
{
    ColorScore score;
    if (!hasHistogram(a) || !hasHistogram(b))
        return score;
    const int nA = int(a.size());
    const int nB = int(b.size());
    QVector<float> sims(qsizetype(nA) * nB);
    for (int i = 0; i < nA; ++i) {
        for (int j = 0; j < nB; ++j)
            sims[i * nB + j] = a.at(i).similarity(&b.at(j));
    }
    const float sum = greedyPairSum(sims, nA, nB);
    score.s1 = capped(sum / float(std::min(nA, nB)));
    score.s2 = capped(sum / float(std::max(nA, nB)));
    score.defined = true;
    return score;
}
