// Paged storage: blocks of items written to the cache folder, emptied, and
// read back; damaged block files; the cache folders' marker rule.
#include "DataTestCollection.h"

#include "app/AuxStream.h"
#include "app/IniMng.h"
#include "core/DataCacheFolder.h"
#include "core/DataFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

KIVO_REGISTER_DATA_MODE(TestCollection, 3);
KIVO_REGISTER_DATA_MODE(TestCollectionKeepsRemoved, 3);

namespace {

// Returns the bytes write puts out for one item. The tests take them before paging and compare
// afterwards, so anything write covers is checked without naming the fields.
QByteArray record(const Node *n)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    AuxStream::setup(out);
    n->write(out);
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // QVERIFY leaves just this helper when it fails: the test is marked failed but runs on. The
    // file is closed when f goes out of scope, so its bytes are complete for whoever reads it
    // next.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Own items with ids 0..count-1, each paired with the next one.
QList<Node *> fill(TestCollection &d, int count)
{
    QList<Node *> nodes;
    // The pairs form a chain, so count items give count - 1 pairs: 80 items have 79.
    for (int i = 0; i < count; ++i) {
        nodes << d.add(SetS, QStringLiteral("/photos/%1").arg(i));
        if (i > 0)
            d.link(nodes.at(i - 1), nodes.at(i));
    }
    return nodes;
}

QMap<Node *, QByteArray> records(const QList<Node *> &nodes)
{
    QMap<Node *, QByteArray> out;
    for (Node *n : nodes)
        out.insert(n, record(n));
    return out;
}

QStringList blockFiles(const QString &dir)
{
    // Without QDir::Hidden the listing skips names that begin with a dot on Unix; .sig is
    // therefore looked up by its own path in the tests.
    QStringList names = QDir(dir).entryList(QDir::Files);
    // Block numbers in numeric order, then any other name.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        bool na = false, nb = false;
        const int ia = a.toInt(&na), ib = b.toInt(&nb);
        if (na != nb)
            return na;
        // Compared as numbers, block 10 follows block 2; as text it would come before it.
        return na ? ia < ib : a < b;
    });
    return names;
}

} // namespace

class TestDataPaging : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    QString root;

private slots:
    void init()
    {
        tmp.reset(new QTemporaryDir);
        root = tmp->path() + QStringLiteral("/cache");
        IniMng *ini = IniMng::instance();
        ini->setString(CACHE_MEM_PATH, root);
        ini->setInt(N_CACHE_BLOCK, 10);
        // With a limit of 0 memory use is over it at once, yet four blocks stay in memory. The
        // tests count on that: of 80 items in blocks of 10, blocks 0 to 3 go to disk.
        ini->setUInt64(CACHE_APP_MAX_SIZE, 0);
        ini->setInt(EDGE_LEVEL_DEF, 1);
    }

    void folderNames()
    {
        IniMng::instance()->setString(CACHE_MEM_PATH, QStringLiteral("./cache"));
        TestCollection d;
        d.setCacheNumber(2);
        QCOMPARE(d.cacheDir(QByteArray()), QStringLiteral("./cache/2/_default"));
        QCOMPARE(d.ownCacheDir(), QStringLiteral("./cache/2/_default"));
        // Setting the key moves ownCacheDir to the key's folder while pagingDir stays, so a key
        // gained after paging does not lead the block lookups astray.
        d.baCacheKey = "00ab";
        QCOMPARE(d.ownCacheDir(), QStringLiteral("./cache/2/00ab"));
        // The key folder is the data file's: blocks stay in the paging folder.
        QCOMPARE(d.pagingDir(), QStringLiteral("./cache/2/_default"));
        QCOMPARE(d.cacheBlockFile(3), QStringLiteral("./cache/2/_default/3"));
    }

    void evictsOldestBlocksWhileOverTheLimit_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<quint64>("limit");
        QTest::addColumn<QList<int>>("registered");
        QTest::addColumn<QStringList>("written");
        // Ids 0 to 24 fill blocks 0 and 1; the last five items do not fill block 2, which is not
        // registered. The registered list runs from the newest block to the oldest.
        QTest::newRow("25 items, 2 blocks") << 25 << quint64(0) << QList<int>{1, 0} << QStringList{};
        QTest::newRow("4 blocks stay") << 40 << quint64(0) << QList<int>{3, 2, 1, 0} << QStringList{};
        QTest::newRow("5 blocks") << 50 << quint64(0) << QList<int>{4, 3, 2, 1} << QStringList{"0"};
        QTest::newRow("8 blocks") << 80 << quint64(0) << QList<int>{7, 6, 5, 4}
                                  << QStringList{"0", "1", "2", "3"};
        QTest::newRow("under the limit") << 80 << (quint64(1) << 40) << QList<int>{7, 6, 5, 4, 3, 2, 1, 0}
                                         << QStringList{};
    }
    void evictsOldestBlocksWhileOverTheLimit()
    {
        QFETCH(int, items);
        QFETCH(quint64, limit);
        QFETCH(QList<int>, registered);
        QFETCH(QStringList, written);
        IniMng::instance()->setUInt64(CACHE_APP_MAX_SIZE, limit);
        TestCollection d;
        d.setCacheNumber(1);
        const QList<Node *> nodes = fill(d, items);
        const auto before = records(nodes);

        QVERIFY(d.setPagedMode(true));
        QVERIFY(d.isPagedMode());
        QCOMPARE(d.lCacheLru, registered);
        QCOMPARE(blockFiles(d.ownCacheDir()), written);
        for (Node *n : nodes) {
            // An item's block is its id divided by the block size: id 37 is in block 3.
            const bool out = written.contains(QString::number(n->nId / 10));
            QCOMPARE(d.isBlockResident(n), !out);
            // A written item is an emptied placeholder without a path, but it keeps its id, which
            // is what leads back to its block file.
            QCOMPARE(n->strPath.isNull(), out);
            QCOMPARE(n->nId, nodes.indexOf(n));
        }

        QVERIFY(d.setPagedMode(false));
        QVERIFY(!d.isPagedMode());
        QVERIFY(d.mCacheBlock.isEmpty() && d.lCacheLru.isEmpty());
        QCOMPARE(d.nCacheMem, qint64(0));
        QCOMPARE(blockFiles(d.ownCacheDir()), QStringList{});
        for (Node *n : nodes) {
            QCOMPARE(record(n), before.value(n));
            QVERIFY(d.isBlockResident(n));
            // Being read back is no edit: items that were on disk return with bChanged down.
            if (written.contains(QString::number(n->nId / 10)))
                QVERIFY(!n->bChanged);
        }
        QCOMPARE(d.nodeCount(SetS), items);
    }

    void blocksFollowIdsNotPositions()
    {
        // Ids out of list order and with gaps: every object gets its own
        // content back.
        TestCollection d;
        QList<Node *> nodes = fill(d, 90);
        // Takes out 13 items, ids 5, 12 and so on to 89. Each of the nine blocks keeps some of its
        // items, so nine blocks are registered, four stay and five are written.
        for (int i = 5; i < 90; i += 7) {
            d.removeNode(nodes.at(i));
            d.retireNode(nodes.at(i));
        }
        nodes = d.sNs.list();
        // Turns the list round so that an item's position no longer tells its id; blocks built by
        // position would mix items up.
        std::reverse(nodes.begin(), nodes.end());
        d.sNs.setList(nodes);
        const auto before = records(nodes);

        QVERIFY(d.setPagedMode(true));
        QCOMPARE(blockFiles(d.ownCacheDir()).size(), 5); // blocks 0 to 4
        QVERIFY(d.setPagedMode(false));
        for (Node *n : nodes)
            QCOMPARE(record(n), before.value(n));
        QCOMPARE(d.nodeCount(SetS), int(nodes.size()));
    }

    void unreadableBlockIsKeptAndItsItemsRemoved_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("byte changed") << "byte";
        QTest::newRow("other records") << "other";
        QTest::newRow("missing") << "missing";
    }
    void unreadableBlockIsKeptAndItsItemsRemoved()
    {
        QFETCH(QString, damage);
        TestCollection d;
        const QList<Node *> nodes = fill(d, 80);
        const auto before = records(nodes);
        QVERIFY(d.setPagedMode(true));
        const QString file = d.cacheBlockFile(1);
        QByteArray bytes = readFile(file);
        // Four kinds of damage: too short, one bit changed at the same length, a well-formed file
        // whose records belong to block 2, and no file at all. The third shows that a readable
        // file is not enough; its content must belong to the block.
        if (damage == "truncated")
            bytes.chop(3);
        else if (damage == "byte")
            bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x20);
        else if (damage == "other")
            bytes = readFile(d.cacheBlockFile(2)); // a sound file of another block
        if (damage == "missing")
            QVERIFY(QFile::remove(file));
        else
            writeFile(file, bytes);

        // The call reports the failure and still ends the mode: the other blocks are read back and
        // nothing stays half paged.
        QVERIFY(!d.setPagedMode(false));
        QVERIFY(!d.isPagedMode());
        QCOMPARE(d.pagingErrors().size(), 1);
        QVERIFY(d.pagingErrors().first().contains(QStringLiteral("/1 ")));
        QCOMPARE(QFile::exists(file), damage != "missing");
        QCOMPARE(QFile::exists(d.cacheBlockFile(0)), false);
        for (Node *n : nodes) {
            // Block 1 holds ids 10 to 19, the ten items that cannot be restored.
            const bool lost = n->nId / 10 == 1;
            QCOMPARE(d.containsNode(n, SetAll), !lost);
            if (!lost)
                QCOMPARE(record(n), before.value(n));
        }
        QCOMPARE(d.nodeCount(SetS), 70);
        QCOMPARE(d.nRemoveCalls, 10);
        // The pairs of the lost items went with them; no item under an empty path.
        QCOMPARE(d.edgeCount(SetAll), 79 - 11);
        QVERIFY(!d.containsPath(QString()));
        QCOMPARE(d.mPathNode.size(), 70);
    }

    void lostItemsLeaveAlsoWhenTheModeKeepsThem()
    {
        TestCollectionKeepsRemoved d;
        const QList<Node *> nodes = fill(d, 60);
        QVERIFY(d.setPagedMode(true));
        // Of six blocks, 0 and 1 are on disk. With the file of block 0 gone, ids 0 to 9 have no
        // content to return to, so they must leave even in a mode that keeps removed items.
        QVERIFY(QFile::remove(d.cacheBlockFile(0)));
        QVERIFY(!d.setPagedMode(false));
        QCOMPARE(d.nRemoveCalls, 10);
        QCOMPARE(d.nodeCount(SetS), 50);
        for (int i = 0; i < 10; ++i)
            QVERIFY(!d.containsNode(nodes.at(i), SetAll));
    }

    void writeFailureKeepsEverything_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("foreign folder") << "foreign";
        QTest::newRow("refused root") << "root";
    }
    void writeFailureKeepsEverything()
    {
        QFETCH(QString, obstacle);
        TestCollection d;
        const QList<Node *> nodes = fill(d, 80);
        const auto before = records(nodes);
        QString userFile;
        if (obstacle == "foreign") {
            // A folder the program did not make is not written into.
            QVERIFY(QDir().mkpath(d.ownCacheDir()));
            userFile = d.ownCacheDir() + QStringLiteral("/0");
            writeFile(userFile, "mine");
        } else {
            // The temp folder itself is no usable root, as usableRoots shows, so no block can be
            // written.
            IniMng::instance()->setString(CACHE_MEM_PATH, QDir::tempPath());
        }

        QVERIFY(!d.setPagedMode(true));
        // A failed write makes the call return false, but the mode is on: a block may be emptied
        // only after its file is written, so here the items keep their content.
        QVERIFY(d.isPagedMode());
        // Four blocks were due for writing, yet one error is reported, not four.
        QCOMPARE(d.pagingErrors().size(), 1);
        QVERIFY(d.pagingErrors().first().startsWith(QStringLiteral("ERR Failed Write File ")));
        for (Node *n : nodes) {
            QVERIFY(d.isBlockResident(n));
            QCOMPARE(record(n), before.value(n));
        }
        if (!userFile.isEmpty())
            QCOMPARE(readFile(userFile), QByteArray("mine"));
        QVERIFY(d.setPagedMode(false));
        QCOMPARE(d.nodeCount(SetS), 80);
    }

    void blocksStayWhereTheyWereWrittenWhenTheKeyChanges()
    {
        TestCollection d;
        const QList<Node *> nodes = fill(d, 80);
        const auto before = records(nodes);
        QVERIFY(d.setPagedMode(true));
        const QString paging = d.pagingDir();
        // Gives the collection a key while blocks are on disk, as a cache save does. ownCacheDir
        // now names another folder, which gets a file named like a block; reading or deleting by
        // ownCacheDir would hit the wrong file.
        d.baCacheKey = toHexKey(textMd5(QStringLiteral("/d/x.bdf.kivo")));
        QVERIFY(QDir().mkpath(d.ownCacheDir()));
        writeFile(d.ownCacheDir() + "/0", "the data file's block");

        QList<Node *> all = nodes;
        auto more = before;
        for (int i = 80; i < 100; ++i) {
            all << d.add(SetS, QStringLiteral("/photos/%1").arg(i));
            more.insert(all.last(), record(all.last()));
        }
        QVERIFY(d.setPagedMode(true)); // blocks 4 and 5 go to disk as well
        QCOMPARE(blockFiles(paging), (QStringList{"0", "1", "2", "3", "4", "5"}));
        QCOMPARE(blockFiles(d.ownCacheDir()), QStringList{"0"});

        QVERIFY(d.setPagedMode(false));
        for (Node *n : all)
            QCOMPARE(record(n), more.value(n));
        QCOMPARE(blockFiles(paging), QStringList{});
        QCOMPARE(readFile(d.ownCacheDir() + "/0"), QByteArray("the data file's block"));
    }

    void pagingTwiceNeverWritesPlaceholders()
    {
        TestCollection d;
        const QList<Node *> nodes = fill(d, 80);
        const auto before = records(nodes);
        QVERIFY(d.setPagedMode(true));
        // The new block size must wait until paging ends. Taking it at once would look for id 35,
        // written in block 3, in block 5.
        IniMng::instance()->setInt(N_CACHE_BLOCK, 7);
        // Blocks 0 to 3 are placeholders in memory by now; writing them again would replace their
        // only copy with empty items.
        QVERIFY(d.setPagedMode(true));
        QCOMPARE(d.nCacheBlock, 10);
        QVERIFY(d.setPagedMode(false));
        for (Node *n : nodes)
            QCOMPARE(record(n), before.value(n));
    }

    void itemsRemovedWhilePagedOut()
    {
        TestCollection d;
        const QList<Node *> nodes = fill(d, 80);
        const auto before = records(nodes);
        QVERIFY(d.setPagedMode(true));
        for (int i = 0; i < 10; ++i) {
            d.removeNode(nodes.at(i)); // all of block 0
            d.retireNode(nodes.at(i));
        }
        // Block 1 still has nine other items, so its file stays, and reading it back has to pass
        // over the record of item 13.
        d.removeNode(nodes.at(13));
        d.retireNode(nodes.at(13));
        // With its last item removed, nothing can ask for block 0 any more and its file goes.
        QVERIFY(!QFile::exists(d.cacheBlockFile(0)));
        QVERIFY(d.setPagedMode(false));
        for (int i = 10; i < 80; ++i) {
            if (i != 13)
                QCOMPARE(record(nodes.at(i)), before.value(nodes.at(i)));
        }
        QCOMPARE(d.nodeCount(SetS), 69);
    }

    void cleaningDeletesOnlyTheProgramsFiles()
    {
        TestCollection d;
        d.setCacheNumber(4);
        const QList<Node *> nodes = fill(d, 80);
        const auto before = records(nodes);
        QVERIFY(d.setPagedMode(true));
        const QString own = d.ownCacheDir();
        const QString number = root + QStringLiteral("/4");
        writeFile(own + "/.sig", "x\n");
        writeFile(own + "/notes.txt", "user");
        writeFile(own + "/77", "stale page");
        QVERIFY(QDir().mkpath(number + "/user/sub"));
        writeFile(number + "/user/5", "user");
        QVERIFY(QDir().mkpath(number + "/0123abcd"));
        // prepare marks the folder as the program's own, so its page 8 may be deleted, whereas the
        // folder user has no marker and its file 5 stays despite a name like a page's.
        QVERIFY(DataCacheFolder::prepare(root, number + "/0123abcd", nullptr));
        writeFile(number + "/0123abcd/8", "page");

        d.clearAllCache();
        // Blocks on disk keep their files: they hold the only copy.
        QCOMPARE(blockFiles(own), (QStringList{"0", "1", "2", "3", "notes.txt"}));
        QVERIFY(!QFile::exists(own + "/.sig"));
        QVERIFY(QFile::exists(number + "/user/5"));
        QVERIFY(!QFile::exists(number + "/0123abcd/8"));
        QVERIFY(QDir(number + "/0123abcd").exists());
        // The registers are empty, yet the blocks on disk come back below: the placeholders
        // themselves still lead to their files.
        QVERIFY(d.lCacheLru.isEmpty() && d.mCacheBlock.isEmpty());

        QVERIFY(d.setPagedMode(false));
        for (Node *n : nodes)
            QCOMPARE(record(n), before.value(n));
        d.clearCache();
        QCOMPARE(blockFiles(own), QStringList{"notes.txt"});
    }

    void cleaningKeepsTheFoldersOfDataFiles_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("kept");
        QTest::newRow("its data file") << "valid" << true;
        QTest::newRow(".sig older than the file") << "older" << false;
        QTest::newRow("data file gone") << "gone" << false;
        QTest::newRow("folder of another key") << "other" << false;
        QTest::newRow("no .sig") << "nosig" << false;
    }
    void cleaningKeepsTheFoldersOfDataFiles()
    {
        QFETCH(QString, how);
        QFETCH(bool, kept);
        TestCollection d;
        d.setCacheNumber(4);
        fill(d, 60);
        QVERIFY(d.setPagedMode(true));
        const QString data = tmp->path() + "/x.bdf.kivo";
        writeFile(data, "data");
        // The folder's name comes from the data file's path. In the row other it is made from
        // y.bdf.kivo while .sig names x.bdf.kivo, so the two disagree and the page is deleted.
        const QString keyed =
            d.cacheDir(dataFileCacheKey(how == "other" ? tmp->path() + "/y.bdf.kivo" : data));
        QVERIFY(DataCacheFolder::prepare(root, keyed, nullptr));
        writeFile(keyed + "/0", "page");
        if (how != "nosig")
            QVERIFY(writeDataFileSig(keyed, data));
        if (how == "older") {
            QFile f(data);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Moving the file's time 60 seconds ahead makes .sig the older of the two without
            // waiting. It has to follow the writing of .sig.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                  QFileDevice::FileModificationTime));
        }
        if (how == "gone")
            QVERIFY(QFile::remove(data));

        // Cleaning the collection's own folder never reaches a key folder.
        d.clearCache();
        QCOMPARE(blockFiles(keyed), QStringList{"0"});
        d.clearAllCache();
        QCOMPARE(blockFiles(keyed), kept ? QStringList{"0"} : QStringList{});
        QCOMPARE(QFile::exists(keyed + "/.sig"), kept);
        QCOMPARE(blockFiles(d.pagingDir()), (QStringList{"0", "1"}));
        QVERIFY(d.setPagedMode(false));
        QCOMPARE(d.nodeCount(SetS), 60);
    }

    // A clear drops the items and their pages; at the program's end the
    // pages go and the items stay for the process to take.
    void clearingTheCollectionDropsItsPages_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::addColumn<int>("itemsLeft");
        QTest::newRow("clear") << true << 0;
        QTest::newRow("pages only, at the end") << false << 80;
    }
    void clearingTheCollectionDropsItsPages()
    {
        QFETCH(bool, clear);
        QFETCH(int, itemsLeft);
        TestCollection d;
        fill(d, 80);
        QVERIFY(d.setPagedMode(true));
        QCOMPARE(blockFiles(d.ownCacheDir()).size(), 4);
        if (clear)
            d.clearData();
        else
            d.dropPagedBlocks();
        QCOMPARE(blockFiles(d.ownCacheDir()).size(), 0);
        QCOMPARE(d.nodeCount(SetS), itemsLeft);
        // Returns true in both rows although no page is left: the blocks were given up, so none is
        // missed.
        QVERIFY(d.setPagedMode(false));
    }

    void usableRoots_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("usable");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blank") << QStringLiteral("  ") << false;
        QTest::newRow("file-system root") << QStringLiteral("/") << false;
        QTest::newRow("home") << QDir::homePath() << false;
        // The path is cleaned before it is compared, so a detour through /x/.. is still the home
        // folder.
        QTest::newRow("home, dotted") << QDir::homePath() + QStringLiteral("/x/..") << false;
        QTest::newRow("temp") << QDir::tempPath() << false;
        // The temp folder is refused as a root itself; a folder of one's own below it is usable.
        QTest::newRow("below temp") << QDir::tempPath() + QStringLiteral("/kivo-cache") << true;
        QTest::newRow("relative") << QStringLiteral("./cache") << true;
    }
    void usableRoots()
    {
        QFETCH(QString, root);
        QFETCH(bool, usable);
        QCOMPARE(DataCacheFolder::isUsableRoot(root), usable);
    }
};

QTEST_GUILESS_MAIN(TestDataPaging)
#include "test_data_paging.moc"
