// Stamps of a tree, for the looks that must tell whether anything in it
// changed since an earlier one.
#include "platform/TreeStamps.h"

#include "platform/FileSystemInternal.h"

namespace Platform {

namespace {

// Kept per thread, so a move on one thread does not replace the stamps another has yet to fetch.
thread_local TreeStamps t_moveStamps;
std::function<struct timespec()> g_clock;

// Equal times count as not before, and nanoseconds decide only within the same second: 5 s 200 ns
// passes against 5 s 200 ns, 4 s 900 ns fails against 5 s 0 ns.
bool notBefore(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec >= b.tv_nsec);
}

// Recurses with the key built so far: the top passes "", giving "/sub", then "/sub/a". On failure
// the entries gathered stay in out, and stampTree clears them.
bool stampBelow(const QString &dir, const QString &below, QHash<QString, struct stat> *out)
{
    QStringList names;
    if (!detail::entryNames(dir, &names))
        return false;
    for (const QString &name : std::as_const(names)) {
        const QString path = detail::child(dir, name);
        const QString key = below + QLatin1Char('/') + name;
        struct stat st;
        if (!detail::lstatPath(path, st))
            return false;
        // The folder's own stamp is taken before its names are listed, so it never vouches for a
        // state later than the listing.
        out->insert(key, st);
        // lstat reports a link as a link, so the walk does not descend through one and cannot
        // loop.
        if (S_ISDIR(st.st_mode) && !stampBelow(path, key, out))
            return false;
    }
    return true;
}

} // namespace

bool TreeStamps::racy() const
{
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (notBefore(it->st_ctim, taken))
            return true;
    return false;
}

bool stampTree(const QString &path, TreeStamps *out, bool inside)
{
    *out = TreeStamps();
    // Read before the first lstat, so a change made during the walk does not pass for an older
    // one. The coarse clock stands still within a tick, as change times do: a finer one could read
    // 10.005 while a change is still stamped 10.004, and racy() would miss it.
    if (g_clock)
        out->taken = g_clock();
    else
        ::clock_gettime(CLOCK_REALTIME_COARSE, &out->taken);
    struct stat st;
    if (!detail::lstatPath(path, st)) {
        out->entries.clear();
        return false;
    }
    out->entries.insert(QString(), st);
    if (inside && S_ISDIR(st.st_mode) && !stampBelow(path, QString(), &out->entries)) {
        out->entries.clear();
        return false;
    }
    return true;
}

bool sameStamps(const TreeStamps &was, const TreeStamps &now, bool topMoved, QString *changed)
{
    QString first;
    bool same = true;
    // Goes by key length, then by order, so the answer does not depend on the hash's iteration
    // order: of "", "/sub" and "/sub/a" it keeps "/sub/a".
    auto differs = [&](const QString &key) {
        // A change inside a folder changes the folder too: the deepest
        // entry that differs names it best.
        if (same || key.size() > first.size() || (key.size() == first.size() && key < first))
            first = key;
        same = false;
    };
    for (auto it = was.entries.cbegin(); it != was.entries.cend(); ++it) {
        const auto at = now.entries.constFind(it.key());
        if (at == now.entries.cend()) {
            differs(it.key());
            continue;
        }
        struct stat seen = *at;
        if (topMoved && it.key().isEmpty())
            seen.st_ctim = it->st_ctim;
        if (!detail::sameStamp(*it, seen))
            differs(it.key());
    }
    // Shared keys were compared above, so only new ones are left to find.
    for (auto it = now.entries.cbegin(); it != now.entries.cend(); ++it)
        if (!was.entries.contains(it.key()))
            differs(it.key());
    if (!same && changed)
        *changed = first;
    return same;
}

TreeStamps lastMoveStamps() { return t_moveStamps; }

void setStampClock(const std::function<struct timespec()> &clock) { g_clock = clock; }

namespace detail {

void noteMoveStamps(const SourceStamps &stamps)
{
    // The time taken stays zero here, so racy() is true for any entry changed since 1970.
    t_moveStamps = TreeStamps();
    t_moveStamps.entries = stamps;
}

void resetMoveStamps() { t_moveStamps = TreeStamps(); }

} // namespace detail

} // namespace Platform
