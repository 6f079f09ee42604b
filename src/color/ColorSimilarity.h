#pragma once
// How similar two colour items are (histogram intersection, capped at 1).
//
// Files: the intersection of the two histograms. Folders: the images are
// paired one to one, greedily from the most similar pair down (ties: the
// pair of the larger index in the first folder, then in the second), and the
// float sum of the paired values is divided by the smaller (s1) and by the
// larger (s2) image count.
//
// A score is defined only when both sides have something to compare: a
// file with an empty histogram (an unreadable image), a folder without a
// non-empty histogram. An undefined score is 0 and never links a pair.
#include "core/HistogramScore.h"
#include "features/Feature.h"

#include <QList>
#include <QVector>

using ColorScore = HistogramScore;

ColorScore fileScore(const FeatureColor &a, const FeatureColor &b);
// The first histograms of two folders, one value (s1 = s2).
ColorScore firstImageScore(const QList<FeatureColor> &a, const QList<FeatureColor> &b);
ColorScore folderScore(const QList<FeatureColor> &a, const QList<FeatureColor> &b);

// One pair of the greedy one-to-one pairing: the value, its row i (first
// side) and column j (second side).
struct GreedyPick
{
    float v;
    int i;
    int j;
};

// Row-major table of the similarities of every histogram of a with every
// histogram of b (colour or local-feature histograms).
template <class F>
QVector<float> similarityTable(const QList<F> &a, const QList<F> &b)
{
    const int nA = int(a.size());
    const int nB = int(b.size());
    QVector<float> sims(qsizetype(nA) * nB);
    for (int i = 0; i < nA; ++i) {
        for (int j = 0; j < nB; ++j)
            sims[i * nB + j] = a.at(i).similarity(&b.at(j));
    }
    return sims;
}

// The min(nA, nB) pairs the greedy pairing takes over a row-major nA x nB
// table of similarities, in the order taken. Also used by the local-feature
// folder and group comparisons.
QVector<GreedyPick> greedyPairing(const QVector<float> &sims, int nA, int nB);
// The float sum of the picked values, added in the order taken.
float greedyPairSum(const QVector<float> &sims, int nA, int nB);
