// Moves that never replace an entry and, across file systems, never leave a
// file or folder split between two places: copy under a temporary name,
// verify, rename into place, remove the source (a folder set aside first,
// FileSystemSetAside.cpp); when the removal fails, or the source was written
// to after its bytes were read, the source is made whole again and the copy
// goes.
#include "platform/FileSystem.h"

#include "platform/CheckedRemoval.h"
#include "platform/FileSystemInternal.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <functional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

using detail::child;
using detail::lstatPath;
using detail::parentOf;
using Kind = MoveFailure::Kind;
// Holds the lock of a copy being written until it is in place (or gone).
using HeldCopy = detail::Fd;

const QLatin1String kPartPrefix(".kivo-part.");
std::function<void(const QString &)> g_partWatcher;

// A free temporary name beside to for its copy; the watcher hears of it first.
QString partNameFor(const QString &to)
{
    const QString part = detail::freeNameBeside(to, kPartPrefix);
    if (!part.isEmpty() && g_partWatcher)
        g_partWatcher(part);
    return part;
}

// An append-only folder takes new entries but lets none be renamed or
// removed: a copy there could neither be put in place nor taken away.
bool isAppendOnlyDir(const QString &dir)
{
    HeldCopy d;
    d.fd = ::open(detail::enc(dir).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int flags = 0;
    return d.fd >= 0 && ::ioctl(d.fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
}

// Puts the checked copy part in place under to; the copy goes when that
// fails. A name taken meanwhile is reported through nameTaken.
bool putInPlace(const QString &part, const QString &to, bool *nameTaken)
{
    int error = 0;
    if (detail::renameInPlace(part, to, &error))
        return true;
    *nameTaken = error == EEXIST || error == ENOTEMPTY;
    detail::noteFailure(*nameTaken ? Kind::NameTaken : Kind::WriteFailed, to, error);
    detail::removeOwnTree(part);
    return false;
}

// A copy that could not even be begun because the target name exists is a
// name taken by someone else: a failed copy of our own is always removed.
bool moveTreeAcross(const QString &from, const QString &to, bool *nameTaken)
{
    const QString part = partNameFor(to);
    if (part.isEmpty())
        detail::noteFailure(Kind::WriteFailed, to, EEXIST);
    HeldCopy held;
    detail::SourceStamps stamps;
    if (part.isEmpty() || !detail::copyTreeHeld(from, part, &held.fd, &stamps)) {
        *nameTaken = existsNoFollow(to);
        return false; // the failed copy is already gone
    }
    if (!putInPlace(part, to, nameTaken))
        return false;
    bool restored = false;
    if (detail::takeAwaySource(from, to, stamps, &restored)) {
        detail::noteMoveStamps(stamps);
        return true;
    }
    // Only a source that is whole again lets the copy go; otherwise the copy
    // stays whole, so that nothing exists only in a place the caller does
    // not know.
    if (restored)
        detail::removeOwnTree(to);
    return false;
}

bool moveEntryAcross(const QString &from, const QString &to, const struct stat &st, bool *nameTaken)
{
    bool copied = false;
    struct stat readFrom = st;
    if (S_ISREG(st.st_mode)) {
        const QString part = partNameFor(to);
        if (part.isEmpty())
            detail::noteFailure(Kind::WriteFailed, to, EEXIST);
        HeldCopy held;
        if (!part.isEmpty() && detail::copyFileHeld(from, part, true, &held.fd, &readFrom)) {
            if (!putInPlace(part, to, nameTaken))
                return false;
            copied = true;
        }
    } else if (S_ISLNK(st.st_mode)) {
        copied = detail::copySymLink(from, to); // made whole in one step
        if (!copied)
            detail::noteFailure(errno == EEXIST ? Kind::NameTaken : Kind::WriteFailed, from, errno);
    } else {
        detail::noteFailure(Kind::Special, from);
    }
    if (!copied) {
        *nameTaken = existsNoFollow(to);
        return false;
    }
    // Taken only as its copy read it, and while nobody writes to it: a write
    // after its copy was read would be lost with it.
    CheckedRemoval r;
    r.path = from;
    r.checked.entries.insert(QString(), readFrom);
    r.bytes = [&to](const QString &, int fd) { return detail::sameBytesAs(fd, to); };
    const RemovalResult done = removeChecked(r);
    if (done.complete()) {
        detail::noteMoveStamps({{QString(), readFrom}});
        return true;
    }
    const KeptEntry &kept = done.kept.first();
    detail::noteFailure(kept.why == KeptEntry::Why::InUse    ? Kind::InUse
                        : kept.why == KeptEntry::Why::Failed ? Kind::NotRemoved
                                                             : Kind::Changed,
                        from, kept.error);
    // The source stays where it was: the copy goes again, so the file exists once.
    detail::removeEntry(to, false);
    return false;
}

} // namespace

namespace detail {

QString parentOf(const QString &path)
{
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    return cut < 0 ? QStringLiteral(".") : (cut == 0 ? QStringLiteral("/") : path.left(cut));
}

// A dot-file, so no folder walk takes it for an item; the name is cut to
// what the file system takes.
QString freeNameBeside(const QString &path, const QString &prefix)
{
    static std::atomic<unsigned> counter{0};
    const QString dir = parentOf(path);
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const long limit = ::pathconf(enc(dir).constData(), _PC_NAME_MAX);
    const qsizetype room = limit > 0 ? qsizetype(limit) : qsizetype(NAME_MAX);
    for (int tries = 0; tries < 16; ++tries) {
        const QString head = prefix + QString::number(::getpid()) + QLatin1Char('.')
                             + QString::number(counter.fetch_add(1)) + QLatin1Char('.');
        QString tail = name;
        while (!tail.isEmpty() && enc(head + tail).size() > room) {
            tail.chop(1);
            if (!tail.isEmpty() && tail.back().isHighSurrogate())
                tail.chop(1);
        }
        const QString free = child(dir, head + tail);
        if (!existsNoFollow(free))
            return free;
    }
    return QString();
}

} // namespace detail

void setMovePartWatcher(const std::function<void(const QString &)> &watcher) { g_partWatcher = watcher; }

bool isMovePartName(const QString &name)
{
    return name.startsWith(kPartPrefix);
}

QString movePartPathFor(const QString &to) { return partNameFor(to); }

bool putPartInPlace(const QString &part, const QString &to, int *error)
{
    return detail::renameInPlace(part, to, error);
}

namespace {

// A copy of this process is always in progress: its other threads create a
// copy a moment before they lock it, and remove every copy that fails.
bool isOwnPart(const QString &name)
{
    const QString own = kPartPrefix + QString::number(::getpid()) + QLatin1Char('.');
    return name.startsWith(own);
}

} // namespace

int removeStaleMoveParts(const QString &folder)
{
    QStringList names;
    if (!detail::entryNames(folder, &names))
        return 0;
    int removed = 0;
    for (const QString &name : std::as_const(names)) {
        if (!isMovePartName(name) || isSetAsideName(name) || isOwnPart(name))
            continue;
        const QString path = detail::child(folder, name);
        struct stat st;
        if (!lstatPath(path, st) || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
            continue;
        // Held while it goes, so that it is not taken for a copy someone writes.
        HeldCopy probe;
        probe.fd = ::open(detail::enc(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (probe.fd < 0 || ::flock(probe.fd, LOCK_EX | LOCK_NB) != 0)
            continue; // a run is copying it now
        if (detail::removeOwnTree(path))
            ++removed;
    }
    return removed;
}

bool movePath(const QString &from, const QString &to, bool *nameTaken)
{
    bool taken = false;
    if (!nameTaken)
        nameTaken = &taken;
    *nameTaken = false;
    detail::resetFailure();
    detail::resetMoveStamps();
    if (from.isEmpty() || to.isEmpty() || !existsNoFollow(from)) {
        detail::noteFailure(Kind::Missing, from);
        return false;
    }
    if (existsNoFollow(to)) {
        *nameTaken = true;
        detail::noteFailure(Kind::NameTaken, to);
        return false;
    }
    int error = 0;
    if (renameNoReplace(from, to, &error))
        return true;
    if (error != EXDEV) {
        *nameTaken = error == EEXIST || error == ENOTEMPTY;
        detail::noteFailure(*nameTaken ? Kind::NameTaken : Kind::Refused, *nameTaken ? to : from, error);
        return false;
    }
    struct stat st;
    if (!lstatPath(from, st)) {
        detail::noteFailure(Kind::Missing, from, errno);
        return false;
    }
    // Another file system: copy, verify, then remove the source. Copies that
    // a killed run left beside the destination go first.
    if (isAppendOnlyDir(parentOf(to))) {
        detail::noteFailure(Kind::AppendOnly, parentOf(to));
        return false;
    }
    removeStaleMoveParts(parentOf(to));
    return S_ISDIR(st.st_mode) ? moveTreeAcross(from, to, nameTaken) : moveEntryAcross(from, to, st, nameTaken);
}

} // namespace Platform
