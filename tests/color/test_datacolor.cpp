// The colour collections' shared operations, on the file kind: filing,
// candidates from the tree cut to NE_MAX, linking at the edge limit (refused
// and undefined pairs never), pair removal, sorting and counting per list,
// re-keying, removal, clearing and the index after a load.
#include "ColorFixture.h"

#include "color/DataColorDirFull.h"
#include "color/DataColorFile.h"
#include "core/Edge.h"

#include <QtTest>

using namespace ColorFixture;

namespace {

// A file collection whose items are made by the test.
struct Files
{
    DataColorFile data;

    // Runs when the test's scope ends, also when a failed QVERIFY or QCOMPARE returns from the
    // test early, so tests that file through this struct need no cleanup of their own.
    ~Files() { data.clearCollection(); data.freeRetired(); }

    // Gives back null when the collection refuses the item. A refused item still belongs to the
    // caller, so it is deleted here, while a filed one is left to the collection.
    Node *add(const QString &path, const FeatureColor &f, int set = SetS)
    {
        Node *n = fileItem(data.newNodeId(), path, f);
        if (!data.addNode(n, set)) {
            delete n;
            return nullptr;
        }
        return n;
    }
    // A pair with a given text, filed as a search would.
    Edge *link(Node *a, Node *b, const QByteArray &text, int level = 1)
    {
        // The text is stored as given: no histogram is compared and no limit applies, so a test
        // can file a pair whose text does not match its pictures.
        auto *e = new Edge(data.newEdgeId(), text, quint8(level));
        data.addEdge(a, b, e);
        return e;
    }
};

} // namespace

class TestDataColor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void addNodeCleansAndRefusesHeldPaths();
    void candidatesCutToNeMax_data();
    void candidatesCutToNeMax();
    void addedItemsGetNoCandidates();
    void linking_data();
    void linking();
    void refusedPairsNeverLink();
    void unreadableFilesNeverPair();
    void removeEdgeBetweenKeepsRaisedLevels();
    void countEdgesAtLeast_data();
    void countEdgesAtLeast();
    void eachListHasItsOwnSort();
    void updateNodeKeysDropsPairsBelowTheLimit();
    void removeNodeUnfilesEverything();
    void clearResetsIds();
    void buildIndex();
};

// QtTest calls this before each test function and each data row. Tests such as
// candidatesCutToNeMax() write to the shared IniMng instance, so the settings are set up again
// every time.
void TestDataColor::init()
{
    useSettings();
}

void TestDataColor::addNodeCleansAndRefusesHeldPaths()
{
    Files f;
    Node *a = f.add(QStringLiteral("/pics/./x/../a.png"), hist({{1, 1.0f}}));
    QVERIFY(a);
    // The "./" drops out and "x/.." cancels. The item itself must carry the cleaned path, not just
    // the path index.
    QCOMPARE(a->strPath, QStringLiteral("/pics/a.png"));
    QCOMPARE(f.data.nodeByPath(QStringLiteral("/pics/a.png")), a);
    QVERIFY(f.data.tree().contains(a));
    QVERIFY(f.data.isModified());

    // Id and histogram differ from the first item's, so the held path is what the refusal has to
    // go by.
    Node *again = fileItem(99, QStringLiteral("/pics/a.png"), hist({{2, 1.0f}}));
    QVERIFY(!f.data.addNode(again, SetS));
    // The caller deletes a refused item, so a tree that had already taken it would be left with a
    // dangling pointer.
    QVERIFY(!f.data.tree().contains(again));
    QCOMPARE(f.data.nodeCount(SetAll), 1);
    QVERIFY(!f.data.addNode(again, 3)); // no such set
    delete again;
}

void TestDataColor::candidatesCutToNeMax_data()
{
    QTest::addColumn<int>("neMax");
    QTest::addColumn<int>("expected");
    QTest::newRow("3 of 5") << 3 << 3;
    QTest::newRow("0 keeps all") << 0 << 5;
    QTest::newRow("more than there are") << 10 << 5;
}

void TestDataColor::candidatesCutToNeMax()
{
    QFETCH(int, neMax);
    QFETCH(int, expected);
    IniMng::instance()->setInt(NE_MAX, neMax);
    Files f;
    QList<Node *> items;
    // All six items share half their weight in bin 1, and each has a second bin of its own, 2 to
    // 7. The first item can thus be offered five others: with NE_MAX 3 it gets items 1 to 3, with
    // 0 or 10 all five.
    for (int i = 0; i < 6; ++i)
        items << f.add(QStringLiteral("/p/%1.png").arg(i), hist({{1, 0.5f}, {2 + i, 0.5f}}));
    QList<Node *> out;
    f.data.candidateNodes(items.at(0), out);
    QCOMPARE(out, items.mid(1, expected)); // bucket order
    QCOMPARE(f.data.candidatesOf(items.at(0)), out);
}

void TestDataColor::addedItemsGetNoCandidates()
{
    Files f;
    Node *own = f.add(QStringLiteral("/p/a.png"), hist({{1, 1.0f}}));
    Node *added = f.add(QStringLiteral("/p/b.png"), hist({{1, 1.0f}}), SetQ);
    QList<Node *> out;
    // The rule is one-sided: an item in SetQ gets no candidates, yet it is listed as a candidate
    // of an item in SetS. The histograms are equal, so a difference in colour cannot explain the
    // empty list.
    f.data.candidateNodes(added, out);
    QVERIFY(out.isEmpty());
    f.data.candidateNodes(own, out);
    QCOMPARE(out, QList<Node *>{added}); // offered, but refused by the comparison
}

void TestDataColor::linking_data()
{
    QTest::addColumn<float>("weight");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("above the limit") << 0.8f << false << true << QByteArray("0.80");
    // The limit itself counts as similar. As a float, 0.7 is slightly less than the double 0.7, so
    // this row would fail if the score were held against an unrounded double limit.
    QTest::newRow("at the limit") << 0.7f << false << true << QByteArray("0.70");
    QTest::newRow("below the limit") << 0.6f << false << false << QByteArray("0.60");
    QTest::newRow("below, forced") << 0.6f << true << true << QByteArray("0.60");
}

void TestDataColor::linking()
{
    QFETCH(float, weight);
    QFETCH(bool, force);
    QFETCH(bool, linked);
    QFETCH(QByteArray, text);
    Files f;
    // Bin 1 is the only shared one, so the sum of the smaller weights is the weight itself: 0.6 on
    // both sides gives 0.60, and the 0.4 in bins 2 and 3 adds nothing.
    Node *a = f.add(QStringLiteral("/p/a.png"), hist({{1, weight}, {2, 1.0f - weight}}));
    Node *b = f.add(QStringLiteral("/p/b.png"), hist({{1, weight}, {3, 1.0f - weight}}));
    QByteArray similar;
    QCOMPARE(f.data.isSimilar(a, b, similar), weight >= 0.7f);
    // The text is filled in even when the answer is no, as in the 0.6 row.
    QCOMPARE(similar, text);
    float s = -1;
    QCOMPARE(f.data.compareFiles(a, b, &s), text);
    QCOMPARE(s, weight);

    // With force set, the 0.6 pair is linked although isSimilar() has just turned it down, and it
    // keeps its true text.
    Edge *e = f.data.compareAndLink(a, b, force);
    QCOMPARE(e != nullptr, linked);
    if (!e)
        return;
    QCOMPARE(e->baValue, text);
    QCOMPARE(int(e->cLevel), 1);
    QCOMPARE(f.data.findEdge(a, b), e);
    // A pair has no direction: both orders of the ends must find the same edge.
    QCOMPARE(f.data.findEdge(b, a), e);
    QList<Node *> ends;
    f.data.nodesOfEdge(e, ends);
    QCOMPARE(ends.size(), qsizetype(2));
    QVERIFY(ends.contains(a) && ends.contains(b));
}

void TestDataColor::refusedPairsNeverLink()
{
    Files f;
    Node *own = f.add(QStringLiteral("/p/a.png"), hist({{1, 1.0f}}));
    Node *added = f.add(QStringLiteral("/p/b.png"), hist({{1, 1.0f}}), SetQ);
    float s = -1;
    // A refused pair is told by its empty text. The value is left untouched, so a caller must look
    // at the text before using the number.
    QVERIFY(f.data.compareFiles(own, added, &s).isEmpty());
    QCOMPARE(s, -1.0f); // not written
    // Filled beforehand, so the check below shows that isSimilar() empties the text of a refused
    // pair.
    QByteArray text("x");
    QVERIFY(!f.data.isSimilar(own, added, text));
    QVERIFY(text.isEmpty());
    // Force lifts the edge limit but not the refusal, even though the two histograms are equal.
    QVERIFY(!f.data.compareAndLink(own, added, true));
    QCOMPARE(f.data.edgeCount(SetAll), 0);
}

void TestDataColor::unreadableFilesNeverPair()
{
    // With the limit at 0 a score of 0.00 would pass, so what keeps these pairs apart is the
    // undefined score and not the limit.
    IniMng::instance()->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.0);
    Files f;
    Node *a = f.add(QStringLiteral("/p/a.png"), FeatureColor());
    Node *b = f.add(QStringLiteral("/p/b.png"), FeatureColor());
    Node *c = f.add(QStringLiteral("/p/c.png"), hist({{1, 1.0f}}));
    QByteArray text;
    QVERIFY(!f.data.isSimilar(a, b, text));
    // Unlike a refused pair, an undefined one still gets a text, so the text alone does not tell
    // it from a real score of 0.
    QCOMPARE(text, QByteArray("0.00"));
    QVERIFY(!f.data.compareAndLink(a, b, true));
    QVERIFY(!f.data.compareAndLink(a, c, false));
    QCOMPARE(f.data.edgeCount(SetAll), 0);
}

void TestDataColor::removeEdgeBetweenKeepsRaisedLevels()
{
    Files f;
    Node *a = f.add(QStringLiteral("/p/a.png"), hist({{1, 1.0f}}));
    Node *b = f.add(QStringLiteral("/p/b.png"), hist({{1, 1.0f}}));
    Node *c = f.add(QStringLiteral("/p/c.png"), hist({{1, 1.0f}}));
    f.link(a, b, "1.00", 1);
    f.link(a, c, "1.00", 2);
    // Only the pair at level 1 goes. The result is false both when there is no pair left, as in
    // the second call for a and b, and when the level has been raised, as for a and c.
    QVERIFY(f.data.removeEdgeBetween(a, b));
    QVERIFY(!f.data.findEdge(a, b));
    QVERIFY(!f.data.removeEdgeBetween(a, b));
    QVERIFY(!f.data.removeEdgeBetween(a, c));
    QVERIFY(f.data.findEdge(a, c));
    QCOMPARE(f.data.edgeCount(SetS), 1);
}

void TestDataColor::countEdgesAtLeast_data()
{
    QTest::addColumn<bool>("folders");
    QTest::addColumn<QList<QByteArray>>("texts");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("count");
    // The first number of a folder text decides: at 0.8 the pair 0.79/0.90 is left out despite its
    // 0.90, while 0.95/0.50 and 0.80/0.10 count, which makes 2.
    const QList<QByteArray> dirs{"0.79/0.90", "0.95/0.50", "0.80/0.10"};
    QTest::newRow("folders at 0.8") << true << dirs << 0.8f << 2;
    QTest::newRow("folders at 0.96") << true << dirs << 0.96f << 0;
    QTest::newRow("folders at 0.5") << true << dirs << 0.5f << 3;
    QTest::newRow("no pairs") << true << QList<QByteArray>{} << 0.5f << 0;
    const QList<QByteArray> files{"0.81", "0.80", "0.95", "0.62", "0.79", "1.00"};
    QTest::newRow("files at 0.8") << false << files << 0.8f << 4;
    // The value lies between two texts: 0.79 must not count and 0.80 must, so 0.81, 0.80, 0.95 and
    // 1.00 make 4.
    QTest::newRow("files at 0.795") << false << files << 0.795f << 4;
    QTest::newRow("files at 0") << false << files << 0.0f << 6;
}

void TestDataColor::countEdgesAtLeast()
{
    QFETCH(bool, folders);
    QFETCH(QList<QByteArray>, texts);
    QFETCH(float, value);
    QFETCH(int, count);
    DataColorFile fileData;
    DataColorDirFull dirData;
    // A reference to the common base, so the same steps run on either kind. The collection that is
    // not chosen stays empty.
    DataColor &data = folders ? static_cast<DataColor &>(dirData) : fileData;
    QList<Node *> items;
    // One item more than there are texts, because pair i joins items i and i + 1 in a chain.
    for (int i = 0; i <= texts.size(); ++i) {
        Node *n = folders ? static_cast<Node *>(dirItem(i, QStringLiteral("/d/%1").arg(i), {hist({{1, 1.0f}})}))
                          : fileItem(i, QStringLiteral("/f/%1.png").arg(i), hist({{1, 1.0f}}));
        QVERIFY(data.addNode(n, SetS));
        items << n;
    }
    for (int i = 0; i < texts.size(); ++i)
        data.addEdge(items.at(i), items.at(i + 1), new Edge(i, texts.at(i), 1));
    QCOMPARE(data.countEdgesAtLeast(value, SetS), count);
    QCOMPARE(data.countEdgesAtLeast(value, SetQ), 0);
    // SetAll names no single list, so it counts nothing even though pairs are filed.
    QCOMPARE(data.countEdgesAtLeast(value, SetAll), 0);
    // The list is sorted, greatest text first.
    QList<QByteArray> sorted;
    for (Edge *e : data.edgeList(SetS))
        sorted << e->baValue;
    QList<QByteArray> expected = texts;
    // Comparing the texts as strings gives the numeric order here because they all have one digit
    // before the point and two after it.
    std::sort(expected.begin(), expected.end(), std::greater<QByteArray>());
    QCOMPARE(sorted, expected);
    data.clearCollection();
    data.freeRetired();
}

void TestDataColor::eachListHasItsOwnSort()
{
    // Sorting one list must not mark the other one sorted: counting it would
    // then bisect an unsorted list.
    Files f;
    Node *a = f.add(QStringLiteral("/p/a.png"), hist({{1, 1.0f}}));
    Node *b = f.add(QStringLiteral("/p/b.png"), hist({{1, 1.0f}}));
    QList<Node *> added;
    for (int i = 0; i < 4; ++i)
        added << f.add(QStringLiteral("/q/%1.png").arg(i), hist({{1, 1.0f}}), SetQ);
    // A pair within SetS goes to one list, and the pairs with a SetQ end below go to the other.
    // They are filed out of order: 0.10, 0.95, 0.20, 0.85.
    f.link(a, b, "0.90");
    const QList<QByteArray> texts{"0.10", "0.95", "0.20", "0.85"};
    for (int i = 0; i < texts.size(); ++i)
        f.link(a, added.at(i), texts.at(i));
    // SetS has to be counted first: that sorts its list, and only then does the SetQ count show
    // whether its own list is still known to be unsorted.
    QCOMPARE(f.data.countEdgesAtLeast(0.8f, SetS), 1);
    QCOMPARE(f.data.countEdgesAtLeast(0.8f, SetQ), 2);
}

void TestDataColor::updateNodeKeysDropsPairsBelowTheLimit()
{
    Files f;
    Node *a = f.add(QStringLiteral("/p/a.png"), hist({{1, 1.0f}}));
    Node *b = f.add(QStringLiteral("/p/b.png"), hist({{1, 1.0f}}));
    Node *c = f.add(QStringLiteral("/p/c.png"), hist({{1, 0.5f}, {2, 0.5f}}));
    Node *d = f.add(QStringLiteral("/p/d.png"), hist({{1, 0.25f}, {2, 0.75f}}));
    QVERIFY(f.data.compareAndLink(a, b, false));
    QVERIFY(f.data.compareAndLink(a, c, true));
    // This pair scores 0.25, far below the limit, and is linked by force. It does not touch a, so
    // re-keying a must leave it alone.
    Edge *kept = f.data.compareAndLink(b, d, true);

    // a's picture changed: its pair with b falls to 0.5, the one with c rises
    // to 1 (kept with its old text until the caller re-links).
    static_cast<NodeColorFile *>(a)->featColor = hist({{1, 0.5f}, {2, 0.5f}});
    QList<Node *> partners;
    f.data.updateNodeKeys(a, partners);
    // The list receives the items whose pair with a was dropped, so c, which keeps its pair, is
    // not in it.
    QCOMPARE(partners, QList<Node *>{b});
    QVERIFY(!f.data.findEdge(a, b));
    Edge *ac = f.data.findEdge(a, c);
    QVERIFY(ac);
    QCOMPARE(ac->baValue, QByteArray("0.50"));
    QCOMPARE(f.data.findEdge(b, d), kept);
    QCOMPARE(f.data.nodeByPath(QStringLiteral("/p/a.png")), a);
    QVERIFY(f.data.tree().contains(a));
}

void TestDataColor::removeNodeUnfilesEverything()
{
    Files f;
    Node *a = f.add(QStringLiteral("/p/a.png"), hist({{1, 1.0f}}));
    Node *b = f.add(QStringLiteral("/p/b.png"), hist({{1, 1.0f}}));
    QVERIFY(f.data.compareAndLink(a, b, false));
    // Unfiles the item together with its pairs but does not delete it: from here on it is the
    // test's, hence the delete at the end.
    f.data.removeNode(a);
    QVERIFY(!f.data.tree().contains(a));
    QVERIFY(!f.data.holdsNode(a, SetAll));
    QVERIFY(!f.data.nodeByPath(QStringLiteral("/p/a.png")));
    QCOMPARE(f.data.edgeCount(SetAll), 0);
    QList<Node *> out;
    f.data.candidateNodes(b, out);
    QVERIFY(out.isEmpty());
    delete a;
}

void TestDataColor::clearResetsIds()
{
    Files f;
    Node *a = f.add(QStringLiteral("/p/a.png"), hist({{1, 1.0f}}));
    Node *b = f.add(QStringLiteral("/p/b.png"), hist({{1, 1.0f}}));
    QVERIFY(f.data.compareAndLink(a, b, false));
    f.data.clearCollection();
    QCOMPARE(f.data.nodeCount(SetAll), 0);
    QCOMPARE(f.data.edgeCount(SetAll), 0);
    QVERIFY(!f.data.isModified());
    // A cleared tree still has one bucket, not none.
    QCOMPARE(f.data.tree().countBuckets(), 1);
    QCOMPARE(f.data.newNodeId(), 0);
    QCOMPARE(f.data.newEdgeId(), 0);
}

void TestDataColor::buildIndex()
{
    // The loaders fill sNs directly and then index.
    struct Loaded : DataColorFile
    {
        using Data::bAbort;
        using Data::sNs;
    };
    // Mode 0 is a normal load, mode 1 an aborted one, and in mode 2 the items are in the map but
    // were never put into sNs. Only mode 0 may end up with an index.
    for (int mode = 0; mode < 3; ++mode) {
        Loaded data;
        QMap<int, Node *> items;
        for (int i = 0; i < 20; ++i) {
            Node *n = fileItem(i, QStringLiteral("/p/%1.png").arg(i), hist({{1, 1.0f}}));
            items.insert(i, n);
            if (mode != 2)
                data.appendNs(n);
        }
        data.bAbort = mode == 1;
        data.buildIndex(items);
        const bool indexed = mode == 0;
        QCOMPARE(data.tree().contains(items.value(0)), indexed);
        QCOMPARE(data.nodeByPath(QStringLiteral("/p/19.png")) != nullptr, indexed);
        QCOMPARE(data.tree().contains(items.value(19)), indexed);
        // In mode 2 the collection never got the items, so the test has to delete them. In the
        // other modes clearing the collection takes care of them.
        if (mode == 2)
            qDeleteAll(items);
        else
            data.clearCollection();
        data.bAbort = false;
        data.freeRetired();
    }
}

// The program runs without a GUI application object. The .moc include below is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDataColor)
#include "test_datacolor.moc"
