/*
 * Turns histogram intersections into the scores that decide whether two colour items are linked.
 * Files and first images compare one pair of histograms; folders fill a table of all image pairs,
 * let greedyPairing() choose from it and divide the sum by the image counts. An early return
 * leaves the score as constructed, which means undefined.
 */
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

QVector<GreedyPick> greedyPairing(const QVector<float> &sims, int nA, int nB)
{
    std::vector<GreedyPick> cells;
    cells.reserve(size_t(nA) * size_t(nB));
    for (int i = 0; i < nA; ++i) {
        for (int j = 0; j < nB; ++j)
            cells.push_back({sims.at(i * nB + j), i, j});
    }
    // Greatest value first; among equal values the pair filed last in row
    // order, i.e. the larger i, then the larger j.
    std::sort(cells.begin(), cells.end(), [](const GreedyPick &x, const GreedyPick &y) {
        // The tie rules leave no two cells equal, so the result is the same on every run although
        // std::sort is not stable.
        if (x.v != y.v)
            return x.v > y.v;
        if (x.i != y.i)
            return x.i > y.i;
        return x.j > y.j;
    });
    std::vector<bool> rowUsed(size_t(nA), false);
    std::vector<bool> colUsed(size_t(nB), false);
    const int picks = std::min(nA, nB);
    QVector<GreedyPick> taken;
    taken.reserve(picks);
    for (const GreedyPick &c : cells) {
        if (taken.size() == picks)
            break;
        if (rowUsed[size_t(c.i)] || colUsed[size_t(c.j)])
            continue;
        rowUsed[size_t(c.i)] = true;
        colUsed[size_t(c.j)] = true;
        taken.append(c);
    }
    return taken;
}

// Float addition depends on the order of its terms, so summing in another order could change the
// last digits of a score.
float greedyPairSum(const QVector<float> &sims, int nA, int nB)
{
    float sum = 0;
    for (const GreedyPick &p : greedyPairing(sims, nA, nB))
        sum += p.v;
    return sum;
}

ColorScore folderScore(const QList<FeatureColor> &a, const QList<FeatureColor> &b)
{
    ColorScore score;
    // Also rules out empty lists, so neither division below can be by zero.
    if (!hasHistogram(a) || !hasHistogram(b))
        return score;
    const int nA = int(a.size());
    const int nB = int(b.size());
    const float sum = greedyPairSum(similarityTable(a, b), nA, nB);
    // With two and three images and a sum of 1.2, s1 is 1.2 / 2 = 0.6 and s2 is 1.2 / 3 = 0.4; s2
    // never exceeds s1 for a sum that is not negative.
    score.s1 = capped(sum / float(std::min(nA, nB)));
    score.s2 = capped(sum / float(std::max(nA, nB)));
    score.defined = true;
    return score;
}
