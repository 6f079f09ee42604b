// Our Star detector's speed on a 256 x 256 picture next to OpenCV's FAST and
// ORB on the same picture (the fingerprint's default working size).
//
//   bench_star [rounds]
#include "BenchPictures.h"

#include "features/DetectorFactory.h"
#include "features/ImgFeatureColor.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <opencv2/features2d.hpp>

#include <cstdio>

namespace {

// Milliseconds per detection, and the keypoints of the last one.
double timeDetector(const QString &name, const cv::Mat &picture, int rounds, size_t *found)
{
    DetectorChoice choice;
    if (!detectorFromList({name}, &choice))
        return -1;
    const DetectorPtr detector = choice.make();
    std::vector<cv::KeyPoint> keypoints;
    detector->detect(picture, keypoints); // warm-up
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        detector->detect(picture, keypoints);
    *found = keypoints.size();
    return t.nsecsElapsed() / 1e6 / rounds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QString(argv[1]).toInt()) : 200;
    const QImage img = benchPicture(256, 256, 7);
    const std::unique_ptr<uchar[]> gray = imageToGray8(img);
    const cv::Mat picture(256, 256, CV_8UC1, gray.get(), size_t(grayStride(256)));

    std::printf("256 x 256 picture, %d rounds, default parameter lists\n", rounds);
    size_t found = 0;
    const double star = timeDetector(QStringLiteral("STAR"), picture, rounds, &found);
    std::printf("  star  %8.3f ms  %5zu keypoints\n", star, found);
    for (const QString &name : {QStringLiteral("FAST"), QStringLiteral("ORB")}) {
        const double ms = timeDetector(name, picture, rounds, &found);
        std::printf("  %-5s %8.3f ms  %5zu keypoints   star / %s = %.2f\n", qPrintable(name.toLower()), ms,
                    found, qPrintable(name.toLower()), star / ms);
    }
    return 0;
}
