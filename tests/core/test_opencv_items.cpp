// The local-feature items: their records byte for byte (file, folder, group),
// reading back, the sample the group index files, memory estimates, file
// paths, assignFrom between the classes, and the item factory's part.
#include "RecordBytes.h"

#include "app/AuxMemory.h"
#include "app/AuxStream.h"
#include "app/IniMng.h"
#include "core/NodeFactory.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeOpenCVFile.h"
#include "core/NodeOpenCVGroup.h"

#include <QDir>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <QtTest>

using NodePtr = QSharedPointer<Node>;
// Lets test data columns carry items. The shared pointer owns each one, so a row's item is freed
// along with the table.
Q_DECLARE_METATYPE(NodePtr)

namespace {

FeatureOpenCV hist(std::initializer_list<std::pair<int, float>> entries)
{
    FeatureOpenCV f;
    for (const auto &e : entries)
        f.mHist.insert(e.first, e.second);
    return f;
}

// Two entries against one: the differing sizes make a swapped or miscounted histogram show up in
// records and memory estimates.
const FeatureOpenCV h1 = hist({{3, 0.25f}, {710, 0.75f}});
const FeatureOpenCV h2 = hist({{0, 1.0f}});

// A histogram's bytes: count, then the entries from the largest key down.
RecordBytes &histBytes(RecordBytes &r, const FeatureOpenCV &f)
{
    r.i32(qint32(f.mHist.size()));
    // Stepping back before reading keeps the end iterator from being dereferenced. For h1 this
    // writes key 710, then 3; an empty histogram writes its count of 0 and nothing more.
    for (auto it = f.mHist.constEnd(); it != f.mHist.constBegin();) {
        --it;
        // The weights are floats in memory but doubles in the record.
        r.i32(it.key()).dbl(double(it.value()));
    }
    return r;
}

QList<FeatureOpenCV> numbered(int n)
{
    QList<FeatureOpenCV> out;
    for (int i = 0; i < n; ++i)
        out.append(hist({{i, 1.0f}}));
    return out;
}

// Turns the sampled pointers into indexes of the item's histogram list. The output list starts
// with a stale null entry, so sampleFeatures has to replace its content; anything pointing outside
// the list becomes -1, which no expected row contains.
QList<int> picked(NodeOpenCVList &item, int mode)
{
    QList<FeatureOpenCV *> out{nullptr};
    item.sampleFeatures(mode, out);
    QList<int> keys;
    for (FeatureOpenCV *f : out) {
        // Pointers into the item, not copies.
        const qsizetype i = f - item.lFeatures.data();
        keys.append(i >= 0 && i < item.lFeatures.size() ? int(i) : -1);
    }
    return keys;
}

} // namespace

class TestOpenCVItems : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this ahead of the other slots and their data functions, so the settings object
    // has been requested before they build any item.
    void initTestCase() { IniMng::instance(); }

    void records_data();
    void records();
    void cutRecordsKeepWhatWasRead();
    void groupKeepsItsStoredKind();
    void sample_data();
    void sample();
    void fileSample();
    void memoryAndPaths();
    void assignFrom_data();
    void assignFrom();
    void factory();
    void singleItemFiles();
};

void TestOpenCVItems::records_data()
{
    QTest::addColumn<NodePtr>("item");
    QTest::addColumn<QByteArray>("expected");

    RecordBytes file;
    file.i32(7).str("/p/a.jpg");
    histBytes(file, h1).i8(200);
    QTest::newRow("file") << NodePtr(new NodeOpenCVFile(7, "/p/a.jpg", h1, 200)) << file.bytes;

    RecordBytes emptyFile;
    // An empty histogram still takes up its count of 0; the field is not left out.
    emptyFile.i32(0).str("").i32(0).i8(0);
    QTest::newRow("file, no keypoints") << NodePtr(new NodeOpenCVFile(0, "", FeatureOpenCV(), 0))
                                        << emptyFile.bytes;

    RecordBytes dir;
    // Names and histograms each follow their own count, and the negative id is stored as it is.
    dir.i32(-3).str("/p/d").i32(2).str("a.jpg").str("b.png").i32(2);
    histBytes(dir, h1);
    histBytes(dir, h2).i8(1);
    QTest::newRow("folder") << NodePtr(new NodeOpenCVDir(-3, "/p/d", {"a.jpg", "b.png"}, {h1, h2}, 1))
                            << dir.bytes;

    RecordBytes fewer;
    // Two names with one histogram: the counts are independent, so a reader must not derive one
    // from the other.
    fewer.i32(4).str("/p/d").i32(2).str("a.jpg").str("b.png").i32(1);
    histBytes(fewer, h2).i8(2);
    QTest::newRow("folder, first histogram only")
        << NodePtr(new NodeOpenCVDir(4, "/p/d", {"a.jpg", "b.png"}, {h2}, 2)) << fewer.bytes;

    // No folder exists at this path, so the constructor leaves bIsDir false and the record ends in
    // a false byte.
    auto *zip = new NodeOpenCVGroup(9, "/p/g.zip", {"x/1.jpg"}, {h2}, 3);
    RecordBytes group;
    group.i32(9).str("/p/g.zip").i32(1).str("x/1.jpg").i32(1);
    histBytes(group, h2).i8(3).boolean(false);
    QTest::newRow("zip group") << NodePtr(zip) << group.bytes;

    auto *folder = new NodeOpenCVGroup(10, "/p/f", {}, {}, 0);
    // Set by hand, since the constructor takes the kind from the disk and this path need not exist
    // there.
    folder->bIsDir = true;
    RecordBytes folderGroup;
    folderGroup.i32(10).str("/p/f").i32(0).i32(0).i8(0).boolean(true);
    QTest::newRow("folder group") << NodePtr(folder) << folderGroup.bytes;
}

void TestOpenCVItems::records()
{
    QFETCH(NodePtr, item);
    QFETCH(QByteArray, expected);
    QCOMPARE(recordOf(*item), expected);

    // The exact class picks the mode: 13 for a file, 15 for a folder, and 19 for what remains, the
    // group.
    NodePtr back(createNode(typeid(*item) == typeid(NodeOpenCVFile)    ? 13
                            : typeid(*item) == typeid(NodeOpenCVDir) ? 15
                                                                     : 19));
    back->bChanged = false;
    QDataStream in(expected);
    AuxStream::setup(in);
    back->read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // The reader must consume exactly one record. In a page file the records follow each other
    // without separators, so one byte too many or too few would shift all that come after.
    QVERIFY(in.atEnd());
    QCOMPARE(recordOf(*back), expected);
    QCOMPARE(back->bChanged, false); // never stored, left as it was
}

void TestOpenCVItems::cutRecordsKeepWhatWasRead()
{
    // A folder record cut inside its second histogram: the names and the
    // first histogram stay, as Qt 4's list reader left them.
    NodeOpenCVDir dir(5, "/p/d", {"a.jpg", "b.png"}, {h1, h2}, 1);
    const QByteArray full = recordOf(dir);
    NodeOpenCVDir back;
    // The record ends with the one-byte level, preceded by the value of h2's single entry.
    // Dropping six bytes removes the level and breaks off inside that value.
    QDataStream in(full.left(full.size() - 6));
    AuxStream::setup(in);
    readNodeOpenCVDir(in, back);
    QVERIFY(in.status() != QDataStream::Ok);
    QCOMPARE(back.lFileNames, (QList<QString>{"a.jpg", "b.png"}));
    // The half-read second histogram is dropped, not kept with a partial entry.
    QCOMPARE(back.lFeatures.size(), 1);
    QVERIFY(back.lFeatures.first() == h1);
}

void TestOpenCVItems::groupKeepsItsStoredKind()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("g.zip");
    NodeOpenCVGroup zip(1, path, {"1.jpg"}, {h2}, 1);
    QVERIFY(!zip.bIsDir);
    QVERIFY(QDir().mkdir(path)); // a folder of that name by now
    // A new group at the same path now counts as a folder, so the constructor looks at the disk.
    QCOMPARE(NodeOpenCVGroup(2, path, {}, {}, 1).bIsDir, true);
    NodeOpenCVGroup back;
    const QByteArray bytes = recordOf(zip);
    QDataStream in(bytes);
    AuxStream::setup(in);
    // Reading takes the kind from the record's last byte and doesn't look at the disk again;
    // otherwise this zip group would turn into a folder group.
    readNodeOpenCVGroup(in, back);
    QCOMPARE(back.bIsDir, false);
}

void TestOpenCVItems::sample_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("BOUND2 of 1") << 1 << 2 << QList<int>{0};
    QTest::newRow("BOUND2 of 2") << 2 << 2 << QList<int>{0, 1};
    // With fewer than four histograms the first two and the last two overlap, yet each index
    // appears once: for 3, the pairs 0, 1 and 1, 2 give 0, 1, 2.
    QTest::newRow("BOUND2 of 3") << 3 << 2 << QList<int>{0, 1, 2};
    QTest::newRow("BOUND2 of 4") << 4 << 2 << QList<int>{0, 1, 2, 3};
    // From five histograms on the middle is left out; of 7, indexes 2 to 4 are skipped.
    QTest::newRow("BOUND2 of 7") << 7 << 2 << QList<int>{0, 1, 5, 6};
    QTest::newRow("FRIST of 3") << 3 << 1 << QList<int>{0};
    QTest::newRow("FRIST of 0") << 0 << 1 << QList<int>{};
    QTest::newRow("FULL of 3") << 3 << 3 << QList<int>{0, 1, 2};
    // Modes outside 1 to 3 select nothing for a folder or group.
    QTest::newRow("mode 0") << 3 << 0 << QList<int>{};
    QTest::newRow("mode 5") << 3 << 5 << QList<int>{};
}

void TestOpenCVItems::sample()
{
    QFETCH(int, count);
    QFETCH(int, mode);
    QFETCH(QList<int>, expected);
    // The name list stays empty, so the choice has to depend on the histograms alone.
    NodeOpenCVDir dir(1, "/d", {}, numbered(count), 1);
    QCOMPARE(picked(dir, mode), expected);
    NodeOpenCVGroup group(1, "/g.zip", {}, numbered(count), 1);
    QCOMPARE(picked(group, mode), expected);
}

void TestOpenCVItems::fileSample()
{
    NodeOpenCVFile file(1, "/a.jpg", h1, 1);
    // A file has one histogram and returns it in any of these modes, even 0 and 5, which give
    // nothing for a folder. The two null entries have to be gone afterwards.
    for (int mode : {0, 1, 2, 5}) {
        QList<FeatureOpenCV *> out{nullptr, nullptr};
        file.sampleFeatures(mode, out);
        QCOMPARE(out, QList<FeatureOpenCV *>{&file.featOpenCV});
    }
    // A histogram without entries is not handed out; the result is an empty list, not a pointer to
    // an empty histogram.
    NodeOpenCVFile empty(1, "/a.jpg", FeatureOpenCV(), 1);
    QList<FeatureOpenCV *> out{nullptr};
    empty.sampleFeatures(2, out);
    QVERIFY(out.isEmpty());
}

void TestOpenCVItems::memoryAndPaths()
{
    NodeOpenCVFile file(1, "/p/a.jpg", h1, 1);
    // h1 has two entries, so its share is 66 * 2 + 100 = 232. The same 70 is added once per item
    // in the folder and group estimates below.
    QCOMPARE(file.memorySize(), int(memSizeString(file.strPath)) + 66 * 2 + 100 + 70);
    QCOMPARE(file.filePath(), QStringLiteral("/p/a.jpg"));
    QVERIFY(file.fileNames().isEmpty());

    NodeOpenCVDir dir(1, "/p/d", {"a.jpg", "b.png"}, {h1, h2}, 1);
    // Each histogram in a list costs 8 more than its own share: 232 + 8 for h1 with two entries,
    // and 66 + 100 + 8 = 174 for h2 with one.
    QCOMPARE(dir.memorySize(), int(memSizeString(dir.strPath)) + 70
                                   + int(memSizeStringList(dir.lFileNames)) + (232 + 8) + (166 + 8));
    QCOMPARE(dir.filePath(), QStringLiteral("/p/d/a.jpg"));
    // Without names there is no first file to point at, so the path is empty rather than that of
    // the folder.
    QCOMPARE(NodeOpenCVDir(1, "/p/d", {}, {}, 1).filePath(), QString());
    NodeOpenCVGroup zip(1, "/p/g.zip", {"x/1.jpg"}, {}, 1);
    QCOMPARE(zip.filePath(), QStringLiteral("/p/g.zip/x/1.jpg"));
    QCOMPARE(zip.memorySize(), int(memSizeString(zip.strPath)) + 70 + int(memSizeStringList(zip.lFileNames)));

    // Only the names are replaced, which leaves one name beside two histograms; code that pairs
    // the lists by index can't rely on equal lengths.
    dir.setFileNames({"c.jpg"});
    QCOMPARE(dir.lFeatures.size(), 2); // histograms untouched
    // Clearing keeps the id, so an emptied item can still be told apart and filled again.
    dir.clear();
    QCOMPARE(dir.nId, 1);
    QVERIFY(dir.strPath.isEmpty() && dir.lFileNames.isEmpty() && dir.lFeatures.isEmpty());
}

void TestOpenCVItems::assignFrom_data()
{
    QTest::addColumn<NodePtr>("target");
    QTest::addColumn<NodePtr>("source");
    QTest::addColumn<QByteArray>("expected"); // the target's record afterwards

    auto *zipGroup = new NodeOpenCVGroup(3, "/p/g.zip", {"1.jpg"}, {h1}, 4);
    auto *folderGroup = new NodeOpenCVGroup(3, "/p/g", {"1.jpg"}, {h1}, 4);
    folderGroup->bIsDir = true;
    // Shared by three rows below, so assignFrom must leave its source unchanged.
    const NodePtr dirSource(new NodeOpenCVDir(8, "/p/d", {"a.jpg"}, {h2}, 6));

    // Id, path and level come over, but the zip's names and histograms do not, and the target's
    // old ones are emptied too: names inside an archive are no files of a folder.
    QTest::newRow("zip group into folder: no names")
        << NodePtr(new NodeOpenCVDir(1, "/old", {"o.jpg"}, {h2}, 1)) << NodePtr(zipGroup)
        << recordOf(NodeOpenCVDir(3, "/p/g.zip", {}, {}, 4));
    QTest::newRow("folder group into folder")
        << NodePtr(new NodeOpenCVDir(1, "/old", {"o.jpg"}, {h2}, 1)) << NodePtr(folderGroup)
        << recordOf(NodeOpenCVDir(3, "/p/g", {"1.jpg"}, {h1}, 4));
    QTest::newRow("folder into folder") << NodePtr(new NodeOpenCVDir()) << dirSource
                                        << recordOf(*dirSource);
    // The expected group is marked as a folder by hand: a group filled from a folder item becomes
    // a folder group, whether or not the path exists on disk.
    NodeOpenCVGroup asFolder(8, "/p/d", {"a.jpg"}, {h2}, 6);
    asFolder.bIsDir = true;
    QTest::newRow("folder into group: a folder group") << NodePtr(new NodeOpenCVGroup()) << dirSource
                                                       << recordOf(asFolder);
    QTest::newRow("file into file")
        << NodePtr(new NodeOpenCVFile()) << NodePtr(new NodeOpenCVFile(2, "/a.jpg", h1, 9))
        << recordOf(NodeOpenCVFile(2, "/a.jpg", h1, 9));
    // A file and a folder don't convert into each other; the target stays entirely as it was, its
    // id and path included.
    QTest::newRow("folder into file: nothing")
        << NodePtr(new NodeOpenCVFile(2, "/a.jpg", h1, 9)) << dirSource
        << recordOf(NodeOpenCVFile(2, "/a.jpg", h1, 9));
    QTest::newRow("file into folder: nothing")
        << NodePtr(new NodeOpenCVDir(1, "/old", {"o.jpg"}, {h2}, 1))
        << NodePtr(new NodeOpenCVFile(2, "/a.jpg", h1, 9))
        << recordOf(NodeOpenCVDir(1, "/old", {"o.jpg"}, {h2}, 1));
}

void TestOpenCVItems::assignFrom()
{
    QFETCH(NodePtr, target);
    QFETCH(NodePtr, source);
    QFETCH(QByteArray, expected);
    target->assignFrom(source.data());
    QCOMPARE(recordOf(*target), expected);
    // The group kind goes with the group record's last byte.
    if (auto *g = dynamic_cast<NodeOpenCVGroup *>(target.data()))
        QCOMPARE(g->bIsDir, expected.endsWith('\1'));
}

void TestOpenCVItems::factory()
{
    const QList<std::pair<int, const char *>> modes{
        {13, typeid(NodeOpenCVFile).name()}, {14, typeid(NodeOpenCVDir).name()},
        {15, typeid(NodeOpenCVDir).name()}, {19, typeid(NodeOpenCVGroup).name()}};
    // The caller owns what createNode returns. Modes 14 and 15 share the folder class, so the
    // class alone doesn't tell the mode.
    for (const auto &[mode, cls] : modes) {
        std::unique_ptr<Node> n(createNode(mode));
        QVERIFY(n);
        QCOMPARE(typeid(*n).name(), cls);
    }

    // Copies and merges by exact class.
    NodeOpenCVGroup group(3, "/p/g", {"1.jpg", "2.jpg"}, {h1, h2}, 4);
    group.bIsDir = true;
    std::unique_ptr<Node> clone(cloneNode(&group));
    QCOMPARE(recordOf(*clone), recordOf(group));
    QCOMPARE(featureCount(&group), 2);

    NodeOpenCVDir out;
    // The plain folder has no kind byte, so that is lost here. Merging back into a group sets it
    // again because the source is a folder, which is why the final record equals the first.
    mergeNode(&group, &out);
    QCOMPARE(recordOf(out), recordOf(NodeOpenCVDir(3, "/p/g", {"1.jpg", "2.jpg"}, {h1, h2}, 4)));
    NodeOpenCVGroup back;
    mergeNode(&out, &back);
    QCOMPARE(recordOf(back), recordOf(group));

    NodeOpenCVFile file(5, "/a.jpg", h1, 2);
    // Same path, but another id, histogram and level: the merge must bring over id 5 while h2
    // stays.
    NodeOpenCVFile same(0, "/a.jpg", h2, 0);
    mergeNode(&file, &same); // same path: the copy keeps its histogram
    QVERIFY(same.featOpenCV == h2);
    QCOMPARE(same.nId, 5);
    NodeOpenCVFile other(0, "/b.jpg", h2, 0);
    // With a different path everything is copied, the histogram included.
    mergeNode(&file, &other);
    QCOMPARE(recordOf(other), recordOf(file));
    QCOMPARE(featureCount(&file), 1);
}

void TestOpenCVItems::singleItemFiles()
{
    QTemporaryDir dir;
    NodeOpenCVGroup group(3, "/p/g.zip", {"1.jpg"}, {h1}, 4);
    QVERIFY(group.save(dir.filePath("3")));
    NodeOpenCVGroup back;
    QVERIFY(back.load(dir.filePath("3")));
    QCOMPARE(recordOf(back), recordOf(group));
    // A failed load returns false and leaves the item with the content it had from the earlier
    // load.
    QVERIFY(!back.load(dir.filePath("missing")));
    QCOMPARE(recordOf(back), recordOf(group));
    QVERIFY(!group.save(dir.filePath("no/such/folder/3")));
}

QTEST_GUILESS_MAIN(TestOpenCVItems)
#include "test_opencv_items.moc"
