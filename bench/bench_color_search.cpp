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
// count). Each time is the best of two rounds, as wall time and as the
// process's CPU time (which depends less on the machine's other load; the
// load average is printed too). Last, digests of all fingerprints and of all
// pairs with their texts, which a speed-up must leave as they are, and why
// the family pairs that were not found were missed: similarity below the
// link limit, or the two pictures in different buckets of the KD-tree (the
// search compares bucket mates only).
#include "BenchTiming.h"

#include "app/IniMng.h"
#include "color/DataColorFile.h"
#include "color/KDTreeColor.h"
#include "color/ThreadColorSearch.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "core/NodeColorFile.h"
#include "support/ImageFamilies.h"
#include "support/PairPaths.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QHash>
#include <QMap>
#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <cstdio>

namespace {

using namespace BenchTiming;

// What a run gave, beyond its pair set: digests of every fingerprint and of
// every pair with its text (equal digests: a change kept the results), and
// why family pairs were missed.
struct RunFacts
{
    QByteArray featureDigest;
    QByteArray pairDigest;
    int familyPairs = 0;
    int belowLimit = 0;         // similarity under the link limit
    int apart = 0;              // at or above it, but in different KD-tree buckets
    int together = 0;           // at or above it in one bucket, yet not paired
    QMap<QString, int> missedKinds; // "a-d" -> misses
    QMap<QString, int> belowKinds;
    float lowest = 1;
};

RunFacts factsOf(DataColorFile &d)
{
    RunFacts f;
    QMap<QString, Node *> byPath;
    QHash<Node *, int> bucketOf;
    const QList<KDTreeColorNode *> buckets = d.buckets();
    for (int i = 0; i < buckets.size(); ++i) {
        for (Node *n : d.bucketNodes(buckets[i])) {
            NodeColorFile copy;
            d.copyNode(n, &copy);
            byPath.insert(copy.strPath, n);
            bucketOf.insert(n, i);
        }
    }
    QCryptographicHash features(QCryptographicHash::Md5);
    for (auto it = byPath.cbegin(); it != byPath.cend(); ++it) {
        NodeColorFile copy;
        d.copyNode(it.value(), &copy);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QFileInfo(copy.strPath).fileName() << copy.featColor;
        features.addData(bytes);
    }
    f.featureDigest = features.result().toHex();

    // File names are the same in every run (the folder is not).
    const QMap<QString, QByteArray> byNames = pairTexts(d, true);
    QStringList texts;
    for (auto it = byNames.cbegin(); it != byNames.cend(); ++it)
        texts << it.key() + "|" + QString::fromLatin1(it.value());
    f.pairDigest = QCryptographicHash::hash(texts.join('\n').toUtf8(), QCryptographicHash::Md5).toHex();
    const QSet<QString> linked = pairPaths(d, false);

    const float limit = float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE));
    const QStringList paths = byPath.keys();
    for (int i = 0; i < paths.size(); ++i) {
        for (int j = i + 1; j < paths.size() && familyOf(paths[j]) == familyOf(paths[i]); ++j) {
            ++f.familyPairs;
            if (linked.contains(paths[i] + "|" + paths[j]))
                continue;
            Node *a = byPath.value(paths[i]), *b = byPath.value(paths[j]);
            const QString kinds = kindOf(paths[i]) + "-" + kindOf(paths[j]);
            ++f.missedKinds[kinds];
            float s = 0;
            d.compareFiles(a, b, &s);
            if (s < limit) {
                ++f.belowLimit;
                ++f.belowKinds[kinds];
                f.lowest = qMin(f.lowest, s);
            } else if (bucketOf.value(a) != bucketOf.value(b)) {
                ++f.apart;
            } else {
                ++f.together;
            }
        }
    }
    return f;
}

QString kindText(const QMap<QString, int> &m)
{
    QStringList parts;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        parts << QString("%1 %2").arg(it.key()).arg(it.value());
    return parts.isEmpty() ? QString("none") : parts.join(", ");
}

Timing searchSeconds(const QString &root, int workers, QSet<QString> &pairs, RunFacts *facts)
{
    DataColorFile d;
    ThreadColorFile search(&d, {root}, false);
    PipelineConfig cfg = PipelineConfig::fromSettings();
    cfg.nWorkers = workers;
    search.setConfig(cfg);
    QElapsedTimer t;
    const double cpu = cpuSeconds();
    t.start();
    search.start();
    search.wait();
    const Timing spent{t.elapsed() / 1000.0, cpuSeconds() - cpu};
    if (!search.completed())
        std::fprintf(stderr, "search did not complete (reason %d)\n", search.abortReason());
    pairs = pairPaths(d, false);
    *facts = factsOf(d);
    return spent;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int families = argc > 1 ? qMax(1, atoi(argv[1])) : 260;
    useEightWorkerSettings();

    QTemporaryDir tmp;
    const QString root = tmp.path() + "/pictures";
    const double genSeconds = writeBenchFamilies(root, families, [](const auto &...a) {
        return ImageFamilies::writeFamily(a...);
    });
    const QStringList files = imagesBelow(root);
    std::printf("pictures: %lld in %.1f s (%d families)\n", qlonglong(files.size()), genSeconds,
                families);

    const QByteArray loadBefore = loadAverage();
    decodeSeconds(files, 8); // file cache warm
    Timing dec1, dec8, s1, s8;
    QSet<QString> pairs1, pairs8;
    RunFacts facts1, facts8;
    for (int round = 0; round < 2; ++round) {
        dec1.keepBest(decodeSeconds(files, 1));
        s1.keepBest(searchSeconds(root, 1, pairs1, &facts1));
        dec8.keepBest(decodeSeconds(files, 8));
        s8.keepBest(searchSeconds(root, 8, pairs8, &facts8));
    }

    int right = 0;
    for (const QString &p : std::as_const(pairs8))
        right += familyOf(p.section('|', 0, 0)) == familyOf(p.section('|', 1, 1)) ? 1 : 0;
    const int truth = families * 6;
    const QSet<QString> differ = (pairs1 - pairs8) + (pairs8 - pairs1);
    std::printf("pairs: %lld found, %d right; precision %.3f, recall %.3f\n", qlonglong(pairs8.size()), right,
                pairs8.isEmpty() ? 0.0 : double(right) / pairs8.size(), double(right) / truth);
    std::printf("load average before %s, after %s\n", loadBefore.constData(), loadAverage().constData());
    std::printf("decode only (QImageReader): 1 thread %.2f s, 8 threads %.2f s (CPU %.2f s, %.2f s)\n", dec1.wall,
                dec8.wall, dec1.cpu, dec8.cpu);
    std::printf("CF search: 1 worker %.2f s (%.2fx decode), 8 workers %.2f s (%.2fx decode)\n", s1.wall,
                s1.wall / dec1.wall, s8.wall, s8.wall / dec8.wall);
    std::printf("CF search CPU: 1 worker %.2f s (%.2fx decode), 8 workers %.2f s (%.2fx decode)\n", s1.cpu,
                s1.cpu / dec1.cpu, s8.cpu, s8.cpu / dec8.cpu);
    std::printf("pairs differing between 1 and 8 workers: %lld\n", qlonglong(differ.size()));
    std::printf("fingerprint digest %s, pair digest %s (1 and 8 workers %s)\n", facts8.featureDigest.constData(),
                facts8.pairDigest.constData(),
                facts1.featureDigest == facts8.featureDigest && facts1.pairDigest == facts8.pairDigest ? "equal"
                                                                                                     : "DIFFER");
    std::printf("missed family pairs: %d of %d; %d below the link limit (lowest %.3f), %d at or above it but in "
                "different KD-tree buckets, %d in one bucket unpaired\n",
                facts8.belowLimit + facts8.apart + facts8.together, facts8.familyPairs, facts8.belowLimit,
                double(facts8.lowest), facts8.apart, facts8.together);
    std::printf("  missed by kinds: %s\n  below the limit by kinds: %s\n", qPrintable(kindText(facts8.missedKinds)),
                qPrintable(kindText(facts8.belowKinds)));
    std::printf("  recall if every family pair were compared: %.3f (the link limit alone)\n",
                facts8.familyPairs ? 1.0 - double(facts8.belowLimit) / facts8.familyPairs : 0.0);
    return 0;
}
