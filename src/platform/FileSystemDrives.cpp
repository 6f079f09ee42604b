// Drives (mounted file systems) and file times.
#include "platform/FileSystem.h"

#include "platform/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStorageInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {
QByteArray enc(const QString &path) { return QFile::encodeName(path); }
} // namespace

// Works on names alone, cutting the last component until something exists: with only /mnt present,
// "/mnt/a/b" becomes "/mnt/a", then "/mnt". An empty path means the current folder, and a relative
// one is made absolute first.
QString nearestExistingAncestor(const QString &path)
{
    QString p = QDir::cleanPath(QDir(path.isEmpty() ? QDir::currentPath() : path).absolutePath());
    while (!existsNoFollow(p)) {
        const int slash = p.lastIndexOf(QLatin1Char('/'));
        // A slash at index 0 leaves only the root to try, and cutting there would give an empty
        // path.
        if (slash <= 0)
            return QStringLiteral("/");
        p.truncate(slash);
    }
    return p;
}

QString driveRoot(const QString &path)
{
    const QStorageInfo info(nearestExistingAncestor(path));
    QString root = info.isValid() ? info.rootPath() : QStringLiteral("/");
    // The size check keeps "/" itself from being cut to nothing.
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

bool sameDrive(const QString &a, const QString &b)
{
    // Empty paths are refused here because nearestExistingAncestor would take them for the current
    // folder.
    if (a.isEmpty() || b.isEmpty() || fileOpFails(FileOp::Device, a, b))
        return false;
    struct stat sa, sb;
    // stat follows links, so a link counts as on the drive of its target, and a dangling one gives
    // false.
    if (::stat(enc(nearestExistingAncestor(a)).constData(), &sa) != 0
        || ::stat(enc(nearestExistingAncestor(b)).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev;
}

QStringList mountedDrives()
{
    // /proc/self/mounts rather than QStorageInfo::mountedVolumes(), which
    // leaves out tmpfs although files are kept (and deleted) there too.
    static const QSet<QByteArray> pseudo = {
        "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs",
        "tracefs", "pstore", "bpf", "mqueue", "hugetlbfs", "configfs", "fusectl", "binfmt_misc",
        "autofs", "rpc_pipefs", "nsfs", "efivarfs", "selinuxfs", "ramfs"};
    QStringList roots;
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly)) {
        roots.append(QStringLiteral("/"));
        return roots;
    }
    const QList<QByteArray> lines = mounts.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        // The fields are device, mount point and type; the empty piece after the last newline has
        // too few and drops out here.
        if (fields.size() < 3 || pseudo.contains(fields.at(2)))
            continue;
        // Blanks and the like are written as octal escapes (\040).
        QByteArray point;
        const QByteArray &raw = fields.at(1);
        for (int i = 0; i < raw.size(); ++i) {
            // "\040" is octal for 32, a blank: three digits are skipped here and the backslash by
            // the loop's own step. Anything that does not parse is kept as it stands.
            if (raw.at(i) == '\\' && i + 3 < raw.size()) {
                bool ok = false;
                const int c = raw.mid(i + 1, 3).toInt(&ok, 8);
                if (ok) {
                    point.append(char(c));
                    i += 3;
                    continue;
                }
            }
            point.append(raw.at(i));
        }
        const QString root = QFile::decodeName(point);
        const bool kernelView = root.startsWith(QLatin1String("/proc/")) || root.startsWith(QLatin1String("/sys/"));
        // A folder mounted over more than once is listed once; "/" is held back so that it can go
        // first below.
        if (!kernelView && root != QLatin1String("/") && isRealDir(root) && !roots.contains(root))
            roots.append(root);
    }
    roots.prepend(QStringLiteral("/"));
    return roots;
}

bool setFileTimes(const QString &path, const QDateTime &lastAccess, const QDateTime &lastWrite)
{
    const QByteArray p = enc(path);
    // A missing file is created empty, even when neither time is valid. O_EXCL makes the call fail
    // if another process creates the name in between.
    if (!existsNoFollow(path)) {
        if (fileOpFails(FileOp::Open, path))
            return false;
        const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    auto toSpec = [](const QDateTime &t) {
        struct timespec ts;
        if (!t.isValid()) {
            ts.tv_sec = 0;
            // Leaves this one time as it is on disk.
            ts.tv_nsec = UTIME_OMIT;
            return ts;
        }
        const qint64 ms = t.toMSecsSinceEpoch();
        ts.tv_sec = time_t(ms / 1000);
        ts.tv_nsec = long(ms % 1000) * 1000000L;
        // Division rounds towards zero, but tv_nsec must not be negative: -1500 ms gives -1 s and
        // -500000000 ns, corrected to -2 s and 500000000 ns.
        if (ts.tv_nsec < 0) {
            ts.tv_sec -= 1;
            ts.tv_nsec += 1000000000L;
        }
        return ts;
    };
    if (!lastAccess.isValid() && !lastWrite.isValid())
        return true;
    const struct timespec times[2] = {toSpec(lastAccess), toSpec(lastWrite)};
    // For a link, the times are set on the link itself, not its target.
    return ::utimensat(AT_FDCWD, p.constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace Platform
