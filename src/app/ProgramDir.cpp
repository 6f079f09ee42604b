/*
 * Guards the folders whose contents get deleted without a question. A path is first tested against
 * the places that hold other data, then a marker file on disk decides whether emptying is allowed.
 * prepareProgramDir leaves that marker in a folder it has just made or found empty, and
 * clearProgramDir deletes nothing unless isMarkedProgramDir finds it again.
 */
#include "app/ProgramDir.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "app/DustLedger.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Hidden and System (which on Unix brings in broken links and special files) matter for the
// emptiness test: without them a folder holding only a dot file would look empty and be marked.
constexpr QDir::Filters kAll = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

// The cleaned absolute path and, when it exists, its link-free form.
QStringList formsOf(const QString &path)
{
    QStringList forms{absoluteCleanPath(path)};
    const QString canonical = QFileInfo(forms.first()).canonicalFilePath();
    if (!canonical.isEmpty() && canonical != forms.first())
        forms.append(canonical);
    return forms;
}

bool sameOrAncestor(const QString &candidate, const QString &protectedPath)
{
    // The added slash keeps /data/a from counting as an ancestor of /data/ab. For "/" the prefix
    // would become "//" and match nothing, so the root needs its own test in isRefusedProgramDir.
    return protectedPath == candidate || protectedPath.startsWith(candidate + QLatin1Char('/'));
}

bool writeMarker(const QString &dir)
{
    QFile marker(dir + QLatin1Char('/') + programDirMarkerName());
    // NewOnly makes the open fail when the marker is already there; that still counts as success,
    // and its text is left alone.
    if (!marker.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return marker.exists();
    marker.write("Kivo made this folder for itself and may delete what it holds.\n");
    // QFile buffers what is written, so a full disk may show only at the flush.
    return marker.flush();
}

} // namespace

QString programDirMarkerName()
{
    return QStringLiteral(".kivo-folder");
}

bool isProgramDirBookkeeping(const QString &name)
{
    return name == programDirMarkerName() || DustLedger::isJournalName(name);
}

bool isRefusedProgramDir(const QString &path)
{
    if (path.trimmed().isEmpty())
        return true;
    QStringList protectedPaths;
    for (const QString &p : {QDir::homePath(), QDir::tempPath()})
        protectedPaths += formsOf(p);
    // Both forms are tested, so a link leading to the home folder is refused although its own path
    // looks unrelated.
    for (const QString &form : formsOf(path)) {
        if (form == QLatin1String("/"))
            return true;
        if (Platform::existsNoFollow(form) && Platform::driveRoot(form) == form)
            return true;
        for (const QString &p : std::as_const(protectedPaths)) {
            if (sameOrAncestor(form, p))
                return true;
        }
    }
    return false;
}

bool prepareProgramDir(const QString &path)
{
    if (isRefusedProgramDir(path))
        return false;
    const QString dir = absoluteCleanPath(path);
    if (!Platform::existsNoFollow(dir)) {
        if (!QDir().mkpath(dir))
            return false;
        return writeMarker(dir);
    }
    if (!Platform::isRealDir(dir))
        return false;
    if (QDir(dir).isEmpty(kAll))
        return writeMarker(dir);
    return true;
}

bool isMarkedProgramDir(const QString &path)
{
    if (isRefusedProgramDir(path) || !Platform::isRealDir(absoluteCleanPath(path)))
        return false;
    const QString marker = absoluteCleanPath(path) + QLatin1Char('/') + programDirMarkerName();
    const QFileInfo info(marker);
    // isFile follows links, so a link to some file would pass for a marker without the second
    // test.
    return info.isFile() && !info.isSymLink();
}

QStringList programDirEntries(const QString &dir)
{
    QStringList out;
    const QString d = absoluteCleanPath(dir);
    const QStringList names = QDir(d).entryList(kAll, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        // A copy under a move's temporary name is no entry yet (a run may be
        // writing it).
        if (!isProgramDirBookkeeping(name) && !Platform::isMovePartName(name))
            out.append(d + QLatin1Char('/') + name);
    }
    return out;
}

bool clearProgramDir(const QString &dir, QStringList *errors)
{
    if (!isMarkedProgramDir(dir)) {
        errors->append(QStringLiteral("FAILED: remove dir=") + absoluteCleanPath(dir));
        return false;
    }
    bool ok = true;
    for (const QString &entry : programDirEntries(dir))
        ok = removeProgramDirEntry(entry, errors) && ok;
    return ok;
}

bool removeProgramDirEntry(const QString &entry, QStringList *errors)
{
    if (Platform::isRealDir(entry))
        return removeDirContents(entry, errors, true);
    if (QFile::remove(entry))
        return true;
    errors->append(QStringLiteral("FAILED: remove file=") + entry);
    return false;
}
