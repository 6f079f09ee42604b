// Unpacking archives: every entry name is outside input.
#include "app/AuxZip.h"

#include "app/AuxDir.h"
#include "app/AuxLeftover.h"
#include "app/AuxPath.h"
#include "app/AuxZipFolder.h"
#include "app/AuxZipName.h"
#include "platform/FaultingFile.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <vector>

namespace {

constexpr qint64 kPiece = 52428800; // 50 MiB: the largest single read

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

QString chooseOwnFolder(const QString &archive, bool ownFolder, const ZipNameTaken &nameTaken)
{
    const QString abs = absoluteCleanPath(archive);
    QString folder = parentPath(abs);
    if (folder.isEmpty())
        folder = QStringLiteral("/");
    if (!ownFolder)
        return folder;
    folder = (folder == QLatin1String("/") ? QString() : folder) + QLatin1Char('/') + pathCompleteBaseName(abs);
    const QString base = folder;
    for (int n = 1; Platform::existsNoFollow(folder) || (nameTaken && nameTaken(folder)); ++n)
        folder = base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
    return folder;
}

// Every member would be written under its own name: the member-name rule
// (judgeMembers) uses every one of them, and no member is encrypted (it
// cannot be read without its password). The first member in archive order
// that stops it is named: a second member of one name by its own bytes, a
// file that is a folder too by its path. Links are refused when they come.
bool namesUnpackAsTheyAre(QuaZip &zip, ZipProblem *problem)
{
    QList<JudgedMember> members;
    if (!judgeZipMembers(zip, &members))
        return noteZipProblem(problem, ZipProblem::Kind::Unreadable, zip.getZipName());
    int index = 0;
    for (bool more = zip.goToFirstFile(); more && index < members.size(); more = zip.goToNextFile(), ++index) {
        const JudgedMember &m = members.at(index);
        switch (m.use) {
        case MemberUse::NotUtf8:
            return noteZipProblem(problem, ZipProblem::Kind::NameLossy, printableBytes(m.name.raw));
        case MemberUse::Outside:
            return noteZipProblem(problem, ZipProblem::Kind::MemberLeftOut, m.name.name);
        case MemberUse::FileAndFolder:
            return noteZipProblem(problem, ZipProblem::Kind::NameClash, m.path);
        case MemberUse::Twice:
            if (m.repeat)
                return noteZipProblem(problem, ZipProblem::Kind::NameTwice, m.name.name);
            break;
        case MemberUse::Used:
            break;
        }
        QuaZipFileInfo64 info;
        if (!m.folder && zip.getCurrentFileInfo(&info) && (info.flags & kZipEncrypted))
            return noteZipProblem(problem, ZipProblem::Kind::Encrypted, m.name.name);
    }
    return true;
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
        // The name rule's path: inside the folder, as the searches list it.
        bool isFolder = false;
        QString rel;
        const bool inside = memberPath(member.name, &rel, &isFolder);
        const QString target = outDir + QLatin1Char('/') + rel;
        if (!inside || info.isSymbolicLink()) {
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
        Platform::FaultingFile out; // asks the file-fault layer at its open and writes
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
                const ZipLimits &limits, ZipProblem *problem, const ZipNameTaken &nameTaken)
{
    if (problem)
        *problem = ZipProblem();
    if (archive.isEmpty() || !QFileInfo::exists(archive) || !folder)
        return false;
    if (extracted)
        extracted->clear();
    const bool chosen = folder->isEmpty();
    if (chosen)
        *folder = chooseOwnFolder(archive, ownFolder, nameTaken);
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
    if (ok && !putZipPartInPlace(part, folder, [&] { return chooseOwnFolder(archive, true, nameTaken); }, &taken))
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
