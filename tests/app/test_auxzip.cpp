#include "app/AuxDir.h"
#include "app/AuxFile.h"
#include "app/AuxZip.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/FileSystem.h"
#include "support/FaultRules.h"
#include "support/TestFiles.h"
#include "support/TreeListing.h"
#include "support/ZipWriter.h"

#include <QRandomGenerator>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace {

using ZipWriter::kTime;
using ZipWriter::Entry;
using ZipWriter::lying;
using ZipWriter::makeZip;
using ZipWriter::rawNamed;
using Entries = QList<Entry>;

// Entries that lie about their sizes between honest ones.
bool makeLyingZip(const QString &path)
{
    return makeZip(path, {{"good.jpg", "good"},
                          lying("short.jpg", "0123456789", 4),    // more bytes than stated
                          lying("long.jpg", "0123", 1000000),     // fewer bytes than stated
                          {"zeros.bin", QByteArray(2000000, '\0')}, // a small bomb
                          {"last.jpg", "last"}});
}

QStringList namesOf(const QList<ZipEntry> &list)
{
    QStringList names;
    for (const ZipEntry &e : list)
        names.append(e.strName);
    return names;
}

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList filesBelow(const QString &root)
{
    QStringList files;
    fileList(root, &files, true, true);
    for (QString &f : files)
        f = QDir(root).relativeFilePath(f);
    return files;
}

QStringList partsIn(const QString &dir)
{
    return TestFiles::namesWhere(dir, Platform::isMovePartName);
}

// Bytes that do not deflate: what is written reaches the disk as it goes.
QByteArray noise(int size, quint32 seed)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    for (char &c : b)
        c = char(gen.generate());
    return b;
}

// The central directory as other programs read it: each member's stored
// name bytes and whether its UTF-8 flag (general-purpose bit 11) is set.
QList<QPair<QByteArray, bool>> storedNames(const QString &archive)
{
    QList<QPair<QByteArray, bool>> names;
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip))
        return names;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        unz_file_info64 info;
        char name[512] = {};
        if (unzGetCurrentFileInfo64(zip.getUnzFile(), &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        names.append({QByteArray(name, int(info.size_filename)), (info.flag & (1u << 11)) != 0});
    }
    return names;
}

// A file system that takes no more bytes: writes past limit bytes of a
// file fail (EFBIG, the signal ignored) as on a full disk, until it ends.
class FullDisk
{
public:
    FullDisk() { ::getrlimit(RLIMIT_FSIZE, &saved); }
    ~FullDisk() { end(); }
    void begin(rlim_t limit)
    {
        if (active)
            return;
        active = true;
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = saved;
        full.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    void end()
    {
        if (!active)
            return;
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        active = false;
    }

private:
    rlimit saved{};
    void (*oldHandler)(int) = SIG_DFL;
    bool active = false;
};

} // namespace

class TestAuxZip : public QObject
{
    Q_OBJECT
private slots:
    void listing()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/set.zip";
        QVERIFY(makeZip(zip, {{"b/", ""}, {"b/10.jpg", "ten"}, {"b/2.jpg", "two"}, {"a.jpg", "a"}}));
        QList<ZipEntry> list;
        QVERIFY(zipEntryList(zip, &list, true, true));
        QCOMPARE(namesOf(list), (QStringList{"a.jpg", "b/2.jpg", "b/10.jpg"}));
        QCOMPARE(list.at(1).baData, QByteArray("two"));
        QCOMPARE(list.at(1).uSize, quint32(3));
        QCOMPARE(list.at(1).dtTime, kTime);
        QVERIFY(zipEntryList(zip, &list, false, false));
        QCOMPARE(namesOf(list), (QStringList{"b/", "b/10.jpg", "b/2.jpg", "a.jpg"}));

        list = {ZipEntry()};
        QVERIFY(!zipEntryList(tmp.path() + "/missing.zip", &list, true, true));
        QCOMPARE(list.size(), 1); // untouched
        QFile junk(tmp.path() + "/junk.zip");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(1000, 'j'));
        junk.close();
        QVERIFY(zipEntryList(junk.fileName(), &list, true, true));
        QVERIFY(list.isEmpty());
    }

    // A member named outside the archive is left out of both listings, as a
    // damaged one is: a data file could not hold an item naming it.
    void namesLeavingTheArchive_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("listed");
        QTest::newRow("plain") << "a.jpg" << true;
        QTest::newRow("sub-folder") << "sub/b.jpg" << true;
        QTest::newRow("dots in a name") << "a..b.jpg" << true;
        QTest::newRow("backslash folder") << "sub\\c.jpg" << true;
        QTest::newRow("parent") << "../../x.jpg" << false;
        QTest::newRow("parent inside") << "sub/../../y.jpg" << false;
        QTest::newRow("backslash parent") << "..\\z.jpg" << false;
        QTest::newRow("absolute") << "/abs.jpg" << false;
    }
    void namesLeavingTheArchive()
    {
        QFETCH(QString, name);
        QFETCH(bool, listed);
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/names.zip";
        QVERIFY(makeZip(zip, {{"first.jpg", "1"}, {name, "named"}, {"last.jpg", "2"}}));
        const QStringList expected = listed ? QStringList{"first.jpg", name, "last.jpg"}
                                            : QStringList{"first.jpg", "last.jpg"};
        QList<ZipEntry> list;
        QVERIFY(zipEntryList(zip, &list, true, false));
        QCOMPARE(namesOf(list), expected);
        QVERIFY(zipEntryInfoList(zip, &list, true, false));
        QCOMPARE(namesOf(list), expected);
    }

    void largeEntryInPieces()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/big.zip";
        QByteArray big(60000000, '\0');
        big[59999999] = 'z';
        QVERIFY(makeZip(zip, {{"big.bin", big}}));
        QList<ZipEntry> list;
        QVERIFY(zipEntryList(zip, &list, true, false));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0).uSize, quint32(60000000));
        QVERIFY(list.at(0).baData == big);
    }

    void hostileListing()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/lies.zip";
        QVERIFY(makeLyingZip(zip));
        QList<ZipEntry> list;
        QVERIFY(zipEntryList(zip, &list, true, false));
        QCOMPARE(namesOf(list), (QStringList{"good.jpg", "zeros.bin", "last.jpg"}));
        ZipLimits limits;
        limits.maxEntryBytes = 1000000;
        limits.maxTotalBytes = 7;
        QVERIFY(zipEntryList(zip, &list, true, false, limits));
        QCOMPARE(namesOf(list), (QStringList{"good.jpg"})); // "last.jpg" would pass the total
        limits.maxTotalBytes = 8;
        QVERIFY(zipEntryList(zip, &list, true, false, limits));
        QCOMPARE(namesOf(list), (QStringList{"good.jpg", "last.jpg"}));
    }

    // The central directory alone lists an archive: a damaged member is
    // listed (nothing was read yet) and refused when it is read; members are
    // read only at the places asked for, and only while the archive still
    // holds there what was listed.
    void membersReadOnlyWhenAsked()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/lies.zip";
        QVERIFY(makeLyingZip(zip));
        QList<ZipEntry> list;
        QVERIFY(zipEntryInfoList(zip, &list, true, true));
        QCOMPARE(namesOf(list), (QStringList{"good.jpg", "last.jpg", "long.jpg", "short.jpg", "zeros.bin"}));
        for (const ZipEntry &e : list)
            QVERIFY(e.baData.isEmpty());
        QCOMPARE(list.at(2).uSize, quint32(1000000));
        QCOMPARE(list.at(0).dtTime, kTime);

        QMap<int, QByteArray> got;
        auto keep = [&](int i, const QByteArray &bytes) { got.insert(i, bytes); };
        QCOMPARE(zipReadMembers(zip, list, {3, 2, 1, 0}, keep), (QList<int>{2, 3}));
        QCOMPARE(got, (QMap<int, QByteArray>{{0, "good"}, {1, "last"}}));
        got.clear();
        QCOMPARE(zipReadMembers(zip, list, {1}, keep), QList<int>());
        QCOMPARE(got.keys(), QList<int>{1});

        QList<ZipEntry> stale = list;
        QVERIFY(QFile::remove(zip));
        QVERIFY(makeZip(zip, {{"other.jpg", "other"}, {"good.jpg", "good"}}));
        QCOMPARE(zipReadMembers(zip, stale, {0, 1}, keep), (QList<int>{0, 1}));
        QVERIFY(QFile::remove(zip));
        QCOMPARE(zipReadMembers(zip, stale, {0}, keep), QList<int>{0});
        QVERIFY(zipEntryInfoList(zip, &list, true, true) == false);
    }

    // A member's digest hashed as it inflates equals the digest of the whole
    // member, for sizes around and beyond the piece held at once.
    void streamedDigests_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("empty") << qint64(0);
        QTest::newRow("one byte") << qint64(1);
        QTest::newRow("a piece less one") << kZipStreamPiece - 1;
        QTest::newRow("a piece") << kZipStreamPiece;
        QTest::newRow("a piece and one") << kZipStreamPiece + 1;
        QTest::newRow("three pieces and some") << 3 * kZipStreamPiece + 17;
    }
    void streamedDigests()
    {
        QFETCH(qint64, size);
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator random{quint32(size)};
        for (char &c : bytes)
            c = char(random.bounded(256));
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/g.zip";
        QVERIFY(makeZip(zip, {{"a.txt", "a"}, {"m.jpg", bytes}}));
        QList<ZipEntry> list;
        QVERIFY(zipEntryInfoList(zip, &list, true, true));
        QByteArray whole;
        QCOMPARE(zipReadMembers(zip, list, {1}, [&](int, const QByteArray &b) { whole = bytesMd5(b); }), QList<int>());
        QHash<int, QByteArray> digests;
        QCOMPARE(zipMemberDigests(zip, list, {1}, &digests), QList<int>());
        QCOMPARE(digests.keys(), QList<int>{1});
        QCOMPARE(digests.value(1), whole);
        QCOMPARE(digests.value(1), QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
    }

    // The members that do not read whole give no digest, as they give no
    // bytes to zipReadMembers: fewer or more bytes than stated, gone, or
    // changed since the listing.
    void streamedDigestsOfDamagedMembers()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/lies.zip";
        QVERIFY(makeLyingZip(zip));
        QList<ZipEntry> list;
        QVERIFY(zipEntryInfoList(zip, &list, true, true));
        QHash<int, QByteArray> digests;
        QCOMPARE(zipMemberDigests(zip, list, {3, 2, 1, 0, 4}, &digests), (QList<int>{2, 3}));
        QCOMPARE(digests, (QHash<int, QByteArray>{{0, bytesMd5("good")},
                                                  {1, bytesMd5("last")},
                                                  {4, bytesMd5(QByteArray(2000000, '\0'))}}));
        const QList<ZipEntry> stale = list;
        QVERIFY(QFile::remove(zip));
        QVERIFY(makeZip(zip, {{"other.jpg", "other"}, {"good.jpg", "good"}}));
        digests.clear();
        QCOMPARE(zipMemberDigests(zip, stale, {0, 1}, &digests), (QList<int>{0, 1}));
        QVERIFY(digests.isEmpty());
    }

    // A member inflating from 300 MiB of zeros (written by streaming, a few
    // hundred KB on disk). Stating its size, it is above the bound and left
    // out of both listings without being read; stating 100 bytes, it is
    // refused once it gives the 101st.
    void inflatingMembersAreBounded_data()
    {
        QTest::addColumn<bool>("statesTruth");
        QTest::newRow("states 300 MiB") << true;
        QTest::newRow("states 100 bytes") << false;
    }
    void inflatingMembersAreBounded()
    {
        QFETCH(bool, statesTruth);
        constexpr qint64 kZeros = qint64(300) << 20;
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/bomb.zip";
        QVERIFY(makeZip(zip, {{"a.jpg", "a"}}));
        {
            QuaZip archive(zip);
            QVERIFY(archive.open(QuaZip::mdAdd));
            QuaZipNewInfo info("zeros.jpg");
            info.dateTime = kTime;
            QuaZipFile f(&archive);
            const QByteArray chunk(1 << 20, '\0');
            if (statesTruth) {
                QVERIFY(f.open(QIODevice::WriteOnly, info));
                for (qint64 done = 0; done < kZeros; done += chunk.size())
                    QCOMPARE(f.write(chunk), qint64(chunk.size()));
            } else {
                // Deflated by hand, so that the record can state any size.
                info.uncompressedSize = 100;
                QVERIFY(f.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION, true));
                z_stream zs{};
                QCOMPARE(deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
                QByteArray out(1 << 16, '\0');
                for (qint64 done = 0; done <= kZeros; done += chunk.size()) {
                    const bool last = done == kZeros;
                    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(chunk.constData()));
                    zs.avail_in = last ? 0 : uInt(chunk.size());
                    do {
                        zs.next_out = reinterpret_cast<Bytef *>(out.data());
                        zs.avail_out = uInt(out.size());
                        deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
                        const qint64 n = out.size() - qint64(zs.avail_out);
                        QCOMPARE(f.write(out.constData(), n), n);
                    } while (zs.avail_out == 0);
                }
                deflateEnd(&zs);
            }
            f.close();
            QCOMPARE(f.getZipError(), UNZ_OK);
            archive.close();
        }
        QVERIFY(QFileInfo(zip).size() < 4 << 20);

        QList<ZipEntry> info, full;
        QVERIFY(zipEntryInfoList(zip, &info, true, true));
        QVERIFY(zipEntryList(zip, &full, true, true));
        QCOMPARE(namesOf(full), QStringList{"a.jpg"});
        if (statesTruth) {
            QCOMPARE(namesOf(info), QStringList{"a.jpg"});
            return;
        }
        QCOMPARE(namesOf(info), (QStringList{"a.jpg", "zeros.jpg"}));
        QByteArray seen;
        QCOMPARE(zipReadMembers(zip, info, {1, 0}, [&](int i, const QByteArray &b) { seen += info.at(i).strName.toUtf8() + b; }),
                 QList<int>{1});
        QCOMPARE(seen, QByteArray("a.jpga"));
        QHash<int, QByteArray> digests;
        QCOMPARE(zipMemberDigests(zip, info, {1, 0}, &digests), QList<int>{1});
        QCOMPARE(digests.keys(), QList<int>{0});
    }

    void entryNameEncoding()
    {
        QTemporaryDir tmp;
        const QString name = QString::fromUtf8("写真/画像.jpg");
        for (bool utf8 : {true, false}) {
            const QString zip = tmp.path() + (utf8 ? "/u.zip" : "/l.zip");
            QVERIFY(makeZip(zip, {{name, "x"}}, utf8));
            QList<ZipEntry> list;
            QVERIFY(zipEntryList(zip, &list, true, true));
            QCOMPARE(namesOf(list), QStringList{name});
        }
    }

    void naturalOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("less");
        QTest::newRow("by number") << "img2.jpg" << "img10.jpg" << true;
        QTest::newRow("by number, reversed") << "img10.jpg" << "img2.jpg" << false;
        QTest::newRow("case of the text") << "IMG2.jpg" << "img10.jpg" << true;
        QTest::newRow("digit first: plain") << "10.jpg" << "9.jpg" << true;
        QTest::newRow("other text: plain") << "a10.jpg" << "img2.jpg" << true;
        QTest::newRow("underscore") << "IMG_3.JPG" << "img_20.jpg" << true;
        QTest::newRow("no number: plain") << "a.jpg" << "b/2.jpg" << true;
        QTest::newRow("equal x1 jpg/png") << "x1.jpg" << "x1.png" << false;
        QTest::newRow("equal x1 png/jpg") << "x1.png" << "x1.jpg" << false;
        QTest::newRow("too long for int: plain") << "a3.jpg" << "a10000000000.jpg" << false;
        QTest::newRow("arabic digits: plain") << QString::fromUtf8("a\u0662.jpg") << "a10.jpg" << false;
    }
    void naturalOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, less);
        QCOMPARE(naturalLess(a, b), less);
    }

    void stableSort()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/x.zip";
        QVERIFY(makeZip(zip, {{"x1.png", "p"}, {"x1.jpg", "j"}, {"x0.jpg", "0"}}));
        QList<ZipEntry> list;
        QVERIFY(zipEntryList(zip, &list, true, true));
        QCOMPARE(namesOf(list), (QStringList{"x0.jpg", "x1.png", "x1.jpg"}));
    }

    void extractIntoOwnFolder()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/photos.zip";
        QVERIFY(makeZip(zip, {{"sub/", ""}, {"sub/b.jpg", "bb"}, {"a.jpg", "aa"}, {"empty/", ""}}));
        QVERIFY(QDir().mkdir(tmp.path() + "/photos"));
        QString folder;
        QStringList written;
        QVERIFY(extractZip(zip, &folder, true, &written));
        QCOMPARE(folder, tmp.path() + "/photos(1)");
        QCOMPARE(written, (QStringList{folder + "/sub/b.jpg", folder + "/a.jpg"}));
        QCOMPARE(read(folder + "/a.jpg"), QByteArray("aa"));
        QVERIFY(QFileInfo(folder + "/empty").isDir());
        QCOMPARE(QFileInfo(folder + "/sub/b.jpg").lastModified(), kTime);

        // Into a given folder that already holds a.jpg: nothing is replaced.
        QString again = folder;
        QVERIFY(extractZip(zip, again, false, nullptr));
        QCOMPARE(again, folder);
        QCOMPARE(read(folder + "/a(1).jpg"), QByteArray("aa"));
        QCOMPARE(read(folder + "/a.jpg"), QByteArray("aa"));

        QVERIFY(!extractZip(tmp.path() + "/missing.zip", &folder, true, nullptr));
    }

    void extractRefusesEscapes()
    {
        QTemporaryDir tmp;
        QVERIFY(QDir().mkpath(tmp.path() + "/outside"));
        const QString zip = tmp.path() + "/evil.zip";
        QVERIFY(makeZip(zip, {{"../../a.jpg", "a"},           // a ".." part: never written, not even inside
                              {"..\\..\\w.jpg", "w"},         // backslashes are separators
                              {"x/../../b.jpg", "b"},         // still outside after cleaning
                              {"/abs.jpg", "abs"},
                              {"C:/drive.jpg", "c"},
                              {"link.jpg", "/etc/passwd", true},
                              {"ok/c.jpg", "c"}}));
        QString folder = tmp.path() + "/out";
        QVERIFY(QDir().mkdir(folder));
        QStringList written;
        QVERIFY(!extractZip(zip, &folder, false, &written)); // not everything was unpacked
        // The searches pass these members over: unpacked they would be
        // files no group of the archive lists.
        QCOMPARE(filesBelow(folder), (QStringList{"ok/c.jpg"}));
        QCOMPARE(written.size(), 1);
        QVERIFY(!QFileInfo::exists(tmp.path() + "/b.jpg"));
        QVERIFY(!QFileInfo::exists(tmp.path() + "/abs.jpg"));
        QVERIFY(!QFileInfo(folder + "/link.jpg").isSymLink());
    }

    void extractDoesNotFollowLinks()
    {
        QTemporaryDir tmp;
        const QString outside = tmp.path() + "/outside";
        QString folder = tmp.path() + "/out";
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(outside, folder + "/sub"));
        QVERIFY(QFile::link(outside + "/target.jpg", folder + "/t.jpg"));
        const QString zip = tmp.path() + "/x.zip";
        QVERIFY(makeZip(zip, {{"sub/evil.jpg", "evil"}, {"t.jpg", "t"}}));
        QVERIFY(!extractZip(zip, &folder, false, nullptr));
        QVERIFY(QDir(outside).isEmpty());
    }

    void extractIntoMissingFolder()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/a.zip";
        QVERIFY(makeZip(zip, {{"a.jpg", "a"}}));
        QString folder = tmp.path() + "/not/there";
        QVERIFY(!extractZip(zip, &folder, false, nullptr)); // a given folder is not created
        QCOMPARE(folder, tmp.path() + "/not/there");
        QVERIFY(!QFileInfo::exists(tmp.path() + "/not"));
    }

    // A member of fewer bytes than its central entry states, up to sizes
    // past 4 GiB over a body of a few bytes, is damaged, not unreadable.
    void extractDamaged_data()
    {
        QTest::addColumn<quint64>("stated");
        QTest::newRow("fewer bytes than stated") << quint64(100000);
        QTest::newRow("4 GiB stated over a small body") << (quint64(4) << 30);
    }
    void extractDamaged()
    {
        QFETCH(quint64, stated);
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/lies.zip";
        QVERIFY(makeZip(zip, {{"good.jpg", "good"}, lying("long.jpg", "0123", stated)}));
        QString folder;
        QStringList written;
        ZipProblem problem;
        QVERIFY(!extractZip(zip, &folder, true, &written, ZipLimits::forExtracting(), &problem));
        QCOMPARE(folder, tmp.path() + "/lies");
        // A folder of its own holds every member or is not made at all.
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(written.isEmpty());
        QCOMPARE(int(problem.kind), int(ZipProblem::Kind::Damaged));
        QCOMPARE(problem.strEntry, QString("long.jpg"));
        QCOMPARE(partsIn(tmp.path()), QStringList());

        // Into a given folder the members read whole stay.
        folder = tmp.path() + "/given";
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(!extractZip(zip, &folder, false, nullptr));
        QCOMPARE(filesBelow(folder), QStringList{"good.jpg"}); // no partial file of the liar

        const QString bomb = tmp.path() + "/bomb.zip";
        QVERIFY(makeZip(bomb, {{"zeros.bin", QByteArray(3000000, '\0')}}));
        ZipLimits limits;
        limits.maxEntryBytes = limits.maxTotalBytes = 1000000;
        folder.clear();
        QVERIFY(!extractZip(bomb, &folder, true, nullptr, limits));
        QVERIFY(!QFileInfo::exists(folder)); // the empty folder made for it is gone

        QFile junk(tmp.path() + "/junk.zip");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a zip");
        junk.close();
        folder.clear();
        QVERIFY(!extractZip(junk.fileName(), &folder, true, nullptr));
        QVERIFY(!QFileInfo::exists(tmp.path() + "/junk"));
    }

    void packFolder()
    {
        QTemporaryDir tmp;
        const QString set = tmp.path() + "/set";
        QVERIFY(QDir().mkpath(set + "/sub"));
        for (const QString &f : {QString("/a.jpg"), QString("/sub/b.jpg"), QString("/.hidden")}) {
            QFile file(set + f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(f.toUtf8());
        }
        QString archive;
        QVERIFY(testCreate(set, &archive));
        QCOMPARE(archive, set + ".zip");
        QList<ZipEntry> list;
        QVERIFY(zipEntryList(archive, &list, true, true));
        // Dot-files too: the archive stands for the folder.
        QCOMPARE(namesOf(list), (QStringList{".hidden", "a.jpg", "sub/b.jpg"}));
        QCOMPARE(list.at(2).baData, QByteArray("/sub/b.jpg"));
        QCOMPARE(partsIn(tmp.path()), QStringList());

        QString second;
        QVERIFY(testCreate(set, second));
        QCOMPARE(second, set + "(1).zip");

        // A given archive path that exists is never replaced.
        QString given = archive;
        const QByteArray before = read(archive);
        ZipProblem problem;
        QVERIFY(!testCreate(set, &given, &problem));
        QCOMPARE(int(problem.kind), int(ZipProblem::Kind::NameTaken));
        QCOMPARE(problem.strEntry, archive);
        QCOMPARE(read(archive), before);
        QVERIFY(!testCreate(tmp.path() + "/missing", &given));

        // Round trip through unpacking.
        QString folder;
        QVERIFY(extractZip(archive, &folder, true, nullptr));
        QCOMPARE(folder, set + "(1)");
        QCOMPARE(TreeListing::entriesUnder(folder), TreeListing::entriesUnder(set));
    }

    // The archive holds the folder as it is on disk: hidden files and
    // folders, empty folders (as folder entries), and unpacks to the same
    // tree. The read-back is against the disk, so it sees all of it.
    void packHoldsTheWholeFolder()
    {
        QTemporaryDir tmp;
        const QString set = tmp.path() + "/gA";
        for (const char *f : {"a.jpg", ".secret.jpg", ".dotdir/x.txt", "sub/c.jpg", "sub/.deep/y.jpg"})
            QVERIFY(TestFiles::writeFile(set + "/" + f, QByteArray(f) + " bytes"));
        for (const char *d : {"empty", "sub/also empty", ".dotdir/.e"})
            QVERIFY(QDir().mkpath(set + "/" + d));
        QString archive;
        QVERIFY(testCreate(set, &archive));
        QList<ZipEntry> list;
        QVERIFY(zipEntryList(archive, &list, false, false));
        QStringList names = namesOf(list);
        names.sort();
        QCOMPARE(names, QStringList({".dotdir/.e/", ".dotdir/x.txt", ".secret.jpg", "a.jpg", "empty/",
                                     "sub/.deep/y.jpg", "sub/also empty/", "sub/c.jpg"}));
        QVERIFY(sameFiles(archive, set));
        QVERIFY(QDir().mkdir(set + "/new empty"));
        QVERIFY(!sameFiles(archive, set)); // an empty folder the archive lacks
        QVERIFY(QDir().rmdir(set + "/new empty"));
        QVERIFY(TestFiles::writeFile(set + "/.late", "l"));
        QVERIFY(!sameFiles(archive, set)); // a dot-file the archive lacks
        QVERIFY(QFile::remove(set + "/.late"));

        QString folder = tmp.path() + "/back";
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(extractZip(archive, &folder, false, nullptr));
        QCOMPARE(TreeListing::entriesUnder(folder), TreeListing::entriesUnder(set));
    }

    // What an archive cannot carry as it is refuses the whole folder before
    // anything is written, naming the first such entry; the folder stays.
    void packRefusesWhatCannotBePacked_data()
    {
        QTest::addColumn<QByteArray>("entry"); // below the folder, as bytes
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("named");
        using K = ZipProblem::Kind;
        QTest::newRow("file name not UTF-8") << QByteArray("s\xfe.jpg") << int(K::NameNotUtf8) << "s\\xfe.jpg";
        QTest::newRow("folder name not UTF-8") << QByteArray("d\xfe/") << int(K::NameNotUtf8) << "d\\xfe";
        QTest::newRow("link to a file") << QByteArray("l.jpg->a.jpg") << int(K::Link) << "l.jpg";
        QTest::newRow("link to a folder") << QByteArray("sub/up->..") << int(K::Link) << "sub/up";
        QTest::newRow("FIFO") << QByteArray("sub/pipe|") << int(K::Special) << "sub/pipe";
        QTest::newRow("backslash in a name") << QByteArray("a\\b.jpg") << int(K::NameNotStorable) << "a\\b.jpg";
    }
    void packRefusesWhatCannotBePacked()
    {
        QFETCH(QByteArray, entry);
        QFETCH(int, kind);
        QFETCH(QString, named);
        QTemporaryDir tmp;
        const QString set = tmp.path() + "/gA";
        QVERIFY(TestFiles::writeFile(set + "/a.jpg", "a"));
        QVERIFY(TestFiles::writeFile(set + "/.hidden", "h"));
        QVERIFY(TestFiles::writeFile(set + "/sub/b.jpg", "b"));
        const QByteArray base = QFile::encodeName(set) + '/';
        if (entry.endsWith('/')) {
            QVERIFY(::mkdir((base + entry).constData(), 0700) == 0);
        } else if (entry.contains("->")) {
            const QList<QByteArray> two = entry.split('-');
            QVERIFY(::symlink(two.at(1).mid(1).constData(), (base + two.at(0)).constData()) == 0);
        } else if (entry.endsWith('|')) {
            QVERIFY(::mkfifo((base + entry.chopped(1)).constData(), 0600) == 0);
        } else {
            QVERIFY(TestFiles::writeRaw(base + entry, "odd"));
        }
        // A name no QString holds is not removed by the temporary folder.
        const QByteArray odd = base + entry;
        const auto removeOdd = qScopeGuard([&odd] {
            if (::unlink(odd.constData()) != 0)
                ::rmdir(odd.constData());
        });
        const QStringList before = TreeListing::entriesUnder(tmp.path());
        QString archive;
        ZipProblem problem;
        QVERIFY(!testCreate(set, &archive, &problem));
        QCOMPARE(int(problem.kind), kind);
        QCOMPARE(problem.strEntry, set + "/" + named);
        QCOMPARE(TreeListing::entriesUnder(tmp.path()), before); // nothing written, nothing left
    }

    // Members that fit one by one but not together: the unpacking stops at
    // the first that no longer fits, before it writes a byte of it.
    void extractStopsAtTheTotalBound()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/three.zip";
        QVERIFY(makeZip(zip, {{"a.bin", QByteArray(600, 'a')}, {"b.bin", QByteArray(600, 'b')},
                              {"c.bin", QByteArray(600, 'c')}}));
        ZipLimits limits;
        limits.maxEntryBytes = 1000;
        limits.maxTotalBytes = 1500;
        QString folder = tmp.path() + "/given";
        QVERIFY(QDir().mkdir(folder));
        ZipProblem problem;
        QVERIFY(!extractZip(zip, &folder, false, nullptr, limits, &problem));
        QCOMPARE(filesBelow(folder), (QStringList{"a.bin", "b.bin"}));
        QCOMPARE(int(problem.kind), int(ZipProblem::Kind::MemberTooLarge));
        QCOMPARE(problem.strEntry, QString("c.bin"));

        QString own;
        QVERIFY(!extractZip(zip, &own, true, nullptr, limits, &problem));
        QVERIFY(!QFileInfo::exists(own));
        QCOMPARE(partsIn(tmp.path()), QStringList());
        limits.maxTotalBytes = 1800;
        own.clear();
        QVERIFY(extractZip(zip, &own, true, nullptr, limits, &problem));
        QCOMPARE(filesBelow(own), (QStringList{"a.bin", "b.bin", "c.bin"}));
    }

    // An unpacking never changes a member's name. Names as Windows writes
    // them (a code page, no UTF-8 flag) that are no valid UTF-8, and two
    // members that unpack to one name, refuse the archive before anything is
    // written, naming the member (its bytes as \xHH); valid UTF-8 unpacks as
    // it is stored, with the flag or without it. A member that is a folder by
    // its attributes is a folder, though its name has no final "/".
    void unpackKeepsEveryName_data()
    {
        QTest::addColumn<Entries>("members");
        QTest::addColumn<bool>("utf8"); // the archive's names flagged UTF-8
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QStringList>("unpacked"); // when it unpacks
        using K = ZipProblem::Kind;
        const QByteArray photo("\x8e\xca\x90\x5e" "1.jpg"); // 写真1.jpg in Shift-JIS
        const QByteArray test("\x83\x65\x83\x58\x83\x67.txt"); // テスト.txt in Shift-JIS
        const QByteArray mueller("M\x81ller.txt");           // Müller.txt in CP437
        QTest::newRow("Shift-JIS, no flag")
            << Entries{{"a.jpg", "a"}, rawNamed(photo, "p"), rawNamed(test, "t")} << false << int(K::NameLossy)
            << "\\x8e\\xca\\x90^1.jpg" << QStringList();
        QTest::newRow("CP437, no flag") << Entries{rawNamed(mueller, "m"), {"z.jpg", "z"}} << false
                                        << int(K::NameLossy) << "M\\x81ller.txt" << QStringList();
        QTest::newRow("in a sub-folder name") << Entries{{"a.jpg", "a"}, rawNamed("d\xfe/b.jpg", "b")} << false
                                              << int(K::NameLossy) << "d\\xfe/b.jpg" << QStringList();
        QTest::newRow("valid UTF-8, no flag")
            << Entries{{QString::fromUtf8("写真1.jpg"), "p"}, {QString::fromUtf8("Müller.txt"), "m"}} << false
            << int(K::None) << "" << QStringList{"/Müller.txt", "/写真1.jpg"};
        QTest::newRow("UTF-8, flagged")
            << Entries{{QString::fromUtf8("ünï😀.txt"), "u"}, {QString::fromUtf8("テスト/a.jpg"), "a"}} << true
            << int(K::None) << "" << QStringList{"/ünï😀.txt", "/テスト/", "/テスト/a.jpg"};
        QTest::newRow("the same name twice") << Entries{{"a.jpg", "a"}, {"b.jpg", "b"}, {"a.jpg", "other"}}
                                             << false << int(K::NameTwice) << "a.jpg" << QStringList();
        QTest::newRow("one name once cleaned") << Entries{{"sub/a.jpg", "a"}, {"sub\\a.jpg", "b"}} << false
                                               << int(K::NameTwice) << "sub\\a.jpg" << QStringList();
        Entry dos{"dos", ""}, unixDir{"unix", ""}, withBytes{"bytes", "kept"};
        dos.attributes = 0x10;
        unixDir.attributes = quint32(040755) << 16;
        withBytes.attributes = 0x10;
        QTest::newRow("folders by their attributes")
            << Entries{dos, unixDir, {"unix/a.jpg", "a"}, withBytes} << false << int(K::None) << ""
            << QStringList{"/bytes", "/dos/", "/unix/", "/unix/a.jpg"};
    }
    void unpackKeepsEveryName()
    {
        QFETCH(Entries, members);
        QFETCH(bool, utf8);
        QFETCH(int, kind);
        QFETCH(QString, named);
        QFETCH(QStringList, unpacked);
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/set.zip";
        QVERIFY(makeZip(zip, members, utf8));
        const QStringList before = TreeListing::entriesUnder(tmp.path());
        int pieces = 0;
        setZipWriteHook([&pieces](const QString &, qint64) { ++pieces; });
        const auto unhook = qScopeGuard([] { setZipWriteHook({}); });
        QString folder;
        ZipProblem problem;
        const bool done = extractZip(zip, &folder, true, nullptr, ZipLimits::forExtracting(), &problem);
        QCOMPARE(int(problem.kind), kind);
        QCOMPARE(pieces > 0, done); // a refusal comes before anything is written
        QCOMPARE(problem.strEntry, named);
        QCOMPARE(done, kind == int(ZipProblem::Kind::None));
        if (!done) {
            QCOMPARE(TreeListing::entriesUnder(tmp.path()), before); // the archive stays, nothing else
            if (kind != int(ZipProblem::Kind::NameLossy))
                return;
            // Into a given folder the others are written, that one is not.
            QString given = tmp.path() + "/given";
            QVERIFY(QDir().mkdir(given));
            QVERIFY(!extractZip(zip, &given, false, nullptr, ZipLimits::forExtracting(), &problem));
            QCOMPARE(int(problem.kind), kind);
            QStringList valid;
            for (const Entry &m : std::as_const(members)) {
                if (m.rawName.isEmpty())
                    valid << m.name;
            }
            QCOMPARE(filesBelow(given), valid);
            return;
        }
        QStringList names = TreeListing::entriesUnder(folder);
        for (QString &n : names)
            n = n.section(QLatin1Char('='), 0, 0);
        QCOMPARE(names, unpacked);
        QVERIFY(sameFiles(zip, folder));
    }

    // In a listing, a member whose name does not decode without loss is
    // never read under a lossy name: it is left out, and noted (each bad
    // byte a lone surrogate, so its own bytes can be told) for the group to
    // count it as a member without a match. A folder by its attributes is a folder there too.
    void listingLeavesLossyNamesOut()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/set.zip";
        Entry dos{"dos", ""};
        dos.attributes = 0x10;
        QVERIFY(makeZip(zip, {{"a.jpg", "a"}, rawNamed("\x8e\xca\x90\x5e" "1.jpg", "p"), dos,
                              {QString::fromUtf8("ü.jpg"), "u"}, rawNamed("M\x81ller.txt", "m")}));
        QList<ZipEntry> full, listed;
        QStringList leftOut;
        QVERIFY(zipEntryList(zip, &full, true, false));
        QCOMPARE(namesOf(full), (QStringList{"a.jpg", QString::fromUtf8("ü.jpg")}));
        QVERIFY(zipEntryInfoList(zip, &listed, true, false, &leftOut));
        QCOMPARE(namesOf(listed), namesOf(full));
        QCOMPARE(leftOut, (QStringList{AuxFile::standInName("\x8e\xca\x90\x5e" "1.jpg"),
                                       AuxFile::standInName("M\x81ller.txt")}));
        QCOMPARE(AuxFile::standInBytes(leftOut.at(1)), QByteArray("M\x81ller.txt")); // its own bytes back
        QVERIFY(zipEntryInfoList(zip, &listed, false, false));
        QCOMPARE(namesOf(listed), (QStringList{"a.jpg", "dos/", QString::fromUtf8("ü.jpg")}));
        QMap<int, QByteArray> got;
        QCOMPARE(zipReadMembers(zip, listed, {0, 2}, [&](int i, const QByteArray &b) { got.insert(i, b); }),
                 QList<int>());
        QCOMPARE(got, (QMap<int, QByteArray>{{0, "a"}, {2, "u"}}));
    }

    // A member whose name is not valid UTF-8 is never taken for the file its
    // lossy decoding names (U+FFFD in place of its bad bytes): not by the
    // read-back of an unpacking, nor by a read of members listed before the
    // archive changed. A member stored under that decoding itself matches.
    void lossyNamesNeverMatch()
    {
        QTemporaryDir tmp;
        const QString folder = tmp.path() + "/set";
        const QString decoded = QString::fromUtf8("M\xef\xbf\xbdller.txt");
        QVERIFY(TestFiles::writeFile(folder + "/" + decoded, "m"));
        const QString real = tmp.path() + "/real.zip", lossy = tmp.path() + "/lossy.zip";
        QVERIFY(makeZip(real, {{decoded, "m"}}));
        QVERIFY(makeZip(lossy, {rawNamed("M\x81ller.txt", "m")}));
        QVERIFY(sameFiles(real, folder));
        QVERIFY(!sameFiles(lossy, folder));

        QList<ZipEntry> listed;
        QVERIFY(zipEntryInfoList(real, &listed, true, false));
        QCOMPARE(namesOf(listed), QStringList{decoded});
        QVERIFY(QFile::remove(real) && QFile::rename(lossy, real)); // the same place, size and decoding
        int visits = 0;
        QCOMPARE(zipReadMembers(real, listed, {0}, [&](int, const QByteArray &) { ++visits; }), QList<int>{0});
        QCOMPARE(visits, 0);
    }

    // Names beyond plain ASCII are stored as UTF-8 with the UTF-8 flag, so
    // other programs show them as they are; plain ASCII names carry no flag.
    void packFlagsUtf8Names()
    {
        QTemporaryDir tmp;
        const QString set = tmp.path() + "/set";
        const QString odd = QString::fromUtf8("ünï😀.txt");
        QVERIFY(TestFiles::writeFile(set + "/plain.txt", "p"));
        QVERIFY(TestFiles::writeFile(set + "/" + odd, "u"));
        QVERIFY(TestFiles::writeFile(set + QString::fromUtf8("/写真/a.jpg"), "a"));
        QVERIFY(QDir().mkpath(set + QString::fromUtf8("/空")));
        QString archive;
        QVERIFY(testCreate(set, &archive));
        auto stored = storedNames(archive);
        std::sort(stored.begin(), stored.end());
        QCOMPARE(stored, (QList<QPair<QByteArray, bool>>{{"plain.txt", false},
                                                          {odd.toUtf8(), true},
                                                          {QByteArray("写真/a.jpg"), true},
                                                          {QByteArray("空/"), true}}));
    }

    // A pack or an unpack into a folder of its own, each disturbed at its
    // first piece written: it takes its name only when the new form reads
    // back as the source is then (a file rewritten with other bytes of the
    // same size, a file added), never replaces what took its name meanwhile
    // (a chosen name moves on to the next free one, a given one fails), says
    // what happened to which entry when it fails, and never leaves its part.
    void writtenUnderTemporaryName_data()
    {
        QTest::addColumn<bool>("toZip");
        QTest::addColumn<QString>("disturb");
        QTest::addColumn<bool>("givenName");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("named"); // below the temporary folder; "*/" a file of the source
        QTest::addColumn<QString>("lands"); // where the new form stands, below it; empty: nowhere
        using K = ZipProblem::Kind;
        QTest::newRow("pack, a packed file rewritten") << true << "rewrite" << false << int(K::Changed) << "/set" << "";
        QTest::newRow("pack, a file added") << true << "add" << false << int(K::Changed) << "/set" << "";
        QTest::newRow("pack, chosen name taken") << true << "intrude" << false << int(K::None) << "" << "/set(1).zip";
        QTest::newRow("pack, given name taken") << true << "intrude" << true << int(K::NameTaken) << "/given.zip" << "";
        QTest::newRow("pack, disk full") << true << "fill" << false << int(K::WriteFailed) << "*/" << "";
        QTest::newRow("unpack, an unpacked file rewritten") << false << "rewrite" << false << int(K::Changed) << "/set" << "";
        QTest::newRow("unpack, a file added") << false << "add" << false << int(K::Changed) << "/set" << "";
        QTest::newRow("unpack, name taken by a folder") << false << "intrude" << false << int(K::None) << "" << "/set(1)";
        QTest::newRow("unpack, name taken by a file") << false << "intrude file" << false << int(K::None) << "" << "/set(1)";
        QTest::newRow("unpack, disk full") << false << "fill" << false << int(K::WriteFailed) << "b.bin" << "";
        // Through the file-fault layer, on any machine.
        QTest::newRow("pack, injected ENOSPC") << true << "inject full" << false << int(K::WriteFailed) << "*/" << "";
        QTest::newRow("pack, injected EIO at the sync") << true << "inject sync" << false << int(K::WriteFailed) << "/set.zip" << "";
        QTest::newRow("pack, put in place refused (EACCES)") << true << "inject rename" << false << int(K::WriteFailed) << "/set.zip" << "";
        QTest::newRow("unpack, injected ENOSPC") << false << "inject full" << false << int(K::WriteFailed) << "b.bin" << "";
    }
    void writtenUnderTemporaryName()
    {
        QFETCH(bool, toZip);
        QFETCH(QString, disturb);
        QFETCH(bool, givenName);
        QFETCH(int, kind);
        QFETCH(QString, named);
        QFETCH(QString, lands);
        QTemporaryDir tmp;
        const QString root = tmp.path();
        const QString set = root + "/set";
        const QByteArray a = noise(1 << 20, 1), b = noise(1 << 20, 2);
        QVERIFY(TestFiles::writeFile(set + "/a.bin", a) && TestFiles::writeFile(set + "/b.bin", b));
        QString source = set, target;
        if (!toZip) {
            source.clear();
            QVERIFY(testCreate(set, &source) && QDir(set).removeRecursively());
            QCOMPARE(source, root + "/set.zip");
        } else if (givenName) {
            target = root + "/given.zip";
        }
        const QString name = toZip ? (givenName ? target : set + ".zip") : set; // the name it is to take
        const QByteArray intruder("intruder");
        FullDisk disk;
        int pieces = 0;
        setZipWriteHook([&](const QString &path, qint64) {
            if (pieces++ > 0)
                return;
            // The first piece: of a.bin, written into the part at path.
            const QString written = toZip ? set : QFileInfo(path).path();
            if (disturb == "rewrite")
                QVERIFY(TestFiles::writeFile(written + "/a.bin", noise(1 << 20, 3)));
            else if (disturb == "add")
                QVERIFY(TestFiles::writeFile(written + "/late.bin", "late"));
            else if (disturb == "intrude" && !toZip)
                QVERIFY(QDir().mkdir(name));
            else if (disturb.startsWith("intrude"))
                QVERIFY(TestFiles::writeFile(name, intruder));
            else if (disturb == "fill")
                disk.begin(4096);
        });
        const auto unhook = qScopeGuard([] { setZipWriteHook({}); });
        FaultRules faults;
        using Op = Platform::FileOp;
        if (disturb == "inject full")
            faults.add(Op::Write, toZip ? "set.zip" : "/b.bin", FaultRules::Match::EndsWith, ENOSPC, toZip ? 2 : 1);
        else if (disturb == "inject sync")
            faults.add(Op::Sync, "set.zip", FaultRules::Match::EndsWith, EIO);
        else if (disturb == "inject rename")
            faults.add(Op::Rename, name, FaultRules::Match::Exact, EACCES, 1, 0, FaultRules::Side::To);
        ZipProblem problem;
        const bool done = toZip ? testCreate(source, &target, &problem)
                                : extractZip(source, &target, true, nullptr, ZipLimits::forExtracting(), &problem);
        disk.end();
        QVERIFY(faults.allMet());
        QVERIFY(pieces > 0 || (toZip && disturb == "inject full")); // the archive's header went, no piece
        QCOMPARE(int(problem.kind), kind);
        if (named.startsWith("*"))
            QVERIFY2(problem.strEntry.startsWith(set + "/"), qPrintable(problem.strEntry));
        else
            QCOMPARE(problem.strEntry, named.startsWith("/") ? root + named : named);
        QCOMPARE(done, !lands.isEmpty());
        QCOMPARE(partsIn(root), QStringList());
        if (disturb.startsWith("intrude")) {
            if (toZip || disturb == "intrude file")
                QCOMPARE(TestFiles::readFile(name), intruder);
            else
                QVERIFY(QDir(name).isEmpty());
        } else {
            QVERIFY(!Platform::existsNoFollow(name));
        }
        if (!done)
            return;
        QCOMPARE(target, root + lands);
        QVERIFY(toZip ? sameFiles(target, set) : sameFiles(source, target));
    }
};

QTEST_GUILESS_MAIN(TestAuxZip)
#include "test_auxzip.moc"
