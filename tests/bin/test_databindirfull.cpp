// The full-check byte folder collection: filing, candidates, pair upkeep,
// the pair order with its kind runs and the pair queries.
#include "BinCollectionFixture.h"

#include <QtTest>

using namespace BinFixture;

// Every test builds its own FullProbe, so filings, pairs and ids are not carried from one to the
// next. Folders under /t are made-up paths with digests from tag(); the last test alone creates
// real files.
class TestDataBinDirFull : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so the settings are set up
    // again after a row that changed NE_MAX.
    void init() { useSettings(QString()); }

    void addNodeRefusesHeldCleanPath_data();
    void addNodeRefusesHeldCleanPath();
    void duplicateFilesAreFiledTwice();
    void nodesWithKeyNewestFirst();
    void unreadableFilesAreNotFiled();
    void candidatesByAddressAndCap_data();
    void candidatesByAddressAndCap();
    void addedSetGetsNoCandidates();
    void removeEdgeBetweenKeepsRaisedLevel();
    void updateNodeKeysAfterFilesReplaced();
    void updateNodeKeysKeepsDigestStillHeld();
    void buildIndexStopsAtAbort();
    void clearCollectionResetsIds();
    void setOutsideRange();
    void sortRecordsKindRuns();
    void sortTwiceWithoutChangeSortsOnce();
    void edgeRangeOfKind_data();
    void edgeRangeOfKind();
    void rangesOfAddedSetLieInsideIt();
    void pairQueries();
    void makeNodeListsImagesByFullPath();
};

void TestDataBinDirFull::addNodeRefusesHeldCleanPath_data()
{
    // Each row spells /t/x differently, so a plain string compare with the held path would miss
    // it; the path has to be cleaned before it is looked up.
    QTest::addColumn<QString>("second");
    QTest::newRow("trailing slash") << "/t/x/";
    QTest::newRow("current folder part") << "/t/./x";
    QTest::newRow("parent part") << "/t/y/../x";
}

void TestDataBinDirFull::addNodeRefusesHeldCleanPath()
{
    QFETCH(QString, second);
    FullProbe data;
    QVERIFY(addDir(data, "/t/x", {"a.jpg"}, {tag(1)}));
    // Filing the first folder may raise the modified flag. It is lowered here so that the check
    // below sees the refused add alone.
    data.clearModified();
    auto *n = new NodeBinDir(data.newNodeId(), second, {"a.jpg"}, {tag(1)}, 1);
    QVERIFY(!data.addNode(n, 1));
    QCOMPARE(n->strPath, QString("/t/x")); // cleaned all the same
    QCOMPARE(data.nodeCount(SetAll), 1);
    // One node under the digest shows that the refusal came before any filing; otherwise the index
    // would keep a pointer to the node deleted below.
    QCOMPARE(data.nodesWithKey(tag(1)).size(), 1);
    QVERIFY(!data.flagModified());
    // A refused node stays with the caller, so the test has to free it.
    delete n;
}

void TestDataBinDirFull::duplicateFilesAreFiledTwice()
{
    FullProbe data;
    // addNode files once per listed digest, without looking for repeats: two identical files give
    // two filings. nodesWithKey still names the folder once.
    NodeBinDir *n = addDir(data, "/t/x", {"a.jpg", "b.jpg"}, {tag(1), tag(1)});
    QCOMPARE(data.filings(tag(1), n), 2);
    QCOMPARE(data.nodesWithKey(tag(1)), QList<Node *>{n});
    // Refiling goes by distinct digest, so the two filings shrink to one and the folder stays
    // findable.
    data.updateNodeIndex(n);
    QCOMPARE(data.filings(tag(1), n), 1);
    QCOMPARE(data.nodesWithKey(tag(1)), QList<Node *>{n});
}

void TestDataBinDirFull::nodesWithKeyNewestFirst()
{
    FullProbe data;
    NodeBinDir *x = addDir(data, "/t/x", {"a.jpg"}, {tag(1)});
    NodeBinDir *y = addDir(data, "/t/y", {"a.jpg"}, {tag(1)});
    NodeBinDir *z = addDir(data, "/t/z", {"a.jpg"}, {tag(1)});
    // Filed in the order x, y, z and returned in reverse: the latest filing under a digest comes
    // first.
    QCOMPARE(data.nodesWithKey(tag(1)), (QList<Node *>{z, y, x}));
    QCOMPARE(data.uniqueKeys(), QList<QByteArray>{tag(1)});
}

// Two folders whose only shared "file" is an unreadable one: the empty digest
// is kept in the items but is no key, so they are no candidates of each other.
void TestDataBinDirFull::unreadableFilesAreNotFiled()
{
    FullProbe data;
    NodeBinDir *x = addDir(data, "/t/x", {"a.jpg", "b.jpg"}, {QByteArray(), tag(1)});
    NodeBinDir *y = addDir(data, "/t/y", {"a.jpg"}, {QByteArray()});
    // The empty digest keeps its place in the list, so names and digests still match by position:
    // a.jpg at 0, b.jpg at 1.
    QCOMPARE(x->lMd5s.size(), 2);
    QVERIFY(data.nodesWithKey(QByteArray()).isEmpty());
    QCOMPARE(data.uniqueKeys(), QList<QByteArray>{tag(1)});
    QList<Node *> out;
    data.candidateNodes(y, out);
    QVERIFY(out.isEmpty());
    // Asked from both sides: y holds nothing but the empty digest, and no other folder shares
    // tag(1) with x.
    data.candidateNodes(x, out);
    QVERIFY(out.isEmpty());
}

void TestDataBinDirFull::candidatesByAddressAndCap_data()
{
    QTest::addColumn<int>("neMax");
    QTest::addColumn<int>("expected");
    // x shares one digest with y and one with z, so two candidates exist. A cap of 1 cuts them to
    // one, 5 changes nothing, and 0 means no cap.
    QTest::newRow("cap 1") << 1 << 1;
    QTest::newRow("no cap") << 0 << 2;
    QTest::newRow("cap above count") << 5 << 2;
}

void TestDataBinDirFull::candidatesByAddressAndCap()
{
    QFETCH(int, neMax);
    QFETCH(int, expected);
    IniMng::instance()->setInt(NE_MAX, neMax);
    FullProbe data;
    NodeBinDir *y = addDir(data, "/t/y", {"a.jpg"}, {tag(1)});
    NodeBinDir *z = addDir(data, "/t/z", {"b.jpg"}, {tag(2)});
    // Shares no digest with x, so it must not show up in any row.
    addDir(data, "/t/w", {"c.jpg"}, {tag(3)});
    NodeBinDir *x = addDir(data, "/t/x", {"a.jpg", "b.jpg"}, {tag(1), tag(2)});
    QList<Node *> out;
    data.candidateNodes(x, out);
    // Without a cap in address order; with one the ones filed before x,
    // digest by digest in ascending order.
    QList<Node *> both{y, z};
    // The byte order of the tags is not assumed. If tag(2) sorts before tag(1), the capped search
    // meets z first, and a cap of 1 then leaves z instead of y.
    if (neMax > 0 && tag(2) < tag(1))
        std::swap(both[0], both[1]);
    else if (neMax <= 0)
        std::sort(both.begin(), both.end(), std::less<Node *>());
    QCOMPARE(out, both.mid(0, expected));
    QCOMPARE(data.candidatesOf(x), out);
    // Under a cap the first filed finds none before it.
    data.candidateNodes(y, out);
    // y was filed before x, so a capped search from y finds nothing while one from x finds y. Each
    // pair is thus met from its later folder. Without a cap, x is the one other holder of tag(1).
    QCOMPARE(out, neMax > 0 ? QList<Node *>() : QList<Node *>{x});
}

void TestDataBinDirFull::addedSetGetsNoCandidates()
{
    FullProbe data;
    NodeBinDir *added = addDir(data, "/t/q", {"a.jpg"}, {tag(1)}, 2);
    NodeBinDir *own = addDir(data, "/t/x", {"a.jpg"}, {tag(1)});
    // The list starts with an entry on purpose: candidateNodes has to empty it, not append to it
    // or leave it alone.
    QList<Node *> out{own};
    data.candidateNodes(added, out);
    QVERIFY(out.isEmpty());
    // The added item is a candidate of the own one, but compares empty.
    data.candidateNodes(own, out);
    QCOMPARE(out, QList<Node *>{added});
    QVERIFY(data.compareKeys(own, added).isEmpty());
    // An empty comparison makes no pair as long as the last argument is false; pairQueries shows
    // the forced case.
    QVERIFY(!data.compareAndLink(own, added, false));
}

void TestDataBinDirFull::removeEdgeBetweenKeepsRaisedLevel()
{
    FullProbe data;
    NodeBinDir *x = addDir(data, "/t/x", {"a.jpg"}, {tag(1)});
    NodeBinDir *y = addDir(data, "/t/y", {"a.jpg"}, {tag(1)});
    Edge *e = data.compareAndLink(x, y, false);
    QVERIFY(e);
    QCOMPARE(e->baValue, QByteArray("1:1:0"));
    QCOMPARE(data.findEdge(y, x), e);
    // The flag is raised by hand so that the checks below can tell whether a removal lowered it.
    data.markSorted();
    // A level above 1 protects the pair: the removal returns false, and both the pair and the
    // sorted flag stay as they were.
    e->cLevel = 2;
    QVERIFY(!data.removeEdgeBetween(x, y));
    QCOMPARE(data.findEdge(x, y), e);
    QVERIFY(data.flagSorted());
    // Back at level 1 the same call removes the pair and lowers the sorted flag, since the pair
    // list changed. A further call finds no pair and returns false.
    e->cLevel = 1;
    QVERIFY(data.removeEdgeBetween(x, y));
    QVERIFY(!data.findEdge(x, y));
    QVERIFY(!data.flagSorted());
    QCOMPARE(data.edgeCount(SetAll), 0);
    QVERIFY(!data.removeEdgeBetween(x, y));
}

void TestDataBinDirFull::updateNodeKeysAfterFilesReplaced()
{
    FullProbe data;
    NodeBinDir *x = addDir(data, "/t/x", {"a.jpg", "b.jpg"}, {tag(1), tag(2)});
    NodeBinDir *y = addDir(data, "/t/y", {"a.jpg"}, {tag(1)});
    NodeBinDir *z = addDir(data, "/t/z", {"b.jpg"}, {tag(2)});
    NodeBinDir *w = addDir(data, "/t/w", {"c.jpg"}, {tag(3)});
    QVERIFY(data.compareAndLink(x, y, false));
    QVERIFY(data.compareAndLink(x, z, false));

    // The files of x were replaced by new contents, one shared with w.
    NodeBinDir copy(*x);
    // The names stay and only the digests change: tag(3) is shared with w, tag(4) with no one, and
    // the old tag(1) and tag(2) are gone.
    copy.lMd5s = {tag(3), tag(4)};
    data.updateNode(x, &copy);
    QList<Node *> out;
    data.updateNodeKeys(x, out);
    // The list names the partners of the dropped pairs. It is compared as a set, so their order
    // does not matter here.
    QCOMPARE(QSet<Node *>(out.cbegin(), out.cend()), (QSet<Node *>{y, z}));
    QCOMPARE(data.edgeCount(SetAll), 0);
    QCOMPARE(data.filings(tag(1), x), 0);
    QCOMPARE(data.filings(tag(3), x), 1);
    QList<Node *> cands;
    data.candidateNodes(x, cands);
    // The new filing under tag(3) makes w a candidate, while y and z no longer share a digest with
    // x. No pair with w exists yet; that takes another comparison.
    QCOMPARE(cands, QList<Node *>{w});
}

void TestDataBinDirFull::updateNodeKeysKeepsDigestStillHeld()
{
    // Two identical files, one of them replaced: the item still holds the
    // digest once and must stay findable under it.
    FullProbe data;
    // x starts with two filings under tag(1). Removing that key for the replaced file must not
    // lose the one still needed for a.jpg.
    NodeBinDir *x = addDir(data, "/t/x", {"a.jpg", "b.jpg"}, {tag(1), tag(1)});
    NodeBinDir *y = addDir(data, "/t/y", {"a.jpg"}, {tag(1)});
    Edge *e = data.compareAndLink(x, y, false);
    NodeBinDir copy(*x);
    copy.lMd5s = {tag(1), tag(5)};
    data.updateNode(x, &copy);
    QList<Node *> out;
    data.updateNodeKeys(x, out);
    QCOMPARE(data.filings(tag(1), x), 1);
    QCOMPARE(data.filings(tag(5), x), 1);
    // The pair survives as the same Edge object with its text rewritten in place, so pointers to
    // it stay valid.
    QCOMPARE(data.findEdge(x, y), e);
    QCOMPARE(e->baValue, QByteArray("0:1..100"));
    // y is reported although its pair was kept, so the list is not limited to partners that lost
    // their pair.
    QCOMPARE(out, QList<Node *>{y});
}

void TestDataBinDirFull::buildIndexStopsAtAbort()
{
    FullProbe data;
    auto *n = new NodeBinDir(0, "/t/x", {"a.jpg"}, {tag(1)}, 1);
    // appendNs puts the node in the collection without filing its digest or path, which leaves
    // both to buildIndex.
    data.appendNs(n);
    QMap<int, Node *> items{{0, n}};
    // With the abort raised beforehand, buildIndex files neither the digest nor the path. The same
    // map can be given again once the abort is lowered.
    data.setAbort(true);
    data.buildIndex(items);
    QVERIFY(data.uniqueKeys().isEmpty());
    QVERIFY(!data.nodeByPath("/t/x"));
    data.setAbort(false);
    data.buildIndex(items);
    QCOMPARE(data.nodesWithKey(tag(1)), QList<Node *>{n});
    QCOMPARE(data.nodeByPath("/t/x"), n);
}

void TestDataBinDirFull::clearCollectionResetsIds()
{
    FullProbe data;
    NodeBinDir *x = addDir(data, "/t/x", {"a.jpg"}, {tag(1)});
    NodeBinDir *y = addDir(data, "/t/y", {"a.jpg"}, {tag(1)});
    data.compareAndLink(x, y, false);
    // Sorting records the kind runs, so that clearCollection has something to reset; stale run
    // ends would point into an empty list.
    data.sortEdges(SetS);
    data.clearCollection();
    QCOMPARE(data.nodeCount(SetAll), 0);
    QCOMPARE(data.edgeCount(SetAll), 0);
    QVERIFY(data.uniqueKeys().isEmpty());
    QVERIFY(!data.flagModified());
    QCOMPARE(data.kindRanges.end[1], 0);
    // newNode does not file the node, so the test owns it. Its id of 0 shows that numbering
    // started over.
    std::unique_ptr<Node> n(data.newNode());
    QCOMPARE(n->nId, 0);
    QVERIFY(n->bChanged);
    QCOMPARE(int(n->cLevel), 1);
}

void TestDataBinDirFull::setOutsideRange()
{
    FullProbe data;
    NodeBinDir *x = addDir(data, "/t/x", {"a.jpg"}, {tag(1)});
    NodeBinDir *y = addDir(data, "/t/y", {"a.jpg"}, {tag(1)});
    Edge *e = data.compareAndLink(x, y, false);
    QVERIFY(data.holdsNode(x, 1));
    // Set 0 also finds a node filed in set 1; set 2 does not hold it, and 3 is outside the range
    // and answers false.
    QVERIFY(data.holdsNode(x, 0));
    QVERIFY(!data.holdsNode(x, 2));
    QVERIFY(!data.holdsNode(x, 3));
    QVERIFY(data.containsEdge(e, SetS));
    QVERIFY(!data.containsEdge(e, SetType(3)));
}

void TestDataBinDirFull::sortRecordsKindRuns()
{
    FullProbe data;
    // Pairs of every kind, filed in an order the sort has to change.
    const QList<QByteArray> texts{"0:0..50", "1:1:0", "0:1..100", "", "1:1:1", "1:0..100", "0:0..9"};
    for (int i = 0; i < texts.size(); ++i) {
        NodeBinDir *a = addDir(data, QString("/t/a%1").arg(i), {"a.jpg"}, {tag(i + 1)});
        NodeBinDir *b = addDir(data, QString("/t/b%1").arg(i), {"a.jpg"}, {tag(i + 1)});
        // addEdge takes the text as given, without comparing the folders, so any kind can be
        // filed, even the empty text.
        data.addEdge(a, b, new Edge(data.newEdgeId(), texts.at(i), 1));
    }
    data.sortEdges(SetS);
    QList<QByteArray> sorted;
    for (Edge *e : data.edgeList(SetS))
        sorted.append(e->baValue);
    // Within one kind the trailing number counts as a number: 0:0..9 comes before 0:0..50, where a
    // plain text order would put 50 first. The empty text goes last.
    QCOMPARE(sorted, (QList<QByteArray>{"1:1:1", "1:1:0", "1:0..100", "0:1..100", "0:0..9", "0:0..50", ""}));
    // Begin and end for kinds 1 to 5, the end being one past the last pair. Kind 5 has the pairs
    // at 4 and 5, hence {4, 6}; the empty text at 6 belongs to no run.
    const int expected[5][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 6}};
    for (int k = 0; k < 5; ++k) {
        int begin = -1, end = -1;
        data.edgeRangeOfKind(k + 1, 1, begin, end);
        QCOMPARE(begin, expected[k][0]);
        QCOMPARE(end, expected[k][1]);
    }
    int begin = -1, end = -1;
    data.edgeRangeOfKind(0, 1, begin, end); // the empty text only with kind 0
    QCOMPARE(begin, 0);
    QCOMPARE(end, 7);
}

void TestDataBinDirFull::sortTwiceWithoutChangeSortsOnce()
{
    FullProbe data;
    NodeBinDir *a = addDir(data, "/t/a", {"a.jpg"}, {tag(1)});
    NodeBinDir *b = addDir(data, "/t/b", {"a.jpg"}, {tag(1)});
    NodeBinDir *c = addDir(data, "/t/c", {"c.jpg"}, {tag(2)});
    NodeBinDir *d = addDir(data, "/t/d", {"c.jpg"}, {tag(2)});
    data.addEdge(a, b, new Edge(data.newEdgeId(), "0:0..10", 1));
    Edge *second = new Edge(data.newEdgeId(), "1:1:0", 1);
    data.addEdge(c, d, second);
    data.sortEdges(SetS);
    // The pair added last comes first, because 1:1:0 is of kind 2 and 0:0..10 of kind 5.
    QCOMPARE(data.edgeList(SetS).first(), second);
    second->baValue = "0:0..1"; // a change of text in place keeps the order
    data.sortEdges(SetS);
    QCOMPARE(data.edgeList(SetS).first(), second);
}

void TestDataBinDirFull::edgeRangeOfKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    // Empty pair lists: (0, 0) for every kind; kind 0 the whole (empty) list.
    QTest::newRow("kind 1") << 1 << 1 << 0 << 0;
    QTest::newRow("kind 5") << 5 << 1 << 0 << 0;
    QTest::newRow("kind 0") << 0 << 1 << 0 << 0;
    QTest::newRow("kind 9") << 9 << 2 << 0 << 0;
    // With set 0 the begin is still set to 0 but the end is not written, so the caller's 42 comes
    // back.
    QTest::newRow("set 0 keeps end") << 0 << 0 << 0 << 42;
}

void TestDataBinDirFull::edgeRangeOfKind()
{
    QFETCH(int, kind);
    QFETCH(int, set);
    QFETCH(int, begin);
    QFETCH(int, end);
    FullProbe data;
    // Neither start value can be a result for an empty list, so the rows can tell a written output
    // from an untouched one.
    int b = -1, e = 42;
    data.edgeRangeOfKind(kind, set, b, e);
    QCOMPARE(b, begin);
    QCOMPARE(e, end);
    // Asking for a range sorts first if needed, so the order counts as sorted afterwards, even
    // with no pairs.
    QVERIFY(data.flagSorted());
}

void TestDataBinDirFull::rangesOfAddedSetLieInsideIt()
{
    // Own pairs of kind 5 and added pairs of kind 1: each set's run is
    // found in that set's own list.
    FullProbe data;
    for (int i = 0; i < 3; ++i) {
        NodeBinDir *a = addDir(data, QString("/t/a%1").arg(i), {"a.jpg"}, {tag(i + 1)});
        NodeBinDir *b = addDir(data, QString("/t/b%1").arg(i), {"a.jpg"}, {tag(i + 1)});
        data.addEdge(a, b, new Edge(data.newEdgeId(), "0:0..50", 1));
    }
    NodeBinDir *own = addDir(data, "/t/own", {"a.jpg"}, {tag(9)});
    NodeBinDir *added = addDir(data, "/t/q/own", {"a.jpg"}, {tag(9)}, 2);
    // A pair with one end in the added set goes to that set's list, not to the own one.
    data.addEdge(own, added, new Edge(data.newEdgeId(), "1:1:1", 1));
    int begin = -1, end = -1;
    data.edgeRangeOfKind(1, 2, begin, end);
    QCOMPARE(begin, 0);
    QCOMPARE(end, 1);
    data.edgeRangeOfKind(5, 2, begin, end);
    // Only the length is checked, since an empty run may sit at any position, as long as it does
    // not reach past the list.
    QCOMPARE(end - begin, 0);
    QVERIFY(end <= data.edgeCount(SetQ));
    // The own list is sorted and its runs recorded although set 2 asked first.
    data.edgeRangeOfKind(5, 1, begin, end);
    // All three own pairs are of kind 5, so the run covers the whole own list, and the mixed pair
    // is not counted in it.
    QCOMPARE(begin, 0);
    QCOMPARE(end, 3);
}

void TestDataBinDirFull::pairQueries()
{
    FullProbe data;
    NodeBinDir *x = addDir(data, "/t/x", {"a.jpg", "b.jpg"}, {tag(1), tag(2)});
    NodeBinDir *y = addDir(data, "/t/y", {"a.jpg"}, {tag(1)});
    NodeBinDir *z = addDir(data, "/t/z", {"b.jpg"}, {tag(2)});
    Edge *xy = data.compareAndLink(x, y, false);
    data.compareAndLink(x, z, false);
    QList<Node *> ends;
    data.nodesOfEdge(xy, ends);
    QList<Node *> expected{x, y};
    // Both ends come in address order. std::less is used because a plain < on pointers to
    // unrelated objects has no guaranteed order.
    std::sort(expected.begin(), expected.end(), std::less<Node *>());
    QCOMPARE(ends, expected);
    Edge stranger(99, "1:1:1", 1);
    // The pair was never filed, so it has no ends; the list still holds x and y from the call
    // before and must be emptied.
    data.nodesOfEdge(&stranger, ends);
    QVERIFY(ends.isEmpty());
    QList<Node *> partners{y, z};
    std::sort(partners.begin(), partners.end(), std::less<Node *>());
    QCOMPARE(data.neighbourNodes(x, SetS), partners);
    QVERIFY(data.neighbourNodes(x, SetQ).isEmpty());
    // SetAll is not read as both sets together here: it gives no partners, although x has two.
    QVERIFY(data.neighbourNodes(x, SetAll).isEmpty());
    QByteArray text;
    // Asked with the ends swapped compared to the linking, and the text is the same. y and z both
    // pair with x but share no digest, so they are not similar.
    QVERIFY(data.isSimilar(y, x, text));
    QCOMPARE(text, QByteArray("0:1..100"));
    QVERIFY(!data.isSimilar(y, z, text));
    // Forcing files the pair even though the comparison is empty, and the pair then carries the
    // empty text.
    Edge *forced = data.compareAndLink(y, z, true);
    QVERIFY(forced);
    QVERIFY(forced->baValue.isEmpty());
}

void TestDataBinDirFull::makeNodeListsImagesByFullPath()
{
    QTemporaryDir tmp;
    const QString dir = makeFolder(tmp.path(), "x", {{"b.jpg", "B"}, {"a.png", "A"}, {"notes.txt", "T"},
                                                     {"sub/c.jpg", "C"}, {"Z.jpg", "Z"}});
    makeFolder(tmp.path(), "empty", {{"readme.txt", "R"}});
    FullProbe data;
    Node *n = data.makeNode(dir);
    QVERIFY(n);
    // The order is by character code, so the capital Z comes before a. The picture in the
    // subfolder is listed with its relative path, and notes.txt is left out.
    QCOMPARE(names(n), (QStringList{"Z.jpg", "a.png", "b.jpg", "sub/c.jpg"}));
    // The digests follow the order of the names, not the order in which the files were written.
    QCOMPARE(md5s(n), (QList<QByteArray>{md5("Z"), md5("A"), md5("B"), md5("C")}));
    QCOMPARE(data.nodeByPath(dir), n);
    QCOMPARE(data.nodesWithKey(md5("C")), QList<Node *>{n});
    // A folder without pictures gives no node, just like a path that does not exist.
    QVERIFY(!data.makeNode(tmp.path() + "/empty"));
    QVERIFY(!data.makeNode(tmp.path() + "/missing"));
    // The same folder again: refused by the path index, handed to the caller.
    std::unique_ptr<Node> again(data.makeNode(dir + "/"));
    QVERIFY(again);
    // The second node is not in the collection, so the unique_ptr is its sole owner and frees it
    // without touching the filed one.
    QVERIFY(!data.holdsNode(again.get(), 0));
}

// The guiless main runs the tests without a window system. The moc file is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestDataBinDirFull)
#include "test_databindirfull.moc"
