// The colour folder file view's pairing of two folders, at 200, 600 and
// 2,000 files per side: the seconds of the nA x nB similarities alone (the
// reference), of the whole pairing (similarities, order, choice) and its
// ratio to the reference; then the same fill in the window: how long the
// window's thread was held by the fill (the lists) and the seconds until
// the pairs were shown.
//
//   bench_fileviewpairing [sizes...]
//
// Targets: the window's thread held for far less than the pairing (its
// time grows with the files, not with their product); the pairing's ratio
// near 1 (the choosing costs little beside the similarities).
#include "app/IniMng.h"
#include "features/ImgFeatureColor.h"
#include "fileview/DlgFileViewColorDirFull.h"
#include "fileview/FeatureFilePairing.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A colour fingerprint of a small noisy picture of its own colours.
FeatureColor pictureFeature(int i)
{
    QImage img(160, 120, QImage::Format_RGB32);
    quint32 seed = 77u + quint32(i) * 2654435761u;
    const int hue = (i * 37) % 256;
    for (int y = 0; y < img.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int((seed >> 24) & 31) - 16;
            line[x] = qRgb(qBound(0, (x * 2 + hue) % 256 + n, 255), qBound(0, y * 2 + n, 255),
                           qBound(0, (x + y + 2 * hue) % 256 + n, 255));
        }
    }
    ImgFeatureColor maker;
    maker.build(img, 4, 4, 32);
    FeatureColor f;
    maker.toFeature(&f, 32);
    return f;
}

QStringList makeFolder(const QString &dir, const QString &prefix, int count)
{
    QDir().mkpath(dir);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names << QString("%1%2.jpg").arg(prefix).arg(i, 5, 10, QLatin1Char('0'));
        QFile f(dir + "/" + names.last());
        if (f.open(QIODevice::WriteOnly))
            f.write("x");
    }
    return names;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    IniMng::instance()->setDefaults();
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int n = QString::fromLocal8Bit(argv[i]).toInt(); n > 0)
            sizes << n;
    if (sizes.isEmpty())
        sizes = {200, 600, 2000};

    std::printf("%6s %10s %10s %6s %12s %10s\n", "files", "sims s", "pairing s", "ratio", "window ms", "pairs s");
    for (int n : sizes) {
        QList<FeatureColor> a, b;
        for (int i = 0; i < n; ++i) {
            a << pictureFeature(i);
            b << pictureFeature(n - 1 - i);
        }
        QElapsedTimer t;
        t.start();
        double sum = 0; // kept, so the loop is not dropped
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                sum += a.at(i).similarity(&b.at(j));
        const double sims = t.nsecsElapsed() / 1e9;
        t.restart();
        const QList<FilePair> pairs = pairByFeature(a, b);
        const double pairing = t.nsecsElapsed() / 1e9;

        QTemporaryDir tmp;
        const QStringList namesA = makeFolder(tmp.path() + "/A", "a", n);
        const QStringList namesB = makeFolder(tmp.path() + "/B", "b", n);
        int nodeA = 1, nodeB = 2;
        DlgFileViewColorDirFull dlg;
        dlg.show();
        QEventLoop loop;
        QObject::connect(dlg.findChild<FileViewWork *>(), &FileViewWork::applied, &loop, &QEventLoop::quit);
        t.restart();
        dlg.setData({&nodeA, &nodeB}, tmp.path() + "/A", &namesA, &a, tmp.path() + "/B", &namesB, &b);
        const double window = t.nsecsElapsed() / 1e6;
        if (dlg.fillPending())
            loop.exec();
        const double shown = t.nsecsElapsed() / 1e9;
        std::printf("%6d %10.3f %10.3f %6.2f %12.1f %10.3f   (%lld pairs, check %.1f)\n", n, sims, pairing,
                    sims > 0 ? pairing / sims : 0.0, window, shown, qlonglong(pairs.size()), sum);
        std::fflush(stdout);
    }
    return 0;
}
