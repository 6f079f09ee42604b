// Why family members of the keypoint File search do or do not link: for a
// few generated families (a base picture of photo size, a copy at half its
// size, a strongly recompressed JPEG, a brightened copy and a crop of its
// middle) prints, per detector parameter set, the keypoints found on each
// member's working image and each member's fingerprint score against the
// base, beside the link limit.
//
//   bench_keypoint_pairs [families]
//
// Three kinds of base picture: the search benchmark's (soft colour areas
// under per-pixel grain, tests/support/ImageFamilies.h), shapes on a noisy
// ground (BenchPictures.h), and the same shapes and gradients with a smooth
// texture and no per-pixel grain.
#include "BenchPictures.h"

#include "app/IniMng.h"
#include "features/DetectorFactory.h"
#include "features/ImgFeatureColor.h"
#include "features/ImgFeatureOpenCV.h"
#include "support/ImageFamilies.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <opencv2/features2d.hpp>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Gradients, hard-edged shapes and a texture coarse enough to survive the
// reduction to the working size; no per-pixel grain.
QImage cleanPicture(int w, int h, quint32 seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    const double fx = 6 + rng.bounded(6), fy = 4 + rng.bounded(6);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int t = int(20 * std::sin(fx * 6.283 * x / w) * std::sin(fy * 6.283 * y / h));
            line[x] = qRgb(70 + t + x * 100 / w, 110 + t, 150 + t - y * 90 / h);
        }
    }
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 30; ++i) {
        const int g = int(rng.bounded(256));
        p.setBrush(QColor(g, (g * 7) % 256, 255 - g));
        const int x = int(rng.bounded(w)), y = int(rng.bounded(h));
        const int s = w / 40 + int(rng.bounded(w / 10));
        if (i % 2)
            p.drawEllipse(QPoint(x, y), s, s);
        else
            p.drawRect(x, y, s, s * 3 / 2);
    }
    return img;
}

// Keypoints the set's detector finds on the working image of the file.
int keypointCount(const QString &path, const ImgFeatureOpenCV &config, const DetectorChoice &choice)
{
    const QImage work = ImgFeatureOpenCV::workingImage(QImage(path), config.nMaxSizeW, config.nMaxSizeH);
    if (work.isNull())
        return -1;
    const std::unique_ptr<uchar[]> gray = imageToGray8(work);
    const cv::Mat mat(work.height(), work.width(), CV_8UC1, gray.get(), size_t(grayStride(work.width())));
    std::vector<cv::KeyPoint> found;
    choice.make()->detect(mat, found, cv::noArray());
    return int(found.size());
}

using Generator = std::function<QImage(int, int, quint32)>;

// Writes the five members of a family made from base; returns their paths.
QStringList writeMembers(const QString &folder, const QString &name, const QImage &base)
{
    const QString stem = folder + '/' + name;
    const QStringList paths{stem + "_a.jpg", stem + "_b.jpg", stem + "_c.jpg", stem + "_d.jpg", stem + "_e.jpg"};
    const int w = base.width(), h = base.height();
    base.save(paths[0], "JPG", 90);
    base.scaled(w / 2, h / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(paths[1], "JPG", 90);
    base.save(paths[2], "JPG", 30);
    ImageFamilies::brightened(base, 5).save(paths[3], "JPG", 90);
    base.copy(w / 10, h / 10, w * 4 / 5, h * 4 / 5).save(paths[4], "JPG", 90);
    return paths;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    IniMng::instance()->setDefaults();
    const int families = argc > 1 ? std::max(1, atoi(argv[1])) : 4;
    QTemporaryDir dir;
    const float limit = float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE));
    const std::pair<const char *, Generator> kinds[] = {
        {"grain (search benchmark)", ImageFamilies::basePicture},
        {"shapes on noise", [](int w, int h, quint32 s) { return benchPicture(w, h, s); }},
        {"shapes, gradients, smooth texture", cleanPicture},
    };
    std::printf("link limit %.2f; members: b half size, c JPEG q30, d brightened, e middle crop\n", limit);
    for (const int set : {2, 7}) {
        ImgFeatureOpenCV config;
        DetectorChoice choice;
        if (!config.selectDetector(set)
            || !detectorFromList(IniMng::getStringList(USER0_DETECTOR + 2 * set), &choice)) {
            std::fprintf(stderr, "set %d refused\n", set);
            return 1;
        }
        std::printf("\nset %d (%s), working size %dx%d, limit %d keypoints\n", set,
                    qPrintable(choice.strName), config.nMaxSizeW, config.nMaxSizeH, config.nLimit);
        for (const auto &[title, make] : kinds) {
            std::printf("  %s\n", title);
            int linked = 0;
            int familyLinked = 0;
            double sum = 0;
            for (int f = 0; f < families; ++f) {
                const QStringList paths =
                    writeMembers(dir.path(), QStringLiteral("f%1").arg(f), make(1600, 1200, quint32(100 + f)));
                QList<FeatureOpenCV> prints(paths.size());
                for (int m = 0; m < paths.size(); ++m)
                    ImgFeatureOpenCV::getFeatureFromFile(paths[m], config, &prints[m]);
                const FeatureOpenCV &base = prints[0];
                // Every pair of the family, as the search's recall counts them.
                for (int i = 0; i < paths.size(); ++i)
                    for (int j = i + 1; j < paths.size(); ++j)
                        familyLinked += std::min(1.0f, prints[i].similarity(&prints[j])) >= limit ? 1 : 0;
                std::printf("    family %d: keypoints a %d", f, keypointCount(paths[0], config, choice));
                for (int m = 1; m < paths.size(); ++m)
                    std::printf(" %c %d", 'a' + m, keypointCount(paths[m], config, choice));
                std::printf("; entries a %lld; score vs a:", qlonglong(base.mHist.size()));
                for (int m = 1; m < paths.size(); ++m) {
                    const float s = std::min(1.0f, base.similarity(&prints[m]));
                    std::printf(" %c %.2f", 'a' + m, s);
                    sum += s;
                    linked += s >= limit ? 1 : 0;
                }
                std::printf("\n");
            }
            std::printf("    mean score vs base %.2f, %d of %d at or above the limit; "
                        "all family pairs: %d of %d (recall at most %.2f)\n",
                        sum / (4 * families), linked, 4 * families, familyLinked, 10 * families,
                        familyLinked / (10.0 * families));
        }
    }
    return 0;
}
