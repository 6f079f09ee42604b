/*
 * Keeps a mutex-guarded list of rules and answers file operations from it. Both fileOpFails and
 * allowedWrite go through decide, which counts the matching calls, picks the first due rule and
 * runs the observers once the lock is gone. An atomic flag, updated together with the list, lets
 * callers skip the lock while no rule exists.
 */
#include "platform/FileFaults.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cerrno>

namespace Platform {

namespace {

struct Rule {
    int id = 0;
    FileFault fault;
    int hits = 0;
};

// The answer of the rules to one call.
struct Verdict {
    bool due = false;
    int error = 0;
    qint64 shortBy = 0;
};

QMutex g_mutex;
QList<Rule> g_rules;
int g_nextId = 1;
std::atomic<bool> g_anyRule{false};

bool matchesPath(const FileFault &f, const QString &path)
{
    if (path.isEmpty())
        return false;
    switch (f.match) {
    case FileFault::Match::Exact: return path == f.path;
    case FileFault::Match::Under:
        // The index is in range: path starts with f.path yet differs from it, so it is longer. The
        // slash keeps a rule for /a/b from matching /a/bc.
        return path == f.path || (path.startsWith(f.path) && path.at(f.path.size()) == QLatin1Char('/'));
    case FileFault::Match::EndsWith: return path.endsWith(f.path);
    }
    return false;
}

bool matches(const FileFault &f, FileOp op, const QString &path, const QString &other)
{
    if (f.op != op)
        return false;
    const auto one = [&f](const QString &p) {
        return f.pathTest ? !p.isEmpty() && f.pathTest(p) : f.path.isEmpty() || matchesPath(f, p);
    };
    if (other.isEmpty())
        return one(path);
    // With a rule Under /a, the paths /a/x and /b differ, while /a/x and /a/y stay on one drive.
    if (op == FileOp::Device)
        return one(path) != one(other);
    return (f.side != FileFault::Side::To && one(path)) || (f.side != FileFault::Side::From && one(other));
}

Verdict decide(FileOp op, const QString &path, const QString &other = QString())
{
    Verdict v;
    if (!g_anyRule.load(std::memory_order_acquire))
        return v;
    // Copied out of the rules so that they run after the mutex is released; it is not recursive,
    // so a step asking the rules under it would deadlock.
    QList<std::function<void(const QString &)>> steps;
    {
        QMutexLocker lock(&g_mutex);
        for (Rule &r : g_rules) {
            if (!matches(r.fault, op, path, other))
                continue;
            const int n = ++r.hits;
            if (r.fault.before)
                steps.append(r.fault.before);
            const bool fails = r.fault.error != 0 || (op == FileOp::Write && r.fault.shortBy > 0);
            // With first 3 and count 2, n must be at least 3 and below 5, so calls 3 and 4 fail.
            const bool due = fails && n >= r.fault.first && (r.fault.count == 0 || n < r.fault.first + r.fault.count);
            // Once a rule has decided, later ones still count their hit and queue their step.
            if (due && !v.due) {
                v.due = true;
                v.error = r.fault.error;
                v.shortBy = op == FileOp::Write ? r.fault.shortBy : 0;
            }
        }
    }
    // A step may well do file work of its own, which asks the rules again.
    for (const auto &step : std::as_const(steps))
        step(path);
    return v;
}

} // namespace

int addFileFault(const FileFault &rule)
{
    QMutexLocker lock(&g_mutex);
    const int id = g_nextId++;
    g_rules.append({id, rule, 0});
    g_anyRule.store(true, std::memory_order_release);
    return id;
}

void removeFileFault(int id)
{
    QMutexLocker lock(&g_mutex);
    g_rules.removeIf([id](const Rule &r) { return r.id == id; });
    g_anyRule.store(!g_rules.isEmpty(), std::memory_order_release);
}

void clearFileFaults()
{
    QMutexLocker lock(&g_mutex);
    g_rules.clear();
    g_anyRule.store(false, std::memory_order_release);
}

int fileFaultHits(int id)
{
    QMutexLocker lock(&g_mutex);
    for (const Rule &r : std::as_const(g_rules))
        if (r.id == id)
            return r.hits;
    return 0;
}

bool fileOpFails(FileOp op, const QString &path, const QString &other)
{
    // errno is set after decide has run the steps, so their own system calls cannot overwrite it.
    const Verdict v = decide(op, path, other);
    if (v.due)
        errno = v.error;
    return v.due;
}

bool anyFileFaultRule()
{
    return g_anyRule.load(std::memory_order_acquire);
}

qint64 allowedWrite(const QString &path, qint64 size)
{
    const Verdict v = decide(FileOp::Write, path);
    if (!v.due)
        return size;
    // Size 100 with shortBy 30 gives 70; size 10 gives 1.
    if (v.shortBy > 0) // a short write of a regular file still takes a byte
        return size > 0 ? qMax<qint64>(1, size - v.shortBy) : 0;
    errno = v.error;
    return -1;
}

} // namespace Platform
