#pragma once
// How similar local-feature items are, from their keypoint histograms
// (histogram intersection, capped at 1).
//
// Files: the intersection of the two histograms. Folders and groups: the
// images are paired one to one, greedily from the most similar pair down
// (the colour folders' pairing and tie rule). A folder gives s1 = sum / the
// smaller image count and s2 = sum / the larger; a group gives r1 = the
// share of the picked pairs that reach the match value, r2 = sum / the
// smaller count and r3 = sum / the larger.
//
// An image without keypoints (an empty histogram) takes part with
// similarity 0. A side without any histogram leaves nothing to pair: the
// scores are then 0 and undefined, and an undefined score links nothing.
#include "core/HistogramScore.h"
#include "features/Feature.h"

#include <QByteArray>
#include <QList>

using OpenCVFolderScore = HistogramScore;

struct OpenCVGroupScore
{
    float r1 = 0;
    float r2 = 0;
    float r3 = 0;
    bool defined = false;
};

float fileSimilarityOpenCV(const FeatureOpenCV &a, const FeatureOpenCV &b);
// The same as a score: always defined (an empty histogram gives 0).
HistogramScore fileScoreOpenCV(const FeatureOpenCV &a, const FeatureOpenCV &b);
OpenCVFolderScore folderScoreOpenCV(const QList<FeatureOpenCV> &a, const QList<FeatureOpenCV> &b);
// matchValue: the similarity at which an image pair counts as a match.
OpenCVGroupScore groupScoreOpenCV(const QList<FeatureOpenCV> &a, const QList<FeatureOpenCV> &b,
                                  float matchValue);

// "r1/r2/r3", each printed with the similarity format of the settings.
QByteArray groupSimText(const OpenCVGroupScore &score);
