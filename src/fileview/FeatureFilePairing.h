#pragma once
// One-to-one pairing of the files of two folders by fingerprint similarity,
// as the colour and local-feature folder file views show it: the most
// similar remaining pair first, each file in at most one pair, no threshold
// (as many pairs as the shorter side has fingerprints).
#include <QList>

#include <QtGlobal>

#include <functional>

struct FilePair
{
    int a = -1; // row of A
    int b = -1; // row of B
    float s = 0;
};

// Pairs in the order they are chosen, over nA x nB similarities sim(a, b),
// each asked once. Among equal similarities the pair with the highest row of
// A, then the highest row of B, goes first; NaN ranks below every number.
// going (when given) is told the similarities made so far of all, before
// each row of A and once more before the choosing; when it answers false the
// pairing gives up and returns no pair.
using PairingGoing = std::function<bool(qint64 done, qint64 total)>;
QList<FilePair> greedyFilePairs(int nA, int nB, const std::function<float(int, int)> &sim,
                                const PairingGoing &going = {});

// The same over two lists of fingerprints of one kind (FeatureColor,
// FeatureOpenCV): sim is a.at(i).similarity(&b.at(j)).
template <class F>
QList<FilePair> pairByFeature(const QList<F> &a, const QList<F> &b, const PairingGoing &going = {})
{
    return greedyFilePairs(
        int(a.size()), int(b.size()), [&](int i, int j) { return a.at(i).similarity(&b.at(j)); }, going);
}

// The same over the rows that carry a fingerprint (carriesA(i),
// carriesB(j)); the other rows stay out of the pairs.
template <class F>
QList<FilePair> pairRowsByFeature(const QList<F> &a, const QList<F> &b, const std::function<bool(int)> &carriesA,
                                  const std::function<bool(int)> &carriesB, const PairingGoing &going = {})
{
    QList<int> rowsA, rowsB;
    QList<F> fa, fb;
    for (int i = 0; i < a.size(); ++i) {
        if (carriesA(i)) {
            rowsA.append(i);
            fa.append(a.at(i));
        }
    }
    for (int j = 0; j < b.size(); ++j) {
        if (carriesB(j)) {
            rowsB.append(j);
            fb.append(b.at(j));
        }
    }
    QList<FilePair> pairs = pairByFeature(fa, fb, going);
    for (FilePair &p : pairs) {
        p.a = rowsA.at(p.a);
        p.b = rowsB.at(p.b);
    }
    return pairs;
}
