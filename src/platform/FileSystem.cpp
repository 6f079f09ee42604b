#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

std::atomic<int> g_injectedRenameError{0};

QByteArray enc(const QString &path) { return QFile::encodeName(path); }

bool lstatPath(const QString &path, struct stat &st) { return ::lstat(enc(path).constData(), &st) == 0; }

// Closes a descriptor when it leaves scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() { if (fd >= 0) ::close(fd); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    bool ok() const { return fd >= 0; }
};

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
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
        if (n == 0)
            break;
        got += size_t(n);
    }
    return ssize_t(got);
}

constexpr size_t kCopyBlock = 1 << 20;

bool sameContents(int a, int b)
{
    if (::lseek(a, 0, SEEK_SET) != 0 || ::lseek(b, 0, SEEK_SET) != 0)
        return false;
    std::vector<char> bufA(kCopyBlock), bufB(kCopyBlock);
    for (;;) {
        const ssize_t na = readFull(a, bufA.data(), kCopyBlock);
        const ssize_t nb = readFull(b, bufB.data(), kCopyBlock);
        if (na < 0 || nb < 0 || na != nb)
            return false;
        if (na == 0)
            return true;
        if (std::memcmp(bufA.data(), bufB.data(), size_t(na)) != 0)
            return false;
    }
}

bool copySymLink(const QString &from, const QString &to)
{
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t n = ::readlink(enc(from).constData(), target.data(), target.size() - 1);
    if (n < 0)
        return false;
    target[size_t(n)] = '\0';
    return ::symlink(target.data(), enc(to).constData()) == 0;
}

void setDirAttributes(const QString &path, const struct stat &st)
{
    const QByteArray p = enc(path);
    ::chmod(p.constData(), st.st_mode & 07777);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, p.constData(), times, AT_SYMLINK_NOFOLLOW);
}

// Copies the entries of the folder from into the existing, empty folder to.
bool copyContents(const QString &from, const QString &to)
{
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(enc(from).constData()), &::closedir);
    if (!dir)
        return false;
    while (dirent *e = ::readdir(dir.get())) {
        const QString name = QFile::decodeName(e->d_name);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QString s = from + QLatin1Char('/') + name;
        const QString t = to + QLatin1Char('/') + name;
        struct stat st;
        if (!lstatPath(s, st))
            return false;
        if (S_ISDIR(st.st_mode)) {
            if (::mkdir(enc(t).constData(), 0700) != 0 || !copyContents(s, t))
                return false;
            setDirAttributes(t, st);
        } else if (S_ISREG(st.st_mode)) {
            if (!copyFile(s, t, false))
                return false;
        } else if (S_ISLNK(st.st_mode)) {
            if (!copySymLink(s, t))
                return false;
        } else {
            return false; // a socket, pipe or device cannot be carried over
        }
    }
    return true;
}

} // namespace

void injectRenameError(int error) { g_injectedRenameError.store(error); }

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

bool renameNoReplace(const QString &from, const QString &to, int *error)
{
    int e = g_injectedRenameError.load();
    if (e == 0) {
        const QByteArray a = enc(from), b = enc(to);
        if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
            return true;
        e = errno;
        if (e == EINVAL || e == ENOSYS || e == ENOTSUP) {
            // The file system does not offer RENAME_NOREPLACE.
            struct stat st;
            if (::lstat(a.constData(), &st) != 0) {
                e = errno;
            } else {
                bool tryRename = true;
                if (!S_ISDIR(st.st_mode)) {
                    // link() fails with EEXIST rather than replacing.
                    if (::link(a.constData(), b.constData()) == 0) {
                        if (::unlink(a.constData()) == 0)
                            return true;
                        e = errno;
                        ::unlink(b.constData());
                        tryRename = false;
                    } else {
                        e = errno;
                        tryRename = (e == EPERM || e == ENOTSUP || e == EOPNOTSUPP);
                    }
                }
                if (tryRename) {
                    // No hard links here, or a folder (which rename() can only
                    // put in place of an empty folder): test, then rename.
                    struct stat dst;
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
    }
    if (error)
        *error = e;
    return false;
}

bool copyFile(const QString &from, const QString &to, bool readBack)
{
    Fd src(::open(enc(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!src.ok() || ::fstat(src.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const QByteArray target = enc(to);
    Fd dst(::open(target.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!dst.ok())
        return false; // also when something of that name exists: it stays untouched
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(src.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    bool ok = true;
    qint64 copied = 0;
    std::vector<char> buf(kCopyBlock);
    for (;;) {
        const ssize_t n = readFull(src.fd, buf.data(), buf.size());
        if (n < 0 || (n > 0 && !writeAll(dst.fd, buf.data(), size_t(n)))) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        copied += n;
    }
    struct stat written;
    ok = ok && copied == qint64(st.st_size) && ::fstat(dst.fd, &written) == 0
         && written.st_size == st.st_size;
    ok = ok && ::fchmod(dst.fd, st.st_mode & 07777) == 0;
    if (ok) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ok = ::futimens(dst.fd, times) == 0 && ::fsync(dst.fd) == 0;
    }
    if (ok && readBack)
        ok = sameContents(src.fd, dst.fd);
    if (!ok)
        ::unlink(target.constData());
    return ok;
}

bool copyTree(const QString &from, const QString &to)
{
    struct stat st;
    if (from.isEmpty() || to.isEmpty() || !lstatPath(from, st) || !S_ISDIR(st.st_mode))
        return false;
    const QString src = QDir::cleanPath(QDir(from).absolutePath());
    const QString dst = QDir::cleanPath(QDir(to).absolutePath());
    if (dst == src || dst.startsWith(src + QLatin1Char('/')))
        return false; // a tree cannot be copied into itself
    if (::mkdir(enc(to).constData(), 0700) != 0)
        return false; // an existing target is never touched
    if (!copyContents(from, to)) {
        removeTree(to);
        return false;
    }
    setDirAttributes(to, st);
    return true;
}

bool removeTree(const QString &path)
{
    struct stat st;
    if (path.isEmpty())
        return false;
    if (!lstatPath(path, st))
        return errno == ENOENT;
    const QByteArray p = enc(path);
    if (!S_ISDIR(st.st_mode))
        return ::unlink(p.constData()) == 0;
    {
        std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(p.constData()), &::closedir);
        if (!dir)
            return false;
        QStringList names;
        while (dirent *e = ::readdir(dir.get())) {
            const QString name = QFile::decodeName(e->d_name);
            if (name != QLatin1String(".") && name != QLatin1String(".."))
                names.append(name);
        }
        for (const QString &name : names) {
            if (!removeTree(path + QLatin1Char('/') + name))
                return false;
        }
    }
    return ::rmdir(p.constData()) == 0;
}

bool movePath(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty() || !existsNoFollow(from) || existsNoFollow(to))
        return false;
    int error = 0;
    if (renameNoReplace(from, to, &error))
        return true;
    if (error != EXDEV)
        return false;
    struct stat st;
    if (!lstatPath(from, st))
        return false;
    // Another file system: copy, verify, then remove the source.
    if (S_ISDIR(st.st_mode)) {
        if (!copyTree(from, to))
            return false;
        return removeTree(from);
    }
    bool copied = false;
    if (S_ISREG(st.st_mode))
        copied = copyFile(from, to, true);
    else if (S_ISLNK(st.st_mode))
        copied = copySymLink(from, to);
    return copied && ::unlink(enc(from).constData()) == 0;
}

} // namespace Platform
