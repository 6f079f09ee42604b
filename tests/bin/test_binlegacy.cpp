// The readers of older byte data files: every magic of the file, full-check
// and plain-check modes into an empty collection and by load-add, ids, base
// folder repair, LOAD_SAFE, placeholders from the cache folder, and damaged,
// refused or stopped files that leave the collection as it was.
#include "BinFileFixture.h"
#include "BinLegacyWriter.h"

#include "bin/ThreadBinLegacyLoad.h"
#include "core/DataFile.h"
#include "core/DataFileAccess.h"
#include "core/DataLoadChoice.h"
#include "core/NodeList.h"
#include "core/ThreadDataLoad.h"
#include "core/ThreadDataSave.h"

#include <QSignalSpy>
#include <QtTest>

using namespace BinFixture;
using namespace BinFileFixture;
namespace W = BinLegacyWriter;

namespace {

// The mode numbers match the ones init() registers: 2 for plain-check folders, 3 for full-check
// folders. 1 stands for single files. Any other number, 17 in these tests, gives the group
// collection.
std::unique_ptr<Data> makeCollection(int mode)
{
    switch (mode) {
    case 1: return std::make_unique<FileProbe>();
    case 2: return std::make_unique<PlainProbe>();
    case 3: return std::make_unique<FullProbe>();
    default: return std::make_unique<GroupProbe>();
    }
}

// Uses the same mode numbers as makeCollection but takes the collection separately, so a test can
// pair a reader with a collection of the wrong class. stoppedLoadChangesNothing does this with the
// file reader and a FullProbe.
std::unique_ptr<ThreadBinLegacyLoad> makeLoader(int mode, Data *data, const QString &path)
{
    switch (mode) {
    case 1: return std::make_unique<ThreadBinFileLoad>(data, path);
    case 2: return std::make_unique<ThreadBinDirPlainLoad>(data, path);
    case 3: return std::make_unique<ThreadBinDirFullLoad>(data, path);
    default: return std::make_unique<ThreadBinGroupLoad>(data, path);
    }
}

// What one load signalled, in the order of emission: the end texts, the progress ranges and the
// progress values. The tests compare ends with a list of one text, so a load that reported its end
// twice would fail too.
struct Outcome
{
    QStringList ends;
    QList<QPair<int, int>> ranges;
    QList<int> values;
};

// Runs one load from start to finish in its own thread and returns the signals it sent. The result
// is complete because the lists are read only after wait() has returned.
Outcome load(int mode, Data &data, const QString &path, bool stopFirst = false)
{
    Outcome out;
    auto loader = makeLoader(mode, &data, path);
    // The direct connections run the lambdas in the thread that emits, so no event loop is needed
    // here. With queued connections the calls would still be pending when wait() returns, and the
    // lists would come back empty.
    QObject::connect(loader.get(), &ThreadBinLegacyLoad::sig_StatusProgressEnd, loader.get(),
                     [&out](const QString &t) { out.ends.append(t); }, Qt::DirectConnection);
    QObject::connect(loader.get(), &ThreadBinLegacyLoad::sig_progRange, loader.get(),
                     [&out](int a, int b) { out.ranges.append({a, b}); }, Qt::DirectConnection);
    QObject::connect(loader.get(), &ThreadBinLegacyLoad::sig_progVal, loader.get(),
                     [&out](int v) { out.values.append(v); }, Qt::DirectConnection);
    // The stop request is made before the thread starts, so the outcome does not depend on how far
    // a running load got.
    if (stopFirst)
        loader->slotStop();
    loader->start();
    loader->wait();
    return out;
}

// An item of the mode filed as a search would file it.
Node *addItem(Data &data, int mode, const QString &path, const QByteArray &md5)
{
    // The casts are static and unchecked: the mode must be the one the collection was made with. A
    // folder item gets a single picture, a.jpg, with the given digest.
    if (mode == 1)
        return addFile(static_cast<DataBinFile &>(data), path, md5);
    return addDir(static_cast<DataBinKeyed &>(data), path, {"a.jpg"}, {md5});
}

// Lists the ids in the collection's own order, so comparing the result checks the order of the
// items as well as their numbers.
QList<int> idsOf(const Data &data)
{
    QList<int> ids;
    for (int i = 0; i < data.nodeCount(SetAll); ++i)
        ids.append(data.nodeAt(i, SetAll)->nId);
    return ids;
}

// Builds a file record in the shape the mode needs: a file carries its digest directly, while a
// folder carries parallel lists of picture names and digests, here with one entry each.
W::Item itemFor(int mode, qint32 id, const QString &path, const QByteArray &md5)
{
    W::Item i{id, path, QByteArray(), {}, {}};
    if (mode == 1)
        i.md5 = md5;
    else {
        i.names = {"a.jpg"};
        i.md5s = {md5};
    }
    return i;
}

// The parts of a collection that a refused or stopped load must leave alone, taken before and
// compared after. Digest entries are not among them, so a test that cares about those has to look
// them up itself, as damagedFileChangesNothing does.
struct State
{
    int items;
    int pairs;
    QList<int> ids;
    QString base;
    bool keyEmpty;
    int nextId;

    static State of(Data &d)
    {
        // The next id is read from the field itself, so that taking a snapshot does not hand out
        // an id and change what is being compared.
        return State{d.nodeCount(SetAll), d.edgeCount(SetAll), idsOf(d), d.dirBase(), d.isCacheKeyEmpty(),
                     DataFileAccess::fields(d).uniNID};
    }
    bool operator==(const State &o) const
    {
        return items == o.items && pairs == o.pairs && ids == o.ids && base == o.base && keyEmpty == o.keyEmpty
               && nextId == o.nextId;
    }
};

} // namespace

// Qt Test calls init() before each test function and again before each of its data rows, so no row
// sees the files, settings or collections of the one before. Most tests write a file with
// BinLegacyWriter, run a reader through load() and compare the collection with what the file
// should give.
class TestBinLegacy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void loadsIntoEmpty_data();
    void loadsIntoEmpty();
    void loadAddIds_data();
    void loadAddIds();
    void baseRepair_data();
    void baseRepair();
    void loadSafeDropsMissingAndHalfPairs_data();
    void loadSafeDropsMissingAndHalfPairs();
    void duplicatePaths_data();
    void duplicatePaths();
    void nulPathsAndSecondPairsDropped_data();
    void nulPathsAndSecondPairsDropped();
    void readerChosenByVersion_data();
    void readerChosenByVersion();
    void placeholderFromCache();
    void damagedFileChangesNothing_data();
    void damagedFileChangesNothing();
    void refused_data();
    void refused();
    void stoppedLoadChangesNothing();
    void unknownIdsFileNothing();
    void emptyPathIsNoItem_data();
    void emptyPathIsNoItem();

private:
    // The standard file: three items under tmp/photos (a, b with equal
    // digests, c), one pair a-b and the digest entries.
    W::File standard(int mode, const QString &magic) const;
    QString itemPath(int mode, const QString &name) const;

    // Replaced by init(). Destroying the old object deletes its folder, so a row's files last just
    // until the next row begins.
    std::unique_ptr<QTemporaryDir> tmp;
    QString photos;
};

void TestBinLegacy::init()
{
    // The readers dispatch on the exact class of the collection.
    registerDataMode(typeid(PlainProbe), 2);
    // The registered numbers have to agree with makeCollection and makeLoader, which use the same
    // modes.
    registerDataMode(typeid(FullProbe), 3);
    registerDataMode(typeid(GroupProbe), 17);
    tmp = std::make_unique<QTemporaryDir>();
    photos = tmp->filePath("photos");
    useSettings(tmp->filePath("dust"));
    IniMng::instance()->setString(CACHE_MEM_PATH, tmp->filePath("cache"));
    // Must be reset here: loadSafeDropsMissingAndHalfPairs leaves the setting on after its last
    // round, and tests such as baseRepair load items whose files do not exist.
    IniMng::instance()->setBool(LOAD_SAFE, false);
    // Each name exists both as a picture (photos/a.jpg) and as a folder holding one
    // (photos/a/a.jpg), so the same three names serve the file and the folder modes. The
    // comparison goes through QByteArray because comparing two char pointers would compare
    // addresses, not letters.
    for (const char *n : {"a", "b", "c"}) {
        writeFile(photos + "/" + n + ".jpg", n == QByteArray("c") ? "C" : "A");
        writeFile(photos + "/" + n + "/a.jpg", n == QByteArray("c") ? "C" : "A");
    }
}

QString TestBinLegacy::itemPath(int mode, const QString &name) const
{
    // For "a" this gives photos/a.jpg in mode 1 and photos/a in the folder modes, matching the
    // records that standard() writes.
    return photos + "/" + name + (mode == 1 ? ".jpg" : "");
}

// The ids 5, 9 and 12 have gaps on purpose of telling the two cases apart: a reader that keeps ids
// gives 5, 9, 12, while one that numbers afresh gives 0, 1, 2. The paths are relative to the
// stored base, so they resolve only if the base is read correctly.
W::File TestBinLegacy::standard(int mode, const QString &magic) const
{
    W::File f = W::fileFor(magic, mode != 1);
    // Comes back as the upper end of the first progress range, (0, 99), in the versions that
    // report progress.
    f.totalValue = 99;
    f.base = photos;
    const QString ext = mode == 1 ? ".jpg" : "";
    f.items = {itemFor(mode, 5, "a" + ext, md5("A")), itemFor(mode, 9, "b" + ext, md5("A")),
               itemFor(mode, 12, "c" + ext, md5("C"))};
    // Pair id 3 with level 2. The text has two parts for files and three for folders.
    f.pairs = {{3, mode == 1 ? "1:0" : "1:1:1", 2}};
    f.digests = {{md5("A"), 5}, {md5("A"), 9}, {md5("C"), 12}};
    // The arguments are the pair's id and then its two items' ids, so this joins a (5) and b (9).
    f.link(3, 5, 9);
    return f;
}

// Kept ids and progress vary independently: the file reader keeps ids without progress for 1_0 and
// 1_1, and reports progress without keeping ids for 2_0, while 4_0 does both. The folder readers
// do neither for 1_0 and 1_1.
void TestBinLegacy::loadsIntoEmpty_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("magic");
    QTest::addColumn<bool>("keepIds");
    QTest::addColumn<bool>("progress");
    QTest::newRow("BF 4_0") << 1 << "KIVO_BF_4_0" << true << true;
    QTest::newRow("BF 2_0") << 1 << "KIVO_BF_2_0" << false << true;
    QTest::newRow("BF 1_1") << 1 << "KIVO_BF_1_1" << true << false;
    QTest::newRow("BF 1_0") << 1 << "KIVO_BF_1_0" << true << false;
    // The file reader also accepts this folder magic in version 1_0. It does not accept every
    // folder file: refused() hands it a BDP 2_0 file, which it turns down.
    QTest::newRow("BF from BDF 1_0") << 1 << "KIVO_BDF_1_0" << true << false;
    QTest::newRow("BDF 4_0") << 3 << "KIVO_BDF_4_0" << true << true;
    QTest::newRow("BDF 2_0") << 3 << "KIVO_BDF_2_0" << false << true;
    QTest::newRow("BDF 1_1") << 3 << "KIVO_BDF_1_1" << false << false;
    QTest::newRow("BDF 1_0") << 3 << "KIVO_BDF_1_0" << false << false;
    QTest::newRow("BDP 4_0") << 2 << "KIVO_BDP_4_0" << true << true;
    QTest::newRow("BDP 2_0") << 2 << "KIVO_BDP_2_0" << false << true;
    QTest::newRow("BDP 1_1") << 2 << "KIVO_BDP_1_1" << false << false;
    QTest::newRow("BDP 1_0") << 2 << "KIVO_BDP_1_0" << false << false;
}

void TestBinLegacy::loadsIntoEmpty()
{
    QFETCH(int, mode);
    QFETCH(QString, magic);
    QFETCH(bool, keepIds);
    QFETCH(bool, progress);
    const QString path = tmp->filePath("old.kivo");
    QVERIFY(standard(mode, magic).save(path));
    auto data = makeCollection(mode);

    // The collection is empty, so no id of the file can clash with one already held and the ids
    // depend on the version alone.
    const Outcome out = load(mode, *data, path);
    QCOMPARE(out.ends, QStringList{"old.kivo load end"});
    QCOMPARE(!out.ranges.isEmpty(), progress);
    QCOMPARE(!out.values.isEmpty(), progress);
    if (progress)
        QCOMPARE(out.ranges.first(), (QPair<int, int>(0, 99)));

    QCOMPARE(data->nodeCount(SetS), 3);
    QCOMPARE(idsOf(*data), keepIds ? (QList<int>{5, 9, 12}) : (QList<int>{0, 1, 2}));
    // The next id follows the highest one in use: 12 + 1 = 13 where ids are kept, 2 + 1 = 3 where
    // the items were numbered 0 to 2.
    QCOMPARE(data->newNodeId(), keepIds ? 13 : 3);
    QCOMPARE(data->dirBase(), photos);
    QVERIFY(!data->isModified());

    Node *a = data->nodeByPath(itemPath(mode, "a"));
    Node *b = data->nodeByPath(itemPath(mode, "b"));
    Node *c = data->nodeByPath(itemPath(mode, "c"));
    QVERIFY(a && b && c);
    // Items read from the data file itself are marked changed. An item restored from the cache
    // folder is not, as placeholderFromCache checks.
    QVERIFY(a->bChanged);
    QCOMPARE(data->nodesWithKey(md5("A")).size(), 2);
    QCOMPARE(data->nodesWithKey(md5("C")), QList<Node *>{c});

    QCOMPARE(data->edgeCount(SetS), 1);
    Edge *e = data->edgeAt(0, SetS);
    // The pair had id 3 in the file. Pairs are numbered afresh even in the versions that keep item
    // ids.
    QCOMPARE(e->nId, 0);
    QCOMPARE(e->cLevel, quint8(2));
    QCOMPARE(data->edgeBetween(a, b, SetS), e);
    QList<Node *> ends;
    data->edgeNodes(e, ends);
    QCOMPARE(ends.size(), 2);
}

void TestBinLegacy::loadAddIds_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("magic");
    QTest::addColumn<bool>("keepIds");
    QTest::newRow("BF 4_0") << 1 << "KIVO_BF_4_0" << true;
    QTest::newRow("BF 2_0") << 1 << "KIVO_BF_2_0" << false;
    QTest::newRow("BF 1_1") << 1 << "KIVO_BF_1_1" << true;
    QTest::newRow("BF 1_0") << 1 << "KIVO_BF_1_0" << true;
    QTest::newRow("BDF 4_0") << 3 << "KIVO_BDF_4_0" << true;
    QTest::newRow("BDF 2_0") << 3 << "KIVO_BDF_2_0" << false;
    QTest::newRow("BDP 1_1") << 2 << "KIVO_BDP_1_1" << false;
}

// Checks how the ids of a file are fitted in beside those already held, and that pairs still reach
// the right items after renumbering.
void TestBinLegacy::loadAddIds()
{
    // The collection holds ids 0 to 4, the file's items use 0 to 9.
    QFETCH(int, mode);
    QFETCH(QString, magic);
    QFETCH(bool, keepIds);
    auto data = makeCollection(mode);
    for (int i = 0; i < 5; ++i)
        QVERIFY(addItem(*data, mode, QStringLiteral("/held/%1").arg(i), tag(50 + i)));
    // Kept to check at the end that the load left the held item itself in place, not a new object
    // under the same path.
    Node *held = data->nodeAt(0, SetS);
    W::File f = W::fileFor(magic, mode != 1);
    for (int i = 0; i < 10; ++i)
        f.items.append(itemFor(mode, i, QStringLiteral("/file/%1").arg(i), tag(1)));
    // Item 0 of the file clashes with the held item 0 and gets a new id. A reader that joined the
    // pair by the raw ids would tie /held/0 to /file/7, which the last check would catch.
    f.pairs = {{40, "1:0", 1}};
    f.link(40, 0, 7);
    const QString path = tmp->filePath("add.kivo");
    QVERIFY(f.save(path));

    QCOMPARE(load(mode, *data, path).ends, QStringList{"add.kivo load end"});
    QCOMPARE(data->nodeCount(SetS), 15);
    QList<int> expected{0, 1, 2, 3, 4};
    // The file's ids 0 to 4 are taken, so those items move to 10 to 14, above the highest id of
    // both sides (4 and 9). Ids 5 to 9 are free and stay. The list is in file order, which is why
    // 10 comes before 5.
    if (keepIds)
        expected << 10 << 11 << 12 << 13 << 14 << 5 << 6 << 7 << 8 << 9;
    else
        expected << 5 << 6 << 7 << 8 << 9 << 10 << 11 << 12 << 13 << 14;
    QCOMPARE(idsOf(*data), expected);
    QCOMPARE(data->newNodeId(), 15);
    QCOMPARE(data->nodeByPath("/held/0"), held);
    Node *first = data->nodeByPath("/file/0");
    Node *seventh = data->nodeByPath("/file/7");
    QVERIFY(data->edgeBetween(first, seventh, SetS));
}

// The data file lies in new/photos/data. For a stored base ending in old/photos/set1 the folder
// name both paths have is photos, so set1 is put below new/photos. With x/data/set1 the common
// name is data, which gives new/photos/data/set1. With no common name the data file's own folder
// becomes the base.
void TestBinLegacy::baseRepair_data()
{
    QTest::addColumn<QString>("magic");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected"); // relative to the temporary folder, "*" as stored
    QTest::newRow("moved along") << "KIVO_BF_4_0" << "/gone_k1/old/photos/set1" << "new/photos/set1";
    QTest::newRow("2_0 moved along") << "KIVO_BF_2_0" << "/gone_k1/old/photos/set1" << "new/photos/set1";
    QTest::newRow("1_1 moved along") << "KIVO_BF_1_1" << "/gone_k1/x/data/set1" << "new/photos/data/set1";
    QTest::newRow("nothing shared") << "KIVO_BF_4_0" << "/gone_k1/elsewhere" << "new/photos/data";
    QTest::newRow("1_0 keeps it") << "KIVO_BF_1_0" << "/gone_k1/old/photos/set1" << "*";
}

void TestBinLegacy::baseRepair()
{
    QFETCH(QString, magic);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    // This folder must exist for the data file to be saved in it. The stored bases lie under
    // /gone_k1, which the tests do not create, so the repair has a reason to act.
    const QString dataDir = tmp->filePath("new/photos/data");
    QDir().mkpath(dataDir);
    W::File f = W::fileFor(magic, false);
    f.base = stored;
    f.items = {itemFor(1, 1, "a.jpg", tag(1))};
    const QString path = dataDir + "/moved.bf.kivo";
    QVERIFY(f.save(path));
    FileProbe data;
    QCOMPARE(load(1, data, path).ends, QStringList{"moved.bf.kivo load end"});
    const QString base = expected == "*" ? stored : tmp->filePath(expected);
    QCOMPARE(data.dirBase(), base);
    // The item's relative path must be resolved against the repaired base, not the stored one. No
    // a.jpg exists there; it is still filed because init() turned LOAD_SAFE off.
    QVERIFY(data.nodeByPath(base + "/a.jpg"));
}

void TestBinLegacy::loadSafeDropsMissingAndHalfPairs_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("magic");
    QTest::addColumn<bool>("drops"); // 1_0 takes every item as it is
    QTest::newRow("BF 4_0 triples") << 1 << "KIVO_BF_4_0" << true;
    QTest::newRow("BF 2_0 incidences") << 1 << "KIVO_BF_2_0" << true;
    QTest::newRow("BF 1_1 incidences") << 1 << "KIVO_BF_1_1" << true;
    QTest::newRow("BF 1_0") << 1 << "KIVO_BF_1_0" << false;
    QTest::newRow("BDF 2_0 links") << 3 << "KIVO_BDF_2_0" << true;
    QTest::newRow("BDP 4_0 triples") << 2 << "KIVO_BDP_4_0" << true;
    QTest::newRow("BDP 1_0") << 2 << "KIVO_BDP_1_0" << false;
}

// Each file is loaded twice, with the setting off and then on, so the same bytes show both
// results: three items and two pairs, or two items and one pair.
void TestBinLegacy::loadSafeDropsMissingAndHalfPairs()
{
    // b is gone: with LOAD_SAFE it is dropped, and the pair a-b with it,
    // also where the file lists the pair under a as well.
    QFETCH(int, mode);
    QFETCH(QString, magic);
    QFETCH(bool, drops);
    // Removes everything init() made, then writes only a and c again, in both the file and the
    // folder form. c now has a's contents, yet it is not expected under a's digest: the digests
    // come from the data file, not from reading the pictures.
    QVERIFY(QDir(photos).removeRecursively());
    for (const char *n : {"a", "c"}) {
        writeFile(photos + "/" + n + ".jpg", "A");
        writeFile(photos + "/" + n + "/a.jpg", "A");
    }
    W::File f = standard(mode, magic);
    // A second pair that does not involve b. It shows that dropping b takes just b's own pair
    // along.
    f.pairs.append({4, "1:0", 1});
    f.link(4, 5, 12); // a-c stays
    const QString path = tmp->filePath("safe.kivo");
    QVERIFY(f.save(path));

    for (bool on : {false, true}) {
        IniMng::instance()->setBool(LOAD_SAFE, on);
        const bool safe = on && drops;
        // A new collection for each round, since a second load into the same one would find its
        // paths already held.
        auto data = makeCollection(mode);
        QCOMPARE(load(mode, *data, path).ends, QStringList{"safe.kivo load end"});
        QCOMPARE(data->nodeCount(SetS), safe ? 2 : 3);
        QCOMPARE(data->edgeCount(SetAll), safe ? 1 : 2);
        QCOMPARE(data->nodeByPath(itemPath(mode, "b")) == nullptr, safe);
        // Without the check a and b share this digest. Once b is dropped, its entry must be gone
        // from the digest look-up as well.
        QCOMPARE(data->nodesWithKey(md5("A")).size(), safe ? 1 : 2);
        Node *a = data->nodeByPath(itemPath(mode, "a"));
        Node *c = data->nodeByPath(itemPath(mode, "c"));
        QVERIFY(data->edgeBetween(a, c, SetS));
    }
}

void TestBinLegacy::duplicatePaths_data()
{
    QTest::addColumn<QString>("magic");
    QTest::newRow("4_0") << "KIVO_BF_4_0";
    QTest::newRow("2_0") << "KIVO_BF_2_0";
    QTest::newRow("1_1") << "KIVO_BF_1_1";
    QTest::newRow("1_0") << "KIVO_BF_1_0";
}

// The first record is the first in file order, not the one with the lowest id: record 8 stands
// before record 3.
void TestBinLegacy::duplicatePaths()
{
    // Two records of one path (also spelt differently): the first is taken,
    // the second dropped with its pair, in every version. A second load-add
    // of the same file takes nothing.
    QFETCH(QString, magic);
    W::File f = W::fileFor(magic, false);
    f.base = photos;
    f.items = {itemFor(1, 8, "a.jpg", md5("A")), itemFor(1, 3, "./x/../a.jpg", md5("A")),
               itemFor(1, 4, "c.jpg", md5("C"))};
    // Pair 1 joins the two records of a.jpg, and pair 2 joins the second record to c. Pair 2 is
    // not moved over to the record that was kept, so no pair is left. A reader that mapped id 3 to
    // id 8 would produce a pair a-c.
    f.pairs = {{1, "1:1", 1}, {2, "1:0", 1}};
    f.link(1, 8, 3);
    f.link(2, 3, 4);
    const QString path = tmp->filePath("dup.kivo");
    QVERIFY(f.save(path));
    FileProbe data;
    QCOMPARE(load(1, data, path).ends, QStringList{"dup.kivo load end"});
    QCOMPARE(data.nodeCount(SetS), 2);
    Node *a = data.nodeByPath(photos + "/a.jpg");
    QVERIFY(a);
    QCOMPARE(md5Of(data, a), md5("A"));
    QCOMPARE(data.edgeCount(SetAll), 0);
    // All paths of the file are held by now, so the item count stays at 2.
    QCOMPARE(load(1, data, path).ends, QStringList{"dup.kivo load end"});
    QCOMPARE(data.nodeCount(SetS), 2);
    QCOMPARE(data.edgeCount(SetAll), 0);
}

void TestBinLegacy::nulPathsAndSecondPairsDropped_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("magic");
    for (const char *v : {"4_0", "2_0", "1_1", "1_0"}) {
        QTest::addRow("BF %s", v) << 1 << QStringLiteral("KIVO_BF_") + v;
        QTest::addRow("BDF %s", v) << 3 << QStringLiteral("KIVO_BDF_") + v;
    }
}

void TestBinLegacy::nulPathsAndSecondPairsDropped()
{
    // A path holding a NUL names no file: the item goes, with its pair. A
    // second pair between a and b is dropped. What is taken survives a save
    // and reload in the current format.
    QFETCH(int, mode);
    QFETCH(QString, magic);
    W::File f = standard(mode, magic);
    // The NUL is joined in as a character of its own, so it sits in the middle of the path and the
    // letters after it belong to the string too.
    f.items.append(itemFor(mode, 20, QStringLiteral("n") + QChar(0) + "ul", md5("A")));
    // The repeated pair has level 7 and names its items in the opposite order, 9 then 5. The level
    // check below expects 2, which shows that the first pair was kept and that the order of the
    // ends makes no difference.
    f.pairs.append({4, "1:0", 7});
    f.pairs.append({6, "1:0", 1});
    f.link(4, 9, 5); // a-b again
    f.link(6, 5, 20);
    const QString path = tmp->filePath("nul.kivo");
    QVERIFY(f.save(path));
    auto data = makeCollection(mode);
    QCOMPARE(load(mode, *data, path).ends, QStringList{"nul.kivo load end"});
    QCOMPARE(data->nodeCount(SetS), 3);
    QCOMPARE(data->edgeCount(SetAll), 1);
    QCOMPARE(data->edgeAt(0, SetS)->cLevel, quint8(2)); // the first pair a-b

    // Saving and reloading would expose anything the load let through that the current format
    // cannot hold. The counts must come back as 3 items and 1 pair.
    const QString saved = tmp->filePath("nul.bdf.kivo");
    ThreadDataSave save(data.get(), saved, true);
    save.start();
    save.wait();
    QCOMPARE(save.outcome().kind, DataFileOutcome::Kind::Done);
    auto back = makeCollection(mode);
    ThreadDataLoad reload(back.get(), saved);
    reload.start();
    reload.wait();
    QCOMPARE(reload.outcome().kind, DataFileOutcome::Kind::Done);
    QCOMPARE(back->nodeCount(SetS), 3);
    QCOMPARE(back->edgeCount(SetS), 1);
}

// The reader depends on both the collection's class and the version in the file. A missing file
// still yields the older reader of that mode, which then reports the failed open, and group files
// of version 4_0 get a reader that refuses them.
void TestBinLegacy::readerChosenByVersion_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("magic"); // "-": no file
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("end");
    QTest::newRow("BF 4_0") << 1 << "KIVO_BF_4_0" << "ThreadBinFileLoad" << "x.kivo load end";
    QTest::newRow("BDF 1_0") << 3 << "KIVO_BDF_1_0" << "ThreadBinDirFullLoad" << "x.kivo load end";
    QTest::newRow("BDP 2_0") << 2 << "KIVO_BDP_2_0" << "ThreadBinDirPlainLoad" << "x.kivo load end";
    QTest::newRow("BG 4_0") << 17 << "KIVO_BG_4_0" << "ThreadBinGroupLoad"
                            << "ERR UnSupport Format x.kivo";
    QTest::newRow("BF, no file") << 1 << "-" << "ThreadBinFileLoad" << "ERR Failed Open File x.kivo";
    QTest::newRow("BDF 5_0") << 3 << "KIVO_BDF_5_0" << "ThreadDataLoad_5_0"
                             << "ERR UnSupport Format x.kivo"; // the standard file is no 5_0 file
    QTest::newRow("BDF 6_0") << 3 << "KIVO_BDF_6_0" << "ThreadDataLoad" << "ERR UnSupport Format x.kivo";
}

void TestBinLegacy::readerChosenByVersion()
{
    QFETCH(int, mode);
    QFETCH(QString, magic);
    QFETCH(QString, reader);
    QFETCH(QString, end);
    auto data = makeCollection(mode);
    const QString path = tmp->filePath("x.kivo");
    // The standard file has a file shape and a folder shape, so mode 17 writes the folder shape of
    // mode 3 under the group magic. For "-" nothing is written and the path stays missing.
    if (magic != "-")
        QVERIFY(standard(mode == 17 ? 3 : mode, magic).save(path));
    const std::unique_ptr<DataLoadThread> t = createDataLoadThread(data.get(), path);
    // The meta object names the class that was actually created, although the pointer has the base
    // type.
    QCOMPARE(QString::fromLatin1(t->metaObject()->className()), reader);
    // The spy records directly in the emitting thread, so the signal is there to be read after
    // wait() without an event loop.
    QSignalSpy ends(t.get(), &DataLoadThread::sig_StatusProgressEnd);
    t->start();
    t->wait();
    QCOMPARE(ends.size(), 1);
    QCOMPARE(ends.first().first().toString(), end);
    QCOMPARE(t->outcome().isDone(), end.endsWith("load end"));
    // The path is part of the outcome for failed loads as well as for finished ones.
    QCOMPARE(t->outcome().strPath, path);
}

void TestBinLegacy::placeholderFromCache()
{
    // A 4_0 cache save: item 7 is a placeholder whose record lives in the
    // data file's cache folder, tied to the file by its ".sig".
    W::File f = W::fileFor("KIVO_BF_4_0", false);
    // Item 7 has neither path nor digest in the data file, but the pair and a digest entry refer
    // to its id. They can be filed only once the record from the cache has supplied the item.
    f.base = photos;
    f.items = {itemFor(1, 5, "a.jpg", md5("A")), itemFor(1, 7, QString(), QByteArray())};
    f.pairs = {{2, "1:0", 1}};
    f.link(2, 5, 7);
    f.digests = {{md5("A"), 5}, {md5("A"), 7}};
    const QString path = tmp->filePath("cached.bf.kivo");
    QVERIFY(f.save(path));

    FileProbe data;
    data.setCacheNumber(0);
    // The folder is derived from the data file's path, so the reader can find it again from the
    // path alone.
    const QString dir = data.cacheDir(dataFileCacheKey(path));
    QVERIFY(QDir().mkpath(dir));
    // The record has the placeholder's id, 7, which is what connects the two. It lives on the
    // stack and the list just borrows it, so nothing may delete it through the list.
    NodeBinFile record(7, photos + "/b.jpg", md5("A"), 3);
    QList<Node *> block{&record};
    QVERIFY(saveNodeList(block, dir + "/0"));
    // Written after the data file was saved, because the signature ties the folder to that file.
    QVERIFY(writeDataFileSig(dir, path));

    QCOMPARE(load(1, data, path).ends, QStringList{"cached.bf.kivo load end"});
    Node *b = data.nodeByPath(photos + "/b.jpg");
    QVERIFY(b);
    QCOMPARE(b->nId, 7);
    // Unlike an item read from the data file, this one already matches its record in the cache.
    QVERIFY(!b->bChanged);
    QCOMPARE(md5Of(data, b), md5("A"));
    QCOMPARE(data.edgeCount(SetS), 1);
    QCOMPARE(data.baCacheKey, dataFileCacheKey(path));

    // Without a cache folder tied to the file the placeholder is dropped.
    QFile::remove(dataFileSigPath(dir));
    // The cached record is still in place and just the signature is gone, so this load shows that
    // a record without it is not used: a remains alone, and the pair goes with the placeholder.
    FileProbe other;
    other.setCacheNumber(0);
    load(1, other, path);
    QCOMPARE(other.nodeCount(SetS), 1);
    QCOMPARE(other.edgeCount(SetAll), 0);
}

// A row either cuts bytes from the end or overwrites four bytes at an offset; -1 switches a column
// off.
void TestBinLegacy::damagedFileChangesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("magic");
    QTest::addColumn<int>("cut");    // bytes cut from the end; -1: none
    QTest::addColumn<int>("offset"); // where to overwrite 4 bytes; -1: nowhere
    QTest::addColumn<quint32>("value");
    // The standard 4_0 file: the last link, the last pair text byte, half
    // the file, right after the magic.
    QTest::newRow("BF last link short") << 1 << "KIVO_BF_4_0" << 2 << -1 << 0u;
    // Links in this version are two numbers of 4 bytes, so cutting 8 removes exactly one. The file
    // then ends between two links, not inside one, and must be refused all the same.
    QTest::newRow("BF one link missing") << 1 << "KIVO_BF_2_0" << 8 << -1 << 0u;
    QTest::newRow("BF half") << 1 << "KIVO_BF_1_1" << 60 << -1 << 0u;
    QTest::newRow("BDF half") << 3 << "KIVO_BDF_4_0" << 90 << -1 << 0u;
    QTest::newRow("BDP last byte") << 2 << "KIVO_BDP_1_0" << 1 << -1 << 0u;
    // The item count of a 1_1 file (after the magic and an empty base).
    QTest::newRow("huge item count") << 1 << "KIVO_BF_1_1" << -1 << 0 << 0x7fffffffu;
    // As a signed 32-bit number this is -2.
    QTest::newRow("negative item count") << 1 << "KIVO_BF_1_1" << -1 << 0 << 0xfffffffeu;
    // Offset 8 lies after the 4-byte item count and the 4-byte id of the first item, at the length
    // of its path. The length counts bytes and each character takes two, so 3 cannot be right.
    QTest::newRow("odd path length") << 1 << "KIVO_BF_1_1" << -1 << 8 << 3u;
}

void TestBinLegacy::damagedFileChangesNothing()
{
    QFETCH(int, mode);
    QFETCH(QString, magic);
    QFETCH(int, cut);
    QFETCH(int, offset);
    QFETCH(quint32, value);
    W::File f = standard(mode, magic);
    // With an empty base the length of everything before the item count is known, which the
    // position computed below relies on.
    if (offset >= 0)
        f.base.clear();
    QByteArray bytes = f.bytes();
    if (cut > 0)
        bytes.chop(cut);
    if (offset >= 0) {
        // Past the magic and the empty base (a 4-byte null-string length).
        const int at = 4 + 2 * int(magic.size()) + 4 + offset;
        // The highest byte goes first, the byte order QDataStream uses by default: 0x7fffffff is
        // written as 7f ff ff ff.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (24 - 8 * i)) & 0xff);
    }
    const QString path = tmp->filePath("bad.kivo");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    auto data = makeCollection(mode);
    // The collection already holds two items, a pair, a shared digest and a base that differs from
    // the file's, so a partly applied load would show up in at least one of them.
    Node *x = addItem(*data, mode, "/held/x", tag(1));
    Node *y = addItem(*data, mode, "/held/y", tag(1));
    data->addEdge(x, y, new Edge(data->newEdgeId(), "1:0", 1));
    data->setDirBase("/held");
    const State before = State::of(*data);

    QCOMPARE(load(mode, *data, path).ends, QStringList{"ERR UnSupport Format bad.kivo"});
    QVERIFY(State::of(*data) == before);
    // State does not cover the digest entries: the held ones must still be there and none of the
    // file's may have been added.
    QCOMPARE(data->nodesWithKey(tag(1)).size(), 2);
    QCOMPARE(data->nodesWithKey(md5("A")).size(), 0);
}

// A magic of "-" means that no file is written at all. A file that opens but is not accepted and a
// file that cannot be opened end with different texts.
void TestBinLegacy::refused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("magic"); // empty: a text file
    QTest::addColumn<QString>("end");
    QTest::newRow("unknown version") << 1 << "KIVO_BF_3_0" << "ERR UnSupport Format x.kivo";
    QTest::newRow("plain file to the file reader") << 1 << "KIVO_BDP_2_0" << "ERR UnSupport Format x.kivo";
    QTest::newRow("plain file to the full reader") << 3 << "KIVO_BDP_2_0" << "ERR UnSupport Format x.kivo";
    QTest::newRow("current format") << 3 << "KIVO_BDF_6_0" << "ERR UnSupport Format x.kivo";
    QTest::newRow("not a data file") << 1 << "" << "ERR UnSupport Format x.kivo";
    QTest::newRow("group 4_0") << 17 << "KIVO_BG_4_0" << "ERR UnSupport Format x.kivo";
    QTest::newRow("group of no version") << 17 << "KIVO_BG" << "ERR UnSupport Format x.kivo";
    QTest::newRow("group text file") << 17 << "" << "ERR UnSupport Format x.kivo";
    QTest::newRow("group missing file") << 17 << "-" << "ERR Failed Open File x.kivo";
    QTest::newRow("missing file") << 1 << "-" << "ERR Failed Open File x.kivo";
}

void TestBinLegacy::refused()
{
    QFETCH(int, mode);
    QFETCH(QString, magic);
    QFETCH(QString, end);
    const QString path = tmp->filePath("x.kivo");
    if (magic.isEmpty())
        writeFile(path, "just some text\n");
    else if (magic != "-")
        QVERIFY(standard(mode == 1 ? 1 : 3, magic).save(path));

    auto data = makeCollection(mode);
    if (mode == 17) {
        // The group collection gets its item through its own addNode, not through addItem, which
        // handles just the file and the folder modes.
        auto *g = new NodeBinGroup(data->newNodeId(), "/held/g", {"a.jpg"}, {tag(1)}, 1);
        QVERIFY(static_cast<DataBinGroup &>(*data).addNode(g, SetS));
    } else {
        QVERIFY(addItem(*data, mode, "/held/x", tag(1)));
    }
    const State before = State::of(*data);
    const Outcome out = load(mode, *data, path);
    QCOMPARE(out.ends, QStringList{end});
    // A file is refused before any progress range is announced.
    QVERIFY(out.ranges.isEmpty());
    QVERIFY(State::of(*data) == before);
}

// The file is a good one, so the stop alone is what keeps its contents out.
void TestBinLegacy::stoppedLoadChangesNothing()
{
    const QString path = tmp->filePath("stop.kivo");
    QVERIFY(standard(1, "KIVO_BF_4_0").save(path));
    FileProbe data;
    const State before = State::of(data);
    QCOMPARE(load(1, data, path, true).ends, QStringList{"stop.kivo load abort"});
    QVERIFY(State::of(data) == before);
    QVERIFY(data.isCacheKeyEmpty());
    // Looks into the collection's own tables as well, since the counts in State would not show
    // entries left behind in them.
    QVERIFY(data.mFN.isEmpty());
    QVERIFY(data.mPathNode.isEmpty());

    // The wrong collection class for the reader is refused as well.
    FullProbe full;
    // The file suits the reader and loads elsewhere, so the refusal is due to the collection's
    // class.
    QCOMPARE(load(1, full, path).ends, QStringList{"ERR UnSupport Format stop.kivo"});
    QCOMPARE(full.nodeCount(SetAll), 0);
}

void TestBinLegacy::unknownIdsFileNothing()
{
    // Links and digest entries naming ids no item or pair has, a link of an
    // item with itself and a pair filed under three items file nothing.
    for (const QString magic : {"KIVO_BF_4_0", "KIVO_BF_1_1"}) {
        W::File f = standard(1, magic);
        f.pairs.append({6, "1:1", 1});
        f.digests.append({md5("X"), 77});
        // Version 4_0 lists a pair with both its items, as {pair, item, item}; version 1_1 lists
        // one {item, pair} entry per end. The bad links therefore have to be built differently for
        // each.
        if (f.triples) {
            f.links.append({6, 5, 77});
            f.links.append({6, 12, 12});
            f.links.append({-1, -1, -1});
        } else {
            // Item 77 is unknown, but 5, 9 and 12 exist, so pair 6 ends up with three real items.
            // A pair has two ends, so it is dropped whole instead of keeping two of them. In the
            // last entry it is the pair, 55, that is unknown.
            f.links.append({77, 6});
            f.links.append({5, 6});
            f.links.append({9, 6});
            f.links.append({12, 6});
            f.links.append({5, 55});
        }
        const QString path = tmp->filePath("ids.kivo");
        QVERIFY(f.save(path));
        FileProbe data;
        QCOMPARE(load(1, data, path).ends, QStringList{"ids.kivo load end"});
        QCOMPARE(data.nodeCount(SetS), 3);
        QCOMPARE(data.edgeCount(SetAll), 1);
        QVERIFY(data.nodesWithKey(md5("X")).isEmpty());
        // The table of pairs must not have gained a key for an item that the collection does not
        // hold.
        for (Node *n : data.mNEs.keys())
            QVERIFY(data.holdsNode(n, SetS));
    }
}

QTEST_GUILESS_MAIN(TestBinLegacy)
#include "test_binlegacy.moc"

void TestBinLegacy::emptyPathIsNoItem_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("magic");
    // Version 4_0 is left out because an empty path there marks a placeholder, as in
    // placeholderFromCache.
    for (const char *v : {"2_0", "1_1", "1_0"}) {
        QTest::addRow("BF %s", v) << 1 << QStringLiteral("KIVO_BF_") + v;
        QTest::addRow("BDF %s", v) << 3 << QStringLiteral("KIVO_BDF_") + v;
    }
}

void TestBinLegacy::emptyPathIsNoItem()
{
    // A record with an empty path in a version without placeholders names no
    // file: it is dropped with its pair, not taken as the base folder itself.
    QFETCH(int, mode);
    QFETCH(QString, magic);
    W::File f = standard(mode, magic);
    f.items.append(itemFor(mode, 20, QString(), md5("A")));
    f.pairs.append({6, "1:0", 1});
    f.link(6, 5, 20);
    const QString path = tmp->filePath("empty.kivo");
    QVERIFY(f.save(path));
    auto data = makeCollection(mode);
    QCOMPARE(load(mode, *data, path).ends, QStringList{"empty.kivo load end"});
    QCOMPARE(data->nodeCount(SetS), 3);
    // Joining an empty path to the base would give the base folder, so this path is where a
    // wrongly accepted record would appear.
    QVERIFY(!data->containsPath(photos));
    QCOMPARE(data->edgeCount(SetAll), 1);
}
