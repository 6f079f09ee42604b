// The source of a folder move across file systems leaves its place in one
// rename before it is emptied: a kill then leaves it whole where it was or
// gone from there, never torn. What such a kill leaves under the set-aside
// name is settled by the next start against the move's checked copy.
#include "platform/FileSystem.h"

#include "platform/CheckedRemoval.h"
#include "platform/FileFaults.h"
#include "platform/FileSystemInternal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

using detail::child;
using detail::lstatPath;
using detail::noteFailure;
using Kind = MoveFailure::Kind;

const QLatin1String kAsidePrefix(".kivo-part.out.");
std::function<void(const QString &, const QString &, const QString &)> g_asideWatcher;

// Removes the source of a verified tree copy (set aside at from), taking
// only what the record holds, each entry still as recorded and held by no
// writer: anything else stops the removal, as a failed unlink or rmdir does.
// Where no lease can be had, each file is compared with its copy. shown is
// the path the failure names for from (its place before it was set aside).
bool removeCopiedSource(const QString &from, const QString &copy, const QString &shown,
                        const TreeStamps &record)
{
    CheckedRemoval r;
    r.path = from;
    r.checked = record;
    r.shown = shown;
    r.stopAtFirst = true;
    r.bytes = [&copy](const QString &key, int fd) { return detail::sameBytesAs(fd, copy + key); };
    const RemovalResult done = removeChecked(r);
    if (done.complete())
        return true;
    const KeptEntry &first = done.kept.first();
    switch (first.why) {
    case KeptEntry::Why::New:
    case KeptEntry::Why::Changed: noteFailure(Kind::Changed, first.path); break;
    case KeptEntry::Why::InUse: noteFailure(Kind::InUse, first.path); break;
    case KeptEntry::Why::Failed: noteFailure(Kind::NotRemoved, first.path, first.error); break;
    }
    return false;
}

// Whether the folder dir (the source set aside, or its folder below) is
// still what its copy read: each entry stamped then and the same since, the
// folders checked after what they hold, so the most precise entry is named.
// The first one new or changed goes to *changed (as below + its name).
bool unchangedSinceCopy(const QString &dir, const detail::SourceStamps &stamps, const QString &below,
                        QString *changed)
{
    QStringList names;
    if (!detail::entryNames(dir, &names)) {
        *changed = below;
        return false;
    }
    for (const QString &name : std::as_const(names)) {
        const QString key = below + QLatin1Char('/') + name;
        const auto was = stamps.constFind(key);
        struct stat now;
        const bool known = was != stamps.cend() && lstatPath(child(dir, name), now);
        if (known && S_ISDIR(now.st_mode) && S_ISDIR(was->st_mode)
            && !unchangedSinceCopy(child(dir, name), stamps, key, changed))
            return false;
        if (!known || !detail::sameStamp(*was, now)) {
            *changed = key;
            return false;
        }
    }
    return true;
}

// The set-aside source whose stamps its copy read: its own place (ctime and
// name) changed with the set-aside, so of itself only the inode counts.
bool setAsideUnchanged(const QString &aside, const detail::SourceStamps &stamps, QString *changed)
{
    const auto was = stamps.constFind(QString());
    struct stat now;
    if (was == stamps.cend() || !lstatPath(aside, now) || now.st_dev != was->st_dev || now.st_ino != was->st_ino) {
        changed->clear();
        return false;
    }
    return unchangedSinceCopy(aside, stamps, QString(), changed);
}

// Puts back into the folder from every entry of the verified copy that it
// has lost (files read back after copying), and gives its folders their
// modes and times again. Goes on after a failure so as much as possible is
// back; false when anything could not be restored.
bool restoreFromCopy(const QString &copy, const QString &from)
{
    struct stat cs;
    if (!lstatPath(copy, cs) || !S_ISDIR(cs.st_mode))
        return false;
    if (!existsNoFollow(from)
        && (fileOpFails(FileOp::MakeDir, from) || ::mkdir(detail::enc(from).constData(), 0700) != 0))
        return false;
    if (!isRealDir(from))
        return false;
    QStringList names;
    if (!detail::entryNames(copy, &names))
        return false;
    bool ok = true;
    for (const QString &name : std::as_const(names)) {
        const QString c = child(copy, name);
        const QString s = child(from, name);
        struct stat st;
        if (!lstatPath(c, st)) {
            ok = false;
        } else if (S_ISDIR(st.st_mode)) {
            ok = restoreFromCopy(c, s) && ok;
        } else if (!existsNoFollow(s)) {
            const bool back = S_ISREG(st.st_mode) ? copyFile(c, s, true)
                              : S_ISLNK(st.st_mode) ? detail::copySymLink(c, s)
                                                    : false;
            ok = back && ok;
        }
    }
    detail::setDirAttributes(from, cs);
    return ok;
}

bool sameLinkTarget(const QString &a, const QString &b)
{
    std::vector<char> ta(PATH_MAX + 1), tb(PATH_MAX + 1);
    const ssize_t na = ::readlink(detail::enc(a).constData(), ta.data(), ta.size());
    const ssize_t nb = ::readlink(detail::enc(b).constData(), tb.data(), tb.size());
    return na >= 0 && na == nb && std::equal(ta.begin(), ta.begin() + na, tb.begin());
}

// Whether copy holds every entry of tree: the same kinds, folders holding
// the same in turn, files of the same bytes, links of the same target.
// Entries of copy that tree lacks (already removed from it) do not matter.
bool copyHolds(const QString &copy, const QString &tree)
{
    QStringList names;
    if (!detail::entryNames(tree, &names))
        return false;
    for (const QString &name : std::as_const(names)) {
        const QString t = child(tree, name);
        const QString c = child(copy, name);
        struct stat ts, cs;
        if (!lstatPath(t, ts) || !lstatPath(c, cs) || (ts.st_mode & S_IFMT) != (cs.st_mode & S_IFMT))
            return false;
        const bool same = S_ISDIR(ts.st_mode)   ? copyHolds(c, t)
                          : S_ISREG(ts.st_mode) ? ts.st_size == cs.st_size && detail::sameFileBytes(t, c)
                          : S_ISLNK(ts.st_mode) ? sameLinkTarget(t, c)
                                                : false;
        if (!same)
            return false;
    }
    return true;
}

// An exclusive lock on the folder, taken without waiting.
bool lockFolder(detail::Fd *held, const QString &dir)
{
    held->fd = ::open(detail::enc(dir).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return held->ok() && ::flock(held->fd, LOCK_EX | LOCK_NB) == 0;
}

} // namespace

bool isSetAsideName(const QString &name) { return name.startsWith(kAsidePrefix); }

void setSetAsideWatcher(const std::function<void(const QString &, const QString &, const QString &)> &watcher)
{
    g_asideWatcher = watcher;
}

namespace detail {

bool takeAwaySource(const QString &from, const QString &copy, const SourceStamps &stamps, bool *restored)
{
    *restored = true; // until it leaves its place, it is whole there
    const QString aside = freeNameBeside(from, kAsidePrefix);
    if (aside.isEmpty()) {
        noteFailure(Kind::NotRemoved, from, EEXIST);
        return false;
    }
    if (g_asideWatcher)
        g_asideWatcher(aside, from, copy);
    int error = 0;
    if (!renameInPlace(from, aside, &error)) {
        noteFailure(Kind::NotRemoved, from, error);
        return false;
    }
    // Held while it is emptied: a sweep of another run leaves it alone.
    Fd held;
    lockFolder(&held, aside);
    // Written to since its copy read it (checked here, where no writer by
    // its old path reaches it any more): the copy lacks that, so the source
    // goes back whole, untouched.
    QString changed;
    if (!setAsideUnchanged(aside, stamps, &changed)) {
        noteFailure(Kind::Changed, from + changed);
        *restored = renameInPlace(aside, from, &error);
        return false;
    }
    TreeStamps record;
    record.entries = stamps;
    if (removeCopiedSource(aside, copy, from, record))
        return true;
    // Part of it is gone already: the verified copy holds that part. Whole
    // again and back in its place, or else the copy must stay.
    *restored = restoreFromCopy(copy, aside);
    if (!renameInPlace(aside, from, &error))
        *restored = false;
    return false;
}

} // namespace detail

SetAsideEnd settleSetAside(const QString &aside, const QString &copy, const QString &back)
{
    if (!existsNoFollow(aside))
        return SetAsideEnd::Absent;
    if (!isSetAsideName(aside.mid(aside.lastIndexOf(QLatin1Char('/')) + 1)) || !isRealDir(aside))
        return SetAsideEnd::Left; // only folders are set aside, under those names
    detail::Fd held;
    if (!lockFolder(&held, aside))
        return SetAsideEnd::Held;
    // Stamped before it is compared: a change after the comparison shows.
    TreeStamps seen;
    if (isRealDir(copy) && stampTree(aside, &seen) && copyHolds(copy, aside)) {
        if (removeCopiedSource(aside, copy, aside, seen))
            return SetAsideEnd::Removed;
        restoreFromCopy(copy, aside);
    }
    int error = 0;
    return detail::renameInPlace(aside, back, &error) ? SetAsideEnd::PutBack : SetAsideEnd::Left;
}

} // namespace Platform
