// Unpacking archives: every entry name is outside input.
#include "app/AuxZip.h"

#include "app/AuxDir.h"
#include "app/AuxLeftover.h"
#include "app/AuxPath.h"
#include "app/AuxZipFolder.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

// Copies the open entry into out: exactly the stated bytes, no more.
bool copyEntry(QuaZipFile &entry, QFile &out, qint64 stated)
{
    std::vector<char> buf(size_t(qMax<qint64>(1, qMin(stated, kPiece))));
    qint64 done = 0;
    while (done < stated) {
        const qint64 n = entry.read(buf.data(), qMin<qint64>(qint64(buf.size()), stated - done));
        if (n <= 0)
            break;
        if (out.write(buf.data(), n) != n)
            return false;
        done += n;
        noteZipWrite(out.fileName(), done);
    }
    char extra;
    const bool longer = entry.read(&extra, 1) > 0;
    entry.close();
    return done == stated && !longer && entry.getZipError() == UNZ_OK && out.flush();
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
    // A folder of its own is written as a locked part beside its name and
    // takes the name only once it holds every member.
    QString part;
    WriteLock held;
    if (folder->isEmpty()) {
        *folder = chooseOwnFolder(archive, ownFolder);
        if (ownFolder) {
            part = Platform::movePartPathFor(*folder);
            if (part.isEmpty() || !held.createFolder(part)) {
                noteZipProblem(problem, ZipProblem::Kind::Failed, *folder);
                return false;
            }
        }
    }
    const QString outDir = part.isEmpty() ? QDir::cleanPath(*folder) : part;

    bool failed = false;     // the loop stopped
    bool incomplete = false; // an entry was refused; the rest were written
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip)) {
        noteZipProblem(problem, ZipProblem::Kind::Unreadable, archive);
        failed = true;
    } else {
        const QStorageInfo storage(outDir);
        qint64 budget = qMin(limits.maxTotalBytes, storage.isValid() ? storage.bytesAvailable()
                                                                    : limits.maxTotalBytes);
        for (bool more = zip.goToFirstFile(); more && !failed && !(incomplete && !part.isEmpty());
             more = zip.goToNextFile()) {
            QuaZipFileInfo64 info;
            QuaZipFile entry(&zip);
            if (!zip.getCurrentFileInfo(&info) || !entry.open(QIODevice::ReadOnly)) {
                noteZipProblem(problem, ZipProblem::Kind::Unreadable, info.name);
                failed = true;
                break;
            }
            bool isFolder = false;
            const QString rel = safeRelativeName(info.name, &isFolder);
            const QString target = outDir + QLatin1Char('/') + rel;
            const bool inside = !rel.isNull() && (rel == QLatin1String(".")
                                                  || QDir::cleanPath(target).startsWith(outDir + QLatin1Char('/')));
            if (!inside || info.isSymbolicLink() || (!isFolder && rel == QLatin1String("."))) {
                entry.close();
                noteZipProblem(problem, ZipProblem::Kind::MemberLeftOut, info.name); // nothing is written for it
                incomplete = true;
                continue;
            }
            if (isFolder) {
                entry.close();
                if (!makeFoldersInside(outDir, rel)) {
                    noteZipProblem(problem, ZipProblem::Kind::Failed, info.name);
                    failed = true;
                }
                continue;
            }
            const quint64 size = info.uncompressedSize;
            // Each member against what is left for all of them together.
            if (size > quint64(qMin(limits.maxEntryBytes, budget))) {
                entry.close();
                noteZipProblem(problem, ZipProblem::Kind::MemberTooLarge, info.name);
                failed = true; // a bomb or a full disk
                break;
            }
            QFile out;
            if (!makeFoldersInside(outDir, parentPath(rel)) || !openNewFile(out, target)) {
                entry.close();
                noteZipProblem(problem, ZipProblem::Kind::Failed, info.name);
                failed = true;
                break;
            }
            const qint64 stated = qint64(size);
            const bool copied = copyEntry(entry, out, stated);
            out.close();
            if (!copied) {
                QFile::remove(out.fileName()); // our own, incomplete file
                noteZipProblem(problem, ZipProblem::Kind::Failed, info.name);
                failed = true;
                break;
            }
            budget -= stated;
            setFileTimes(out.fileName(), info.dateTime, QDateTime::currentDateTime(), info.dateTime);
            if (extracted)
                extracted->append(out.fileName());
        }
        zip.close();
    }
    if (part.isEmpty())
        return !failed && !incomplete;

    bool ok = !failed && !incomplete;
    // Every member must read back the same from the new folder.
    if (ok && !(sameFiles(archive, part)
                && putZipPartInPlace(part, folder, [&] { return chooseOwnFolder(archive, true); }))) {
        noteZipProblem(problem, ZipProblem::Kind::Failed, *folder);
        ok = false;
    }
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
