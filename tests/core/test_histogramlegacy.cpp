// The readers of older colour and local-feature data files: every version of
// every mode of both families into an empty collection and by load-add, ids,
// pairs dropped with their items, base folder repair, LOAD_SAFE,
// placeholders from the cache folder, histograms stored per cell (colour),
// the colour layouts of the magics the local-feature modes share, refused
// magics (the Group mode takes none) and damaged, refused or stopped files
// that leave the collection and its cache key as they were; a seeded
// mutation run checks that whatever a colour reader accepts survives a save
// in the current format and its reload. A case that holds for both families
// is one table with rows of each; the mode column says the family.
#include "support/HistogramLegacyFamilies.h"
#include "support/LegacyDamage.h"
#include "support/LoadRun.h"
#include "support/Mutation.h"

#include "core/DataFile.h"
#include "core/DataFileReader.h"
#include "core/DataFileWriter.h"
#include "core/DataLoadThread.h"
#include "core/Edge.h"
#include "core/NodeList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace HistogramLegacyFamilies;
using LoadRun::Run;
using LoadRun::load;

namespace {

constexpr int kColourModes[] = {4, 5, 6};
constexpr int kLocalModes[] = {13, 14, 15};

// The versions each family's modes read.
QList<const char *> versionsOf(int mode)
{
    if (isColourMode(mode))
        return {"4_0", "3_0", "2_0", "1_0"};
    return {"4_0", "2_0", "1_0"};
}

} // namespace

class TestHistogramLegacy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadsEveryVersion_data();
    void loadsEveryVersion();
    void cellsUseTheCurrentStep();
    void dropRules_data();
    void dropRules();
    void keptIdsOnLoadAdd();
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
    void stopChangesNothing_data();
    void stopChangesNothing();
    void acceptedFilesSurviveASave();

private:
    // Runs fn(family) with the family's settings in place.
    template <class Fn>
    void forMode(int mode, Fn &&fn)
    {
        withFamily(mode, [&](auto f) {
            decltype(f)::useSettings(tmp->filePath("cache"));
            fn(f);
        });
    }
    QString itemPath(int mode, const QString &name) const
    {
        const bool file = mode == Colour::kFileMode || mode == LocalFeature::kFileMode;
        return photos + "/" + name + (file ? ".png" : "");
    }
    template <class F>
    typename F::File standard(int mode, const QString &version) const
    {
        return standardFile<F>(mode, version, photos);
    }

    template <class F>
    void checkLoadsEveryVersion(int mode);
    template <class F>
    void checkDropRule(int mode);
    template <class F>
    void checkPlaceholder(int mode);
    template <class F>
    void checkRefused(int mode);
    template <class F>
    void checkStop(int mode);

    std::unique_ptr<QTemporaryDir> tmp;
    QString photos;
};

void TestHistogramLegacy::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    photos = tmp->filePath("photos");
    QVERIFY(QDir().mkpath(photos));
}

void TestHistogramLegacy::cleanup()
{
    tmp.reset();
}

void TestHistogramLegacy::loadsEveryVersion_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("keepIds");
    QTest::addColumn<bool>("progress");
    for (int mode : {4, 5, 6, 13, 14, 15}) {
        for (const char *v : versionsOf(mode)) {
            // Ids are kept from 4_0 on; 1_0 has no progress total, nor has
            // the colour modes' 2_0.
            const bool progress = QLatin1String(v) != QLatin1String("1_0")
                                  && (!isColourMode(mode) || QLatin1String(v) != QLatin1String("2_0"));
            QTest::addRow("%s %s", modeName(mode).constData(), v)
                << mode << QString(v) << (QLatin1String(v) == QLatin1String("4_0")) << progress;
        }
    }
}

void TestHistogramLegacy::loadsEveryVersion()
{
    QFETCH(int, mode);
    forMode(mode, [&](auto f) { checkLoadsEveryVersion<decltype(f)>(mode); });
}

template <class F>
void TestHistogramLegacy::checkLoadsEveryVersion(int mode)
{
    QFETCH(QString, version);
    QFETCH(bool, keepIds);
    QFETCH(bool, progress);
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(standard<F>(mode, version).save(path));
    auto data = F::collectionOf(mode);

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
    QVERIFY(!data->isModified());

    QList<Node *> items;
    for (int i = 0; i < 3; ++i) {
        Node *n = data->nodeByPath(itemPath(mode, QString(QChar('a' + i))));
        QVERIFY(n);
        QVERIFY(F::indexed(*data, n));
        QCOMPARE(n->cLevel, quint8(1));
        QVERIFY(n->bChanged);
        const QList<typename F::Feature> got = F::featuresOf(n);
        if (mode == F::kFileMode) {
            QCOMPARE(got.size(), 1);
        } else {
            QCOMPARE(n->fileNames(), (QStringList{"x.png", "y.png"}));
            QCOMPARE(got.size(), 2);
            QVERIFY(F::same(got.at(1), F::hists().at(1)));
        }
        QVERIFY(F::same(got.at(0), F::hists().at(i)));
        QVERIFY(!got.at(0).mHist.isEmpty());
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

void TestHistogramLegacy::cellsUseTheCurrentStep()
{
    // A colour 1_0 folder item with three cell vectors: three histograms in
    // order, converted with the bins per cell of the step set at load time.
    Colour::useSettings(tmp->filePath("cache"));
    IniMng::instance()->setInt(FC_COLOR_VAL_SAMP, 64); // 125 bins per cell
    const QList<Colour::Hist> &cells = Colour::hists();
    Colour::File f = Colour::fileFor("KIVO_CDF_1_0");
    f.base = photos;
    f.items = {{1, "a", {"1.png", "2.png", "3.png"}, {cells.at(0), cells.at(1), cells.at(2)}, 1}};
    const QString path = tmp->filePath("cells.kivo");
    QVERIFY(f.save(path));
    DataColorDirFull data;
    QCOMPARE(load(data, path).ends, QStringList{"cells.kivo load end"});
    Node *n = data.nodeByPath(photos + "/a");
    QVERIFY(n);
    const QList<FeatureColor> got = Colour::featuresOf(n);
    QCOMPARE(got.size(), 3);
    QCOMPARE(got.at(0).mHist.keys(), (QList<int>{1, 127}));
    QVERIFY(got.at(1) == Colour::featureOf(cells.at(1), 125));
    QVERIFY(got.at(2) == Colour::featureOf(cells.at(2), 125));
}

void TestHistogramLegacy::dropRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("pairs");
    for (int mode : {4, 6}) {
        for (const char *v : {"4_0", "3_0", "1_0"}) {
            const QByteArray row = modeName(mode) + " " + v;
            // b is held or missing: both of its pairs go with it.
            QTest::newRow(row + " held path") << mode << v << "held" << 3 << 0;
            QTest::newRow(row + " load safe") << mode << v << "safe" << 2 << 0;
            QTest::newRow(row + " load safe off") << mode << v << "unsafe" << 3 << 2;
            // A second record of a's path is dropped with its pair.
            QTest::newRow(row + " same path twice") << mode << v << "twice" << 3 << 2;
            // Names that leave the folder, a NUL in a path.
            QTest::newRow(row + " unsafe names") << mode << v << "names" << 2 << 0;
        }
    }
    for (int mode : kLocalModes) {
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

void TestHistogramLegacy::dropRules()
{
    QFETCH(int, mode);
    forMode(mode, [&](auto f) { checkDropRule<decltype(f)>(mode); });
}

template <class F>
void TestHistogramLegacy::checkDropRule(int mode)
{
    QFETCH(QString, version);
    QFETCH(QString, rule);
    QFETCH(int, items);
    QFETCH(int, pairs);
    typename F::File f = standard<F>(mode, version);
    auto data = F::collectionOf(mode);
    if (rule == "held" || rule == "relink") {
        QVERIFY(F::addItem(*data, data->newNodeId(), itemPath(mode, "b")));
        if (rule == "relink")
            f.link(3, 5, 12);
    } else if (rule == "safe" || rule == "unsafe" || rule == "empty") {
        IniMng::instance()->setBool(LOAD_SAFE, rule != "unsafe");
        for (const char *n : {"a", "b", "c"}) {
            if (rule != "empty" && QLatin1String(n) == QLatin1String("b"))
                continue;
            QVERIFY(F::makeThere(mode, itemPath(mode, n)));
        }
        if (rule == "empty")
            f.items[2].hists = mode == F::kFileMode ? QList<typename F::Hist>{typename F::Hist()}
                                                    : QList<typename F::Hist>();
    } else if (rule == "twice") {
        typename F::Item again = f.items.at(0);
        again.id = 20;
        f.items.append(again);
        f.pairs.append({21, "0.95", 1});
        f.link(21, 20, 12);
    } else if (rule == "names") {
        if (mode == F::kFileMode)
            f.items[1].path = QStringLiteral("b") + QChar(0) + ".png";
        else
            f.items[1].names = {"../x.png", "y.png"};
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
        QVERIFY(F::indexed(*data, n));
    }
    Node *a = data->nodeByPath(itemPath(mode, "a"));
    Node *c = data->nodeByPath(itemPath(mode, "c"));
    if (rule == "twice" || rule == "relink")
        QVERIFY(a && c && !data->findEdge(a, c));
    if (rule == "unknown" && mode == F::kFileMode) {
        QVERIFY(a && c);
        Edge *ac = data->findEdge(a, c);
        QVERIFY(ac);
        QCOMPARE(ac->baValue, QByteArray("0.75"));
    }
}

void TestHistogramLegacy::keptIdsOnLoadAdd()
{
    Colour::useSettings(tmp->filePath("cache"));
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(standard<Colour>(4, "4_0").save(path));

    // A second load of the same file drops every item (its path is held).
    DataColorFile data;
    load(data, path);
    QCOMPARE(load(data, path).ends, QStringList{"old.kivo load end"});
    QCOMPARE(idsOf(data), (QList<int>{5, 9, 12}));
    QCOMPARE(data.edgeCount(SetAll), 2);

    // Other items hold ids 5 and 6: a gets a new id, b and c keep theirs.
    DataColorFile other;
    for (int id : {5, 6})
        QVERIFY(Colour::addItem(other, id, tmp->filePath(QString::number(id))));
    load(other, path);
    const QList<int> ids = idsOf(other);
    QCOMPARE(ids.size(), 5);
    QCOMPARE(ids.mid(3), (QList<int>{9, 12}));
    QVERIFY(!QList<int>({5, 6, 9, 12}).contains(ids.at(2)));
    QVERIFY(other.newNodeId() > 12);
    QCOMPARE(other.edgeCount(SetAll), 2);
}

void TestHistogramLegacy::clashingIdsGetFreshIds_data()
{
    QTest::addColumn<int>("mode");
    for (int mode : kLocalModes)
        QTest::newRow(modeName(mode)) << mode;
}

void TestHistogramLegacy::clashingIdsGetFreshIds()
{
    // The collection holds ids 5 and 9 (other paths): a and b get fresh ids,
    // c keeps 12, the counter rises above the largest, and the pairs still
    // join the items their links named.
    QFETCH(int, mode);
    LocalFeature::useSettings(tmp->filePath("cache"));
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(standard<LocalFeature>(mode, "4_0").save(path));
    auto data = LocalFeature::collectionOf(mode);
    for (int id : {5, 9})
        QVERIFY(LocalFeature::addItem(*data, id, tmp->filePath(QString::number(id))));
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

void TestHistogramLegacy::baseFolderRepair_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("repaired"); // below the temporary folder
    QTest::newRow("CDF common folder") << 6 << "2_0" << "old.cdf.kivo" << "/nowhere/photos/2010"
                                       << "backup/photos/2010";
    QTest::newRow("CDF no common folder") << 6 << "2_0" << "old.cdf.kivo" << "/nowhere/else" << "backup/photos";
    for (const char *v : {"4_0", "2_0", "1_0"}) {
        QTest::addRow("%s common folder", v)
            << 15 << v << "old.kivo" << "/nowhere/photos/2010/jan" << "backup/photos/2010/jan";
        QTest::addRow("%s no common folder", v) << 15 << v << "old.kivo" << "/nowhere/else" << "backup/photos";
    }
}

void TestHistogramLegacy::baseFolderRepair()
{
    // The stored base no longer exists: the data file's folder takes its
    // place from the last folder name they share on.
    QFETCH(int, mode);
    QFETCH(QString, version);
    QFETCH(QString, file);
    QFETCH(QString, stored);
    QFETCH(QString, repaired);
    forMode(mode, [&](auto fam) {
        using F = decltype(fam);
        QVERIFY(QDir().mkpath(tmp->filePath("backup/photos")));
        const QString path = tmp->filePath("backup/photos/" + file);
        typename F::File f = standard<F>(mode, version);
        f.base = stored;
        QVERIFY(f.save(path));
        auto data = F::collectionOf(mode);
        QCOMPARE(load(*data, path).ends, QStringList{file + " load end"});
        const QString base = tmp->filePath(repaired);
        QCOMPARE(data->dirBase(), base);
        QVERIFY(data->nodeByPath(base + "/a"));
        QCOMPARE(data->nodeCount(SetS), 3);
    });
}

void TestHistogramLegacy::placeholders_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sig");
    QTest::newRow("CF valid cache") << 4 << "cached.cf.kivo" << "valid";
    QTest::newRow("CF no sig") << 4 << "cached.cf.kivo" << "none";
    for (int mode : kLocalModes) {
        QTest::newRow(modeName(mode) + " valid cache") << mode << "cached.kivo" << "valid";
        QTest::newRow(modeName(mode) + " no sig") << mode << "cached.kivo" << "none";
        QTest::newRow(modeName(mode) + " sig of another file") << mode << "cached.kivo" << "other";
        QTest::newRow(modeName(mode) + " sig older than the file") << mode << "cached.kivo" << "older";
    }
}

void TestHistogramLegacy::placeholders()
{
    QFETCH(int, mode);
    forMode(mode, [&](auto f) { checkPlaceholder<decltype(f)>(mode); });
}

template <class F>
void TestHistogramLegacy::checkPlaceholder(int mode)
{
    // A 4_0 cache save: item 7 is a placeholder whose record lives in the
    // data file's cache folder, tied to the file by its ".sig".
    QFETCH(QString, file);
    QFETCH(QString, sig);
    typename F::File f = F::fileFor(F::magicOf(mode, "4_0"));
    f.base = photos;
    const bool files = mode == F::kFileMode;
    const QString ext = files ? ".png" : "";
    f.items = {{5, "a" + ext, {"x.png"}, {F::hists().at(0)}, 1}, {7, QString(), {}, {typename F::Hist()}, 1}};
    if (!files)
        f.items[1].hists.clear();
    f.pairs = {{2, "0.90", 1}};
    f.link(2, 5, 7);
    const QString path = tmp->filePath(file);
    QVERIFY(f.save(path));

    auto data = F::collectionOf(mode);
    data->setCacheNumber(0);
    const QString dir = data->cacheDir(dataFileCacheKey(path));
    QVERIFY(QDir().mkpath(dir));
    std::unique_ptr<Node> record = F::cachedRecord(mode, 7, itemPath(mode, "b"), F::hists().at(1), 3);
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
        QCOMPARE(run.ends, QStringList{file + " load end"});
        Node *b = data->nodeByPath(itemPath(mode, "b"));
        QVERIFY(b);
        QCOMPARE(b->nId, 7);
        QCOMPARE(b->cLevel, quint8(3));
        // The colour readers leave such an item marked changed.
        if constexpr (!F::kColour)
            QVERIFY(!b->bChanged);
        QVERIFY(F::same(F::featuresOf(b).at(0), F::hists().at(1)));
        QVERIFY(F::indexed(*data, b));
        QCOMPARE(data->edgeCount(SetS), 1);
        QVERIFY(!data->isCacheKeyEmpty());
    } else {
        // Without a cache folder tied to the file the placeholder is dropped
        // with its pair, and the load says so.
        QCOMPARE(run.ends, QStringList{file + " load end (1 items missing)"});
        QCOMPARE(run.outcome.nMissing, 1);
        QCOMPARE(data->nodeCount(SetS), 1);
        QCOMPARE(data->edgeCount(SetAll), 0);
    }
}

void TestHistogramLegacy::sharedMagicsByLayout_data()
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

void TestHistogramLegacy::sharedMagicsByLayout()
{
    // The colour modes wrote these magics too, without a total (2_0) or with
    // histograms per grid cell (1_0): the layout the whole file fits is the
    // one it is read in, and the colour histograms become the items'.
    QFETCH(int, mode);
    QFETCH(QString, magic);
    QFETCH(bool, colour);
    QFETCH(bool, trailing);
    QFETCH(bool, loads);
    LocalFeature::useSettings(tmp->filePath("cache"));
    const QString ext = mode == 13 ? ".png" : "";
    QByteArray bytes;
    LocalFeature::Hist expected;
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
        LocalFeature::File f = standard<LocalFeature>(mode, magic.endsWith("2_0") ? "2_0" : "1_0");
        f.items.removeLast();
        f.pairs = {{3, "0.90", 2}};
        f.links.clear();
        f.link(3, 5, 9);
        bytes = f.bytes();
        expected = LocalFeature::hists().at(0);
    }
    if (trailing)
        bytes.append(QByteArray(4, '\0'));
    const QString path = tmp->filePath("shared.kivo");
    QVERIFY(LegacyFileWriter::saveBytes(path, bytes));
    auto data = LocalFeature::collectionOf(mode);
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
    QVERIFY(LocalFeature::same(LocalFeature::featuresOf(a).at(0), expected));
    QVERIFY(data->findEdge(a, b));
    QCOMPARE(data->edgeCount(SetAll), 1);
}

void TestHistogramLegacy::colourModesRefuseTheLocalFeatureLayout_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("version");
    for (int mode : {13, 15})
        for (const char *v : {"2_0", "1_0"})
            QTest::addRow("%s %s", modeName(mode).constData(), v) << mode << QString(v);
}

void TestHistogramLegacy::colourModesRefuseTheLocalFeatureLayout()
{
    QFETCH(int, mode);
    QFETCH(QString, version);
    LocalFeature::useSettings(tmp->filePath("cache"));
    const QString path = tmp->filePath("local.kivo");
    QVERIFY(standard<LocalFeature>(mode, version).save(path));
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

void TestHistogramLegacy::refusedFilesChangeNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("damage");
    for (int mode : {4, 5, 6, 13, 14, 15}) {
        for (const char *v : versionsOf(mode)) {
            const QByteArray row = modeName(mode) + " " + v;
            for (const auto &k : LegacyDamage::kinds())
                QTest::newRow(row + " " + k.first) << mode << v << k.second;
            QTest::newRow(row + " other mode's magic") << mode << v << "mode";
        }
        if (isColourMode(mode))
            QTest::newRow(modeName(mode) + " 5_0 magic") << mode << "5_0" << "none";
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

void TestHistogramLegacy::refusedFilesChangeNothing()
{
    QFETCH(int, mode);
    forMode(mode, [&](auto f) { checkRefused<decltype(f)>(mode); });
}

template <class F>
void TestHistogramLegacy::checkRefused(int mode)
{
    QFETCH(QString, version);
    QFETCH(QString, damage);
    const bool group = mode == 19;
    // A version the readers do not know is written in the 4_0 layout.
    const bool known = version != "5_0";
    typename F::File f = standard<F>(group ? 15 : mode, known ? version : QStringLiteral("4_0"));
    if (!known)
        f.magic = F::magicOf(mode, version);
    if (damage == "mode")
        f.magic = F::otherModesMagic(mode, version);
    else if (damage == "upper")
        f.magic = f.magic.toUpper();
    else if (damage == "group4")
        f.magic = "KIVO_OPENCVG_4_0";
    const QByteArray bytes = LegacyDamage::apply(f, damage);
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(LegacyFileWriter::saveBytes(path, bytes));

    auto data = F::collectionOf(mode);
    if (!group)
        QVERIFY(F::addItem(*data, data->newNodeId(), tmp->filePath("held")));
    data->setDirBase(QStringLiteral("/kept"));
    const QStringList before = contentOf<F>(*data);
    const int next = data->newNodeId();
    const Run run = load(*data, path);
    QCOMPARE(run.ends, QStringList{"ERR UnSupport Format old.kivo"});
    QVERIFY(run.outcome.isRefused());
    QCOMPARE(contentOf<F>(*data), before);
    QCOMPARE(data->dirBase(), QStringLiteral("/kept"));
    QVERIFY(data->isCacheKeyEmpty());
    QCOMPARE(data->newNodeId(), next + 1);
}

void TestHistogramLegacy::stopChangesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("version");
    QTest::newRow("CDP 3_0") << 5 << "3_0";
    QTest::newRow("Plain 2_0") << 14 << "2_0";
}

void TestHistogramLegacy::stopChangesNothing()
{
    QFETCH(int, mode);
    forMode(mode, [&](auto f) { checkStop<decltype(f)>(mode); });
}

template <class F>
void TestHistogramLegacy::checkStop(int mode)
{
    QFETCH(QString, version);
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(standard<F>(mode, version).save(path));
    auto data = F::collectionOf(mode);
    const Run run = load(*data, path, true);
    QCOMPARE(run.ends, QStringList{"old.kivo load abort"});
    QCOMPARE(run.outcome.kind, DataFileOutcome::Kind::Stopped);
    QCOMPARE(data->nodeCount(SetS), 0);
    QCOMPARE(data->edgeCount(SetAll), 0);
    QVERIFY(data->isCacheKeyEmpty());
    QVERIFY(data->dirBase().isEmpty());

    // A file that cannot be opened.
    QCOMPARE(load(*data, tmp->filePath("none.kivo")).ends, QStringList{"ERR Failed Open File none.kivo"});
    if constexpr (!F::kColour) {
        // A version-5 Group file given to the Group reader itself.
        typename F::File g = standard<F>(15, "4_0");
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
}

void TestHistogramLegacy::acceptedFilesSurviveASave()
{
    Colour::useSettings(tmp->filePath("cache"));
    QRandomGenerator rng(22110);
    const int rounds = Mutation::iterations(12);
    const QString path = tmp->filePath("m.kivo");
    const QString saved = tmp->filePath("m6.kivo");
    int accepted = 0;
    for (int mode : kColourModes) {
        for (const char *v : versionsOf(mode)) {
            const QByteArray good = standard<Colour>(mode, v).bytes();
            for (int round = 0; round < rounds; ++round) {
                const QByteArray bytes = Mutation::once(good, rng);
                QVERIFY(LegacyFileWriter::saveBytes(path, bytes));
                auto data = Colour::collectionOf(mode);
                const Run run = load(*data, path);
                QCOMPARE(run.ends.size(), 1);
                if (run.ends.first() != "m.kivo load end") {
                    QCOMPARE(data->nodeCount(SetS), 0);
                    QVERIFY(data->isCacheKeyEmpty());
                    continue;
                }
                ++accepted;
                {
                    QFile file(saved);
                    QVERIFY(file.open(QIODevice::WriteOnly));
                    QString error;
                    QCOMPARE(writeDataFile(&file, *data, true, DataFileProgress(), &error), DataFileResult::Done);
                }
                auto again = Colour::collectionOf(mode);
                {
                    QFile file(saved);
                    QVERIFY(file.open(QIODevice::ReadOnly));
                    DataFileProgress progress;
                    DataFileReader reader(*again, saved, DataFileFormat::version6(), progress);
                    QCOMPARE(reader.read(&file), DataFileReader::Result::Done);
                    reader.commit();
                }
                QCOMPARE(contentOf<Colour>(*again), contentOf<Colour>(*data));
            }
        }
    }
    QVERIFY(accepted > 0);
}

QTEST_GUILESS_MAIN(TestHistogramLegacy)
#include "test_histogramlegacy.moc"
