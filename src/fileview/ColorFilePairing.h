#pragma once
// One-to-one pairing of the files of two folders by colour similarity, as
// the colour folder file view shows it: the most similar remaining pair
// first, each file in at most one pair, no threshold (as many pairs as the
// shorter side has features).
#include "features/Feature.h"

#include <QList>

struct ColorFilePair
{
    int a = -1; // row of A
    int b = -1; // row of B
    float s = 0;
};

// Pairs in the order they are chosen. Among equal similarities the pair with
// the highest row of A, then the highest row of B, goes first.
QList<ColorFilePair> pairByColour(const QList<FeatureColor> &a, const QList<FeatureColor> &b);
