// The byte folder searches, and the test's setup (TestBinFolderSearch.h).
#include "TestBinFolderSearch.h"
#include "BinSearchFixture.h"

#include "app/AuxPath.h"
#include "app/LogMng.h"
#include "pipeline/CommonFolder.h"
#include "bin/ThreadBinDirFull.h"
#include "bin/ThreadBinDirPlain.h"

#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <stdexcept>

using namespace BinFixture;
using namespace BinSearchFixture;

namespace {

// A folder collection whose id counters can be made to fail.
class FailingFull : public FullProbe
{
public:
    // Each value picks the counter that throws and what it throws. With EdgeBadAlloc the item ids
    // still work, so the run gets as far as making a pair before it fails.
    enum Fail { None, NodeBadAlloc, NodeOther, EdgeBadAlloc };
    Fail fail = None;
    int newNodeId() override
    {
        if (fail == NodeBadAlloc)
            throw std::bad_alloc();
        if (fail == NodeOther)
            throw std::runtime_error("no id");
        return FullProbe::newNodeId();
    }
    int newEdgeId() override
    {
        if (fail == EdgeBadAlloc)
            throw std::bad_alloc();
        return FullProbe::newEdgeId();
    }
};

// A folder collection whose comparison waits until the run is stopped.
class StallingFull : public FullProbe
{
public:
    // The master takes the collection in its constructor, so this can only be set afterwards. It
    // must be set before the run starts, because compareKeys() uses it without a null check.
    PipelineMaster *pMaster = nullptr;
    // Atomic because a thread of the run sets it while the test's thread polls it.
    std::atomic<bool> bEntered{false};
    // Raises the flag first, so the test knows the pair stage is held here, then polls for the
    // stop every 5 ms. Once the stop is requested the real comparison runs, so the caller still
    // gets an ordinary result.
    QByteArray compareKeys(Node *a, Node *b) override
    {
        bEntered = true;
        while (!pMaster->isStopRequested())
            QThread::msleep(5);
        return FullProbe::compareKeys(a, b);
    }
};

// A log that can't be opened reads as empty text, so a test looking for a line in it fails at its
// own check.
QString readLog()
{
    QFile f(LogMng::filePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// The folder is checked first because the log lies inside it. The log is opened once and serves
// all tests; the failure and memory tests read it back through readLog().
void TestBinFolderSearch::initTestCase()
{
    QVERIFY(tmp.isValid());
    LogMng::create(tmp.filePath(QStringLiteral("log.txt")));
}

void TestBinFolderSearch::cleanupTestCase()
{
    LogMng::destroy();
    IniMng::destroy();
}

void TestBinFolderSearch::init()
{
    useSettings(tmp.filePath(QStringLiteral("dust")));
    IniMng::instance()->setBool(B_LOG, true);
    // The folder name joins the test function and the data row without spaces, for example
    // "searchMakesItemsAndPairs" and "one worker" give "searchMakesItemsAndPairsoneworker". Rows
    // therefore never share files. A test without rows has a null tag, which adds nothing.
    root = absoluteCleanPath(tmp.filePath(QString::fromLatin1(QTest::currentTestFunction()) +
                                          QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(' '))));
    QDir(root).removeRecursively();
    QDir().mkpath(root);
}

// Searching the root gives three items. A has an image of its own and takes in the one from s1; B
// has none directly, so B/s1 and B/s2 stand separately. C has no image. The hidden folder repeats
// image 1 and the link L leads back to A, so following either would show up as extra items or
// pairs.
QString TestBinFolderSearch::makeTree()
{
    makeFolder(root, QStringLiteral("A"),
               {{QStringLiteral("x.jpg"), img(1)}, {QStringLiteral("s1/a.jpg"), img(2)},
                {QStringLiteral("notes.txt"), "text"}});
    makeFolder(root, QStringLiteral("B"), {{QStringLiteral("s1/p.png"), img(1)}, {QStringLiteral("s2/q.gif"), img(3)}});
    makeFolder(root, QStringLiteral("C"), {{QStringLiteral("readme.txt"), "text"}});
    makeFolder(root, QStringLiteral(".hidden"), {{QStringLiteral("h.jpg"), img(1)}});
    QFile::link(root + QStringLiteral("/A"), root + QStringLiteral("/L"));
    return root;
}

void TestBinFolderSearch::baseFolder_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("base");
    QTest::newRow("two targets") << QStringList{"/t/img/a", "/t/img/b/c"} << "/t/img";
    // "/x" shares nothing but the root with the others, and that counts as no base: the result is
    // empty.
    QTest::newRow("and an old base elsewhere") << QStringList{"/t/img/a", "/t/img/b/c", "/x"} << "";
    QTest::newRow("one path") << QStringList{"/t/img/a"} << "/t/img/a";
    QTest::newRow("the same path twice") << QStringList{"/t/a", "/t/a"} << "/t/a";
    // A comparison by characters would give "/t/a", which is not a folder of either path.
    QTest::newRow("parts compared whole") << QStringList{"/t/ab", "/t/ac"} << "/t";
    QTest::newRow("case counts") << QStringList{"/T/a", "/t/a"} << "";
    QTest::newRow("inside the old base") << QStringList{"/t/img/a/b", "/t/img"} << "/t/img";
    // Targets count as the folders they name, however they are spelt.
    QTest::newRow("trailing slash") << QStringList{"/t/img/a/"} << "/t/img/a";
    // The second path cleans to "/t/img/a/c", which lies inside the first, "/t/img/a", so the
    // first is the base.
    QTest::newRow("dot parts") << QStringList{"/t/img/./a", "/t/img/b/../a/c"} << "/t/img/a";
    QTest::newRow("double slash") << QStringList{"/t//img/a", "/t/img/b"} << "/t/img";
    QTest::newRow("relative") << QStringList{"rel/a", "rel/b"} << QDir::currentPath() + "/rel";
    QTest::newRow("the root alone") << QStringList{"/"} << "";
}

void TestBinFolderSearch::baseFolder()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, base);
    QCOMPARE(commonLeadingFolder(paths), base);
}

void TestBinFolderSearch::searchMakesItemsAndPairs_data()
{
    QTest::addColumn<int>("workers");
    QTest::newRow("one worker") << 1;
    QTest::newRow("four workers") << 4;
}

void TestBinFolderSearch::searchMakesItemsAndPairs()
{
    QFETCH(int, workers);
    makeTree();
    FullProbe d;
    ThreadBinDirFull m(&d, {root}, false);
    m.setConfig(config(workers));
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QVERIFY(m.completed());
    QCOMPARE(m.abortReason(), 0);

    const QString r = absoluteCleanPath(root);
    QCOMPARE(itemPaths(d), (QStringList{r + "/A", r + "/B/s1", r + "/B/s2"}));
    Node *a = item(d, r + "/A");
    Node *s1 = item(d, r + "/B/s1");
    Node *s2 = item(d, r + "/B/s2");
    QCOMPARE(names(a), (QStringList{"s1/a.jpg", "x.jpg"})); // by full path, images only
    // The digests stand in the order of the names: image 2 is s1/a.jpg, image 1 is x.jpg.
    QCOMPARE(md5s(a), (QList<QByteArray>{md5(img(2)), md5(img(1))}));
    QCOMPARE(names(s1), QStringList{"p.png"});

    // A and B/s1 share image 1; B/s1 lies inside A.
    QCOMPARE(d.edgeCount(SetAll), 1);
    Edge *e = d.edgeBetween(a, s1, SetS);
    QVERIFY(e);
    QCOMPARE(e->baValue, QByteArray("0:1..100"));
    // Compares pointers, so the announced pair must be the very one the collection holds,
    // announced once.
    QCOMPARE(log.newEdges, QList<Edge *>{e});
    QVERIFY(!d.edgeBetween(s1, s2, SetAll));

    // One work item per folder item; every item taken by the pair stage,
    // and the end marker of each worker that got nothing (the workers take
    // work as they are free, so at least the surplus ones).
    QCOMPARE(m.progRange(), 3);
    // With one worker both bounds are 3. With four, at least one finds no work, so the count
    // starts at 4; at least one took an item and sends no counted marker, so it ends at 6.
    QVERIFY(m.progVal() >= 3 + qMax(0, workers - 3));
    QVERIFY(m.progVal() <= 3 + workers - 1);
    QCOMPARE(log.ranges.last(), 3);
    QCOMPARE(log.values.last(), m.progVal());
    QCOMPARE(d.dirBase(), root);
}

void TestBinFolderSearch::emptyTargetList()
{
    FullProbe d;
    d.setDirBase(root);
    ThreadBinDirFull m(&d, {}, false);
    m.setConfig(config(3));
    QVERIFY(runToEnd(m));
    QVERIFY(m.completed());
    QCOMPARE(m.progRange(), 0);
    QCOMPARE(m.progVal(), 3); // one end marker from each worker
    QCOMPARE(d.dirBase(), root);
}

// A base already set in the collection is weighed together with the targets. The old one here
// shares only the root with them and the base becomes empty, while a fresh collection given the
// same targets gets their common folder.
void TestBinFolderSearch::baseFolderOfARun()
{
    makeTree();
    FullProbe d;
    d.setDirBase(QStringLiteral("/somewhere/else"));
    ThreadBinDirFull m(&d, {root + "/A", root + "/B/s1"}, false);
    m.setConfig(config());
    QVERIFY(runToEnd(m));
    QCOMPARE(d.dirBase(), QString()); // only the root in common

    FullProbe fresh;
    ThreadBinDirFull again(&fresh, {root + "/A", root + "/B/s1"}, false);
    again.setConfig(config());
    QVERIFY(runToEnd(again));
    QCOMPARE(fresh.dirBase(), root);
    QCOMPARE(fresh.nodeCount(SetAll), 2);
}

void TestBinFolderSearch::knownFoldersSkippedOrReread()
{
    makeTree();
    FullProbe d;
    {
        ThreadBinDirFull first(&d, {root}, false);
        first.setConfig(config());
        QVERIFY(runToEnd(first));
    }
    const QString r = absoluteCleanPath(root);
    Node *a = item(d, r + "/A");
    Node *s1 = item(d, r + "/B/s1");
    Node *s2 = item(d, r + "/B/s2");
    Edge *old = d.edgeBetween(a, s1, SetS);
    QVERIFY(old);

    // Nothing changed on disk, so neither skipping the known folders nor rereading them may
    // announce a pair or remove an item.
    for (bool updateKnown : {false, true}) {
        ThreadBinDirFull m(&d, {root}, updateKnown);
        m.setConfig(config());
        SignalLog log(m);
        QVERIFY(runToEnd(m));
        QCOMPARE(log.pairSignals(), 0);
        QVERIFY(log.deletedNodes.isEmpty());
        QCOMPARE(m.progVal(), 3); // each known folder once
        QCOMPARE(d.nodeCount(SetAll), 3);
    }

    // B/s1 now holds image 3: its pair with A goes, one with B/s2 comes.
    QVERIFY(writeFile(root + "/B/s1/p.png", img(3)));
    // Rereading must be on here: the folder is already known, and only its file's content differs.
    ThreadBinDirFull m(&d, {root}, true);
    m.setConfig(config());
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QCOMPARE(md5s(s1), QList<QByteArray>{md5(img(3))});
    QVERIFY(!d.edgeBetween(a, s1, SetAll));
    Edge *e = d.edgeBetween(s1, s2, SetS);
    QVERIFY(e);
    QCOMPARE(e->baValue, QByteArray("1:0..100"));
    QCOMPARE(log.newEdges, QList<Edge *>{e});
    // The lost pair is reported by its two items, with the changed folder B/s1 expected first.
    QCOMPARE(log.views, (QList<QPair<Node *, Node *>>{qMakePair(s1, a)}));
    QCOMPARE(d.edgeCount(SetAll), 1);

    // B/s2 gains a file: the pair stays and its new text is announced.
    QVERIFY(writeFile(root + "/B/s2/r.jpg", img(4)));
    ThreadBinDirFull more(&d, {root}, true);
    more.setConfig(config());
    SignalLog log2(more);
    QVERIFY(runToEnd(more));
    // The pointer comes from the run before. The same pair object has to survive the reread and
    // take the new text in place.
    QCOMPARE(e->baValue, QByteArray("0:1..100"));
    QCOMPARE(log2.updatedEdges, QList<Edge *>{e});
    QVERIFY(log2.newEdges.isEmpty());
}

void TestBinFolderSearch::vanishedCandidateRemoved()
{
    makeFolder(root, QStringLiteral("A"), {{QStringLiteral("x.jpg"), img(1)}});
    FullProbe d;
    // This item has no folder on disk, but its key equals that of A/x.jpg. That makes it a
    // candidate when A is searched, and the run then has to notice that it is gone.
    NodeBinDir *gone = addDir(d, root + "/gone", {QStringLiteral("x.jpg")}, {md5(img(1))});
    QVERIFY(gone);
    ThreadBinDirFull m(&d, {root + "/A"}, false);
    m.setConfig(config());
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QCOMPARE(log.deletedNodes, QList<Node *>{gone});
    QVERIFY(!d.holdsNode(gone, SetAll));
    QCOMPARE(d.nodeCount(SetAll), 1);
    QCOMPARE(d.edgeCount(SetAll), 0);
    QVERIFY(log.newEdges.isEmpty());
    QCOMPARE(d.retiredCount(), 1); // kept for the view, never leaked
}

// P and Q pair because the first file of each, a/c.png and c.png, is image 1. R1 and R2 both hold
// images 6 and 7 but in opposite order, so their first files differ and they must not pair.
void TestBinFolderSearch::plainSearchKeysByFirstFile()
{
    makeFolder(root, QStringLiteral("P"), {{QStringLiteral("b.jpg"), img(2)}, {QStringLiteral("a/c.png"), img(1)}});
    makeFolder(root, QStringLiteral("Q"), {{QStringLiteral("c.png"), img(1)}, {QStringLiteral("d.png"), img(5)}});
    makeFolder(root, QStringLiteral("R1"), {{QStringLiteral("a.jpg"), img(6)}, {QStringLiteral("b.jpg"), img(7)}});
    makeFolder(root, QStringLiteral("R2"), {{QStringLiteral("a.jpg"), img(7)}, {QStringLiteral("b.jpg"), img(6)}});
    PlainProbe d;
    ThreadBinDirPlain m(&d, {root}, false);
    m.setConfig(config(2));
    SignalLog log(m);
    QVERIFY(runToEnd(m));
    QCOMPARE(d.nodeCount(SetAll), 4);
    const QString r = absoluteCleanPath(root);
    Node *p = item(d, r + "/P");
    Node *q = item(d, r + "/Q");
    QCOMPARE(names(p), (QStringList{"a/c.png", "b.jpg"}));
    // The comparison completes the digests of both paired items.
    QCOMPARE(md5s(p).value(0), md5(img(1)));
    QCOMPARE(d.edgeCount(SetAll), 1);
    QVERIFY(d.edgeBetween(p, q, SetS));
    QVERIFY(!d.edgeBetween(item(d, r + "/R1"), item(d, r + "/R2"), SetAll));
    QCOMPARE(log.newEdges.size(), 1);
}

void TestBinFolderSearch::stopEndsEveryStage()
{
    // Every folder holds the same image, so the second item already has a candidate and the
    // stalling comparison is soon reached.
    for (int i = 0; i < 300; ++i)
        makeFolder(root, QStringLiteral("f%1").arg(i), {{QStringLiteral("x.jpg"), img(0)}});
    StallingFull d;
    ThreadBinDirFull m(&d, {root}, false);
    d.pMaster = &m;
    m.setConfig(config(2, 1));
    m.start();
    // The pair stage is held in its first comparison; with channels of one
    // and 300 folders the stages before it soon block on full channels. The
    // stop comes while they fill or once they are full: each ends either way.
    QTRY_VERIFY(d.bEntered.load());
    m.slotStop();
    QVERIFY(m.wait(10000));
    // Signals queued for this thread were not delivered while wait() blocked it, so they are
    // handled now, before the results are checked.
    QCoreApplication::sendPostedEvents();
    QVERIFY(m.completed()); // a user stop is no abnormal end
    QCOMPARE(m.abortReason(), 0);
    // Fewer items than folders shows that the stop cut the search short.
    QVERIFY(d.nodeCount(SetAll) < 300);
}

void TestBinFolderSearch::failureEndsAbnormally_data()
{
    QTest::addColumn<int>("fail");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QString>("sourceFile");
    QTest::newRow("allocation failure of an item")
        << int(FailingFull::NodeBadAlloc) << "ERR: BAD ALLOC " << "ERROR    Failed new, new NodeBinDir()"
        << "ThreadBinDirFull.cpp";
    QTest::newRow("other failure of an item")
        << int(FailingFull::NodeOther) << "ERR: " << "ERROR    Failed etc, new NodeBinDir()" << "ThreadBinDirFull.cpp";
    QTest::newRow("allocation failure of a pair")
        << int(FailingFull::EdgeBadAlloc) << "ERR: BAD ALLOC " << "ERROR    Failed new Edge()"
        << "ThreadBinDirFull.cpp";
}

void TestBinFolderSearch::failureEndsAbnormally()
{
    QFETCH(int, fail);
    QFETCH(QString, prefix);
    QFETCH(QString, logLine);
    QFETCH(QString, sourceFile);
    // Three images repeat over 40 folders, so the fourth folder already matches the first. The
    // edge row needs such a pair to reach its failure.
    for (int i = 0; i < 40; ++i)
        makeFolder(root, QStringLiteral("f%1").arg(i), {{QStringLiteral("x.jpg"), img(i % 3)}});
    FailingFull d;
    d.fail = FailingFull::Fail(fail);
    ThreadBinDirFull m(&d, {root}, false);
    m.setConfig(config(2, 1));
    StderrCapture err;
    // With channels of one, the other stages may be blocked on a full or empty channel when one
    // dies. The run must still end within the time given.
    QVERIFY(runToEnd(m, 20000));
    const QStringList lines = err.errorLines();
    QVERIFY(!m.completed()); // never reported as a normal end
    QCOMPARE(m.abortReason(), int(PipelineMaster::ABORT_STAGE_DIED));
    // Without this check an empty list would pass the loop below untested.
    QVERIFY(!lines.isEmpty());
    // A matching line looks like "ERR: BAD ALLOC /src/ThreadBinDirFull.cpp L:42". The path part
    // allows no spaces, so the plain "ERR: " row does not accept a "BAD ALLOC" line.
    const QRegularExpression shape(QStringLiteral("^%1\\S+/%2 L:\\d+$")
                                       .arg(QRegularExpression::escape(prefix), QRegularExpression::escape(sourceFile)));
    for (const QString &l : lines)
        QVERIFY2(shape.match(l).hasMatch(), qPrintable(l));
    QVERIFY(readLog().contains(logLine + QLatin1Char('\n')));
}

void TestBinFolderSearch::memoryLimitStops()
{
    for (int i = 0; i < 20; ++i)
        makeFolder(root, QStringLiteral("f%1").arg(i), {{QStringLiteral("x.jpg"), img(i)}});
    const quint64 limit = IniMng::getUInt64(APP_MAX_SIZE);
    IniMng::instance()->setUInt64(APP_MAX_SIZE, 1);
    FullProbe d;
    ThreadBinDirFull m(&d, {root}, false);
    PipelineConfig c = config();
    c.bLimitMem = true;
    m.setConfig(c);
    const bool ended = runToEnd(m);
    // Put back before the first check, because a failing QVERIFY returns at once and would leave
    // the limit of 1 to later tests.
    IniMng::instance()->setUInt64(APP_MAX_SIZE, limit);
    QVERIFY(ended);
    QVERIFY(!m.completed());
    QCOMPARE(m.abortReason(), int(PipelineMaster::ABORT_MEMORY));
    QVERIFY(d.nodeCount(SetAll) < 20);
    QVERIFY(readLog().contains(QStringLiteral("INFO     Over App Mem, STOP\n")));
}

// Supplies a main() with a QCoreApplication, so no display is needed. It runs the test slots of
// the whole class, including the group tests defined in the other source file.
QTEST_GUILESS_MAIN(TestBinFolderSearch)
