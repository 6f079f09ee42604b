// The load threads: round trips, load-add, refused, damaged and stopped
// files, triples, placeholders and the cache folder, vanished paths, the
// base-folder repair and names that leave their folder.
#include "DataFileFixture.h"

#include "app/IniMng.h"
#include "bin/DataBinDirFull.h"
#include "core/DataFile.h"
#include "core/DataLoadChoice.h"
#include "core/ThreadDataLoad.h"
#include "core/ThreadDataSave.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace DataFileTest;

Q_DECLARE_METATYPE(DataFileOutcome::Kind)

// A collection of a mode without a reader of older files (the colour file
// mode's code, whose items are never read here).
class NoOlderReaderCollection : public TestCollection
{
};
KIVO_REGISTER_DATA_MODE(NoOlderReaderCollection, 4);

namespace {

// Three items in a row joined by two pairs.
FileBytes chain(const QString &magic = "KIVO_BDF_6_0")
{
    FileBytes f;
    f.magic = magic;
    f.item(0, "/f/a").item(1, "/f/b").item(2, "/f/c");
    f.pair(0, "1:1:1", 3).pair(1, "1:0", 0);
    f.triple(0, 0, 1).triple(1, 2, 1);
    return f;
}

QString lastPathComponentOf(const QString &p)
{
    return p.mid(p.lastIndexOf('/') + 1);
}

QString baseName(const QString &p)
{
    return p.mid(p.lastIndexOf('/') + 1);
}

QStringList pathsOf(Data &d)
{
    QStringList out;
    for (int i = 0; i < d.nodeCount(SetS); ++i)
        out << d.nodeAt(i, SetS)->strPath;
    return out;
}

// "a-b text level" for every own pair, ends ordered by path.
QStringList pairsOf(Data &d)
{
    QStringList out;
    for (Edge *e : d.edgeList(SetS)) {
        QList<Node *> ends;
        d.edgeNodes(e, ends);
        QStringList names;
        for (Node *n : ends)
            names << baseName(n->strPath);
        names.sort();
        out << names.join('-') + ' ' + QString::fromLatin1(e->baValue) + ' '
                   + QString::number(e->cLevel);
    }
    out.sort();
    return out;
}

template <class Loader = ThreadDataLoad>
QStringList load(Data &d, const QString &path)
{
    Loader t(&d, path);
    return runToEnd(t);
}

} // namespace

class TestDataLoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    QString file;

    QString write(const FileBytes &f)
    {
        writeBytes(file, f.bytes());
        return file;
    }

private slots:
    void init()
    {
        tmp.reset(new QTemporaryDir);
        file = tmp->path() + "/x.bdf.kivo";
        IniMng *ini = IniMng::instance();
        ini->setString(CACHE_MEM_PATH, tmp->path() + "/cache");
        ini->setInt(N_CACHE_BLOCK, 10);
        ini->setUInt64(CACHE_APP_MAX_SIZE, 0);
        ini->setBool(LOAD_SAFE, false);
    }

    void roundTrip()
    {
        const QString base = tmp->path() + "/photos";
        IndexingCollection d;
        d.setDirBase(base);
        Node *a = d.add(SetS, base + "/a");
        Node *b = d.add(SetS, base + "/b/c");
        Node *c = d.add(SetS, tmp->path() + "/elsewhere/d");
        d.link(a, b, 2, "1:1:1");
        d.link(b, c, 0, "0:0..40");
        ThreadDataSave save(&d, file, true);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save end"});

        IndexingCollection back;
        ThreadDataLoad t(&back, file);
        QSignalSpy range(&t, &ThreadDataLoad::sig_progRange);
        QCOMPARE(runToEnd(t), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(range.first(), (QList<QVariant>{0, 7}));
        QCOMPARE(range.last(), (QList<QVariant>{0, 0}));

        QCOMPARE(back.dirBase(), base);
        QCOMPARE(back.nodeCount(SetS), 3);
        for (int i = 0; i < 3; ++i) {
            Node *n = back.nodeAt(i, SetS);
            QCOMPARE(recordOf(n), recordOf(d.nodeAt(i, SetS)));
            QCOMPARE(back.nodeByPath(n->strPath), n);
            QVERIFY(!n->bChanged);
            QCOMPARE(back.indexed.value(n->nId), n);
        }
        QCOMPARE(back.indexed.size(), 3);
        QVERIFY(!back.abortAtBuild);
        QCOMPARE(pairsOf(back), pairsOf(d));
        QVERIFY(!back.isModified());
        QCOMPARE(back.newNodeId(), 3);
    }

    void byteFolderCollectionIndexesTheLoad()
    {
        // A mode collection files the loaded items under their digests, so
        // searches find them as candidates.
        DataBinDirFull d;
        const QList<QByteArray> shared{QByteArray(16, 's')};
        auto *a = new NodeBinDir(d.newNodeId(), tmp->path() + "/a", {"1.jpg"}, shared, 0);
        auto *b = new NodeBinDir(d.newNodeId(), tmp->path() + "/b", {"2.jpg"}, shared, 0);
        QVERIFY(d.addNode(a, SetS) && d.addNode(b, SetS));
        d.addEdge(a, b, new Edge(d.newEdgeId(), "1:1:1", 0));
        ThreadDataSave save(&d, file, true);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save end"});

        DataBinDirFull back;
        QCOMPARE(load(back, file), QStringList{"x.bdf.kivo load end"});
        QList<QString> found;
        for (Node *n : back.nodesWithKey(shared.first()))
            found << n->strPath;
        std::sort(found.begin(), found.end());
        QCOMPARE(found, (QList<QString>{tmp->path() + "/a", tmp->path() + "/b"}));
        QCOMPARE(back.edgeCount(SetS), 1);
        QVERIFY(!back.isModified());
        // A collection leaves freeing its items to its clear operation.
        d.clearCollection();
        back.clearCollection();
    }

    void loadAddRenumbers()
    {
        IndexingCollection d;
        for (int i = 0; i < 5; ++i)
            d.add(SetS, QStringLiteral("/t/%1").arg(i));
        FileBytes f;
        for (int i = 0; i < 10; ++i) {
            f.item(i, QStringLiteral("/f/%1").arg(i));
            if (i > 0)
                f.pair(i, "1:1:1").triple(i, i - 1, i);
        }
        QCOMPARE(load(d, write(f)), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(d.nodeCount(SetS), 15);
        for (int i = 0; i < 10; ++i) {
            Node *n = d.nodeByPath(QStringLiteral("/f/%1").arg(i));
            QVERIFY(n);
            QCOMPARE(n->nId, 5 + i);
            QCOMPARE(d.nodeAt(5 + i, SetS), n);
        }
        QStringList expected;
        for (int i = 1; i < 10; ++i)
            expected << QStringLiteral("%1-%2 1:1:1 0").arg(i - 1).arg(i);
        expected.sort();
        QCOMPARE(pairsOf(d).filter("1:1:1"), expected);
        QCOMPARE(d.newNodeId(), 15);

        // The same file again: every item is there already.
        QCOMPARE(load(d, file), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(d.nodeCount(SetS), 15);
        QCOMPARE(d.edgeCount(SetS), 9);
    }

    void refused_data()
    {
        using K = DataFileOutcome::Kind;
        QTest::addColumn<QString>("magic");
        QTest::addColumn<int>("reader"); // 6 or 5
        QTest::addColumn<QString>("text");
        QTest::addColumn<K>("kind");
        QTest::newRow("other mode") << "KIVO_BDP_6_0" << 6 << "ERR UnSupport Format x.bdf.kivo" << K::Foreign;
        QTest::newRow("5_0 file, 6_0 reader") << "KIVO_BDF_5_0" << 6 << "ERR UnSupport Format x.bdf.kivo"
                                              << K::Foreign;
        QTest::newRow("6_0 file, 5_0 reader") << "KIVO_BDF_6_0" << 5 << "ERR UnSupport Format x.bdf.kivo"
                                              << K::Foreign;
        QTest::newRow("missing file") << "" << 6 << "ERR Failed Open File x.bdf.kivo" << K::FailedOpen;
    }
    void refused()
    {
        QFETCH(QString, magic);
        QFETCH(int, reader);
        QFETCH(QString, text);
        QFETCH(DataFileOutcome::Kind, kind);
        if (!magic.isEmpty()) {
            FileBytes f = chain();
            f.magic = magic;
            write(f);
        }
        IndexingCollection d;
        d.add(SetS, "/t/0");
        const QString before = stateOf(d);
        std::unique_ptr<ThreadDataLoad> t;
        if (reader == 6)
            t = std::make_unique<ThreadDataLoad>(&d, file);
        else
            t = std::make_unique<ThreadDataLoad_5_0>(&d, file);
        QCOMPARE(runToEnd(*t), QStringList{text});
        QCOMPARE(t->outcome().kind, kind);
        QCOMPARE(t->outcome().strPath, file);
        QCOMPARE(stateOf(d), before);
        // The cache key too: a refused file is not the collection's.
        QVERIFY(d.baCacheKey.isEmpty());
    }

    void readerByVersion_data()
    {
        QTest::addColumn<float>("version");
        QTest::addColumn<int>("kind");
        QTest::newRow("6") << 6.0f << int(DataReaderKind::Version6);
        QTest::newRow("5") << 5.0f << int(DataReaderKind::Version5);
        QTest::newRow("4") << 4.0f << int(DataReaderKind::Older);
        QTest::newRow("1.1") << 1.1f << int(DataReaderKind::Older);
        QTest::newRow("no version") << 0.0f << int(DataReaderKind::Older);
        QTest::newRow("6.1") << 6.1f << int(DataReaderKind::None);
        QTest::newRow("7") << 7.0f << int(DataReaderKind::None);
    }
    void readerByVersion()
    {
        QFETCH(float, version);
        QFETCH(int, kind);
        QCOMPARE(int(dataReaderFor(version)), kind);
    }

    void createdReaderLoadsOrRefuses_data()
    {
        using K = DataFileOutcome::Kind;
        QTest::addColumn<QString>("magic");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<K>("kind");
        QTest::newRow("6_0") << "KIVO_BDP_6_0" << "ThreadDataLoad" << K::Done;
        QTest::newRow("5_0") << "KIVO_BDP_5_0" << "ThreadDataLoad_5_0" << K::Done;
        // No reader of older files for the mode, none for version 7: the
        // current reader refuses them, changing nothing.
        QTest::newRow("4_0, no older reader") << "KIVO_CF_4_0" << "ThreadDataLoad" << K::Foreign;
        QTest::newRow("7_0") << "KIVO_BDP_7_0" << "ThreadDataLoad" << K::Foreign;
    }
    void createdReaderLoadsOrRefuses()
    {
        QFETCH(QString, magic);
        QFETCH(QString, reader);
        QFETCH(DataFileOutcome::Kind, kind);
        write(chain(magic));
        std::unique_ptr<TestCollection> d;
        if (magic.startsWith("KIVO_CF"))
            d = std::make_unique<NoOlderReaderCollection>();
        else
            d = std::make_unique<PlainCollection>();
        d->add(SetS, "/t/0");
        const QString before = stateOf(*d);
        const std::unique_ptr<DataLoadThread> t = createDataLoadThread(d.get(), file);
        QVERIFY(t);
        QCOMPARE(QString::fromLatin1(t->metaObject()->className()), reader);
        runToEnd(*t);
        QCOMPARE(t->outcome().kind, kind);
        if (kind == DataFileOutcome::Kind::Done) {
            QCOMPARE(d->nodeCount(SetS), 4);
        } else {
            QCOMPARE(stateOf(*d), before);
            QVERIFY(d->baCacheKey.isEmpty());
        }
    }

    void version5()
    {
        FileBytes f;
        f.magic = "KIVO_BDF_5_0";
        f.item(0, "/f/a").item(1, "/f/b", {}, false); // a path is enough in "5_0"
        f.pair(4, "0:0..50", 7).triple(4, 1, 0);
        IndexingCollection d;
        QCOMPARE(load<ThreadDataLoad_5_0>(d, write(f)), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(pathsOf(d), (QStringList{"/f/a", "/f/b"}));
        QCOMPARE(pairsOf(d), QStringList{"a-b 0:0..50 7"});
    }

    void triples_data()
    {
        QTest::addColumn<QList<QList<int>>>("triples");
        QTest::addColumn<QStringList>("pairs");
        const QStringList both{"a-b 1:1:1 3", "b-c 1:0 0"};
        QTest::newRow("plain") << QList<QList<int>>{{0, 0, 1}, {1, 2, 1}} << both;
        QTest::newRow("padding") << QList<QList<int>>{{0, 0, 1}, {-1, -1, -1}, {1, 1, 2}, {-1, -1, -1}}
                                 << both;
        QTest::newRow("pair named twice") << QList<QList<int>>{{0, 0, 1}, {0, 1, 2}, {1, 1, 2}} << both;
        QTest::newRow("unknown pair") << QList<QList<int>>{{9, 0, 1}, {1, 1, 2}} << QStringList{"b-c 1:0 0"};
        QTest::newRow("unknown item") << QList<QList<int>>{{0, 0, 7}, {1, 1, 2}, {0, 0, 1}} << both;
        QTest::newRow("one item twice") << QList<QList<int>>{{0, 1, 1}, {1, 1, 2}} << QStringList{"b-c 1:0 0"};
        QTest::newRow("second pair between the same items")
            << QList<QList<int>>{{0, 0, 1}, {1, 1, 0}} << QStringList{"a-b 1:1:1 3"};
        QTest::newRow("no triples") << QList<QList<int>>{} << QStringList{};
    }
    void triples()
    {
        QFETCH(QList<QList<int>>, triples);
        QFETCH(QStringList, pairs);
        FileBytes f = chain();
        f.triples.clear();
        for (const QList<int> &t : triples)
            f.triple(t.at(0), t.at(1), t.at(2));
        IndexingCollection d;
        QCOMPARE(load(d, write(f)), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(pairsOf(d), pairs);
        QCOMPARE(d.nodeCount(SetS), 3);
    }

    void droppedItemsTakeTheirPairs_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("loadSafe");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("pairs");
        const QStringList abc{"/a", "/b", "/c"};
        const QStringList ac{"/a", "/c"};
        QTest::newRow("vanished, LOAD_SAFE on") << "vanished" << true << ac << QStringList{};
        QTest::newRow("vanished, LOAD_SAFE off") << "vanished" << false << abc
                                                 << QStringList{"a-b 1:1:1 3", "b-c 1:0 0"};
        // An item of a file that could not be read survives a save and reload.
        QTest::newRow("no digest: kept as saved") << "nodigest" << false << abc
                                                  << QStringList{"a-b 1:1:1 3", "b-c 1:0 0"};
        QTest::newRow("name leaves the folder") << "names" << false << ac << QStringList{};
        QTest::newRow("already held") << "held" << false << QStringList{"/b", "/a", "/c"}
                                       << QStringList{};
        QTest::newRow("twice in the file") << "twice" << false << ac << QStringList{"a-c 1:1:1 3"};
    }
    void droppedItemsTakeTheirPairs()
    {
        QFETCH(QString, how);
        QFETCH(bool, loadSafe);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, pairs);
        IniMng::instance()->setBool(LOAD_SAFE, loadSafe);
        const QString root = tmp->path() + "/p";
        for (const char *p : {"/a", "/c"})
            QVERIFY(QDir().mkpath(root + QLatin1String(p)));
        FileBytes f;
        f.base = root;
        f.item(0, "a");
        if (how == "nodigest")
            f.item(1, "b", {"a.jpg"}, false);
        else if (how == "names")
            f.item(1, "b", {"a.jpg", "../../../etc/passwd"});
        else if (how == "twice")
            f.item(1, "c");
        else
            f.item(1, "b");
        f.item(2, how == "twice" ? "a" : "c");
        f.pair(0, "1:1:1", 3).pair(1, "1:0", 0).triple(0, 0, 1).triple(1, 1, 2);

        IndexingCollection d;
        if (how == "held")
            d.add(SetS, root + "/b");
        QCOMPARE(load(d, write(f)), QStringList{"x.bdf.kivo load end"});
        QStringList got;
        for (const QString &p : pathsOf(d))
            got << p.mid(root.size());
        QCOMPARE(got, paths);
        QCOMPARE(pairsOf(d), pairs);
        QCOMPARE(int(d.mPathNode.size()), d.nodeCount(SetS));
    }

    void baseFolderFollowsTheFile()
    {
        // The tree and its data file moved from <tmp>/photos to <tmp>/backup/photos.
        FileBytes f;
        f.base = tmp->path() + "/photos/2010";
        f.item(0, "a/x").item(1, "../y");
        const QString moved = tmp->path() + "/backup/photos";
        QVERIFY(QDir().mkpath(moved + "/2010/a/x"));
        file = moved + "/x.bdf.kivo";
        IndexingCollection d;
        QCOMPARE(load(d, write(f)), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(d.dirBase(), moved + "/2010");
        QCOMPARE(pathsOf(d), (QStringList{moved + "/2010/a/x", moved + "/y"}));
    }

    void cacheFolderSuppliesPlaceholders_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("firstKept"); // ids below it are the placeholders that stay out
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("missing");
        QTest::newRow("valid .sig") << "valid" << 0 << 59 << 0;
        QTest::newRow(".sig older than the file") << "older" << 20 << 39 << 20;
        QTest::newRow("file copied elsewhere") << "copied" << 20 << 39 << 20;
        QTest::newRow("another cache number") << "number" << 20 << 39 << 20;
        QTest::newRow("a block file gone") << "block" << -1 << 48 << 10;
    }
    void cacheFolderSuppliesPlaceholders()
    {
        QFETCH(QString, how);
        QFETCH(int, firstKept);
        QFETCH(int, pairs);
        QFETCH(int, missing);
        IndexingCollection src;
        src.setCacheNumber(1);
        Node *prev = nullptr;
        for (int i = 0; i < 60; ++i) {
            Node *n = src.add(SetS, QStringLiteral("/photos/%1").arg(i));
            if (prev)
                src.link(prev, n);
            prev = n;
        }
        QVERIFY(src.setPagedMode(true)); // items 0 to 19 on disk
        ThreadDataSave save(&src, file, false);
        QCOMPARE(runToEnd(save), QStringList{"x.bdf.kivo save end"});
        const QString cache = src.ownCacheDir();

        QString path = file;
        if (how == "older") {
            QFile sig(cache + "/.sig");
            QVERIFY(sig.open(QIODevice::ReadWrite));
            QVERIFY(sig.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                    QFileDevice::FileModificationTime));
        } else if (how == "copied") {
            path = tmp->path() + "/copy.bdf.kivo";
            QVERIFY(QFile::copy(file, path));
        } else if (how == "block") {
            QVERIFY(QFile::remove(cache + "/1"));
        }
        IndexingCollection d;
        d.setCacheNumber(how == "number" ? 2 : 1);
        ThreadDataLoad t(&d, path);
        const QStringList texts = runToEnd(t);
        // Items that were saved and are not there any more are told of.
        const QString end = missing == 0 ? QStringLiteral(" load end")
                                         : QStringLiteral(" load end (%1 items missing)").arg(missing);
        QCOMPARE(texts, QStringList{lastPathComponentOf(path) + end});
        QCOMPARE(t.outcome().kind, DataFileOutcome::Kind::Done);
        QCOMPARE(t.outcome().nMissing, missing);
        QCOMPARE(d.edgeCount(SetS), pairs);
        int kept = 0;
        for (int i = 0; i < 60; ++i) {
            const QString p = QStringLiteral("/photos/%1").arg(i);
            Node *n = d.nodeByPath(p);
            const bool lost = how == "block" ? (i >= 10 && i < 20) : i < firstKept;
            QVERIFY2(bool(n) != lost, qPrintable(p));
            if (!n)
                continue;
            ++kept;
            QCOMPARE(n->nId, i);
            QCOMPARE(static_cast<NodeBinDir *>(n)->lMd5s, QList<QByteArray>{md5For(p)});
            QCOMPARE(static_cast<NodeBinDir *>(n)->lFileNames, QList<QString>{"a.jpg"});
        }
        QCOMPARE(d.nodeCount(SetS), kept);
    }

    void damagedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const FileBytes f = chain();
        const QByteArray good = f.bytes();
        // Offsets of the counts in chain(): magic 28 bytes, complete 1, total 4, base 4.
        const int items = 28 + 1 + 4 + 4;
        int pairs = items + 4;
        for (const QByteArray &b : f.items)
            pairs += b.size();
        int triples = pairs + 4;
        for (const QByteArray &b : f.pairs)
            triples += b.size();
        const int names = items + 4 + 4 + (4 + 2 * 4); // first item: id, path "/f/a"
        auto patched = [&](int at, const char *hex) {
            QByteArray b = good;
            b.replace(at, 4, QByteArray::fromHex(hex));
            return b;
        };
        QTest::newRow("trailing byte") << good + 'x';
        QTest::newRow("item count too large") << patched(items, "7fffffff");
        QTest::newRow("negative item count") << patched(items, "ffffffff");
        QTest::newRow("item count too small") << patched(items, "00000002");
        QTest::newRow("pair count too large") << patched(pairs, "10000000");
        QTest::newRow("pair count too small") << patched(pairs, "00000001");
        QTest::newRow("triple count too large") << patched(triples, "00000003");
        QTest::newRow("negative triple count") << patched(triples, "80000000");
        QTest::newRow("names count too large") << patched(names, "7fffffff");
        QTest::newRow("odd string length") << patched(names + 4, "00000009");
        FileBytes dup;
        dup.item(0, "/f/a").item(1, "/f/b").item(1, "/f/c");
        QTest::newRow("duplicate item id") << dup.bytes();
        FileBytes neg;
        neg.item(0, "/f/a").item(-2, "/f/b");
        QTest::newRow("negative item id") << neg.bytes();
    }
    void damagedFilesChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        // With a mode header that the load stores (as the colour modes store
        // theirs into the settings) before the damage is met.
        bytes.insert(28 + 1, QByteArray::fromHex("00000009"));
        QVERIFY(writeBytes(file, bytes));
        IndexingCollection d;
        d.bHeader = true;
        d.nHeader = 5;
        d.add(SetS, "/t/0");
        const QString before = stateOf(d);
        ThreadDataLoad t(&d, file);
        QCOMPARE(runToEnd(t), QStringList{"ERR UnSupport Format x.bdf.kivo"});
        QCOMPARE(t.outcome().kind, DataFileOutcome::Kind::Damaged);
        QCOMPARE(stateOf(d), before);
        QVERIFY(d.baCacheKey.isEmpty());
        QCOMPARE(d.nHeader, 5);
        QCOMPARE(d.nBuildCalls, 0);
    }

    void headerIsRead()
    {
        QByteArray bytes = chain().bytes();
        bytes.insert(28 + 1, QByteArray::fromHex("00000009"));
        QVERIFY(writeBytes(file, bytes));
        IndexingCollection d;
        d.bHeader = true;
        QCOMPARE(load(d, file), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(d.nHeader, 9);
        QCOMPARE(d.nodeCount(SetS), 3);
    }

    void everyCutIsRefused()
    {
        FileBytes f = chain();
        const QByteArray good = f.bytes();
        IndexingCollection d;
        d.add(SetS, "/t/0");
        const QString before = stateOf(d);
        for (int len = 0; len < good.size(); ++len) {
            QVERIFY(writeBytes(file, good.left(len)));
            QCOMPARE(load(d, file), QStringList{"ERR UnSupport Format x.bdf.kivo"});
            QCOMPARE(stateOf(d), before);
        }
        QVERIFY(writeBytes(file, good));
        QCOMPARE(load(d, file), QStringList{"x.bdf.kivo load end"});
        QCOMPARE(d.nodeCount(SetS), 4);
    }

    void stopChangesNothing_data()
    {
        QTest::addColumn<int>("stopAt"); // progress count; -1 before the start
        QTest::newRow("before the start") << -1;
        QTest::newRow("while reading items") << 16;
        QTest::newRow("while reading pairs") << 40;
        QTest::newRow("while reading triples") << 80;
    }
    void stopChangesNothing()
    {
        QFETCH(int, stopAt);
        FileBytes f;
        for (int i = 0; i < 40; ++i) {
            f.item(i, QStringLiteral("/f/%1").arg(i));
            if (i > 0)
                f.pair(i, "1:1:1").triple(i, i - 1, i);
        }
        write(f);
        IndexingCollection d;
        d.add(SetS, "/t/0");
        const QString before = stateOf(d);
        ThreadDataLoad t(&d, file);
        if (stopAt < 0)
            t.slotStop();
        else
            connect(&t, &ThreadDataLoad::sig_progVal, &t,
                    [&](int count) {
                        if (count >= stopAt)
                            t.slotStop();
                    },
                    Qt::DirectConnection);
        QCOMPARE(runToEnd(t), QStringList{"x.bdf.kivo load abort"});
        QCOMPARE(t.outcome().kind, DataFileOutcome::Kind::Stopped);
        QCOMPARE(stateOf(d), before);
        QVERIFY(d.baCacheKey.isEmpty());
        QCOMPARE(d.nBuildCalls, 0);
        QVERIFY(!d.bAbort);
    }
};

QTEST_GUILESS_MAIN(TestDataLoad)
#include "test_data_load.moc"
