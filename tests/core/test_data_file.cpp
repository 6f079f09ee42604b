// Data-file format: the bytes written for known collections, the magic and
// version, the ".sig" file, the base-folder repair and the name rule for
// items read from files.
#include "DataFileFixture.h"

#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "core/DataFile.h"
#include "core/DataFileWriter.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace DataFileTest;

namespace {

// A device that takes the first `room` bytes and then reports write errors.
class FullDevice : public QIODevice
{
public:
    // Opens itself, as QIODevice refuses to write to a device that is not open.
    explicit FullDevice(qint64 room) : nRoom(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 len) override
    {
        // A write that does not fit is refused whole. With 10 bytes of room left, a write of 20
        // returns -1 and the room stays 10.
        if (len > nRoom)
            return -1;
        nRoom -= len;
        return len;
    }

private:
    qint64 nRoom;
};

// A failure is returned as text in place of the bytes, so a comparison with expected bytes fails
// and shows the reason, and a test that wants the failure can look for the prefix.
QByteArray written(Data &d, bool complete)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString why;
    const DataFileResult r = writeDataFile(&buffer, d, complete, DataFileProgress(), &why);
    return r == DataFileResult::Done ? bytes : QByteArray("failed: ") + why.toUtf8();
}

RecordBytes placeholderRecord(int id)
{
    RecordBytes r;
    // Carries nothing but the id; the path is a null string and the rest is zero.
    r.i32(id).nullStr().i32(0).i32(0).i8(0);
    return r;
}

} // namespace

class TestDataFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;

private slots:
    void init()
    {
        // Each row gets a new folder, and replacing the old object deletes the previous folder
        // with its files. Cache blocks written by one test can therefore not be found by the next.
        tmp.reset(new QTemporaryDir);
        IniMng *ini = IniMng::instance();
        ini->setString(CACHE_MEM_PATH, tmp->path() + QStringLiteral("/cache"));
        // Ten items make a block; the tests with 60 items count on this when they expect items 0
        // to 19 in blocks 0 and 1.
        ini->setInt(N_CACHE_BLOCK, 10);
        ini->setUInt64(CACHE_APP_MAX_SIZE, 0);
    }

    void emptyCollectionBytes()
    {
        IndexingCollection d;
        RecordBytes r;
        // After the magic and the flag for a complete save come the total, the base folder, which
        // is null while unset, and the numbers of items, pairs and links. No header number is
        // written here, unlike in smallCollectionBytes.
        r.str("KIVO_BDF_6_0").boolean(true).i32(0).nullStr().i32(0).i32(0).i32(0);
        QCOMPARE(written(d, true), r.bytes);
    }

    void smallCollectionBytes()
    {
        IndexingCollection d;
        d.setDirBase("/base");
        Node *a = d.add(SetS, "/base/a/x");
        Node *b = d.add(SetS, "/other/y");
        Node *c = d.add(SetS, "/base/z");
        d.link(b, a, 2, "1:1:1");
        d.link(c, b, 0, "0:0..50");
        // With this flag on, nHeader is written as one more number between the complete flag and
        // the total.
        d.bHeader = true;
        d.nHeader = 0x01020304;

        RecordBytes r;
        // The total counts the items once and the pairs twice, since each pair has a record of its
        // own and a later one naming its ends: 3 + 2 * 2 = 7.
        r.str("KIVO_BDF_6_0").boolean(true).i32(0x01020304).i32(3 + 2 * 2).str("/base").i32(3);
        dirRecord(r, 0, "a/x", {"a.jpg"}, {md5For("/base/a/x")}, 1);
        // Paths are stored relative to the base folder, so an item outside of it climbs out with
        // "..".
        dirRecord(r, 1, "../other/y", {"a.jpg"}, {md5For("/other/y")}, 1);
        dirRecord(r, 2, "z", {"a.jpg"}, {md5For("/base/z")}, 1);
        r.i32(2).i32(0).ba("1:1:1").i8(2).i32(1).ba("0:0..50").i8(0);
        // Each link is a pair id and the ids of its two items. The pairs were linked as b, a and
        // c, b, yet they are written as 0, 1 and 1, 2: the order of the arguments to link is not
        // kept.
        r.i32(2).i32(0).i32(0).i32(1).i32(1).i32(1).i32(2);
        QCOMPARE(written(d, true), r.bytes);
        QCOMPARE(a->strPath, QStringLiteral("/base/a/x")); // the collection is only read
    }

    // A pair with only one entry in the index has no two ends to write. Its link is filled with -1
    // three times, so the number of links still equals the number of pairs.
    void pairFiledOnceIsPadded()
    {
        IndexingCollection d;
        Node *a = d.add(SetS, "/p/a");
        Node *b = d.add(SetS, "/p/b");
        d.link(a, b);
        Edge *lone = new Edge(7, "1:0", 0);
        {
            // addEdge would make two entries, so the lists are changed directly, under the mutex
            // that guards them. The block releases it before the save begins.
            QMutexLocker lock(&d.mutex);
            d.sEs.append(lone);
            d.mNEs.insert(a, lone);
        }
        const QByteArray bytes = written(d, true);
        RecordBytes tail;
        tail.i32(2).i32(0).i32(0).i32(1).i32(-1).i32(-1).i32(-1);
        QVERIFY(bytes.endsWith(tail.bytes));
    }

    void cacheSaveFlagsEveryEntry_data()
    {
        QTest::addColumn<bool>("paged");
        QTest::newRow("in memory: all in full") << false;
        QTest::newRow("paged: placeholders for blocks on disk") << true;
    }
    void cacheSaveFlagsEveryEntry()
    {
        QFETCH(bool, paged);
        IndexingCollection d;
        d.setCacheNumber(1);
        QList<Node *> nodes;
        for (int i = 0; i < 60; ++i)
            nodes << d.add(SetS, QStringLiteral("/p/%1").arg(i));
        // Taken before paging, while every item still has its content in memory; these records are
        // what both saves are measured against.
        const QList<QByteArray> full = [&] {
            QList<QByteArray> l;
            for (Node *n : nodes)
                l << recordOf(n);
            return l;
        }();
        if (paged)
            QVERIFY(d.setPagedMode(true)); // blocks 0 and 1 go to disk

        RecordBytes r;
        // A save that is not complete puts a flag before each item: true for a full record, false
        // for a placeholder.
        r.str("KIVO_BDF_6_0").boolean(false).i32(60).nullStr().i32(60);
        for (int i = 0; i < 60; ++i) {
            // Two blocks of ten items are on disk, so items 20 to 59 are still written in full.
            const bool onDisk = paged && i < 20;
            r.boolean(!onDisk).raw(onDisk ? placeholderRecord(i).bytes : full.at(i));
        }
        r.i32(0).i32(0);
        QCOMPARE(written(d, false), r.bytes);

        // A complete save reads the blocks on disk back for their content.
        RecordBytes c;
        // A complete save has no flags before the items, as each of them must be there in full.
        c.str("KIVO_BDF_6_0").boolean(true).i32(60).nullStr().i32(60);
        for (const QByteArray &rec : full)
            c.raw(rec);
        c.i32(0).i32(0);
        QCOMPARE(written(d, true), c.bytes);
        QVERIFY(d.setPagedMode(false));
    }

    void completeSaveFailsWhenABlockIsGone()
    {
        IndexingCollection d;
        d.setCacheNumber(1);
        for (int i = 0; i < 60; ++i)
            d.add(SetS, QStringLiteral("/p/%1").arg(i));
        QVERIFY(d.setPagedMode(true));
        // Block 1 holds items 10 to 19. A complete save may not fall back on placeholders for
        // them, so it has to fail.
        QVERIFY(QFile::remove(d.cacheBlockFile(1)));
        QVERIFY(written(d, true).startsWith("failed: "));
    }

    void writeErrorIsFailure()
    {
        IndexingCollection d;
        for (int i = 0; i < 100; ++i)
            d.add(SetS, QStringLiteral("/p/%1").arg(i));
        // A hundred items need far more than 1000 bytes, so the device begins to refuse part of
        // the way through.
        FullDevice device(1000);
        QString why;
        QCOMPARE(writeDataFile(&device, d, true, DataFileProgress(), &why), DataFileResult::Failed);
    }

    // The version is read from the third and fourth parts between the underscores, whatever the
    // second part is: "KIVO_BF_1_1" gives 1.1. Too few parts or a part that is no number gives 0.
    void version_data()
    {
        QTest::addColumn<QString>("magic");
        QTest::addColumn<float>("version");
        QTest::newRow("6_0") << "KIVO_BDF_6_0" << 6.0f;
        QTest::newRow("5_0") << "KIVO_BG_5_0" << 5.0f;
        QTest::newRow("1_1") << "KIVO_BF_1_1" << 1.1f;
        QTest::newRow("4_0") << "KIVO_BDP_4_0" << 4.0f;
        QTest::newRow("two parts") << "KIVO_BDF" << 0.0f;
        QTest::newRow("not a number") << "KIVO_BDF_x" << 0.0f;
        QTest::newRow("empty") << "" << 0.0f;
    }
    void version()
    {
        QFETCH(QString, magic);
        QFETCH(float, version);
        QCOMPARE(dataFileVersionOf(magic), version);
        const QString path = tmp->path() + "/f.kivo";
        RecordBytes r;
        r.str(magic).i32(0);
        // The same magic is then read back from a file, so that parsing the text and reading the
        // file must agree.
        QVERIFY(writeBytes(path, r.bytes));
        QCOMPARE(readDataFileMagic(path), magic);
        QCOMPARE(dataFileVersion(path), version);
    }

    void magicOfOtherFiles()
    {
        // Null means the file could not be read; a file that opens but holds no usable magic gives
        // an empty string that is not null. The checks below keep the two apart.
        QVERIFY(readDataFileMagic(tmp->path() + "/missing").isNull());
        QCOMPARE(dataFileVersion(tmp->path() + "/missing"), 0.0f);
        // A string length far beyond any magic is not read into memory.
        const QString path = tmp->path() + "/big";
        // The first four bytes claim a string of almost 2 GiB, while only 4096 bytes follow.
        QVERIFY(writeBytes(path, QByteArray::fromHex("7ffffff0") + QByteArray(4096, 'x')));
        QVERIFY(readDataFileMagic(path).isEmpty());
        QVERIFY(!readDataFileMagic(path).isNull());
        QCOMPARE(dataFileVersion(path), 0.0f);
    }

    void sigFile()
    {
        const QString dir = tmp->path() + "/c";
        QVERIFY(QDir().mkpath(dir));
        const QString data = tmp->path() + "/d/x.bdf.kivo";
        QVERIFY(QDir().mkpath(tmp->path() + "/d"));
        QVERIFY(writeBytes(data, "data"));
        QVERIFY(writeDataFileSig(dir, data));
        QCOMPARE(readBytes(dir + "/.sig"), data.toUtf8() + "\n");
        QVERIFY(isDataFileSigValid(dir, data));
        // The path is compared with case, so X is another file than x.
        QVERIFY(!isDataFileSigValid(dir, tmp->path() + "/d/X.bdf.kivo"));
        QVERIFY(!isDataFileSigValid(tmp->path() + "/none", data));

        // Written elsewhere with CR LF: the line is trimmed.
        QVERIFY(writeBytes(dir + "/.sig", " " + data.toUtf8() + "\r\n"));
        QVERIFY(isDataFileSigValid(dir, data));
        // A data file newer than its ".sig" was saved without it.
        QFile sig(dir + "/.sig");
        QVERIFY(sig.open(QIODevice::ReadWrite));
        // The data file was written moments ago, so a ".sig" set back by a minute is the older of
        // the two. Setting the time needs the file open, and it is closed again before the check.
        QVERIFY(sig.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                QFileDevice::FileModificationTime));
        sig.close();
        QVERIFY(!isDataFileSigValid(dir, data));
    }

    void repairedBase_data()
    {
        QTest::addColumn<QString>("dataFile");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("repaired");
        // The last folder name of the data file's path that also occurs in the old base is the
        // joint: "photos" is found in both, and "2010", which follows it in the old base, is put
        // after /d/backup/photos.
        QTest::newRow("moved under a backup folder")
            << "/d/backup/photos/x.bdf.kivo" << "/c/photos/2010" << "/d/backup/photos/2010";
        // "a" occurs twice in the data file's path; the deeper one, /m/a/b/a, is used and "y" is
        // put after it.
        QTest::newRow("deepest shared name wins")
            << "/m/a/b/a/x.kivo" << "/old/a/y" << "/m/a/b/a/y";
        QTest::newRow("the base folder itself") << "/n/photos/x.kivo" << "/o/photos" << "/n/photos";
        // Without a common name the data file's own folder is the base, and a relative path gives
        // no base at all.
        QTest::newRow("nothing shared") << "/d/e/x.kivo" << "/c/photos" << "/d/e";
        QTest::newRow("relative data file") << "x.kivo" << "/c/photos" << "";
    }
    void repairedBase()
    {
        QFETCH(QString, dataFile);
        QFETCH(QString, base);
        QFETCH(QString, repaired);
        QCOMPARE(repairedDirBase(dataFile, base), repaired);
    }

    void itemNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << QStringList{"a.jpg", "b c.png"} << true;
        QTest::newRow("sub-folder") << QStringList{"sub/a.jpg"} << true;
        // Two dots count only when they are a whole part of the path, not when a longer name
        // contains them.
        QTest::newRow("dots in a name") << QStringList{"..a.jpg", "a..jpg"} << true;
        // Saved and loaded back as it is: it never names a file.
        QTest::newRow("stand-in for a name not UTF-8") << QStringList{"a.jpg", AuxFile::standInName("\xff.jpg")} << true;
        // An item without names is accepted, while an empty name in the list further down is not.
        QTest::newRow("none") << QStringList{} << true;
        // One bad name rejects the whole list, even after a good one.
        QTest::newRow("parent") << QStringList{"a.jpg", "../x.jpg"} << false;
        QTest::newRow("parent inside") << QStringList{"sub/../../x.jpg"} << false;
        // The backslash counts as a separator on every platform, since a file may be written on
        // one system and read on another.
        QTest::newRow("backslash parent") << QStringList{"..\\x.jpg"} << false;
        QTest::newRow("absolute") << QStringList{"/etc/passwd"} << false;
        QTest::newRow("empty") << QStringList{""} << false;
        QTest::newRow("the folder itself") << QStringList{"."} << false;
        // File functions that take C strings would stop at the zero character and see just "a".
        QTest::newRow("nul") << QStringList{QString("a") + QChar(0) + "b"} << false;
    }
    void itemNames()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, safe);
        NodeBinDir n(1, "/p", names, {}, 0);
        QCOMPARE(hasSafeItemNames(&n), safe);
    }

    void itemPaths_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored");
        QTest::newRow("below the base") << "/photos" << "/photos/a/x.jpg" << "a/x.jpg";
        QTest::newRow("beside the base") << "/photos" << "/y.jpg" << "../y.jpg";
        QTest::newRow("no base") << "" << "/photos/a/x.jpg" << "/photos/a/x.jpg";
        // Not one of Qt's resources.
        QTest::newRow("name beginning with a colon") << "/photos" << "/photos/:x.jpg" << ":x.jpg";
    }
    void itemPaths()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, stored);
        QCOMPARE(storedItemPath(base, path), stored);
        // The way back must give the full path again. Qt takes a path that begins with a colon for
        // an absolute one, so ":x.jpg" has to be joined to the base regardless.
        QCOMPARE(loadedItemPath(base, stored), path);
    }

    // The stored path is the one QDir makes, also where a base or a path is
    // not clean or only begins like the base.
    void storedPathAsQDirMakesIt_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::newRow("below") << "/photos" << "/photos/a/x.jpg";
        QTest::newRow("the base itself") << "/photos" << "/photos";
        // Comparing only the leading characters would put this path below the base; the slash
        // after the base's name decides.
        QTest::newRow("a name that begins like the base") << "/photos" << "/photos2/x.jpg";
        QTest::newRow("base with a slash at its end") << "/photos/" << "/photos/a/x.jpg";
        QTest::newRow("the root as base") << "/" << "/photos/x.jpg";
        QTest::newRow("base not clean") << "/photos/./a" << "/photos/a/x.jpg";
        // The base is really /photos once cleaned, so a plain comparison of the text would miss
        // that the path lies below it.
        QTest::newRow("base going up") << "/photos/b/.." << "/photos/x.jpg";
        QTest::newRow("path going up") << "/photos" << "/photos/../y.jpg";
        QTest::newRow("path going up at its end") << "/photos" << "/photos/a/..";
        QTest::newRow("path with a dot") << "/photos" << "/photos/./x.jpg";
        QTest::newRow("path with two slashes") << "/photos" << "/photos//x.jpg";
        // Begins with two dots but is an ordinary name, so it must not be treated as a step up.
        QTest::newRow("a name of two dots and more") << "/photos" << "/photos/..x.jpg";
        QTest::newRow("relative base") << "photos" << "photos/x.jpg";
    }
    void storedPathAsQDirMakesIt()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        // The expected value comes from QDir itself and not from the table, so any shortcut in
        // storedItemPath has to match it in every row.
        QCOMPARE(storedItemPath(base, path), QDir(base).relativeFilePath(path));
    }
};

QTEST_GUILESS_MAIN(TestDataFile)
#include "test_data_file.moc"
