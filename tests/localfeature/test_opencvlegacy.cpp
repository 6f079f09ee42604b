// The readers of older local-feature data files: every version of the File,
// Dir Plain and Dir Full modes into an empty collection and by load-add,
// ids, pairs dropped with their items, base folder repair, LOAD_SAFE,
// placeholders from the cache folder, the colour layouts of the shared
// magics, refused magics (the Group mode takes none) and damaged, refused or
// stopped files that leave the collection and its cache key as they were.
#include "OpenCVLegacyFixture.h"
#include "OpenCVLegacyWriter.h"
#include "color/ColorLegacyWriter.h"
#include "support/LegacyDamage.h"
#include "support/LoadRun.h"

#include "color/DataColorDirFull.h"
#include "color/DataColorFile.h"
#include "core/DataFile.h"
#include "core/NodeList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace OpenCVLegacyFixture;
using LoadRun::load;
using LoadRun::Run;
namespace W = OpenCVLegacyWriter;

namespace {

const W::Hist histA{{1, 0.5}, {7, 0.5}};
const W::Hist histB{{2, 1.0}};
const W::Hist histC{{3, 0.25}, {40, 0.75}};

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    return LegacyFileWriter::saveBytes(path, bytes);
}

} // namespace

class TestOpenCVLegacy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadsEveryVersion_data();
    void loadsEveryVersion();
    void dropRules_data();
    void dropRules();
    void clashingIdsGetFreshIds_data();
    void clashingIdsGetFreshIds();
    void baseFolderRepair_data();
    void baseFolderRepair();
    void placeholders_data();
    void placeholders();
    void sharedMagicsByLayout_data();
    void sharedMagicsByLayout();
    void colourModesRefuseTheLocalFeatureLayout_data();
    void colourModesRefuseTheLocalFeatureLayout();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void stopChangesNothing();

private:
    QString itemPath(int mode, const QString &name) const;
    W::File standard(int mode, const QString &version) const;

    std::unique_ptr<QTemporaryDir> tmp;
    QString photos;
};

void TestOpenCVLegacy::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    useSettings(tmp->filePath("cache"));
    photos = tmp->filePath("photos");
    QVERIFY(QDir().mkpath(photos));
}

void TestOpenCVLegacy::cleanup()
{
    tmp.reset();
}

QString TestOpenCVLegacy::itemPath(int mode, const QString &name) const
{
    return photos + "/" + name + (mode == 13 ? ".png" : "");
}

// Items 5 (a), 9 (b), 12 (c); pairs 3 (a-b) and 4 (b-c); pair 6 names a and
// an item the file lacks; pair 8 has no links.
W::File TestOpenCVLegacy::standard(int mode, const QString &version) const
{
    W::File f = W::fileFor(W::magicOf(mode, version));
    LegacyFileWriter::fillStandard(f, photos, mode == 13 ? ".png" : "", QList<W::Hist>{histA, histB, histC}, histB);
    return f;
}

void TestOpenCVLegacy::loadsEveryVersion_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("version");
    for (int mode : {13, 14, 15})
        for (const char *v : {"4_0", "2_0", "1_0"})
            QTest::addRow("%s %s", modeName(mode).constData(), v) << mode << QString(v);
}

void TestOpenCVLegacy::loadsEveryVersion()
{
    QFETCH(int, mode);
    QFETCH(QString, version);
    const bool keepIds = version == "4_0";
    const bool progress = version != "1_0";
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(standard(mode, version).save(path));
    auto data = collectionOf(mode);

    const Run run = load(*data, path);
    QCOMPARE(run.ends, QStringList{"old.kivo load end"});
    QVERIFY(run.outcome.isDone());
    QCOMPARE(!run.ranges.isEmpty(), progress);
    QCOMPARE(!run.values.isEmpty(), progress);
    if (progress) {
        QCOMPARE(run.ranges.first(), (QPair<int, int>(0, 99)));
        QCOMPARE(run.ranges.last(), (QPair<int, int>(0, 99 + 3)));
    }

    QCOMPARE(idsOf(*data), keepIds ? (QList<int>{5, 9, 12}) : (QList<int>{0, 1, 2}));
    QCOMPARE(data->newNodeId(), keepIds ? 13 : 3);
    QCOMPARE(data->dirBase(), photos);

    const QList<W::Hist> hists{histA, histB, histC};
    QList<Node *> items;
    for (int i = 0; i < 3; ++i) {
        Node *n = data->nodeByPath(itemPath(mode, QString(QChar('a' + i))));
        QVERIFY(n);
        QVERIFY(inIndex(*data, n));
        QVERIFY(n->bChanged);
        const QList<FeatureOpenCV> got = featuresOf(n);
        if (mode == 13) {
            QCOMPARE(got.size(), 1);
        } else {
            QCOMPARE(n->fileNames(), (QStringList{"x.png", "y.png"}));
            QCOMPARE(got.size(), 2);
            QCOMPARE(got.at(1).mHist, histOf(histB).mHist);
        }
        QCOMPARE(got.at(0).mHist, histOf(hists.at(i)).mHist);
        items.append(n);
    }

    // Pairs get new ids in order; the one naming a missing item and the one
    // without links are not made.
    QCOMPARE(data->edgeCount(SetAll), 2);
    Edge *ab = data->findEdge(items.at(0), items.at(1));
    Edge *bc = data->findEdge(items.at(1), items.at(2));
    QVERIFY(ab && bc);
    QCOMPARE(ab->baValue, QByteArray("0.90"));
    QCOMPARE(ab->cLevel, quint8(2));
    QCOMPARE(ab->nId, 0);
    QCOMPARE(bc->baValue, QByteArray("0.80"));
    QCOMPARE(bc->nId, 1);
    QVERIFY(!data->findEdge(items.at(0), items.at(2)));
}

void TestOpenCVLegacy::dropRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("pairs");
    for (int mode : {13, 14, 15}) {
        const bool folder = mode != 13;
        for (const char *v : {"4_0", "2_0", "1_0"}) {
            const QByteArray row = modeName(mode) + " " + v;
            // b is held already or missing: its pairs go with it (a pair
            // left with one end is not made).
            QTest::newRow(row + " held path") << mode << v << "held" << 3 << 0;
            QTest::newRow(row + " load safe, b missing") << mode << v << "safe" << 2 << 0;
            QTest::newRow(row + " load safe off") << mode << v << "unsafe" << 3 << 2;
            // With LOAD_SAFE a folder without histograms goes too; a file
            // item without keypoints stays.
            QTest::newRow(row + " load safe, c has none") << mode << v << "empty" << (folder ? 2 : 3)
                                                          << (folder ? 1 : 2);
            // A second record of a's path is dropped with its pair.
            QTest::newRow(row + " same path twice") << mode << v << "twice" << 3 << 2;
        }
        // A 4_0 link with a dropped end destroys the pair: a later link of
        // it files nothing.
        QTest::newRow(modeName(mode) + " 4_0 later link of a destroyed pair") << mode << "4_0" << "relink" << 3 << 0;
        // A link naming an item the file never held: the folder modes drop
        // the pair, the File mode lets a later link file it.
        QTest::newRow(modeName(mode) + " 4_0 later link after an unknown end")
            << mode << "4_0" << "unknown" << 3 << (folder ? 2 : 3);
    }
}

void TestOpenCVLegacy::dropRules()
{
    QFETCH(int, mode);
    QFETCH(QString, version);
    QFETCH(QString, rule);
    QFETCH(int, items);
    QFETCH(int, pairs);
    W::File f = standard(mode, version);
    auto data = collectionOf(mode);
    if (rule == "held" || rule == "relink") {
        QVERIFY(addItem(*data, data->newNodeId(), itemPath(mode, "b")));
        if (rule == "relink")
            f.link(3, 5, 12);
    } else if (rule == "safe" || rule == "unsafe" || rule == "empty") {
        IniMng::instance()->setBool(LOAD_SAFE, rule != "unsafe");
        for (const char *n : {"a", "b", "c"}) {
            if (rule != "empty" && QLatin1String(n) == QLatin1String("b"))
                continue;
            const QString p = itemPath(mode, n);
            if (mode == 13)
                QVERIFY(writeBytes(p, "png"));
            else
                QVERIFY(QDir().mkpath(p));
        }
        if (rule == "empty")
            f.items[2].hists = mode == 13 ? QList<W::Hist>{W::Hist()} : QList<W::Hist>();
    } else if (rule == "twice") {
        W::Item again = f.items.at(0);
        again.id = 20;
        f.items.append(again);
        f.pairs.append({21, "0.95", 1});
        f.link(21, 20, 12);
    } else if (rule == "unknown") {
        f.link(6, 5, 12);
    }
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(f.save(path));
    QCOMPARE(load(*data, path).ends, QStringList{"old.kivo load end"});
    QCOMPARE(data->nodeCount(SetS), items);
    QCOMPARE(data->edgeCount(SetAll), pairs);
    for (int i = 0; i < data->nodeCount(SetS); ++i) {
        Node *n = data->nodeAt(i, SetS);
        QCOMPARE(data->nodeByPath(n->strPath), n);
        QVERIFY(inIndex(*data, n));
    }
    Node *a = data->nodeByPath(itemPath(mode, "a"));
    Node *c = data->nodeByPath(itemPath(mode, "c"));
    if (rule == "twice" || rule == "relink")
        QVERIFY(a && c && !data->findEdge(a, c));
    if (rule == "unknown" && mode == 13) {
        QVERIFY(a && c);
        Edge *ac = data->findEdge(a, c);
        QVERIFY(ac);
        QCOMPARE(ac->baValue, QByteArray("0.75"));
    }
}

void TestOpenCVLegacy::clashingIdsGetFreshIds_data()
{
    QTest::addColumn<int>("mode");
    for (int mode : {13, 14, 15})
        QTest::newRow(modeName(mode)) << mode;
}

void TestOpenCVLegacy::clashingIdsGetFreshIds()
{
    // The collection holds ids 5 and 9 (other paths): a and b get fresh ids,
    // c keeps 12, the counter rises above the largest, and the pairs still
    // join the items their links named.
    QFETCH(int, mode);
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(standard(mode, "4_0").save(path));
    auto data = collectionOf(mode);
    for (int id : {5, 9})
        QVERIFY(addItem(*data, id, tmp->filePath(QString::number(id))));
    QCOMPARE(load(*data, path).ends, QStringList{"old.kivo load end"});

    const QList<int> ids = idsOf(*data);
    QCOMPARE(ids.size(), 5);
    QCOMPARE(QSet<int>(ids.cbegin(), ids.cend()).size(), 5);
    Node *a = data->nodeByPath(itemPath(mode, "a"));
    Node *b = data->nodeByPath(itemPath(mode, "b"));
    Node *c = data->nodeByPath(itemPath(mode, "c"));
    QVERIFY(a && b && c);
    QCOMPARE(c->nId, 12);
    for (const Node *n : {a, b})
        QVERIFY(n->nId != 5 && n->nId != 9);
    QVERIFY(data->newNodeId() > qMax(a->nId, qMax(b->nId, 12)));
    QVERIFY(data->findEdge(a, b));
    QCOMPARE(data->findEdge(a, b)->baValue, QByteArray("0.90"));
    QVERIFY(data->findEdge(b, c));
    QCOMPARE(data->edgeCount(SetAll), 2);

    // A second load of the file takes nothing: every path is held.
    QCOMPARE(load(*data, path).ends, QStringList{"old.kivo load end"});
    QCOMPARE(data->nodeCount(SetS), 5);
    QCOMPARE(data->edgeCount(SetAll), 2);
}

void TestOpenCVLegacy::baseFolderRepair_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("repaired"); // below the temporary folder
    for (const char *v : {"4_0", "2_0", "1_0"}) {
        QTest::addRow("%s common folder", v) << v << "/nowhere/photos/2010/jan" << "backup/photos/2010/jan";
        QTest::addRow("%s no common folder", v) << v << "/nowhere/else" << "backup/photos";
    }
}

void TestOpenCVLegacy::baseFolderRepair()
{
    // The stored base no longer exists: the data file's folder takes its
    // place from the last folder name they share on.
    QFETCH(QString, version);
    QFETCH(QString, stored);
    QFETCH(QString, repaired);
    QVERIFY(QDir().mkpath(tmp->filePath("backup/photos")));
    const QString path = tmp->filePath("backup/photos/old.kivo");
    W::File f = standard(15, version);
    f.base = stored;
    QVERIFY(f.save(path));
    auto data = collectionOf(15);
    QCOMPARE(load(*data, path).ends, QStringList{"old.kivo load end"});
    const QString base = tmp->filePath(repaired);
    QCOMPARE(data->dirBase(), base);
    QVERIFY(data->nodeByPath(base + "/a"));
    QCOMPARE(data->nodeCount(SetS), 3);
}

void TestOpenCVLegacy::placeholders_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("sig");
    for (int mode : {13, 14, 15}) {
        QTest::newRow(modeName(mode) + " valid cache") << mode << "valid";
        QTest::newRow(modeName(mode) + " no sig") << mode << "none";
        QTest::newRow(modeName(mode) + " sig of another file") << mode << "other";
        QTest::newRow(modeName(mode) + " sig older than the file") << mode << "older";
    }
}

void TestOpenCVLegacy::placeholders()
{
    // A 4_0 cache save: item 7 is a placeholder whose record lives in the
    // data file's cache folder, tied to the file by its ".sig".
    QFETCH(int, mode);
    QFETCH(QString, sig);
    W::File f = W::fileFor(W::magicOf(mode, "4_0"));
    f.base = photos;
    const QString ext = mode == 13 ? ".png" : "";
    f.items = {{5, "a" + ext, {"x.png"}, {histA}, 1}, {7, QString(), {}, {W::Hist()}, 1}};
    if (mode != 13)
        f.items[1].hists.clear();
    f.pairs = {{2, "0.90", 1}};
    f.link(2, 5, 7);
    const QString path = tmp->filePath("cached.kivo");
    QVERIFY(f.save(path));

    auto data = collectionOf(mode);
    data->setCacheNumber(0);
    const QString dir = data->cacheDir(dataFileCacheKey(path));
    QVERIFY(QDir().mkpath(dir));
    std::unique_ptr<Node> record;
    if (mode == 13)
        record = std::make_unique<NodeOpenCVFile>(7, itemPath(mode, "b"), histOf(histB), 3);
    else
        record = std::make_unique<NodeOpenCVDir>(7, itemPath(mode, "b"), QList<QString>{"y.png"},
                                                 QList<FeatureOpenCV>{histOf(histB)}, 3);
    QList<Node *> block{record.get()};
    QVERIFY(saveNodeList(block, dir + "/0"));
    if (sig != "none")
        QVERIFY(writeDataFileSig(dir, sig == "other" ? tmp->filePath("other.kivo") : path));
    if (sig == "older") {
        QFile s(dataFileSigPath(dir));
        QVERIFY(s.open(QIODevice::ReadWrite));
        QVERIFY(s.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }

    const Run run = load(*data, path);
    if (sig == "valid") {
        QCOMPARE(run.ends, QStringList{"cached.kivo load end"});
        Node *b = data->nodeByPath(itemPath(mode, "b"));
        QVERIFY(b);
        QCOMPARE(b->nId, 7);
        QCOMPARE(b->cLevel, quint8(3));
        QVERIFY(!b->bChanged);
        QCOMPARE(featuresOf(b).at(0).mHist, histOf(histB).mHist);
        QVERIFY(inIndex(*data, b));
        QCOMPARE(data->edgeCount(SetS), 1);
        QVERIFY(!data->isCacheKeyEmpty());
    } else {
        // Without a cache folder tied to the file the placeholder is dropped
        // with its pair, and the load says so.
        QCOMPARE(run.ends, QStringList{"cached.kivo load end (1 items missing)"});
        QCOMPARE(data->nodeCount(SetS), 1);
        QCOMPARE(data->edgeCount(SetAll), 0);
    }
}

void TestOpenCVLegacy::sharedMagicsByLayout_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("magic");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<bool>("trailing");
    QTest::addColumn<bool>("loads");
    for (int mode : {13, 15}) {
        const QString code = mode == 13 ? "CF" : "CDF";
        for (const char *v : {"2_0", "1_0"}) {
            const QString magic = "KIVO_" + code + "_" + v;
            const QByteArray row = magic.toLatin1();
            QTest::newRow(row + " own layout") << mode << magic << false << false << true;
            QTest::newRow(row + " colour layout") << mode << magic << true << false << true;
            QTest::newRow(row + " own layout, bytes after it") << mode << magic << false << true << false;
            QTest::newRow(row + " colour layout, bytes after it") << mode << magic << true << true << false;
        }
    }
}

void TestOpenCVLegacy::sharedMagicsByLayout()
{
    // The colour modes wrote these magics too, without a total (2_0) or with
    // histograms per grid cell (1_0): the layout the whole file fits is the
    // one it is read in, and the colour histograms become the items'.
    QFETCH(int, mode);
    QFETCH(QString, magic);
    QFETCH(bool, colour);
    QFETCH(bool, trailing);
    QFETCH(bool, loads);
    const QString ext = mode == 13 ? ".png" : "";
    QByteArray bytes;
    W::Hist expected;
    if (colour) {
        namespace C = ColorLegacyWriter;
        C::File f = C::fileFor(magic);
        f.base = photos;
        const C::Cells cells{{{1, 0.5f}}, {{2, 0.5f}}};
        f.items = {{5, "a" + ext, {}, {cells}, 1}, {9, "b" + ext, {}, {cells}, 1}};
        if (mode != 13) {
            for (C::Item &i : f.items)
                i.names = {"x.png"};
        }
        f.pairs = {{3, "0.90", 2}};
        f.link(3, 5, 9);
        bytes = f.bytes();
        expected = {{1, 0.5}, {729 + 2, 0.5}};
    } else {
        W::File f = standard(mode, magic.endsWith("2_0") ? "2_0" : "1_0");
        f.items.removeLast();
        f.pairs = {{3, "0.90", 2}};
        f.links.clear();
        f.link(3, 5, 9);
        bytes = f.bytes();
        expected = histA;
    }
    if (trailing)
        bytes.append(QByteArray(4, '\0'));
    const QString path = tmp->filePath("shared.kivo");
    QVERIFY(writeBytes(path, bytes));
    auto data = collectionOf(mode);
    const Run run = load(*data, path);
    if (!loads) {
        QCOMPARE(run.ends, QStringList{"ERR UnSupport Format shared.kivo"});
        QCOMPARE(data->nodeCount(SetS), 0);
        return;
    }
    QCOMPARE(run.ends, QStringList{"shared.kivo load end"});
    Node *a = data->nodeByPath(itemPath(mode, "a"));
    Node *b = data->nodeByPath(itemPath(mode, "b"));
    QVERIFY(a && b);
    QCOMPARE(featuresOf(a).at(0).mHist, histOf(expected).mHist);
    QVERIFY(data->findEdge(a, b));
    QCOMPARE(data->edgeCount(SetAll), 1);
}

void TestOpenCVLegacy::colourModesRefuseTheLocalFeatureLayout_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("version");
    for (int mode : {13, 15})
        for (const char *v : {"2_0", "1_0"})
            QTest::addRow("%s %s", modeName(mode).constData(), v) << mode << QString(v);
}

void TestOpenCVLegacy::colourModesRefuseTheLocalFeatureLayout()
{
    QFETCH(int, mode);
    QFETCH(QString, version);
    const QString path = tmp->filePath("local.kivo");
    QVERIFY(standard(mode, version).save(path));
    std::unique_ptr<Data> colour;
    if (mode == 13)
        colour = std::make_unique<DataColorFile>();
    else
        colour = std::make_unique<DataColorDirFull>();
    // The other half of telling the layouts apart: the colour modes' readers
    // do not take the local-feature layout of their magics either.
    QCOMPARE(load(*colour, path).ends, QStringList{"ERR UnSupport Format local.kivo"});
    QCOMPARE(colour->nodeCount(SetS), 0);
}

void TestOpenCVLegacy::refusedFilesChangeNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("damage");
    for (int mode : {13, 14, 15}) {
        for (const char *v : {"4_0", "2_0", "1_0"}) {
            const QByteArray row = modeName(mode) + " " + v;
            for (const auto &k : LegacyDamage::kinds())
                QTest::newRow(row + " " + k.first) << mode << v << k.second;
            QTest::newRow(row + " other mode's magic") << mode << v << "mode";
        }
        QTest::newRow(modeName(mode) + " no magic") << mode << "4_0" << "garbage";
    }
    // The Dir Plain magics of 2_0 and 1_0 are written "OpenCVDP" only.
    QTest::newRow("Plain 2_0 magic in upper case") << 14 << "2_0" << "upper";
    QTest::newRow("Plain 1_0 magic in upper case") << 14 << "1_0" << "upper";
    // The Group mode reads no file older than version 5.
    for (const char *v : {"4_0", "2_0", "1_0"})
        QTest::addRow("Group, Dir Full %s", v) << 19 << v << "group";
    QTest::newRow("Group, its own older magic") << 19 << "4_0" << "group4";
}

void TestOpenCVLegacy::refusedFilesChangeNothing()
{
    QFETCH(int, mode);
    QFETCH(QString, version);
    QFETCH(QString, damage);
    const int fileMode = mode == 19 ? 15 : mode;
    W::File f = standard(fileMode, version);
    if (damage == "mode")
        f.magic = W::magicOf(mode == 15 ? 14 : 15, version);
    else if (damage == "upper")
        f.magic = f.magic.toUpper();
    else if (damage == "group4")
        f.magic = "KIVO_OPENCVG_4_0";
    const QByteArray bytes = LegacyDamage::apply(f, damage);
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(writeBytes(path, bytes));

    auto data = collectionOf(mode);
    if (mode != 19)
        QVERIFY(addItem(*data, data->newNodeId(), tmp->filePath("held")));
    data->setDirBase(QStringLiteral("/kept"));
    const QStringList before = contentOf(*data);
    const int next = data->newNodeId();
    const Run run = load(*data, path);
    QCOMPARE(run.ends, QStringList{"ERR UnSupport Format old.kivo"});
    QVERIFY(run.outcome.isRefused());
    QCOMPARE(contentOf(*data), before);
    QCOMPARE(data->dirBase(), QStringLiteral("/kept"));
    QVERIFY(data->isCacheKeyEmpty());
    QCOMPARE(data->newNodeId(), next + 1);
}

void TestOpenCVLegacy::stopChangesNothing()
{
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(standard(14, "2_0").save(path));
    DataOpenCVDirPlain data;
    const Run run = load(data, path, true);
    QCOMPARE(run.ends, QStringList{"old.kivo load abort"});
    QCOMPARE(run.outcome.kind, DataFileOutcome::Kind::Stopped);
    QCOMPARE(data.nodeCount(SetS), 0);
    QCOMPARE(data.edgeCount(SetAll), 0);
    QVERIFY(data.isCacheKeyEmpty());
    QVERIFY(data.dirBase().isEmpty());

    // A file that cannot be opened; a version-5 Group file given to the
    // Group reader itself.
    QCOMPARE(load(data, tmp->filePath("none.kivo")).ends, QStringList{"ERR Failed Open File none.kivo"});
    W::File g = standard(15, "4_0");
    g.magic = "KIVO_OPENCVG_5_0";
    QVERIFY(g.save(path));
    DataOpenCVGroup group;
    ThreadOpenCVGroupLoad loader(&group, path);
    QStringList ends;
    QObject::connect(&loader, &DataLoadThread::sig_StatusProgressEnd, &loader,
                     [&ends](const QString &t) { ends.append(t); }, Qt::DirectConnection);
    loader.start();
    loader.wait();
    QCOMPARE(ends, QStringList{"ERR UnSupport Format old.kivo"});
    QCOMPARE(group.nodeCount(SetS), 0);
    QVERIFY(group.isCacheKeyEmpty());
}

QTEST_GUILESS_MAIN(TestOpenCVLegacy)
#include "test_opencvlegacy.moc"
