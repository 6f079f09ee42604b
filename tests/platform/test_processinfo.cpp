/*
 * Tests the process figures and the growing of the descriptor table. The parser gets a fixed text,
 * so its results are compared exactly; the live values are only checked for plausible sizes. Each
 * table case runs in a forked child that reports through its exit status, and the two helpers read
 * /proc/self there to see the table's size and the number of open descriptors.
 */
#include "platform/ProcessInfo.h"

#include <QtTest>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The slots of this process's descriptor table (FDSize), -1 when unknown.
int tableSlots()
{
    char text[4096];
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // One byte is held back for the terminating zero, which strstr and atoi need to stop at.
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    text[n] = 0;
    const char *at = std::strstr(text, "FDSize:");
    // 7 is the length of "FDSize:"; atoi skips the white space between it and the number.
    return at ? std::atoi(at + 7) : -1;
}

int openDescriptors()
{
    DIR *d = ::opendir("/proc/self/fd");
    if (!d)
        return -1;
    int n = 0;
    while (const dirent *e = ::readdir(d))
        n += e->d_name[0] != '.' ? 1 : 0;
    ::closedir(d);
    return n - 1; // the listing's own
}

} // namespace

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
        // 5242880 * 1024 is 5368709120, above 2^32; cut to 32 bits it would read 1073741824.
        QCOMPARE(c.workingSetSize, quint64(5242880) * 1024);
        QCOMPARE(c.peakWorkingSetSize, quint64(5300000) * 1024);
        QCOMPARE(c.pagefileUsage, quint64(5800000) * 1024);
        QCOMPARE(c.peakPagefileUsage, quint64(6000000) * 1024);
        QCOMPARE(c.quotaPagedPoolUsage, quint64(0));
    }
    // Each case in a child process: the table only ever grows.
    void reserveDescriptorTable_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("softLimit"); // 0: as it is
        QTest::addColumn<int>("openAt");    // a descriptor open there before, -1: none
        QTest::addColumn<int>("reserved");
        QTest::newRow("grows to the count") << 700 << 0 << -1 << 700;
        QTest::newRow("held to the soft limit") << 5000 << 300 << -1 << 300;
        QTest::newRow("an open descriptor in the last slot stays") << 512 << 0 << 511 << 512;
        QTest::newRow("no count") << 0 << 0 << -1 << 0;
    }
    void reserveDescriptorTable()
    {
        QFETCH(int, count);
        QFETCH(int, softLimit);
        QFETCH(int, openAt);
        QFETCH(int, reserved);
        rlimit limit{};
        QVERIFY(::getrlimit(RLIMIT_NOFILE, &limit) == 0);
        // Without a limit of its own the case depends on the caller's soft limit, so it is skipped
        // here, before the fork.
        if (limit.rlim_cur != RLIM_INFINITY && rlim_t(count) > limit.rlim_cur && softLimit == 0)
            QSKIP("the soft limit on open files is below the case's count");
        // The child's exit status: 0, or the first check that failed.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child leaves through _exit on each path: a QVERIFY here would return into the test
        // runner and run the remaining tests a second time.
        if (child == 0) {
            if (softLimit > 0) {
                limit.rlim_cur = rlim_t(softLimit);
                if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                    ::_exit(10);
            }
            struct stat before{};
            const int root = openAt >= 0 ? ::open("/", O_PATH | O_CLOEXEC) : -1;
            // Slot 511 is the last one of a table of 512, so a reservation that puts a descriptor
            // there itself would replace this one. The inode is kept to tell that afterwards.
            if (openAt >= 0 && (root < 0 || ::dup2(root, openAt) != openAt || ::fstat(openAt, &before) != 0))
                ::_exit(11);
            if (root >= 0)
                ::close(root);
            const int open = openDescriptors();
            if (Platform::reserveDescriptorTable(count) != reserved)
                ::_exit(1);
            // The kernel may round the table up, so only a smaller one counts as a failure.
            if (tableSlots() < reserved)
                ::_exit(2);
            if (openDescriptors() != open)
                ::_exit(3);
            struct stat after{};
            if (openAt >= 0 && (::fstat(openAt, &after) != 0 || after.st_ino != before.st_ino))
                ::_exit(4);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
    void liveValues()
    {
        QVERIFY(Platform::processWorkingSet() > 0);
        QVERIFY(Platform::totalPhysicalMemory() > Platform::processWorkingSet());
    }
};

QTEST_GUILESS_MAIN(TestProcessInfo)
#include "test_processinfo.moc"
