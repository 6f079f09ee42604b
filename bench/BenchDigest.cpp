/*
 * Times two ways of hashing one file list: external md5sum processes run one after another, and
 * threads inside this process. Both give elapsed wall seconds, or -1 on failure, so test the sign
 * before computing a ratio.
 */
#include "BenchDigest.h"

#include "app/AuxFile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <atomic>
#include <thread>
#include <vector>

namespace BenchDigest {

double md5sumSeconds(const QStringList &files, QStringList *digests)
{
    QElapsedTimer t;
    t.start();
    if (digests)
        digests->clear();
    for (qsizetype i = 0; i < files.size(); i += 200) {
        QProcess p;
        p.start(QStringLiteral("md5sum"), files.mid(i, 200));
        // One failed batch voids the whole timing, though digests of earlier batches stay in the
        // list.
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return -1;
        const QByteArray out = p.readAllStandardOutput();
        if (!digests)
            continue;
        for (const QByteArray &line : out.split('\n')) {
            if (!line.isEmpty())
                digests->append(QString::fromLatin1(line.left(32)));
        }
    }
    return t.nsecsElapsed() / 1e9;
}

double plainThreadSeconds(const QStringList &files, int threads)
{
    std::atomic<qsizetype> next{0};
    std::atomic<bool> failed{false};
    QElapsedTimer t;
    t.start();
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) {
        pool.emplace_back([&] {
            // The atomic increment gives each index to one thread; a thread ends at its first
            // index past the end.
            for (qsizetype k = next++; k < files.size(); k = next++) {
                if (AuxFile::md5(files.at(k)).isEmpty())
                    failed = true;
            }
        });
    }
    // Joining comes before the clock is read, and the threads use these locals by reference.
    for (std::thread &th : pool)
        th.join();
    const double s = t.nsecsElapsed() / 1e9;
    return failed ? -1 : s;
}

qint64 totalBytes(const QStringList &files)
{
    qint64 sum = 0;
    for (const QString &f : files)
        sum += QFileInfo(f).size();
    return sum;
}

} // namespace BenchDigest
