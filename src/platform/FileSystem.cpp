/*
 * Does the basic disk work: renames that do not replace, checked copies of files and trees, and
 * removals that take links as links. A tree copy runs from copyTreeHeld through the recursive
 * copyContents to copyFileHeld, while removals end in removeEntry or removeEntryAt. Renames,
 * removals and the creation of copies ask the fault layer before they touch the disk. Helpers
 * report failure by returning false, often with errno still set, so it has to be read before
 * another call can change it. The first reason noted on a thread stays until resetFailure.
 */
#include "platform/FileSystem.h"

#include "platform/FileChanges.h"
#include "platform/FileFaults.h"
#include "platform/FileSystemInternal.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

using detail::enc;
using detail::Fd;
using detail::lstatPath;

std::function<void(const QString &, qint64)> g_copyHook;
// One record per thread, so copies running side by side do not mix up their reasons.
thread_local MoveFailure t_failure;

using Kind = MoveFailure::Kind;
using detail::noteFailure;

// Writes all of data, going on after short writes; path is what the fault
// layer hears.
bool writeAll(int fd, const QString &path, const char *data, size_t size)
{
    while (size > 0) {
        // Asked again in each round, so a rule can also hit a later block or the rest of a short
        // write. A refusal has set errno already, and n becomes -1 to share the path of a real
        // write error.
        const qint64 allowed = allowedWrite(path, qint64(size));
        const ssize_t n = allowed < 0 ? -1 : ::write(fd, data, size_t(allowed));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) { // no room for a single byte: going on would never end
            errno = ENOSPC;
            return false;
        }
        // If 70 of 100 bytes were taken, the next round writes the remaining 30 from where this
        // one stopped.
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Reads up to size bytes, retrying short reads; -1 on error.
ssize_t readFull(int fd, char *data, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, size - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // End of file: a result smaller than size therefore means that the file ended, and 0 that
        // nothing was left.
        if (n == 0)
            break;
        got += size_t(n);
    }
    return ssize_t(got);
}

constexpr size_t kCopyBlock = 1 << 20;

bool sameContents(int a, int b)
{
    // The copy loop leaves both descriptors at their end. Without rewinding, the comparison would
    // read two empty rests and call any two files equal.
    if (::lseek(a, 0, SEEK_SET) != 0 || ::lseek(b, 0, SEEK_SET) != 0)
        return false;
    std::vector<char> bufA(kCopyBlock), bufB(kCopyBlock);
    for (;;) {
        const ssize_t na = readFull(a, bufA.data(), kCopyBlock);
        const ssize_t nb = readFull(b, bufB.data(), kCopyBlock);
        // readFull fills a block unless the file ends, so differing counts mean differing lengths.
        if (na < 0 || nb < 0 || na != nb)
            return false;
        if (na == 0)
            return true;
        if (std::memcmp(bufA.data(), bufB.data(), size_t(na)) != 0)
            return false;
    }
}

// Copies the entries of the folder from into the existing, empty folder to.
// Every file is read back, as a single file moved across file systems is:
// a move removes the source tree only after the whole copy has proved equal.
// Each entry's stamp goes to *stamps (when given) under below + its name.
bool copyContents(const QString &from, const QString &to, detail::SourceStamps *stamps, const QString &below)
{
    QStringList names;
    if (!detail::entryNames(from, &names)) {
        noteFailure(Kind::Unreadable, from, errno);
        return false;
    }
    for (const QString &name : std::as_const(names)) {
        const QString s = from + QLatin1Char('/') + name;
        const QString t = to + QLatin1Char('/') + name;
        // Keys start with a slash, such as /sub/file; the empty key belongs to the root folder,
        // which copyTreeHeld enters.
        const QString key = below + QLatin1Char('/') + name;
        struct stat st;
        if (!lstatPath(s, st)) {
            noteFailure(Kind::Unreadable, s, errno);
            return false;
        }
        if (S_ISDIR(st.st_mode)) {
            // Mode 0700 lets the new folder be filled even when the source folder is read-only;
            // the source's mode follows once the entries are in.
            if (fileOpFails(FileOp::MakeDir, t) || ::mkdir(enc(t).constData(), 0700) != 0) {
                noteFailure(Kind::WriteFailed, s, errno);
                return false;
            }
            if (!copyContents(s, t, stamps, key))
                return false;
            // Has to come after the entries: creating them would move the folder's modification
            // time, and a read-only mode would keep them out.
            detail::setDirAttributes(t, st);
        } else if (S_ISREG(st.st_mode)) {
            // The stamp of the file as opened, which is what was read.
            if (!detail::copyFileHeld(s, t, true, nullptr, &st))
                return false;
        } else if (S_ISLNK(st.st_mode)) {
            if (!detail::copySymLink(s, t)) {
                noteFailure(Kind::WriteFailed, s, errno);
                return false;
            }
        } else {
            noteFailure(Kind::Special, s); // a socket, pipe or device cannot be carried over
            return false;
        }
        if (stamps)
            stamps->insert(key, st);
    }
    return true;
}

// Works depth first, since rmdir takes only empty folders. A name that is already gone counts as
// success, an empty path as failure. What was removed before a failure stays removed.
bool removeTreeImpl(const QString &path, bool makeWritable)
{
    struct stat st;
    if (path.isEmpty())
        return false;
    if (!lstatPath(path, st))
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return detail::removeEntry(path, false);
    // Without the owner's read, write and search rights the entries could not be listed or
    // unlinked. A folder of mode 0500 becomes 0700; if chmod fails, the calls below run into it.
    if (makeWritable && (st.st_mode & S_IRWXU) != S_IRWXU)
        ::chmod(enc(path).constData(), (st.st_mode & 07777) | S_IRWXU);
    QStringList names;
    if (!detail::entryNames(path, &names))
        return false;
    for (const QString &name : std::as_const(names)) {
        if (!removeTreeImpl(path + QLatin1Char('/') + name, makeWritable))
            return false;
    }
    return detail::removeEntry(path, true);
}

} // namespace

namespace detail {

bool entryNames(const QString &dir, QStringList *names)
{
    std::unique_ptr<DIR, int (*)(DIR *)> d(::opendir(enc(dir).constData()), &::closedir);
    if (!d)
        return false;
    names->clear();
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared before each call, because the work on the previous name may have set it.
    errno = 0;
    while (dirent *e = ::readdir(d.get())) {
        const QString name = QFile::decodeName(e->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names->append(name);
        errno = 0;
    }
    return errno == 0;
}

bool copySymLink(const QString &from, const QString &to)
{
    // readlink adds no terminating zero, so one byte is held back for it.
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t n = ::readlink(enc(from).constData(), target.data(), target.size() - 1);
    if (n < 0)
        return false;
    target[size_t(n)] = '\0';
    const FileChangeNote note;
    if (fileOpFails(FileOp::Link, to))
        return false;
    return ::symlink(target.data(), enc(to).constData()) == 0;
}

// Neither result is checked, so a folder whose mode or times cannot be set does not make the copy
// fail.
void setDirAttributes(const QString &path, const struct stat &st)
{
    const QByteArray p = enc(path);
    ::chmod(p.constData(), st.st_mode & 07777);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, p.constData(), times, AT_SYMLINK_NOFOLLOW);
}

bool removeEntry(const QString &path, bool isDir)
{
    const FileChangeNote note;
    if (!removalAllowed(path))
        return false;
    const QByteArray p = enc(path);
    return (isDir ? ::rmdir(p.constData()) : ::unlink(p.constData())) == 0;
}

bool removalAllowed(const QString &shown) { return !fileOpFails(FileOp::Remove, shown); }

// The entry is looked up by name inside the open folder dirFd, so renaming that folder does not
// redirect the removal. shown is only the path that the fault layer hears.
bool removeEntryAt(int dirFd, const QByteArray &name, bool isDir, const QString &shown)
{
    const FileChangeNote note;
    return removalAllowed(shown) && ::unlinkat(dirFd, name.constData(), isDir ? AT_REMOVEDIR : 0) == 0;
}

// Used to clear away a failed copy, whose finished subfolders may already carry a read-only mode
// from setDirAttributes; hence the owner's rights are restored on the way down.
bool removeOwnTree(const QString &path) { return removeTreeImpl(path, true); }

// Moves the read position of fd, because the comparison rewinds it and reads on from there.
bool sameBytesAs(int fd, const QString &path)
{
    const Fd other(::open(enc(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    return other.ok() && sameContents(fd, other.fd);
}

bool sameFileBytes(const QString &a, const QString &b)
{
    const Fd fa(::open(enc(a).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    const Fd fb(::open(enc(b).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    return fa.ok() && fb.ok() && sameContents(fa.fd, fb.fd);
}

void noteFailure(MoveFailure::Kind kind, const QString &entry, int error)
{
    if (t_failure.kind == Kind::None)
        t_failure = {kind, entry, error};
}

void resetFailure() { t_failure = MoveFailure(); }

} // namespace detail

MoveFailure lastMoveFailure() { return t_failure; }

namespace {

// The rules behind the older single-purpose hooks: each replaces its own.
struct LegacyRule {
    std::atomic<int> id{0};
    void set(const FileFault *rule)
    {
        // Rule ids start at 1, so 0 can stand for no rule. The exchange takes the old id out
        // before its rule is removed.
        if (const int old = id.exchange(0))
            removeFileFault(old);
        if (rule)
            id.store(addFileFault(*rule));
    }
};
LegacyRule g_renameRule, g_removeRule, g_removeHookRule;

} // namespace

void setRemoveHook(const std::function<void(const QString &)> &hook)
{
    FileFault observer;
    observer.op = FileOp::Remove;
    // With no error the rule never fails a call and only runs its step.
    observer.error = 0;
    observer.before = hook;
    g_removeHookRule.set(hook ? &observer : nullptr);
}

void injectRemoveError(int error, int after)
{
    FileFault once;
    once.op = FileOp::Remove;
    // With after 2, first is 3: two removals pass and the third fails. The default count of 1 lets
    // the later ones through again.
    once.first = after + 1;
    once.error = error;
    g_removeRule.set(error ? &once : nullptr);
}

void injectRenameError(int error)
{
    FileFault every;
    every.op = FileOp::Move;
    // Count 0 fails each Move from the first on. renameInPlace asks as Rename and is not touched
    // by this rule.
    every.count = 0;
    every.error = error;
    g_renameRule.set(error ? &every : nullptr);
}

// A link whose target is missing still exists here, since lstat looks at the link itself. An lstat
// that fails for another reason, such as a folder that may not be searched, also gives false.
bool existsNoFollow(const QString &path)
{
    struct stat st;
    return !path.isEmpty() && lstatPath(path, st);
}

bool isSymLink(const QString &path)
{
    struct stat st;
    return !path.isEmpty() && lstatPath(path, st) && S_ISLNK(st.st_mode);
}

bool isRealDir(const QString &path)
{
    struct stat st;
    return !path.isEmpty() && lstatPath(path, st) && S_ISDIR(st.st_mode);
}

namespace {

// A rename that never replaces, as the system does it.
bool renameUnasked(const QString &from, const QString &to, int *error)
{
    const QByteArray a = enc(from), b = enc(to);
    // The kernel tests the target and renames in one step, so an entry that appears at the last
    // moment is not replaced.
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    int e = errno;
    // Other errors, such as EEXIST or EXDEV, go to the caller as they are, without trying the
    // fallback.
    if (e == EINVAL || e == ENOSYS || e == ENOTSUP) {
        // The file system does not offer RENAME_NOREPLACE.
        struct stat st;
        if (::lstat(a.constData(), &st) != 0) {
            e = errno;
        } else {
            bool tryRename = true;
            // Folders cannot be hard linked, so they go straight to the test and rename below.
            if (!S_ISDIR(st.st_mode)) {
                // link() fails with EEXIST rather than replacing.
                if (::link(a.constData(), b.constData()) == 0) {
                    // Both names now stand for the same file, so dropping the old one completes
                    // the move.
                    if (::unlink(a.constData()) == 0)
                        return true;
                    // Saved before the new name is unlinked again, which could change errno.
                    // Taking that link back leaves the source alone in its old place.
                    e = errno;
                    ::unlink(b.constData());
                    tryRename = false;
                } else {
                    e = errno;
                    // Only errors that speak of links not being possible lead on to rename. EEXIST
                    // stops here, because rename would replace the target.
                    tryRename = (e == EPERM || e == ENOTSUP || e == EOPNOTSUPP);
                }
            }
            if (tryRename) {
                // No hard links here, or a folder (which rename() can only
                // put in place of an empty folder): test, then rename.
                struct stat dst;
                // lstat also reports a dangling link as holding the name, where a test that
                // follows links would miss it and rename would replace it.
                if (::lstat(b.constData(), &dst) == 0) {
                    e = EEXIST;
                } else if (::rename(a.constData(), b.constData()) == 0) {
                    return true;
                } else {
                    e = errno;
                }
            }
        }
    }
    if (error)
        *error = e;
    return false;
}

// A rename of kind op (Move or Rename), asking the fault layer first.
bool renameAsked(FileOp op, const QString &from, const QString &to, int *error)
{
    // Declared first, so its destructor raises the count after the rename has ended, whichever
    // return is taken.
    const FileChangeNote note;
    if (!fileOpFails(op, from, to))
        return renameUnasked(from, to, error);
    if (error)
        *error = errno;
    return false;
}

} // namespace

bool renameNoReplace(const QString &from, const QString &to, int *error)
{
    return renameAsked(FileOp::Move, from, to, error);
}

namespace detail {

bool renameInPlace(const QString &from, const QString &to, int *error)
{
    return renameAsked(FileOp::Rename, from, to, error);
}

// The change time is compared too, because it moves even when a writer puts the size and
// modification time back. The access time is left out, since merely reading the file may alter it.
bool sameStamp(const struct stat &was, const struct stat &now)
{
    auto same = [](const struct timespec &a, const struct timespec &b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return was.st_dev == now.st_dev && was.st_ino == now.st_ino && was.st_mode == now.st_mode
           && was.st_size == now.st_size && same(was.st_mtim, now.st_mtim) && same(was.st_ctim, now.st_ctim);
}

// Creates the target, fills it, checks its size, sets mode and times, syncs and, if asked,
// compares. With heldFd the caller gets the descriptor still open and locked, and has to close it.
// *heldFd and *readFrom are written only on success.
bool copyFileHeld(const QString &from, const QString &to, bool readBack, int *heldFd, struct stat *readFrom)
{
    Fd src(::open(enc(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    // Type, size and times are taken from the open descriptor, so they describe the file being
    // read even if its name is given to another one meanwhile.
    if (!src.ok() || ::fstat(src.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        noteFailure(Kind::Unreadable, from, errno);
        return false;
    }
    const QByteArray target = enc(to);
    const FileChangeNote note;
    // Asked before the target is created, so a refusal leaves nothing to clean up.
    if (fileOpFails(FileOp::Copy, to) || fileOpFails(FileOp::Open, to)) {
        noteFailure(Kind::WriteFailed, from, errno);
        return false;
    }
    // Opened for reading as well, because the read-back uses this same descriptor. Mode 0600 keeps
    // the contents to the owner until the source's mode is set.
    Fd dst(::open(target.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!dst.ok()) {
        noteFailure(Kind::WriteFailed, from, errno);
        return false; // also when something of that name exists: it stays untouched
    }
    if (heldFd)
        ::flock(dst.fd, LOCK_EX); // a new file: nobody else holds it
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(src.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    bool ok = true;
    qint64 copied = 0;
    std::vector<char> buf(kCopyBlock);
    for (;;) {
        const ssize_t n = readFull(src.fd, buf.data(), buf.size());
        if (n < 0) {
            noteFailure(Kind::Unreadable, from, errno);
            ok = false;
            break;
        }
        if (n > 0 && !writeAll(dst.fd, to, buf.data(), size_t(n))) {
            noteFailure(Kind::WriteFailed, from, errno);
            ok = false;
            break;
        }
        if (n == 0)
            break;
        copied += n;
        if (g_copyHook)
            g_copyHook(to, copied);
    }
    struct stat written;
    // A source that had 100 bytes when opened but yields 120 because it grew during the copy fails
    // here, as does one that was cut shorter.
    if (ok && (copied != qint64(st.st_size) || ::fstat(dst.fd, &written) != 0 || written.st_size != st.st_size)) {
        noteFailure(Kind::Changed, from);
        ok = false;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    // Times are set after the last write, which would move them, and both mode and times come
    // before fsync so that it covers them.
    if (ok && (::fchmod(dst.fd, st.st_mode & 07777) != 0 || ::futimens(dst.fd, times) != 0
               || fileOpFails(FileOp::Sync, to) || ::fsync(dst.fd) != 0)) {
        noteFailure(Kind::WriteFailed, from, errno);
        ok = false;
    }
    if (ok && readBack && !sameContents(src.fd, dst.fd)) {
        noteFailure(Kind::CheckFailed, from);
        ok = false;
    }
    // Reached only with a file created above, as O_EXCL refuses an existing name, so the unlink
    // cannot hit someone else's entry.
    if (!ok) {
        ::unlink(target.constData());
        return false;
    }
    if (heldFd) {
        *heldFd = dst.fd;
        // The descriptor now belongs to the caller; -1 leaves dst without one.
        dst.fd = -1;
    }
    if (readFrom)
        *readFrom = st;
    return true;
}

// Makes the root folder, locks it when heldFd is given, and fills it. On success the caller takes
// over the descriptor in *heldFd; on failure after the mkdir the whole new tree is removed.
bool copyTreeHeld(const QString &from, const QString &to, int *heldFd, SourceStamps *stamps)
{
    struct stat st;
    if (from.isEmpty() || to.isEmpty() || !lstatPath(from, st) || !S_ISDIR(st.st_mode))
        return false;
    const QString src = QDir::cleanPath(QDir(from).absolutePath());
    const QString dst = QDir::cleanPath(QDir(to).absolutePath());
    // The added slash lets /a/b be copied to its neighbour /a/b2 while refusing /a/b/c. Without
    // this test the listing of the source would contain the new folder, and the copy would descend
    // into itself.
    if (dst == src || dst.startsWith(src + QLatin1Char('/')))
        return false; // a tree cannot be copied into itself
    if (fileOpFails(FileOp::MakeDir, to) || ::mkdir(enc(to).constData(), 0700) != 0) {
        noteFailure(Kind::WriteFailed, from, errno);
        return false; // an existing target is never touched
    }
    Fd held(heldFd ? ::open(enc(to).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1);
    if (held.ok())
        ::flock(held.fd, LOCK_EX);
    if (stamps) {
        stamps->clear();
        // The root's stamp dates from before the copying, so a change to the folder during it
        // shows up when the stamps are compared.
        stamps->insert(QString(), st);
    }
    // A caller that asked for a held folder gets a failure when it cannot be opened, rather than a
    // copy without a lock.
    if ((heldFd && !held.ok()) || !copyContents(from, to, stamps, QString())) {
        removeOwnTree(to);
        return false;
    }
    // The root comes last for the same reason as the subfolders: filling it would move its times.
    setDirAttributes(to, st);
    if (heldFd) {
        *heldFd = held.fd;
        held.fd = -1;
    }
    return true;
}

} // namespace detail

bool copyFile(const QString &from, const QString &to, bool readBack)
{
    return detail::copyFileHeld(from, to, readBack, nullptr);
}

bool copyTree(const QString &from, const QString &to)
{
    return detail::copyTreeHeld(from, to, nullptr);
}

// Copies read this plain global without a lock, so it must not change while one runs.
void setCopyHook(const std::function<void(const QString &, qint64)> &hook) { g_copyHook = hook; }

// Leaves permissions alone, so a write-protected folder with entries makes the removal fail for an
// ordinary user instead of being opened up.
bool removeTree(const QString &path) { return removeTreeImpl(path, false); }

} // namespace Platform
