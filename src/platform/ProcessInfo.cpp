/*
 * Reads memory figures from the kernel's status text and from sysconf, and makes the descriptor
 * table grow ahead of use. processWorkingSet goes through processMemoryCounters, which reads the
 * status file anew on each call and leaves the parsing to parseProcStatus. Failures come back as
 * zeros, not as errors.
 */
#include "platform/ProcessInfo.h"

#include <QFile>
#include <QList>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Platform {

namespace {
// "VmRSS:\t  1234 kB" -> 1234 * 1024
bool fieldBytes(const QByteArray &line, const char *name, quint64 &out)
{
    if (!line.startsWith(name))
        return false;
    // simplified() trims the text and turns the tab and runs of spaces into single spaces, so the
    // split gives "1234" and "kB".
    const QList<QByteArray> parts = line.mid(int(qstrlen(name))).simplified().split(' ');
    if (parts.isEmpty())
        return false;
    bool ok = false;
    const quint64 value = parts.first().toULongLong(&ok);
    if (!ok)
        return false;
    const bool kb = parts.size() > 1 && parts.at(1).toLower() == "kb";
    out = kb ? value * 1024u : value;
    return true;
}
} // namespace

ProcessMemoryCounters parseProcStatus(const QByteArray &statusText)
{
    ProcessMemoryCounters c;
    const QList<QByteArray> lines = statusText.split('\n');
    for (const QByteArray &line : lines) {
        // The chain stops at the first name that matches; a line matching none changes nothing, so
        // a counter missing from the text stays 0.
        fieldBytes(line, "VmRSS:", c.workingSetSize) || fieldBytes(line, "VmHWM:", c.peakWorkingSetSize)
            || fieldBytes(line, "VmSize:", c.pagefileUsage) || fieldBytes(line, "VmPeak:", c.peakPagefileUsage);
    }
    return c;
}

ProcessMemoryCounters processMemoryCounters()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return parseProcStatus(f.readAll());
}

quint64 processWorkingSet()
{
    return processMemoryCounters().workingSetSize;
}

quint64 totalPhysicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Both factors are widened first, so the product is not limited to the range of long.
    return quint64(pages) * quint64(pageSize);
}

int reserveDescriptorTable(int count)
{
    rlimit limit{};
    if (count < 1 || ::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    // F_DUPFD_CLOEXEC refuses a minimum at or above the soft limit: with a limit of 1024, a count
    // of 4096 becomes 1024 and the slot asked for is 1023.
    if (limit.rlim_cur != RLIM_INFINITY && rlim_t(count) > limit.rlim_cur)
        count = int(limit.rlim_cur);
    // The lowest free descriptor at or above the last slot wanted: none
    // open is replaced, and the table grows to hold it.
    const int any = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (any < 0)
        return 0;
    // Descriptors start at 0, hence count - 1. The kernel does not shrink the table when the copy
    // is closed.
    const int last = ::fcntl(any, F_DUPFD_CLOEXEC, count - 1);
    ::close(any);
    if (last < 0)
        return 0;
    ::close(last);
    return count;
}

} // namespace Platform
