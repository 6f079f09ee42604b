/*
 * Checks file digests by comparing them with the MD5 of the same bytes computed in memory, then
 * size estimates, the memory limit, a throttled reading and small conversions of text and colour.
 * A slot ending in _data fills the table from which its namesake fetches one row per run, and
 * files live in a temporary folder that goes when the test returns. Reads that could block run on
 * detached threads polled with a timeout. Two settings outlive a single test: the digest engine,
 * which a guard puts back, and the memory limit, which the tests relying on it set first.
 */
#include "app/AuxFile.h"
#include "app/AuxMemory.h"
#include "app/AuxValue.h"
#include "app/IniMng.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <thread>
#include <vector>

namespace {
QByteArray md5Of(const QByteArray &b) { return QCryptographicHash::hash(b, QCryptographicHash::Md5); }

// Gives the full path, or an empty one if the file cannot be opened or takes fewer bytes than
// given, which callers can test with isEmpty(). The file is closed on return, so its bytes are
// flushed before the caller reads it.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return QString();
    return path;
}
} // namespace

class TestAuxDigest : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, after the last test, so the settings object that the memory tests share stays
    // alive between them.
    void cleanupTestCase() { IniMng::destroy(); }

    // Both engines give the digests of the bytes, in one block or several.
    void fileDigestInBlocks_data()
    {
        QTest::addColumn<int>("engine");
        QTest::newRow("libcrypto") << int(AuxFile::Md5Engine::Libcrypto);
        QTest::newRow("Qt") << int(AuxFile::Md5Engine::Qt);
    }
    void fileDigestInBlocks()
    {
        QFETCH(int, engine);
        const AuxFile::Md5Engine kept = AuxFile::md5Engine();
        // The engine is a setting of the whole process. A failed QCOMPARE returns from the
        // function at once, so only a guard puts the old engine back on each way out.
        const auto restore = qScopeGuard([kept] { AuxFile::setMd5Engine(kept); });
        AuxFile::setMd5Engine(AuxFile::Md5Engine(engine));
        QCOMPARE(int(AuxFile::md5Engine()), engine);
        // 45,000,000 bytes: read as 20,000,000 + 20,000,000 + 5,000,000.
        QTemporaryDir tmp;
        const QString empty = writeFile(tmp, "empty.bin", QByteArray());
        QCOMPARE(AuxFile::md5(empty), md5Of(QByteArray()));
        QCOMPARE(AuxFile::md5(writeFile(tmp, "four.bin", "abcd"), 3), md5Of("abc"));
        QByteArray data(45000000, Qt::Uninitialized);
        QRandomGenerator gen(7);
        gen.fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
        const QString path = writeFile(tmp, "big.bin", data);
        QVERIFY(!path.isEmpty());
        QCOMPARE(AuxFile::md5(path), md5Of(data));
        QCOMPARE(AuxFile::md5(path, -1), md5Of(data));
        // One byte past the first block: the second block must add exactly one byte to the digest.
        QCOMPARE(AuxFile::md5(path, 20000001), md5Of(data.left(20000001)));
    }

    // Files are read in pieces far smaller than a block: the digest of the
    // bytes (or of the first limit of them) whatever the size is beside a
    // piece's bounds, as the last piece ends the read.
    void fileDigestAroundPieces_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qint64>("limit");
        const int piece = 128 * 1024;
        // With a piece of 131,072 bytes the sizes are 1, 131,071, 131,072, 131,073 and 393,223,
        // the last being three full pieces and a rest of 7.
        for (int size : {1, piece - 1, piece, piece + 1, 3 * piece + 7}) {
            const QByteArray name = QByteArray::number(size);
            QTest::newRow(name + ", whole") << size << qint64(-1);
            // For size 1 this is limit 0, the digest of no bytes, which must not be taken for no
            // limit.
            QTest::newRow(name + ", one byte less") << size << qint64(size - 1);
            QTest::newRow(name + ", a piece") << size << qint64(piece);
            QTest::newRow(name + ", a piece and one") << size << qint64(piece + 1);
            QTest::newRow(name + ", beyond") << size << qint64(size + piece);
        }
    }
    void fileDigestAroundPieces()
    {
        QFETCH(int, size);
        QFETCH(qint64, limit);
        QTemporaryDir tmp;
        // Rounded up to whole words because fillRange() writes 32 bits at a time: size 131,073
        // gives 131,076 bytes, cut back by truncate() below.
        QByteArray data((size + 3) / 4 * 4, Qt::Uninitialized);
        QRandomGenerator gen{quint32(size)};
        gen.fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
        data.truncate(size);
        const QString path = writeFile(tmp, "f.bin", data);
        QVERIFY(!path.isEmpty());
        // left() with a limit beyond the end gives the whole array, which is what md5() has to do
        // as well.
        QCOMPARE(AuxFile::md5(path, limit), md5Of(limit < 0 ? data : data.left(limit)));
    }

    void fileDigestEdges()
    {
        QTemporaryDir tmp;
        const QString empty = writeFile(tmp, "empty", QByteArray());
        const QString four = writeFile(tmp, "four", "abcd");
        QCOMPARE(AuxFile::md5(empty), md5Of(QByteArray()));
        // An empty file has a full digest of 16 bytes, whereas a path that cannot be read gives an
        // empty array: callers tell the two apart by size.
        QCOMPARE(AuxFile::md5(empty).size(), 16);
        QCOMPARE(AuxFile::md5(four, 10), md5Of("abcd"));
        QCOMPARE(AuxFile::md5(four, 2), md5Of("ab"));
        QCOMPARE(AuxFile::md5(four, 0), md5Of(QByteArray()));
        QVERIFY(AuxFile::md5(tmp.path() + "/missing").isEmpty());
        QVERIFY(AuxFile::md5(tmp.path()).isEmpty()); // a folder cannot be read as a file
        const QString named = writeFile(tmp, QString::fromUtf8("写真 ä.jpg"), "xyz");
        QVERIFY(!named.isEmpty());
        QCOMPARE(AuxFile::md5(named), md5Of("xyz"));
    }

    // A FIFO (no writer: an open() that waits would never return), a device
    // that never ends and links to them are not read and have no digest; a
    // link to a regular file is read through.
    void specialFilesAreNotRead_data()
    {
        QTest::addColumn<QString>("target"); // "fifo", a device, or "file"
        QTest::addColumn<bool>("viaLink");
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("link to a FIFO") << "fifo" << true;
        QTest::newRow("/dev/zero") << "/dev/zero" << false;
        QTest::newRow("link to /dev/zero") << "/dev/zero" << true;
        QTest::newRow("link to a file") << "file" << true;
    }
    void specialFilesAreNotRead()
    {
        QFETCH(QString, target);
        QFETCH(bool, viaLink);
        QTemporaryDir tmp;
        QString path = target;
        if (target == "fifo") {
            path = tmp.filePath("fifo");
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (target == "file") {
            path = writeFile(tmp, "x.jpg", "xyz");
        }
        if (viaLink) {
            const QString link = tmp.filePath("link.jpg");
            QVERIFY(QFile::link(path, link));
            path = link;
        }
        const bool regular = target == "file";
        // The type is that of the link's target: the link to x.jpg counts as regular, the one to
        // the FIFO does not.
        QCOMPARE(AuxFile::isRegularFile(path), regular);
        // On a thread of its own, so a read that blocks or never ends fails
        // the test instead of holding it up.
        auto digest = std::make_shared<std::atomic<int>>(-1); // -1 running, 1 as expected, 0 not
        const QByteArray expected = regular ? md5Of("xyz") : QByteArray();
        // All captures are copies and the flag is shared by ownership: after a timeout the test
        // returns while the detached thread may still be running and storing.
        std::thread([path, expected, digest] { digest->store(AuxFile::md5(path) == expected ? 1 : 0); }).detach();
        QTRY_VERIFY_WITH_TIMEOUT(digest->load() >= 0, 10000);
        QCOMPARE(digest->load(), 1);
    }

    // The bound readers of named files give: a regular file of at most that
    // many bytes; none without one.
    void regularFileWithinBound_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<bool>("regular");
        QTest::newRow("no bound") << QByteArray("xyz") << qint64(-1) << true;
        QTest::newRow("at the bound") << QByteArray("xyz") << qint64(3) << true;
        QTest::newRow("one byte over") << QByteArray("xyz") << qint64(2) << false;
        // Bound 0 is a real bound that an empty file meets, unlike -1, which turns the check off.
        QTest::newRow("empty, bound 0") << QByteArray() << qint64(0) << true;
    }
    void regularFileWithinBound()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, maxBytes);
        QFETCH(bool, regular);
        QTemporaryDir tmp;
        const QString path = writeFile(tmp, "f.ctg", content);
        QVERIFY(!path.isEmpty());
        QCOMPARE(AuxFile::isRegularFile(path, maxBytes), regular);
        QVERIFY(!AuxFile::isRegularFile(tmp.path(), maxBytes)); // a folder never
    }

    // A file named relative to an open folder has the digest of its whole
    // path: below sub-folders, through links, and none for what md5() would
    // not read.
    void digestRelativeToAFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("own file") << "four";
        QTest::newRow("below a sub-folder") << "sub/deeper/inner.png";
        QTest::newRow("not ASCII") << QString::fromUtf8("写真 ä.jpg");
        QTest::newRow("link to a file") << "link.jpg";
        QTest::newRow("missing") << "none.png";
        QTest::newRow("a folder") << "sub";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero.png";
    }
    void digestRelativeToAFolder()
    {
        QFETCH(QString, name);
        QTemporaryDir tmp;
        QVERIFY(QDir().mkpath(tmp.filePath("sub/deeper")));
        writeFile(tmp, "four", "abcd");
        writeFile(tmp, "sub/deeper/inner.png", "inner");
        writeFile(tmp, QString::fromUtf8("写真 ä.jpg"), "xyz");
        QVERIFY(QFile::link(tmp.filePath("four"), tmp.filePath("link.jpg")));
        QVERIFY(QFile::link("/dev/zero", tmp.filePath("zero.png")));
        QCOMPARE(::mkfifo(QFile::encodeName(tmp.filePath("fifo")).constData(), 0600), 0);
        // An O_PATH descriptor cannot be read or listed and serves as the starting point for
        // looking up names, so md5At() must manage with that alone.
        const int dirFd = ::open(QFile::encodeName(tmp.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(dirFd >= 0);
        const auto closeFd = qScopeGuard([dirFd] { ::close(dirFd); });
        const QString whole = tmp.filePath(name);
        auto same = std::make_shared<std::atomic<int>>(-1); // -1 running, 1 the same, 0 not
        std::thread([dirFd, name, whole, same] {
            same->store(AuxFile::md5At(dirFd, name) == AuxFile::md5(whole) ? 1 : 0);
        }).detach();
        QTRY_VERIFY_WITH_TIMEOUT(same->load() >= 0, 10000);
        QCOMPARE(same->load(), 1);
    }

    // Each thread reuses one read buffer: a small file after a large one must
    // not see the large one's bytes, in one thread or in several at once.
    // A stand-in name keeps what decodes and gives every other byte as a
    // lone surrogate, so it differs from every name a file can have; valid
    // UTF-8 decodes as the file-name decoding does.
    void standInNames_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("name");
        auto lone = [](char16_t byte) { return QString(QChar(char16_t(0xDC00 + byte))); };
        QTest::newRow("plain ASCII") << QByteArray("a.jpg") << QStringLiteral("a.jpg");
        QTest::newRow("valid UTF-8") << QByteArray("\xc3\xbc\xf0\x9f\x98\x80.jpg")
                                     << QString::fromUtf8("\xc3\xbc\xf0\x9f\x98\x80.jpg");
        QTest::newRow("the replacement character")
            << QByteArray("\xef\xbf\xbd.jpg") << QString(QChar::ReplacementCharacter) + ".jpg";
        QTest::newRow("byte 0xff") << QByteArray("\xff.jpg") << lone(0xff) + ".jpg";
        QTest::newRow("Latin-1 beside UTF-8")
            << QByteArray("M\xfcller \xc3\xa9") << "M" + lone(0xfc) + "ller " + QString::fromUtf8("\xc3\xa9");
        QTest::newRow("sequence cut short") << QByteArray("a\xe2\x82") << "a" + lone(0xe2) + lone(0x82);
        // A lax decoder would turn these two bytes into a slash and so into a path separator.
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << lone(0xc0) + lone(0xaf);
        // The bytes of U+D800 in UTF-8 form, which the standard forbids, so all three are replaced
        // singly.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << lone(0xed) + lone(0xa0) + lone(0x80);
    }
    void standInNames()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, name);
        QCOMPARE(AuxFile::standInName(raw), name);
        // Bytes that are no valid UTF-8 decode to U+FFFD, which encodes as ef bf bd, so only a
        // valid name survives the round trip.
        const bool valid = QFile::encodeName(QFile::decodeName(raw)) == raw;
        if (valid)
            QCOMPARE(name, QFile::decodeName(raw));
        QCOMPARE(AuxFile::isStandInPath("/d/" + name + "/x.jpg"), !valid);
    }

    // The file-name encoding would give a stand-in the bytes of the real
    // "\uFFFD.jpg" beside it; the file functions never open it for that one.
    void standInNamesNoFile()
    {
        QTemporaryDir dir;
        const QString real = writeFile(dir, QString(QChar::ReplacementCharacter) + ".jpg", "real");
        QVERIFY(!real.isEmpty());
        const QString name = AuxFile::standInName("\xff.jpg");
        const QString standIn = dir.path() + "/" + name;
        QCOMPARE(QFile::encodeName(standIn), QFile::encodeName(real));
        QCOMPARE(AuxFile::md5(real), md5Of("real"));
        QVERIFY(AuxFile::md5(standIn).isEmpty());
        const int fd = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        const auto closeFd = qScopeGuard([fd] { ::close(fd); });
        QVERIFY(AuxFile::md5At(fd, name).isEmpty());
        QVERIFY(!AuxFile::isRegularFile(standIn));
        QVERIFY(!AuxFile::isThereToRead(standIn));
        QVERIFY(AuxFile::emptyIsFinal(standIn));
        // The real file is still accepted, so the refusal comes from the name passed and not from
        // the state of the disk.
        QVERIFY(AuxFile::isThereToRead(real));
    }

    void fileDigestsReuseTheBuffer()
    {
        QTemporaryDir tmp;
        QRandomGenerator gen(3);
        // Small files follow large ones, so bytes left in a buffer would show. 20,000,000 is one
        // full block, 19,999,999 one byte short of it, and 0 must give the digest of nothing.
        const qint64 sizes[] = {25000000, 1000, 20000000, 0, 3, 19999999, 65537};
        QStringList paths;
        QList<QByteArray> expected;
        for (qint64 size : sizes) {
            QByteArray data(int(size), Qt::Uninitialized);
            // The division keeps the fill inside the array: 65,537 bytes take 16,384 words and the
            // last byte keeps what it held, which goes into the file and the expected digest
            // alike.
            gen.fillRange(reinterpret_cast<quint32 *>(data.data()), int(size / 4));
            paths << writeFile(tmp, QStringLiteral("f%1").arg(paths.size()), data);
            QVERIFY(!paths.last().isEmpty());
            expected << md5Of(data);
        }
        for (int i = 0; i < paths.size(); ++i)
            QCOMPARE(AuxFile::md5(paths.at(i)), expected.at(i));
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int k = 0; k < 2 * int(paths.size()); ++k) {
                    // Each thread goes through the files in another order: t = 0 takes 0, 1, 2 and
                    // so on, t = 1 takes 1, 3, 5, 0, 2, 4, 6. The steps 1 to 4 share no factor
                    // with 7 files, so 14 rounds read each file twice.
                    const int i = (k * (t + 1) + t) % int(paths.size());
                    if (AuxFile::md5(paths.at(i)) != expected.at(i))
                        ++wrong;
                }
            });
        }
        for (std::thread &th : threads)
            th.join();
        QCOMPARE(wrong.load(), 0);
    }

    void otherDigests()
    {
        QCOMPARE(bytesMd5("abc"), md5Of("abc"));
        QCOMPARE(textMd5(QString::fromUtf8("写真/a.jpg")), md5Of(QString::fromUtf8("写真/a.jpg").toLocal8Bit()));
        QCOMPARE(toHexKey(md5Of("")), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
    }

    void memorySizes()
    {
        QCOMPARE(memSizeString(QString()), qint64(4));
        QString reserved;
        reserved.reserve(100);
        QCOMPARE(memSizeString(reserved), qint64(4)); // empty, whatever its capacity
        QCOMPARE(memSizeByteArray(QByteArray()), qint64(67));
        QCOMPARE(memSizeStringList(QStringList()), qint64(70));
        QCOMPARE(memSizeByteArrayList(QList<QByteArray>()), qint64(70));
        // A literal-backed text still counts its characters.
        QVERIFY(memSizeString(QStringLiteral("abcdef")) >= 6 * 2 + 68);
        // Per entry 4 bytes for the empty text plus 8 for its place in the list: 70 + 2 * 12 = 94.
        QCOMPARE(memSizeStringList({QString(), QString()}), qint64(70 + 2 * (4 + 8)));
        const QByteArray b(1000, 'x');
        // Only a lower bound of 1000 + 67, as the array may have more room than it uses.
        QVERIFY(memSizeByteArray(b) >= 1067);
        // The entry's fixed part is 75 instead of 67, again 8 more for its place, and the list
        // adds 70: an array counted as 1067 gives a list of 1145.
        QCOMPARE(memSizeByteArrayList({b}), memSizeByteArray(b) - 67 + 75 + 70);
    }

    void processMemoryFigures()
    {
        const qint64 base = memoryBaseline();
        QVERIFY(base > 0);
        qint64 growth = -1;
        const qint64 ws = memoryGrowth(&growth);
        QCOMPARE(growth, ws - base);
        // pool starts at -1 so that the 0 expected below must have been written by the call.
        qint64 peak = 0, set = 0, pagefile = 0, pool = -1;
        processMemoryCounters(&peak, &set, nullptr, &pool, nullptr, nullptr, &pagefile, nullptr);
        QVERIFY(set > 0);
        QVERIFY(peak >= set);
        QVERIFY(pagefile >= set);
        QCOMPARE(pool, qint64(0)); // no pool quotas on Linux
    }

    void memoryLimit()
    {
        IniMng::instance()->setUInt64(APP_MAX_SIZE, 0);
        QVERIFY(memoryOverLimit());
        IniMng::instance()->setUInt64(APP_MAX_SIZE, quint64(1) << 62);
        QVERIFY(!memoryOverLimit());
        IniMng::instance()->setUInt64(APP_MAX_SIZE, 1024);
        QVERIFY(memoryOverLimit());
        IniMng::instance()->setUInt64(APP_MAX_SIZE, 1); // the limit counts at once, the kept reading or not
        QVERIFY(memoryOverLimit());
    }

    // The working set is read again once the interval has passed: growth
    // beyond the limit is seen.
    void memoryLimitSeesGrowth()
    {
        // A little longer than the interval, so that a reading kept from an earlier test has
        // expired.
        const int settle = kMemoryCheckIntervalMs + 20;
        QThread::msleep(settle);
        // 32 MiB of headroom against 80 MiB of growth below: about 48 MiB remain as a margin for
        // memory that the process gives back meanwhile.
        IniMng::instance()->setUInt64(APP_MAX_SIZE, quint64(processMemory()) + (quint64(32) << 20));
        QVERIFY(!memoryOverLimit());
        const size_t size = size_t(80) << 20;
        std::unique_ptr<char[]> grown(new char[size]);
        for (size_t at = 0; at < size; at += 4096) // one write a page makes it resident
            grown[at] = 1;
        // Until the interval is over the answer would still rest on the reading taken before the
        // growth.
        QThread::msleep(settle);
        QVERIFY(memoryOverLimit());
        IniMng::instance()->setUInt64(APP_MAX_SIZE, quint64(1) << 62);
    }

    // On a clock of the test's: the reading is kept until the interval is
    // over, to the nanosecond.
    void throttledReadingKeepsItsValue()
    {
        int reads = 0;
        // Starts at 5, not 0: counted from zero, the interval would seem over after the first
        // step, at 200,000,004 ns, and the check for the kept value would fail.
        qint64 nowNs = 5;
        const qint64 intervalNs = 200 * 1000000;
        ThrottledReading r([&] { return qint64(++reads) * 10; }, 200, [&] { return nowNs; });
        QCOMPARE(r.value(), qint64(10));
        nowNs += intervalNs - 1;
        QCOMPARE(r.value(), qint64(10));
        QCOMPARE(reads, 1);
        // Exactly 200,000,000 ns after the first reading: the interval's end already belongs to
        // the next reading.
        nowNs += 1;
        QCOMPARE(r.value(), qint64(20));
        QCOMPARE(reads, 2);
        QCOMPARE(r.value(), qint64(20));
        QCOMPARE(reads, 2);
    }

    // Many threads asking at once: still one reading per interval, and no
    // caller ever sees a value before the first reading.
    void throttledReadingAcrossThreads()
    {
        const int intervalMs = 40;
        std::atomic<int> reads{0};
        ThrottledReading r(
            [&] {
                QThread::msleep(2); // widens the window in which others ask
                return qint64(++reads);
            },
            intervalMs);
        std::atomic<int> unread{0};
        QElapsedTimer clock;
        clock.start();
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&] {
                while (clock.elapsed() < 5 * intervalMs) {
                    if (r.value() < 1)
                        ++unread;
                }
            });
        }
        for (std::thread &th : threads)
            th.join();
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(unread.load(), 0);
        QVERIFY(reads >= 2);
        // One reading at the start and one for each full interval since: with 200 ms elapsed and
        // 40 ms intervals at most 6.
        QVERIFY2(reads <= elapsed / intervalMs + 1, qPrintable(QStringLiteral("%1 reads").arg(reads.load())));
    }

    // Reaching the limit is over it; one byte below is not.
    void memoryLimitBoundary_data()
    {
        QTest::addColumn<qint64>("workingSet");
        QTest::addColumn<quint64>("limit");
        QTest::addColumn<bool>("over");
        // 2,147,483,648 is one more than a signed 32-bit int holds, so a comparison narrowed to
        // int would fail here.
        const quint64 gib2 = quint64(1) << 31;
        QTest::newRow("equal") << qint64(4096) << quint64(4096) << true;
        QTest::newRow("one below") << qint64(4095) << quint64(4096) << false;
        QTest::newRow("one above") << qint64(4097) << quint64(4096) << true;
        QTest::newRow("2 GiB equal") << qint64(gib2) << gib2 << true;
        QTest::newRow("2 GiB one below") << qint64(gib2 - 1) << gib2 << false;
        // A working set that cannot be read comes as 0: it reaches limit 0 and no other.
        QTest::newRow("unreadable, limit 0") << qint64(0) << quint64(0) << true;
        QTest::newRow("unreadable, limit 1") << qint64(0) << quint64(1) << false;
    }
    void memoryLimitBoundary()
    {
        QFETCH(qint64, workingSet);
        QFETCH(quint64, limit);
        QFETCH(bool, over);
        QCOMPARE(memoryOverLimit(workingSet, limit), over);
    }

    void booleans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("ok");
        QTest::newRow("TRUE") << "TRUE" << true << true;
        QTest::newRow("t") << "t" << true << true;
        QTest::newRow("1") << "1" << true << true;
        QTest::newRow("False") << "False" << false << true;
        QTest::newRow("0") << "0" << false << true;
        // Blanks are not trimmed, so this is no boolean: value false and ok false, unlike the row
        // for 0, where ok is true.
        QTest::newRow("leading blank") << " true" << false << false;
        QTest::newRow("yes") << "yes" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void booleans()
    {
        QFETCH(QString, text);
        QFETCH(bool, value);
        QFETCH(bool, ok);
        // Starts as the opposite of what is expected, so parseBool() must write it.
        bool gotOk = !ok;
        QCOMPARE(parseBool(text, &gotOk), value);
        QCOMPARE(gotOk, ok);
        QCOMPARE(parseBool(text), value);
    }

    void separators_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("100") << qint64(100) << "100";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1,000";
        QTest::newRow("1234567") << qint64(1234567) << "1,234,567";
        QTest::newRow("123456789012") << qint64(123456789012) << "123,456,789,012";
        // The sign does not count as a digit: six digits need one comma, and none follows the
        // minus.
        QTest::newRow("negative") << qint64(-123456) << "-123,456";
    }
    void separators()
    {
        QFETCH(qint64, n);
        QFETCH(QString, text);
        QCOMPARE(numberWithSeparators(n), text);
    }

    void durations_data()
    {
        QTest::addColumn<int>("s");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("60") << 60 << "60";
        QTest::newRow("61") << 61 << "01:01";
        QTest::newRow("3599") << 3599 << "59:59";
        QTest::newRow("3600") << 3600 << "01:00:00";
        QTest::newRow("86399") << 86399 << "23:59:59";
        QTest::newRow("86400") << 86400 << "24:00:00";
        // Hours run on past a day: 90,061 = 25 * 3600 + 61, and 61 seconds are 01:01.
        QTest::newRow("90061") << 90061 << "25:01:01";
        QTest::newRow("400000") << 400000 << "111:06:40";
    }
    void durations()
    {
        QFETCH(int, s);
        QFETCH(QString, text);
        QCOMPARE(durationText(s), text);
    }

    void hueColours()
    {
        QCOMPARE(hueColor(-1.0f), hueColor(0.0f));
        QCOMPARE(hueColor(2.0f), hueColor(1.0f));
        QCOMPARE(hueColor(0.0f), QColor::fromHsv(0, 255, 255, 255).lighter(150));
        QCOMPARE(hueColor(0.5f), QColor::fromHsv(120, 255, 255, 255).lighter(150));
        // The hue is 240 times the value, cut to a whole number: 0.5 gives 120, and 239.76 gives
        // 239.
        QCOMPARE(hueColor(0.999f), QColor::fromHsv(239, 255, 255, 255).lighter(150));
    }

    void stopWatches()
    {
        stopWatchStart();
        progressWatchStart();
        QVERIFY(stopWatchSec() >= 0.0 && stopWatchSec() < 3600.0);
        QVERIFY(progressWatchSec() >= 0.0 && progressWatchSec() < 3600.0);
    }
};

// Runs the slots with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(TestAuxDigest)
#include "test_auxdigest.moc"
