#include "app/DustLedger.h"

#include "app/AuxDust.h"
#include "app/AuxLeftover.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "platform/FileFaults.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>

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
    Platform::TreeStamps checked; // every entry inside as checked; empty: not checked
    Platform::CheckedBytes bytes; // what checked bytes the erase compares with where it has no lease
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

// The same inode as put there (else another run's entry of that name); an
// entry not checked also at the same change time.
bool stillThere(const Entry &e)
{
    Entry now;
    if (!identify(e.path, &now) || now.dev != e.dev || now.ino != e.ino)
        return false;
    return !e.checked.isEmpty()
           || (now.changed.tv_sec == e.changed.tv_sec && now.changed.tv_nsec == e.changed.tv_nsec);
}

// A checked entry still holds what was checked: every entry inside it. One
// written, added, removed or renamed since is logged, so the user can find
// the entry that the end leaves in the dust.
bool stillAsChecked(const Entry &e)
{
    Platform::TreeStamps now;
    QString changed;
    if (Platform::stampTree(e.path, &now) && Platform::sameStamps(e.checked, now, false, &changed))
        return true;
    LogMng::warning(QStringLiteral("left in the dust, changed after its check: %1").arg(e.path + changed));
    return false;
}

// The log line for an entry an erase left in the dust.
void logKept(const Platform::KeptEntry &k)
{
    using Why = Platform::KeptEntry::Why;
    switch (k.why) {
    case Why::New:
        LogMng::warning(QStringLiteral("left in the dust, it arrived after its check: %1").arg(k.path));
        break;
    case Why::Changed:
        LogMng::warning(QStringLiteral("left in the dust, changed after its check: %1").arg(k.path));
        break;
    case Why::InUse:
        LogMng::warning(QStringLiteral("left in the dust, open for writing in another program: %1").arg(k.path));
        break;
    case Why::Failed:
        LogMng::warning(QStringLiteral("FAILED: remove %1: %2").arg(k.path, QString::fromLocal8Bit(::strerror(k.error))));
        break;
    }
}

struct Journal {
    QString path;
    int fd = -1;
};

struct Ledger {
    QMutex mutex;
    QHash<QString, Journal> journals; // by dust folder
    QList<Entry> entries;
    QList<Kept> kept;      // this run's entries it leaves in the dust, and why
    QStringList leaving;   // this run's entries a move is taking out of the dust now
};

// An entry this run leaves in the dust from now on: off its list for good.
void keep_unlock(Ledger &l, const QString &path, Kept::Why why)
{
    l.entries.removeIf([&](const Entry &e) { return e.path == path; });
    for (const Kept &k : std::as_const(l.kept))
        if (k.path == path)
            return;
    l.kept.append({path, why});
}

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
        if (Platform::fileOpFails(Platform::FileOp::Open, path))
            continue;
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

QByteArray encoded(const QString &text) { return enc(text).toPercentEncoding(); }

QString decoded(const QByteArray &field) { return QFile::decodeName(QByteArray::fromPercentEncoding(field)); }

// fields: percent-encoded, so they hold no space or line end.
void writeLine_unlock(const QString &dir, char mark, const QByteArray &fields)
{
    Journal *j = journalOf_unlock(dir);
    if (!j)
        return;
    // One write per line: a reader sees a line whole or not at all. A line
    // cut short by a failed write is cut off again, or the next line would
    // run on from it and both be lost.
    const QByteArray line = mark + fields + '\n';
    const off_t start = ::lseek(j->fd, 0, SEEK_END);
    for (qsizetype done = 0; done < line.size();) {
        const qint64 allowed = Platform::allowedWrite(j->path, line.size() - done);
        const ssize_t n = allowed < 0 ? -1 : ::write(j->fd, line.constData() + done, size_t(allowed));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (done > 0 && start >= 0 && ::ftruncate(j->fd, start) != 0)
                LogMng::warning(QStringLiteral("FAILED: cut a torn line off %1").arg(j->path));
            return;
        }
        done += n;
    }
}

void append_unlock(const QString &entryPath, char mark)
{
    writeLine_unlock(parentPath(entryPath), mark, encoded(lastPathComponent(entryPath)));
}

// A folder a move across file systems took out of its place.
struct SetAside {
    QString aside, from, copy;
};

// What a journal says: the names it lists as in the dust, the copies
// across file systems its run began and the folders such moves set aside.
struct JournalLines {
    QSet<QString> names;
    QStringList parts;
    QList<SetAside> asides;
};

// False when the journal cannot be read.
bool readJournal(const QString &path, JournalLines *out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kJournalMaxBytes)
        return false;
    const QByteArray all = f.readAll();
    const qsizetype end = all.lastIndexOf('\n'); // a line being written is not yet one
    for (const QByteArray &line : all.left(end + 1).split('\n')) {
        if (line.size() < 2)
            continue;
        const QString name = decoded(line.mid(1));
        if (line.at(0) == '+') {
            out->names.insert(name);
        } else if (line.at(0) == '-') {
            out->names.remove(name);
        } else if (line.at(0) == '*') {
            out->parts.append(name);
        } else if (line.at(0) == '>') {
            const QList<QByteArray> fields = line.mid(1).split(' ');
            if (fields.size() == 3)
                out->asides.append({decoded(fields.at(0)), decoded(fields.at(1)), decoded(fields.at(2))});
        }
    }
    return true;
}

// The journal folder the copies and set-asides go to: the run record, or
// the common dust folder when the record cannot be made.
QString recordDir_unlock()
{
    const QString record = runRecordDir();
    if (QDir().mkpath(record) && journalOf_unlock(record))
        return record;
    return absoluteCleanPath(IniMng::getString(DUST_PATH));
}

// Settles a folder a run that ended had set aside. True when nothing of it
// is left under its hidden name.
bool settle(const SetAside &s)
{
    // A set-aside folder lies beside the place it left.
    if (!Platform::isSetAsideName(lastPathComponent(s.aside)) || parentPath(s.aside) != parentPath(s.from))
        return true; // none of ours
    const QString back = Platform::existsNoFollow(s.from) ? uniqueName(s.from) : s.from;
    switch (Platform::settleSetAside(s.aside, s.copy, back)) {
    case Platform::SetAsideEnd::Absent:
        return true;
    case Platform::SetAsideEnd::Removed:
        LogMng::info(QStringLiteral("removed %1, the rest of %2 moved to %3 by a run that ended")
                         .arg(s.aside, s.from, s.copy));
        return true;
    case Platform::SetAsideEnd::PutBack:
        LogMng::warning(QStringLiteral("put back %1 as %2: a run that ended had moved it to %3, "
                                       "which does not hold it")
                            .arg(s.aside, back, s.copy));
        return true;
    case Platform::SetAsideEnd::Held:
    case Platform::SetAsideEnd::Left:
        break;
    }
    LogMng::warning(QStringLiteral("cannot put back %1 (%2 moved to %3 by a run that ended)")
                        .arg(s.aside, s.from, s.copy));
    return false;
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
    // What arrived, all of it: the end erases only that (a file written
    // into one of its folders afterwards stays).
    if (intoDust)
        Platform::stampTree(toPath, &arrived.checked);
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    l.leaving.removeAll(fromPath);
    for (qsizetype i = l.entries.size() - 1; i >= 0; --i) {
        if (l.entries.at(i).path == fromPath) {
            l.entries.removeAt(i);
            append_unlock(fromPath, '-');
        }
    }
    l.kept.removeIf([&](const Kept &k) { return k.path == fromPath || k.path == toPath; });
    if (intoDust) {
        l.entries.append(arrived);
        append_unlock(toPath, '+');
    }
}

void disown(const QString &entry)
{
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    keep_unlock(l, absoluteCleanPath(entry), Kept::Why::Changed);
}

void noteChecked(const QString &entry, const Platform::TreeStamps &stamps, const Platform::CheckedBytes &bytes)
{
    const QString path = absoluteCleanPath(entry);
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    for (qsizetype i = l.entries.size() - 1; i >= 0; --i) {
        if (l.entries.at(i).path == path) {
            l.entries[i].checked = stamps;
            l.entries[i].bytes = bytes;
            return;
        }
    }
}

void noteLeaving(const QString &entry)
{
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    l.leaving.append(absoluteCleanPath(entry));
}

void noteStayed(const QString &entry)
{
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    l.leaving.removeOne(absoluteCleanPath(entry));
}

QList<Checked> ownChecked()
{
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    QList<Checked> out;
    QStringList seen, changed;
    for (const Entry &e : std::as_const(l.entries)) {
        // On its way back (an undo that runs): not one to erase.
        if (!stillThere(e) || seen.contains(e.path) || l.leaving.contains(e.path))
            continue;
        seen.append(e.path);
        // The top is the one put there but something inside changed: the
        // entry stays for the user, off this run's list for good.
        if (!e.checked.isEmpty() && !stillAsChecked(e))
            changed.append(e.path);
        else
            out.append({e.path, e.checked, e.bytes});
    }
    for (const QString &path : std::as_const(changed))
        keep_unlock(l, path, Kept::Why::Changed);
    return out;
}

QStringList ownEntries()
{
    QStringList out;
    for (const Checked &c : ownChecked())
        out.append(c.path);
    return out;
}

QList<Kept> keptEntries()
{
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    QList<Kept> out;
    for (const Kept &k : std::as_const(l.kept))
        if (Platform::existsNoFollow(k.path))
            out.append(k);
    return out;
}

bool erase(const Checked &entry, QStringList *failures)
{
    Platform::CheckedRemoval r;
    r.path = entry.path;
    r.checked = entry.stamps;
    r.bytes = entry.bytes;
    const Platform::RemovalResult done = Platform::removeChecked(r);
    bool failed = false;
    Kept::Why why = Kept::Why::Changed;
    for (const Platform::KeptEntry &k : done.kept) {
        logKept(k);
        if (k.why == Platform::KeptEntry::Why::Failed) {
            failed = true;
        } else if (k.why == Platform::KeptEntry::Why::InUse) {
            why = Kept::Why::InUse;
        } else if (k.why == Platform::KeptEntry::Why::New && why != Kept::Why::InUse) {
            why = Kept::Why::Arrived;
        }
    }
    if (failed && failures)
        failures->append(entry.path);
    // What stays of an entry of this run's is no longer as it was put there.
    if (!done.complete() && Platform::existsNoFollow(entry.path)) {
        Ledger &l = ledger();
        QMutexLocker lock(&l.mutex);
        bool own = false;
        for (const Entry &e : std::as_const(l.entries))
            own = own || e.path == entry.path;
        if (own)
            keep_unlock(l, entry.path, failed ? Kept::Why::NotRemoved : why);
    }
    return !failed;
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
        JournalLines lines;
        if (!readJournal(path, &lines)) {
            out.everything = true;
            continue;
        }
        for (const QString &n : std::as_const(lines.names))
            out.entries.insert(d + QLatin1Char('/') + n);
    }
    return out;
}

bool isJournalName(const QString &name)
{
    return name.startsWith(kJournalPrefix);
}

QString runRecordDir()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/kivo/runs"));
}

void noteCopyBegun(const QString &part)
{
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    writeLine_unlock(recordDir_unlock(), '*', encoded(absoluteCleanPath(part)));
}

void noteSetAside(const QString &aside, const QString &from, const QString &copy)
{
    Ledger &l = ledger();
    QMutexLocker lock(&l.mutex);
    writeLine_unlock(recordDir_unlock(), '>',
                     encoded(absoluteCleanPath(aside)) + ' ' + encoded(absoluteCleanPath(from)) + ' '
                         + encoded(absoluteCleanPath(copy)));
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
        JournalLines lines;
        readJournal(path, &lines);
        QSet<QString> folders;
        for (const QString &part : std::as_const(lines.parts))
            if (Platform::isMovePartName(lastPathComponent(part)) && Platform::existsNoFollow(part))
                folders.insert(parentPath(part));
        for (const QString &folder : std::as_const(folders))
            Platform::removeStaleMoveParts(folder);
        bool settled = true;
        for (const SetAside &aside : std::as_const(lines.asides))
            settled = settle(aside) && settled;
        if (settled && QFile::remove(path))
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
    l.kept.clear();
    l.leaving.clear();
}

} // namespace DustLedger
