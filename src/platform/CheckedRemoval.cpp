// Removal of what was checked, entry by entry by directory descriptor, each
// file held by a lease (or an equivalent check) just before it goes.
#include "platform/CheckedRemoval.h"

#include "platform/FileChanges.h"
#include "platform/FileFaults.h"
#include "platform/FileSystemInternal.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace Platform {

namespace {

using detail::Fd;
using Why = KeptEntry::Why;

std::atomic<bool> g_leasesUsable{true};
std::atomic<unsigned> g_asideCounter{0};
std::function<void(const QString &, const QString &)> g_hook;

bool sameIdentity(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && (a.st_mode & S_IFMT) == (b.st_mode & S_IFMT);
}

// The names in the folder open as dirFd, "." and ".." left out.
bool namesAt(int dirFd, QList<QByteArray> *names)
{
    const int own = ::dup(dirFd);
    DIR *dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            ::close(own);
        return false;
    }
    ::rewinddir(dir);
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names->append(name);
    }
    ::closedir(dir);
    return true;
}

bool renameAt(int dirFd, const QByteArray &from, const QByteArray &to)
{
    const FileChangeNote note;
    if (::renameat2(dirFd, from.constData(), dirFd, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat st; // no RENAME_NOREPLACE here: the name must be free
    return ::fstatat(dirFd, to.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT
           && ::renameat(dirFd, from.constData(), dirFd, to.constData()) == 0;
}

// A read lease on the file open read-only as fd: granted only while no
// process has it open for writing. Its break signal is one whose default
// is to be ignored (SIGIO would end the program). 1 held, 0 refused (the
// file is open for writing somewhere), -1 not to be had here.
int takeLease(int fd)
{
    if (!g_leasesUsable.load())
        return -1;
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0)
        return -1;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0)
        return 1;
    return errno == EAGAIN ? 0 : -1;
}

struct Walk {
    const CheckedRemoval &r;
    RemovalResult out;

    bool stopped() const { return r.stopAtFirst && !out.kept.isEmpty(); }
    void keep(Why why, const QString &shown, int error = 0) { out.kept.append({why, shown, error}); }
    void removed() { ++out.removed; }

    QString shownTop;

    void entry(int dirFd, const QByteArray &name, const QString &key);
    void folder(int dirFd, const QByteArray &name, const QString &key, const struct stat &was);
    void file(int dirFd, const QByteArray &name, const QString &key, const struct stat &was);
    void takeAway(int dirFd, const QByteArray &name, const QString &key, int fd, bool leased,
                  const struct stat &held);
};

void Walk::entry(int dirFd, const QByteArray &name, const QString &key)
{
    const QString shown = shownTop + key;
    if (g_hook)
        g_hook(r.path + key, key);
    struct stat now;
    if (fileOpFails(FileOp::Stat, r.path + key)
        || ::fstatat(dirFd, name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            keep(Why::Failed, shown, errno);
        return; // gone already: nothing of it to keep or take
    }
    const auto was = r.checked.entries.constFind(key);
    if (was == r.checked.entries.cend()) {
        keep(Why::New, shown);
        return;
    }
    if (S_ISDIR(now.st_mode)) {
        // A folder's own times change with every name that leaves it: it
        // must be the folder that was checked, and what it holds is
        // checked entry by entry.
        if (sameIdentity(*was, now))
            folder(dirFd, name, key, *was);
        else
            keep(Why::Changed, shown);
        return;
    }
    if (!detail::sameStamp(*was, now)) {
        keep(Why::Changed, shown);
        return;
    }
    if (S_ISREG(now.st_mode)) {
        file(dirFd, name, key, *was);
        return;
    }
    // A link (or the like) holds nothing a writer could still add to.
    if (detail::removeEntryAt(dirFd, name, false, r.path + key))
        removed();
    else
        keep(Why::Failed, shown, errno);
}

void Walk::folder(int dirFd, const QByteArray &name, const QString &key, const struct stat &was)
{
    const QString shown = shownTop + key;
    const Fd dir(::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!dir.ok() || ::fstat(dir.fd, &st) != 0 || !sameIdentity(was, st)) {
        keep(dir.ok() ? Why::Changed : Why::Failed, shown, dir.ok() ? 0 : errno);
        return;
    }
    QList<QByteArray> names;
    if (!namesAt(dir.fd, &names)) {
        keep(Why::Failed, shown, errno);
        return;
    }
    const qsizetype keptBefore = out.kept.size();
    for (const QByteArray &n : std::as_const(names)) {
        const QString q = QFile::decodeName(n);
        entry(dir.fd, n, key + QLatin1Char('/') + q);
        if (stopped())
            return;
    }
    if (detail::removeEntryAt(dirFd, name, true, r.path + key))
        removed();
    else if (errno != ENOTEMPTY && errno != EEXIST)
        keep(Why::Failed, shown, errno);
    else if (out.kept.size() == keptBefore)
        keep(Why::New, shown); // something arrived after it was listed
}

void Walk::file(int dirFd, const QByteArray &name, const QString &key, const struct stat &was)
{
    const QString shown = shownTop + key;
    // Non-blocking: a lease of another process on it must not hold us up.
    const Fd fd(::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.ok() && (errno == EACCES || errno == EPERM)) {
        // Not ours to read (mode 000): no lease, no bytes; the other
        // processes are looked at, and what leaves its name must still be
        // what was checked.
        if (openForWritingElsewhere(was.st_dev, was.st_ino))
            keep(Why::InUse, shown);
        else
            takeAway(dirFd, name, key, -1, false, was);
        return;
    }
    if (!fd.ok()) {
        keep(errno == EWOULDBLOCK ? Why::InUse : Why::Failed, shown, errno);
        return;
    }
    struct stat st;
    if (::fstat(fd.fd, &st) != 0 || !detail::sameStamp(was, st)) {
        keep(Why::Changed, shown);
        return;
    }
    switch (takeLease(fd.fd)) {
    case 1:
        takeAway(dirFd, name, key, fd.fd, true, st);
        ::fcntl(fd.fd, F_SETLEASE, F_UNLCK);
        return;
    case 0:
        keep(Why::InUse, shown);
        return;
    default:
        break;
    }
    // No lease here: what the other processes hold, and what was checked.
    if (openForWritingElsewhere(st.st_dev, st.st_ino)) {
        keep(Why::InUse, shown);
        return;
    }
    if (r.bytes && !r.bytes(key, fd.fd)) {
        keep(Why::Changed, shown);
        return;
    }
    takeAway(dirFd, name, key, fd.fd, false, st);
}

// The file open as fd (held by a read lease when leased; -1: not open, held
// its stamp) leaves its name in one rename, so that what goes is the file
// that was checked even when the name was taken over meanwhile, and it goes
// only when no writer opened it meanwhile: such an open broke the lease and
// waits for it, and then finds the file back under its name.
void Walk::takeAway(int dirFd, const QByteArray &name, const QString &key, int fd, bool leased,
                    const struct stat &held)
{
    const QString shown = shownTop + key;
    const QByteArray aside = ".kivo-gone." + QByteArray::number(::getpid()) + '.'
                             + QByteArray::number(g_asideCounter.fetch_add(1));
    if (!detail::removalAllowed(r.path + key) || !renameAt(dirFd, name, aside)) {
        keep(Why::Failed, shown, errno);
        return;
    }
    struct stat moved;
    if (::fstatat(dirFd, aside.constData(), &moved, AT_SYMLINK_NOFOLLOW) != 0
        || !sameIdentity(held, moved)
        || (fd < 0 // the rename set its change time: the rest must be as checked
            && (moved.st_size != held.st_size || moved.st_mtim.tv_sec != held.st_mtim.tv_sec
                || moved.st_mtim.tv_nsec != held.st_mtim.tv_nsec))) {
        renameAt(dirFd, aside, name);
        keep(Why::Changed, shown);
        return;
    }
    if (leased && ::fcntl(fd, F_GETLEASE) != F_RDLCK) {
        renameAt(dirFd, aside, name);
        keep(Why::InUse, shown);
        return;
    }
    if (::unlinkat(dirFd, aside.constData(), 0) == 0) {
        removed();
        return;
    }
    const int error = errno;
    renameAt(dirFd, aside, name);
    keep(Why::Failed, shown, error);
}

// Whether the fd entry n of a process (its fd folder and fdinfo folder
// open) is the file, open for writing.
bool fdWrites(int fdDir, int infoDir, const char *n, dev_t device, ino_t inode)
{
    struct stat st;
    if (::fstatat(fdDir, n, &st, 0) != 0 || st.st_dev != device || st.st_ino != inode)
        return false;
    const Fd info(::openat(infoDir, n, O_RDONLY | O_CLOEXEC));
    char text[256] = {};
    const ssize_t got = info.ok() ? ::read(info.fd, text, sizeof text - 1) : -1;
    unsigned flags = 0;
    const char *at = got > 0 ? std::strstr(text, "flags:") : nullptr;
    // Unreadable: taken as writing, so the file stays.
    return !at || std::sscanf(at, "flags: %o", &flags) != 1 || (flags & O_ACCMODE) != O_RDONLY;
}

bool processWrites(int procFd, const char *pid, dev_t device, ino_t inode)
{
    const Fd proc(::openat(procFd, pid, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!proc.ok())
        return false;
    const Fd fdDir(::openat(proc.fd, "fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const Fd infoDir(::openat(proc.fd, "fdinfo", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    QList<QByteArray> fds;
    if (fdDir.ok() && infoDir.ok() && namesAt(fdDir.fd, &fds))
        for (const QByteArray &n : std::as_const(fds))
            if (fdWrites(fdDir.fd, infoDir.fd, n.constData(), device, inode))
                return true;
    // A shared writable mapping outlives the descriptor it was made with.
    const int maps = ::openat(proc.fd, "maps", O_RDONLY | O_CLOEXEC);
    FILE *f = maps >= 0 ? ::fdopen(maps, "r") : nullptr;
    if (!f) {
        if (maps >= 0)
            ::close(maps);
        return false;
    }
    bool found = false;
    char line[4096];
    while (!found && std::fgets(line, sizeof line, f)) {
        char perms[8] = {};
        unsigned major = 0, minor = 0;
        unsigned long long ino = 0;
        if (std::sscanf(line, "%*s %7s %*s %x:%x %llu", perms, &major, &minor, &ino) == 4)
            found = perms[1] == 'w' && perms[3] == 's' && ino == inode && ::makedev(major, minor) == device;
    }
    std::fclose(f);
    return found;
}

} // namespace

bool openForWritingElsewhere(dev_t device, ino_t inode)
{
    const Fd proc(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    QList<QByteArray> names;
    if (!proc.ok() || !namesAt(proc.fd, &names))
        return true; // cannot tell: the file stays
    const QByteArray self = QByteArray::number(::getpid());
    for (const QByteArray &pid : std::as_const(names)) {
        bool number = false;
        pid.toLongLong(&number);
        if (number && pid != self && processWrites(proc.fd, pid.constData(), device, inode))
            return true;
    }
    return false;
}

RemovalResult removeChecked(const CheckedRemoval &r)
{
    Walk walk{r, {}, r.shown.isEmpty() ? r.path : r.shown};
    const QString &shown = walk.shownTop;
    const QByteArray path = detail::enc(r.path);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray parent = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const QByteArray name = path.mid(slash + 1);
    const Fd dir(::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (path.isEmpty() || name.isEmpty() || !dir.ok()) {
        walk.keep(Why::Failed, shown, path.isEmpty() ? ENOENT : errno);
        return walk.out;
    }
    walk.entry(dir.fd, name, QString());
    return walk.out;
}

void setLeasesUsable(bool usable) { g_leasesUsable.store(usable); }

void setCheckedRemovalHook(const std::function<void(const QString &, const QString &)> &hook) { g_hook = hook; }

} // namespace Platform
