#pragma once
// What the search benchmarks share: wall and CPU time of a step (best of
// several rounds), the machine's load, the pictures below a folder, decoding
// them alone as the reference, and the family a generated picture belongs
// to ("f0012_b.jpg" is of family f0012).
#include "app/IniMng.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <QThreadPool>
#include <QtConcurrent>

#include <cstdio>

#include <sys/resource.h>

namespace BenchTiming {

// The default settings, with the searches allowed 8 workers ("-zud").
inline void useEightWorkerSettings()
{
    IniMng *ini = IniMng::instance();
    ini->setDefaults();
    ini->setBool(ZUD, true);
    ini->setInt(N_THREAD, 8);
}

// CPU seconds of the whole process so far: beside the wall time, since it
// depends less on what else runs on the machine.
inline double cpuSeconds()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

inline QByteArray loadAverage()
{
    QFile f("/proc/loadavg");
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("unknown");
}

struct Timing
{
    double wall = 1e9;
    double cpu = 1e9;
    void keepBest(const Timing &t)
    {
        wall = qMin(wall, t.wall);
        cpu = qMin(cpu, t.cpu);
    }
};

// Measures work() once.
template <class F>
Timing timed(F &&work)
{
    QElapsedTimer t;
    const double cpu = cpuSeconds();
    t.start();
    work();
    return {t.elapsed() / 1000.0, cpuSeconds() - cpu};
}

inline QStringList imagesBelow(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// Decodes every file with QImageReader on the given number of threads.
inline Timing decodeSeconds(const QStringList &files, int threads)
{
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    return timed([&] {
        QtConcurrent::blockingMap(&pool, files, [](const QString &f) {
            QImageReader reader(f);
            const QImage img = reader.read();
            if (img.isNull())
                std::fprintf(stderr, "cannot decode %s\n", qPrintable(f));
        });
    });
}

// Writes the families f0000, f0001, ... below root in folders of 50, on
// every core, at photo sizes (JPEG 1600 x 1200, every fourth family PNG
// 1024 x 768) with write(folder, name, seed, width, height, format).
// Returns the seconds spent.
template <class Write>
double writeBenchFamilies(const QString &root, int families, Write &&write)
{
    QList<int> ids;
    for (int f = 0; f < families; ++f)
        ids << f;
    return timed([&] {
        QtConcurrent::blockingMap(ids, [&](int f) {
            const bool png = f % 4 == 3;
            const QString folder = root + QString("/%1").arg(f / 50, 2, 10, QLatin1Char('0'));
            write(folder, QString("f%1").arg(f, 4, 10, QLatin1Char('0')), quint32(1000 + f), png ? 1024 : 1600,
                  png ? 768 : 1200, png ? "png" : "jpg");
        });
    }).wall;
}

inline QString familyOf(const QString &path)
{
    return QFileInfo(path).fileName().section('_', 0, 0);
}

inline QString kindOf(const QString &path)
{
    return QFileInfo(path).completeBaseName().section('_', 1, 1);
}

} // namespace BenchTiming
