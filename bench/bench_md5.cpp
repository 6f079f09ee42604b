// Throughput of AuxFile::md5 over a folder of files, as a ratio to md5sum
// over the same files in the same run (target: ratio <= 1.1).
//
//   bench_md5 [folder] [rounds]
//
// Without a folder, a temporary folder with files from 1 KiB to 45 MB (about
// 400 MB in all) is written first. Each round hashes every file both ways,
// in alternating order; the best round of each counts, so both read from a
// warm page cache. The digests of both are compared.
#include "app/AuxDir.h"
#include "app/AuxFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QStringList makeFiles(const QString &folder)
{
    const qint64 sizes[] = {1024, 65536, 500000, 3000000, 19999999, 20000000, 45000000};
    QStringList paths;
    QRandomGenerator gen(11);
    int n = 0;
    for (int copy = 0; copy < 4; ++copy) {
        for (qint64 size : sizes) {
            QByteArray data(int(size), Qt::Uninitialized);
            gen.fillRange(reinterpret_cast<quint32 *>(data.data()), int(size / 4));
            const QString path = QStringLiteral("%1/f%2.bin").arg(folder).arg(n++, 3, 10, QLatin1Char('0'));
            QFile f(path);
            if (f.open(QIODevice::WriteOnly) && f.write(data) == data.size())
                paths << path;
        }
    }
    return paths;
}

double ours(const QStringList &files, QStringList *digests)
{
    QElapsedTimer t;
    t.start();
    digests->clear();
    for (const QString &f : files)
        digests->append(QString::fromLatin1(AuxFile::md5(f).toHex()));
    return t.nsecsElapsed() / 1e9;
}

// md5sum over the files, in batches of 200 arguments; null digest list on failure.
double reference(const QStringList &files, QStringList *digests)
{
    QElapsedTimer t;
    t.start();
    digests->clear();
    for (int i = 0; i < files.size(); i += 200) {
        QProcess p;
        p.start(QStringLiteral("md5sum"), files.mid(i, 200));
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            return -1;
        const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            if (!line.isEmpty())
                digests->append(QString::fromLatin1(line.left(32)));
        }
    }
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir tmp;
    QStringList files;
    if (args.size() > 1) {
        fileList(args.at(1), &files, true, true);
    } else {
        std::printf("writing test files to %s ...\n", qPrintable(tmp.path()));
        files = makeFiles(tmp.path());
    }
    const int rounds = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 5;
    qint64 bytes = 0;
    for (const QString &f : files)
        bytes += QFileInfo(f).size();
    if (files.isEmpty()) {
        std::printf("no files\n");
        return 1;
    }

    double bestOurs = 1e30, bestRef = 1e30;
    QStringList ourDigests, refDigests;
    for (int r = 0; r < rounds; ++r) {
        // Alternate the order so neither side always runs on a cache the other warmed.
        if (r % 2 == 0) {
            bestOurs = qMin(bestOurs, ours(files, &ourDigests));
            bestRef = qMin(bestRef, reference(files, &refDigests));
        } else {
            bestRef = qMin(bestRef, reference(files, &refDigests));
            bestOurs = qMin(bestOurs, ours(files, &ourDigests));
        }
        if (bestRef < 0) {
            std::printf("md5sum could not be run\n");
            return 1;
        }
    }
    const double mb = bytes / 1e6;
    std::printf("files: %lld, bytes: %lld, rounds: %d\n", qint64(files.size()), bytes, rounds);
    std::printf("AuxFile::md5: %.3f s, %.1f MB/s\n", bestOurs, mb / bestOurs);
    std::printf("md5sum:       %.3f s, %.1f MB/s\n", bestRef, mb / bestRef);
    std::printf("digests equal: %s\n", ourDigests == refDigests ? "yes" : "NO");
    std::printf("time ratio AuxFile::md5 / md5sum: %.3f (target <= 1.1)\n", bestOurs / bestRef);
    return ourDigests == refDigests ? 0 : 2;
}
