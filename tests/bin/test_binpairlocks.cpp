// Pairs of the byte folder collections under concurrent use: a pair is never
// filed under an item removed while it was being compared, and a search that
// runs while the user edits and the view sorts leaves every pair with the
// text of its two items. (Built with -fsanitize=thread, the second test is
// the race check of the pair texts.)
#include "BinSearchFixture.h"

#include "bin/BinPairParts.h"
#include "bin/ThreadBinDirFull.h"
#include "core/NodeBinDir.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>
#include <utility>

using namespace BinFixture;
using namespace BinSearchFixture;

namespace {

// A folder collection that removes one item from another thread while a
// pair is being made (the id of the new pair is drawn between comparing and
// filing). The removal finishes at once unless the maker holds the lock.
class RacingFull : public FullProbe
{
public:
    Node *victim = nullptr;
    std::unique_ptr<QThread> remover;

    int newEdgeId() override
    {
        if (Node *v = std::exchange(victim, nullptr)) {
            remover.reset(QThread::create([this, v] { removeNode(v); }));
            remover->start();
            remover->wait(200);
        }
        return FullProbe::newEdgeId();
    }
};

} // namespace

class TestBinPairLocks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void removedItemGetsNoPair_data();
    void removedItemGetsNoPair();
    void searchWithEditsAndSorts();

private:
    QTemporaryDir tmp;
};

void TestBinPairLocks::initTestCase()
{
    QVERIFY(tmp.isValid());
    useSettings(tmp.filePath(QStringLiteral("dust")));
}

void TestBinPairLocks::cleanupTestCase()
{
    IniMng::destroy();
}

void TestBinPairLocks::removedItemGetsNoPair_data()
{
    QTest::addColumn<bool>("throughLinker");
    QTest::newRow("compareAndLink") << false;
    QTest::newRow("pair step of a run") << true;
}

void TestBinPairLocks::removedItemGetsNoPair()
{
    QFETCH(bool, throughLinker);
    RacingFull d;
    NodeBinDir *a = addDir(d, QStringLiteral("/t/a"), {QStringLiteral("x.jpg")}, {tag(1)});
    NodeBinDir *b = addDir(d, QStringLiteral("/t/b"), {QStringLiteral("x.jpg")}, {tag(1)});
    QVERIFY(a && b);
    d.victim = a;
    if (throughLinker) {
        ThreadBinDirFull master(&d, {}, false);
        BinPairLinker linker(d, master);
        linker.link(a, b);
    } else {
        d.compareAndLink(a, b, false);
    }
    QVERIFY(d.remover);
    QVERIFY(d.remover->wait(5000));
    QCoreApplication::sendPostedEvents();

    // Either the pair was never made or the removal took it along.
    QVERIFY(!d.holdsNode(a, SetAll));
    QCOMPARE(d.mNEs.values(a).size() + d.mNEq.values(a).size(), 0);
    QCOMPARE(d.edgeCount(SetAll), 0);
    QVERIFY(d.neighbourNodes(b, SetS).isEmpty() && d.neighbourNodes(b, SetQ).isEmpty());
    d.clearCollection();
    d.freeRetired();
    delete a;
}

void TestBinPairLocks::searchWithEditsAndSorts()
{
    // 24 folders of two images each; images are shared by every fourth and
    // every third folder, so most folders have several partners.
    const QString root = tmp.filePath(QStringLiteral("tree"));
    auto build = [&](int round) {
        for (int k = 0; k < 24; ++k) {
            makeFolder(root, QStringLiteral("f%1").arg(k, 2, 10, QLatin1Char('0')),
                       {{QStringLiteral("a.jpg"), img(k % 4 + round)}, {QStringLiteral("b.jpg"), img(100 + k % 3)}});
        }
    };
    build(0);

    FullProbe d;
    QRandomGenerator rng(12);
    // The GUI side while a run goes on: renames that recompute pair texts,
    // sorts and kind runs, and reads of every text.
    auto meddle = [&](ThreadBinDirFull &m) {
        m.setConfig(config(3, 4));
        m.start();
        int rounds = 0;
        while (!m.isFinished() || rounds < 20) {
            ++rounds;
            QCoreApplication::processEvents();
            const int n = d.nodeCount(SetS);
            if (n > 0) {
                Node *item = d.nodeAt(int(rng.bounded(n)), SetS);
                NodeBinDir copy;
                d.copyNode(item, &copy);
                const QString from = copy.lFileNames.value(0);
                if (!from.isEmpty()) {
                    QString to = from == QLatin1String("a.jpg") ? QStringLiteral("c.jpg") : QStringLiteral("a.jpg");
                    d.renameFile(item, from, to);
                }
            }
            d.sortEdges(SetAll);
            int begin = 0, end = 0;
            d.edgeRangeOfKind(int(rng.bounded(6)), SetS, begin, end);
            for (Edge *e : d.edgeList(SetAll))
                d.pairText(e).size();
            if (m.isFinished() && rounds >= 20)
                break;
        }
        QVERIFY(m.wait(60000));
        QCoreApplication::sendPostedEvents();
    };

    // The masters live on the heap: a sanitizer build cannot see the join
    // inside QThread::wait, and a reused stack slot would read as a race.
    meddle(*std::make_unique<ThreadBinDirFull>(&d, QStringList{root}, false));
    QCOMPARE(d.nodeCount(SetS), 24);
    // Changed contents: the re-read re-files the items and re-texts pairs.
    build(1);
    meddle(*std::make_unique<ThreadBinDirFull>(&d, QStringList{root}, true));

    // Every filed pair joins two held items and carries their comparison.
    QVERIFY(d.edgeCount(SetS) > 0);
    for (Edge *e : d.edgeList(SetAll)) {
        QList<Node *> ends;
        d.nodesOfEdge(e, ends);
        QCOMPARE(ends.size(), 2);
        QVERIFY(d.holdsNode(ends.at(0), SetS) && d.holdsNode(ends.at(1), SetS));
        QCOMPARE(d.pairText(e), d.compareKeys(ends.at(0), ends.at(1)));
    }
    d.clearCollection();
    d.freeRetired();
}

QTEST_GUILESS_MAIN(TestBinPairLocks)
#include "test_binpairlocks.moc"
