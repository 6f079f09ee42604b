#include "ZipFixture.h"

#include "app/AuxFile.h"
#include "app/AuxZip.h"
#include "core/Sampling.h"
#include "support/ZipWriter.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray md5Of(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The entries' names and their places in the archive (-1: a stand-in).
std::pair<QStringList, QList<int>> namesAndPlaces(const QList<ZipEntry> &entries)
{
    std::pair<QStringList, QList<int>> out;
    for (const ZipEntry &e : entries) {
        out.first << e.strName;
        out.second << e.nIndex;
    }
    return out;
}

} // namespace

// A group's representative images: which are picked, and that every picked
// image gives exactly one key in picked order.
class TestSampling : public QObject
{
    Q_OBJECT
private slots:
    void picks_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("picked");
        const QStringList six{"a.jpg", "b.txt", "c.jpg", "d.jpg", "e.jpg", "f.jpg"};
        QTest::newRow("BOUND2, six with a non-image")
            << six << 2 << QStringList{"a.jpg", "c.jpg", "e.jpg", "f.jpg"};
        QTest::newRow("BOUND2, three images, each once")
            << QStringList{"a.jpg", "b.jpg", "c.jpg"} << 2 << QStringList{"a.jpg", "b.jpg", "c.jpg"};
        QTest::newRow("BOUND2, back scan finds nothing above the second image")
            << QStringList{"a.jpg", "x.txt", "y.txt", "b.jpg"} << 2 << QStringList{"a.jpg", "b.jpg"};
        QTest::newRow("BOUND2, one image") << QStringList{"x.txt", "a.png"} << 2 << QStringList{"a.png"};
        QTest::newRow("BOUND2, four images") << QStringList{"1.jpg", "2.jpg", "3.jpg", "4.jpg"} << 2
                                             << QStringList{"1.jpg", "2.jpg", "3.jpg", "4.jpg"};
        QTest::newRow("FRIST, first image at index 3")
            << QStringList{"a.txt", "b.doc", "c", "d.gif", "e.jpg"} << 1 << QStringList{"d.gif"};
        QTest::newRow("FULL, images only, in order")
            << six << 3 << QStringList{"a.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"};
        QTest::newRow("FULL, suffix case ignored, tif is no image")
            << QStringList{"A.JPG", "b.tif", "c.Png"} << 3 << QStringList{"A.JPG", "c.Png"};
        QTest::newRow("NON") << six << 0 << QStringList{};
        QTest::newRow("type 7") << six << 7 << QStringList{};
        QTest::newRow("no images") << QStringList{"a.txt"} << 3 << QStringList{};
        QTest::newRow("empty input") << QStringList{} << 2 << QStringList{};
    }
    void picks()
    {
        QFETCH(QStringList, names);
        QFETCH(int, type);
        QFETCH(QStringList, picked);
        QTemporaryDir tmp;
        for (const QString &n : names)
            QVERIFY(writeFile(tmp.filePath(n), n.toUtf8()));
        QList<QByteArray> expected;
        for (const QString &n : picked)
            expected.append(md5Of(n.toUtf8()));

        QList<QByteArray> keys{"stale"};
        sampleDirFileKeys(tmp.path(), names, &keys, type);
        QCOMPARE(keys, expected);

        QStringList paths;
        for (const QString &n : names)
            paths.append(tmp.filePath(n));
        keys = {"stale"};
        sampleFileKeys(paths, &keys, type);
        QCOMPARE(keys, expected);

        QList<ZipEntry> entries;
        for (const QString &n : names) {
            ZipEntry e;
            e.strName = "sub/" + n;
            e.baData = n.toUtf8();
            entries.append(e);
        }
        keys = {"stale"};
        sampleZipEntryKeys(entries, &keys, type);
        QCOMPARE(keys, expected);
    }

    void unreadableImageKeepsItsPlace()
    {
        QTemporaryDir tmp;
        QVERIFY(writeFile(tmp.filePath("a.jpg"), "a"));
        QVERIFY(writeFile(tmp.filePath("c.jpg"), "c"));
        QList<QByteArray> keys;
        sampleDirFileKeys(tmp.path(), {"a.jpg", "missing.jpg", "c.jpg"}, &keys, 3);
        QCOMPARE(keys.size(), 3);
        QCOMPARE(keys.at(0), md5Of("a"));
        QVERIFY(keys.at(1).isEmpty());
        QCOMPARE(keys.at(2), md5Of("c"));
    }

    void zipArchive()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.filePath("g.zip");
        QVERIFY(writeZip(zip, {{"b/", ""}, {"b/10.jpg", "ten"}, {"b/2.jpg", "two"},
                               {"a.jpg", "a"}, {"z.txt", "z"}, {"b/3.jpg", "three"}}));
        QList<ZipEntry> entries;
        QVERIFY(zipEntryList(zip, &entries, true, true));
        QList<QByteArray> keys;
        sampleZipEntryKeys(entries, &keys, 2);
        // Natural order a.jpg, b/2.jpg, b/3.jpg, b/10.jpg, z.txt.
        QCOMPARE(keys, (QList<QByteArray>{md5Of("a"), md5Of("two"), md5Of("three"), md5Of("ten")}));
    }

    // Listed from the central directory, only picked members are read; a
    // picked member that cannot be read to its end stays in its place as a
    // stand-in with an empty key, a member without a match (dropping it
    // would let an archive that differs only there match another exactly).
    // Damaged members never picked stay listed as they are.
    void zipMembersReadWhenPicked_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<QByteArray>>("keys");
        QTest::addColumn<QList<int>>("standIns"); // places in the listing
        const QByteArray none;
        QTest::newRow("FRIST") << 1 << QList<QByteArray>{none} << QList<int>{0};
        QTest::newRow("BOUND2") << 2 << QList<QByteArray>{none, md5Of("b"), md5Of("d"), md5Of("e")}
                                << QList<int>{0};
        QTest::newRow("FULL") << 3 << QList<QByteArray>{none, md5Of("b"), none, md5Of("d"), md5Of("e")}
                              << QList<int>{0, 2};
    }
    void zipMembersReadWhenPicked()
    {
        QFETCH(int, type);
        QFETCH(QList<QByteArray>, keys);
        QFETCH(QList<int>, standIns);
        QTemporaryDir tmp;
        const QString zip = tmp.filePath("g.zip");
        QVERIFY(writeZip(zip, {{"a.jpg", "aaaa"}, {"b.jpg", "b"}, {"c.jpg", "cccc"}, {"d.jpg", "d"},
                               {"e.jpg", "e"}, {"n.txt", "n"}},
                         {"a.jpg", "c.jpg"}));
        QList<ZipEntry> listed;
        QVERIFY(zipEntryInfoList(zip, &listed, true, true));
        QList<QByteArray> got{"stale"};
        sampleZipMemberKeys(zip, &listed, &got, type);
        QCOMPARE(got, keys);
        QStringList names;
        QList<int> unread;
        for (int i = 0; i < listed.size(); ++i) {
            names << listed.at(i).strName;
            if (listed.at(i).nIndex < 0)
                unread << i;
        }
        QCOMPARE(names, (QStringList{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "n.txt"}));
        QCOMPARE(unread, standIns);
        // Sampled again, a stand-in is not read again and keeps its empty key.
        sampleZipMemberKeys(zip, &listed, &got, type);
        QCOMPARE(got, keys);
    }

    // A group's archive: image members its listing leaves out (names that
    // leave the archive, sizes above the bound) stand in its entries, named
    // inside it, in natural order; they are picked like the others but never
    // read, and give empty keys in their places. A left-out member that is
    // no image has no stand-in.
    void zipGroupStandIns()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.filePath("g.zip");
        QVERIFY(ZipWriter::makeZip(zip, {{"b.jpg", "b"},
                                         {"../../c.jpg", "c"},
                                         {"/a/x.jpg", "x"},
                                         {"..\\d.txt", "d"},
                                         ZipWriter::lying("e.jpg", "e", quint64(300) << 20)}));
        QList<ZipEntry> entries;
        QStringList leftOut;
        QVERIFY(zipGroupEntries(zip, &entries, &leftOut));
        const auto [names, places] = namesAndPlaces(entries);
        QCOMPARE(names, (QStringList{"a/x.jpg", "b.jpg", "c.jpg", "e.jpg"}));
        QCOMPARE(places, (QList<int>{-1, 0, -1, -1}));
        QCOMPARE(leftOut, (QStringList{"../../c.jpg", "/a/x.jpg", "e.jpg"}));
        QList<QByteArray> keys;
        sampleZipMemberKeys(zip, &entries, &keys, 3);
        QCOMPARE(keys, (QList<QByteArray>{QByteArray(), md5Of("b"), QByteArray(), QByteArray()}));
        QCOMPARE(entries.size(), 4);
    }

    // Image members whose names are not valid UTF-8 (a code page, no UTF-8
    // flag) stand in the group too, with U+FFFD for their bad bytes: never
    // read under that name, they give empty keys, so the group is never
    // exact with another that holds them under other bytes.
    void zipGroupStandInsForNamesNotUtf8()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.filePath("g.zip");
        QVERIFY(ZipWriter::makeZip(zip, {{"b.jpg", "b"},
                                         ZipWriter::rawNamed("\x8e\xca\x90\x5e" "1.jpg", "p"),
                                         ZipWriter::rawNamed("\xff.jpg", "q"),
                                         ZipWriter::rawNamed("M\x81ller.txt", "m")}));
        QList<ZipEntry> entries;
        QStringList leftOut;
        QVERIFY(zipGroupEntries(zip, &entries, &leftOut));
        const auto [names, places] = namesAndPlaces(entries);
        const QString photo = QString::fromUtf8("\xef\xbf\xbd\xca\x90^1.jpg"), ff = QString::fromUtf8("\xef\xbf\xbd.jpg");
        QCOMPARE(names, (QStringList{"b.jpg", ff, photo}));
        QCOMPARE(places, (QList<int>{0, -1, -1}));
        QCOMPARE(leftOut, (QStringList{AuxFile::standInName("\x8e\xca\x90\x5e" "1.jpg"),
                                       AuxFile::standInName("\xff.jpg")}));
        QList<QByteArray> keys;
        sampleZipMemberKeys(zip, &entries, &keys, 3);
        QCOMPARE(keys, (QList<QByteArray>{md5Of("b"), QByteArray(), QByteArray()}));
    }
};

QTEST_GUILESS_MAIN(TestSampling)
#include "test_sampling.moc"
