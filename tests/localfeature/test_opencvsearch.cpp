// The local-feature searches, rechecks and pair rebuild on generated
// picture families: what each kind takes as its items, what is paired,
// that the worker count changes nothing, a worker failure, an early stop
// and what a recheck and a rebuild change.
#include "app/AuxFile.h"
#include "app/AuxZip.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "core/Edge.h"
#include "core/DataFileWriter.h"
#include "core/Node.h"
#include "core/NodeOpenCVGroup.h"
#include "core/SamplingOpenCV.h"
#include "features/FeatureList.h"
#include "core/NodeOpenCVFile.h"
#include "core/ThreadDataLoad.h"
#include "core/ThreadDataSave.h"
#include "features/GrpSimType.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVFile.h"
#include "localfeature/DataOpenCVGroup.h"
#include "localfeature/OpenCVContent.h"
#include "localfeature/OpenCVPairParts.h"
#include "localfeature/ThreadOpenCVReEdge.h"
#include "localfeature/ThreadOpenCVSearch.h"
#include "pipeline/ContentSearch.h"
#include "pipeline/FolderFiles.h"
#include "support/DecodeProbe.h"
#include "support/GroupFolders.h"
#include "support/ImageFamilies.h"
#include "support/MasterRun.h"
#include "support/OddFiles.h"
#include "support/PairPaths.h"
#include "support/ReadGate.h"
#include "support/StderrCapture.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <utility>
#include <memory>
#include <new>
#include <stdexcept>

#include <unistd.h>

namespace {

// FAST, the detector of the default File mode.
constexpr int kFast = 2;

template <class D>
std::unique_ptr<D> collection()
{
    auto d = std::make_unique<D>();
    auto *config = new ImgFeatureOpenCV();
    config->selectDetector(kFast);
    d->setImgFeature(config);
    return d;
}

std::unique_ptr<Data> collectionOf(OpenCVKind kind)
{
    switch (kind) {
    case OpenCVKind::File: return collection<DataOpenCVFile>();
    case OpenCVKind::DirFull: return collection<DataOpenCVDirFull>();
    case OpenCVKind::DirPlain: return collection<DataOpenCVDirPlain>();
    case OpenCVKind::Group: return collection<DataOpenCVGroup>();
    }
    return nullptr;
}

// The search of the kind over the folder.
std::unique_ptr<SearchMaster> searchOf(OpenCVKind kind, Data *d, const QString &root)
{
    switch (kind) {
    case OpenCVKind::File: return std::make_unique<ThreadOpenCVFile>(d, QStringList{root}, false);
    case OpenCVKind::DirFull: return std::make_unique<ThreadOpenCVDirFull>(d, QStringList{root}, false);
    case OpenCVKind::DirPlain: return std::make_unique<ThreadOpenCVDirPlain>(d, QStringList{root}, false);
    case OpenCVKind::Group: return std::make_unique<ThreadOpenCVGroup>(d, QStringList{root}, false);
    }
    return nullptr;
}

// The items' paths relative to root, sorted.
QStringList itemPaths(const Data &d, const QString &root)
{
    QStringList out;
    for (int i = 0; i < d.nodeCount(SetAll); ++i) {
        Node copy;
        d.copyNode(d.nodeAt(i, SetAll), &copy);
        out << QDir(root).relativeFilePath(copy.strPath);
    }
    out.sort();
    return out;
}

bool samePictureFamily(const QString &pair)
{
    const auto family = [](const QString &p) { return QFileInfo(p).fileName().section('_', 0, 0); };
    return family(pair.section('|', 0, 0)) == family(pair.section('|', 1, 1));
}

// A content whose every read fails: the worker dies while producing.
class FailingContent : public ItemContent
{
public:
    explicit FailingContent(bool badAlloc) : bBadAlloc(badAlloc) {}
    Node *blank() const override { return new Node(); }
    QString itemClass(const QString &) const override { return QStringLiteral("NodeOpenCVFile"); }
    QString featureCall() const override { return QStringLiteral("ImgFeatureOpenCV::getFeature()"); }
    bool itemsAreFiles() const override { return true; }
    std::unique_ptr<Node> read(const QString &, const QStringList &, bool, PassedOver *, NoFingerprint *) const override
    {
        if (bBadAlloc)
            throw std::bad_alloc();
        throw std::runtime_error("unreadable");
    }
    bool sameContent(const Node &, const Node &) const override { return false; }
    void writeContent(Data &, Node *, const Node &) const override {}
    QStringList filesNow(const QString &) const override { return {}; }

private:
    bool bBadAlloc;
};

} // namespace

Q_DECLARE_METATYPE(GroupFolders::GroupOddity)

class TestOpenCVSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString families; // families f0..f3 of five pictures in two folders
    QString kinds;    // the tree of the kinds' items

private slots:
    void initTestCase()
    {
        IniMng::instance()->setDefaults();
        QVERIFY(tmp.isValid());
        families = tmp.path() + "/families";
        for (int f = 0; f < 4; ++f) {
            const QString folder = families + (f % 2 ? "/odd" : "/even");
            QCOMPARE(ImageFamilies::writeFamilyWithCrop(folder, QString("f%1").arg(f), 200 + f, 320, 240,
                                                        f % 2 ? "png" : "jpg")
                         .size(),
                     5);
        }
        // A holds images directly and below; B one image; Z no image but two
        // archives and a sub-folder C with images; E nothing to fingerprint.
        kinds = tmp.path() + "/kinds";
        auto picture = [](const QString &path, quint32 seed) {
            QDir().mkpath(QFileInfo(path).path());
            return ImageFamilies::basePicture(seed, 160, 120).save(path);
        };
        QVERIFY(picture(kinds + "/A/a.jpg", 1));
        QVERIFY(picture(kinds + "/A/sub/b.jpg", 2));
        QVERIFY(picture(kinds + "/B/c.png", 3));
        QVERIFY(picture(kinds + "/Z/C/d.jpg", 4));
        QVERIFY(picture(tmp.path() + "/packed/x1.jpg", 5));
        QVERIFY(picture(tmp.path() + "/packed/x2.jpg", 6));
        QString x = kinds + "/Z/x.zip", y = kinds + "/Z/y.ZIP";
        QVERIFY(testCreate(tmp.path() + "/packed", &x));
        QVERIFY(QFile::copy(x, y));
        QDir().mkpath(kinds + "/E");
        QFile text(kinds + "/E/notes.txt");
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no image") > 0);
    }
    void init() { IniMng::instance()->setDefaults(); }

    void itemsOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("file") << int(OpenCVKind::File) << QStringList{"A/a.jpg", "A/sub/b.jpg", "B/c.png", "Z/C/d.jpg"};
        QTest::newRow("dir full") << int(OpenCVKind::DirFull) << QStringList{"A", "B", "Z/C"};
        QTest::newRow("dir plain") << int(OpenCVKind::DirPlain) << QStringList{"A", "B", "Z/C"};
        QTest::newRow("group") << int(OpenCVKind::Group) << QStringList{"A", "B", "Z/C", "Z/x.zip", "Z/y.ZIP"};
    }
    void itemsOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, items);
        const auto k = OpenCVKind(kind);
        std::unique_ptr<Data> d = collectionOf(k);
        const std::unique_ptr<SearchMaster> m = searchOf(k, d.get(), kinds);
        const Run r = runToEnd(*m, 2);
        QVERIFY(r.completed);
        QCOMPARE(itemPaths(*d, kinds), items);
        // Every work item is counted once, the range reached exactly.
        QCOMPARE(m->progVal(), m->progRange());
    }

    // Flat pictures (all black, all white, all grey) have no keypoints: a
    // file item of one, and a folder item whose pictures give none, are not
    // made, and the search counts the pictures so left out. A group keeps
    // them as pictures without a match.
    void picturesWithoutFingerprintAreCounted_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("noFingerprint");
        QTest::newRow("file") << int(OpenCVKind::File) << QStringList{"G/a.jpg"} << 3;
        QTest::newRow("dir full") << int(OpenCVKind::DirFull) << QStringList{"G"} << 2;
        QTest::newRow("dir plain") << int(OpenCVKind::DirPlain) << QStringList{"G"} << 2;
        QTest::newRow("group") << int(OpenCVKind::Group) << QStringList{"F", "G"} << 0;
    }
    void picturesWithoutFingerprintAreCounted()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, items);
        QFETCH(int, noFingerprint);
        const QString root = tmp.path() + "/flat";
        auto flat = [](const QString &path, QRgb colour) {
            QDir().mkpath(QFileInfo(path).path());
            QImage img(160, 120, QImage::Format_RGB32);
            img.fill(colour);
            return QFileInfo::exists(path) || img.save(path);
        };
        QVERIFY(flat(root + "/F/black.png", qRgb(0, 0, 0)) && flat(root + "/F/white.png", qRgb(255, 255, 255)));
        QVERIFY(flat(root + "/G/grey.png", qRgb(128, 128, 128)));
        QVERIFY(QFileInfo::exists(root + "/G/a.jpg") || ImageFamilies::basePicture(7, 160, 120).save(root + "/G/a.jpg"));
        const auto k = OpenCVKind(kind);
        std::unique_ptr<Data> d = collectionOf(k);
        const std::unique_ptr<SearchMaster> m = searchOf(k, d.get(), root);
        QVERIFY(runToEnd(*m, 2).completed);
        QCOMPARE(itemPaths(*d, root), items);
        QCOMPARE(m->noFingerprint(), noFingerprint);
    }

    // The pictures without a fingerprint are named with the reason: on the
    // error stream the first five of each reason, in the log each one. A
    // plain-check folder is read by its first picture only.
    void picturesWithoutFingerprintAreNamed_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("reasons"); // error-stream lines, "@" the folder
        const QString large = "No fingerprint for 1 picture too large to decode within the memory bound: @/big.png";
        const QString flat = "No fingerprint for 1 picture without keypoints: @/flat.png";
        const QString broken = "No fingerprint for 1 picture that cannot be decoded: @/broken.png";
        QTest::newRow("file") << int(OpenCVKind::File) << QStringList{large, flat, broken};
        QTest::newRow("dir full") << int(OpenCVKind::DirFull) << QStringList{large, flat, broken};
        QTest::newRow("dir plain") << int(OpenCVKind::DirPlain) << QStringList{large};
    }
    void picturesWithoutFingerprintAreNamed()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, reasons);
        const QString root = tmp.path() + "/named-" + QTest::currentDataTag();
        const QString folder = root + "/G";
        QVERIFY(QDir().mkpath(folder));
        // 1200 x 1200 x 4 bytes is above a bound of 2 MB; the others fit.
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(2);
        const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
        QVERIFY(ImageFamilies::basePicture(3, 1200, 1200).save(folder + "/big.png"));
        QImage grey(160, 120, QImage::Format_RGB32);
        grey.fill(qRgb(128, 128, 128));
        QVERIFY(grey.save(folder + "/flat.png"));
        QVERIFY(TestFiles::writeFile(folder + "/broken.png", "not a picture at all"));

        const QString logPath = root + "/log.txt";
        IniMng::instance()->setBool(B_LOG, true);
        LogMng::create(logPath);
        const auto closeLog = qScopeGuard([] { LogMng::destroy(); });
        const auto k = OpenCVKind(kind);
        std::unique_ptr<Data> d = collectionOf(k);
        const std::unique_ptr<SearchMaster> m = searchOf(k, d.get(), root);
        StderrCapture err;
        QVERIFY(runToEnd(*m, 2).completed);
        const QStringList lines = err.lines();
        LogMng::destroy();
        QCOMPARE(d->nodeCount(SetAll), 0);
        QCOMPARE(m->noFingerprint(), 3);
        for (QString &line : reasons)
            line.replace('@', folder);
        QCOMPARE(lines, reasons);
        // The log has one line per picture named, with its reason.
        const QStringList log = TestFiles::readLines(logPath);
        for (const QString &line : reasons) {
            const QString path = line.section(": ", 1);
            const QString why = line.contains("too large") ? "too large to decode within the memory bound"
                                : line.contains("keypoints") ? "no keypoints"
                                                             : "not decodable";
            const QString logged = QString("No fingerprint, %1: %2").arg(why, path);
            QVERIFY2(std::any_of(log.begin(), log.end(), [&](const QString &l) { return l.endsWith(logged); }),
                     qPrintable(logged));
        }
    }

    // A group search fingerprints each picture of a group once: the worker
    // reads the folder or the archive's members whole and takes its sample
    // from that read, so the group's first comparison reads nothing again,
    // also when the group can store nothing of its completion (a picture no
    // one may open); g0 is compared with both other groups.
    void groupSearchFingerprintsEachPictureOnce_data()
    {
        QTest::addColumn<GroupFolders::GroupOddity>("odd");
        QTest::addColumn<int>("again"); // fingerprints beyond one a picture
        QTest::newRow("pictures only") << GroupFolders::GroupOddity::None << 0;
        QTest::newRow("a damaged picture") << GroupFolders::GroupOddity::DamagedPicture << 0;
        QTest::newRow("a picture no one opens") << GroupFolders::GroupOddity::NoOneOpens << 0;
        QTest::newRow("zip with a text member") << GroupFolders::GroupOddity::ZipWithText << 0;
    }
    void groupSearchFingerprintsEachPictureOnce()
    {
        QFETCH(GroupFolders::GroupOddity, odd);
        QFETCH(int, again);
        QTemporaryDir dir;
        const QStringList groups = GroupFolders::writeOddGroups(dir.path() + "/made", odd);
        if (groups.isEmpty() && odd == GroupFolders::GroupOddity::NoOneOpens)
            QSKIP("no file here that is regular and opens for no one");
        QCOMPARE(groups.size(), qsizetype(3));
        const QString root = dir.path() + "/groups";
        QVERIFY(QDir().mkpath(root));
        for (const QString &g : groups)
            QVERIFY(QDir().rename(g, root + "/" + QFileInfo(g).fileName()));
        IniMng::instance()->setInt(GRP_SIM_TYPE, FRIST);
        auto d = collection<DataOpenCVGroup>();
        DecodeProbe probe(*d->imgFeature());
        ThreadOpenCVGroup search(d.get(), {root}, false);
        QVERIFY(runToEnd(search).completed);
        QCOMPARE(d->nodeCount(SetAll), 3);
        QCOMPARE(probe.pictures(), 9);
        QCOMPARE(probe.total(), 9 + again);
        QCOMPARE(probe.most(), again ? 2 : 1);
    }

    // A worker reads a group whole, a folder or an archive: the item it
    // files holds what the sample read gives (FRIST: the first picture;
    // BOUND2: two at each end), the whole read every picture's histogram, as
    // a read of every picture does; the collection would not store it when
    // a picture was there but could not be read.
    void groupWorkerReadsSampleAndWhole_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("noOneOpens");
        QTest::addColumn<bool>("archive");
        for (bool archive : {false, true}) {
            const char *kind = archive ? "archive" : "folder";
            QTest::addRow("%s, first picture", kind) << int(FRIST) << false << archive;
            QTest::addRow("%s, two at each end", kind) << int(BOUND2) << false << archive;
        }
        QTest::newRow("folder, two at each end, a picture no one opens") << int(BOUND2) << true << false;
    }
    void groupWorkerReadsSampleAndWhole()
    {
        QFETCH(int, mode);
        QFETCH(bool, noOneOpens);
        QFETCH(bool, archive);
        QTemporaryDir dir;
        QString folder = dir.path() + "/g";
        QVERIFY(QDir().mkpath(folder));
        for (int i = 0; i < 6; ++i)
            QVERIFY(ImageFamilies::basePicture(quint32(500 + i), 200, 150).save(folder + QStringLiteral("/n%1.jpg").arg(i)));
        if (noOneOpens && !OddFiles::makeNoOneOpens(folder + "/n2b.jpg"))
            QSKIP("no file here that is regular and opens for no one");
        if (archive) {
            QVERIFY(QFile::copy(folder + "/n0.jpg", folder + "/n0 again.jpg")); // two members alike
            QVERIFY(GroupFolders::zipOf(folder, dir.path() + "/g.zip"));
            folder = dir.path() + "/g.zip";
        }
        const auto config = ImgFeatureOpenCV::ofParameterSet(kFast);
        const QStringList files = archive ? QStringList{folder} : FolderFiles::filesBelow(folder, true);
        QCOMPARE(files.size(), qsizetype(archive ? 1 : noOneOpens ? 7 : 6));
        const qsizetype pictures = archive ? 7 : files.size();
        const auto content = makeOpenCVContent({OpenCVKind::Group, config.get(), mode});
        const auto whole = makeOpenCVContent({OpenCVKind::Group, config.get(), int(FULL)});
        const std::unique_ptr<Node> sample = content->read(folder, files, false);
        WholeRead ahead;
        const std::unique_ptr<Node> filed = content->readAhead(folder, files, nullptr, nullptr, &ahead);
        const std::unique_ptr<Node> all = whole->read(folder, files, false);
        QVERIFY(sample && filed && all && ahead.item);
        const auto features = [](const std::unique_ptr<Node> &n) {
            return static_cast<const NodeOpenCVGroup &>(*n).lFeatures;
        };
        QCOMPARE(features(sample).size(), qsizetype(mode == FRIST ? 1 : 4));
        QVERIFY(equalFeatureOpenCVList(features(filed), features(sample)));
        QCOMPARE(static_cast<const NodeOpenCVGroup &>(*filed).lFileNames,
                 static_cast<const NodeOpenCVGroup &>(*sample).lFileNames);
        QCOMPARE(static_cast<const NodeOpenCVGroup &>(*ahead.item).lFileNames,
                 static_cast<const NodeOpenCVGroup &>(*sample).lFileNames);
        QCOMPARE(features(ahead.item).size(), pictures);
        QVERIFY(equalFeatureOpenCVList(features(ahead.item), features(all)));
        // The worker offers it only as the collection's rule allows.
        DataOpenCVGroup data;
        QCOMPARE(data.storable(*ahead.item), !noOneOpens);
    }

    // A picture of g0 leaves just before the worker reads the group and is
    // back before the pair stage completes g0 (when g1 arrives): the whole
    // read was refused when it was made, so the completion taken from it is
    // not stored (it would keep the empty histogram of a picture that is
    // there) and g0 keeps its sample.
    void groupWholeReadRefusedWhenReadIsNotStored()
    {
        QTemporaryDir dir;
        const QStringList family = ImageFamilies::writeFamily(dir.path() + "/made", "p", 41, 320, 240, "jpg");
        QCOMPARE(family.size(), qsizetype(4));
        const QString root = dir.path() + "/groups";
        const QString g0 = root + "/g0", g1 = root + "/g1";
        QVERIFY(QDir().mkpath(g0) && QDir().mkpath(g1));
        for (int i : {0, 1, 2})
            QVERIFY(QFile::copy(family.at(i), g0 + "/" + QFileInfo(family.at(i)).fileName()));
        for (int i : {0, 1, 3})
            QVERIFY(QFile::copy(family.at(i), g1 + "/" + QFileInfo(family.at(i)).fileName()));
        const QString away = g0 + "/p_c.jpg";
        const QString aside = dir.path() + "/aside.jpg";

        // A collection of no view samples by GRP_SIM_TYPE_DEF.
        IniMng::instance()->setInt(GRP_SIM_TYPE, FRIST);
        IniMng::instance()->setInt(GRP_SIM_TYPE_DEF, FRIST);
        const auto restore = qScopeGuard([] { IniMng::instance()->setDefaults(); });
        auto d = collection<DataOpenCVGroup>();
        DecodeProbe probe(*d->imgFeature());
        // The first decode is g0's first picture; a picture decoded a second
        // time is g1's first (the same picture), read after all of g0.
        std::atomic<int> moved{0};
        probe.setOnDecode([&] {
            if (moved == 0 && QDir().rename(away, aside))
                moved = 1;
            else if (moved == 1 && probe.most() >= 2 && QDir().rename(aside, away))
                moved = 2;
        });
        ThreadOpenCVGroup search(d.get(), {root}, false);
        QVERIFY(runToEnd(search, 1).completed);
        probe.setOnDecode({});
        QCOMPARE(moved.load(), 2);
        QCOMPARE(d->nodeCount(SetAll), 2);
        // g0's third picture was never fingerprinted in the run: its
        // completion came from the whole read.
        QCOMPARE(probe.pictures(), 3);
        QCOMPARE(pairPaths(*d, false).size(), qsizetype(1));

        Node *n0 = d->nodeByPath(g0);
        QVERIFY(n0);
        NodeOpenCVGroup copy;
        d->copyNode(n0, &copy);
        QCOMPARE(copy.lFileNames, (QStringList{"p_a.jpg", "p_b.jpg", "p_c.jpg"}));
        for (const FeatureOpenCV &f : std::as_const(copy.lFeatures))
            QVERIFY2(!f.isEmpty(), "an empty histogram was stored for a picture that is there");
        QList<FeatureOpenCV> expected;
        sampleDirFileFeaturesOpenCV(g0, copy.lFileNames, d->imgFeature(), &expected,
                                    copy.lFeatures.size() == 3 ? int(FULL) : int(FRIST));
        QVERIFY(equalFeatureOpenCVList(copy.lFeatures, expected));
    }

    // The data file of a group search is the same, byte for byte, with one
    // worker and with eight, and each folder group holds what its files
    // give: every histogram once it was compared (g0 with g3, g5 with
    // g6), else its sample. The workers read the folders whole and file
    // their samples; the pair stage completes the groups from those reads.
    void groupDataFileSameForAnyWorkerCount_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("first picture") << int(FRIST);
        QTest::newRow("two at each end") << int(BOUND2);
    }
    void groupDataFileSameForAnyWorkerCount()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString root = dir.path() + "/groups";
        // Seven folders of six pictures; g3 holds g0's, g6 g5's pictures
        // in another order of names; g4 also packed as an archive.
        for (int g = 0; g < 7; ++g) {
            const int family = g == 3 ? 0 : g == 6 ? 5 : g;
            const QString made = dir.path() + QStringLiteral("/made%1").arg(g);
            QStringList pictures = ImageFamilies::writeFamilyWithCrop(made, "p", quint32(300 + family), 240, 180, "jpg");
            QCOMPARE(pictures.size(), qsizetype(5));
            QVERIFY(ImageFamilies::basePicture(quint32(400 + family), 200, 150).save(made + "/q.jpg"));
            pictures << made + "/q.jpg";
            const QString folder = root + QStringLiteral("/g%1").arg(g);
            QVERIFY(QDir().mkpath(folder));
            for (int i = 0; i < pictures.size(); ++i) {
                const int name = g == 6 ? 5 - i : i;
                QVERIFY(QFile::copy(pictures.at(i), folder + QStringLiteral("/n%1.jpg").arg(name)));
            }
        }
        QVERIFY(GroupFolders::zipOf(root + "/g4", dir.path() + "/g4.zip"));
        QVERIFY(QDir().mkpath(root + "/archives"));
        QVERIFY(QFile::rename(dir.path() + "/g4.zip", root + "/archives/g4.zip"));
        IniMng::instance()->setInt(GRP_SIM_TYPE, mode);
        const auto restore = qScopeGuard([] { IniMng::instance()->setDefaults(); });

        QByteArray first;
        for (int workers : {1, 8}) {
            auto d = collection<DataOpenCVGroup>();
            ThreadOpenCVGroup search(d.get(), {root}, false);
            QVERIFY(runToEnd(search, workers).completed);
            QCOMPARE(d->nodeCount(SetAll), 8);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QString why;
            QCOMPARE(writeDataFile(&buffer, *d, true, DataFileProgress(), &why), DataFileResult::Done);
            if (workers == 1)
                first = bytes;
            else
                QVERIFY2(bytes == first, "the data files differ");
            int whole = 0;
            for (int i = 0; i < d->nodeCount(SetAll); ++i) {
                NodeOpenCVGroup copy;
                d->copyNode(d->nodeAt(i, SetAll), &copy);
                if (!copy.bIsDir)
                    continue;
                const bool all = copy.lFeatures.size() == copy.lFileNames.size();
                whole += all ? 1 : 0;
                QList<FeatureOpenCV> expected;
                sampleDirFileFeaturesOpenCV(copy.strPath, copy.lFileNames, d->imgFeature(), &expected,
                                            all ? int(FULL) : mode);
                QVERIFY2(equalFeatureOpenCVList(copy.lFeatures, expected), qPrintable(copy.strPath));
            }
            QVERIFY(whole >= 3);
            QVERIFY(pairPaths(*d, false).size() >= 2);
        }
    }

    // The pairs depend neither on the worker count nor on timing, and every
    // pair joins two pictures of one family.
    void filePairsSameForAnyWorkerCount_data()
    {
        QTest::addColumn<int>("detector");
        QTest::newRow("FAST") << kFast;
        QTest::newRow("ORB") << 7;
    }
    void filePairsSameForAnyWorkerCount()
    {
        QFETCH(int, detector);
        QSet<QString> first;
        for (int workers : {1, 4}) {
            DataOpenCVFile d;
            auto *config = new ImgFeatureOpenCV();
            QVERIFY(config->selectDetector(detector));
            d.setImgFeature(config);
            ThreadOpenCVFile search(&d, {families}, false);
            const Run r = runToEnd(search, workers);
            QVERIFY(r.completed);
            // Some small pictures may give no keypoint with a detector.
            QVERIFY(d.nodeCount(SetAll) >= 16);
            const QSet<QString> pairs = pairPaths(d, true);
            qInfo("%d workers: %d items, %d pairs", workers, d.nodeCount(SetAll), int(pairs.size()));
            QCOMPARE(r.newEdges, int(pairs.size()));
            for (const QString &p : pairs)
                QVERIFY2(samePictureFamily(p), qPrintable(p));
            if (workers == 1) {
                QVERIFY(pairs.size() >= 3);
                first = pairs;
            } else {
                QCOMPARE(pairs, first);
            }
        }
    }

    // A worker whose read throws ends the run abnormally, with the error
    // line, whatever the stage after it does.
    void workerFailureEndsAbnormally_data()
    {
        QTest::addColumn<bool>("badAlloc");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("exception") << false << "ERR: ";
        QTest::newRow("allocation") << true << "ERR: BAD ALLOC ";
    }
    void workerFailureEndsAbnormally()
    {
        QFETCH(bool, badAlloc);
        QFETCH(QString, prefix);
        auto d = collection<DataOpenCVFile>();
        ContentSearchMaster search(d.get(), {families}, false, std::make_unique<FailingContent>(badAlloc));
        useOpenCVPairParts(search, d.get(), OpenCVKind::File, OpenCVPairUse::Search);
        StderrCapture err;
        const Run r = runToEnd(search, 2);
        QVERIFY(!r.completed);
        QCOMPARE(r.reason, int(PipelineMaster::ABORT_STAGE_DIED));
        QVERIFY2(err.text().startsWith(prefix), qPrintable(err.text()));
        QCOMPARE(d->nodeCount(SetAll), 0);
    }

    // A collection that is not of the master's kind is refused as an
    // abnormal end, never searched as another kind.
    void collectionOfAnotherKindIsRefused()
    {
        auto d = collection<DataOpenCVDirFull>();
        ThreadOpenCVFile search(d.get(), {families}, false);
        StderrCapture err;
        const Run r = runToEnd(search);
        QVERIFY(!r.completed);
        QCOMPARE(d->nodeCount(SetAll), 0);
    }

    // A picture whose name is not UTF-8 is passed over, yet counts in its
    // folder as one that cannot be read: the folder score of two folders
    // that share the named picture is not that of exact copies.
    void passedOverFileCountsInItsFolder()
    {
        const QString root = tmp.path() + "/passedOver";
        QVERIFY(QDir().mkpath(root + "/d2") && QDir().mkpath(root + "/d3"));
        QVERIFY(QFile::copy(families + "/even/f0_a.jpg", root + "/d2/x.jpg"));
        QVERIFY(QFile::copy(families + "/even/f0_a.jpg", root + "/d3/x.jpg"));
        QFile picture(root + "/d2/x.jpg");
        QVERIFY(picture.open(QIODevice::ReadOnly));
        const QByteArray bytes = picture.readAll();
        const QByteArray bad = QFile::encodeName(root) + "/d3/y\xfe.jpg";
        QVERIFY(TestFiles::writeRaw(bad, bytes));
        const auto removeBad = qScopeGuard([&] { ::unlink(bad.constData()); });

        auto d = collection<DataOpenCVDirFull>();
        ThreadOpenCVDirFull search(d.get(), {root}, false);
        StderrCapture err;
        QVERIFY(runToEnd(search, 2).completed);
        QCOMPARE(search.passedOver(), 1);
        const QMap<QString, QByteArray> texts = pairTexts(*d, true);
        QCOMPARE(texts.keys(), QStringList{"d2|d3"});
        QCOMPARE(texts.value("d2|d3"), QByteArray("1.00/0.50"));
        Node *d3 = d->nodeByPath(root + "/d3");
        QVERIFY(d3);
        QCOMPARE(d3->fileNames(), (QStringList{"x.jpg", AuxFile::standInName("y\xfe.jpg")}));
    }

    // Stopped while the workers are at their 40th picture of 400 alike ones
    // (each is paired with all before it) and the walk waits for room in a
    // channel of four, the search returns though its stages waiting for room
    // would look at the stop flag only after a minute; what it made saves
    // and loads back alike.
    void earlyStopReturnsAtOnceAndSaves()
    {
        const int pictures = 400;
        constexpr int kStopAt = 40;
        const QString many = tmp.path() + "/many";
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(ImageFamilies::basePicture(7, 48, 36).save(&buffer, "PNG"));
        }
        for (int i = 0; i < pictures; ++i) {
            QFile f(many + QString("/%1/p%2.png").arg(i / 100).arg(i, 4, 10, QChar('0')));
            QDir().mkpath(QFileInfo(f).path());
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
        // From the kStopAt-th decode on, the workers wait until the stop was
        // asked for.
        std::atomic<int> decodes{0};
        ReadGate gate([&] { return ++decodes >= kStopAt; });
        auto d = collection<DataOpenCVFile>();
        ThreadOpenCVFile search(d.get(), {many}, false);
        const auto opened = qScopeGuard([&] { gate.open(); }); // before search waits for its threads
        PipelineConfig cfg = PipelineConfig::fromSettings();
        cfg.nWorkers = 2;
        cfg.nBufTarget = cfg.nBufNode = cfg.nBufEdge = 4;
        search.setConfig(cfg);
        search.setWaitStep(60000);
        search.start();
        QVERIFY(QTest::qWaitFor([&] { return gate.waiting() > 0; }, 60000));
        search.slotStop();
        gate.open();
        QVERIFY(search.wait(20000));
        QVERIFY(search.completed()); // a user stop is no abnormal end
        const int items = d->nodeCount(SetAll), pairs = d->edgeCount(SetAll);
        QVERIFY(items < pictures);

        const QString path = tmp.path() + "/stopped.kivo";
        ThreadDataSave save(d.get(), path, true);
        save.start();
        QVERIFY(save.wait(30000));
        QVERIFY(save.outcome().isDone());
        auto back = collection<DataOpenCVFile>();
        ThreadDataLoad load(back.get(), path);
        load.start();
        QVERIFY(load.wait(30000));
        QVERIFY(load.outcome().isDone());
        QCOMPARE(back->nodeCount(SetAll), items);
        QCOMPARE(back->edgeCount(SetAll), pairs);
    }

    // A re-target reads known files again: one whose picture changed takes
    // the new histogram under its path.
    void retargetTakesChangedFile()
    {
        const QString root = tmp.path() + "/retarget";
        QDir().mkpath(root);
        QVERIFY(QFile::copy(families + "/even/f0_a.jpg", root + "/p.jpg"));
        auto d = collection<DataOpenCVFile>();
        ThreadOpenCVFile first(d.get(), {root}, false);
        QVERIFY(runToEnd(first).completed);
        QCOMPARE(d->nodeCount(SetAll), 1);
        Node *item = d->nodeByPath(root + "/p.jpg");
        QVERIFY(item);
        QVERIFY(QFile::remove(root + "/p.jpg"));
        QVERIFY(QFile::copy(families + "/even/f2_a.jpg", root + "/p.jpg"));
        FeatureOpenCV expected;
        ImgFeatureOpenCV::getFeatureFromFile(root + "/p.jpg", *d->imgFeature(), &expected);
        ThreadOpenCVFile again(d.get(), {root}, true);
        QVERIFY(runToEnd(again).completed);
        QCOMPARE(d->nodeCount(SetAll), 1);
        NodeOpenCVFile copy;
        static_cast<const Data &>(*d).copyNode(item, &copy);
        QCOMPARE(copy.strPath, root + "/p.jpg");
        QVERIFY(copy.featOpenCV == expected);
        QVERIFY(d->nodeByPath(root + "/p.jpg") == item);
    }

    // A recheck drops a vanished file with its pairs; without repair a file
    // is never read again.
    void fileRecheckDropsVanished()
    {
        const QString copy = tmp.path() + "/recheck";
        QDir().mkpath(copy);
        for (const QString &n : QDir(families + "/even").entryList(QDir::Files))
            QVERIFY(QFile::copy(families + "/even/" + n, copy + "/" + n));
        auto d = collection<DataOpenCVFile>();
        ThreadOpenCVFile search(d.get(), {copy}, false);
        QVERIFY(runToEnd(search).completed);
        const int before = d->nodeCount(SetAll);
        QVERIFY(QFile::remove(copy + "/f0_a.jpg"));
        ThreadOpenCVFileReNode re(d.get(), {}, 0, false);
        const Run r = runToEnd(re);
        QVERIFY(r.completed);
        QCOMPARE(r.deleted.size(), 1);
        QCOMPARE(d->nodeCount(SetAll), before - 1);
        QCOMPARE(r.newEdges, 0);
        for (const QString &p : pairPaths(*d, true))
            QVERIFY(!p.contains("f0_a"));
        // Every item is one step.
        QCOMPARE(re.progVal(), before);
    }

    // A folder that gained an image is re-read: it leaves with its pairs and
    // comes back with the new name and new pairs.
    void dirRecheckTakesChangedFolder()
    {
        const QString root = tmp.path() + "/dirs";
        for (const char *dir : {"p", "q"}) {
            QDir().mkpath(root + "/" + dir);
            for (const char *n : {"f2_a.jpg", "f2_c.jpg"})
                QVERIFY(QFile::copy(families + "/even/" + n, root + "/" + dir + "/" + n));
        }
        auto d = collection<DataOpenCVDirFull>();
        ThreadOpenCVDirFull search(d.get(), {root}, false);
        QVERIFY(runToEnd(search).completed);
        QCOMPARE(d->nodeCount(SetAll), 2);
        QCOMPARE(d->edgeCount(SetAll), 1);
        QVERIFY(QFile::copy(families + "/even/f2_d.jpg", root + "/q/f2_d.jpg"));
        ThreadOpenCVDirFullReNode re(d.get(), {}, 0);
        const Run r = runToEnd(re);
        QVERIFY(r.completed);
        QCOMPARE(r.deleted.size(), 1);
        QCOMPARE(r.newEdges, 1);
        QCOMPARE(d->edgeCount(SetAll), 1);
        NodeOpenCVDir q;
        static_cast<const Data &>(*d).copyNode(d->nodeByPath(root + "/q"), &q);
        QCOMPARE(q.lFileNames.size(), 3);
    }

    // Dir Plain with DP_SIM_VAL_SINGLE: the first files decide, the stored
    // text is the whole folders' "s1/s2".
    void dirPlainFirstFilesDecide()
    {
        const QString root = tmp.path() + "/plain";
        const QStringList second{"f1_a.png", "f3_a.png"};
        for (int i = 0; i < 2; ++i) {
            const QString dir = root + QString("/%1").arg(i);
            QDir().mkpath(dir);
            QVERIFY(QFile::copy(families + "/even/f0_a.jpg", dir + "/0.jpg"));
            QVERIFY(QFile::copy(families + "/odd/" + second[i], dir + "/1.png"));
        }
        auto d = collection<DataOpenCVDirPlain>();
        ThreadOpenCVDirPlain search(d.get(), {root}, false);
        QVERIFY(runToEnd(search).completed);
        const QMap<QString, QByteArray> pairs = pairTexts(*d, true);
        QCOMPARE(pairs.keys(), QStringList{"0|1"});
        // The whole folders' comparison: the first files are one picture and
        // pair first, so the second files pair; both folders hold two files.
        auto histogram = [&](const QString &file) {
            FeatureOpenCV f;
            ImgFeatureOpenCV::getFeatureFromFile(root + file, *d->imgFeature(), &f);
            return f;
        };
        const FeatureOpenCV a0 = histogram("/0/0.jpg"), a1 = histogram("/0/1.png");
        const FeatureOpenCV b0 = histogram("/1/0.jpg"), b1 = histogram("/1/1.png");
        const float s00 = a0.similarity(&b0), s11 = a1.similarity(&b1);
        QVERIFY(s00 > a0.similarity(&b1) && s00 > a1.similarity(&b0) && s00 > s11);
        const float sum = s00 + s11;
        const float score = std::min(1.0f, float(double(sum) / 2));
        const QByteArray whole = QString::asprintf("%4.2f/%4.2f", score, score).toLatin1();
        QVERIFY(whole != "1.00/1.00"); // the second files differ
        QCOMPARE(pairs.first(), whole);
    }

    // A group whose folder changed keeps its place and its pair, which takes
    // the new text; without repair nothing is read again.
    void groupRecheckChangesInPlace()
    {
        const QString root = tmp.path() + "/groups";
        for (const char *g : {"g", "h"}) {
            QDir().mkpath(root + "/" + g);
            for (const char *n : {"f0_a.jpg", "f0_c.jpg", "f2_a.jpg"})
                QVERIFY(QFile::copy(families + "/even/" + n, root + "/" + g + "/" + n));
        }
        auto d = collection<DataOpenCVGroup>();
        ThreadOpenCVGroup search(d.get(), {root}, false);
        QVERIFY(runToEnd(search).completed);
        QCOMPARE(d->edgeCount(SetAll), 1);
        const QByteArray before = pairTexts(*d, true).value("g|h");
        QVERIFY(QFile::remove(root + "/h/f2_a.jpg"));
        QVERIFY(QFile::copy(families + "/odd/f1_b.png", root + "/h/f1_b.png"));
        for (bool repair : {false, true}) {
            ThreadOpenCVGroupReNode re(d.get(), {}, 0, repair);
            const Run r = runToEnd(re);
            QVERIFY(r.completed);
            QVERIFY(r.deleted.isEmpty());
            QCOMPARE(d->nodeCount(SetAll), 2);
            QCOMPARE(d->edgeCount(SetAll), 1);
            const QByteArray now = pairTexts(*d, true).value("g|h");
            if (!repair)
                QCOMPARE(now, before);
            else
                QVERIFY2(now != before, now.constData());
        }
    }

    // A full rebuild under another limit than the search's: every searched
    // pair stays with its text (its unchanged text reported), never dropped;
    // every two items of one KD-tree bucket that reach the new limit are
    // paired, with the collection's own file text. Lowered, the limit brings
    // new pairs.
    void rebuildKeepsSearchedPairs_data()
    {
        QTest::addColumn<double>("limit");
        QTest::addColumn<bool>("grows");
        QTest::newRow("same limit") << 0.7 << false;
        QTest::newRow("lowered") << 0.3 << true;
        QTest::newRow("raised") << 0.9 << false;
    }
    void rebuildKeepsSearchedPairs()
    {
        QFETCH(double, limit);
        QFETCH(bool, grows);
        auto d = collection<DataOpenCVFile>();
        ThreadOpenCVFile search(d.get(), {families}, false);
        QVERIFY(runToEnd(search).completed);
        const QMap<QString, QByteArray> before = pairTexts(*d, true);
        QVERIFY(!before.isEmpty());

        IniMng::instance()->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, limit);
        QMap<QString, QByteArray> expected = before;
        for (const QList<Node *> &bucket : d->bucketMembers()) {
            for (int i = 0; i + 1 < bucket.size(); ++i) {
                for (int j = i + 1; j < bucket.size(); ++j) {
                    NodeOpenCVFile a, b;
                    static_cast<const Data &>(*d).copyNode(bucket[i], &a);
                    static_cast<const Data &>(*d).copyNode(bucket[j], &b);
                    QString key = QFileInfo(a.strPath).fileName(), other = QFileInfo(b.strPath).fileName();
                    if (other < key)
                        std::swap(key, other);
                    key += "|" + other;
                    float s = -1;
                    const QByteArray text = d->compareFiles(bucket[i], bucket[j], &s);
                    if (float(limit) <= s && !expected.contains(key))
                        expected.insert(key, text);
                }
            }
        }

        ThreadOpenCVReEdge re(d.get(), {}, 0);
        const Run r = runToEnd(re);
        QVERIFY(r.completed);
        QVERIFY(r.deleted.isEmpty());
        const QMap<QString, QByteArray> after = pairTexts(*d, true);
        QCOMPARE(after, expected);
        QCOMPARE(after.size() > before.size(), grows);
        QCOMPARE(r.newEdges, int(after.size() - before.size()));
        QCOMPARE(r.updatedEdges, int(before.size()));
        QCOMPARE(r.updatedViews, 0);
        // A fresh search under the new limit makes every pair the rebuild
        // added.
        auto fresh = collection<DataOpenCVFile>();
        ThreadOpenCVFile again(fresh.get(), {families}, false);
        QVERIFY(runToEnd(again).completed);
        const QSet<QString> searched = pairPaths(*fresh, true);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (!before.contains(it.key()))
                QVERIFY2(searched.contains(it.key()), qPrintable(it.key()));
        }
    }
};

QTEST_MAIN(TestOpenCVSearch)
#include "test_opencvsearch.moc"
