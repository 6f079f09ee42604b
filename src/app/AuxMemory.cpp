/*
 * Reads the process's memory counters, estimates what texts and byte arrays occupy, and derives
 * the limits for searches and picture decoding. Readings and the baseline sit in one state object
 * behind a mutex; each function reads the platform first and locks afterwards, for the store
 * alone. The limit check goes through a shared ThrottledReading, so that many workers asking at
 * once cause few real reads.
 */
#include "app/AuxMemory.h"

#include "app/IniMng.h"

#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>

#include <limits>
#include <mutex>

namespace {

// Kept for the whole process; read by pipeline threads and the GUI thread.
struct MemoryState {
    QMutex mutex;
    Platform::ProcessMemoryCounters last;
    qint64 baseline = 0;
};

MemoryState &state()
{
    static MemoryState s;
    return s;
}

qint64 toSigned(quint64 v)
{
    // Values above the signed maximum are clamped to it, as a plain cast would turn them negative.
    return v > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                             : qint64(v);
}

// Reads the counters; keeps them only when they could be read.
Platform::ProcessMemoryCounters refresh()
{
    const Platform::ProcessMemoryCounters c = Platform::processMemoryCounters();
    MemoryState &s = state();
    QMutexLocker lock(&s.mutex);
    if (c.workingSetSize > 0)
        s.last = c;
    // After a failed read this is the last good reading, or the default counters when none has
    // succeeded yet.
    return s.last;
}

template <typename T>
qint64 capacityOf(const T &container)
{
    // Literal-backed data reports capacity 0 although it holds size() elements.
    return qMax<qint64>(container.capacity(), container.size());
}

} // namespace

qint64 processMemory()
{
    const Platform::ProcessMemoryCounters c = Platform::processMemoryCounters();
    if (c.workingSetSize == 0)
        return 0;
    MemoryState &s = state();
    QMutexLocker lock(&s.mutex);
    s.last = c;
    return toSigned(c.workingSetSize);
}

Platform::ProcessMemoryCounters processMemoryCounters()
{
    return refresh();
}

void processMemoryCounters(qint64 *peakWorkingSet, qint64 *workingSet, qint64 *quotaPeakPaged,
                           qint64 *quotaPaged, qint64 *quotaPeakNonPaged, qint64 *quotaNonPaged,
                           qint64 *pagefile, qint64 *peakPagefile)
{
    const Platform::ProcessMemoryCounters c = refresh();
    const struct {
        qint64 *out;
        quint64 value;
    } fields[] = {{peakWorkingSet, c.peakWorkingSetSize},
                  {workingSet, c.workingSetSize},
                  {quotaPeakPaged, c.quotaPeakPagedPoolUsage},
                  {quotaPaged, c.quotaPagedPoolUsage},
                  {quotaPeakNonPaged, c.quotaPeakNonPagedPoolUsage},
                  {quotaNonPaged, c.quotaNonPagedPoolUsage},
                  {pagefile, c.pagefileUsage},
                  {peakPagefile, c.peakPagefileUsage}};
    for (const auto &f : fields) {
        if (f.out)
            *f.out = toSigned(f.value);
    }
}

qint64 memoryBaseline()
{
    // Read before the lock below: processMemory takes the same mutex, which is not recursive, so
    // calling it under the lock would deadlock.
    const qint64 ws = processMemory();
    MemoryState &s = state();
    QMutexLocker lock(&s.mutex);
    s.baseline = ws;
    return ws;
}

qint64 memoryGrowth(qint64 *growth)
{
    const qint64 ws = processMemory();
    MemoryState &s = state();
    QMutexLocker lock(&s.mutex);
    // Negative when the working set shrank since the baseline. While the baseline is still 0, the
    // growth is the whole working set.
    if (growth)
        *growth = ws - s.baseline;
    return ws;
}

qint64 totalPhysicalMemory()
{
    return toSigned(Platform::totalPhysicalMemory());
}

qint64 memSizeByteArray(const QByteArray &bytes)
{
    return capacityOf(bytes) + 67;
}

qint64 memSizeString(const QString &text)
{
    if (text.isEmpty())
        return 4;
    // Two bytes per UTF-16 unit: a capacity of 10 counts as 10 * 2 + 68 = 88.
    return capacityOf(text) * 2 + 68;
}

qint64 memSizeStringList(const QStringList &list)
{
    qint64 sum = 70;
    for (const QString &s : list)
        sum += memSizeString(s) + 8;
    return sum;
}

qint64 memSizeByteArrayList(const QList<QByteArray> &list)
{
    qint64 sum = 70;
    for (const QByteArray &b : list)
        sum += capacityOf(b) + 75;
    return sum;
}

bool memoryOverLimit(qint64 workingSet, quint64 limit)
{
    return quint64(workingSet) >= limit;
}

ThrottledReading::ThrottledReading(std::function<qint64()> reader, int intervalMs, std::function<qint64()> clockNs)
    : read(std::move(reader)), intervalNs(qint64(intervalMs) * 1000000), nowNs(std::move(clockNs))
{
    clock.start();
}

qint64 ThrottledReading::value()
{
    const auto fresh = [this](qint64 at) { return at >= 0 && now() - at < intervalNs; };
    // Acquire pairs with the release store below: a thread that sees the new time also sees the
    // value stored before it.
    const qint64 at = readAtNs.load(std::memory_order_acquire);
    if (fresh(at))
        return last.load(std::memory_order_relaxed);
    std::unique_lock<QMutex> lock(readMutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        if (at >= 0)
            return last.load(std::memory_order_relaxed); // another thread is reading
        lock.lock();
    }
    // Asked again under the lock, or each thread that waited for the first reading would repeat
    // it.
    if (fresh(readAtNs.load(std::memory_order_acquire))) // read while this thread waited
        return last.load(std::memory_order_relaxed);
    const qint64 v = read();
    last.store(v, std::memory_order_relaxed);
    // Stored after the value, and timed after the read, so a slow read does not use up its own
    // interval.
    readAtNs.store(now(), std::memory_order_release);
    return v;
}

bool memoryOverLimit()
{
    static ThrottledReading workingSet(processMemory, kMemoryCheckIntervalMs);
    return memoryOverLimit(workingSet.value(), IniMng::getUInt64(APP_MAX_SIZE));
}

qint64 pictureMemoryBound()
{
    constexpr qint64 kQtDefault = qint64(128) << 20;
    const quint64 bound = IniMng::getUInt64(APP_MAX_SIZE) / 4;
    // A limit of 2 GiB gives 512 MiB; one of 256 MiB gives 64 MiB, raised to 128 MiB. The upper
    // cap keeps the bound, counted in MiB, within the int that applyPictureMemoryBound passes on.
    return qMax<qint64>(kQtDefault, qint64(qMin<quint64>(bound, quint64(std::numeric_limits<int>::max()) << 20)));
}

void applyPictureMemoryBound()
{
    QImageReader::setAllocationLimit(int(pictureMemoryBound() >> 20));
}
