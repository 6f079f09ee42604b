// The settings of a pipeline run: worker count, channel capacities and
// priority are clamped and read when the run starts; the memory limit stops
// a run as an abnormal end.
#include "PipelineTestStages.h"

#include "app/IniMng.h"
#include "app/LogMng.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace pipeline_test;

// Runs TestSearch pipelines and PipelineConfig::fromSettings() against the settings held by the
// IniMng singleton, and compares what comes out. A slot ending in _data supplies the rows for the
// slot of the same name without it. The settings and the log are shared by the whole class, so
// tests that change a setting put it back: the memory test restores the one value, the others call
// setDefaults() and switch B_LOG on again. Some runs get their config through setConfig(), while
// settingsAreReadAtRunStart() leaves it to the run itself.
class TestPipelineSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void memoryLimitStopsTheRun_data();
    void memoryLimitStopsTheRun();
    void settingsAreClamped_data();
    void settingsAreClamped();
    void settingsAreReadAtRunStart();
    void priorityFromSettings_data();
    void priorityFromSettings();
    void stagesRunWithTheConfiguredPriority();

private:
    // A member, so the folder outlasts every test and log.txt can be read back in the middle of
    // the run.
    QTemporaryDir tmp;
};

void TestPipelineSettings::initTestCase()
{
    QVERIFY(tmp.isValid());
    IniMng::instance()->setBool(B_LOG, true);
    LogMng::create(tmp.filePath(QStringLiteral("log.txt")));
}

void TestPipelineSettings::cleanupTestCase()
{
    LogMng::destroy();
    IniMng::destroy();
}

void TestPipelineSettings::memoryLimitStopsTheRun_data()
{
    QTest::addColumn<bool>("limitOn");
    QTest::newRow("B_LIMIT_MEM on") << true;
    QTest::newRow("B_LIMIT_MEM off") << false;
}

void TestPipelineSettings::memoryLimitStopsTheRun()
{
    QFETCH(bool, limitOn);
    const quint64 savedMax = IniMng::getUInt64(APP_MAX_SIZE);
    IniMng::instance()->setUInt64(APP_MAX_SIZE, 1); // any working set is over it
    TestSearch m(targetsOf(300));
    m.bWorkerMemoryCheck = true;
    PipelineConfig c = smallConfig(2, 2);
    // The limit of 1 stays in force for both rows, so only this flag decides whether the run is
    // stopped.
    c.bLimitMem = limitOn;
    m.setConfig(c);
    m.start();
    QVERIFY(m.wait(20000));
    // Put back ahead of the checks on the outcome, because a failing QVERIFY or QCOMPARE returns
    // from the function at once.
    IniMng::instance()->setUInt64(APP_MAX_SIZE, savedMax);
    if (limitOn) {
        QVERIFY(!m.completed());
        QCOMPARE(m.abortReason(), int(PipelineMaster::ABORT_MEMORY));
        QVERIFY(m.seen.size() < 300);
        // LogMng is destroyed only in cleanupTestCase(), so the line must have reached the file
        // while the log is still in use.
        QFile log(tmp.filePath(QStringLiteral("log.txt")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("INFO     Over App Mem, STOP\n"));
    } else {
        QVERIFY(m.completed());
        QCOMPARE(m.seen.size(), 300);
    }
}

void TestPipelineSettings::settingsAreClamped_data()
{
    QTest::addColumn<bool>("zud");
    QTest::addColumn<int>("nThread");
    QTest::addColumn<int>("bufNode");
    QTest::addColumn<int>("workers");
    QTest::addColumn<int>("workerCapacity");
    QTest::newRow("ZUD off ignores N_THREAD") << false << 8 << 10000 << 1 << 10000;
    // The node buffer is shared out among the workers: 10000 / 8 = 1250 each.
    QTest::newRow("ZUD on") << true << 8 << 10000 << 8 << 1250;
    QTest::newRow("N_THREAD 0") << true << 0 << 10000 << 1 << 10000;
    QTest::newRow("N_THREAD negative") << true << -3 << 10 << 1 << 10;
    // 5 / 8 is 0 in integer division, and the share is raised to 1.
    QTest::newRow("share below 1") << true << 8 << 5 << 8 << 1;
    QTest::newRow("THREAD_BUFSIZE_NODE 0") << true << 2 << 0 << 2 << 1;
    // The worker count is capped at 256, and 10000 / 256 rounds down to 39.
    QTest::newRow("N_THREAD highest int") << true << std::numeric_limits<int>::max() << 10000 << 256 << 39;
}

void TestPipelineSettings::settingsAreClamped()
{
    QFETCH(bool, zud);
    QFETCH(int, nThread);
    QFETCH(int, bufNode);
    QFETCH(int, workers);
    QFETCH(int, workerCapacity);
    IniMng *ini = IniMng::instance();
    ini->setBool(ZUD, zud);
    ini->setInt(N_THREAD, nThread);
    ini->setInt(THREAD_BUFSIZE_NODE, bufNode);
    // These five are the same for every row: zero and negative capacities must both come out as 1.
    ini->setInt(THREAD_BUFSIZE_TARGET, 0);
    ini->setInt(THREAD_BUFSIZE_EDGE, -4);
    ini->setInt(THREAD_BUFSIZE_RENODE, 0);
    ini->setInt(THREAD_BUFSIZE_REEDGE, -1);
    ini->setInt(THREAD_BUFSIZE_DATATR, 0);
    const PipelineConfig c = PipelineConfig::fromSettings();
    QCOMPARE(c.nWorkers, workers);
    QCOMPARE(c.workerChannelCapacity(), workerCapacity);
    QCOMPARE(c.nBufTarget, 1);
    QCOMPARE(c.nBufEdge, 1);
    QCOMPARE(c.nBufReNode, 1);
    QCOMPARE(c.nBufReEdge, 1);
    QCOMPARE(c.nBufDataTr, 1);
    ini->setDefaults();
    ini->setBool(B_LOG, true);
}

void TestPipelineSettings::settingsAreReadAtRunStart()
{
    // A run whose settings give no room anywhere still completes.
    IniMng *ini = IniMng::instance();
    ini->setBool(ZUD, true);
    ini->setInt(N_THREAD, 0);
    ini->setInt(THREAD_BUFSIZE_TARGET, 0);
    ini->setInt(THREAD_BUFSIZE_NODE, 0);
    ini->setInt(THREAD_BUFSIZE_EDGE, 0);
    // No setConfig() here, so the run has to take its config from the settings above.
    TestSearch m(targetsOf(30));
    m.start();
    QVERIFY(m.wait(20000));
    ini->setDefaults();
    ini->setBool(B_LOG, true);
    QCOMPARE(m.config().nWorkers, 1);
    QCOMPARE(m.seen.size(), 30);
    QVERIFY(m.completed());
}

void TestPipelineSettings::priorityFromSettings_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("priority");
    QTest::newRow("default 2") << 2 << int(QThread::LowPriority);
    QTest::newRow("0 idle") << 0 << int(QThread::IdlePriority);
    QTest::newRow("6 time-critical") << 6 << int(QThread::TimeCriticalPriority);
    QTest::newRow("7 inherit") << 7 << int(QThread::InheritPriority);
    // Values 0 to 7 are the numbers of QThread::Priority; 9 and -1 lie outside on either side and
    // fall back to 2, LowPriority.
    QTest::newRow("9 counts as 2") << 9 << int(QThread::LowPriority);
    QTest::newRow("-1 counts as 2") << -1 << int(QThread::LowPriority);
}

void TestPipelineSettings::priorityFromSettings()
{
    QFETCH(int, value);
    QFETCH(int, priority);
    // Checked twice, first the mapping alone, then the same value stored and read back through
    // fromSettings().
    QCOMPARE(int(PipelineConfig::priorityFrom(value)), priority);
    IniMng::instance()->setInt(THREAD_PRIORITY, value);
    QCOMPARE(int(PipelineConfig::fromSettings().priority), priority);
    IniMng::instance()->setDefaults();
    IniMng::instance()->setBool(B_LOG, true);
}

void TestPipelineSettings::stagesRunWithTheConfiguredPriority()
{
    TestSearch m(targetsOf(3));
    PipelineConfig c = smallConfig(2, 2);
    c.priority = QThread::LowestPriority;
    m.setConfig(c);
    m.start();
    QVERIFY(m.wait(20000));
    // The count comes first, since the loop below would pass on an empty list.
    QCOMPARE(m.priorities.size(), 5); // target, walk, two workers, pair
    for (QThread::Priority p : m.priorities)
        QCOMPARE(p, QThread::LowestPriority);
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPipelineSettings)
#include "test_pipeline_settings.moc"
