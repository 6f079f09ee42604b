// The byte file collection: comparison texts, candidates, the digest index,
// pair order with the kind runs of each list, and clearing.
#include "BinFileFixture.h"

#include "bin/MatchKind.h"

#include <QtConcurrent>
#include <QtTest>

using namespace BinFixture;
using namespace BinFileFixture;

class TestBinFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void compareTexts_data();
    void compareTexts();
    void candidatesNewestFirstCut_data();
    void candidatesNewestFirstCut();
    void addedItemsGetNoCandidates();
    void forcedPairNeedsHeldItems();
    void removedPairMarksModified();
    void unreadableFilesNeverPair();
    void addNodeRefusesHeldPath();
    void batchAddFilesAsOneByOne();
    void batchPathOrders_data();
    void batchPathOrders();
    void batchLookUpsAnswerAsOneByOne();
    void makeNode();
    void kindRuns_data();
    void kindRuns();
    void eachListHasItsOwnSort();
    void runsAreClampedToTheList();
    void clearResetsIds();
    void buildIndexFilesLoadedItems();

private:
    QTemporaryDir tmp;
};

void TestBinFile::init()
{
    useSettings(QString());
}

void TestBinFile::compareTexts_data()
{
    QTest::addColumn<QString>("pathA");
    QTest::addColumn<QByteArray>("bytesA");
    QTest::addColumn<QString>("pathB");
    QTest::addColumn<QByteArray>("bytesB");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("same bytes, same name") << "x/a.jpg" << QByteArray("1") << "y/a.jpg" << QByteArray("1")
                                           << QByteArray("1:1");
    QTest::newRow("same bytes, other name") << "x/a.jpg" << QByteArray("1") << "x/b.jpg" << QByteArray("1")
                                            << QByteArray("1:0");
    QTest::newRow("names differ in case") << "x/a.jpg" << QByteArray("1") << "y/A.jpg" << QByteArray("1")
                                          << QByteArray("1:0");
    QTest::newRow("other bytes") << "x/a.jpg" << QByteArray("1") << "y/a.jpg" << QByteArray("2") << QByteArray();
    // Empty files have a digest of their own: they are duplicates.
    QTest::newRow("two empty files") << "x/a.jpg" << QByteArray() << "y/b.jpg" << QByteArray()
                                     << QByteArray("1:0");
}

void TestBinFile::compareTexts()
{
    QFETCH(QString, pathA);
    QFETCH(QByteArray, bytesA);
    QFETCH(QString, pathB);
    QFETCH(QByteArray, bytesB);
    QFETCH(QByteArray, text);
    const QString a = tmp.filePath(QTest::currentDataTag() + QStringLiteral("/") + pathA);
    const QString b = tmp.filePath(QTest::currentDataTag() + QStringLiteral("/") + pathB);
    QVERIFY(writeFile(a, bytesA));
    QVERIFY(writeFile(b, bytesB));
    FileProbe data;
    Node *na = data.makeNode(a);
    Node *nb = data.makeNode(b);
    QVERIFY(na && nb);
    QCOMPARE(data.compareKeys(na, nb), text);
    QCOMPARE(data.compareKeys(nb, na), text);
    Edge *e = data.compareAndLink(na, nb, false);
    QCOMPARE(e != nullptr, !text.isEmpty());
    if (e)
        QCOMPARE(e->baValue, text);
}

void TestBinFile::candidatesNewestFirstCut_data()
{
    QTest::addColumn<int>("neMax");
    QTest::addColumn<int>("expected");
    QTest::newRow("cut to 10") << 10 << 10;
    QTest::newRow("no cut (0)") << 0 << 15;
    QTest::newRow("no cut (negative)") << -1 << 15;
}

void TestBinFile::candidatesNewestFirstCut()
{
    QFETCH(int, neMax);
    QFETCH(int, expected);
    IniMng::instance()->setInt(NE_MAX, neMax);
    FileProbe data;
    QList<Node *> others;
    for (int i = 0; i < 15; ++i)
        others.append(addFile(data, QStringLiteral("/p/%1.jpg").arg(i), tag(1)));
    Node *n = addFile(data, "/p/n.jpg", tag(1));
    addFile(data, "/p/other.jpg", tag(2));

    QList<Node *> out;
    QCOMPARE(data.candidateNodes(n, out), tag(1));
    QCOMPARE(out.size(), expected);
    // The most recently filed first.
    for (int i = 0; i < expected; ++i)
        QCOMPARE(out.at(i), others.at(14 - i));
    QCOMPARE(data.candidatesOf(n), out);
    // With a cut, the first filed has none filed before it.
    QList<Node *> first;
    data.candidateNodes(others.first(), first);
    QCOMPARE(first.size(), neMax > 0 ? 0 : 15);
}

void TestBinFile::addedItemsGetNoCandidates()
{
    FileProbe data;
    Node *own = addFile(data, "/p/a.jpg", tag(1));
    Node *added = addFile(data, "/q/a.jpg", tag(1), SetQ);
    Node *added2 = addFile(data, "/q/b.jpg", tag(1), SetQ);
    QList<Node *> out;
    QVERIFY(data.candidateNodes(added, out).isEmpty());
    QVERIFY(out.isEmpty());
    QVERIFY(data.compareKeys(own, added).isEmpty());
    QCOMPARE(data.compareAndLink(own, added, false), nullptr);

    Edge *forced = data.compareAndLink(own, added, true);
    QVERIFY(forced);
    QVERIFY(forced->baValue.isEmpty());
    QVERIFY(data.sEq.contains(forced));
    QVERIFY(data.findEdge(own, added) == forced);
    // Between two added items a pair would be filed nowhere: none is made.
    QCOMPARE(data.compareAndLink(added, added2, true), nullptr);
    QCOMPARE(data.edgeCount(SetAll), 1);
}

void TestBinFile::forcedPairNeedsHeldItems()
{
    // A pair with an item the collection does not hold would be freed with
    // the collection while that item still names it.
    FileProbe data;
    Node *own = addFile(data, "/p/a.jpg", tag(1));
    NodeBinFile stranger(data.newNodeId(), "/q/a.jpg", tag(1), 1);
    QCOMPARE(data.compareAndLink(own, &stranger, true), nullptr);
    QCOMPARE(data.compareAndLink(&stranger, own, true), nullptr);
    QCOMPARE(data.edgeCount(SetAll), 0);
}

void TestBinFile::removedPairMarksModified()
{
    // The data file still holds the pair until it is saved again.
    FileProbe data;
    Node *a = addFile(data, "/p/a.jpg", tag(1));
    Node *b = addFile(data, "/p/b.jpg", tag(1));
    Node *c = addFile(data, "/q/c.jpg", tag(1), SetQ);
    QVERIFY(data.compareAndLink(a, b, false));
    QVERIFY(data.compareAndLink(a, c, true));
    for (Node *partner : {b, c}) {
        data.bModified = false;
        QVERIFY(data.removeEdgeBetween(a, partner));
        QVERIFY(data.isModified());
        QCOMPARE(data.findEdge(a, partner), nullptr);
        QVERIFY(!data.removeEdgeBetween(a, partner));
    }
    QCOMPARE(data.edgeCount(SetAll), 0);
    QCOMPARE(data.freeRetired(), 2);
}

void TestBinFile::unreadableFilesNeverPair()
{
    FileProbe data;
    Node *a = addFile(data, "/p/a.jpg", QByteArray());
    Node *b = addFile(data, "/p/b.jpg", QByteArray());
    QList<Node *> out;
    QVERIFY(data.candidateNodes(a, out).isEmpty());
    QVERIFY(out.isEmpty());
    QVERIFY(data.compareKeys(a, b).isEmpty());
    QVERIFY(data.uniqueKeys().isEmpty());
    QVERIFY(data.nodesWithKey(QByteArray()).isEmpty());
    QCOMPARE(data.mFN.size(), 0);
    // Both are still items of the collection.
    QCOMPARE(data.nodeCount(SetS), 2);
    QCOMPARE(data.nodeByPath("/p/b.jpg"), b);
}

void TestBinFile::addNodeRefusesHeldPath()
{
    FileProbe data;
    QVERIFY(addFile(data, "/p/./x/../a.jpg", tag(1)));
    QVERIFY(data.nodeByPath("/p/a.jpg"));
    // The path is cleaned before the test, and the refused item is cleaned too.
    auto *twin = new NodeBinFile(data.newNodeId(), "/p/x/../a.jpg", tag(1), 1);
    QVERIFY(!data.addNode(twin, SetS));
    QCOMPARE(twin->strPath, QStringLiteral("/p/a.jpg"));
    QCOMPARE(data.nodeCount(SetAll), 1);
    QCOMPARE(data.mFN.size(), 1);
    delete twin;
}

void TestBinFile::batchAddFilesAsOneByOne()
{
    // A worker's batch: held paths (before, or earlier in the batch, once
    // cleaned) are refused; the others are filed in order and indexed, and
    // each one filed says whether it stood alone at its filing (no item of
    // its digest filed before it, in the batch or earlier).
    FileProbe data;
    QVERIFY(addFile(data, "/p/held.jpg", tag(1)));
    QList<Node *> batch{new NodeBinFile(data.newNodeId(), "/p/a.jpg", tag(1), 1),
                        new NodeBinFile(data.newNodeId(), "/p/x/../held.jpg", tag(2), 1),
                        new NodeBinFile(data.newNodeId(), "/p/b.jpg", tag(2), 1),
                        new NodeBinFile(data.newNodeId(), "/p/./a.jpg", tag(3), 1),
                        new NodeBinFile(data.newNodeId(), "/p/c.jpg", tag(2), 1),
                        new NodeBinFile(data.newNodeId(), "/p/unread.jpg", QByteArray(), 1),
                        new NodeBinFile(data.newNodeId(), "/p/d.jpg", tag(4), 1),
                        nullptr};
    QList<bool> alone{true}; // replaced whole
    const QList<bool> filed = data.addNodes(batch, SetS, &alone);
    QCOMPARE(filed, (QList<bool>{true, false, true, false, true, true, true, false}));
    QCOMPARE(alone, (QList<bool>{false, false, true, false, false, true, true, false}));
    QCOMPARE(data.nodeCount(SetS), 6);
    QCOMPARE(data.sNs.mid(1), (QList<Node *>{batch.at(0), batch.at(2), batch.at(4), batch.at(5), batch.at(6)}));
    QCOMPARE(data.nodeByPath("/p/a.jpg"), batch.at(0));
    QCOMPARE(batch.at(1)->strPath, QStringLiteral("/p/held.jpg"));
    QList<Node *> sharing;
    data.sharingNodes(batch.at(0), sharing);
    QCOMPARE(sharing.size(), 1); // the held item of the same digest
    QCOMPARE(pathOf(data, sharing.first()), QStringLiteral("/p/held.jpg"));
    // b stood alone when it was filed; c, filed after it, finds it.
    data.sharingNodes(batch.at(4), sharing);
    QCOMPARE(sharing, (QList<Node *>{batch.at(2)}));
    delete batch.at(1);
    delete batch.at(3);
}

void TestBinFile::batchPathOrders_data()
{
    // Paths held before the batch, and the batch's paths in the order filed
    // (names under /p; a path may come twice).
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<QStringList>("batch");

    QTest::newRow("ascending into nothing") << QStringList() << QStringList{"a", "b", "c", "d"};
    QTest::newRow("ascending after the held ones") << QStringList{"a", "b"} << QStringList{"c", "d", "e"};
    QTest::newRow("ascending between held ones") << QStringList{"a", "m", "z"} << QStringList{"b", "c", "n", "o"};
    QTest::newRow("a step over a held path") << QStringList{"c"} << QStringList{"a", "b", "d", "e"};
    QTest::newRow("onto a held path after the one filed") << QStringList{"c"} << QStringList{"b", "c", "d"};
    QTest::newRow("onto a held path past another") << QStringList{"b", "c"} << QStringList{"a", "c", "d"};
    QTest::newRow("descending") << QStringList{"m"} << QStringList{"z", "y", "n", "b", "a"};
    QTest::newRow("twice in the batch, in a row") << QStringList() << QStringList{"a", "b", "b", "c"};
    QTest::newRow("twice in the batch, apart") << QStringList{"m"} << QStringList{"a", "b", "c", "b", "n", "a"};
    QTest::newRow("folders, then a folder between") << QStringList{"d1/x"}
                                                   << QStringList{"d2/a", "d2/b", "d0/a", "d0/b", "d1/y", "d1/x"};
}

void TestBinFile::batchPathOrders()
{
    // Whatever the order, a batch files what one-by-one filing files: each
    // path once, held ones and repeats refused, every path found again.
    QFETCH(QStringList, held);
    QFETCH(QStringList, batch);
    FileProbe data;
    QSet<QString> taken;
    QMap<QString, Node *> expected;
    for (const QString &name : std::as_const(held)) {
        Node *n = addFile(data, "/p/" + name, tag(1));
        QVERIFY(n);
        taken.insert("/p/" + name);
        expected.insert("/p/" + name, n);
    }
    QList<Node *> items;
    QList<bool> fileable;
    for (const QString &name : std::as_const(batch)) {
        const QString path = "/p/" + name;
        items.append(new NodeBinFile(data.newNodeId(), path, tag(2), 1));
        fileable.append(!taken.contains(path));
        if (!taken.contains(path))
            expected.insert(path, items.last());
        taken.insert(path);
    }
    QCOMPARE(data.addNodes(items, SetS), fileable);
    QCOMPARE(data.mPathNode.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(data.nodeByPath(it.key()), it.value());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!fileable.at(i))
            delete items.at(i);
    }
}

void TestBinFile::batchLookUpsAnswerAsOneByOne()
{
    // What a worker and the pair stage ask by the batch answers as the single
    // calls do: held paths, a run of ids, held items and their candidates
    // (cut to NE_MAX: tag 1 has more items).
    FileProbe data;
    Node *a = addFile(data, "/p/a.jpg", tag(1));
    Node *b = addFile(data, "/p/b.jpg", tag(1));
    Node *c = addFile(data, "/p/c.jpg", tag(2));
    Node *q = addFile(data, "/p/q.jpg", tag(1), SetQ);
    QVERIFY(a && b && c && q);
    QCOMPARE(data.containsPaths({"/p/b.jpg", "/p/none.jpg", "/p/a.jpg"}), (QList<bool>{true, false, true}));
    QVERIFY(data.containsPaths({}).isEmpty());

    const int first = data.newNodeIds(3);
    QCOMPARE(data.newNodeId(), first + 3);
    QCOMPARE(data.newNodeIds(0), first + 4);

    auto *outside = new NodeBinFile(data.newNodeId(), "/p/out.jpg", tag(1), 1);
    Node *lone = addFile(data, "/p/lone.jpg", tag(9));
    Node *unread = addFile(data, "/p/unread.jpg", QByteArray()); // filed under no digest
    QVERIFY(lone && unread);
    QList<Node *> items{a, outside, q, c, b, lone, unread};
    for (int i = 0; i < 70; ++i) // past the look-up's hold of 32 items, twice
        items.append(addFile(data, QStringLiteral("/p/m%1.jpg").arg(i), tag(1 + i % 3)));
    struct Answer
    {
        qsizetype i;
        bool held;
        QByteArray key;
        QList<Node *> sharing;
    };
    QList<Answer> answers; // compared after: the visitor runs under the collection's lock
    data.lookUpCandidates(items, [&](qsizetype i, bool held, const QByteArray &key, QList<Node *> &sharing) {
        answers.append({i, held, key, sharing});
    });
    QCOMPARE(answers.size(), items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(answers.at(i).i, i);
        QCOMPARE(answers.at(i).held, data.holdsNode(items.at(i), SetAll));
        QList<Node *> single;
        QCOMPARE(answers.at(i).key, data.candidateNodes(items.at(i), single));
        QCOMPARE(answers.at(i).sharing, single);
        QVERIFY(single.size() <= IniMng::getInt(NE_MAX));
    }
    delete outside;
}

void TestBinFile::makeNode()
{
    FileProbe data;
    QCOMPARE(data.makeNode(tmp.filePath("missing.jpg")), nullptr);
    const QString f = tmp.filePath("made/a.jpg");
    QVERIFY(writeFile(f, "abc"));
    Node *n = data.makeNode(f);
    QVERIFY(n);
    QCOMPARE(md5Of(data, n), md5("abc"));
    QVERIFY(data.holdsNode(n, SetS));
    // A second item of the same file is returned but not filed.
    Node *again = data.makeNode(f);
    QVERIFY(again && again != n);
    QVERIFY(!data.holdsNode(again, SetAll));
    delete again;
}

void TestBinFile::kindRuns_data()
{
    QTest::addColumn<QList<QByteArray>>("texts");
    QTest::addColumn<int>("sameBegin");
    QTest::addColumn<int>("sameEnd");
    QTest::addColumn<int>("diffBegin");
    QTest::addColumn<int>("diffEnd");
    using L = QList<QByteArray>;
    QTest::newRow("empty") << L{} << 0 << 0 << 0 << 0;
    QTest::newRow("only 1:0") << L{"1:0", "1:0", "1:0"} << 0 << 0 << 0 << 3;
    QTest::newRow("only 1:1") << L{"1:1", "1:1"} << 0 << 2 << 0 << 0;
    QTest::newRow("mixed with forced") << L{"1:0", "", "1:1", "1:0", "1:1"} << 0 << 2 << 2 << 4;
    QTest::newRow("1:1 and forced") << L{"", "1:1"} << 0 << 1 << 1 << 1;
}

void TestBinFile::kindRuns()
{
    QFETCH(QList<QByteArray>, texts);
    QFETCH(int, sameBegin);
    QFETCH(int, sameEnd);
    QFETCH(int, diffBegin);
    QFETCH(int, diffEnd);
    FileProbe data;
    QList<Node *> items;
    for (int i = 0; i <= texts.size(); ++i)
        items.append(addFile(data, QStringLiteral("/p/%1.jpg").arg(i), tag(i + 1)));
    for (int i = 0; i < texts.size(); ++i)
        data.addEdge(items.at(i), items.at(i + 1), new Edge(data.newEdgeId(), texts.at(i), 1));

    int b = -1, e = -1;
    data.edgeRangeOfKind(MATCH_FILE_SAME_NAME, SetS, b, e);
    QCOMPARE(b, sameBegin);
    QCOMPARE(e, sameEnd);
    data.edgeRangeOfKind(MATCH_FILE_DIFF_NAME, SetS, b, e);
    QCOMPARE(b, diffBegin);
    QCOMPARE(e, diffEnd);
    for (int i = b; i < e; ++i)
        QCOMPARE(data.sEs.at(i)->baValue, QByteArray("1:0"));
    data.edgeRangeOfKind(MATCH_NONE, SetS, b, e);
    QCOMPARE(b, 0);
    QCOMPARE(e, int(texts.size()));
}

void TestBinFile::eachListHasItsOwnSort()
{
    // Own pairs and pairs with an added item: asking for the runs of one list
    // after the other has been sorted must still sort it and give its runs.
    FileProbe data;
    Node *o1 = addFile(data, "/p/a.jpg", tag(1));
    Node *o2 = addFile(data, "/p/b.jpg", tag(2));
    Node *o3 = addFile(data, "/p/c.jpg", tag(3));
    Node *q1 = addFile(data, "/q/a.jpg", tag(1), SetQ);
    Node *q2 = addFile(data, "/q/x.jpg", tag(2), SetQ);
    Node *q3 = addFile(data, "/q/c.jpg", tag(3), SetQ);
    data.addEdge(o1, o2, new Edge(data.newEdgeId(), "1:0", 1));
    data.addEdge(o2, o3, new Edge(data.newEdgeId(), "1:1", 1));
    data.addEdge(o2, q2, new Edge(data.newEdgeId(), "1:0", 1));
    data.addEdge(o1, q1, new Edge(data.newEdgeId(), "", 1));
    data.addEdge(o3, q3, new Edge(data.newEdgeId(), "1:1", 1));
    data.addEdge(o1, q3, new Edge(data.newEdgeId(), "1:0", 1));
    QCOMPARE(data.sEq.size(), 4);

    data.sortEdges(SetS);
    int b = -1, e = -1;
    data.edgeRangeOfKind(MATCH_FILE_SAME_NAME, SetQ, b, e);
    QCOMPARE(b, 0);
    QCOMPARE(e, 1);
    QCOMPARE(data.sEq.at(0)->baValue, QByteArray("1:1"));
    data.edgeRangeOfKind(MATCH_FILE_DIFF_NAME, SetQ, b, e);
    QCOMPARE(b, 1);
    QCOMPARE(e, 3);
    QCOMPARE(data.sEq.at(3)->baValue, QByteArray());
    data.edgeRangeOfKind(MATCH_FILE_DIFF_NAME, SetS, b, e);
    QCOMPARE(b, 1);
    QCOMPARE(e, 2);

    // A new pair makes both lists stale again.
    Node *o4 = addFile(data, "/p/d.jpg", tag(3));
    data.addEdge(o4, q1, new Edge(data.newEdgeId(), "1:1", 1));
    data.edgeRangeOfKind(MATCH_FILE_SAME_NAME, SetQ, b, e);
    QCOMPARE(e - b, 2);
    QCOMPARE(data.sEq.at(1)->baValue, QByteArray("1:1"));
}

void TestBinFile::runsAreClampedToTheList()
{
    // A list changed behind the collection's back (a view walking it by
    // index) must never get bounds beyond its end.
    FileProbe data;
    Node *a = addFile(data, "/p/a.jpg", tag(1));
    Node *b = addFile(data, "/p/b.jpg", tag(1));
    Node *c = addFile(data, "/p/c.jpg", tag(1));
    data.addEdge(a, b, new Edge(data.newEdgeId(), "1:0", 1));
    data.addEdge(b, c, new Edge(data.newEdgeId(), "1:0", 1));
    int begin = -1, end = -1;
    data.edgeRangeOfKind(MATCH_FILE_DIFF_NAME, SetS, begin, end);
    QCOMPARE(end, 2);
    QVERIFY(data.removeEdgeBetween(b, c));
    data.bEdgeSorted = true; // as if nothing had changed
    data.edgeRangeOfKind(MATCH_FILE_DIFF_NAME, SetS, begin, end);
    QVERIFY(begin <= end);
    QVERIFY(end <= data.sEs.size());
}

void TestBinFile::clearResetsIds()
{
    FileProbe data;
    Node *a = addFile(data, "/p/a.jpg", tag(1));
    Node *b = addFile(data, "/p/b.jpg", tag(1));
    QVERIFY(data.compareAndLink(a, b, false));
    data.clearCollection();
    QCOMPARE(data.nodeCount(SetAll), 0);
    QCOMPARE(data.edgeCount(SetAll), 0);
    QCOMPARE(data.mFN.size(), 0);
    QVERIFY(data.mPathNode.isEmpty());
    QVERIFY(!data.isModified());
    QCOMPARE(data.newNodeId(), 0);
    QCOMPARE(data.newEdgeId(), 0);
    QCOMPARE(data.freeRetired(), 3);
}

void TestBinFile::buildIndexFilesLoadedItems()
{
    FileProbe data;
    QMap<int, Node *> items;
    items.insert(2, new NodeBinFile(2, "/p/a.jpg", tag(1), 1));
    items.insert(5, new NodeBinFile(5, "/p/b.jpg", tag(1), 1));
    items.insert(7, new NodeBinFile(7, "/p/c.jpg", QByteArray(), 1));
    for (Node *n : items)
        data.sNs.append(n);
    data.buildIndex(items);
    QCOMPARE(data.nodesWithKey(tag(1)).size(), 2);
    QCOMPARE(data.mFN.size(), 2); // the unreadable one is not filed
    QCOMPARE(data.nodeByPath("/p/c.jpg"), items.value(7));
    QList<Node *> out;
    QCOMPARE(data.candidateNodes(items.value(5), out), tag(1));
    QCOMPARE(out, QList<Node *>{items.value(2)});
}

QTEST_GUILESS_MAIN(TestBinFile)
#include "test_binfile.moc"
