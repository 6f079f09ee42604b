// Random mutations of node-list files and of single item records (current and
// older colour forms): every read must end with a result or a failure, never
// crash, hang or allocate by a count the bytes cannot hold. A failed node-list
// read leaves the list exactly as it was.
#include "app/AuxStream.h"
#include "app/IniMng.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinFile.h"
#include "core/NodeBinGroup.h"
#include "core/NodeColorDir.h"
#include "core/NodeColorFile.h"
#include "core/NodeFactory.h"
#include "core/NodeList.h"
#include "RecordBytes.h"
#include "support/Mutation.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Records go back to back with no count in front, so the bytes serve both as the body of a list
// file and as an image of the items' contents that can be compared before and after a read.
QByteArray recordsOf(const QList<Node *> &items)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    AuxStream::setup(out);
    for (const Node *n : items)
        n->write(out);
    return bytes;
}

// The caller owns the three new items, with ids 1 to 3 and paths /p/0 to /p/2. A mode without a
// case gives an empty list.
QList<Node *> sampleItems(int mode)
{
    QList<Node *> items;
    FeatureColor f;
    f.mHist.insert(3, 0.25f);
    // 70000 does not fit in 16 bits, so a cell index cut to that width would show up in the
    // records; the two weights add up to 1.
    f.mHist.insert(70000, 0.75f);
    const QByteArray md5("0123456789abcdef");
    for (int i = 0; i < 3; ++i) {
        const QString path = QStringLiteral("/p/%1").arg(i);
        switch (mode) {
        case 1: items.append(new NodeBinFile(i + 1, path, md5, quint8(i))); break;
        case 3: items.append(new NodeBinDir(i + 1, path, {"a.jpg", "b.jpg"}, {md5}, 2)); break;
        case 4: items.append(new NodeColorFile(i + 1, path, f, quint8(i))); break;
        // The second image has a default-constructed feature, so a folder record also covers a
        // feature nothing was inserted into.
        case 6: items.append(new NodeColorDir(i + 1, path, {"a.jpg"}, {f, FeatureColor()}, 1)); break;
        case 17: items.append(new NodeBinGroup(i + 1, path + ".zip", {"a.jpg"}, {md5}, 0)); break;
        }
    }
    return items;
}

// Lays the file out as a 32-bit count, here 3, followed by the records. The items can be freed
// once their bytes are built.
QByteArray listFileOf(int mode)
{
    const QList<Node *> items = sampleItems(mode);
    QByteArray bytes = RecordBytes().i32(qint32(items.size())).bytes + recordsOf(items);
    qDeleteAll(items);
    return bytes;
}

// Truncating matters because the tests reuse one path: without it a shorter case would keep the
// tail of the longer one before it. A short write counts as a failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The older colour records: id, path, [names,] cell vectors, level.
QByteArray legacyColourRecord(bool dir)
{
    RecordBytes b;
    b.i32(7).str("/old/x.jpg");
    // A folder has the name count and names first, then a second count for the images whose cells
    // follow.
    if (dir)
        b.i32(2).str("a.jpg").str("b.jpg").i32(2);
    // Each image has two vectors: one with the single cell 4 (0.5), one with the cells 0 and 9
    // (0.25 each). That makes three distinct cells, the histogram size expected of the unmutated
    // file record.
    for (int img = 0; img < (dir ? 2 : 1); ++img)
        b.i32(2).i32(1).i32(4).dbl(0.5).i32(2).i32(0).dbl(0.25).i32(9).dbl(0.25);
    return b.i8(3).bytes;
}

} // namespace

// Each test builds one good record or file, uses it untouched as case 0 to prove the sample itself
// is readable, and then feeds in mutations of it.
class TestRecordFuzz : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test function, so the setting is in place before any colour
    // record is written or read.
    void initTestCase() { IniMng::instance()->setInt(FC_COLOR_VAL_SAMP, 32); }

    void mutatedNodeLists_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("bin file") << 1;
        QTest::newRow("bin dir") << 3;
        QTest::newRow("colour file") << 4;
        QTest::newRow("colour dir") << 6;
        QTest::newRow("bin group") << 17;
    }
    void mutatedNodeLists()
    {
        QFETCH(int, mode);
        QTemporaryDir tmp;
        const QString path = tmp.path() + "/page";
        const QByteArray good = listFileOf(mode);
        // A fixed seed per mode, 9101 for mode 1, repeats the same mutations on each run. The
        // generator carries on from case to case, so a failing case is reached again only by
        // running the ones before it.
        QRandomGenerator rng(quint32(9100 + mode));
        const int iterations = Mutation::iterations(300);
        int loaded = 0;
        for (int i = 0; i < iterations; ++i) {
            const QByteArray bytes = i == 0 ? good : Mutation::mutated(good, rng);
            QVERIFY(writeFile(path, bytes));
            QList<Node *> items = sampleItems(mode);
            delete items.takeLast(); // two held items; the file may hold more or fewer
            // This copies the pointers, not the items, so it shows whether the list still holds
            // the same objects. The records taken next show whether their contents changed, which
            // the pointers alone would miss.
            const QList<Node *> before = items;
            const QByteArray beforeRecords = recordsOf(items);

            const bool ok = loadNodeList(items, path, mode);
            const QString where = QStringLiteral("case %1").arg(i);
            if (i == 0)
                QVERIFY(ok);
            if (!ok) {
                QVERIFY2(items == before, qPrintable(where));
                QVERIFY2(recordsOf(items) == beforeRecords, qPrintable(where));
            } else {
                ++loaded;
                // Read whole: the records read are what the file holds after its count.
                QVERIFY2(items.size() <= bytes.size() / 9 + 1, qPrintable(where));
                // A file may hold fewer than two records, hence the smaller bound. Only addresses
                // are compared here; the old pointers are not followed.
                for (int k = 0; k < qMin(2, int(items.size())); ++k)
                    QVERIFY2(items.at(k) == before.at(k), qPrintable(where)); // kept in place
            }
            // Frees what the list holds after either outcome. The copy in before shares these
            // pointers and must not be deleted as well.
            qDeleteAll(items);
        }
        // Case 0 has to load, so this fails only when the loop ran no case at all.
        QVERIFY(loaded > 0);
    }

    void mutatedSingleRecords_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("bin file") << 1;
        QTest::newRow("bin dir") << 3;
        QTest::newRow("colour file") << 4;
        QTest::newRow("colour dir") << 6;
        QTest::newRow("bin group") << 17;
    }
    // Reads each case from memory, and some also through a file, and requires both ways to agree
    // on success and on contents.
    void mutatedSingleRecords()
    {
        QFETCH(int, mode);
        const QList<Node *> samples = sampleItems(mode);
        // The record is copied into bytes before the samples are freed. first() needs an element,
        // so each mode in the data table must have a case in sampleItems.
        const QByteArray good = recordsOf({samples.first()});
        qDeleteAll(samples);
        QRandomGenerator rng(quint32(7300 + mode));
        QTemporaryDir tmp;
        const QString path = tmp.path() + "/item";
        const int iterations = Mutation::iterations(1500);
        for (int i = 0; i < iterations; ++i) {
            const QByteArray bytes = i == 0 ? good : Mutation::mutated(good, rng);
            // A new item per case keeps values from an earlier read out of the comparison below.
            std::unique_ptr<Node> n(createNode(mode));
            QDataStream in(bytes);
            AuxStream::setup(in);
            n->read(in);
            if (i == 0)
                QCOMPARE(in.status(), QDataStream::Ok);
            // Writing a file is slower than reading from memory, so only every 50th case does it:
            // 30 files in 1500 cases, case 0 among them.
            if (i % 50 == 0) { // the single-item file path too
                QVERIFY(writeFile(path, bytes));
                std::unique_ptr<Node> fromFile(createNode(mode));
                const bool ok = fromFile->load(path);
                // The stream status decides for both: bytes left over after a complete record do
                // not set an error, so load must accept them too.
                QCOMPARE(ok, in.status() == QDataStream::Ok);
                // Contents are compared only after a success; what a failed read leaves in the
                // item is not checked.
                if (ok)
                    QVERIFY(recordsOf({fromFile.get()}) == recordsOf({n.get()}));
            }
        }
    }

    void mutatedLegacyColourRecords_data()
    {
        QTest::addColumn<bool>("dir");
        QTest::newRow("file") << false;
        QTest::newRow("folder") << true;
    }
    void mutatedLegacyColourRecords()
    {
        QFETCH(bool, dir);
        const QByteArray good = legacyColourRecord(dir);
        QRandomGenerator rng(dir ? 611 : 610);
        const int iterations = Mutation::iterations(1500);
        for (int i = 0; i < iterations; ++i) {
            const QByteArray bytes = i == 0 ? good : Mutation::mutated(good, rng);
            QDataStream in(bytes);
            AuxStream::setup(in);
            if (dir) {
                NodeColorDir n;
                n.readLegacy(in);
                if (i == 0)
                    QCOMPARE(n.lFeatures.size(), 2);
                // Each feature is taken to need at least 4 bytes, so a 100-byte record may give no
                // more than 25, even when its count says millions.
                QVERIFY(n.lFeatures.size() <= bytes.size() / 4);
            } else {
                NodeColorFile n;
                n.readLegacy(in);
                if (i == 0)
                    QCOMPARE(n.featColor.mHist.size(), 3);
                // A cell is a 32-bit index and a double, 12 bytes together, so 120 bytes can fill
                // at most 10 cells.
                QVERIFY(n.featColor.mHist.size() <= bytes.size() / 12);
            }
            // Only the untouched record must end with a good status; a mutated one may fail, as
            // long as the size limits above hold.
            if (i == 0)
                QCOMPARE(in.status(), QDataStream::Ok);
        }
    }
};

// Runs the tests with a core application and no GUI. The moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRecordFuzz)
#include "test_record_fuzz.moc"
