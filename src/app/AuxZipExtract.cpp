// Unpacking archives: every entry name is outside input.
#include "app/AuxZip.h"

#include "app/AuxDir.h"
#include "app/AuxLeftover.h"
#include "app/AuxPath.h"
#include "app/AuxZipFolder.h"
#include "app/AuxZipName.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <vector>

namespace {

constexpr qint64 kPiece = 52428800; // 50 MiB: the largest single read

// The entry name as a path relative to the output folder, cleaned; a null
// text when the entry must not be written: absolute or drive names, NUL, and
// names that still climb out after their leading "../" are dropped.
QString safeRelativeName(QString name, bool *isFolder)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    *isFolder = name.endsWith(QLatin1Char('/'));
    while (name.startsWith(QLatin1String("../")))
        name.remove(0, 3);
    static thread_local const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0))
        || drive.match(name).hasMatch())
        return QString();
    const QString clean = QDir::cleanPath(name);
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../"))
        || clean.startsWith(QLatin1Char('/')))
        return QString();
    return clean;
}

// Creates base/relative folder by folder. An existing component must be a
// real folder: a link is never followed out of the output folder.
bool makeFoldersInside(const QString &base, const QString &relative)
{
    if (relative.isEmpty() || relative == QLatin1String("."))
        return true;
    QString path = base;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        if (Platform::existsNoFollow(path)) {
            if (!Platform::isRealDir(path))
                return false;
        } else if (!QDir().mkdir(path)) {
            return false;
        }
    }
    return true;
}

// Opens a new file at the first free name for target; never an existing one.
bool openNewFile(QFile &out, const QString &target)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        out.setFileName(uniqueFileNameInDir(target));
        if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!Platform::existsNoFollow(out.fileName()))
            return false; // not a lost race: the folder refuses files
    }
    return false;
}

enum class Copy { Done, ReadFailed, WriteFailed };

// Copies the open entry into out: exactly the stated bytes, no more.
Copy copyEntry(QuaZipFile &entry, QFile &out, qint64 stated)
{
    std::vector<char> buf(size_t(qMax<qint64>(1, qMin(stated, kPiece))));
    qint64 done = 0;
    while (done < stated) {
        const qint64 n = entry.read(buf.data(), qMin<qint64>(qint64(buf.size()), stated - done));
        if (n <= 0)
            break;
        if (out.write(buf.data(), n) != n) {
            entry.close();
            return Copy::WriteFailed;
        }
        done += n;
        noteZipWrite(out.fileName(), done);
    }
    char extra;
    const bool longer = entry.read(&extra, 1) > 0;
    entry.close();
    if (done != stated || longer || entry.getZipError() != UNZ_OK)
        return Copy::ReadFailed;
    return out.flush() ? Copy::Done : Copy::WriteFailed;
}

QString chooseOwnFolder(const QString &archive, bool ownFolder)
{
    const QString abs = absoluteCleanPath(archive);
    QString folder = parentPath(abs);
    if (folder.isEmpty())
        folder = QStringLiteral("/");
    if (!ownFolder)
        return folder;
    folder = (folder == QLatin1String("/") ? QString() : folder) + QLatin1Char('/') + pathCompleteBaseName(abs);
    const QString base = folder;
    for (int n = 1; Platform::existsNoFollow(folder); ++n)
        folder = base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
    return folder;
}

// Every member would be written under its own name: each name decodes
// without loss, no two members unpack to one name, no name is a file and a
// folder at once (a member x and a member x/c.jpg) and no member is
// encrypted (it cannot be read without its password). Members that must not
// be written at all are refused when they come.
bool namesUnpackAsTheyAre(QuaZip &zip, ZipProblem *problem)
{
    QSet<QString> files, folders; // the names written, folders without their "/"
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        ZipMemberName member;
        QuaZipFileInfo64 info;
        if (!currentMemberName(zip, &member) || !zip.getCurrentFileInfo(&info))
            return noteZipProblem(problem, ZipProblem::Kind::Unreadable, zip.getZipName());
        if (!member.lossless)
            return noteZipProblem(problem, ZipProblem::Kind::NameLossy, printableBytes(member.raw));
        bool isFolder = false;
        const QString rel = safeRelativeName(member.name, &isFolder);
        if (rel.isNull())
            continue;
        if (!isFolder && (info.flags & kZipEncrypted))
            return noteZipProblem(problem, ZipProblem::Kind::Encrypted, member.name);
        // Each folder on its way: none of them may be a file.
        const QStringList parts = rel.split(QLatin1Char('/'));
        for (qsizetype n = 1; n < parts.size() + (isFolder ? 1 : 0); ++n) {
            const QString folder = parts.mid(0, n).join(QLatin1Char('/'));
            if (files.contains(folder))
                return noteZipProblem(problem, ZipProblem::Kind::NameClash, folder);
            folders.insert(folder);
        }
        if (isFolder)
            continue;
        if (folders.contains(rel))
            return noteZipProblem(problem, ZipProblem::Kind::NameClash, rel);
        if (files.contains(rel))
            return noteZipProblem(problem, ZipProblem::Kind::NameTwice, member.name);
        files.insert(rel);
    }
    return zip.getZipError() == UNZ_OK || noteZipProblem(problem, ZipProblem::Kind::Unreadable, zip.getZipName());
}

// How the members of one archive go into outDir.
struct Unpacking
{
    QString outDir;
    qint64 maxEntryBytes = 0;
    qint64 budget = 0;         // bytes all further members may still take
    bool stopAtRefusal = true; // a member refused ends it (a folder of its own)
    QStringList *extracted = nullptr;
    ZipProblem *problem = nullptr;
    bool failed = false;       // the loop stopped
    bool incomplete = false;   // a member was refused; the rest were written

    // Writes the current member; false when the loop must stop.
    bool member(QuaZip &zip)
    {
        QuaZipFileInfo64 info;
        ZipMemberName member;
        QuaZipFile entry(&zip);
        if (!zip.getCurrentFileInfo(&info) || !currentMemberName(zip, &member))
            return stop(ZipProblem::Kind::Unreadable, member.name);
        // Its central entry read, its body will not open: a local header
        // that does not match, a size stated past what is there.
        if (!entry.open(QIODevice::ReadOnly))
            return stop(info.flags & kZipEncrypted ? ZipProblem::Kind::Encrypted : ZipProblem::Kind::Damaged,
                        member.name);
        if (!member.lossless) {
            entry.close(); // never written under a name it does not have
            return refuse(ZipProblem::Kind::NameLossy, printableBytes(member.raw));
        }
        bool isFolder = false;
        const QString rel = safeRelativeName(member.name, &isFolder);
        const QString target = outDir + QLatin1Char('/') + rel;
        const bool inside = !rel.isNull() && (rel == QLatin1String(".")
                                              || QDir::cleanPath(target).startsWith(outDir + QLatin1Char('/')));
        if (!inside || info.isSymbolicLink() || (!isFolder && rel == QLatin1String("."))) {
            entry.close(); // nothing is written for it
            return refuse(ZipProblem::Kind::MemberLeftOut, member.name);
        }
        if (isFolder) {
            entry.close();
            return makeFoldersInside(outDir, rel) || stop(ZipProblem::Kind::WriteFailed, member.name);
        }
        if (info.flags & kZipEncrypted) {
            entry.close(); // no password: its bytes cannot be read
            return stop(ZipProblem::Kind::Encrypted, member.name);
        }
        const quint64 size = info.uncompressedSize;
        // Each member against what is left for all of them together.
        if (size > quint64(qMin(maxEntryBytes, budget))) {
            entry.close();
            return stop(ZipProblem::Kind::MemberTooLarge, member.name); // a bomb or a full disk
        }
        QFile out;
        if (!makeFoldersInside(outDir, parentPath(rel)) || !openNewFile(out, target)) {
            entry.close();
            return stop(ZipProblem::Kind::WriteFailed, member.name);
        }
        const qint64 stated = qint64(size);
        const Copy copied = copyEntry(entry, out, stated);
        out.close();
        if (copied != Copy::Done) {
            QFile::remove(out.fileName()); // our own, incomplete file
            return stop(copied == Copy::ReadFailed ? ZipProblem::Kind::Damaged : ZipProblem::Kind::WriteFailed,
                        member.name);
        }
        budget -= stated;
        setFileTimes(out.fileName(), info.dateTime, QDateTime::currentDateTime(), info.dateTime);
        if (extracted)
            extracted->append(out.fileName());
        return true;
    }

    bool stop(ZipProblem::Kind kind, const QString &entry)
    {
        noteZipProblem(problem, kind, entry);
        failed = true;
        return false;
    }

    bool refuse(ZipProblem::Kind kind, const QString &entry)
    {
        noteZipProblem(problem, kind, entry);
        incomplete = true;
        return !stopAtRefusal;
    }
};

} // namespace

bool extractZip(const QString &archive, QString &folder, bool ownFolder, QStringList *extracted)
{
    return extractZip(archive, &folder, ownFolder, extracted, ZipLimits::forExtracting());
}

bool extractZip(const QString &archive, QString *folder, bool ownFolder, QStringList *extracted)
{
    return extractZip(archive, folder, ownFolder, extracted, ZipLimits::forExtracting());
}

bool extractZip(const QString &archive, QString *folder, bool ownFolder, QStringList *extracted,
                const ZipLimits &limits, ZipProblem *problem)
{
    if (problem)
        *problem = ZipProblem();
    if (archive.isEmpty() || !QFileInfo::exists(archive) || !folder)
        return false;
    if (extracted)
        extracted->clear();
    const bool chosen = folder->isEmpty();
    if (chosen)
        *folder = chooseOwnFolder(archive, ownFolder);
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip))
        return noteZipProblem(problem, ZipProblem::Kind::Unreadable, archive);
    // A folder of its own is written as a locked part beside its name and
    // takes the name only once it holds every member, each by its own name.
    QString part;
    WriteLock held;
    if (chosen && ownFolder) {
        if (!namesUnpackAsTheyAre(zip, problem))
            return false; // refused before anything is written
        part = Platform::movePartPathFor(*folder);
        if (part.isEmpty() || !held.createFolder(part))
            return noteZipProblem(problem, ZipProblem::Kind::WriteFailed, *folder);
    }

    Unpacking run;
    run.outDir = part.isEmpty() ? QDir::cleanPath(*folder) : part;
    run.maxEntryBytes = limits.maxEntryBytes;
    const QStorageInfo storage(run.outDir);
    run.budget = qMin(limits.maxTotalBytes, storage.isValid() ? storage.bytesAvailable() : limits.maxTotalBytes);
    run.stopAtRefusal = !part.isEmpty();
    run.extracted = extracted;
    run.problem = problem;
    for (bool more = zip.goToFirstFile(); more && run.member(zip); more = zip.goToNextFile()) {
    }
    zip.close();
    bool ok = !run.failed && !run.incomplete;
    if (part.isEmpty())
        return ok;

    // Every member must read back the same from the new folder.
    if (ok && !sameFiles(archive, part))
        ok = noteZipProblem(problem, ZipProblem::Kind::Changed, *folder);
    bool taken = false;
    if (ok && !putZipPartInPlace(part, folder, [&] { return chooseOwnFolder(archive, true); }, &taken))
        ok = noteZipProblem(problem, taken ? ZipProblem::Kind::NameTaken : ZipProblem::Kind::WriteFailed, *folder);
    if (!ok) {
        Platform::removeTree(part); // what was written goes with it
        if (extracted)
            extracted->clear();
        return false;
    }
    if (extracted) {
        for (QString &f : *extracted)
            f = *folder + f.mid(part.size());
    }
    return true;
}
