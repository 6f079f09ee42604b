/*
 * Turns a textual parameter list into a function that builds detectors. The list's first entry
 * picks a branch, whose helper parses the remaining entries through one shared reader and returns
 * a lambda holding the results. Parsing thus happens once, while construction happens on each call
 * of the lambda, giving a separate detector every time. The reader advances with each value taken,
 * so the order of the reads fixes the layout of the list.
 */
#include "features/DetectorFactory.h"

#include "app/AuxValue.h"
#include "features/StarDetector.h"

#include <opencv2/features2d.hpp>

namespace {

// Reads the parameters after the name in list order; each missing or
// unconvertible value gives the default passed in.
class ParamReader
{
public:
    // Keeps a reference, so the list must outlive the reader; the makers capture parsed values and
    // not the reader, and may therefore outlive both.
    explicit ParamReader(const QStringList &list) : lList(list) {}

    int nextInt(int def)
    {
        // Base 10 only: "0x10" or "2.5" fails to convert and yields def, yet still uses up its
        // position.
        bool ok = false;
        const int v = next().toInt(&ok, 10);
        return ok ? v : def;
    }
    double nextDouble(double def)
    {
        bool ok = false;
        const double v = next().toDouble(&ok);
        return ok ? v : def;
    }
    float nextFloat(float def) { return float(nextDouble(def)); }
    bool nextBool(bool def)
    {
        bool ok = false;
        const bool v = parseBool(next().toLower(), &ok);
        return ok ? v : def;
    }

private:
    QString next()
    {
        // Steps before reading, so the first call returns entry 1. Past the end it gives an empty
        // string, which fails numeric conversion and so selects the default.
        ++nIndex;
        return nIndex < lList.size() ? lList.at(nIndex) : QString();
    }

    const QStringList &lList;
    qsizetype nIndex = 0; // the name stands at 0
};

DetectorMaker gftt(ParamReader &p, bool harris)
{
    // Each value gets its own statement because C++ leaves the evaluation order of function
    // arguments unspecified; reading inside the create call could swap parameters.
    const int maxCorners = p.nextInt(1000);
    const double qualityLevel = p.nextDouble(0.01);
    const double minDistance = p.nextDouble(1.0);
    const int blockSize = p.nextInt(3);
    const double k = p.nextDouble(0.04);
    return [=] {
        // The bool fifth argument picks the overload without gradientSize.
        return DetectorPtr(cv::GFTTDetector::create(maxCorners, qualityLevel, minDistance, blockSize,
                                                    bool(harris), k));
    };
}

DetectorMaker fast(ParamReader &p)
{
    const int threshold = p.nextInt(1);
    const bool nonmax = p.nextBool(true);
    return [=] {
        return DetectorPtr(cv::FastFeatureDetector::create(threshold, nonmax,
                                                           cv::FastFeatureDetector::TYPE_9_16));
    };
}

DetectorMaker star(ParamReader &p)
{
    StarParams s;
    s.nMaxSize = p.nextInt(16);
    s.nResponseThreshold = p.nextInt(30);
    s.nLineThresholdProjected = p.nextInt(10);
    s.nLineThresholdBinarized = p.nextInt(8);
    s.nSuppressNonmaxSize = p.nextInt(5);
    // The filled struct is copied into the lambda, so later calls do not depend on this function's
    // locals.
    return [=] { return createStarFeature2D(s); };
}

DetectorMaker mser(ParamReader &p)
{
    const int delta = p.nextInt(5);
    const int minArea = p.nextInt(60);
    const int maxArea = p.nextInt(14400);
    const double maxVariation = p.nextDouble(0.25);
    const double minDiversity = p.nextDouble(0.2);
    const int maxEvolution = p.nextInt(200);
    const double areaThreshold = p.nextDouble(1.01);
    const double minMargin = p.nextDouble(0.003);
    const int edgeBlurSize = p.nextInt(5);
    return [=] {
        return DetectorPtr(cv::MSER::create(delta, minArea, maxArea, maxVariation, minDiversity,
                                            maxEvolution, areaThreshold, minMargin, edgeBlurSize));
    };
}

DetectorMaker orb(ParamReader &p)
{
    // A bad entry does not shift the later ones: {"orb", "300", "x", "4"} gives 300 features,
    // scale factor 1.2, 4 levels and an edge threshold of 31.
    const int nfeatures = p.nextInt(500);
    const float scaleFactor = p.nextFloat(1.2f);
    int nlevels = p.nextInt(8);
    // OpenCV 4.6 crashes detecting with no pyramid level at all (it throws
    // for negative counts): no levels is no level count.
    if (nlevels == 0)
        nlevels = 8;
    const int edgeThreshold = p.nextInt(31);
    const int firstLevel = p.nextInt(0);
    const int wtaK = p.nextInt(2);
    int scoreType = p.nextInt(0);
    // Only HARRIS_SCORE (0) and FAST_SCORE (1) exist; another number is no
    // score type, like a text that is no number.
    if (scoreType != cv::ORB::HARRIS_SCORE && scoreType != cv::ORB::FAST_SCORE)
        scoreType = cv::ORB::HARRIS_SCORE;
    const int patchSize = p.nextInt(31);
    return [=] {
        // The FAST threshold was built in as 20 before it became a parameter.
        return DetectorPtr(cv::ORB::create(nfeatures, scaleFactor, nlevels, edgeThreshold, firstLevel,
                                           wtaK, cv::ORB::ScoreType(scoreType), patchSize, 20));
    };
}

DetectorMaker brisk(ParamReader &p)
{
    const int thresh = p.nextInt(30);
    const int octaves = p.nextInt(3);
    const float patternScale = p.nextFloat(1.0f);
    return [=] { return DetectorPtr(cv::BRISK::create(thresh, octaves, patternScale)); };
}

} // namespace

QStringList detectorNames()
{
    return {QStringLiteral("eigen"), QStringLiteral("harris"), QStringLiteral("fast"),
            QStringLiteral("star"), QStringLiteral("mser"), QStringLiteral("orb"),
            QStringLiteral("brisk")};
}

// Fills a local choice and assigns it only after a branch matched, which keeps *out unchanged on
// failure. True means the name was found, not that the library accepts the values: nothing is
// constructed here, so a refusal surfaces when make is called.
bool detectorFromList(const QStringList &list, DetectorChoice *out)
{
    if (list.isEmpty() || !out)
        return false;
    const QString name = list.first().toLower();
    ParamReader p(list);
    DetectorChoice choice;
    choice.strName = name;
    if (name == QLatin1String("eigen") || name == QLatin1String("harris")) {
        choice.make = gftt(p, name == QLatin1String("harris"));
    } else if (name == QLatin1String("fast")) {
        choice.make = fast(p);
    } else if (name == QLatin1String("star")) {
        choice.make = star(p);
    } else if (name == QLatin1String("mser")) {
        choice.make = mser(p);
        choice.bSmooth3D = true;
    } else if (name == QLatin1String("orb")) {
        choice.make = orb(p);
        choice.bSmooth3D = true;
    } else if (name == QLatin1String("brisk")) {
        choice.make = brisk(p);
        choice.bSmooth3D = true;
    } else {
        return false;
    }
    *out = choice;
    return true;
}
