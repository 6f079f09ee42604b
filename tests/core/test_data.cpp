// The collection base: filing pairs, queries, removal, mode codes.
#include "DataTestCollection.h"

#include "app/IniMng.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The code 3 is the one modeCodeByExactClass expects from modeId, and it is also why a later try
// to register the same class with 6 must be refused there.
KIVO_REGISTER_DATA_MODE(TestCollection, 3);

namespace {

// Has no mode code of its own on purpose: it shows that a lookup goes by the exact class, giving 0
// here although the base class has 3.
class DerivedCollection : public TestCollection
{
};

// Its answer to isDirMode depends on the DP_SIM_VAL_SINGLE setting, false while it is on and true
// while it is off.
class TestPlainCheckCollection : public TestCollection
{
};
KIVO_REGISTER_DATA_MODE(TestPlainCheckCollection, 5);

// std::less gives a total order even for pointers to unrelated objects, which a bare < does not
// promise. Equal neighbours pass too, so callers that care about duplicates also check the size.
bool ascending(const QList<Node *> &l)
{
    return std::is_sorted(l.cbegin(), l.cend(), std::less<Node *>());
}

} // namespace

class TestData : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and data row. The settings are shared by the whole process,
    // and removeEdgeHonoursProtectedLevels leaves 256 behind after its last row.
    void init()
    {
        IniMng::instance()->setInt(EDGE_LEVEL_DEF, 1);
    }

    // Pair ids are drawn between item ids to show two separate counters: with a shared one the
    // first newEdgeId would give 2 instead of 0.
    void idsCountUpIndependently()
    {
        TestCollection d;
        QCOMPARE(d.newNodeId(), 0);
        QCOMPARE(d.newNodeId(), 1);
        QCOMPARE(d.newEdgeId(), 0);
        QCOMPARE(d.newEdgeId(), 1);
        QCOMPARE(d.newNodeId(), 2);
    }

    // The set numbers are 1 for the collection's own items, 2 for added ones and 0 for an item in
    // neither set. Two own items file the pair in sEs, exactly one own item files it in sEq, and
    // without an own item it is filed nowhere. So own+unfiled gives 2, while added+added gives 0.
    void filingFollowsOwnership_data()
    {
        QTest::addColumn<int>("setA");
        QTest::addColumn<int>("setB");
        QTest::addColumn<int>("filedIn"); // 1 sEs, 2 sEq, 0 nowhere
        QTest::newRow("own+own") << 1 << 1 << 1;
        QTest::newRow("own+added") << 1 << 2 << 2;
        QTest::newRow("added+own") << 2 << 1 << 2;
        QTest::newRow("own+unfiled") << 1 << 0 << 2;
        QTest::newRow("added+added") << 2 << 2 << 0;
        QTest::newRow("unfiled+unfiled") << 0 << 0 << 0;
    }
    void filingFollowsOwnership()
    {
        QFETCH(int, setA);
        QFETCH(int, setB);
        QFETCH(int, filedIn);
        TestCollection d;
        Node *a = d.add(setA, "/p/a");
        Node *b = d.add(setB, "/p/b");
        // Set by hand so that the check below can see addEdge clear it.
        d.bEdgeSorted = true;
        auto *e = new Edge(d.newEdgeId(), "1:1:1", 1);
        d.addEdge(a, b, e);

        // The two flags and the memory count change in every row, also where the pair ends up
        // filed nowhere.
        QVERIFY(d.bModified);
        QVERIFY(!d.bEdgeSorted);
        QCOMPARE(d.nEdgeMem, qint64(e->memorySize()));
        QCOMPARE(d.sEs.size(), filedIn == 1 ? 1 : 0);
        QCOMPARE(d.sEq.size(), filedIn == 2 ? 1 : 0);
        // The index holds one entry for each end, so a single filed pair gives a size of 2.
        QCOMPARE(d.mNEs.size(), filedIn == 1 ? 2 : 0);
        QCOMPARE(d.mNEq.size(), filedIn == 2 ? 2 : 0);
        QCOMPARE(d.containsEdge(e, SetAll), filedIn != 0);
        QCOMPARE(d.edgeBetween(a, b, SetAll) == e, filedIn != 0);
        if (filedIn == 0)
            delete e; // a pair filed nowhere stays its creator's
        else
            QCOMPARE(d.edgeSetOf(a, b), filedIn);
    }

    // The newer pair is linked with its ends swapped, so the lookup has to ignore their order. Of
    // a's three pairs the first one shared with b is taken; the older one is hidden behind it.
    void edgeBetweenPicksNewestSharedPair()
    {
        TestCollection d;
        Node *a = d.add(SetS, "/a");
        Node *b = d.add(SetS, "/b");
        Node *c = d.add(SetS, "/c");
        Edge *older = d.link(a, b);
        d.link(a, c);
        Edge *newer = d.link(b, a);
        // One item's pairs come newest first (as Qt 4's multimap gave them).
        QCOMPARE(d.mNEs.values(a), (QList<Edge *>{newer, d.edgeBetween(a, c, SetS), older}));
        QCOMPARE(d.edgeBetween(a, b, SetAll), newer);
        // Both ends are own items, so the pairs are in sEs and a search limited to the added set
        // finds nothing.
        QCOMPARE(d.edgeBetween(a, b, SetQ), nullptr);
        QCOMPARE(d.edgeBetween(b, c, SetAll), nullptr);
    }

    // The pair index answers "the pair between x and y" from a table of its
    // own; after any sequence of filings and removals it answers as the
    // items' own pair lists do (the newest pair of y that x also holds),
    // self pairs and pairs filed under three items included.
    void pairBetweenFollowsRemovals_data()
    {
        // Fixed seeds replay the same sequence of steps on each run, so a reported step number can
        // be reached again.
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void pairBetweenFollowsRemovals()
    {
        QFETCH(quint32, seed);
        QRandomGenerator gen(seed);
        // Only six items, so that several pairs between the same two are common and the newest one
        // really has to be chosen.
        std::vector<std::unique_ptr<Node>> nodes;
        for (int i = 0; i < 6; ++i)
            nodes.push_back(std::make_unique<Node>());
        // Keeps each pair alive to the end of the run, also after the index has dropped it. No
        // later pair can then reuse its address and be mistaken for the old one.
        std::vector<std::unique_ptr<Edge>> edges;
        DataPairIndex index;
        auto node = [&] { return nodes.at(size_t(gen.bounded(int(nodes.size())))).get(); };
        // For x == y: a pair filed twice under the item.
        auto reference = [&](Node *x, Node *y) -> Edge * {
            // The slow but plain answer: go through y's pairs newest first and return the first
            // that x holds too.
            const QList<Edge *> ofX = index.values(x);
            for (Edge *e : index.values(y)) {
                // With x == y contains would be true for every pair of the item, so a self pair is
                // told by its second entry.
                if (x == y ? ofX.count(e) > 1 : ofX.contains(e))
                    return e;
            }
            return nullptr;
        };
        for (int step = 0; step < 400; ++step) {
            const int op = gen.bounded(10);
            // An empty index files a pair whatever was drawn, because the branches below pick from
            // its keys and need at least one. Of ten draws four file, two drop an entry, two drop
            // a pair and one drops an item. The last clears once in twenty, so about one step in
            // 200.
            if (op < 4 || index.isEmpty()) { // file a pair under two items (maybe one item twice)
                edges.push_back(std::make_unique<Edge>(step, "1:1", 1));
                Node *a = node();
                // One time in eight the item is paired with itself, besides the times node()
                // happens to draw it twice.
                Node *b = gen.bounded(8) == 0 ? a : node();
                index.insert(a, edges.back().get());
                index.insert(b, edges.back().get());
                if (gen.bounded(12) == 0) // a damaged file files it once more
                    index.insert(node(), edges.back().get());
            } else if (op < 6) { // one entry goes
                Node *n = node();
                const QList<Edge *> of = index.values(n);
                if (!of.isEmpty())
                    index.remove(n, of.at(gen.bounded(int(of.size()))));
            } else if (op < 8) { // a pair goes wholly
                const QList<Node *> keys = index.keys();
                // Both draws count on a range of at least one: the index is not empty here, and an
                // item listed as a key has a pair.
                const QList<Edge *> of = index.values(keys.at(gen.bounded(int(keys.size()))));
                index.removeEdge(of.at(gen.bounded(int(of.size()))));
            } else if (op < 9) { // an item goes with its pairs
                index.remove(node());
            } else if (gen.bounded(20) == 0) {
                index.clear();
            }
            // All 36 ordered combinations are compared after each step, self pairs included, so a
            // failure names the very step that broke the table.
            for (const auto &x : nodes) {
                for (const auto &y : nodes) {
                    if (index.between(x.get(), y.get()) != reference(x.get(), y.get()))
                        QFAIL(qPrintable(QStringLiteral("step %1: the pair between two items is wrong").arg(step)));
                }
            }
        }
    }

    // Both items have a pair with s but none with each other: a shared neighbour must not pass for
    // a shared pair.
    void edgeBetweenOfTwoAddedItemsIsNull()
    {
        TestCollection d;
        Node *a = d.add(SetQ, "/a");
        Node *b = d.add(SetQ, "/b");
        Node *s = d.add(SetS, "/s");
        d.link(a, s);
        d.link(b, s);
        QCOMPARE(d.edgeBetween(a, b, SetAll), nullptr);
        QVERIFY(d.edgeBetween(a, s, SetAll));
    }

    // A pair is removed when its level is at or below EDGE_LEVEL_DEF and kept when it is above.
    // Level 200 read as a signed byte would be -56 and slip under 1. A limit of 256 cut to a byte
    // would be 0 and keep level 255.
    void removeEdgeHonoursProtectedLevels_data()
    {
        QTest::addColumn<int>("levelDef");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("removed");
        QTest::newRow("default") << 1 << 1 << true;
        QTest::newRow("lowered") << 1 << 0 << true;
        QTest::newRow("raised") << 1 << 2 << false;
        QTest::newRow("200 is not negative") << 1 << 200 << false;
        QTest::newRow("255 under 256") << 256 << 255 << true;
    }
    void removeEdgeHonoursProtectedLevels()
    {
        QFETCH(int, levelDef);
        QFETCH(int, level);
        QFETCH(bool, removed);
        IniMng::instance()->setInt(EDGE_LEVEL_DEF, levelDef);
        TestCollection d;
        Node *a = d.add(SetS, "/a");
        Node *b = d.add(SetQ, "/b");
        Edge *e = d.link(a, b, level);
        d.bEdgeSorted = true;

        // The ends are given in the opposite order to link, which must not matter.
        QCOMPARE(d.removeEdge(b, a, SetAll), removed);
        QCOMPARE(d.edgeBetween(a, b, SetAll) == nullptr, removed);
        QCOMPARE(d.containsEdge(e, SetQ), !removed);
        QCOMPARE(d.mNEq.size(), removed ? 0 : 2);
        // Only a real change may clear the flag; a refused removal leaves the order as it was.
        QCOMPARE(d.bEdgeSorted, !removed);
        // A removed pair is retired, not freed at once.
        QCOMPARE(d.retiredCount(), removed ? 1 : 0);
        // Where the pair was removed, e is freed by this call, so the checks that use it stand
        // above.
        QCOMPARE(d.freeRetired(), removed ? 1 : 0);
        // False in every row for one of two reasons: the pair is already gone, or its level still
        // protects it.
        QCOMPARE(d.removeEdge(a, b, SetAll), false);
    }

    void removeEdgeIsOneLookupAndChange()
    {
        // Two threads removing the same pairs: each pair is removed (and
        // retired) exactly once.
        TestCollection d;
        QList<Node *> nodes;
        // A chain of 201 items has 200 neighbouring couples, which is the number expected below.
        for (int i = 0; i < 201; ++i)
            nodes << d.add(SetS, QStringLiteral("/n%1").arg(i));
        for (int i = 0; i + 1 < nodes.size(); ++i)
            d.link(nodes.at(i), nodes.at(i + 1));
        std::atomic<int> removed{0};
        // Both threads walk the same couples in the same order, so they often meet on one pair.
        // Were lookup and removal two steps, both could find the pair and the sum would exceed
        // 200.
        auto work = [&] {
            for (int i = 0; i + 1 < nodes.size(); ++i)
                removed += d.removeEdge(nodes.at(i), nodes.at(i + 1), SetAll) ? 1 : 0;
        };
        std::unique_ptr<QThread> t1(QThread::create(work));
        std::unique_ptr<QThread> t2(QThread::create(work));
        t1->start();
        t2->start();
        // Both threads must have ended before the counts are read, and before the locals that work
        // holds by reference go away.
        t1->wait();
        t2->wait();
        QCOMPARE(removed.load(), 200);
        QCOMPARE(d.retiredCount(), 200);
        QCOMPARE(d.edgeCount(SetAll), 0);
        QVERIFY(d.mNEs.isEmpty());
    }

    // With SetAll the positions run through the own items first and go on with the added ones. Two
    // own items make position 2 the first added one, and position 3 is past the end. Positions out
    // of range, negative ones included, give null.
    void positionalAccessRunsOverBothSets()
    {
        TestCollection d;
        Node *s0 = d.add(SetS, "/s0");
        Node *s1 = d.add(SetS, "/s1");
        Node *q0 = d.add(SetQ, "/q0");
        QCOMPARE(d.nodeAt(1, SetAll), s1);
        QCOMPARE(d.nodeAt(2, SetAll), q0);
        QCOMPARE(d.nodeAt(3, SetAll), nullptr);
        QCOMPARE(d.nodeAt(0, SetQ), q0);
        QCOMPARE(d.nodeAt(1, SetQ), nullptr);
        QCOMPARE(d.nodeAt(-1, SetS), nullptr);
        QCOMPARE(d.nodeCount(SetAll), 3);
        // The first pair joins two own items and the second an own and an added one, so they land
        // in different sets and take positions 0 and 1 of the whole.
        Edge *es = d.link(s0, s1);
        Edge *eq = d.link(s0, q0);
        QCOMPARE(d.edgeAt(1, SetAll), eq);
        QCOMPARE(d.edgeAt(0, SetS), es);
        QCOMPARE(d.edgeAt(2, SetAll), nullptr);
        QCOMPARE(d.edgeList(SetAll), (QList<Edge *>{es, eq}));
    }

    void neighboursAndPairsOfItems()
    {
        TestCollection d;
        Node *a = d.add(SetS, "/a");
        Node *b = d.add(SetS, "/b");
        Node *c = d.add(SetS, "/c");
        Node *q = d.add(SetQ, "/q");
        Node *lone = d.add(SetS, "/lone");
        Edge *ab = d.link(a, b);
        Edge *ac = d.link(a, c);
        d.link(a, a);
        Edge *aq = d.link(q, a);
        d.link(c, b);

        QVERIFY(d.neighbourNodes(lone, SetAll).isEmpty());
        const QList<Node *> all = d.neighbourNodes(a, SetAll);
        // These are b, c and q: the self pair does not make a its own neighbour.
        QCOMPARE(all.size(), 3);
        QVERIFY(!all.contains(a));
        QVERIFY(all.contains(b) && all.contains(c) && all.contains(q));
        QVERIFY(ascending(all));
        QCOMPARE(d.neighbourNodes(a, SetQ), QList<Node *>{q});

        // ab is filed under both items asked for and must still be listed once; aq is left out
        // because it belongs to the added set.
        const QList<Edge *> shared = d.edgesOfNodes({a, b}, SetS);
        QCOMPARE(shared.count(ab), 1);
        QCOMPARE(shared.size(), 4); // ab, ac, aa, cb
        QVERIFY(std::is_sorted(shared.cbegin(), shared.cend(), std::less<Edge *>()));
        QCOMPARE(d.edgesOfNodes({a}, SetAll).count(aq), 1);

        QList<Node *> ends;
        d.edgeNodes(aq, ends);
        QCOMPARE(ends.size(), 2);
        QVERIFY(ends.contains(a) && ends.contains(q) && ascending(ends));
        d.edgeNodes(ac, ends);
        QVERIFY(ends.contains(a) && ends.contains(c));
        // Never filed, so it has no ends, and the list still holding those of ac must come back
        // empty.
        Edge stray;
        d.edgeNodes(&stray, ends);
        QVERIFY(ends.isEmpty());
    }

    void removeFromNodeListTakesAddedFirst()
    {
        TestCollection d;
        Node *a = d.add(SetS, "/a");
        Node *b = d.add(SetQ, "/b");
        Node *outside = d.add(0, "/x");
        // An item in neither set is passed over, and both filed items stay.
        d.removeFromNodeList(outside);
        QCOMPARE(d.nodeCount(SetAll), 2);
        d.removeFromNodeList(b);
        QVERIFY(!d.containsNode(b, SetAll));
        QVERIFY(d.containsNode(a, SetS));
        d.loose << b;
    }

    void unfileNodeDropsEverythingOfTheItem()
    {
        TestCollection d;
        Node *a = d.add(SetS, "/a");
        Node *b = d.add(SetS, "/b");
        Node *q = d.add(SetQ, "/q");
        d.link(a, b);
        d.link(a, a);
        d.link(q, a);
        Edge *bq = d.link(b, q);
        // Linking has set the flag, so it is reset to show that removeNode sets it itself.
        d.bModified = false;

        d.removeNode(a);
        QVERIFY(!d.containsNode(a, SetAll));
        QVERIFY(!d.containsPath("/a"));
        QVERIFY(d.bModified);
        // The pairs of a lay in both sets: ab and the self pair in sEs, qa in sEq. Only bq is
        // left, with its two entries in mNEq.
        QCOMPARE(d.edgeList(SetAll), QList<Edge *>{bq});
        QCOMPARE(d.mNEs.size(), 0);
        QCOMPARE(d.mNEq.size(), 2);
        QCOMPARE(d.retiredCount(), 3); // its three pairs; the item is the caller's
        d.retireNode(a);
        // The three pairs and now the item as well, 3 + 1 = 4.
        QCOMPARE(d.freeRetired(), 4);
    }

    void clearDataReturnsToStart()
    {
        TestCollection d;
        Node *a = d.add(SetS, "/a");
        d.link(a, d.add(SetQ, "/q"));
        d.setDirBase("/base");
        d.baCacheKey = "ab";
        d.clearData();
        QCOMPARE(d.nodeCount(SetAll), 0);
        QCOMPARE(d.edgeCount(SetAll), 0);
        QVERIFY(d.mPathNode.isEmpty() && d.mNEq.isEmpty());
        QVERIFY(d.dirBase().isEmpty() && d.isCacheKeyEmpty() && !d.isModified());
        QCOMPARE(d.nEdgeMem, qint64(0));
        QCOMPARE(d.newNodeId(), 0);
        // clearData retires what it drops: two items and one pair wait here to be freed.
        QCOMPARE(d.freeRetired(), 3);
    }

    void copyAndUpdateGoThroughMerge()
    {
        TestCollection d;
        auto *stored = d.add(SetS, "/a");
        stored->bChanged = false;
        NodeBinDir copy;
        // Mind the directions: copyNode writes to its second argument, while updateNode reads from
        // it and writes to its first.
        d.copyNode(stored, &copy);
        QCOMPARE(copy.strPath, QStringLiteral("/a"));
        QCOMPARE(copy.lMd5s, stored->lMd5s);
        copy.lFileNames = {QStringLiteral("b.jpg")};
        d.updateNode(stored, &copy);
        QCOMPARE(stored->lFileNames, copy.lFileNames);
        QVERIFY(stored->bChanged);
    }

    void modeCodeByExactClass()
    {
        TestCollection d;
        DerivedCollection derived;
        TestPlainCheckCollection plain;
        QCOMPARE(modeId(&d), 3);
        QCOMPARE(modeId(&derived), 0);
        QCOMPARE(modeId(nullptr), 0);
        QVERIFY(isDirMode(&d));
        QVERIFY(!isDirMode(&derived));
        IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, true);
        QVERIFY(!isDirMode(&plain));
        IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, false);
        QVERIFY(isDirMode(&plain));
        // A refused registration must leave no trace, which the last check confirms for
        // DerivedCollection. Repeating the code a class already has counts as success.
        QVERIFY(!registerDataMode(typeid(DerivedCollection), 7)); // no such collection
        QVERIFY(!registerDataMode(typeid(TestCollection), 6));    // has a code
        QVERIFY(registerDataMode(typeid(TestCollection), 3));
        QCOMPARE(modeId(&derived), 0);
    }

    void hexKey()
    {
        // The length is passed because the data starts with a zero byte, at which a plain string
        // would end.
        QCOMPARE(toHexKey(QByteArray("\x00\xab", 2)), QByteArray("00ab"));
        QCOMPARE(toHexKey(QByteArray()), QByteArray());
        QCOMPARE(toHexKey(QByteArray(16, char(0xff))).size(), 32);
    }
};

// Starts the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestData)
#include "test_data.moc"
