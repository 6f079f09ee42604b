// Whole-program speed of the batch searches, as a user who runs
// "kivo -bcl" instead of a plain tool sees it. Each line is a ratio of wall
// times measured side by side in one run (warm cache, best of the rounds;
// the rounds alternate the runs that are compared, so a load that comes and
// goes on the machine reaches both alike):
//
//   byte file search, 1 worker     / md5sum over the same file list
//   byte file search, 8 workers    / xargs -P8 md5sum over the same list
//   byte file search, 8 workers    / 1 worker
//     each over the benchmark corpus (files of 10 to 190 KB, 15 a folder),
//     over the shapes of folders people keep (photo folders of 1, 2, 3 and
//     5 files of 2 to 8 MB; 16 files of 1 MiB; one 4 MiB file and 15 of
//     20 KB), over all those shapes as one tree (1.5 GB), and over 50,000
//     files of 64 B to 4 KiB in folders of 100
//   local-feature group search ("OPENCV_GROUP.12"), 8 workers / 1 worker,
//     over 240 folders of 5 pictures and over 180 archives of 4 or 5
//   byte file search of an empty folder / the program's start and exit
//
// and whether the data files saved with 1 and with 8 workers are byte for
// byte the same (for the byte file search, which files in the order the
// workers hash, else whether they hold the same items and pairs). Every run of kivo gets a fresh copy of one settings file
// (so nothing of an earlier run is loaded), the offscreen platform, and
// "-zud" with N_THREAD 8 for the 8-worker runs.
//
//   bench_batch_ratios [--kivo program] [--other program] [--corpus folder]
//                      [--rounds n]
//                      [--only bytes|shapes|group|archives|small|empty]
//
// The program defaults to the kivo beside this benchmark's folder (build/).
// The corpus is written to a temporary folder unless one is given (then it
// is written there once and used again by later runs). --other measures a
// second build (an earlier one) in the same rounds, for figures before and
// after a change under the same load, and says whether its data files are
// the same as this build's.
#include "BenchPictures.h"
#include "BenchTiming.h"
#include "app/AuxZip.h"
#include "bin/DataBinFile.h"
#include "core/NodeBinFile.h"
#include "core/ThreadDataLoad.h"
#include "support/PairPaths.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <cstdio>
#include <functional>

#include <sys/resource.h>

namespace {

const char *const kSuffixes[] = {"jpg", "png", "gif", "bmp"};

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray randomBytes(QRandomGenerator &gen, int size)
{
    QByteArray data((size + 3) / 4 * 4, Qt::Uninitialized);
    gen.fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
    data.truncate(size);
    return data;
}

// files of 10 to 190 KB (about 300 MB for 3,000) in folders of 15, one in
// ten a copy of an earlier file, or 64 B to 4 KiB in folders of 100, one in
// twenty a copy.
bool writeByteTree(const QString &root, int files, bool small)
{
    QRandomGenerator gen(small ? 11 : 7);
    QList<QByteArray> written;
    const int perFolder = small ? 100 : 15;
    for (int i = 0; i < files; ++i) {
        const QString dir = QStringLiteral("%1/set%2/f%3").arg(root).arg(i / (perFolder * 20)).arg(i / perFolder);
        if (i % perFolder == 0 && !QDir().mkpath(dir))
            return false;
        QByteArray data;
        if (!written.isEmpty() && gen.bounded(small ? 20 : 10) == 0)
            data = written.at(gen.bounded(int(written.size())));
        else
            data = randomBytes(gen, small ? 64 + gen.bounded(4096 - 64 + 1) : 10000 + gen.bounded(180000));
        if (!small || data.size() < 4096)
            written.append(data);
        if (!writeBytes(QStringLiteral("%1/b%2.%3").arg(dir).arg(i % perFolder).arg(kSuffixes[i % 4]), data))
            return false;
    }
    return true;
}

// The shapes of folders people keep, each in a folder of its own below
// root: files of random bytes (seed fixed), no two alike.
struct FolderShape
{
    const char *name;
    const char *what;
    int folders;
    QList<int> sizes; // of one folder's files; negative: a random size of 2 to 8 MB
};

const QList<FolderShape> &folderShapes()
{
    constexpr int kPhoto = -1;
    static const QList<FolderShape> shapes{
        {"photo1", "photo folders of 1 file of 2-8 MB", 60, {kPhoto}},
        {"photo2", "photo folders of 2 files of 2-8 MB", 30, {kPhoto, kPhoto}},
        {"photo3", "photo folders of 3 files of 2-8 MB", 20, QList<int>(3, kPhoto)},
        {"photo5", "photo folders of 5 files of 2-8 MB", 12, QList<int>(5, kPhoto)},
        {"mib16", "folders of 16 files of 1 MiB", 15, QList<int>(16, 1 << 20)},
        {"one4m", "folders of one 4 MiB file and 15 of 20 KB", 40, QList<int>{4 << 20} + QList<int>(15, 20000)},
    };
    return shapes;
}

bool writeShapes(const QString &root)
{
    QRandomGenerator gen(23);
    for (const FolderShape &shape : folderShapes()) {
        for (int f = 0; f < shape.folders; ++f) {
            const QString dir = QStringLiteral("%1/%2/f%3").arg(root, shape.name).arg(f, 3, 10, QLatin1Char('0'));
            if (!QDir().mkpath(dir))
                return false;
            for (int i = 0; i < shape.sizes.size(); ++i) {
                const int size = shape.sizes.at(i) < 0 ? 2000000 + gen.bounded(6000001) : shape.sizes.at(i);
                if (!writeBytes(QStringLiteral("%1/p%2.jpg").arg(dir).arg(i), randomBytes(gen, size)))
                    return false;
            }
        }
    }
    return true;
}

// groups folders of JPEG pictures, 800 x 600, pictures of them each (or
// pictures - 1 in every other group). Groups 4k and 4k+1 show the same
// scenes (the second saved at a lower quality), so they pair; the others
// show scenes of their own. As archives, each folder is packed into
// g<n>.zip and removed.
bool writeGroupTree(const QString &root, int groups, int pictures, bool archives)
{
    QList<int> folders;
    for (int g = 0; g < groups; ++g)
        folders << g;
    std::atomic<bool> ok{true};
    QtConcurrent::blockingMap(folders, [&](int g) {
        const QString dir = QStringLiteral("%1/g%2").arg(root).arg(g, 3, 10, QLatin1Char('0'));
        if (!QDir().mkpath(dir)) {
            ok = false;
            return;
        }
        const int scene = g % 4 == 1 ? g - 1 : g;
        const int count = archives && (g / 2) % 2 ? pictures - 1 : pictures;
        for (int j = 0; j < count; ++j) {
            const QImage img = benchPicture(800, 600, quint32(scene * 5 + j + 1));
            if (!img.save(QStringLiteral("%1/p%2.jpg").arg(dir).arg(j), "JPG", g % 4 == 1 ? 70 : 90))
                ok = false;
        }
        if (archives) {
            QString zip = dir + QStringLiteral(".zip");
            if (!testCreate(dir, zip) || !QDir(dir).removeRecursively())
                ok = false;
        }
    });
    return ok;
}

// CPU seconds of the programs started and waited for so far.
double childCpuSeconds()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// Wall and CPU seconds; CPU of the children here.
using Cost = BenchTiming::Timing;

// One program run; wall -1 when it failed. stdinFile (when given) is its input.
Cost runProcess(const QString &program, const QStringList &args, const QString &stdinFile = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    if (!stdinFile.isEmpty())
        p.setStandardInputFile(stdinFile);
    const double cpu = childCpuSeconds();
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    const bool done = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    Cost c{t.nsecsElapsed() / 1e9, childCpuSeconds() - cpu};
    if (!done) {
        std::fprintf(stderr, "%s %s failed: %s\n", qPrintable(program), qPrintable(args.join(' ')),
                     p.readAllStandardError().constData());
        c.wall = -1;
    }
    return c;
}

class Bench
{
public:
    // programs: the program measured, and another build to compare it with
    // in the same rounds (when given).
    Bench(QStringList programs, QString work) : programs(std::move(programs)), work(std::move(work)) {}

    bool writeSettings()
    {
        QDir().mkpath(work + "/dust");
        iniTemplate = work + "/template.ini";
        return writeBytes(iniTemplate, "[General]\nDUST_PATH=" + QFile::encodeName(work + "/dust")
                                           + "\nFRM_MODE_LIST=BIN_FILE, OPENCV_GROUP.12\nN_THREAD=8\n");
    }

    // Program p with a fresh copy of the settings; view 0 is the byte file
    // view, 1 the local-feature group view of set 12. An empty folder runs
    // only the start and the exit.
    Cost kivoRun(int p, int view, const QString &folder, int workers, const QString &saveTo = QString())
    {
        const QString ini = work + "/run.ini";
        QFile::remove(ini);
        if (!QFile::copy(iniTemplate, ini))
            return {-1, 0};
        QString list = QStringLiteral("exit");
        if (!folder.isEmpty()) {
            list = QStringLiteral("changeMode,%1,addData,%2,").arg(view).arg(folder);
            if (!saveTo.isEmpty())
                list += QStringLiteral("save,%1,").arg(saveTo);
            list += QStringLiteral("exit");
        }
        QStringList args{QStringLiteral("-ini"), ini};
        if (workers > 1)
            args << QStringLiteral("-zud");
        args << QStringLiteral("-bcl") << list;
        return runProcess(programs.at(p), args);
    }

    // The best of the rounds of each run, after one round that warms the
    // page cache; the runs alternate within a round.
    static bool bestOf(int rounds, const QList<std::function<Cost()>> &runs, QList<Cost> &best)
    {
        best = QList<Cost>(runs.size());
        for (int r = 0; r <= rounds; ++r) {
            for (qsizetype i = 0; i < runs.size(); ++i) {
                const Cost c = runs.at(i)();
                if (c.wall < 0)
                    return false;
                if (r > 0)
                    best[i].keepBest(c);
            }
        }
        return true;
    }

    // A byte file data file's items (path and digest) and pairs (the two
    // paths and the text), sorted: what a search found, whatever the order
    // it filed them in.
    static QStringList results(const QString &file)
    {
        DataBinFile d;
        {
            ThreadDataLoad load(&d, file);
            load.start();
            if (!load.wait() || !load.outcome().isDone())
                return {QStringLiteral("cannot be loaded")};
        }
        QStringList out;
        for (int i = 0; i < d.nodeCount(SetAll); ++i) {
            NodeBinFile copy;
            d.copyNode(d.nodeAt(i, SetAll), &copy);
            out << copy.strPath + QLatin1Char(' ') + QString::fromLatin1(copy.baMd5.toHex());
        }
        const QMap<QString, QByteArray> pairs = pairTexts(d, false);
        for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
            out << it.key() + QLatin1Char(' ') + QString::fromUtf8(it.value());
        out.sort();
        d.clearCollection();
        return out;
    }

    static QString sameFiles(const QString &a, const QString &b)
    {
        QFile fa(a), fb(b);
        if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
            return QStringLiteral("a data file is missing");
        const QByteArray x = fa.readAll(), y = fb.readAll();
        if (x == y)
            return QStringLiteral("byte-identical (%1 bytes)").arg(x.size());
        QString why = QStringLiteral("not byte-identical (%1 and %2 bytes)").arg(x.size()).arg(y.size());
        // The byte file search files its items in the order the workers
        // hash them, and pairs in an order that differs from run to run.
        if (a.endsWith(QLatin1String(".bf.kivo"))) {
            const QStringList ra = results(a);
            why += ra == results(b) ? QStringLiteral(", the same %1 items and pairs").arg(ra.size())
                                    : QStringLiteral(", DIFFERENT items or pairs");
        }
        return why;
    }

    QString label(int p) const { return p == 0 ? QStringLiteral("") : QStringLiteral(" [other build]"); }

    void ratioLine(int p, const char *what, const Cost &ours, const Cost &ref, const char *refName, double goal) const
    {
        const double ratio = ours.wall / ref.wall;
        std::printf("%s%s: %.3f s (CPU %.2f s) / %s %.3f s (CPU %.2f s) = %.3f  (goal <= %.2f: %s)\n", what,
                    qPrintable(label(p)), ours.wall, ours.cpu, refName, ref.wall, ref.cpu, ratio, goal,
                    ratio <= goal ? "met" : "NOT met");
    }

    // The data file saved by program p with 1 and with 8 workers, and the
    // one of the other build with 1 worker.
    void sameLine(const QString &stem, const QString &suffix) const
    {
        std::printf("  data files, 1 and 8 workers: %s\n",
                    qPrintable(sameFiles(out(0, stem, 1, suffix), out(0, stem, 8, suffix))));
        if (programs.size() > 1) {
            std::printf("  data files, 1 worker, this and the other build: %s\n",
                        qPrintable(sameFiles(out(0, stem, 1, suffix), out(1, stem, 1, suffix))));
        }
    }

    QString out(int p, const QString &stem, int workers, const QString &suffix) const
    {
        return QStringLiteral("%1/%2-p%3-w%4%5").arg(work, stem).arg(p).arg(workers).arg(suffix);
    }

    // The 1-worker and the 8-worker run of each program, by program.
    QList<std::function<Cost()>> searches(int view, const QString &root, const QString &stem, const QString &suffix)
    {
        QList<std::function<Cost()>> runs;
        for (int p = 0; p < programs.size(); ++p) {
            for (int w : {1, 8})
                runs << [=] { return kivoRun(p, view, root, w, out(p, stem, w, suffix)); };
        }
        return runs;
    }

    // One tree of files: 1 worker against md5sum, 8 workers against md5sum,
    // against eight md5sums and against 1 worker. goalOne: the goal of the first ratio.
    bool bytes(const QString &root, int rounds, const QString &what, double goalOne)
    {
        const QStringList files = BenchTiming::imagesBelow(root); // every file, by name
        const QString list = work + "/bytes.list";
        if (!writeBytes(list, files.join(QLatin1Char('\0')).toUtf8()))
            return false;
        qint64 size = 0;
        for (const QString &f : files)
            size += QFileInfo(f).size();
        std::printf("%s: %lld files, %.1f MB\n", qPrintable(what), qlonglong(files.size()), size / 1e6);
        const QString n = QString::number(qMax<qsizetype>(1, files.size() / 64));
        QList<std::function<Cost()>> runs{[&] { return runProcess("xargs", {"-0", "md5sum"}, list); },
                                          [&] { return runProcess("xargs", {"-0", "-P8", "-n", n, "md5sum"}, list); }};
        runs << searches(0, root, "bytes", ".bf.kivo");
        QList<Cost> best;
        if (!bestOf(rounds, runs, best))
            return false;
        for (int p = 0; p < programs.size(); ++p) {
            ratioLine(p, "  byte file search, 1 worker", best[2 + 2 * p], best[0], "md5sum", goalOne);
            ratioLine(p, "  byte file search, 8 workers", best[3 + 2 * p], best[0], "md5sum", 0.3);
            ratioLine(p, "  byte file search, 8 workers", best[3 + 2 * p], best[1], "xargs -P8 md5sum", 1.0);
            ratioLine(p, "  byte file search, 8 workers", best[3 + 2 * p], best[2 + 2 * p], "1 worker", 0.5);
        }
        sameLine("bytes", ".bf.kivo");
        return true;
    }

    // 8 workers against 1 of each program.
    bool workers(const QString &root, int rounds, int view, const char *stem, const char *suffix, const char *what)
    {
        QList<Cost> best;
        if (!bestOf(rounds, searches(view, root, stem, suffix), best))
            return false;
        for (int p = 0; p < programs.size(); ++p)
            ratioLine(p, what, best[1 + 2 * p], best[2 * p], "1 worker", 0.5);
        sameLine(stem, suffix);
        return true;
    }

    bool empty(const QString &root, int rounds)
    {
        QList<std::function<Cost()>> runs;
        for (int p = 0; p < programs.size(); ++p)
            runs << [=] { return kivoRun(p, 0, QString(), 1); } << [=] { return kivoRun(p, 0, root, 1); };
        QList<Cost> best;
        if (!bestOf(rounds, runs, best))
            return false;
        for (int p = 0; p < programs.size(); ++p)
            ratioLine(p, "empty byte file search", best[1 + 2 * p], best[2 * p], "start and exit", 1.3);
        return true;
    }

private:
    QStringList programs;
    QString work;
    QString iniTemplate;
};

// Writes the part of the corpus once: a folder that holds the marker is
// taken as it is.
bool corpusPart(const QString &folder, const std::function<bool(const QString &)> &write)
{
    const QString marker = folder + "/.written";
    if (QFile::exists(marker))
        return true;
    QDir(folder).removeRecursively();
    QElapsedTimer t;
    t.start();
    if (!QDir().mkpath(folder) || !write(folder) || !writeBytes(marker, "done"))
        return false;
    std::printf("  wrote %s in %.1f s\n", qPrintable(folder), t.elapsed() / 1000.0);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"kivo", "The program.", "program"},
                       {"other", "Another build measured in the same rounds.", "program"},
                       {"corpus", "Folder of the corpus (kept).", "folder"},
                       {"rounds", "Rounds counted (default 3).", "n"},
                       {"only", "One of bytes, shapes, group, archives, small, empty.", "part"}});
    parser.process(app);
    QStringList programs{parser.isSet("kivo") ? parser.value("kivo")
                                              : QDir(app.applicationDirPath() + "/..").absoluteFilePath("kivo")};
    if (parser.isSet("other"))
        programs << parser.value("other");
    for (const QString &program : programs) {
        if (!QFileInfo(program).isExecutable()) {
            std::fprintf(stderr, "no program %s (give --kivo)\n", qPrintable(program));
            return 2;
        }
    }
    const int rounds = parser.isSet("rounds") ? qMax(1, parser.value("rounds").toInt()) : 3;
    const QString only = parser.value("only");
    QTemporaryDir tmp;
    const QString corpus = parser.isSet("corpus") ? QDir(parser.value("corpus")).absolutePath() : tmp.filePath("c");
    Bench bench(programs, tmp.path());
    if (!bench.writeSettings())
        return 1;
    QFile load("/proc/loadavg");
    std::printf("program %s%s, %d rounds, load average %s\n", qPrintable(programs.first()),
                programs.size() > 1 ? qPrintable(", other build " + programs.at(1)) : "", rounds,
                load.open(QIODevice::ReadOnly) ? load.readAll().trimmed().constData() : "unknown");
    std::fflush(stdout);

    struct Part
    {
        const char *name;
        std::function<bool(const QString &)> write;
        std::function<bool(const QString &)> measure;
    };
    const QList<Part> parts{
        {"bytes", [](const QString &f) { return writeByteTree(f, 3000, false); },
         [&](const QString &f) {
             return bench.bytes(f, rounds, QStringLiteral("byte search corpus (10-190 KB, 15 a folder)"), 0.9);
         }},
        {"shapes", writeShapes,
         [&](const QString &f) {
             bool ok = true;
             for (const FolderShape &shape : folderShapes())
                 ok = bench.bytes(f + "/" + shape.name, rounds, QString::fromLatin1(shape.what), 0.9) && ok;
             return bench.bytes(f, rounds, QStringLiteral("all the shapes above as one tree"), 0.9) && ok;
         }},
        {"group", [](const QString &f) { return writeGroupTree(f, 240, 5, false); },
         [&](const QString &f) {
             return bench.workers(f, rounds, 1, "group", ".fst_g.kivo",
                                  "local-feature group search (240 folders of 5), 8 workers");
         }},
        {"archives", [](const QString &f) { return writeGroupTree(f, 180, 5, true); },
         [&](const QString &f) {
             return bench.workers(f, rounds, 1, "archives", ".fst_g.kivo",
                                  "local-feature group search (180 archives of 4 or 5), 8 workers");
         }},
        {"small", [](const QString &f) { return writeByteTree(f, 50000, true); },
         [&](const QString &f) {
             return bench.bytes(f, rounds, QStringLiteral("50,000 small files (64 B to 4 KiB, 100 a folder)"), 0.6);
         }},
        {"empty", [](const QString &) { return true; }, [&](const QString &f) { return bench.empty(f, rounds); }},
    };
    int status = 0;
    for (const Part &p : parts) {
        if (!only.isEmpty() && only != QLatin1String(p.name))
            continue;
        const QString folder = corpus + "/" + p.name;
        if (!corpusPart(folder, p.write)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(folder));
            return 1;
        }
        // The marker is no picture; the searches pass it over, md5sum's list leaves it out.
        if (!p.measure(folder))
            status = 2;
        std::fflush(stdout);
    }
    return status;
}
