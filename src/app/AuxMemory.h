#pragma once
// The process's memory (working set, baseline and growth, the limit of
// searches, the counters of the log) and memory-size estimates of texts and
// byte arrays for the page cache. All byte counts are 64-bit: a working set
// of 2 GiB or more must neither wrap negative nor trip the limit falsely.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QElapsedTimer>
#include <QMutex>

#include "platform/ProcessInfo.h"

#include <atomic>
#include <functional>

// The current working set in bytes, 0 when it cannot be read; refreshes the
// kept counters when it can.
qint64 processMemory();
// Refreshes the counters and writes them, in the order PeakWorkingSetSize,
// WorkingSetSize, QuotaPeakPagedPoolUsage, QuotaPagedPoolUsage,
// QuotaPeakNonPagedPoolUsage, QuotaNonPagedPoolUsage, PagefileUsage,
// PeakPagefileUsage (null outputs are skipped).
void processMemoryCounters(qint64 *peakWorkingSet, qint64 *workingSet, qint64 *quotaPeakPaged,
                           qint64 *quotaPaged, qint64 *quotaPeakNonPaged, qint64 *quotaNonPaged,
                           qint64 *pagefile, qint64 *peakPagefile);
// Refreshes the counters and returns them.
Platform::ProcessMemoryCounters processMemoryCounters();
// Refreshes the counters, keeps the working set as the baseline and returns it.
qint64 memoryBaseline();
// Refreshes the counters, writes working set - baseline to *growth (when
// given) and returns the working set.
qint64 memoryGrowth(qint64 *growth);
// The working set has reached APP_MAX_SIZE (B_LIMIT_MEM is the caller's).
// Search workers ask after every file, so the working set is read at most
// every kMemoryCheckIntervalMs (a read of /proc costs more than hashing a
// small file); the limit itself is read on every call.
bool memoryOverLimit();
constexpr int kMemoryCheckIntervalMs = 25;
// The rule behind it: workingSet, compared as unsigned 64-bit, is at least
// limit; an unreadable working set (0) is below every limit but 0.
bool memoryOverLimit(qint64 workingSet, quint64 limit);
// A value that is costly to read, read again only once the last reading is
// intervalMs old. Thread-safe: while one thread reads, the others get the
// previous reading instead of waiting; only the very first reading is waited for.
// nowNs (for tests) is the clock the interval is measured on, in
// nanoseconds; by default a monotonic timer started here.
class ThrottledReading
{
public:
    ThrottledReading(std::function<qint64()> read, int intervalMs, std::function<qint64()> nowNs = {});
    qint64 value();

private:
    qint64 now() const { return nowNs ? nowNs() : clock.nsecsElapsed(); }

    const std::function<qint64()> read;
    const qint64 intervalNs;
    const std::function<qint64()> nowNs;
    QElapsedTimer clock;
    QMutex readMutex;
    std::atomic<qint64> readAtNs{-1}; // -1: never read
    std::atomic<qint64> last{0};
};

// Total physical memory in bytes, 0 when it cannot be read.
qint64 totalPhysicalMemory();

// Bytes one decoded picture may take: a quarter of APP_MAX_SIZE, as a few
// item workers decode at once and the search stops at the bound, and never
// less than Qt's own default of 128 MiB.
qint64 pictureMemoryBound();
// Gives Qt's image reader the bound above instead of its fixed 128 MiB,
// which refused pictures of 6,000 x 6,000 pixels and more. Start-up calls it
// once the settings are read; QImageReader's limit is process-wide.
void applyPictureMemoryBound();

// Estimates: allocated capacity + bookkeeping, as the page cache adds them up.
qint64 memSizeByteArray(const QByteArray &bytes);
qint64 memSizeString(const QString &text);
qint64 memSizeStringList(const QStringList &list);
qint64 memSizeByteArrayList(const QList<QByteArray> &list);
