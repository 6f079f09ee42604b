// Wall time of the byte folder search (full check) over a tree of image
// files, as a ratio to md5sum over the same files in the same run, with one
// item worker and with eight ("-zud", N_THREAD = 8).
//
//   bench_binsearch [folder] [rounds]
//
// Without a folder a temporary tree of 3,000 images in 200 folders (about
// 300 MB, every tenth image also in a second folder, so pairs are made) is
// written first. The best of the rounds counts for each, so every side reads
// from a warm page cache. Targets: <= 1.3 with one worker, <= 0.35 with
// eight on an eight-core machine. Beside them, 1 and 8 plain threads hashing
// the same files with AuxFile::md5: the 8-worker search should reach at least
// 70 % of the 8 threads' rate.
#include "BenchDigest.h"
#include "app/AuxDir.h"
#include "app/IniMng.h"
#include "bin/DataBinDirFull.h"
#include "bin/ThreadBinDirFull.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

void makeTree(const QString &root)
{
    QRandomGenerator gen(7);
    QByteArray shared;
    for (int f = 0; f < 200; ++f) {
        const QString dir = QStringLiteral("%1/set%2").arg(root).arg(f, 3, 10, QLatin1Char('0'));
        QDir().mkpath(dir);
        for (int i = 0; i < 15; ++i) {
            QByteArray data(100000 + int(gen.bounded(4096)) * 4, Qt::Uninitialized);
            gen.fillRange(reinterpret_cast<quint32 *>(data.data()), int(data.size() / 4));
            const int n = f * 15 + i;
            if (n % 10 == 5 && !shared.isEmpty())
                data = shared; // the image of the folder before
            if (n % 10 == 0)
                shared = data;
            QFile out(QStringLiteral("%1/img%2.jpg").arg(dir).arg(i, 2, 10, QLatin1Char('0')));
            if (out.open(QIODevice::WriteOnly))
                out.write(data);
        }
    }
}

// One search with the settings of "-zud" and N_THREAD = workers.
double search(const QString &root, int workers, int *items, int *pairs)
{
    IniMng::instance()->setBool(ZUD, true);
    IniMng::instance()->setInt(N_THREAD, workers);
    // B_LIMIT_MEM stays on, as in the program: its check is part of the cost.
    DataBinDirFull data;
    QElapsedTimer t;
    t.start();
    {
        ThreadBinDirFull m(&data, {root}, false);
        m.start();
        m.wait();
    }
    const double s = t.nsecsElapsed() / 1e9;
    *items = data.nodeCount(SetAll);
    *pairs = data.edgeCount(SetAll);
    data.clearCollection();
    QCoreApplication::sendPostedEvents();
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir tmp;
    QString root = args.size() > 1 ? args.at(1) : tmp.path();
    if (args.size() <= 1) {
        std::printf("writing 3000 images in 200 folders to %s ...\n", qPrintable(root));
        makeTree(root);
    }
    const int rounds = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 3;
    QStringList files = fileListFiltered(root, true);
    if (files.isEmpty()) {
        std::printf("no image files\n");
        return 1;
    }
    BenchDigest::md5sumSeconds(files); // warm the page cache

    double bestRef = 1e30, best1 = 1e30, best8 = 1e30, plain1 = 1e30, plain8 = 1e30;
    int items = 0, pairs = 0;
    for (int r = 0; r < rounds; ++r) {
        const double ref = BenchDigest::md5sumSeconds(files);
        if (ref < 0) {
            std::printf("md5sum could not be run\n");
            return 1;
        }
        bestRef = qMin(bestRef, ref);
        const double p1 = BenchDigest::plainThreadSeconds(files, 1);
        const double p8 = BenchDigest::plainThreadSeconds(files, 8);
        if (p1 < 0 || p8 < 0) {
            std::printf("a file could not be hashed\n");
            return 1;
        }
        plain1 = qMin(plain1, p1);
        plain8 = qMin(plain8, p8);
        best1 = qMin(best1, search(root, 1, &items, &pairs));
        best8 = qMin(best8, search(root, 8, &items, &pairs));
    }
    std::printf("files: %lld, bytes: %lld, items: %d, pairs: %d, cores: %d, rounds: %d\n", qint64(files.size()),
                BenchDigest::totalBytes(files), items, pairs, QThread::idealThreadCount(), rounds);
    std::printf("md5sum:             %.3f s\n", bestRef);
    std::printf("1 plain thread:     %.3f s\n", plain1);
    std::printf("8 plain threads:    %.3f s\n", plain8);
    std::printf("search, 1 worker:   %.3f s, ratio %.3f (target <= 1.3), %.0f %% of 1 plain thread's rate\n", best1,
                best1 / bestRef, 100 * plain1 / best1);
    std::printf("search, 8 workers:  %.3f s, ratio %.3f (target <= 0.35 on 8 cores), %.0f %% of 8 plain threads' "
                "rate (goal >= 70 %%)\n",
                best8, best8 / bestRef, 100 * plain8 / best8);
    IniMng::destroy();
    return 0;
}
