/*
 * Writes lists of items to page files with saveNodeList and reads them back with loadNodeList,
 * then checks both the bytes on disk and the objects in memory. sampleItems supplies three items
 * of one class, and recordOf turns an item into the bytes used both as the expected file content
 * and as the test of equality. The lists hold raw pointers, so pointer identity shows whether
 * objects were reused, and a test that ends with filled lists deletes the items itself.
 */
#include "RecordBytes.h"

#include "app/AuxStream.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinFile.h"
#include "core/NodeBinGroup.h"
#include "core/NodeColorDir.h"
#include "core/NodeColorFile.h"
#include "core/NodeFactory.h"
#include "core/NodeList.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that can't be opened gives an empty array, so a comparison with expected bytes fails
// instead of stopping the helper.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as failure. The QFile closes on return, so the bytes are on disk before a
// loader opens the path.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Three items of the mode's class with distinct content.
QList<Node *> sampleItems(int mode)
{
    QList<Node *> items;
    for (int i = 0; i < 3; ++i) {
        const QString path = QStringLiteral("/p/%1").arg(i);
        const QByteArray md5 = QByteArray(16, char('a' + i));
        FeatureColor f;
        f.mHist.insert(i * 10, 0.5f);
        f.mHist.insert(i * 10 + 1, 0.5f);
        switch (mode) {
        case 1: items.append(new NodeBinFile(i + 1, path, md5, quint8(i))); break;
        // Two names but one digest here, and one name but two histograms in mode 6: the record has
        // to keep the length of each list on its own.
        case 3: items.append(new NodeBinDir(i + 1, path, {"a.jpg", "b.jpg"}, {md5}, quint8(i))); break;
        case 4: items.append(new NodeColorFile(i + 1, path, f, quint8(i))); break;
        case 6: items.append(new NodeColorDir(i + 1, path, {"a.jpg"}, {f, f}, quint8(i))); break;
        case 17: {
            auto *g = new NodeBinGroup(i + 1, path, {"a.jpg"}, {md5, md5}, quint8(i));
            // Overrides the kind the constructor chose, giving false, true, false for the three
            // items, so both values pass through a page.
            g->bIsDir = i % 2;
            items.append(g);
            break;
        }
        }
    }
    return items;
}

} // namespace

// Page files: a count and the records, read back into the same item objects.
class TestNodeList : public QObject
{
    Q_OBJECT
private slots:
    void emptyList()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath("page");
        QList<Node *> none;
        QVERIFY(saveNodeList(none, path));
        QCOMPARE(fileBytes(path), QByteArray::fromHex("00000000"));

        // The zero count read from the page has to shrink a filled list, not just leave it as it
        // was.
        QList<Node *> three = sampleItems(3);
        QVERIFY(loadNodeList(three, path, 3));
        QVERIFY(three.isEmpty());
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("bin file") << 1;
        QTest::newRow("bin dir") << 3;
        QTest::newRow("colour file") << 4;
        QTest::newRow("colour dir") << 6;
        QTest::newRow("bin group") << 17;
    }
    void roundTrip()
    {
        QFETCH(int, mode);
        QTemporaryDir tmp;
        const QString path = tmp.filePath("page");
        QList<Node *> items = sampleItems(mode);
        QVERIFY(saveNodeList(items, path));
        QByteArray expected = RecordBytes().i32(3).bytes;
        for (const Node *n : items)
            expected += recordOf(*n);
        QCOMPARE(fileBytes(path), expected);

        // Placeholders of the same block, filled in place.
        QList<Node *> placeholders;
        for (const Node *n : items) {
            Node *p = cloneNode(n);
            p->clear();
            placeholders.append(p);
        }
        // Copies the pointers, not the items, so the comparison after the load proves that the
        // same objects were filled.
        const QList<Node *> before = placeholders;
        QVERIFY(loadNodeList(placeholders, path, mode));
        QCOMPARE(placeholders, before);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(recordOf(*placeholders.at(i)), recordOf(*items.at(i)));
            QVERIFY(!placeholders.at(i)->bChanged);
        }
        qDeleteAll(items);
        qDeleteAll(placeholders);
    }

    void growsWithNewItems()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath("page");
        QList<Node *> five;
        for (int i = 0; i < 5; ++i)
            five.append(new NodeBinDir(10 + i, QStringLiteral("/d%1").arg(i), {"x.jpg"},
                                       {QByteArray(16, 'k')}, 1));
        QVERIFY(saveNodeList(five, path));

        QList<Node *> two{new NodeBinDir, new NodeBinDir};
        // Opposite flags, so that a loader which set every flag to one fixed value would fail on
        // one of the two.
        two.at(0)->bChanged = false;
        two.at(1)->bChanged = true;
        Node *first = two.at(0);
        QVERIFY(loadNodeList(two, path, 3));
        QCOMPARE(two.size(), 5);
        QCOMPARE(two.at(0), first);
        for (int i = 0; i < 5; ++i) {
            QVERIFY(typeid(*two.at(i)) == typeid(NodeBinDir));
            QCOMPARE(two.at(i)->nId, 10 + i);
            QCOMPARE(recordOf(*two.at(i)), recordOf(*five.at(i)));
        }
        // The objects read into keep their flag; new ones are fresh (changed).
        QVERIFY(!two.at(0)->bChanged);
        QVERIFY(two.at(1)->bChanged);
        QVERIFY(two.at(4)->bChanged);
        qDeleteAll(five);
        qDeleteAll(two);
    }

    void badFilesLeaveTheListAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("mode");
        const QByteArray one = recordOf(NodeBinDir(1, "/a", {"a.jpg"}, {QByteArray(16, 'x')}, 1));
        // The first record is whole, so a loader that filled the items while reading would already
        // have changed one when the second record fails.
        QTest::newRow("cut inside the second record")
            << RecordBytes().i32(2).raw(one).raw(one.left(7)).bytes << 3;
        // The count promises 2147483647 records and one follows.
        QTest::newRow("huge count") << RecordBytes().i32(0x7fffffff).raw(one).bytes << 3;
        QTest::newRow("negative count") << RecordBytes().i32(-1).bytes << 3;
        QTest::newRow("no count") << QByteArray::fromHex("0000") << 3;
        QTest::newRow("mode without items") << RecordBytes().i32(1).raw(one).bytes << 16;
        // The bytes hold a folder record, but mode 1 expects file items.
        QTest::newRow("records of another class") << RecordBytes().i32(1).raw(one).bytes << 1;
    }
    void badFilesLeaveTheListAlone()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, mode);
        QTemporaryDir tmp;
        const QString path = tmp.filePath("page");
        QVERIFY(writeFile(path, bytes));
        QList<Node *> items = sampleItems(3);
        const QList<Node *> before = items;
        QList<QByteArray> records;
        // Equal pointers alone would miss an item that was partly overwritten, so the contents are
        // kept as well.
        for (const Node *n : items)
            records.append(recordOf(*n));
        QVERIFY(!loadNodeList(items, path, mode));
        QCOMPARE(items, before);
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(recordOf(*items.at(i)), records.at(i));
        qDeleteAll(items);
    }

    void missingFiles()
    {
        QTemporaryDir tmp;
        QList<Node *> items;
        QVERIFY(!loadNodeList(items, tmp.filePath("none"), 3));
        // Saving doesn't create missing folders; it reports failure, even for an empty list.
        QVERIFY(!saveNodeList(items, tmp.filePath("no/such/folder/page")));
    }
};

QTEST_GUILESS_MAIN(TestNodeList)
#include "test_node_list.moc"
