// The local-feature File search over generated photo-sized pictures, for
// the File mode of the default mode list ("OPENCV_FILE.2", FAST) and for ORB
// (parameter set 7), against decoding the same files with QImageReader
// alone, in the same run; beside the colour file search on the same
// pictures.
//
//   bench_opencv_search [families] [rounds]
//
// The pictures (default 220 families of five, 1,100 files) are written to a
// temporary folder: a photo-like base picture (JPEG 1600 x 1200, every
// fourth family PNG 1024 x 768), a copy at half its size, a strongly
// recompressed JPEG, a brightened copy and a crop of its middle
// (tests/support/ImageFamilies.h).
//
// Printed per detector: the search times with 1 and 8 workers ("-zud",
// N_THREAD 8) as ratios to the decode-only times of the same thread count
// (each the best of the rounds, wall and CPU time), how many pairs differ
// between the 1- and the 8-worker search (0: the results do not depend on
// the worker count), and pair precision and recall against the families (a
// pair is right when both pictures are of one family; recall counts the ten
// pairs of each family). The load average is printed, since the times
// depend on what else runs on the machine.
#include "BenchTiming.h"

#include "app/IniMng.h"
#include "color/DataColorFile.h"
#include "color/ThreadColorSearch.h"
#include "core/Node.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVFile.h"
#include "localfeature/ThreadOpenCVSearch.h"
#include "support/ImageFamilies.h"
#include "support/PairPaths.h"

#include <QGuiApplication>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <cstdio>
#include <functional>

namespace {

using namespace BenchTiming;

struct Quality
{
    double precision = 0;
    double recall = 0;
};

Quality qualityOf(const QSet<QString> &pairs, int truth)
{
    int right = 0;
    for (const QString &p : pairs)
        right += familyOf(p.section('|', 0, 0)) == familyOf(p.section('|', 1, 1)) ? 1 : 0;
    return {pairs.isEmpty() ? 0.0 : double(right) / pairs.size(), truth ? double(right) / truth : 0.0};
}

// Runs the master to its end with the worker count; pairs receives the
// collection's pairs.
Timing searchSeconds(Data &d, PipelineMaster &search, int workers, QSet<QString> &pairs)
{
    PipelineConfig cfg = PipelineConfig::fromSettings();
    cfg.nWorkers = workers;
    search.setConfig(cfg);
    const Timing spent = timed([&] {
        search.start();
        search.wait();
    });
    if (!search.completed())
        std::fprintf(stderr, "search did not complete (reason %d)\n", search.abortReason());
    pairs = pairPaths(d, false);
    return spent;
}

// Of the family pairs the search did not make: how many score below the
// link limit (the rest were never compared: not among the candidates, or an
// item without keypoints).
int missedBelowLimit(Data &d, const QSet<QString> &pairs)
{
    QMap<QString, Node *> byPath;
    for (int i = 0; i < d.nodeCount(SetAll); ++i) {
        Node copy;
        d.copyNode(d.nodeAt(i, SetAll), &copy);
        byPath.insert(copy.strPath, d.nodeAt(i, SetAll));
    }
    const float limit = float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE));
    const QStringList paths = byPath.keys();
    int below = 0;
    for (int i = 0; i < paths.size(); ++i) {
        for (int j = i + 1; j < paths.size() && familyOf(paths[j]) == familyOf(paths[i]); ++j) {
            if (pairs.contains(paths[i] + "|" + paths[j]))
                continue;
            float s = 0;
            d.compareFiles(byPath.value(paths[i]), byPath.value(paths[j]), &s);
            below += s < limit ? 1 : 0;
        }
    }
    return below;
}

Timing openCVSearch(const QString &root, int detectorSet, int workers, QSet<QString> &pairs, int *below)
{
    DataOpenCVFile d;
    auto *config = new ImgFeatureOpenCV();
    if (!config->selectDetector(detectorSet))
        std::fprintf(stderr, "detector set %d refused\n", detectorSet);
    d.setImgFeature(config);
    ThreadOpenCVFile search(&d, {root}, false);
    const Timing t = searchSeconds(d, search, workers, pairs);
    *below = missedBelowLimit(d, pairs);
    std::printf("  (%d workers: %d of %lld pictures with keypoints)\n", workers, d.nodeCount(SetAll),
                qlonglong(imagesBelow(root).size()));
    return t;
}

Timing colorSearch(const QString &root, int workers, QSet<QString> &pairs)
{
    DataColorFile d;
    ThreadColorFile search(&d, {root}, false);
    return searchSeconds(d, search, workers, pairs);
}

void report(const char *title, const QStringList &files, int rounds, int truth,
            const std::function<Timing(int, QSet<QString> &)> &search, const int *below = nullptr)
{
    std::printf("%s\n", title);
    Timing dec1, dec8, s1, s8;
    QSet<QString> pairs1, pairs8;
    for (int round = 0; round < rounds; ++round) {
        dec1.keepBest(decodeSeconds(files, 1));
        s1.keepBest(search(1, pairs1));
        dec8.keepBest(decodeSeconds(files, 8));
        s8.keepBest(search(8, pairs8));
    }
    const QSet<QString> differ = (pairs1 - pairs8) + (pairs8 - pairs1);
    const Quality q = qualityOf(pairs8, truth);
    std::printf("  decode only (QImageReader): 1 thread %.2f s, 8 threads %.2f s (CPU %.2f s, %.2f s)\n", dec1.wall,
                dec8.wall, dec1.cpu, dec8.cpu);
    std::printf("  search: 1 worker %.2f s (%.2fx decode, target <= 1.3x), 8 workers %.2f s (%.2fx decode, target "
                "<= 1.5x)\n",
                s1.wall, s1.wall / dec1.wall, s8.wall, s8.wall / dec8.wall);
    std::printf("  search CPU: 1 worker %.2f s (%.2fx decode), 8 workers %.2f s (%.2fx decode)\n", s1.cpu,
                s1.cpu / dec1.cpu, s8.cpu, s8.cpu / dec8.cpu);
    std::printf("  pairs: %lld found; precision %.3f, recall %.3f; differing between 1 and 8 workers: %lld "
                "(target 0)\n",
                qlonglong(pairs8.size()), q.precision, q.recall, qlonglong(differ.size()));
    if (below)
        std::printf("  family pairs missed: %lld, of which %d score below the link limit\n",
                    qlonglong(truth - qRound(q.recall * truth)), *below);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int families = argc > 1 ? qMax(1, atoi(argv[1])) : 220;
    const int rounds = argc > 2 ? qMax(1, atoi(argv[2])) : 2;
    useEightWorkerSettings();

    QTemporaryDir tmp;
    const QString root = tmp.path() + "/pictures";
    const double genSeconds = writeBenchFamilies(root, families, ImageFamilies::writeFamilyWithCrop);
    const QStringList files = imagesBelow(root);
    std::printf("pictures: %lld in %.1f s (%d families of five)\n", qlonglong(files.size()), genSeconds, families);
    const int truth = families * 10;

    const QByteArray loadBefore = loadAverage();
    decodeSeconds(files, 8); // file cache warm
    for (const auto &[title, set] : {std::pair<const char *, int>{"OPENCV_FILE.2 (FAST)", 2}, {"OPENCV_FILE.7 (ORB)", 7}}) {
        int below = 0;
        report(
            title, files, rounds, truth,
            [&, set = set](int workers, QSet<QString> &pairs) { return openCVSearch(root, set, workers, pairs, &below); },
            &below);
    }
    report("CF (colour file search, for comparison)", files, rounds, truth,
           [&](int workers, QSet<QString> &pairs) { return colorSearch(root, workers, pairs); });
    std::printf("load average before %s, after %s\n", loadBefore.constData(), loadAverage().constData());
    return 0;
}
