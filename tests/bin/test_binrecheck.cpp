// The byte folder item rechecks (full and plain check) on temporary trees:
// vanished and emptied folders leave, changed ones are re-read and relinked,
// unchanged ones stay silent; which items a start index skips; the plain
// check's own rules.
#include "BinSearchFixture.h"

#include "app/AuxPath.h"
#include "bin/ThreadBinDirFull.h"
#include "bin/ThreadBinDirFullReNode.h"
#include "bin/ThreadBinDirPlain.h"
#include "bin/ThreadBinDirPlainReNode.h"

#include <QTest>

#include <atomic>

using namespace BinFixture;
using namespace BinSearchFixture;

namespace {

template <class Search>
bool search(Data &d, const QString &root)
{
    Search m(&d, {root}, false);
    m.setConfig(config());
    return runToEnd(m) && m.completed();
}

Node *item(Data &d, const QString &path)
{
    return d.nodeByPath(absoluteCleanPath(path));
}

// Asks its run to stop at the first comparison after arm().
class StoppingProbe : public FullProbe
{
public:
    void arm(PipelineMaster *m) { pMaster = m; }
    QByteArray compareKeys(Node *a, Node *b) override
    {
        if (PipelineMaster *m = pMaster.exchange(nullptr))
            m->slotStop();
        return FullProbe::compareKeys(a, b);
    }

private:
    std::atomic<PipelineMaster *> pMaster{nullptr};
};

} // namespace

class TestBinRecheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { IniMng::destroy(); }
    void init();
    void fullRecheckFollowsTheDisk();
    void startIndexSkipsTheHighestIndexes();
    void givenListWithStartIndex();
    void plainRecheck();
    void stopKeepsARelinkedItemsPairs();

private:
    QTemporaryDir tmp;
    QString root;
};

void TestBinRecheck::initTestCase()
{
    QVERIFY(tmp.isValid());
    useSettings(QString());
}

void TestBinRecheck::init()
{
    root = absoluteCleanPath(tmp.filePath(QString::fromLatin1(QTest::currentTestFunction())));
    QDir(root).removeRecursively();
    QDir().mkpath(root);
}

void TestBinRecheck::fullRecheckFollowsTheDisk()
{
    makeFolder(root, "A", {{"a.jpg", img(1)}, {"b.jpg", img(2)}});
    makeFolder(root, "B", {{"a.jpg", img(1)}});
    makeFolder(root, "Gone", {{"g.jpg", img(1)}});
    makeFolder(root, "Empty", {{"e.jpg", img(5)}});
    makeFolder(root, "Same", {{"s.jpg", img(6)}});
    FullProbe d;
    QVERIFY(search<ThreadBinDirFull>(d, root));
    QCOMPARE(d.nodeCount(SetAll), 5);
    Node *a = item(d, root + "/A");
    Node *b = item(d, root + "/B");
    Node *gone = item(d, root + "/Gone");
    Node *empty = item(d, root + "/Empty");
    Node *same = item(d, root + "/Same");
    QVERIFY(d.edgeBetween(a, b, SetS));

    QVERIFY(QDir(root + "/Gone").removeRecursively());
    QVERIFY(QFile::remove(root + "/Empty/e.jpg"));
    QVERIFY(writeFile(root + "/A/notes.txt", "text")); // every file counts here

    ThreadBinDirFullReNode m(&d, {}, 0);
    m.setConfig(config(1, 1));
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QCOMPARE(QSet<Node *>(log.deletedNodes.cbegin(), log.deletedNodes.cend()), (QSet<Node *>{gone, empty, a}));
    QCOMPARE(log.deletedNodes.size(), 3);
    QVERIFY(!d.holdsNode(gone, SetAll));
    QVERIFY(!d.holdsNode(empty, SetAll));
    QVERIFY(d.holdsNode(same, SetAll));
    // A was re-read and relinked.
    QVERIFY(d.holdsNode(a, SetS));
    QCOMPARE(names(a), (QStringList{"a.jpg", "b.jpg", "notes.txt"}));
    QCOMPARE(md5s(a), (QList<QByteArray>{md5(img(1)), md5(img(2)), md5("text")}));
    Edge *e = d.edgeBetween(a, b, SetS);
    QVERIFY(e);
    QCOMPARE(log.newEdges, QList<Edge *>{e});
    QCOMPARE(d.edgeCount(SetAll), 1);
    QCOMPARE(log.ranges, QList<int>{5});
    QCOMPARE(m.progVal(), 5);
    QCOMPARE(d.retiredCount() >= 2, true); // the removed items wait for the view

    // Nothing changed since: only progress.
    ThreadBinDirFullReNode again(&d, {}, 0);
    again.setConfig(config());
    SignalLog log2(again);
    QVERIFY(runToEnd(again));
    QCOMPARE(log2.pairSignals(), 0);
    QVERIFY(log2.deletedNodes.isEmpty());
    QCOMPARE(again.progVal(), 3);
}

void TestBinRecheck::startIndexSkipsTheHighestIndexes()
{
    // Ten items whose folders do not exist: every visited one is removed.
    FullProbe d;
    QList<Node *> items;
    for (int i = 0; i < 10; ++i)
        items << addDir(d, root + QStringLiteral("/none%1").arg(i), {"x.jpg"}, {tag(i + 1)});
    ThreadBinDirFullReNode m(&d, {}, 3);
    m.setConfig(config());
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QCOMPARE(log.values.first(), 3);
    QCOMPARE(log.ranges, QList<int>{10});
    QCOMPARE(m.progVal(), 11); // the end marker counts too
    QCOMPARE(log.deletedNodes, (QList<Node *>{items[6], items[5], items[4], items[3], items[2], items[1], items[0]}));
    QCOMPARE(d.nodeCount(SetAll), 3);
    for (int i = 7; i < 10; ++i)
        QVERIFY(d.holdsNode(items[i], SetAll));
}

void TestBinRecheck::givenListWithStartIndex()
{
    makeFolder(root, "A", {{"a.jpg", img(1)}});
    FullProbe d;
    QVERIFY(search<ThreadBinDirFull>(d, root));
    Node *a = item(d, root + "/A");
    Node *skipped = addDir(d, root + "/skipped", {"x.jpg"}, {tag(1)});
    Node *gone = addDir(d, root + "/gone", {"x.jpg"}, {tag(2)});
    ThreadBinDirFullReNode m(&d, {skipped, nullptr, a, gone}, 1);
    m.setConfig(config());
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QCOMPARE(log.values.first(), 1);
    QCOMPARE(log.ranges, QList<int>{4});
    QCOMPARE(m.progVal(), 4);
    QCOMPARE(log.deletedNodes, QList<Node *>{gone});
    QVERIFY(d.holdsNode(skipped, SetAll)); // before the start index: untouched
    QVERIFY(d.holdsNode(a, SetAll));
}

void TestBinRecheck::plainRecheck()
{
    makeFolder(root, "P", {{"a.jpg", img(1)}, {"b.jpg", img(2)}});
    makeFolder(root, "Q", {{"a.jpg", img(1)}, {"c.jpg", img(3)}});
    makeFolder(root, "T", {{"t.jpg", img(7)}});
    makeFolder(root, "E", {{"e.jpg", img(8)}});
    makeFolder(root, "L", {{"l.jpg", img(9)}, {"m.jpg", img(4)}});
    PlainProbe d;
    QVERIFY(search<ThreadBinDirPlain>(d, root));
    Node *p = item(d, root + "/P");
    Node *q = item(d, root + "/Q");
    Node *t = item(d, root + "/T");
    Node *e = item(d, root + "/E");
    Node *l = item(d, root + "/L");
    QVERIFY(d.edgeBetween(p, q, SetS));

    // T now holds only a text file: still an item. E is emptied. P gets a
    // new later file. L changes only a later file's bytes: that is no change.
    QVERIFY(QFile::remove(root + "/T/t.jpg"));
    QVERIFY(writeFile(root + "/T/t.txt", "text"));
    QVERIFY(QFile::remove(root + "/E/e.jpg"));
    QVERIFY(writeFile(root + "/P/c.jpg", img(3)));
    QVERIFY(writeFile(root + "/L/m.jpg", img(5)));

    ThreadBinDirPlainReNode m(&d, {}, 0);
    m.setConfig(config());
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QVERIFY(d.holdsNode(t, SetAll));
    QCOMPARE(names(t), QStringList{"t.txt"});
    QVERIFY(!d.holdsNode(e, SetAll));
    QVERIFY(!log.deletedNodes.contains(l));
    QCOMPARE(names(p), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    QCOMPARE(md5s(p), (QList<QByteArray>{md5(img(1)), md5(img(2)), md5(img(3))})); // every file hashed
    Edge *pq = d.edgeBetween(p, q, SetS);
    QVERIFY(pq);
    QVERIFY(log.newEdges.contains(pq));
    QCOMPARE(m.progVal(), 5);
}


void TestBinRecheck::stopKeepsARelinkedItemsPairs()
{
    // Three folders share one image; A changes, so the recheck takes it out
    // with its two pairs and relinks it. A stop during that relink must not
    // leave A with one pair.
    for (const char *name : {"A", "B", "C"})
        makeFolder(root, name, {{"a.jpg", img(1)}});
    StoppingProbe d;
    QVERIFY(search<ThreadBinDirFull>(d, root));
    Node *a = item(d, root + "/A");
    QVERIFY(a);
    QCOMPARE(d.edgeCount(SetAll), 3);
    QVERIFY(writeFile(root + "/A/b.jpg", img(2)));

    ThreadBinDirFullReNode m(&d, {a}, 0);
    m.setConfig(config());
    d.arm(&m);
    QVERIFY(runToEnd(m));
    QVERIFY(d.holdsNode(a, SetS));
    QCOMPARE(md5s(a), (QList<QByteArray>{md5(img(1)), md5(img(2))}));
    QCOMPARE(d.edgeCount(SetAll), 3);
    QVERIFY(d.edgeBetween(a, item(d, root + "/B"), SetAll));
    QVERIFY(d.edgeBetween(a, item(d, root + "/C"), SetAll));
}

QTEST_GUILESS_MAIN(TestBinRecheck)
#include "test_binrecheck.moc"
