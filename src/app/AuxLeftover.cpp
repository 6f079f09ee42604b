#include "app/AuxLeftover.h"

#include "app/LogMng.h"
#include "platform/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

WriteLock::WriteLock(const QString &path)
{
    // O_NOFOLLOW: a link put under the program's own name is not its write.
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        release();
}

WriteLock::~WriteLock()
{
    release();
}

bool WriteLock::createFile(const QString &path)
{
    release();
    if (Platform::fileOpFails(Platform::FileOp::Open, path))
        return false;
    const int made = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (made < 0)
        return false;
    ::flock(made, LOCK_EX); // new: nobody else can hold it yet
    fd = made;
    return true;
}

bool WriteLock::createFolder(const QString &path)
{
    release();
    const QByteArray name = QFile::encodeName(path);
    if (Platform::fileOpFails(Platform::FileOp::MakeDir, path) || ::mkdir(name.constData(), 0777) != 0)
        return false;
    // Locked at once: a sweep that took it in between makes the writes into
    // it fail, and nothing is lost.
    fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        release();
        ::rmdir(name.constData());
        return false;
    }
    return true;
}

void WriteLock::release()
{
    if (fd >= 0)
        ::close(fd); // ends the lock
    fd = -1;
}

namespace {

bool holdsOnlyOwnEntries(const QString &folder, const std::function<bool(const QString &)> &own)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &e : entries) {
        if (!own || !own(e.fileName()) || (e.isDir() && !e.isSymLink()))
            return false;
    }
    return true;
}

} // namespace

int removeStaleLeftovers(const QString &folder, const std::function<bool(const QString &)> &ownName,
                         const std::function<bool(const QString &)> &ownFolderEntry)
{
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &e : entries) {
        if (e.isSymLink() || !ownName(e.fileName()))
            continue;
        const QString path = e.absoluteFilePath();
        WriteLock probe(path);
        if (!probe.isHeld())
            continue; // a run writes it now, or it is none of ours to open
        bool gone = false;
        if (e.isDir()) {
            if (holdsOnlyOwnEntries(path, ownFolderEntry))
                gone = QDir(path).removeRecursively();
        } else if (e.isFile()) {
            gone = QFile::remove(path);
        }
        if (gone) {
            ++removed;
            LogMng::info(QStringLiteral("removed the leftover of an unfinished write: %1").arg(path));
        }
    }
    return removed;
}
