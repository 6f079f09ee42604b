// The pipeline framework with small test-only stages: items flow through the
// search shape and a plain chain with none lost, a stop ends every stage even
// when every channel is full, and a failing stage gives an abnormal end with
// its error line.
#include "PipelineTestStages.h"

#include "app/IniMng.h"
#include "app/LogMng.h"
#include "support/StderrCapture.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace pipeline_test;

class TestPipeline : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void searchItemsFlowThrough_data();
    void searchItemsFlowThrough();
    void chainItemsFlowThrough_data();
    void chainItemsFlowThrough();
    void progressArrivesInOrder();
    void soleConsumerGivesSlotsBackByItsStep_data();
    void soleConsumerGivesSlotsBackByItsStep();
    void heldBackProgressEndsAtTheRunsValue_data();
    void heldBackProgressEndsAtTheRunsValue();
    void workersTakeWorkAsTheyAreFree();
    void workersTakeAheadWhileHandling_data();
    void workersTakeAheadWhileHandling();
    void stopEndsEveryStageWhenChannelsAreFull_data();
    void stopEndsEveryStageWhenChannelsAreFull();
    void stopBeforeRunIsKeptAndReachesOnlyItsRun();
    void failingStageEndsAbnormally_data();
    void failingStageEndsAbnormally();
    void guardedFailureWritesItsSourceLine_data();
    void guardedFailureWritesItsSourceLine();

private:
    QTemporaryDir tmp;
};

void TestPipeline::initTestCase()
{
    QVERIFY(tmp.isValid());
    IniMng::instance()->setBool(B_LOG, true);
    LogMng::create(tmp.filePath(QStringLiteral("log.txt")));
}

void TestPipeline::cleanupTestCase()
{
    LogMng::destroy();
    IniMng::destroy();
}

void TestPipeline::searchItemsFlowThrough_data()
{
    QTest::addColumn<int>("targets");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("workers");
    QTest::addColumn<int>("capacity");
    QTest::newRow("empty target list") << 0 << 1 << 1 << 10;
    QTest::newRow("empty target list, 3 workers") << 0 << 1 << 3 << 10;
    QTest::newRow("one target") << 1 << 1 << 1 << 1;
    QTest::newRow("folders without files") << 5 << 0 << 2 << 1;
    QTest::newRow("capacity 1, 1 worker") << 300 << 2 << 1 << 1;
    QTest::newRow("capacity 1, 4 workers") << 300 << 3 << 4 << 1;
    QTest::newRow("more workers than targets") << 3 << 1 << 8 << 2;
    QTest::newRow("large") << 2000 << 2 << 8 << 50;
}

void TestPipeline::searchItemsFlowThrough()
{
    QFETCH(int, targets);
    QFETCH(int, files);
    QFETCH(int, workers);
    QFETCH(int, capacity);
    TestSearch m(targetsOf(targets));
    m.filesPerDir = files;
    m.setConfig(smallConfig(workers, capacity));
    m.start();
    QVERIFY(m.wait(60000));

    QStringList expected;
    for (const QString &t : m.listTarget)
        for (int i = 0; i < files; ++i)
            expected << t + QStringLiteral("/f%1").arg(i);
    QStringList seen = m.seen;
    seen.sort();
    expected.sort();
    QCOMPARE(seen, expected);
    // A worker that put nothing hands on one end marker; the pair stage counts
    // markers like items.
    const int idleWorkers = workers - int(m.producers.size());
    QVERIFY(idleWorkers >= (files == 0 || targets == 0 ? workers : qMax(0, workers - targets)));
    QCOMPARE(m.nMarkers, idleWorkers);
    QCOMPARE(m.progVal(), expected.size() + idleWorkers);
    QVERIFY(m.completed());
    QCOMPARE(m.abortReason(), 0);
}

void TestPipeline::chainItemsFlowThrough_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<bool>("allAtOnce"); // queued at once, taken as one batch
    QTest::addColumn<int>("stopAt");     // the sink stops on this item (-1: never)
    QTest::newRow("nothing: one end marker") << 0 << 1 << false << -1;
    QTest::newRow("one item") << 1 << 1 << false << -1;
    QTest::newRow("capacity 1") << 500 << 1 << false << -1;
    QTest::newRow("capacity 0 counts as 1") << 50 << 0 << false << -1;
    QTest::newRow("capacity above the item count") << 20 << 1000 << false << -1;
    QTest::newRow("one batch") << 50 << 100 << true << -1;
    QTest::newRow("one batch larger than the room") << 50 << 7 << true << -1;
    // Nothing of the batch is handled after the stop.
    QTest::newRow("stop on a batch's first item") << 50 << 100 << true << 0;
    QTest::newRow("stop inside a batch") << 50 << 100 << true << 10;
    QTest::newRow("stop on a batch's last item") << 50 << 100 << true << 49;
}

void TestPipeline::chainItemsFlowThrough()
{
    QFETCH(int, items);
    QFETCH(int, capacity);
    QFETCH(bool, allAtOnce);
    QFETCH(int, stopAt);
    // Many short runs: the last item of a run must never be lost to the end
    // of the stream.
    for (int run = 0; run < 20; ++run) {
        TChain m;
        m.nItems = items;
        m.nCapacity = capacity;
        m.bAllAtOnce = allAtOnce;
        m.stopAtItem = stopAt;
        m.setConfig(smallConfig(1, 1));
        m.start();
        QVERIFY(m.wait(60000));
        QList<int> expected;
        for (int i = 0; i < (stopAt < 0 ? items : stopAt + 1); ++i)
            expected << i;
        QCOMPARE(m.seen, expected); // one producer: in order
        QCOMPARE(m.nMarkers, items == 0 ? 1 : 0);
        QVERIFY(m.completed());
    }
}

void TestPipeline::progressArrivesInOrder()
{
    TestSearch m(targetsOf(400));
    m.setConfig(smallConfig(4, 3));
    QList<int> values;
    QObject receiver;
    connect(&m, &PipelineMaster::sig_progVal, &receiver, [&values](int v) { values << v; },
            Qt::QueuedConnection);
    m.start();
    QVERIFY(m.wait(60000));
    // A worker that got no folder (a loaded machine may leave one unstarted
    // until the others took all) puts an end marker, which counts too.
    QTRY_COMPARE(values.size(), 400 + m.nMarkers);
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(values.at(i), i + 1);
}

void TestPipeline::soleConsumerGivesSlotsBackByItsStep_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("each slot") << 1;
    QTest::newRow("by 8") << 8;
    QTest::newRow("by 32, the batch not a multiple") << 32;
}

void TestPipeline::soleConsumerGivesSlotsBackByItsStep()
{
    // The source puts every item at once and ends, so the sink takes them
    // as one batch and nobody else takes a free slot: as it takes item i
    // it has given back the slots of the whole steps before i.
    QFETCH(int, step);
    TChain m;
    m.nItems = 70;
    m.nCapacity = 70;
    m.bAllAtOnce = true;
    m.nFreeStep = step;
    m.setConfig(smallConfig(1, 1));
    m.start();
    QVERIFY(m.wait(60000));
    QCOMPARE(m.seen.size(), 70);
    QList<int> expected;
    for (int i = 0; i < 70; ++i)
        expected << i - i % step;
    QCOMPARE(m.freeSeen, expected);
    QVERIFY(m.completed());
}

void TestPipeline::heldBackProgressEndsAtTheRunsValue_data()
{
    QTest::addColumn<int>("workers");
    QTest::newRow("1 worker") << 1;
    QTest::newRow("4 workers") << 4;
}

void TestPipeline::heldBackProgressEndsAtTheRunsValue()
{
    // With an interval longer than any run, the first change is sent at
    // once and the rest only as the run's final value, before finished().
    QFETCH(int, workers);
    TestSearch m(targetsOf(400));
    m.setConfig(smallConfig(workers, 3));
    m.setProgressInterval(3600 * 1000);
    QList<int> values;
    bool finishedSeen = false;
    QObject receiver;
    connect(&m, &PipelineMaster::sig_progVal, &receiver, [&](int v) { values << (finishedSeen ? -v : v); },
            Qt::QueuedConnection);
    connect(&m, &QThread::finished, &receiver, [&] { finishedSeen = true; }, Qt::QueuedConnection);
    m.start();
    QVERIFY(m.wait(60000));
    QTRY_VERIFY(finishedSeen);
    QCOMPARE(m.progVal(), 400 + m.nMarkers);
    QVERIFY2(values.size() <= 2, qPrintable(QStringLiteral("%1 progress signals").arg(values.size())));
    QCOMPARE(values.last(), m.progVal());
    QCOMPARE(values.first(), 1);
}

void TestPipeline::workersTakeWorkAsTheyAreFree()
{
    // The worker that takes the first folder is held up on it; the others
    // take every other folder meanwhile, none is queued behind the slow one.
    TestSearch m(targetsOf(40));
    m.firstWorkMs = 1500;
    m.setConfig(smallConfig(3, 10));
    m.start();
    QVERIFY(m.wait(60000));
    QCOMPARE(m.takenBy.size(), 40);
    QVERIFY(m.slowWorker);
    QCOMPARE(m.takenBy.count(m.slowWorker), 1);
    QCOMPARE(m.seen.size(), 40);
}

void TestPipeline::workersTakeAheadWhileHandling_data()
{
    QTest::addColumn<int>("workers");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("ahead");
    // With room for many folders, some are queued while one of several
    // workers handles one (a sole worker takes what is queued by the batch);
    // with capacity 1 none ever is.
    QTest::newRow("1 worker, capacity 1") << 1 << 1 << 3;
    QTest::newRow("1 worker, room for all") << 1 << 500 << 2;
    QTest::newRow("4 workers, capacity 2") << 4 << 2 << 1;
    QTest::newRow("4 workers, capacity 50") << 4 << 50 << 5;
    QTest::newRow("4 workers, room for all") << 4 << 500 << 5;
    QTest::newRow("8 workers, capacity 5") << 8 << 5 << 300;
    QTest::newRow("8 workers, room for all") << 8 << 500 << 300;
}

void TestPipeline::workersTakeAheadWhileHandling()
{
    // Whatever a worker takes ahead it handles itself, after the folder it
    // was taken during and in the order taken; every folder is handled once
    // and every worker still sees the end (the run ends).
    QFETCH(int, workers);
    QFETCH(int, capacity);
    QFETCH(int, ahead);
    TestSearch m(targetsOf(300));
    m.aheadEach = ahead;
    m.setConfig(smallConfig(workers, capacity));
    m.start();
    QVERIFY(m.wait(60000));
    QVERIFY(m.completed());
    QCOMPARE(m.seen.size(), 300);
    QCOMPARE(QSet<QString>(m.seen.cbegin(), m.seen.cend()).size(), 300);
    int taken = 0;
    for (auto it = m.aheadBy.cbegin(); it != m.aheadBy.cend(); ++it) {
        const QStringList &handled = m.handledBy.value(it.key());
        qsizetype last = -1;
        for (const auto &[folder, during] : it.value()) {
            if (folder.isEmpty())
                continue; // an end marker
            ++taken;
            const qsizetype at = handled.indexOf(folder);
            QVERIFY2(at > handled.indexOf(during), qPrintable(folder + " before " + during));
            QVERIFY2(at > last, qPrintable(folder + " out of the order taken"));
            last = at;
        }
    }
    if (capacity >= 50 && workers > 1)
        QVERIFY(taken > 0);
}

void TestPipeline::stopEndsEveryStageWhenChannelsAreFull_data()
{
    QTest::addColumn<int>("workers");
    QTest::addColumn<int>("capacity");
    QTest::newRow("1 worker, capacity 1") << 1 << 1;
    QTest::newRow("4 workers, capacity 2") << 4 << 2;
    QTest::newRow("8 workers, capacity 5") << 8 << 5;
}

void TestPipeline::stopEndsEveryStageWhenChannelsAreFull()
{
    QFETCH(int, workers);
    QFETCH(int, capacity);
    TestSearch m({});
    m.bEndlessTargets = true;
    m.bPairBlocks = true;
    m.setConfig(smallConfig(workers, capacity));
    // The pair stage goes on holding its item after the stop, so no slot
    // frees: the producers waiting for room must wake on the stop itself.
    // Had they to wait for the end of their step, they would outlast the
    // limit below threefold.
    m.bPairHoldsAfterStop = true;
    const auto release = qScopeGuard([&m] { m.bPairHoldsAfterStop = false; });
    m.setWaitStep(60000);
    m.start();
    // Full: the target channel, every worker channel and the item channel
    // hold all they can (counting the item the pair stage holds), and the
    // target stage waits to put one more.
    const int cWorker = m.config().workerChannelCapacity();
    const int full = capacity + workers * cWorker + capacity;
    QTRY_VERIFY_WITH_TIMEOUT(m.bPairHolding.load() && m.nTargetsPut.load() == full, 20000);

    m.slotStop();
    QTRY_COMPARE_WITH_TIMEOUT(m.nFeedersEnded.load(), 2 + workers, 20000);
    m.bPairHoldsAfterStop = false;
    QVERIFY(m.wait(20000));
    QCOMPARE(m.nTargetsPut.load(), full);
    QCOMPARE(m.seen.size(), 1); // the item held when the stop came
    QVERIFY(m.completed());      // a user stop is no abnormal end
    QCOMPARE(m.abortReason(), 0);
}

void TestPipeline::stopBeforeRunIsKeptAndReachesOnlyItsRun()
{
    TestSearch stopped(targetsOf(200));
    stopped.setConfig(smallConfig(2, 1));
    stopped.slotStop(); // before run(): must not be lost
    TestSearch other(targetsOf(200));
    other.setConfig(smallConfig(2, 1));
    stopped.start();
    other.start();
    QVERIFY(stopped.wait(10000));
    QVERIFY(other.wait(60000));
    QVERIFY(stopped.seen.isEmpty());
    QCOMPARE(stopped.nTargetsPut.load(), 0);
    QVERIFY(stopped.completed());
    QCOMPARE(other.seen.size(), 200);
    QVERIFY(!other.isStopRequested());

    // A running endless search stopped beside a normal one.
    TestSearch endless({});
    endless.bEndlessTargets = true;
    endless.setConfig(smallConfig(2, 2));
    TestSearch normal(targetsOf(300));
    normal.setConfig(smallConfig(2, 2));
    endless.start();
    normal.start();
    QTRY_VERIFY(endless.nTargetsPut.load() > 0);
    endless.slotStop();
    QVERIFY(endless.wait(10000));
    QVERIFY(normal.wait(60000));
    QCOMPARE(normal.seen.size(), 300);
    QVERIFY(normal.completed());
}

void TestPipeline::failingStageEndsAbnormally_data()
{
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("atItem");
    QTest::addColumn<bool>("badAllocLine");
    const int rt = int(How::Runtime), ba = int(How::BadAlloc), ns = int(How::NonStd),
              er = int(How::EarlyReturn);
    QTest::newRow("target stage throws") << int(Where::Target) << rt << 3 << false;
    QTest::newRow("walk throws before dealing") << int(Where::Walk) << rt << 0 << false;
    QTest::newRow("walk returns early") << int(Where::Walk) << er << 0 << false;
    QTest::newRow("worker runs out of memory before producing") << int(Where::Worker) << ba << 0 << true;
    QTest::newRow("worker throws later") << int(Where::Worker) << rt << 20 << false;
    QTest::newRow("pair stage throws a non-standard exception") << int(Where::Pair) << ns << 5 << false;
}

void TestPipeline::failingStageEndsAbnormally()
{
    QFETCH(int, where);
    QFETCH(int, how);
    QFETCH(int, atItem);
    QFETCH(bool, badAllocLine);
    // Enough targets to fill every channel behind the failing stage, so a
    // stage left waiting for it would hang the run.
    TestSearch m(targetsOf(500));
    m.failWhere = Where(where);
    m.failHow = How(how);
    m.failAtItem = atItem;
    m.setConfig(smallConfig(3, 2));
    StderrCapture err;
    m.start();
    QVERIFY(m.wait(20000));
    const QStringList lines = err.errorLines();
    QVERIFY(!m.completed());
    QCOMPARE(m.abortReason(), int(PipelineMaster::ABORT_STAGE_DIED));
    QVERIFY(m.seen.size() < 500);
    QCOMPARE(lines.size(), 1);
    const QRegularExpression shape(badAllocLine ? QStringLiteral("^ERR: BAD ALLOC \\S+ L:\\d+$")
                                                : QStringLiteral("^ERR: \\S+ L:\\d+$"));
    QVERIFY2(shape.match(lines.first()).hasMatch(), qPrintable(lines.first()));
}

void TestPipeline::guardedFailureWritesItsSourceLine_data()
{
    QTest::addColumn<bool>("rehash");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QByteArray>("logLine");
    QTest::newRow("new item") << false << QStringLiteral("ERR: BAD ALLOC ") << QByteArray("ERROR    Failed new\n");
    // Re-reading a known item names every exception with the plain prefix.
    QTest::newRow("known item") << true << QStringLiteral("ERR: ")
                                << QByteArray("ERROR    Failed AuxFile::md5()\n");
}

void TestPipeline::guardedFailureWritesItsSourceLine()
{
    QFETCH(bool, rehash);
    QFETCH(QString, prefix);
    QFETCH(QByteArray, logLine);
    TestSearch m(targetsOf(50));
    m.bGuardedRehash = rehash;
    m.failWhere = Where::Worker;
    m.failHow = How::Guarded;
    m.failAtItem = 2;
    m.setConfig(smallConfig(1, 4));
    StderrCapture err;
    m.start();
    QVERIFY(m.wait(20000));
    const QStringList lines = err.errorLines();
    const QString expected = QStringLiteral("%1%2 L:%3")
                                 .arg(prefix, QString::fromLocal8Bit(m.guardedFile))
                                 .arg(m.guardedLine);
    QCOMPARE(lines, QStringList(expected));
    QVERIFY(!m.completed());
    QCOMPARE(m.abortReason(), int(PipelineMaster::ABORT_STAGE_DIED));
    QFile log(tmp.filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains(logLine));
}

QTEST_GUILESS_MAIN(TestPipeline)
#include "test_pipeline.moc"
