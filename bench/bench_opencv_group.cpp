// The local-feature Group search ("OPENCV_GROUP", FAST) over six folders of
// generated photo-sized pictures, as a result view sees it: the window's
// thread asks the collection for each new pair's items (as a table row is
// made) and for its pair count on a 5 ms timer (as the status line is
// made), and the longest gap between two timer ticks is the longest time
// the window could not answer.
//
//   bench_opencv_group [families] [rounds]
//
// The pictures (default 40 families) are written to a temporary folder in
// six folders, one per variant of a family: originals, copies of them (saved
// again as JPEG), half size, strongly recompressed, brightened and cropped
// (JPEG 1600 x 1200, every fourth family PNG 1024 x 768,
// tests/support/ImageFamilies.h); five more pictures, flat grey, give no
// fingerprint; and a zip archive holds the originals and a text.
//
// Printed: the search's wall time (best of the rounds) as a ratio to
// fingerprinting every picture of the folders once on one thread in the
// same run, how
// often each picture was fingerprinted (mean and most; the first picture of
// each group's sample is fingerprinted by the search's worker and again by
// the completion at the group's first comparison), the longest GUI stall
// (target <= 100 ms) and the pairs found.
#include "BenchTiming.h"

#include "app/IniMng.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVGroup.h"
#include "localfeature/ThreadOpenCVSearch.h"
#include "support/DecodeProbe.h"
#include "support/ImageFamilies.h"
#include "support/ZipWriter.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

using namespace BenchTiming;

const char *const kFolders[] = {"originals", "copies", "half", "quality", "brighter", "cropped"};

// The families' variants, one folder each, and the flat pictures.
bool writeFolders(const QString &root, int families)
{
    const QString made = root + "/made";
    writeBenchFamilies(made, families, ImageFamilies::writeFamilyWithCrop);
    const QStringList all = imagesBelow(made);
    for (const char *f : kFolders)
        QDir().mkpath(root + "/groups/" + f);
    for (const QString &path : all) {
        const QString variant = kindOf(path);
        const int k = variant == "a" ? 0 : variant == "b" ? 2 : variant == "c" ? 3 : variant == "d" ? 4 : 5;
        const QString name = QFileInfo(path).fileName();
        if (!QFile::copy(path, root + "/groups/" + kFolders[k] + "/" + name))
            return false;
        // Saved again, so that each file has a picture of its own to count.
        if (k == 0 && !QImage(path).save(root + "/groups/copies/" + QFileInfo(path).completeBaseName() + "_copy.jpg",
                                         "JPG", 95))
            return false;
    }
    // The originals once more (saved again) in an archive that also holds
    // a text.
    QList<ZipWriter::Entry> members{{"readme.txt", "not a picture"}};
    for (const QString &name : QDir(root + "/groups/originals").entryList(QDir::Files, QDir::Name)) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!QImage(root + "/groups/originals/" + name).save(&buffer, "JPG", 85))
            return false;
        members.append({QFileInfo(name).completeBaseName() + ".jpg", bytes});
    }
    if (!ZipWriter::makeZip(root + "/groups/originals.zip", members))
        return false;
    QImage flat(800, 600, QImage::Format_RGB32);
    for (int i = 0; i < 5; ++i) {
        flat.fill(qRgb(100 + 10 * i, 100 + 10 * i, 100 + 10 * i));
        if (!flat.save(root + QString("/groups/%1/flat%2.png").arg(kFolders[i]).arg(i)))
            return false;
    }
    return true;
}

struct Outcome
{
    Timing spent;
    qint64 longestStallMs = 0;
    int fingerprints = 0;
    int pictures = 0;
    int most = 0;
    int pairs = 0;
};

Outcome groupSearch(const QString &root)
{
    DataOpenCVGroup d;
    auto config = ImgFeatureOpenCV::ofParameterSet(2);
    DecodeProbe probe(*config);
    d.setImgFeature(config.release());
    ThreadOpenCVGroup search(&d, {root}, false);

    Outcome out;
    QEventLoop loop;
    QObject view;
    QObject::connect(&search, &PipelineMaster::sig_newEdge, &view, [&d](Edge *e) {
        QList<Node *> ends;
        d.nodesOfEdge(e, ends);
    });
    QObject::connect(&search, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    tick.setInterval(5);
    QElapsedTimer gap;
    QObject::connect(&tick, &QTimer::timeout, &view, [&] {
        out.longestStallMs = qMax(out.longestStallMs, gap.restart());
        d.edgeCount(SetAll);
    });
    out.spent = timed([&] {
        gap.start();
        tick.start();
        search.start();
        loop.exec();
        tick.stop();
    });
    if (!search.completed())
        std::fprintf(stderr, "search did not complete (reason %d)\n", search.abortReason());
    out.fingerprints = probe.total();
    out.pictures = probe.pictures();
    out.most = probe.most();
    out.pairs = d.edgeCount(SetAll);
    return out;
}

// Every picture fingerprinted once, one after the other.
Timing fingerprintSeconds(const QStringList &files)
{
    const auto config = ImgFeatureOpenCV::ofParameterSet(2);
    return timed([&] {
        for (const QString &f : files) {
            FeatureOpenCV out;
            ImgFeatureOpenCV::getFeatureFromFile(f, *config, &out);
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int families = argc > 1 ? qMax(1, atoi(argv[1])) : 40;
    const int rounds = argc > 2 ? qMax(1, atoi(argv[2])) : 2;
    IniMng::instance()->setDefaults();

    QTemporaryDir tmp;
    if (!writeFolders(tmp.path(), families)) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return 1;
    }
    const QString root = tmp.path() + "/groups";
    QStringList files = imagesBelow(root);
    files.removeAll(root + "/originals.zip");
    std::printf("pictures: %lld in %zu folders (%d families, 5 flat) and %d in an archive\n",
                qlonglong(files.size()), std::size(kFolders), families, families);

    const QByteArray loadBefore = loadAverage();
    Timing once;
    Outcome best;
    for (int round = 0; round < rounds; ++round) {
        once.keepBest(fingerprintSeconds(files));
        const Outcome o = groupSearch(root);
        if (round == 0 || o.spent.wall < best.spent.wall)
            best = o;
        best.longestStallMs = qMax(best.longestStallMs, o.longestStallMs);
    }
    std::printf("fingerprint each picture once (1 thread): %.2f s (CPU %.2f s)\n", once.wall, once.cpu);
    std::printf("group search: %.2f s (%.2fx fingerprinting once), CPU %.2f s\n", best.spent.wall,
                best.spent.wall / once.wall, best.spent.cpu);
    std::printf("fingerprints per picture: mean %.2f, most %d (%d fingerprints of %d pictures)\n",
                best.pictures ? double(best.fingerprints) / best.pictures : 0.0, best.most, best.fingerprints,
                best.pictures);
    std::printf("longest GUI stall: %lld ms over all rounds (target <= 100 ms)\n", qlonglong(best.longestStallMs));
    std::printf("pairs: %d\n", best.pairs);
    std::printf("load average before %s, after %s\n", loadBefore.constData(), loadAverage().constData());
    return 0;
}
