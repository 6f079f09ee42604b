// The pair rebuild over the folder, plain-folder and group collections:
// items relinked per digest with each pair compared once, vanished items
// removed once, progress and start index, the unreadable-file digest, pairs
// the collection does not compare, and another collection class plugged in.
#include "BinSearchFixture.h"

#include "bin/BinRebuildKeys.h"
#include "bin/DataBinFile.h"
#include "bin/ThreadBinReEdge.h"

#include <QTest>

#include <memory>

using namespace BinFixture;
using namespace BinSearchFixture;

namespace {

// Travels through the data tables as an int column, so rows cast it with int() and the helpers
// take an int.
enum Mode { Full, Plain, Group };

// The caller owns the collection and must keep it alive longer than the rebuild, which gets only a
// raw pointer. Group has no case of its own: it falls to the default, as would a value outside the
// enum.
std::unique_ptr<DataBinKeyed> collection(int mode)
{
    switch (mode) {
    case Full: return std::make_unique<FullProbe>();
    case Plain: return std::make_unique<PlainProbe>();
    default: return std::make_unique<GroupProbe>();
    }
}

// An item of the collection's class with one name per digest; its folder is
// made on disk unless it is to be missing.
Node *addItem(DataBinKeyed &d, int mode, const QString &path, const QList<QByteArray> &md5s, bool onDisk = true,
              int set = 1)
{
    // Only the folder itself is made, never the files named below, so these tests depend on
    // whether the folder exists and not on file contents.
    if (onDisk)
        QDir().mkpath(path);
    QList<QString> names;
    // Names follow the digest's position: two digests give 0.jpg and 1.jpg, which keeps both lists
    // the same length. Items with equally many digests therefore have equal names too.
    for (int i = 0; i < md5s.size(); ++i)
        names.append(QStringLiteral("%1.jpg").arg(i));
    // The cast gives both branches of the conditional the common type Node *.
    Node *n = mode == Group ? static_cast<Node *>(new NodeBinGroup(d.newNodeId(), path, names, md5s, 1))
                            : new NodeBinDir(d.newNodeId(), path, names, md5s, 1);
    // A refused item still belongs to this function, so it is deleted here. Callers get null and
    // must check it before use.
    if (!d.addNode(n, set)) {
        delete n;
        return nullptr;
    }
    return n;
}

// A collection class the rebuild does not know until it is registered.
class OtherData : public Data
{
public:
    // Declared without override, so a caller holding only a Data pointer can't reach it. The
    // registration below names the class as its template argument for that reason.
    QList<QByteArray> uniqueKeys() const { return {tag(1), tag(2), tag(3)}; }
    QList<Node *> candidatesOf(Node *) override { return {}; }
    bool isSimilar(Node *, Node *, QByteArray &) override { return false; }
};

// The file collection, cleared when it ends.
class FileColl : public DataBinFile
{
public:
    ~FileColl() override { clearCollection(); }
};

// A class of its own, so that a collection whose type was not registered can be run, although it
// inherits three digests.
class UnknownData : public OtherData
{
};

} // namespace

class TestBinReEdge : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase() { IniMng::destroy(); }
    void relinksEachPairOnce_data();
    void relinksEachPairOnce();
    void fileCollectionRelinks();
    void startIndexBeyondTheDigests();
    void vanishedItemRemovedOnce_data();
    void vanishedItemRemovedOnce();
    void unreadableDigestPairsNothing();
    void pairWithAnAddedItemKeepsItsText();
    void otherCollectionClassPlugsIn();

private:
    QTemporaryDir tmp;
    QString root;
};

void TestBinReEdge::initTestCase()
{
    QVERIFY(tmp.isValid());
}

// Runs before each test function and each data row, so rows share neither settings nor a folder.
void TestBinReEdge::init()
{
    useSettings(QString());
    // The data tag is null for tests without rows and then adds nothing. With the row "plain
    // folder" the name ends in "plainfolder".
    root = tmp.filePath(QString::fromLatin1(QTest::currentTestFunction()) +
                        QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(' ')));
    QDir(root).removeRecursively();
}

void TestBinReEdge::relinksEachPairOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("folder") << int(Full);
    QTest::newRow("plain folder") << int(Plain);
    QTest::newRow("group") << int(Group);
}

void TestBinReEdge::relinksEachPairOnce()
{
    QFETCH(int, mode);
    std::unique_ptr<DataBinKeyed> d = collection(mode);
    // Three items under tag 1, also sharing tag 2; a fourth on its own.
    Node *a = addItem(*d, mode, root + "/a", {tag(1), tag(2)});
    Node *b = addItem(*d, mode, root + "/b", {tag(1), tag(2)});
    Node *c = addItem(*d, mode, root + "/c", {tag(1), tag(2)});
    Node *lone = addItem(*d, mode, root + "/lone", {tag(9)});
    QVERIFY(a && b && c && lone);

    ThreadBinReEdge m(d.get(), {}, 0);
    m.setConfig(config(1, 1));
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    // Three items make three pairs. Where the class indexes both tags, the pairs meet under tag 1
    // and again under tag 2, six meetings in all, yet only three edges may be made and signalled.
    QCOMPARE(d->edgeCount(SetAll), 3);
    QCOMPARE(log.newEdges.size(), 3);
    for (auto [x, y] : {qMakePair(a, b), qMakePair(a, c), qMakePair(b, c)}) {
        Edge *e = d->edgeBetween(x, y, SetS);
        QVERIFY(e);
        QVERIFY(log.newEdges.contains(e));
        QCOMPARE(e->baValue, QByteArray("1:1:0"));
    }
    // Progress counts distinct digests, not items or pairs. The number is asked of the collection,
    // so the check holds whichever digests a class indexes.
    const int keys = int(d->uniqueKeys().size());
    QCOMPARE(log.ranges, QList<int>{keys});
    QCOMPARE(m.progVal(), keys);

    // Nothing changed: a second rebuild finds every pair as it is.
    ThreadBinReEdge again(d.get(), {}, 0);
    again.setConfig(config());
    SignalLog log2(again);
    QVERIFY(runToEnd(again));
    QCOMPARE(log2.pairSignals(), 0);
    QCOMPARE(d->edgeCount(SetAll), 3);
}

void TestBinReEdge::fileCollectionRelinks()
{
    FileColl d;
    QList<Node *> files;
    for (const QString &path : {root + "/x/a.jpg", root + "/y/a.jpg", root + "/y/b.jpg", root + "/z/c.jpg"}) {
        QVERIFY(writeFile(path, path.endsWith("c.jpg") ? img(2) : img(1)));
        // The stored digest is computed from the same bytes as were written, so the item matches
        // its file until c.jpg is removed below.
        auto *n = new NodeBinFile(d.newNodeId(), path, md5(path.endsWith("c.jpg") ? img(2) : img(1)), 1);
        QVERIFY(d.addNode(n, SetS));
        files << n;
    }
    // c.jpg is the only item with its digest. Its removal shows that a digest without a possible
    // pair is visited too.
    QVERIFY(QFile::remove(root + "/z/c.jpg"));
    ThreadBinReEdge m(&d, {}, 0);
    m.setConfig(config());
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QCOMPARE(log.newEdges.size(), 3);
    // The bytes are equal in both pairs. The second part differs with the names: a.jpg with a.jpg
    // gives 1:1, a.jpg with b.jpg gives 1:0.
    QCOMPARE(d.edgeBetween(files[0], files[1], SetS)->baValue, QByteArray("1:1"));
    QCOMPARE(d.edgeBetween(files[0], files[2], SetS)->baValue, QByteArray("1:0"));
    QVERIFY(d.edgeBetween(files[1], files[2], SetS));
    QCOMPARE(log.deletedNodes, QList<Node *>{files[3]});
    QCOMPARE(log.ranges, QList<int>{2});
}

void TestBinReEdge::startIndexBeyondTheDigests()
{
    FullProbe d;
    for (int i = 1; i <= 5; ++i)
        addItem(d, Full, root + QStringLiteral("/f%1").arg(i), {tag(i)});
    ThreadBinReEdge m(&d, {}, 7);
    m.setConfig(config());
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    // The start index 7 is cut down to the five digests there are, so progress begins at 5 and no
    // digest is visited.
    QCOMPARE(log.values.first(), 5);
    QCOMPARE(log.ranges, QList<int>{5});
    QCOMPARE(m.progVal(), 5 + 1); // only the end marker was put
    QCOMPARE(log.pairSignals(), 0);
}

void TestBinReEdge::vanishedItemRemovedOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("twoEqualFiles");
    QTest::newRow("folder") << int(Full) << false;
    QTest::newRow("folder with two equal files") << int(Full) << true;
    QTest::newRow("group") << int(Group) << false;
}

void TestBinReEdge::vanishedItemRemovedOnce()
{
    QFETCH(int, mode);
    QFETCH(bool, twoEqualFiles);
    std::unique_ptr<DataBinKeyed> d = collection(mode);
    Node *a = addItem(*d, mode, root + "/a", {tag(1), tag(2)});
    // In the two-equal-files row the item lists tag 1 twice, so it could be met twice under one
    // digest and once more under tag 2.
    const QList<QByteArray> goneKeys =
        twoEqualFiles ? QList<QByteArray>{tag(1), tag(1), tag(2)} : QList<QByteArray>{tag(1), tag(2)};
    // The last argument leaves the folder off the disk, which is what makes this item count as
    // vanished.
    Node *gone = addItem(*d, mode, root + "/gone", goneKeys, false);
    QVERIFY(a && gone);
    ThreadBinReEdge m(d.get(), {}, 0);
    m.setConfig(config());
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    // Comparing the whole list, not just looking for the item, is what catches a second removal
    // signal.
    QCOMPARE(log.deletedNodes, QList<Node *>{gone});
    QVERIFY(!d->holdsNode(gone, SetAll));
    QCOMPARE(d->edgeCount(SetAll), 0);
    // The removed item is retired by the collection, and must be counted there once as well.
    QCOMPARE(d->retiredCount(), 1);
    // The item has to leave the index of its other digest too, whichever digest the rebuild met it
    // under.
    QCOMPARE(d->nodesWithKey(tag(2)), QList<Node *>{a});
}

// Both items share only the unreadable digest; their second digests differ. A pair could come only
// from treating two unreadable files as equal.
void TestBinReEdge::unreadableDigestPairsNothing()
{
    FullProbe d;
    Node *a = addItem(d, Full, root + "/a", {QByteArray(), tag(1)});
    Node *b = addItem(d, Full, root + "/b", {QByteArray(), tag(2)});
    QVERIFY(a && b);
    // First the digest is asked for explicitly, then the empty list makes the rebuild take the
    // digests from the collection. Neither way may pair the items.
    for (const QList<QByteArray> &keys : {QList<QByteArray>{QByteArray()}, QList<QByteArray>{}}) {
        ThreadBinReEdge m(&d, keys, 0);
        m.setConfig(config());
        SignalLog log(m);
        QVERIFY(runToEnd(m));
        QCOMPARE(log.pairSignals(), 0);
        QCOMPARE(d.edgeCount(SetAll), 0);
    }
}

void TestBinReEdge::pairWithAnAddedItemKeepsItsText()
{
    FullProbe d;
    Node *own = addItem(d, Full, root + "/own", {tag(1)});
    // The last argument puts the item into set 2, while own goes into set 1.
    Node *added = addItem(d, Full, root + "/added", {tag(1)}, true, 2);
    Node *added2 = addItem(d, Full, root + "/added2", {tag(1)}, true, 2);
    QVERIFY(own && added && added2);
    auto *e = new Edge(d.newEdgeId(), "1:1:0", 1);
    d.addEdge(own, added, e);
    QVERIFY(d.containsEdge(e, SetQ));
    ThreadBinReEdge m(&d, {}, 0);
    m.setConfig(config());
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    // The edge is read through the pointer made before the run, so the rebuild must leave that
    // very edge in place, not replace it with an equal one.
    QCOMPARE(e->baValue, QByteArray("1:1:0"));
    QCOMPARE(log.pairSignals(), 0);
    // own and added2 share tag 1 as well, but the rebuild makes no new pair across the two sets.
    QCOMPARE(d.edgeCount(SetAll), 1); // two added items have no pair list
}

// The order matters: the first run must come before the registration, while the rebuild knows
// neither class. It still has to end normally, with a range of 0.
void TestBinReEdge::otherCollectionClassPlugsIn()
{
    UnknownData unknown;
    {
        ThreadBinReEdge m(&unknown, {}, 0);
        m.setConfig(config());
        QVERIFY(runToEnd(m));
        QCOMPARE(m.progRange(), 0);
    }
    registerBinRebuildKeys<OtherData>();
    OtherData other;
    // Starting at 1 skips the first of the three digests. OtherData offers no candidates and calls
    // nothing similar, so the test is about progress only.
    ThreadBinReEdge m(&other, {}, 1);
    m.setConfig(config());
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QCOMPARE(log.ranges, QList<int>{3});
    QCOMPARE(m.progVal(), 3); // the start index and the two digests put
}

QTEST_GUILESS_MAIN(TestBinReEdge)
#include "test_binreedge.moc"
