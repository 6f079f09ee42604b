/*
 * Builds the bytes of item and pair records by hand, compares them with what the classes write,
 * then reads the same bytes into a fresh object and checks the result. Further tests feed the
 * older record forms and streams that stop early, and cover clearing, assigning between classes
 * and saving one item to a file. Writer and reader both need AuxStream::setup on their stream
 * before the first field. The settings singleton is the state the tests share; those that read old
 * colour records set FC_COLOR_VAL_SAMP themselves first, so they do not depend on the order they
 * run in.
 */
#include "RecordBytes.h"

#include "app/AuxStream.h"
#include "app/IniMng.h"
#include "core/Edge.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinFile.h"
#include "core/NodeBinGroup.h"
#include "core/NodeColorDir.h"
#include "core/NodeColorFile.h"
#include "core/NodeFactory.h"

#include <QBuffer>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using NodePtr = QSharedPointer<Node>;
// Lets a test table's column hold the pointer. Shared ownership keeps the node alive for as long
// as the row does, so the rows can create nodes inline.
Q_DECLARE_METATYPE(NodePtr)

namespace {

// The stream gets the same setup as the reading side; without it the bytes could follow another
// stream version and the comparison would mean nothing.
QByteArray edgeRecordOf(const Edge &e)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    AuxStream::setup(out);
    writeEdge(out, &e);
    return bytes;
}

// Weights go in as given, without normalising, so a test that wants a sum of 1 must pass one. A
// repeated key keeps its last weight.
FeatureColor hist(std::initializer_list<std::pair<int, float>> entries)
{
    FeatureColor f;
    for (const auto &e : entries)
        f.mHist.insert(e.first, e.second);
    return f;
}

// Sixteen bytes each, the length of a raw MD5 digest, and different from each other so that
// swapped or mixed-up digests show.
const QByteArray md5a = QByteArray("0123456789abcdef");
const QByteArray md5b = QByteArray("fedcba9876543210");

} // namespace

// Every item class and the pair record must write exactly the bytes that data
// files and page files hold, and read them back.
class TestItemRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { IniMng::instance(); }

    // A pair record is a four-byte id, the text behind a four-byte length, and one level byte.
    void edgeRecord_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("folder text") << 7 << QByteArray("1:1:1") << 1
                                     << RecordBytes().i32(7).ba("1:1:1").i8(1).bytes;
        // The level is compared as an int after reading, so a signed byte would show up as -1
        // instead of 255.
        QTest::newRow("level 255 is the byte ff")
            << 300 << QByteArray("0.93") << 255 << RecordBytes().i32(300).ba("0.93").i8(0xff).bytes;
        // Empty text has length 0, whereas a null QByteArray would be written with the length
        // ffffffff. The whole record is nine zero bytes.
        QTest::newRow("empty text") << 0 << QByteArray("") << 0
                                    << QByteArray::fromHex("00000000" "00000000" "00");
    }
    void edgeRecord()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, text);
        QFETCH(int, level);
        QFETCH(QByteArray, expected);
        const Edge e(id, text, quint8(level));
        QCOMPARE(edgeRecordOf(e), expected);
        // Checks the hand-built bytes themselves: id, length, text and level, so "1:1:1" gives 4 +
        // 4 + 5 + 1 = 14.
        QCOMPARE(expected.size(), 4 + 4 + text.size() + 1);

        QDataStream in(expected);
        AuxStream::setup(in);
        Edge back;
        readEdge(in, &back);
        QCOMPARE(in.status(), QDataStream::Ok);
        // The reader must use up the record exactly. A byte too few or too many would shift
        // whatever follows it in a longer stream.
        QVERIFY(in.atEnd());
        QCOMPARE(back.nId, id);
        QCOMPARE(back.baValue, text);
        QCOMPARE(int(back.cLevel), level);
    }

    // A new pair holds an empty text that is not null. A null one would write ffffffff as its
    // length and change the record.
    void edgeDefault()
    {
        const Edge e;
        QVERIFY(!e.baValue.isNull());
        QCOMPARE(edgeRecordOf(e), QByteArray::fromHex("00000000" "00000000" "00"));
    }

    // The older form stores the text as a QString, two bytes per character, so "1:1:1" takes 10
    // bytes behind its length. Reading must turn it into the 5-byte text that the current form
    // holds.
    void edgeLegacyRecord_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("string text") << RecordBytes().i32(4).str("1:1:1").i8(3).bytes
                                     << QByteArray("1:1:1");
        // A null string has the length ffffffff and no characters; it must read as a text of size
        // 0 and leave the level byte in its place.
        QTest::newRow("null string") << RecordBytes().i32(4).nullStr().i8(3).bytes << QByteArray();
    }
    void edgeLegacyRecord()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, text);
        QDataStream in(bytes);
        AuxStream::setup(in);
        Edge e;
        e.readEdgeLegacy(in);
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
        QCOMPARE(e.nId, 4);
        QCOMPARE(e.baValue, text);
        QCOMPARE(e.baValue.size(), text.size());
        QCOMPARE(int(e.cLevel), 3);
    }

    // The memory size must count what the text has reserved, not just its length: after
    // reserve(4000) the size is still 3. The bound of 3900 leaves some slack for what the short
    // text already counted.
    void edgeMemoryFollowsCapacity()
    {
        Edge e(1, QByteArray("1:0"), 1);
        const int small = e.memorySize();
        e.baValue.reserve(4000);
        QCOMPARE(e.baValue.size(), 3);
        QVERIFY(e.memorySize() >= small + 3900);
    }

    // The mode column tells createNode which class reads the bytes back, so it must fit the class
    // of the node in the same row.
    void currentRecords_data()
    {
        QTest::addColumn<NodePtr>("node");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("bin file") << NodePtr(new NodeBinFile(5, "/p/a.jpg", md5a, 2)) << 1
                                  << RecordBytes().i32(5).str("/p/a.jpg").ba(md5a).i8(2).bytes;
        // A null digest is written as length -1, an empty one in the next row as 0, and the two
        // must stay distinct after a round trip. Level 200 does not fit a signed byte.
        QTest::newRow("bin file, null digest, level 200")
            << NodePtr(new NodeBinFile(6, "b.png", QByteArray(), 200)) << 1
            << RecordBytes().i32(6).str("b.png").i32(-1).i8(200).bytes;
        QTest::newRow("bin file, empty digest")
            << NodePtr(new NodeBinFile(6, "b.png", QByteArray(""), 1)) << 1
            << RecordBytes().i32(6).str("b.png").i32(0).i8(1).bytes;

        // Names and digests carry separate counts, so a folder with three names and one digest
        // must come back like that, with no padding to equal length.
        QTest::newRow("bin dir, plain check: 3 names, 1 key")
            << NodePtr(new NodeBinDir(8, "/d", {"x.jpg", "y.jpg", "z.jpg"}, {md5a}, 1)) << 2
            << RecordBytes().i32(8).str("/d").i32(3).str("x.jpg").str("y.jpg").str("z.jpg")
                   .i32(1).ba(md5a).i8(1).bytes;

        // A cleared item still writes a complete record: id 9, a null path as ffffffff, two counts
        // of 0 and level 0, 17 bytes in all.
        auto cleared = NodePtr(new NodeBinDir(9, "/d", {"x.jpg"}, {md5a}, 4));
        cleared->clear();
        QTest::newRow("bin dir placeholder") << cleared << 3
            << QByteArray::fromHex("00000009" "ffffffff" "00000000" "00000000" "00");

        // Unlike the folder record, a group has its level right after the path and ends with a
        // byte for bIsDir.
        auto group = new NodeBinGroup(11, "/g.zip", {"a.jpg", "b.jpg"}, {md5a, md5b}, 3);
        QTest::newRow("bin group: level third, zip")
            << NodePtr(group) << 17
            << RecordBytes().i32(11).str("/g.zip").i8(3).i32(2).str("a.jpg").str("b.jpg")
                   .i32(2).ba(md5a).ba(md5b).boolean(false).bytes;
        // The flag is set by hand because the constructor takes it from the disk, where /g need
        // not exist.
        auto folderGroup = new NodeBinGroup(12, "/g", {"a.jpg"}, {}, 0);
        folderGroup->bIsDir = true;
        QTest::newRow("bin group folder")
            << NodePtr(folderGroup) << 17
            << RecordBytes().i32(12).str("/g").i8(0).i32(1).str("a.jpg").i32(0).boolean(true).bytes;

        // Histogram entries from the largest key down, weights as doubles.
        QTest::newRow("colour file")
            << NodePtr(new NodeColorFile(3, "/c.jpg", hist({{3, 0.25f}, {10, 0.75f}}), 1)) << 4
            << RecordBytes().i32(3).str("/c.jpg").i32(2).i32(10).dbl(0.75).i32(3).dbl(0.25)
                   .i8(1).bytes;
        // The first 1 after the names counts histograms, the 2 behind it counts entries of that
        // histogram. Keys are ordered as signed numbers, so 0 comes before -5.
        QTest::newRow("colour dir, plain check: 2 names, 1 histogram")
            << NodePtr(new NodeColorDir(4, "/cd", {"a.jpg", "b.jpg"}, {hist({{-5, 0.5f}, {0, 0.5f}})}, 7))
            << 5
            << RecordBytes().i32(4).str("/cd").i32(2).str("a.jpg").str("b.jpg").i32(1).i32(2)
                   .i32(0).dbl(0.5).i32(-5).dbl(0.5).i8(7).bytes;
        // One histogram without entries is written as count 1, then 0. That differs from a folder
        // with no histogram, which would end its list at the first count.
        QTest::newRow("colour dir with an empty histogram")
            << NodePtr(new NodeColorDir(4, "/cd", {"a.jpg"}, {FeatureColor()}, 0)) << 6
            << RecordBytes().i32(4).str("/cd").i32(1).str("a.jpg").i32(1).i32(0).i8(0).bytes;
    }
    void currentRecords()
    {
        QFETCH(NodePtr, node);
        QFETCH(int, mode);
        QFETCH(QByteArray, expected);
        QCOMPARE(recordOf(*node), expected);

        // createNode hands over a plain pointer, which the unique_ptr frees even when a check
        // below leaves the test early.
        std::unique_ptr<Node> back(createNode(mode));
        QVERIFY(back);
        QDataStream in(expected);
        AuxStream::setup(in);
        back->read(in);
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
        // Writing the item again covers the fields that are not compared one by one below, such as
        // names, digests and weights.
        QCOMPARE(recordOf(*back), expected);
        QCOMPARE(back->nId, node->nId);
        // QString treats null and empty as equal, so whether the path is null has to be compared
        // on its own.
        QCOMPARE(back->strPath.isNull(), node->strPath.isNull());
        QCOMPARE(back->cLevel, node->cLevel);
        QCOMPARE(featureCount(back.get()), featureCount(node.get()));
    }

    void truncatedLists_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("names");
        QTest::newRow("count 5, stream ends after two names")
            << RecordBytes().i32(1).str("/d").i32(5).str("a").str("b").bytes << 2;
        // The count claims 2147483647 names with nothing behind it. The reader must stop at the
        // end of the stream and not make room for the count first.
        QTest::newRow("huge count, nothing behind")
            << RecordBytes().i32(1).str("/d").i32(0x7fffffff).bytes << 0;
        // The second name announces 8 bytes but 2 follow, so it must not be added as a shortened
        // name; the one complete name stays.
        QTest::newRow("cut inside the second name")
            << RecordBytes().i32(1).str("/d").i32(2).str("a").i32(8).raw(QByteArray::fromHex("0062")).bytes << 1;
    }
    void truncatedLists()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, names);
        // Starts out filled, so that anything left over from before the read would show in the
        // checks below.
        NodeBinDir n(0, "old", {"old.jpg"}, {md5a}, 9);
        QDataStream in(bytes);
        AuxStream::setup(in);
        n.read(in);
        QVERIFY(in.status() != QDataStream::Ok);
        // Fields read before the cut are kept, while the digests and the level behind it end up
        // empty and 0 instead of keeping the old values.
        QCOMPARE(n.nId, 1);
        QCOMPARE(n.strPath, QString("/d"));
        QCOMPARE(n.lFileNames.size(), names);
        QVERIFY(n.lMd5s.isEmpty());
        QCOMPARE(int(n.cLevel), 0);
    }

    void legacyColourFile()
    {
        // Must be set before the read: the old record holds keys within a cell but not how far
        // apart the cells lie, and that distance follows from this setting.
        IniMng::instance()->setInt(FC_COLOR_VAL_SAMP, 32); // 729 bins per cell
        // Two cells; each weight lands at key + cell * 729 and the sum is normalised.
        const QByteArray bytes = RecordBytes().i32(2).str("/l.jpg")
                                     .i32(2).i32(1).i32(5).dbl(1.0).i32(1).i32(5).dbl(3.0)
                                     .i8(4).bytes;
        QDataStream in(bytes);
        AuxStream::setup(in);
        NodeColorFile n;
        n.readLegacy(in);
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
        QCOMPARE(n.nId, 2);
        QCOMPARE(n.strPath, QString("/l.jpg"));
        QCOMPARE(int(n.cLevel), 4);
        // The weights add up to 1 + 3 = 4. Cell 0 keeps key 5 with 1/4, and cell 1 gets 5 + 729 =
        // 734 with 3/4; both fractions are exact as floats.
        QCOMPARE(n.featColor.mHist, (QMap<int, float>{{5, 0.25f}, {734, 0.75f}}));
        QVERIFY(!n.bChanged);
    }

    // The stride is the expected distance between the keys of two neighbouring cells under that
    // setting.
    void legacyColourDir_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("stride");
        QTest::newRow("step 32") << 32 << 729;
        QTest::newRow("step 256") << 256 << 8;
    }
    void legacyColourDir()
    {
        QFETCH(int, step);
        QFETCH(int, stride);
        IniMng::instance()->setInt(FC_COLOR_VAL_SAMP, step);
        RecordBytes b;
        b.i32(3).str("/ld").i32(3).str("a.jpg").str("b.jpg").str("c.jpg");
        b.i32(3); // three cell vectors, one per image
        // Two cells per image: the first with 0 entries, the second with one entry of weight 1.
        // The key differs by image, so histograms in the wrong order would show.
        for (int img = 0; img < 3; ++img)
            b.i32(2).i32(0).i32(1).i32(img + 1).dbl(1.0);
        b.i8(5);
        QDataStream in(b.bytes);
        AuxStream::setup(in);
        NodeColorDir n;
        n.readLegacy(in);
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
        QCOMPARE(n.lFileNames, (QList<QString>{"a.jpg", "b.jpg", "c.jpg"}));
        QCOMPARE(n.lFeatures.size(), 3);
        // The third image has key 3, which becomes 3 + 729 = 732 at step 32 and 3 + 8 = 11 at step
        // 256. Its weight stays 1, since a histogram is normalised by itself and not over the
        // folder.
        for (int img = 0; img < 3; ++img) {
            // Cell 0 is empty; cell 1's key img + 1 moves up by one cell.
            QCOMPARE(n.lFeatures.at(img).mHist, (QMap<int, float>{{img + 1 + stride, 1.0f}}));
        }
        QCOMPARE(int(n.cLevel), 5);
    }

    // The cell claims four entries and the stream ends after one. Neither that entry nor the
    // histogram held before the read may remain, as a partial one would look like a valid feature.
    void legacyCutShortGivesEmptyHistogram()
    {
        IniMng::instance()->setInt(FC_COLOR_VAL_SAMP, 32);
        const QByteArray bytes = RecordBytes().i32(2).str("/l.jpg")
                                     .i32(1).i32(4).i32(5).dbl(1.0).bytes;
        QDataStream in(bytes);
        AuxStream::setup(in);
        NodeColorFile n(0, "x", hist({{1, 1.0f}}), 0);
        n.readLegacy(in);
        QVERIFY(in.status() != QDataStream::Ok);
        QVERIFY(n.featColor.isEmpty());
    }

    void baseOperations()
    {
        QCOMPARE(Node().memorySize(), 16);
        // A new item's path is empty but not null, unlike the null path that clear() leaves; the
        // two are written differently.
        QVERIFY(Node().strPath.isEmpty() && !Node().strPath.isNull());
        // Equality and order look at the base fields only.
        const NodeBinDir a(1, "/d", {"x.jpg"}, {md5a}, 2);
        const NodeBinDir b(1, "/d", {"y.jpg"}, {md5b}, 2);
        QVERIFY(a == b);
        QVERIFY(Node(1, "/z", 0) < Node(2, "/a", 0));

        // A folder item answers with its path joined to its first name, and with an empty string
        // when it has no names. A file item answers with its own path and lists no names.
        QCOMPARE(NodeBinDir(1, "C:/a", {"x.jpg", "y.jpg"}, {}, 0).filePath(), QString("C:/a/x.jpg"));
        QCOMPARE(NodeBinDir(1, "C:/a", {}, {}, 0).filePath(), QString());
        QCOMPARE(NodeColorDir(1, "C:/a", {}, {}, 0).filePath(), QString());
        QCOMPARE(NodeColorFile(1, "C:/a/c.jpg", FeatureColor(), 0).filePath(), QString("C:/a/c.jpg"));
        QCOMPARE(NodeBinFile(1, "C:/a/c.jpg", md5a, 0).fileNames(), QStringList());
    }

    // Besides the id, a group's bIsDir also survives clear(); path, level, names and digests do
    // not.
    void clearKeepsIdOnly()
    {
        NodeBinGroup g(4, "/g", {"a.jpg"}, {md5a}, 6);
        g.bIsDir = true;
        g.clear();
        QCOMPARE(g.nId, 4);
        QVERIFY(g.strPath.isNull());
        QCOMPARE(int(g.cLevel), 0);
        QVERIFY(!g.bChanged);
        QVERIFY(g.lFileNames.isEmpty() && g.lMd5s.isEmpty());
        QVERIFY(g.bIsDir);
    }

    // From a group that is an archive, a folder item takes the id and path but ends up with empty
    // lists, its own old ones included. From a folder item, a group takes the lists too and
    // becomes a folder group.
    void groupAndFolderAssign()
    {
        NodeBinGroup zip(3, "/z.zip", {"a.jpg"}, {md5a}, 2);
        QVERIFY(!zip.bIsDir);
        NodeBinDir dir(1, "/old", {"o.jpg"}, {md5b}, 0);
        dir.assignFrom(&zip);
        QCOMPARE(dir.nId, 3);
        QCOMPARE(dir.strPath, QString("/z.zip"));
        QVERIFY(dir.lFileNames.isEmpty() && dir.lMd5s.isEmpty());

        const NodeBinDir folder(5, "/f", {"f.jpg"}, {md5a}, 1);
        NodeBinGroup g;
        g.assignFrom(&folder);
        QVERIFY(g.bIsDir);
        QCOMPARE(g.lFileNames, QList<QString>{"f.jpg"});
        QCOMPARE(g.lMd5s, QList<QByteArray>{md5a});

        // The byte file and colour classes take only their own class.
        NodeColorFile c(1, "/c", hist({{1, 1.0f}}), 1);
        // A source of another class must leave the target untouched, both for the whole item and
        // for the feature alone.
        c.assignFrom(&dir);
        c.copyFeatureFrom(&dir);
        QCOMPARE(c.strPath, QString("/c"));
        QVERIFY(!c.featColor.isEmpty());
    }

    // The constructor asks the disk whether the path is a folder. An empty file is enough for the
    // first case, and a null path counts as no folder.
    void groupFolderTest()
    {
        QTemporaryDir tmp;
        QFile zip(tmp.filePath("g.zip"));
        QVERIFY(zip.open(QIODevice::WriteOnly));
        zip.close();
        QVERIFY(!NodeBinGroup(1, tmp.filePath("g.zip"), {}, {}, 0).bIsDir);
        QVERIFY(NodeBinGroup(1, tmp.path(), {}, {}, 0).bIsDir);
        QVERIFY(!NodeBinGroup(1, QString(), {}, {}, 0).bIsDir);
    }

    void singleItemFiles()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath("item");
        const NodeBinGroup g(11, "/g.zip", {"a.jpg"}, {md5a}, 3);
        QVERIFY(g.save(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is the bare record, with no header or trailer around it.
        QCOMPARE(f.readAll(), recordOf(g));
        f.close();

        NodeBinGroup back;
        QVERIFY(back.load(path));
        QCOMPARE(recordOf(back), recordOf(g));

        // A short file is a failed load, not a half-filled item.
        QVERIFY(f.resize(recordOf(g).size() - 3));
        // The three missing bytes are the folder flag and the end of the digest, so the failure
        // comes at the very end of the read.
        QVERIFY(!back.load(path));
        QVERIFY(!back.load(tmp.filePath("missing")));
        // The base class has no record of its own to save, and saving does not create missing
        // folders; both must report failure.
        QVERIFY(!Node().save(tmp.filePath("base")));
        QVERIFY(!g.save(tmp.filePath("no/such/folder/item")));
    }
};

QTEST_GUILESS_MAIN(TestItemRecords)
#include "test_item_records.moc"
