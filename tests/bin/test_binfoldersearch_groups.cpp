// The group search and the group recheck over folders and zip archives
// (TestBinFolderSearch.h).
#include "TestBinFolderSearch.h"
#include "BinSearchFixture.h"

#include "app/AuxPath.h"
#include "bin/ThreadBinGroup.h"
#include "bin/ThreadBinGroupReNode.h"
#include "core/ThreadDataLoad.h"
#include "core/ThreadDataSave.h"
#include "core/ZipFixture.h"

#include <QTest>

using namespace BinFixture;
using namespace BinSearchFixture;

namespace {

// Each pair as "lower path|higher path", sorted.
QStringList pairPaths(Data &d)
{
    QStringList out;
    for (int i = 0; i < d.edgeCount(SetAll); ++i) {
        QList<Node *> two;
        d.edgeNodes(d.edgeAt(i, SetAll), two);
        if (two.size() != 2)
            continue;
        QStringList p{two.at(0)->strPath, two.at(1)->strPath};
        p.sort();
        out << p.join(QLatin1Char('|'));
    }
    out.sort();
    return out;
}

// Every item as "path: name, name, ...", sorted.
QStringList itemNames(Data &d)
{
    QStringList out;
    for (int i = 0; i < d.nodeCount(SetAll); ++i) {
        Node *n = d.nodeAt(i, SetAll);
        out << n->strPath + QStringLiteral(": ") + names(n).join(QStringLiteral(", "));
    }
    out.sort();
    return out;
}

bool saveTo(Data &d, const QString &path)
{
    ThreadDataSave save(&d, path, true);
    save.start();
    return save.wait(30000) && save.outcome().isDone();
}

bool loadFrom(Data &d, const QString &path)
{
    ThreadDataLoad load(&d, path);
    load.start();
    return load.wait(30000) && load.outcome().isDone();
}

bool runGroup(Data &d, const QString &target, bool updateKnown)
{
    ThreadBinGroup m(&d, {target}, updateKnown);
    m.setConfig(config());
    return runToEnd(m) && m.completed();
}

} // namespace

void TestBinFolderSearch::foldersAndArchives()
{
    // G holds two archives and an image folder; H an image and an archive.
    QDir().mkpath(root + "/G");
    QVERIFY(writeZip(root + "/G/a.zip", {{"x.jpg", img(1)}, {"read.txt", "text"}}));
    QVERIFY(writeZip(root + "/G/b.zip", {{"d/other.png", img(1)}}));
    makeFolder(root, "G/sub", {{"s.jpg", img(2)}});
    makeFolder(root, "H", {{"h.jpg", img(3)}});
    QVERIFY(writeZip(root + "/H/c.zip", {{"c.jpg", img(3)}}));
    GroupProbe d;
    ThreadBinGroup m(&d, {root}, false);
    m.setConfig(config(2));
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QVERIFY(m.completed());
    QCOMPARE(itemPaths(d), (QStringList{root + "/G/a.zip", root + "/G/b.zip", root + "/G/sub", root + "/H"}));
    auto *a = static_cast<NodeBinGroup *>(item(d, root + "/G/a.zip"));
    auto *sub = static_cast<NodeBinGroup *>(item(d, root + "/G/sub"));
    QVERIFY(!a->bIsDir);
    QVERIFY(sub->bIsDir);
    QCOMPARE(names(a), (QStringList{"read.txt", "x.jpg"})); // every entry, natural order
    QCOMPARE(md5s(a), QList<QByteArray>{md5(img(1))});
    // The two archives share an image under other names.
    QCOMPARE(d.edgeCount(SetAll), 1);
    Edge *e = d.edgeBetween(a, item(d, root + "/G/b.zip"), SetS);
    QVERIFY(e);
    QVERIFY(!e->baValue.isEmpty());
    QVERIFY(e->baValue != "1:1:1");
    QCOMPARE(log.newEdges, QList<Edge *>{e});
    QCOMPARE(m.progRange(), 4);
    // The workers take work as they are free: when one took all four, the
    // other's end marker counts too.
    QVERIFY(m.progVal() == 4 || m.progVal() == 5);
}

void TestBinFolderSearch::sampledKeys_data()
{
    QTest::addColumn<int>("simType");
    QTest::addColumn<int>("images");
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("first image") << 1 << 5 << QList<int>{1};
    QTest::newRow("two from each end of five") << 2 << 5 << QList<int>{1, 2, 4, 5};
    QTest::newRow("two from each end of three") << 2 << 3 << QList<int>{1, 2, 3};
    QTest::newRow("every image") << 3 << 5 << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("outside 1 to 3 counts as 2") << 9 << 5 << QList<int>{1, 2, 4, 5};
    QTest::newRow("0 counts as 2") << 0 << 5 << QList<int>{1, 2, 4, 5};
}

void TestBinFolderSearch::sampledKeys()
{
    QFETCH(int, simType);
    QFETCH(int, images);
    QFETCH(QList<int>, keys);
    // A collection of no view samples by GRP_SIM_TYPE_DEF.
    IniMng::instance()->setInt(GRP_SIM_TYPE, simType);
    IniMng::instance()->setInt(GRP_SIM_TYPE_DEF, simType);
    QList<QPair<QString, QByteArray>> files{{"notes.txt", "text"}};
    for (int i = 1; i <= images; ++i)
        files.append({QStringLiteral("%1.jpg").arg(i), img(i)});
    makeFolder(root, "F", files);
    QList<QPair<QString, QByteArray>> entries;
    for (int i = 1; i <= images; ++i)
        entries.append({QStringLiteral("%1.jpg").arg(i), img(100 + i)});
    QDir().mkpath(root + "/Z");
    QVERIFY(writeZip(root + "/Z/z.zip", entries));
    GroupProbe d;
    QVERIFY(runGroup(d, root, false));
    // The two groups share no image, so no comparison completes their keys.
    QCOMPARE(d.nodeCount(SetAll), 2);
    QCOMPARE(d.edgeCount(SetAll), 0);
    for (int offset : {0, 100}) {
        QList<QByteArray> expected;
        for (int k : keys)
            expected.append(md5(img(offset + k)));
        Node *g = item(d, offset ? root + "/Z/z.zip" : root + "/F");
        QVERIFY(g);
        QCOMPARE(md5s(g), expected);
    }
}

void TestBinFolderSearch::archiveWithoutImages()
{
    QVERIFY(writeZip(root + "/t.zip", {{"a.txt", "text"}}));
    GroupProbe d;
    ThreadBinGroup m(&d, {root}, false);
    m.setConfig(config(1));
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QCOMPARE(d.nodeCount(SetAll), 0);
    QCOMPARE(m.progRange(), 1);
    QCOMPARE(m.progVal(), 0); // no item, no step, no end marker
}

void TestBinFolderSearch::membersNamedOutsideStandIn()
{
    // Members whose names leave their archive are not read: each stands in
    // its group by its name inside the archive, as a member without a match,
    // so what the search made saves and loads back whole, and again.
    QDir().mkpath(root + "/G");
    QVERIFY(writeZip(root + "/G/a.zip", {{"x.jpg", img(1)}, {"../../up.jpg", img(2)}, {"/abs.jpg", img(3)},
                                         {"in/y.jpg", img(4)}}));
    QVERIFY(writeZip(root + "/G/b.zip", {{"..\\x.jpg", img(1)}, {"z.jpg", img(4)}}));
    QVERIFY(writeZip(root + "/G/c.zip", {{"../c.jpg", img(2)}, {"sub/../../d.jpg", img(3)}}));
    makeFolder(root, "H", {{"h.jpg", img(1)}});
    DataBinGroup d;
    QVERIFY(runGroup(d, root, false));
    const QStringList items{root + "/G/a.zip: abs.jpg, in/y.jpg, up.jpg, x.jpg", root + "/G/b.zip: x.jpg, z.jpg",
                            root + "/G/c.zip: c.jpg, sub/d.jpg", root + "/H: h.jpg"};
    QCOMPARE(itemNames(d), items);
    const QStringList pairs{root + "/G/a.zip|" + root + "/G/b.zip", root + "/G/a.zip|" + root + "/H"};
    QCOMPARE(pairPaths(d), pairs);

    QVERIFY(saveTo(d, root + "/first.bgrp"));
    DataBinGroup back;
    QVERIFY(loadFrom(back, root + "/first.bgrp"));
    QCOMPARE(itemNames(back), items);
    QCOMPARE(pairPaths(back), pairs);
    QVERIFY(saveTo(back, root + "/second.bgrp"));
    DataBinGroup again;
    QVERIFY(loadFrom(again, root + "/second.bgrp"));
    QCOMPARE(itemNames(again), items);
    QCOMPARE(pairPaths(again), pairs);
}

void TestBinFolderSearch::knownArchiveUnchanged()
{
    QVERIFY(writeZip(root + "/k.zip", {{"a.jpg", img(1)}, {"b.jpg", img(2)}}));
    QVERIFY(writeZip(root + "/l.zip", {{"a.jpg", img(1)}}));
    GroupProbe d;
    QVERIFY(runGroup(d, root, false));
    QCOMPARE(d.edgeCount(SetAll), 1);
    ThreadBinGroup m(&d, {root}, true);
    m.setConfig(config());
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QCOMPARE(log.pairSignals(), 0);
    QCOMPARE(m.progVal(), 2 + 1); // and the idle worker's end marker
}

void TestBinFolderSearch::recheckWithoutRepair()
{
    makeFolder(root, "F", {{"a.jpg", img(1)}});
    QVERIFY(writeZip(root + "/z.zip", {{"a.jpg", img(1)}}));
    GroupProbe d;
    QVERIFY(runGroup(d, root, false));
    Node *f = item(d, root + "/F");
    Node *z = item(d, root + "/z.zip");
    QVERIFY(f && z);
    QVERIFY(writeFile(root + "/F/b.jpg", img(2))); // not looked at without repair
    QVERIFY(QFile::remove(root + "/z.zip"));
    ThreadBinGroupReNode m(&d, {}, 0, false);
    m.setConfig(config());
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QCOMPARE(log.deletedNodes, QList<Node *>{z});
    QCOMPARE(names(f), QStringList{"a.jpg"});
    QCOMPARE(d.nodeCount(SetAll), 1);
    QCOMPARE(d.edgeCount(SetAll), 0);
}

void TestBinFolderSearch::recheckWithRepair_data()
{
    QTest::addColumn<int>("simType");
    QTest::newRow("sampling 2") << 2;
    QTest::newRow("sampling outside 1 to 3") << 7;
}

void TestBinFolderSearch::recheckWithRepair()
{
    QFETCH(int, simType);
    makeFolder(root, "F", {{"a.jpg", img(1)}, {"b.jpg", img(2)}});
    makeFolder(root, "G", {{"c.jpg", img(3)}});
    QVERIFY(writeZip(root + "/z.zip", {{"b.jpg", img(2)}}));
    QVERIFY(writeZip(root + "/y.zip", {{"n.txt", "text"}, {"m.jpg", img(9)}}));
    GroupProbe d;
    QVERIFY(runGroup(d, root, false));
    Node *f = item(d, root + "/F");
    Node *g = item(d, root + "/G");
    Node *z = item(d, root + "/z.zip");
    Node *y = item(d, root + "/y.zip");
    QVERIFY(f && g && z && y);
    QVERIFY(d.edgeBetween(f, z, SetS));

    // G gains F's image 1; y.zip keeps only its text entry.
    IniMng::instance()->setInt(GRP_SIM_TYPE, simType);
    QVERIFY(writeFile(root + "/G/d.jpg", img(1)));
    QVERIFY(QFile::remove(root + "/y.zip"));
    QVERIFY(writeZip(root + "/y.zip", {{"n.txt", "text"}}));
    ThreadBinGroupReNode m(&d, {}, 0, true);
    m.setConfig(config());
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QCOMPARE(log.deletedNodes, QList<Node *>{y}); // names but no key
    QVERIFY(d.holdsNode(g, SetS));
    QCOMPARE(names(g), (QStringList{"c.jpg", "d.jpg"}));
    QCOMPARE(md5s(g).mid(0, 2), (QList<QByteArray>{md5(img(3)), md5(img(1))}));
    Edge *fg = d.edgeBetween(f, g, SetS);
    QVERIFY(fg);
    QVERIFY(log.newEdges.contains(fg));
    QVERIFY(d.edgeBetween(f, z, SetS)); // unchanged groups keep their pairs

    // A folder group with a non-image file counts as changed every time:
    // the recheck names every file, the search only images.
    QVERIFY(writeFile(root + "/F/notes.txt", "text"));
    for (int round = 0; round < 2; ++round) {
        ThreadBinGroupReNode again(&d, {f}, 0, true);
        again.setConfig(config());
        QVERIFY(runToEnd(again));
        QCOMPARE(names(f), (QStringList{"a.jpg", "b.jpg", "notes.txt"}));
        QVERIFY(d.holdsNode(f, SetS));
    }
}

void TestBinFolderSearch::pairsDoNotHangOnTheWorkers_data()
{
    QTest::addColumn<int>("workers");
    QTest::newRow("1 worker") << 1;
    QTest::newRow("8 workers") << 8;
}

void TestBinFolderSearch::pairsDoNotHangOnTheWorkers()
{
    // 24 groups share one image, with no cap on the candidates: every two of
    // them are compared and pair, however the items reach the pair stage.
    QFETCH(int, workers);
    IniMng::instance()->setInt(NE_MAX, 0);
    const int groups = 24;
    QStringList expected;
    for (int i = 0; i < groups; ++i) {
        makeFolder(root, QStringLiteral("g%1").arg(i, 2, 10, QLatin1Char('0')),
                   {{"a.jpg", img(1000)}, {"b.jpg", img(i)}});
        for (int j = 0; j < i; ++j)
            expected << QStringLiteral("%1/g%2|%1/g%3").arg(root).arg(j, 2, 10, QLatin1Char('0')).arg(i, 2, 10,
                                                                                                    QLatin1Char('0'));
    }
    expected.sort();
    for (int run = 0; run < 3; ++run) {
        GroupProbe d;
        ThreadBinGroup m(&d, {root}, false);
        m.setConfig(config(workers));
        QVERIFY(runToEnd(m));
        QVERIFY(m.completed());
        QCOMPARE(d.nodeCount(SetAll), groups);
        QCOMPARE(pairPaths(d), expected);
    }
}
