// Wall time of the byte file search (ThreadBinFile) over a generated tree of
// 3,000 images in 200 folders, as a ratio to md5sum over the same files, and
// to "jdupes -r" and rmlint over the tree when they are installed; with 1 and
// with 8 item workers. Beside them, 1 and 8 plain threads hashing the same
// files with AuxFile::md5: the 1-worker search should take at most 0.95 x
// md5sum's time, the 8-worker search reach at least 90 % of the 8 threads'
// rate. Both MD5 engines of AuxFile (libcrypto's and Qt's) are measured, the
// program's own marked.
//
//   bench_binfile_search [folder] [rounds]
//   bench_binfile_search --small [files] [rounds]
//
// Without a folder the tree is written to a temporary folder first: files of
// 10 to 100 KB of random bytes, one in ten a copy of another file (some in
// other folders, some under another name). Each tool runs once to warm the
// page cache, then the best of the rounds (10 unless given) counts: with 3,
// the 8-worker ratio moved by 5 points from one run to the next on a shared
// 8-core machine, whose load comes and goes. The rounds of the plain
// threads and of the searches alternate, so that a load that comes and goes
// on the machine reaches both alike. A search's time runs from the start of
// its master to its end, as in bench_binsearch: clearing the collection
// afterwards is not part of it. On the generated tree, a last line measures
// it again with a picture at its top, which makes the whole tree one work
// item, and a tree of 50,000 small files (64 B to 4 KiB) compares 8 workers
// with 1: there the hand-offs and the progress cost, not the hashing. With
// --small only that comparison runs (3 rounds unless given).
#include "BenchDigest.h"
#include "BenchTiming.h"
#include "app/AuxDir.h"
#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "bin/DataBinFile.h"
#include "bin/ThreadBinFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

const char *const kSuffixes[] = {"jpg", "png", "gif", "bmp"};

void makeTree(const QString &root)
{
    QRandomGenerator gen(7);
    QList<QByteArray> written;
    for (int folder = 0; folder < 200; ++folder) {
        const QString dir = QStringLiteral("%1/set%2/f%3").arg(root).arg(folder / 20).arg(folder, 3, 10, QLatin1Char('0'));
        QDir().mkpath(dir);
        for (int i = 0; i < 15; ++i) {
            QByteArray data;
            if (!written.isEmpty() && gen.bounded(10) == 0) {
                data = written.at(gen.bounded(int(written.size())));
            } else {
                const int size = 10000 + gen.bounded(90000);
                data.resize(size);
                gen.fillRange(reinterpret_cast<quint32 *>(data.data()), size / 4);
                written.append(data);
            }
            const QString path =
                QStringLiteral("%1/img%2.%3").arg(dir).arg(i, 2, 10, QLatin1Char('0')).arg(kSuffixes[i % 4]);
            QFile f(path);
            if (f.open(QIODevice::WriteOnly))
                f.write(data);
        }
    }
}

// n files of 64 B to 4 KiB in folders of 100, one in twenty a copy of an
// earlier file.
bool makeSmallFileTree(const QString &root, int n)
{
    QRandomGenerator gen(11);
    QList<QByteArray> written;
    for (int i = 0; i < n; ++i) {
        const QString dir = QStringLiteral("%1/set%2/f%3").arg(root).arg(i / 2000).arg(i / 100, 4, 10, QLatin1Char('0'));
        if (i % 100 == 0 && !QDir().mkpath(dir))
            return false;
        QByteArray data;
        if (!written.isEmpty() && gen.bounded(20) == 0) {
            data = written.at(gen.bounded(int(written.size())));
        } else {
            const int size = 64 + gen.bounded(4096 - 64 + 1);
            data.resize((size + 3) / 4 * 4);
            gen.fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
            data.truncate(size);
            written.append(data);
        }
        QFile f(QStringLiteral("%1/s%2.%3").arg(dir).arg(i % 100, 2, 10, QLatin1Char('0')).arg(kSuffixes[i % 4]));
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            return false;
    }
    return true;
}

double seconds(const std::function<bool()> &work)
{
    QElapsedTimer t;
    t.start();
    if (!work())
        return -1;
    return t.nsecsElapsed() / 1e9;
}

bool runProgram(const QString &program, const QStringList &args, const QString &workDir)
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit;
}

// What a search cost beside its wall time: the CPU seconds of the whole
// process and the progress signals the event loop received.
struct SearchCost
{
    double cpu = 0;
    int progressSignals = 0;
};

// The search's seconds; -1 when it ended abnormally. pairs receives the
// number of pairs it made. As in the program, its progress reaches a
// receiver on this thread, whose event loop runs until the search's end
// arrives, so the time includes taking the queued signals.
double searchOnce(const QString &root, int workers, int &pairs, SearchCost *cost = nullptr)
{
    IniMng::instance()->setBool(ZUD, workers > 1);
    IniMng::instance()->setInt(N_THREAD, workers);
    DataBinFile data;
    const double cpu = BenchTiming::cpuSeconds();
    QElapsedTimer t;
    t.start();
    bool completed = false;
    int progressSignals = 0;
    {
        ThreadBinFile search(&data, {root}, false);
        QObject receiver;
        QObject::connect(&search, &PipelineMaster::sig_progVal, &receiver, [&](int) { ++progressSignals; },
                         Qt::QueuedConnection);
        QObject::connect(&search, &PipelineMaster::sig_progRange, &receiver, [&](int, int) { ++progressSignals; },
                         Qt::QueuedConnection);
        QEventLoop loop;
        QObject::connect(&search, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        search.start();
        loop.exec();
        search.wait();
        completed = search.completed();
    }
    const double s = t.nsecsElapsed() / 1e9;
    if (cost)
        *cost = {BenchTiming::cpuSeconds() - cpu, progressSignals};
    QCoreApplication::processEvents();
    pairs = data.edgeCount(SetAll);
    data.clearCollection();
    return completed ? s : -1;
}

double best(int rounds, const std::function<bool()> &work)
{
    if (seconds(work) < 0) // warms the page cache
        return -1;
    double b = 1e30;
    for (int r = 0; r < rounds; ++r)
        b = qMin(b, seconds(work));
    return b;
}

// The search with 1 and with 8 workers over many small files, where the
// cost of handing each file on and of its progress shows, not hashing: the
// rounds alternate the two, the best of them counts. Lines of text.
QString smallFilesLines(const QString &root, int n, int rounds)
{
    if (!makeSmallFileTree(root, n))
        return QStringLiteral("small files: the tree could not be written");
    double wall[2] = {1e30, 1e30}, cpu[2] = {1e30, 1e30};
    int pairs[2] = {0, 0}, signalCount[2] = {0, 0};
    for (int r = 0; r <= rounds; ++r) {
        for (int i : {0, 1}) {
            SearchCost cost;
            const double t = searchOnce(root, i ? 8 : 1, pairs[i], &cost);
            if (t < 0)
                return QStringLiteral("small files: the search ended abnormally");
            if (r == 0) // warms the page cache
                continue;
            wall[i] = qMin(wall[i], t);
            cpu[i] = qMin(cpu[i], cost.cpu);
            signalCount[i] = qMax(signalCount[i], cost.progressSignals);
        }
    }
    QString lines = QStringLiteral("%1 files of 64 B to 4 KiB, best of %2 rounds:").arg(n).arg(rounds);
    for (int i : {0, 1}) {
        lines += QStringLiteral("\n  %1 worker(s): %2 s, CPU %3 s, %4 pairs, at most %5 progress signals")
                     .arg(i ? 8 : 1)
                     .arg(wall[i], 0, 'f', 3)
                     .arg(cpu[i], 0, 'f', 3)
                     .arg(pairs[i])
                     .arg(signalCount[i]);
    }
    lines += QStringLiteral("\n  8 workers take %1 x the time of 1 (goal <= 0.5)").arg(wall[1] / wall[0], 0, 'f', 3);
    return lines;
}

// The generated tree with a picture at its top is one work item, which the
// eight workers share; one line of text, against eight plain threads over
// the same files.
QString oneWorkItemLine(const QString &root, int rounds)
{
    const QString top = root + QStringLiteral("/top.jpg");
    const QStringList below = fileListFiltered(root, true);
    if (below.isEmpty() || !QFile::copy(below.first(), top))
        return QStringLiteral("one work item: the picture at the top could not be written");
    const QStringList files = fileListFiltered(root, true);
    int pairs = 0;
    double search = 1e30, plain = 1e30;
    bool failed = false;
    for (int r = 0; r <= rounds; ++r) {
        const double p = BenchDigest::plainThreadSeconds(files, 8);
        const double t = searchOnce(root, 8, pairs);
        failed = failed || t < 0 || p < 0;
        if (r > 0 && !failed) {
            plain = qMin(plain, p);
            search = qMin(search, t);
        }
    }
    QFile::remove(top);
    if (failed)
        return QStringLiteral("one work item: the search ended abnormally");
    return QStringLiteral("the tree as one work item, 8 workers: %1 s, %2 pairs, %3 % of 8 plain threads' rate")
        .arg(search, 0, 'f', 3)
        .arg(pairs)
        .arg(100 * plain / search, 0, 'f', 0);
}

// Searches n empty files of one folder with NE_MAX 10; one line of text.
QString identicalFilesLine(const QString &folder, int n)
{
    QDir().mkpath(folder);
    for (int i = 0; i < n; ++i) {
        QFile f(QStringLiteral("%1/e%2.png").arg(folder).arg(i, 5, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly))
            return QStringLiteral("identical files: could not be written");
    }
    const int neMax = IniMng::getInt(NE_MAX);
    IniMng::instance()->setInt(NE_MAX, 10);
    int pairs = 0;
    const double s = searchOnce(folder, 1, pairs);
    IniMng::instance()->setInt(NE_MAX, neMax);
    if (s < 0)
        return QStringLiteral("identical files: the search ended abnormally");
    return QStringLiteral("%1 identical files, NE_MAX 10, 1 worker: %2 s, %3 pairs").arg(n).arg(s, 0, 'f', 3).arg(pairs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    IniMng::instance()->setDefaults();
    // B_LIMIT_MEM stays on, as in the program: its check is part of the cost.
    IniMng::instance()->setInt(NE_MAX, 0);

    QTemporaryDir tmp;
    if (args.size() > 1 && args.at(1) == QLatin1String("--small")) {
        const int n = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 50000;
        const int rounds = args.size() > 3 ? qMax(1, args.at(3).toInt()) : 3;
        std::printf("%s\n", qPrintable(smallFilesLines(tmp.filePath(QStringLiteral("small")), n, rounds)));
        return 0;
    }
    QString root = args.size() > 1 ? absoluteCleanPath(args.at(1)) : tmp.filePath(QStringLiteral("tree"));
    if (args.size() <= 1) {
        std::printf("writing the tree to %s ...\n", qPrintable(root));
        makeTree(root);
    }
    const int rounds = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 10;
    const QStringList files = fileListFiltered(root, true);
    if (files.isEmpty()) {
        std::printf("no image files\n");
        return 1;
    }

    struct Tool
    {
        const char *name;
        QString program;
        QStringList args;
        double time = -1;
    };
    // rmlint moves an existing output file aside and writes a new one, so
    // its output goes to a file of ours (a device named there, /dev/null
    // too, would be replaced by a regular file).
    const QString rmlintOut = QStringLiteral("json:") + tmp.filePath(QStringLiteral("rmlint.json"));
    QList<Tool> tools{{"jdupes -r", QStringLiteral("jdupes"), {QStringLiteral("-r"), root}},
                      {"rmlint", QStringLiteral("rmlint"), {root, QStringLiteral("-o"), rmlintOut}}};
    for (Tool &t : tools) {
        if (QStandardPaths::findExecutable(t.program).isEmpty())
            continue;
        t.time = best(rounds, [&] { return runProgram(t.program, t.args, tmp.path()); });
    }

    // By MD5 engine (0 libcrypto, 1 Qt) and width (0: one thread or worker,
    // 1: eight). md5sum runs in every round beside them, so each ratio
    // compares times taken under the same load. The first round warms up.
    const AuxFile::Md5Engine engines[2] = {AuxFile::Md5Engine::Libcrypto, AuxFile::Md5Engine::Qt};
    const char *const engineNames[2] = {"libcrypto MD5", "Qt MD5"};
    const AuxFile::Md5Engine kept = AuxFile::md5Engine();
    double md5sum = 1e30;
    double plain[2][2] = {{1e30, 1e30}, {1e30, 1e30}}, ours[2][2] = {{1e30, 1e30}, {1e30, 1e30}};
    bool searchFailed[2][2] = {{false, false}, {false, false}};
    int pairs[2][2] = {{0, 0}, {0, 0}};
    for (int r = 0; r <= rounds; ++r) {
        const double m = BenchDigest::md5sumSeconds(files);
        if (m < 0) {
            std::printf("md5sum could not be run\n");
            return 1;
        }
        if (r > 0)
            md5sum = qMin(md5sum, m);
        for (int e : {0, 1}) {
            AuxFile::setMd5Engine(engines[e]);
            for (int i : {0, 1}) {
                const double p = BenchDigest::plainThreadSeconds(files, i ? 8 : 1);
                if (p < 0) {
                    std::printf("a file could not be hashed\n");
                    return 1;
                }
                if (r > 0)
                    plain[e][i] = qMin(plain[e][i], p);
            }
            for (int i : {0, 1}) {
                const double t = searchOnce(root, i ? 8 : 1, pairs[e][i]);
                searchFailed[e][i] = searchFailed[e][i] || t < 0;
                if (r > 0 && t >= 0)
                    ours[e][i] = qMin(ours[e][i], t);
            }
        }
    }
    AuxFile::setMd5Engine(kept);

    std::printf("files: %lld, bytes: %lld, rounds: %d\n", qint64(files.size()), BenchDigest::totalBytes(files),
                rounds);
    std::printf("md5sum: %.3f s\n", md5sum);
    for (const Tool &t : tools) {
        if (t.time < 0)
            std::printf("%s: not installed\n", t.name);
        else
            std::printf("%s: %.3f s\n", t.name, t.time);
    }
    int status = 0;
    for (int e : {0, 1}) {
        std::printf("%s%s: plain threads: 1: %.3f s, 8: %.3f s\n", engineNames[e],
                    engines[e] == kept ? " (the program's)" : "", plain[e][0], plain[e][1]);
        for (int i : {0, 1}) {
            const int workers = i ? 8 : 1;
            if (searchFailed[e][i]) {
                std::printf("  %d worker(s): the search ended abnormally\n", workers);
                status = 2;
                continue;
            }
            std::printf("  %d worker(s): %.3f s, %d pairs, ratio to md5sum %.3f, %.0f %% of %d plain thread(s)' rate",
                        workers, ours[e][i], pairs[e][i], ours[e][i] / md5sum, 100 * plain[e][i] / ours[e][i], workers);
            for (const Tool &t : tools) {
                if (t.time > 0)
                    std::printf(", to %s %.3f", t.name, ours[e][i] / t.time);
            }
            std::printf(workers > 1 ? " (goal >= 90 %%)\n" : " (goal <= 0.95 x md5sum)\n");
        }
    }
    std::printf("search time ratio libcrypto / Qt: 1 worker %.3f, 8 workers %.3f\n", ours[0][0] / ours[1][0],
                ours[0][1] / ours[1][1]);
    if (args.size() <= 1) // a picture is added to the generated tree only
        std::printf("%s\n", qPrintable(oneWorkItemLine(root, rounds)));
    if (args.size() <= 1)
        std::printf("%s\n", qPrintable(smallFilesLines(tmp.filePath(QStringLiteral("small")), 50000, rounds)));
    std::printf("%s\n", qPrintable(identicalFilesLine(tmp.filePath(QStringLiteral("identical")), 10000)));
    return status;
}
