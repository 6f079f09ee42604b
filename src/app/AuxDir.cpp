#include "app/AuxDir.h"

#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/DustLedger.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>

#include <unistd.h>

namespace {

constexpr QDir::SortFlags kNameOrder = QDir::Name;
constexpr QDir::SortFlags kDefaultOrder = QDir::Name | QDir::IgnoreCase;

// Visible entries only (no dot-files); folders reached through links are not
// entered. QDir::Files keeps a link to a FIFO or a device, which would block
// or never end when read: only what is a regular file after following links
// is listed.
QStringList visibleFiles(const QString &dir, QDir::SortFlags order)
{
    QStringList names = QDir(dir).entryList(QDir::Files, order);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&dir](const QString &name) {
                                   return !AuxFile::isRegularFile(dir + QLatin1Char('/') + name);
                               }),
                names.end());
    return names;
}

QStringList visibleSubDirs(const QString &dir, QDir::SortFlags order)
{
    return QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, order);
}

// Every entry, dot-files included, for the removals: the folders to enter
// (real folders) and the rest (files, links of any kind, special files).
void allEntries(const QString &dir, QStringList *subDirs, QStringList *others)
{
    const QFileInfoList entries = QDir(dir).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, kDefaultOrder);
    for (const QFileInfo &e : entries) {
        if (e.isDir() && !e.isSymLink()) {
            if (subDirs)
                subDirs->append(e.fileName());
        } else if (others) {
            others->append(e.fileName());
        }
    }
}

bool hasNoEntries(const QString &dir)
{
    return QDir(dir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QString nativeJoin(const QString &dir, const QString &name)
{
    return dir + QDir::separator() + name;
}

// The breadth-first folder list of removeDirContents and removeEmptyDirs,
// deleting each folder's files on the way when deleteFiles is set.
QStringList walkFolders(const QString &root, bool deleteFiles, QStringList *errors)
{
    QStringList work{root};
    for (int i = 0; i < work.size(); ++i) {
        const QString dir = work.at(i);
        QStringList subDirs, others;
        allEntries(dir, &subDirs, deleteFiles ? &others : nullptr);
        for (const QString &name : std::as_const(subDirs))
            work.append(nativeJoin(dir, name));
        for (const QString &name : std::as_const(others)) {
            const QString file = nativeJoin(dir, name);
            if (!QFile::remove(file))
                errors->append(QStringLiteral("FAILED: remove file=") + file);
        }
    }
    return work;
}

// Removes the listed folders deepest first (the root excluded) when empty.
bool removeEmptiedFolders(const QStringList &work, QStringList *errors)
{
    bool ok = true;
    for (int i = work.size() - 1; i >= 1; --i) {
        const QString dir = QDir::toNativeSeparators(QDir::cleanPath(work.at(i)));
        if (!hasNoEntries(dir))
            continue;
        if (!QDir().rmdir(dir)) {
            errors->append(QStringLiteral("FAILED: remove dir=") + dir);
            ok = false;
        }
    }
    return ok;
}

thread_local QString t_moveFailure;

QString moveFailureText(const Platform::MoveFailure &failure)
{
    using Kind = Platform::MoveFailure::Kind;
    const QString &entry = failure.strEntry;
    const QString error = failure.error != 0 ? qt_error_string(failure.error) : QString();
    auto text = [](const char *source) { return QCoreApplication::translate("MoveFailure", source); };
    switch (failure.kind) {
    case Kind::None: return QString();
    case Kind::Missing: return text("%1 is not there").arg(entry);
    case Kind::NameTaken: return text("the name %1 is taken").arg(entry);
    case Kind::Special:
        return text("cannot carry %1 to another file system: it is a FIFO, socket or device").arg(entry);
    case Kind::Unreadable:
        return error.isEmpty() ? text("cannot read %1").arg(entry) : text("cannot read %1: %2").arg(entry, error);
    case Kind::WriteFailed:
        return error.isEmpty() ? text("cannot write the copy of %1").arg(entry)
                               : text("cannot write the copy of %1: %2").arg(entry, error);
    case Kind::CheckFailed: return text("the copy of %1 does not read back the same").arg(entry);
    case Kind::AppendOnly: return text("cannot move into %1: the folder is append-only").arg(entry);
    case Kind::Changed:
        return text("%1 changed while it was copied to another file system: the source stays as it was").arg(entry);
    case Kind::NotRemoved:
        return error.isEmpty()
                   ? text("cannot remove %1 after its copy to another file system: the source stays as it was").arg(entry)
                   : text("cannot remove %1 after its copy to another file system (%2): the source stays as it was")
                         .arg(entry, error);
    case Kind::InUse:
        return text("%1 is open for writing in another program: the source stays as it was").arg(entry);
    case Kind::Refused:
        return error.isEmpty() ? text("cannot move %1").arg(entry) : text("cannot move %1: %2").arg(entry, error);
    }
    return QString();
}

// Every move of the program goes through here: one into or out of the dust
// is noted, so the end of the run erases only its own entries; why one
// failed is kept for the caller's message.
bool movePathNoted(const QString &src, const QString &dst, bool *nameTaken = nullptr)
{
    // An entry on its way out of the dust (an undo) is none the end erases.
    DustLedger::noteLeaving(src);
    if (!Platform::movePath(src, dst, nameTaken)) {
        DustLedger::noteStayed(src);
        t_moveFailure = moveFailureText(Platform::lastMoveFailure());
        return false;
    }
    t_moveFailure.clear();
    DustLedger::noteMove(src, dst);
    return true;
}

} // namespace

bool moveFile(const QString &src, const QString &dst)
{
    return movePathNoted(src, dst);
}

bool moveDir(const QString &src, const QString &dst)
{
    return movePathNoted(src, dst);
}

namespace {

// Another process (a second instance deleting into the same dust folder) may
// take the free name between its choice and the move: the next free name is
// chosen and tried then. A move to another file system claims its name only
// after its copy, so a rival whose moves are quicker may win the race for
// every name until its own list ends; each lost try is a move the rival
// finished, so the bound only stops a name that is never free.
constexpr int kFreeNameTries = 1 << 16;

} // namespace

bool moveToFreePlace(const QString &src, QString &dst, CounterForm form,
                     const std::function<bool(const QString &)> &isTaken)
{
    const QString wanted = dst;
    bool taken = true;
    for (int i = 0; i < kFreeNameTries && taken; ++i) {
        dst = freeVariant(wanted, form, isTaken);
        if (movePathNoted(src, dst, &taken))
            return true;
    }
    return false;
}

CounterForm counterFormOf(const QString &path)
{
    return QFileInfo(path).isFile() ? CounterForm::BeforeLastSuffix : CounterForm::Whole;
}

bool moveDirUnique(const QString &src, QString &dst)
{
    return moveToFreePlace(src, dst, CounterForm::Whole, nameTakenOnDisk);
}

bool moveToUnique(const QString &src, QString &dst)
{
    return moveToFreePlace(src, dst, counterFormOf(src), nameTakenOnDisk);
}

QString lastMoveFailure() { return t_moveFailure; }

void clearMoveFailure() { t_moveFailure.clear(); }

bool copyDirRecursive(const QString &src, const QString &dst)
{
    return Platform::copyTree(src, dst);
}

bool removeDirRecursive(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (Platform::isSymLink(path))
        return Platform::removeTree(path); // the link goes, its target stays
    if (!Platform::isRealDir(path))
        return true; // no such folder
    return Platform::removeTree(path);
}

bool removeDirContents(QString path, QStringList *errors, bool removeRoot)
{
    path = absoluteCleanPath(path);
    if (Platform::isSymLink(path)) {
        // Never empty the folder a link points to.
        errors->append(QStringLiteral("FAILED: remove dir=") + path);
        return false;
    }
    removeEmptiedFolders(walkFolders(path, true, errors), errors);
    if (!removeRoot)
        return hasNoEntries(path);
    if (QDir().rmdir(path))
        return true;
    errors->append(QStringLiteral("FAILED: remove dir=") + path);
    return false;
}

bool removeEmptyDirs(QString path, QStringList *errors, bool removeRoot)
{
    path = absoluteCleanPath(path);
    if (!Platform::isRealDir(path))
        return !Platform::existsNoFollow(path);
    bool ok = removeEmptiedFolders(walkFolders(path, false, errors), errors);
    if (removeRoot && hasNoEntries(path) && !QDir().rmdir(path)) {
        errors->append(QStringLiteral("FAILED: remove dir=") + path);
        ok = false;
    }
    return ok;
}

bool subDirList(const QString &path, QStringList *out, bool recursive)
{
    if (!QFileInfo::exists(path))
        return false;
    out->clear();
    QStringList work;
    for (const QString &name : visibleSubDirs(path, kNameOrder))
        work.append(path + QLatin1Char('/') + name);
    if (!recursive) {
        *out = work;
        return true;
    }
    while (!work.isEmpty()) {
        const QString dir = work.takeFirst();
        out->append(dir);
        const QStringList subs = visibleSubDirs(dir, kNameOrder);
        for (int i = subs.size() - 1; i >= 0; --i)
            work.prepend(dir + QLatin1Char('/') + subs.at(i));
    }
    return true;
}

bool fileList(const QString &path, QStringList *out, bool recursive, bool sortByName)
{
    if (!QFileInfo::exists(path))
        return false;
    out->clear();
    if (!QFileInfo(path).isDir())
        return true;
    const QDir::SortFlags order = sortByName ? kNameOrder : kDefaultOrder;
    for (const QString &name : visibleFiles(path, order))
        out->append(path + QLatin1Char('/') + name);
    if (!recursive)
        return true;
    QStringList work;
    for (const QString &name : visibleSubDirs(path, order))
        work.append(path + QLatin1Char('/') + name);
    while (!work.isEmpty()) {
        const QString dir = work.takeFirst();
        for (const QString &name : visibleFiles(dir, order))
            out->append(dir + QLatin1Char('/') + name);
        const QStringList subs = visibleSubDirs(dir, order);
        for (int i = subs.size() - 1; i >= 0; --i)
            work.prepend(dir + QLatin1Char('/') + subs.at(i));
    }
    return true;
}

QStringList fileListFiltered(const QString &path, bool imagesOnly)
{
    QStringList files;
    if (!fileList(path, &files, true, true))
        return {};
    if (imagesOnly)
        files.erase(std::remove_if(files.begin(), files.end(),
                                   [](const QString &f) { return !isImageFile(f); }),
                    files.end());
    return files;
}

void setFileTimes(const QString &path, const QDateTime &creation, const QDateTime &lastAccess,
                  const QDateTime &lastWrite)
{
    Q_UNUSED(creation); // no settable birth time on Linux file systems
    Platform::setFileTimes(path, lastAccess, lastWrite);
}

qsizetype fileNameLimit(const QString &folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? qsizetype(limit) : qsizetype(NAME_MAX);
}

QString nameWithin(const QString &name, const QString &tail, qsizetype limit)
{
    const qsizetype room = limit - QFile::encodeName(tail).size();
    QString head = name;
    while (!head.isEmpty() && QFile::encodeName(head).size() > room) {
        head.chop(1);
        if (!head.isEmpty() && head.back().isHighSurrogate())
            head.chop(1);
    }
    return head + tail;
}

QString temporaryName(const QString &path, const std::function<bool(const QString &)> &taken)
{
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = cut < 0 ? QStringLiteral(".") : (cut == 0 ? QStringLiteral("/") : path.left(cut));
    const QString prefix = cut < 0 ? QString() : path.left(cut + 1);
    const QString name = path.mid(cut + 1);
    const qsizetype limit = fileNameLimit(folder);
    for (qsizetype marks = 1; marks <= limit; ++marks) {
        const QString t = prefix + nameWithin(name, QString(marks, QLatin1Char('_')), limit);
        if (!(taken && taken(t)) && !Platform::existsNoFollow(t))
            return t;
    }
    return QString();
}

bool renameEntriesInDir(const QString &dir, const QStringList &olds, const QStringList &newNames,
                        QStringList &at)
{
    const qsizetype n = olds.size();
    auto pathOf = [&dir](const QString &name) { return dir + QLatin1Char('/') + name; };
    // Temporary names: made from the new name, none of the old, new or other
    // temporary names, nor an entry of the folder (a stray file of that name
    // would make the move fail).
    QStringList temp;
    const qsizetype rootLength = pathOf(QString()).size();
    for (qsizetype i = 0; i < n; ++i) {
        const QString t = temporaryName(pathOf(newNames.at(i)), [&](const QString &p) {
            const QString name = p.mid(rootLength);
            return olds.contains(name) || newNames.contains(name) || temp.contains(name);
        });
        if (t.isEmpty()) {
            at = olds; // nothing moved
            return false;
        }
        temp.append(t.mid(rootLength));
    }

    at = olds; // where each entry is now
    bool allDone = true;
    for (qsizetype i = 0; i < n && allDone; ++i) {
        allDone = moveDir(pathOf(at.at(i)), pathOf(temp.at(i)));
        if (allDone)
            at[i] = temp.at(i);
    }
    for (qsizetype i = 0; i < n && allDone; ++i) {
        QString to = pathOf(newNames.at(i));
        allDone = moveToUnique(pathOf(temp.at(i)), to);
        if (allDone)
            at[i] = QDir(dir).relativeFilePath(to);
    }
    if (!allDone) {
        // Back through the temporary names, so that names exchanged between
        // the entries never meet each other.
        for (qsizetype i = 0; i < n; ++i) {
            if (at.at(i) != olds.at(i) && at.at(i) != temp.at(i) && moveDir(pathOf(at.at(i)), pathOf(temp.at(i))))
                at[i] = temp.at(i);
        }
        for (qsizetype i = 0; i < n; ++i) {
            if (at.at(i) == temp.at(i) && moveDir(pathOf(temp.at(i)), pathOf(olds.at(i))))
                at[i] = olds.at(i);
        }
    }
    return allDone;
}
