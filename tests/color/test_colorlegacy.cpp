// The readers of older colour data files: every version of every colour mode
// into an empty collection and by load-add, ids, pairs, base folder repair,
// LOAD_SAFE, placeholders from the cache folder, histograms stored per cell,
// and damaged, refused or stopped files that leave the collection as it was;
// a seeded mutation run checks that whatever is accepted survives a save in
// the current format and its reload.
#include "ColorFixture.h"
#include "ColorLegacyWriter.h"
#include "../support/Mutation.h"
#include "support/HistogramContent.h"
#include "support/LegacyDamage.h"
#include "support/LoadRun.h"

#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "color/DataColorFile.h"
#include "color/ThreadColorLegacyLoad.h"
#include "core/DataFile.h"
#include "core/DataFileReader.h"
#include "core/DataFileWriter.h"
#include "core/DataLoadChoice.h"
#include "core/DataLoadThread.h"
#include "core/Edge.h"
#include "core/NodeList.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ColorFixture;
using LoadRun::Run;
using LoadRun::load;
namespace W = ColorLegacyWriter;

namespace {

// Cell vectors: the outer list holds one map per cell, from bin to weight. With 125 bins per cell,
// bin 2 of the second cell lands at key 1 * 125 + 2 = 127, so cellsA also shows whether the cell
// offset is applied.
const W::Cells cellsA{{{1, 0.5f}}, {{2, 0.5f}}};
const W::Cells cellsB{{{1, 1.0f}}};
const W::Cells cellsC{{{3, 0.25f}, {4, 0.75f}}};

// The mode number picks the code inside the magic: 4 gives CF, 5 gives CDP, and the rest, here 6,
// gives CDF. Must stay in step with collectionOf(), or a file would be loaded into a collection of
// another mode.
QString codeOf(int mode)
{
    return mode == 4 ? QStringLiteral("CF") : mode == 5 ? QStringLiteral("CDP") : QStringLiteral("CDF");
}

std::unique_ptr<DataColor> collectionOf(int mode)
{
    switch (mode) {
    case 4: return std::make_unique<DataColorFile>();
    case 5: return std::make_unique<DataColorDirPlain>();
    default: return std::make_unique<DataColorDirFull>();
    }
}

// Builds the expected histogram from the same cells the legacy file was written from. The stride
// is the number of bins per cell and has to match the step set when the file is loaded, or the
// keys of every cell after the first differ.
FeatureColor featureOf(const W::Cells &cells, int stride)
{
    return FeatureColor(QVector<QMap<int, float>>(cells.cbegin(), cells.cend()), stride);
}

// Gives file and folder items one shape, a list of histograms, so that both can be compared alike.
// The second cast is unchecked: a node that is not a NodeColorFile has to be a NodeColorDir.
QList<FeatureColor> featuresOf(const Node *n)
{
    if (auto *file = dynamic_cast<const NodeColorFile *>(n))
        return {file->featColor};
    return static_cast<const NodeColorDir *>(n)->lFeatures;
}

// Ids in the order the collection holds its items, not sorted, so comparing this list also checks
// the load order.
QList<int> idsOf(const Data &data)
{
    QList<int> ids;
    for (int i = 0; i < data.nodeCount(SetS); ++i)
        ids.append(data.nodeAt(i, SetS)->nId);
    return ids;
}

// Snapshot used to compare a collection before and after a load, or with its reloaded copy. It
// goes through featuresOf(), so histograms count as well as items.
QStringList contentOf(const Data &data)
{
    return histogramContent(data, featuresOf);
}

// Called at the end of a test, once the node and edge pointers taken from the collection are no
// longer needed.
void release(DataColor &data)
{
    data.clearCollection();
    data.freeRetired();
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, so every row starts with fresh settings
// and an empty temporary folder. The slots ending in _data supply the rows for the slot of the
// same name.
class TestColorLegacy : public QObject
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
    void baseFolderRepair_data();
    void baseFolderRepair();
    void placeholderFromCache();
    void damagedFilesChangeNothing_data();
    void damagedFilesChangeNothing();
    void stopChangesNothing();
    void acceptedFilesSurviveASave();

private:
    // Must match the paths that standard() writes: the suffix ".png" in mode 4, a bare folder name
    // in the others.
    QString itemPath(int mode, const QString &name) const;
    W::File standard(int mode, const QString &version) const;

    std::unique_ptr<QTemporaryDir> tmp;
    QString photos;
};

// Sets back what single tests change, such as LOAD_SAFE and the colour step, so that no row
// depends on the one before it. The cache path points into the temporary folder, which keeps cache
// files apart between rows.
void TestColorLegacy::init()
{
    useSettings();
    tmp = std::make_unique<QTemporaryDir>();
    photos = tmp->filePath("photos");
    QVERIFY(QDir().mkpath(photos));
    IniMng *ini = IniMng::instance();
    ini->setString(CACHE_MEM_PATH, tmp->filePath("cache"));
    ini->setBool(LOAD_SAFE, false);
    // The expectations built with featureOf(..., 729) rest on this step; a change here needs the
    // same change there.
    ini->setInt(FC_COLOR_VAL_SAMP, 32); // 729 bins per cell
}

// Destroying the QTemporaryDir deletes the folder with all files the row wrote; this also happens
// after a failed row.
void TestColorLegacy::cleanup()
{
    tmp.reset();
}

QString TestColorLegacy::itemPath(int mode, const QString &name) const
{
    return photos + "/" + name + (mode == 4 ? ".png" : "");
}

// Items 5 (a), 9 (b), 12 (c); pairs 3 (a-b) and 4 (b-c); pair 6 names a and
// an item the file lacks; pair 8 has no links.
W::File TestColorLegacy::standard(int mode, const QString &version) const
{
    // The magic is built from mode and version, for example "KIVO_CDF_1_0" for mode 6 and "1_0".
    W::File f = W::fileFor("KIVO_" + codeOf(mode) + "_" + version);
    // The list gives a, b and c their first histogram in that order. The last argument is the
    // second histogram that folder items share, which loadsEveryVersion() looks for at index 1.
    LegacyFileWriter::fillStandard(f, photos, mode == 4 ? ".png" : "", QList<W::Cells>{cellsA, cellsB, cellsC}, cellsB);
    return f;
}

void TestColorLegacy::loadsEveryVersion_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("keepIds");
    QTest::addColumn<bool>("progress");
    // Only 4_0 keeps the ids stored in the file; the older versions number the items anew.
    // Progress is reported for 4_0 and 3_0 but not for 2_0 and 1_0.
    for (int mode : {4, 5, 6}) {
        const QByteArray code = codeOf(mode).toLatin1();
        QTest::newRow(code + " 4_0") << mode << "4_0" << true << true;
        QTest::newRow(code + " 3_0") << mode << "3_0" << false << true;
        QTest::newRow(code + " 2_0") << mode << "2_0" << false << false;
        QTest::newRow(code + " 1_0") << mode << "1_0" << false << false;
    }
}

void TestColorLegacy::loadsEveryVersion()
{
    QFETCH(int, mode);
    QFETCH(QString, version);
    QFETCH(bool, keepIds);
    QFETCH(bool, progress);
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(standard(mode, version).save(path));
    auto data = collectionOf(mode);

    const Run run = load(*data, path);
    QCOMPARE(run.ends, QStringList{"old.kivo load end"});
    QVERIFY(run.outcome.isDone());
    // Progress has to be absent where the row says so, not merely optional: the test compares both
    // ways.
    QCOMPARE(!run.ranges.isEmpty(), progress);
    QCOMPARE(!run.values.isEmpty(), progress);
    // The guard is needed because first() must not be called on an empty list.
    if (progress)
        QCOMPARE(run.ranges.first(), (QPair<int, int>(0, 99)));

    QCOMPARE(idsOf(*data), keepIds ? (QList<int>{5, 9, 12}) : (QList<int>{0, 1, 2}));
    // The next free id is one above the highest in use: 12 + 1 = 13 with kept ids, 2 + 1 = 3 after
    // renumbering.
    QCOMPARE(data->newNodeId(), keepIds ? 13 : 3);
    QCOMPARE(data->dirBase(), photos);
    QVERIFY(!data->isModified());

    const QList<W::Cells> cells{cellsA, cellsB, cellsC};
    QList<Node *> items;
    for (int i = 0; i < 3; ++i) {
        // Items are looked up by full path, which also proves that the stored names were joined to
        // the base folder.
        Node *n = data->nodeByPath(itemPath(mode, QString(QChar('a' + i))));
        QVERIFY(n);
        QVERIFY(data->tree().contains(n));
        QCOMPARE(n->cLevel, quint8(1));
        const QList<FeatureColor> got = featuresOf(n);
        if (mode == 4) {
            QCOMPARE(got.size(), 1);
        } else {
            QCOMPARE(n->fileNames(), (QList<QString>{"x.png", "y.png"}));
            QCOMPARE(got.size(), 2);
            QVERIFY(got.at(1) == featureOf(cellsB, 729));
        }
        QVERIFY(got.at(0) == featureOf(cells.at(i), 729));
        // Two empty histograms could compare equal, so the equality above is only worth something
        // if the histogram holds data.
        QVERIFY(!got.at(0).mHist.isEmpty());
        items.append(n);
    }

    // Pairs get new ids in order; the one naming a missing item and the one
    // without links are not added.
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
    release(*data);
}

void TestColorLegacy::cellsUseTheCurrentStep()
{
    // A 1_0 folder item with three cell vectors: three histograms in order,
    // converted with the bins per cell of the step set at load time.
    IniMng::instance()->setInt(FC_COLOR_VAL_SAMP, 64); // 125 bins per cell
    W::File f = W::fileFor("KIVO_CDF_1_0");
    f.base = photos;
    // Names and cell vectors correspond by position, so there must be as many of one as of the
    // other; "a" is relative to the base folder.
    f.items = {{1, "a", {"1.png", "2.png", "3.png"}, {cellsA, cellsB, cellsC}, 1}};
    const QString path = tmp->filePath("cells.kivo");
    QVERIFY(f.save(path));
    DataColorDirFull data;
    QCOMPARE(load(data, path).ends, QStringList{"cells.kivo load end"});
    Node *n = data.nodeByPath(photos + "/a");
    QVERIFY(n);
    const QList<FeatureColor> got = featuresOf(n);
    QCOMPARE(got.size(), 3);
    // Cell 0 bin 1 gives 0 * 125 + 1 = 1 and cell 1 bin 2 gives 1 * 125 + 2 = 127. With 729 bins
    // per cell the second key would be 731.
    QCOMPARE(got.at(0).mHist.keys(), (QList<int>{1, 127}));
    QVERIFY(got.at(1) == featureOf(cellsB, 125));
    QVERIFY(got.at(2) == featureOf(cellsC, 125));
    release(data);
}

// The item count covers the whole collection after the load. For "held" the 3 are the b already
// there plus a and c from the file; the file's pairs are not moved over to the b already there.
void TestColorLegacy::dropRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("pairs");
    for (int mode : {4, 6}) {
        for (const char *v : {"4_0", "3_0", "1_0"}) {
            const QByteArray row = codeOf(mode).toLatin1() + " " + v;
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
}

void TestColorLegacy::dropRules()
{
    QFETCH(int, mode);
    QFETCH(QString, version);
    QFETCH(QString, rule);
    QFETCH(int, items);
    QFETCH(int, pairs);
    W::File f = standard(mode, version);
    auto data = collectionOf(mode);
    if (rule == "held") {
        // The cast gives both branches of the conditional the common type Node *. The item is
        // added before the load so that its path is already taken when the file's b arrives.
        QVERIFY(data->addNode(mode == 4 ? static_cast<Node *>(fileItem(data->newNodeId(), itemPath(mode, "b"), hist({{1, 1.0f}})))
                                        : dirItem(data->newNodeId(), itemPath(mode, "b"), {hist({{1, 1.0f}})}),
                              SetS));
    } else if (rule == "safe" || rule == "unsafe") {
        // Both rules leave the same files on disk, so the setting alone explains the different
        // counts.
        IniMng::instance()->setBool(LOAD_SAFE, rule == "safe");
        // b is left out on purpose: with LOAD_SAFE on it is dropped and takes both pairs with it,
        // leaving 2 items and no pair.
        for (const char *n : {"a", "c"}) {
            const QString p = itemPath(mode, n);
            // A file item needs a picture on disk, while for a folder item an empty folder is
            // enough to count as present.
            if (mode == 4)
                QVERIFY(writePicture(p, qRgb(255, 0, 0), qRgb(0, 0, 255), 0.5));
            else
                QVERIFY(QDir().mkpath(p));
        }
    } else if (rule == "twice") {
        // The copy has a's path but its own id 20, and pair 21 links that id to c. Dropping the
        // copy must drop pair 21 too.
        W::Item again = f.items.at(0);
        again.id = 20;
        f.items.append(again);
        f.pairs.append({21, "0.95", 1});
        f.link(21, 20, 12);
    } else if (rule == "names") {
        if (mode == 4)
            f.items[1].path = QStringLiteral("b") + QChar(0) + ".png";
        else
            f.items[1].names = {"../x.png", "y.png"};
    }
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(f.save(path));
    QCOMPARE(load(*data, path).ends, QStringList{"old.kivo load end"});
    QCOMPARE(data->nodeCount(SetS), items);
    QCOMPARE(data->edgeCount(SetAll), pairs);
    // The item list, the path lookup and the tree have to agree after items were dropped, or later
    // lookups would miss or mix up items.
    for (int i = 0; i < data->nodeCount(SetS); ++i) {
        Node *n = data->nodeAt(i, SetS);
        QCOMPARE(data->nodeByPath(n->strPath), n);
        QVERIFY(data->tree().contains(n));
    }
    // The pair of the dropped copy must not be handed to the first a: an a-c pair here would mean
    // it was redirected by path.
    if (rule == "twice") {
        Node *a = data->nodeByPath(itemPath(mode, "a"));
        Node *c = data->nodeByPath(itemPath(mode, "c"));
        QVERIFY(a && c && !data->findEdge(a, c));
    }
    release(*data);
}

void TestColorLegacy::keptIdsOnLoadAdd()
{
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(standard(4, "4_0").save(path));

    // A second load of the same file drops every item (its path is held).
    DataColorFile data;
    load(data, path);
    QCOMPARE(load(data, path).ends, QStringList{"old.kivo load end"});
    QCOMPARE(idsOf(data), (QList<int>{5, 9, 12}));
    QCOMPARE(data.edgeCount(SetAll), 2);

    // Other items hold ids 5 and 6: a gets a new id, b and c keep theirs.
    DataColorFile other;
    // Id 5 collides with a's stored id, and 6 is the next number up, so simply adding one would
    // collide again.
    for (int id : {5, 6})
        QVERIFY(other.addNode(fileItem(id, tmp->filePath(QString::number(id)), hist({{9, 1.0f}})), SetS));
    load(other, path);
    const QList<int> ids = idsOf(other);
    QCOMPARE(ids.size(), 5);
    // Positions 0 and 1 are the items held before, 2 is a with its new id, 3 and 4 are b and c.
    QCOMPARE(ids.mid(3), (QList<int>{9, 12}));
    // The new id must also avoid 9 and 12, which belong to items that follow in the same file.
    QVERIFY(!QList<int>({5, 6, 9, 12}).contains(ids.at(2)));
    QVERIFY(other.newNodeId() > 12);
    // Both pairs survive, so a-b follows a to its new id.
    QCOMPARE(other.edgeCount(SetAll), 2);
    release(data);
    release(other);
}

void TestColorLegacy::baseFolderRepair_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("repaired"); // below the temporary folder
    // The file lies in backup/photos. "photos" also occurs in the stored path, so what follows it,
    // "2010", is put below the file's own photos folder.
    QTest::newRow("common folder") << "/nowhere/photos/2010" << "backup/photos/2010";
    // With no shared folder name, the folder holding the data file becomes the base.
    QTest::newRow("no common folder") << "/nowhere/else" << "backup/photos";
}

void TestColorLegacy::baseFolderRepair()
{
    QFETCH(QString, stored);
    QFETCH(QString, repaired);
    // Only backup/photos is made; the "2010" folder of the first row does not exist, so the repair
    // does not depend on it.
    QVERIFY(QDir().mkpath(tmp->filePath("backup/photos")));
    const QString path = tmp->filePath("backup/photos/old.cdf.kivo");
    W::File f = standard(6, "2_0");
    f.base = stored;
    QVERIFY(f.save(path));
    DataColorDirFull data;
    load(data, path);
    const QString base = tmp->filePath(repaired);
    QCOMPARE(data.dirBase(), base);
    QVERIFY(data.nodeByPath(base + "/a"));
    release(data);
}

void TestColorLegacy::placeholderFromCache()
{
    // A 4_0 cache save: item 7 is a placeholder whose record lives in the
    // data file's cache folder, tied to the file by its ".sig".
    W::File f = W::fileFor("KIVO_CF_4_0");
    f.base = photos;
    // The empty path and empty cells make item 7 a placeholder; its id is what connects it to the
    // cached record and to pair 2.
    f.items = {{5, "a.png", {}, {cellsA}, 1}, {7, QString(), {}, {W::Cells()}, 1}};
    f.pairs = {{2, "0.90", 1}};
    f.link(2, 5, 7);
    const QString path = tmp->filePath("cached.cf.kivo");
    QVERIFY(f.save(path));

    DataColorFile data;
    data.setCacheNumber(0);
    const QString dir = data.cacheDir(dataFileCacheKey(path));
    QVERIFY(QDir().mkpath(dir));
    // The record lives on the stack and the list only points to it, so it is written to disk
    // without ever joining a collection. Its level 3 is checked after the load to prove that the
    // values came from the cache.
    NodeColorFile record(7, photos + "/b.png", featureOf(cellsB, 729), 3);
    QList<Node *> block{&record};
    QVERIFY(saveNodeList(block, dir + "/0"));
    // Written after the data file was saved, since it ties the folder to that very file.
    QVERIFY(writeDataFileSig(dir, path));

    QCOMPARE(load(data, path).ends, QStringList{"cached.cf.kivo load end"});
    Node *b = data.nodeByPath(photos + "/b.png");
    QVERIFY(b);
    QCOMPARE(b->nId, 7);
    QCOMPARE(b->cLevel, quint8(3));
    QVERIFY(featuresOf(b).at(0) == featureOf(cellsB, 729));
    QVERIFY(data.tree().contains(b));
    QCOMPARE(data.edgeCount(SetS), 1);
    QVERIFY(!data.isCacheKeyEmpty());

    // Without a cache folder tied to the file the placeholder is dropped
    // with its pair, and the load says so.
    QFile::remove(dataFileSigPath(dir));
    DataColorFile other;
    other.setCacheNumber(0);
    const Run run = load(other, path);
    QCOMPARE(run.ends, QStringList{"cached.cf.kivo load end (1 items missing)"});
    QCOMPARE(run.outcome.nMissing, 1);
    QCOMPARE(other.nodeCount(SetS), 1);
    QCOMPARE(other.edgeCount(SetAll), 0);
    release(data);
    release(other);
}

void TestColorLegacy::damagedFilesChangeNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("damage");
    for (int mode : {4, 5, 6}) {
        for (const char *v : {"4_0", "3_0", "2_0", "1_0"}) {
            const QByteArray row = codeOf(mode).toLatin1() + " " + v;
            for (const auto &k : LegacyDamage::kinds())
                QTest::newRow(row + " " + k.first) << mode << v << k.second;
            // Here the content is intact and only the magic names another mode, so the refusal has
            // to come from the mode check.
            QTest::newRow(row + " other mode's magic") << mode << v << "mode";
        }
        // No damage is applied: an otherwise good file must be refused for its unknown version
        // alone.
        QTest::newRow(codeOf(mode).toLatin1() + " 5_0 magic") << mode << "5_0" << "none";
        QTest::newRow(codeOf(mode).toLatin1() + " no magic") << mode << "4_0" << "garbage";
    }
}

void TestColorLegacy::damagedFilesChangeNothing()
{
    QFETCH(int, mode);
    QFETCH(QString, version);
    QFETCH(QString, damage);
    const bool known = version != "5_0";
    // There is no 5_0 layout to write, so the 4_0 content is used and just the magic is replaced.
    W::File f = standard(mode, known ? version : QStringLiteral("4_0"));
    if (!known)
        f.magic = "KIVO_" + codeOf(mode) + "_5_0";
    // Picks a mode other than the row's own: 4 and 5 claim to be 6, and 6 claims to be 5.
    if (damage == "mode")
        f.magic = "KIVO_" + codeOf(mode == 4 ? 6 : mode == 5 ? 6 : 5) + "_" + version;
    // The magic has to be final by now, because the bytes are made from f here.
    const QByteArray bytes = LegacyDamage::apply(f, damage);
    const QString path = tmp->filePath("old.kivo");
    {
        // The block closes the file, so all bytes are on disk before the load opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    auto data = collectionOf(mode);
    // An item and a base folder are put in first; with an empty collection, a load that wrongly
    // cleared it would go unnoticed.
    const QString held = tmp->filePath("held");
    QVERIFY(data->addNode(mode == 4 ? static_cast<Node *>(fileItem(data->newNodeId(), held, hist({{1, 1.0f}})))
                                    : dirItem(data->newNodeId(), held, {hist({{1, 1.0f}})}),
                          SetS));
    data->setDirBase(QStringLiteral("/kept"));
    const QStringList before = contentOf(*data);
    const Run run = load(*data, path);
    QCOMPARE(run.ends, QStringList{"ERR UnSupport Format old.kivo"});
    QVERIFY(run.outcome.isRefused());
    QCOMPARE(contentOf(*data), before);
    QCOMPARE(data->dirBase(), QStringLiteral("/kept"));
    QVERIFY(data->isCacheKeyEmpty());
    // The held item took id 0, so 1 shows that the refused load used up no ids.
    QCOMPARE(data->newNodeId(), 1);
    release(*data);
}

void TestColorLegacy::stopChangesNothing()
{
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(standard(5, "3_0").save(path));
    DataColorDirPlain data;
    // The third argument asks for the stop. It must end as Stopped with its own message, distinct
    // from a refused file.
    const Run run = load(data, path, true);
    QCOMPARE(run.ends, QStringList{"old.kivo load abort"});
    QCOMPARE(run.outcome.kind, DataFileOutcome::Kind::Stopped);
    QCOMPARE(data.nodeCount(SetS), 0);
    QCOMPARE(data.edgeCount(SetAll), 0);
    QVERIFY(data.isCacheKeyEmpty());
    QVERIFY(data.dirBase().isEmpty());

    // A file that cannot be opened.
    QCOMPARE(load(data, tmp->filePath("none.kivo")).ends, QStringList{"ERR Failed Open File none.kivo"});
}

void TestColorLegacy::acceptedFilesSurviveASave()
{
    // The fixed seed makes runs repeatable. One generator serves all modes and versions, so a
    // given mutation depends on all the rounds before it.
    QRandomGenerator rng(22110);
    const int rounds = Mutation::iterations(12);
    const QString path = tmp->filePath("m.kivo");
    const QString saved = tmp->filePath("m6.kivo");
    int accepted = 0;
    for (int mode : {4, 5, 6}) {
        for (const char *v : {"4_0", "3_0", "2_0", "1_0"}) {
            const QByteArray good = standard(mode, v).bytes();
            for (int round = 0; round < rounds; ++round) {
                // Each round starts from the good bytes again, so changes do not pile up from
                // round to round.
                const QByteArray bytes = Mutation::once(good, rng);
                {
                    QFile file(path);
                    QVERIFY(file.open(QIODevice::WriteOnly));
                    file.write(bytes);
                }
                auto data = collectionOf(mode);
                const Run run = load(*data, path);
                QCOMPARE(run.ends.size(), 1);
                // A file that does not load must leave the new collection empty; there is nothing
                // to save, so the round ends here.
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
                auto again = collectionOf(mode);
                {
                    QFile file(saved);
                    QVERIFY(file.open(QIODevice::ReadOnly));
                    DataFileProgress progress;
                    // The reader is told the current format directly instead of going through the
                    // thread that load() runs, so this step tests just the written content.
                    DataFileReader reader(*again, saved, DataFileFormat::version6(), progress);
                    QCOMPARE(reader.read(&file), DataFileReader::Result::Done);
                    // Runs only after read() returned Done; the comparison below needs the
                    // collection as it is after the commit.
                    reader.commit();
                }
                QCOMPARE(contentOf(*again), contentOf(*data));
                release(*data);
                release(*again);
            }
        }
    }
    // If every mutated file were refused, the save and reload would never run and the test would
    // pass without checking them.
    QVERIFY(accepted > 0);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestColorLegacy)
#include "test_colorlegacy.moc"
