// Colour fingerprints per second over a folder of JPEG photos, against the
// decode alone (QImageReader) over the same files in the same run.
//
//   bench_colorfeature [folder] [rounds]
//
// Without a folder, 200 noisy 1600 x 1200 JPEGs are written to a temporary
// folder first. The settings are the defaults (FC_NSIZE 128, 4 x 4 cells,
// step 32).
#include "app/IniMng.h"
#include "features/ImgFeatureColor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QStringList makePhotos(const QString &folder, int count)
{
    QStringList paths;
    quint32 seed = 2024;
    for (int i = 0; i < count; ++i) {
        QImage img(1600, 1200, QImage::Format_RGB32);
        // Smooth colour fields with noise on top, so the files are photo-sized.
        const int hueShift = (i * 37) % 256;
        for (int y = 0; y < img.height(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int n = int((seed >> 24) & 31) - 16;
                const int r = qBound(0, (x * 255 / 1600 + hueShift) % 256 + n, 255);
                const int g = qBound(0, y * 255 / 1200 + n, 255);
                const int b = qBound(0, ((x + y) * 255 / 2800 + 2 * hueShift) % 256 + n, 255);
                line[x] = qRgb(r, g, b);
            }
        }
        const QString path = QDir(folder).filePath(QString("photo%1.jpg").arg(i, 3, 10, QChar('0')));
        if (img.save(path, "JPEG", 90))
            paths << path;
    }
    return paths;
}

double decodeAll(const QStringList &paths, qint64 *pixels)
{
    QElapsedTimer t;
    t.start();
    qint64 sum = 0;
    for (const QString &p : paths) {
        QImageReader reader(p);
        const QImage img = reader.read();
        sum += qint64(img.width()) * img.height();
    }
    *pixels = sum;
    return t.nsecsElapsed() / 1e9;
}

double fingerprintAll(const QStringList &paths, qint64 *entries)
{
    QElapsedTimer t;
    t.start();
    qint64 sum = 0;
    for (const QString &p : paths) {
        FeatureColor f;
        ImgFeatureColor::getFeature(p, &f);
        sum += f.mHist.size();
    }
    *entries = sum;
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const int rounds = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 3;

    QTemporaryDir temp;
    QStringList paths;
    if (!args.isEmpty()) {
        const QDir dir(args.first());
        for (const QString &name : dir.entryList({"*.jpg", "*.jpeg", "*.JPG", "*.JPEG"},
                                                 QDir::Files, QDir::Name))
            paths << dir.filePath(name);
    } else {
        std::printf("writing 200 JPEGs of 1600x1200 to %s ...\n", qPrintable(temp.path()));
        std::fflush(stdout);
        paths = makePhotos(temp.path(), 200);
    }
    if (paths.isEmpty()) {
        std::fprintf(stderr, "no JPEG files\n");
        return 1;
    }
    IniMng::instance(); // defaults

    // Warm the file cache, then alternate the passes so both see the same state.
    qint64 pixels = 0, entries = 0;
    decodeAll(paths, &pixels);
    double decode = 0, fingerprint = 0;
    for (int r = 0; r < rounds; ++r) {
        decode += decodeAll(paths, &pixels);
        fingerprint += fingerprintAll(paths, &entries);
    }
    const double n = double(paths.size()) * rounds;
    std::printf("files: %lld, rounds: %d, megapixels per file: %.2f, entries per fingerprint: %.1f\n",
                qlonglong(paths.size()), rounds, pixels / 1e6 / paths.size(),
                double(entries) / paths.size());
    std::printf("decode only (QImageReader): %8.1f images/s  %7.2f ms/image\n", n / decode,
                1000 * decode / n);
    std::printf("colour fingerprint:         %8.1f images/s  %7.2f ms/image\n", n / fingerprint,
                1000 * fingerprint / n);
    std::printf("fingerprint / decode time:  %8.3f\n", fingerprint / decode);
    return 0;
}
