#include "platform/ProcessInfo.h"

#include <QtTest>

class TestProcessInfo : public QObject
{
    Q_OBJECT
private slots:
    void parsesStatus()
    {
        // 64-bit values: a working set of 5 GiB must not wrap.
        const QByteArray text = "Name:\tkivo\nVmPeak:\t 6000000 kB\nVmSize:\t 5800000 kB\n"
                                "VmHWM:\t 5300000 kB\nVmRSS:\t 5242880 kB\n";
        const Platform::ProcessMemoryCounters c = Platform::parseProcStatus(text);
        QCOMPARE(c.workingSetSize, quint64(5242880) * 1024);
        QCOMPARE(c.peakWorkingSetSize, quint64(5300000) * 1024);
        QCOMPARE(c.pagefileUsage, quint64(5800000) * 1024);
        QCOMPARE(c.peakPagefileUsage, quint64(6000000) * 1024);
        QCOMPARE(c.quotaPagedPoolUsage, quint64(0));
    }
    void liveValues()
    {
        QVERIFY(Platform::processWorkingSet() > 0);
        QVERIFY(Platform::totalPhysicalMemory() > Platform::processWorkingSet());
    }
};

QTEST_GUILESS_MAIN(TestProcessInfo)
#include "test_processinfo.moc"
