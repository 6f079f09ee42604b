// The colour file search (CF) over generated photo-sized pictures, against
// decoding the same files with QImageReader alone, in the same run.
//
//   bench_color_search [families]
//
// The pictures (default 260 families of four, 1,040 files) are written to a
// temporary folder: a photo-like base picture (JPEG 1600 x 1200, every
// fourth family PNG 1024 x 768), a copy at 60 % of its size, a strongly
// recompressed JPEG and a brightened copy (tests/support/ImageFamilies.h).
//
// Printed: pair precision and recall against the families (a pair is right
// when both pictures are of one family; recall counts the six pairs of each
// family); the decode-only times with 1 and 8 threads; the search times with
// 1 and 8 workers ("-zud", N_THREAD 8) and their ratios to the decode-only
// times of the same thread count; and how many pairs differ between the 1-
// and the 8-worker search (0: the results do not depend on the worker
// count). Each time is the best of two rounds.
#include "app/IniMng.h"
#include "color/DataColorFile.h"
#include "color/ThreadColorSearch.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "support/ImageFamilies.h"
#include "support/PairPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent>

#include <cstdio>

namespace {

QStringList imagesBelow(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

double decodeSeconds(const QStringList &files, int threads)
{
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    QElapsedTimer t;
    t.start();
    QtConcurrent::blockingMap(&pool, files, [](const QString &f) {
        QImageReader reader(f);
        const QImage img = reader.read();
        if (img.isNull())
            std::fprintf(stderr, "cannot decode %s\n", qPrintable(f));
    });
    return t.elapsed() / 1000.0;
}

QString familyOf(const QString &path)
{
    return QFileInfo(path).fileName().section('_', 0, 0);
}

double searchSeconds(const QString &root, int workers, QSet<QString> &pairs)
{
    DataColorFile d;
    ThreadColorFile search(&d, {root}, false);
    PipelineConfig cfg = PipelineConfig::fromSettings();
    cfg.nWorkers = workers;
    search.setConfig(cfg);
    QElapsedTimer t;
    t.start();
    search.start();
    search.wait();
    const double sec = t.elapsed() / 1000.0;
    if (!search.completed())
        std::fprintf(stderr, "search did not complete (reason %d)\n", search.abortReason());
    pairs = pairPaths(d, false);
    return sec;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int families = argc > 1 ? qMax(1, atoi(argv[1])) : 260;
    IniMng *ini = IniMng::instance();
    ini->setDefaults();
    ini->setBool(ZUD, true);
    ini->setInt(N_THREAD, 8);

    QTemporaryDir tmp;
    const QString root = tmp.path() + "/pictures";
    QList<int> ids;
    for (int f = 0; f < families; ++f)
        ids << f;
    QElapsedTimer gen;
    gen.start();
    QtConcurrent::blockingMap(ids, [&](int f) {
        const bool png = f % 4 == 3;
        const QString folder = root + QString("/%1").arg(f / 50, 2, 10, QLatin1Char('0'));
        ImageFamilies::writeFamily(folder, QString("f%1").arg(f, 4, 10, QLatin1Char('0')), 1000 + f,
                                   png ? 1024 : 1600, png ? 768 : 1200, png ? "png" : "jpg");
    });
    const QStringList files = imagesBelow(root);
    std::printf("pictures: %lld in %.1f s (%d families)\n", qlonglong(files.size()), gen.elapsed() / 1000.0,
                families);

    decodeSeconds(files, 8); // file cache warm
    double dec1 = 1e9, dec8 = 1e9, s1 = 1e9, s8 = 1e9;
    QSet<QString> pairs1, pairs8;
    for (int round = 0; round < 2; ++round) {
        dec1 = qMin(dec1, decodeSeconds(files, 1));
        s1 = qMin(s1, searchSeconds(root, 1, pairs1));
        dec8 = qMin(dec8, decodeSeconds(files, 8));
        s8 = qMin(s8, searchSeconds(root, 8, pairs8));
    }

    int right = 0;
    for (const QString &p : std::as_const(pairs8))
        right += familyOf(p.section('|', 0, 0)) == familyOf(p.section('|', 1, 1)) ? 1 : 0;
    const int truth = families * 6;
    const QSet<QString> differ = (pairs1 - pairs8) + (pairs8 - pairs1);
    std::printf("pairs: %lld found, %d right; precision %.3f, recall %.3f\n", qlonglong(pairs8.size()), right,
                pairs8.isEmpty() ? 0.0 : double(right) / pairs8.size(), double(right) / truth);
    std::printf("decode only (QImageReader): 1 thread %.2f s, 8 threads %.2f s\n", dec1, dec8);
    std::printf("CF search: 1 worker %.2f s (%.2fx decode), 8 workers %.2f s (%.2fx decode)\n", s1, s1 / dec1, s8,
                s8 / dec8);
    std::printf("pairs differing between 1 and 8 workers: %lld\n", qlonglong(differ.size()));
    return 0;
}
