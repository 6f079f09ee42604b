/*
 * Turns keypoint histograms into scores and the group score into text. Files compare directly;
 * folders and groups build a table of image similarities, pair greedily and divide by the image
 * counts. Scores stay undefined unless both sides have entries.
 */
#include "localfeature/OpenCVSimilarity.h"

#include "color/ColorSimilarity.h"
#include "core/SimText.h"

#include <algorithm>

namespace {

float capped(float v)
{
    return v > 1.0f ? 1.0f : v;
}

} // namespace

float fileSimilarityOpenCV(const FeatureOpenCV &a, const FeatureOpenCV &b)
{
    return capped(a.similarity(&b));
}

HistogramScore fileScoreOpenCV(const FeatureOpenCV &a, const FeatureOpenCV &b)
{
    HistogramScore score;
    score.s1 = score.s2 = fileSimilarityOpenCV(a, b);
    score.defined = true;
    return score;
}

OpenCVFolderScore folderScoreOpenCV(const QList<FeatureOpenCV> &a, const QList<FeatureOpenCV> &b)
{
    OpenCVFolderScore score;
    const int nA = int(a.size());
    const int nB = int(b.size());
    // Returning here also keeps the divisions below from a count of 0.
    if (nA == 0 || nB == 0)
        return score;
    const float sum = greedyPairSum(similarityTable(a, b), nA, nB);
    // With 2 and 4 images and a sum of 1.5, s1 is 0.75 and s2 is 0.375.
    score.s1 = capped(float(double(sum) / std::min(nA, nB)));
    score.s2 = capped(float(double(sum) / std::max(nA, nB)));
    score.defined = true;
    return score;
}

OpenCVGroupScore groupScoreOpenCV(const QList<FeatureOpenCV> &a, const QList<FeatureOpenCV> &b,
                                  float matchValue)
{
    OpenCVGroupScore score;
    const int nA = int(a.size());
    const int nB = int(b.size());
    if (nA == 0 || nB == 0)
        return score;
    float sum = 0;
    int matches = 0;
    // Picks of 0.9 and 0.6 between groups of 2 and 3 images, with a matchValue of 0.8, give r1 =
    // 1/2, r2 = 1.5/2 = 0.75 and r3 = 1.5/3 = 0.5. A pick below matchValue still adds to the sum.
    for (const GreedyPick &p : greedyPairing(similarityTable(a, b), nA, nB)) {
        sum += p.v;
        if (p.v >= matchValue)
            ++matches;
    }
    const float m = float(std::min(nA, nB));
    const float big = float(std::max(nA, nB));
    score.r1 = capped(float(matches) / m);
    score.r2 = capped(sum / m);
    score.r3 = capped(sum / big);
    score.defined = true;
    return score;
}

QByteArray groupSimText(const OpenCVGroupScore &score)
{
    const QByteArray format = simValueFormat();
    return simValueText(score.r1, format) + '/' + simValueText(score.r2, format) + '/'
           + simValueText(score.r3, format);
}
