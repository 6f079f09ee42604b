#include "app/DustLedger.h"

#include "app/AuxDust.h"
#include "app/AuxLeftover.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DustLedger {

namespace {

const QLatin1String kJournalPrefix(".kivo-run.");
// A journal grows by a line for each move; one beyond this is not read, and
// all of its folder counts as the other run's.
constexpr qint64 kJournalMaxBytes = qint64(64) << 20;

QByteArray enc(const QString &path) { return QFile::encodeName(path); }

// A file or folder as it was put into the dust: a later entry of the same
// name (another run's, after the first was erased) is another inode, or the
// same inode number reused at another change time. An entry changed in
// place is no longer taken for this run's: left over rather than lost.
struct Entry {
    QString path;
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec changed = {};
};

bool identify(const QString &path, Entry *e)
{
    struct stat st;
    if (::lstat(enc(path).constData(), &st) != 0)
        return false;
    e->path = path;
    e->dev = st.st_dev;
    e->ino = st.st_ino;
    e->changed = st.st_ctim;
    return true;
}

bool stillThere(const Entry &e)
{
    Entry now;
    return identify(e.path, &now) && now.dev == e.dev && now.ino == e.ino
           && now.changed.tv_sec == e.changed.tv_sec && now.changed.tv_nsec == e.changed.tv_nsec;
}

struct Journal {
    QString path;
    int fd = -1;
};

struct Ledger {
    QMutex mutex;
    QHash<QString, Journal> journals; // by dust folder
    QList<Entry> entries;
};

Ledger &ledger()
{
    static Ledger l;
    return l;
}

// A locked journal of this run in dir. The name of a run that ended with the
// same process id is taken over; a name another run holds is passed over.
Journal openJournal(const QString &dir)
{
    const QString base = dir + QLatin1Char('/') + kJournalPrefix + QString::number(::getpid());
    for (int n = 0; n < 16; ++n) {
        const QString path = n == 0 ? base : base + QLatin1Char('-') + QString::number(n);
        const int fd = ::open(enc(path).constData(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        struct stat held, named;
        // A stale-journal sweep of another run may remove the name between
        // the open and the lock: only a journal still under its name counts.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)
            && ::lstat(enc(path).constData(), &named) == 0 && named.st_ino == held.st_ino
            && named.st_dev == held.st_dev && ::ftruncate(fd, 0) == 0)
            return {path, fd};
        ::close(fd);
    }
    return {};
}

Journal *journalOf_unlock(const QString &dir)
{
    Ledger &l = ledger();
    auto it = l.journals.find(dir);
    if (it == l.journals.end()) {
        const Journal j = openJournal(dir);
        if (j.fd < 0)
            return nullptr;
        it = l.journals.insert(dir, j);
    }
    return &it.value();
}

void writeLine_unlock(const QString &dir, char mark, const QString &text)
{
    Journal *j = journalOf_unlock(dir);
    if (!j)
        return;
    // One write per line: a reader sees a line whole or not at all.
    const QByteArray line = mark + enc(text).toPercentEncoding() + '\n';
    for (qsizetype done = 0; done < line.size();) {
        const ssize_t n = ::write(j->fd, line.constData() + done, size_t(line.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

void append_unlock(const QString &entryPath, char mark)
{
    writeLine_unlock(parentPath(entryPath), mark, lastPathComponent(entryPath));
}

// The names a journal lists as in the dust, and (when parts is given) the
// copies across file systems its run began; false when it cannot be read.
bool readJournal(const QString &path, QSet<QString> *names, QStringList *parts = nullptr)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kJournalMaxBytes)
        return false;
    const QByteArray all = f.readAll();
    const qsizetype end = all.lastIndexOf('\n'); // a line being written is not yet one
    for (const QByteArray &line : all.left(end + 1).split('\n')) {
        if (line.size() < 2)
            continue;
        const QString name = QFile::decodeName(QByteArray::fromPercentEncoding(line.mid(1)));
        if (line.at(0) == '+')
            names->insert(name);
        else if (line.at(0) == '-')
            names->remove(name);
        else if (line.at(0) == '*' && parts)
            parts->append(name);
    }
    return true;
}

QStringList journalNames(const QString &dir)
{
    QStringList out;
    for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (isJournalName(name))
            out.append(name);
    return out;
}

} // namespace

void noteMove(const QString &from, const QString &to)
{
    const QString fromPath = absoluteCleanPath(from);
    const QString toPath = absoluteCleanPath(to);
    Entry arrived;
    const bool intoDust = isDustDir(parentPath(toPath)) && identify(toPath, &arrived);
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    for (qsizetype i = l.entries.size() - 1; i >= 0; --i) {
        if (l.entries.at(i).path == fromPath) {
            l.entries.removeAt(i);
            append_unlock(fromPath, '-');
        }
    }
    if (intoDust) {
        l.entries.append(arrived);
        append_unlock(toPath, '+');
    }
}

void disown(const QString &entry)
{
    const QString path = absoluteCleanPath(entry);
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    l.entries.removeIf([&](const Entry &e) { return e.path == path; });
}

QStringList ownEntries()
{
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    QStringList out;
    for (const Entry &e : std::as_const(l.entries))
        if (stillThere(e) && !out.contains(e.path))
            out.append(e.path);
    return out;
}

bool useDir(const QString &dir)
{
    const QString d = absoluteCleanPath(dir);
    if (!QFileInfo(d).isDir())
        return false;
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    return journalOf_unlock(d) != nullptr;
}

OtherRuns otherRunsIn(const QString &dir)
{
    const QString d = absoluteCleanPath(dir);
    QString own;
    {
        Ledger &l = ledger();
        QMutexLocker lock(&l.mutex);
        own = l.journals.value(d).path;
    }
    OtherRuns out;
    for (const QString &name : journalNames(d)) {
        const QString path = d + QLatin1Char('/') + name;
        if (path == own)
            continue;
        if (WriteLock(path).isHeld())
            continue; // nobody holds it: its run has ended
        out.inUse = true;
        QSet<QString> names;
        if (!readJournal(path, &names)) {
            out.everything = true;
            continue;
        }
        for (const QString &n : std::as_const(names))
            out.entries.insert(d + QLatin1Char('/') + n);
    }
    return out;
}

bool isJournalName(const QString &name)
{
    return name.startsWith(kJournalPrefix);
}

void noteCopyBegun(const QString &part)
{
    const QString dust = absoluteCleanPath(IniMng::getString(DUST_PATH));
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    writeLine_unlock(dust, '*', absoluteCleanPath(part));
}

int removeStaleJournals(const QString &dir)
{
    const QString d = absoluteCleanPath(dir);
    int removed = 0;
    for (const QString &name : journalNames(d)) {
        const QString path = d + QLatin1Char('/') + name;
        const WriteLock probe(path);
        if (!probe.isHeld())
            continue; // its run goes on
        // The copies the ended run began may lie torn anywhere it moved to.
        QSet<QString> names;
        QStringList parts;
        readJournal(path, &names, &parts);
        QSet<QString> folders;
        for (const QString &part : std::as_const(parts))
            if (Platform::isMovePartName(lastPathComponent(part)) && Platform::existsNoFollow(part))
                folders.insert(parentPath(part));
        for (const QString &folder : std::as_const(folders))
            Platform::removeStaleMoveParts(folder);
        if (QFile::remove(path))
            ++removed;
    }
    return removed;
}

void release()
{
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    for (const Journal &j : std::as_const(l.journals)) {
        // Removed while still locked, so no other run takes it for stale
        // and trips over a name that is about to go.
        ::unlink(enc(j.path).constData());
        ::close(j.fd);
    }
    l.journals.clear();
    l.entries.clear();
}

} // namespace DustLedger
