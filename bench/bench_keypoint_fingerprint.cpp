// Keypoint fingerprint time per picture of each detector, as a ratio to
// decoding the same files (QImageReader) in the same run.
//
//   bench_keypoint_fingerprint [pictures] [folder]
//
// Without a folder, the given number of JPEGs (1,000 by default) of photo
// sizes are written to a temporary folder first: 24 generated pictures, each
// written as many times as needed, so generation stays quick.
#include "BenchPictures.h"

#include "app/IniMng.h"
#include "features/DetectorFactory.h"
#include "features/ImgFeatureOpenCV.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QStringList makePictures(const QString &folder, int count)
{
    const QSize sizes[] = {{1600, 1200}, {1200, 1600}, {2048, 1536}, {1024, 768}};
    QList<QByteArray> encoded;
    for (int i = 0; i < 24; ++i) {
        const QSize s = sizes[i % 4];
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        benchPicture(s.width(), s.height(), quint32(i + 1)).save(&buffer, "JPEG", 88);
        encoded.append(bytes);
    }
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("p%1.jpg").arg(i, 4, 10, QChar('0')));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly) && f.write(encoded.at(i % encoded.size())) > 0)
            paths << path;
    }
    return paths;
}

double decodeAll(const QStringList &paths)
{
    QElapsedTimer t;
    t.start();
    qint64 pixels = 0;
    for (const QString &p : paths) {
        QImageReader reader(p);
        const QImage img = reader.read();
        pixels += qint64(img.width()) * img.height();
    }
    return pixels > 0 ? t.nsecsElapsed() / 1e9 : -1;
}

double fingerprintAll(const QStringList &paths, const ImgFeatureOpenCV &config, qint64 *entries)
{
    QElapsedTimer t;
    t.start();
    qint64 sum = 0;
    for (const QString &p : paths) {
        FeatureOpenCV f;
        ImgFeatureOpenCV::getFeatureFromFile(p, config, &f);
        sum += f.mHist.size();
    }
    *entries = sum;
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    IniMng::instance()->setDefaults();
    const int count = argc > 1 ? qMax(1, QString(argv[1]).toInt()) : 1000;
    QTemporaryDir temp;
    QStringList paths;
    if (argc > 2) {
        const QDir dir(QString::fromLocal8Bit(argv[2]));
        for (const QString &name : dir.entryList({"*.jpg", "*.jpeg", "*.png"}, QDir::Files, QDir::Name))
            paths << dir.filePath(name);
        paths = paths.mid(0, count);
    } else {
        QElapsedTimer g;
        g.start();
        paths = makePictures(temp.path(), count);
        std::printf("generated %lld pictures in %.1f s\n", qlonglong(paths.size()), g.elapsed() / 1000.0);
    }
    if (paths.isEmpty()) {
        std::fprintf(stderr, "no pictures\n");
        return 2;
    }
    // A first pass brings the files into the page cache, as the fingerprints
    // will find them.
    decodeAll(paths);
    const double decode = decodeAll(paths);
    if (decode <= 0) {
        std::fprintf(stderr, "the pictures do not decode\n");
        return 2;
    }
    const double n = double(paths.size());
    std::printf("%lld pictures; decode (QImageReader) %.2f ms per picture\n", qlonglong(paths.size()),
                decode * 1000 / n);
    std::printf("  detector  ms/picture  ratio to decode  entries/picture\n");
    for (const QString &name : detectorNames()) {
        ImgFeatureOpenCV config;
        if (!config.createDetector({name}, {}))
            continue;
        qint64 entries = 0;
        const double s = fingerprintAll(paths, config, &entries);
        std::printf("  %-8s  %10.2f  %15.2f  %15.1f\n", qPrintable(name), s * 1000 / n, s / decode,
                    double(entries) / n);
    }
    return 0;
}
