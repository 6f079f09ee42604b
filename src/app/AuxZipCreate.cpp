// Packing a folder into a new archive.
#include "app/AuxZip.h"

#include "app/AuxLeftover.h"
#include "app/AuxPath.h"
#include "app/AuxZipFolder.h"
#include "app/AuxZipName.h"
#include "platform/FaultingFile.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTextCodec>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <vector>

#include <unistd.h>

namespace {

constexpr qint64 kPiece = 52428800; // 50 MiB: the largest single read

QString freeArchivePath(const QString &folder, const ZipNameTaken &nameTaken)
{
    const QString first = folder + QStringLiteral(".zip");
    QString path = first;
    for (int n = 1; Platform::existsNoFollow(path) || (nameTaken && nameTaken(path)); ++n)
        path = folder + QLatin1Char('(') + QString::number(n) + QStringLiteral(").zip");
    return path;
}

// Adds one file as entry name; false at any read or write error, or when
// the file did not deliver as many bytes as it had when opened.
bool addFile(QuaZip &zip, const QString &file, const QString &name, const QString &part, ZipProblem *problem)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return noteZipProblem(problem, ZipProblem::Kind::Unreadable, file);
    QuaZipFile out(&zip);
    flagNameEncoding(zip, name);
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(name, file)))
        return noteZipProblem(problem, ZipProblem::Kind::WriteFailed, file);
    const qint64 size = in.size();
    std::vector<char> buf(size_t(qMax<qint64>(1, qMin(size, kPiece))));
    qint64 done = 0;
    bool read = true, written = true;
    for (;;) {
        const qint64 n = in.read(buf.data(), qint64(buf.size()));
        if (n < 0) {
            read = false;
            break;
        }
        if (n == 0)
            break;
        if (out.write(buf.data(), n) != n) {
            written = false;
            break;
        }
        done += n;
        noteZipWrite(part, done);
    }
    written = written && out.getZipError() == UNZ_OK;
    out.close();
    written = written && out.getZipError() == UNZ_OK;
    // A write that failed stops the copy short too: it is no read error.
    if (!written)
        return noteZipProblem(problem, ZipProblem::Kind::WriteFailed, file);
    if (!read)
        return noteZipProblem(problem, ZipProblem::Kind::Unreadable, file);
    return done == size || noteZipProblem(problem, ZipProblem::Kind::Changed, file); // grown or cut meanwhile
}

bool addEmptyFolder(QuaZip &zip, const QString &folder, const QString &name, ZipProblem *problem)
{
    QuaZipFile out(&zip);
    flagNameEncoding(zip, name);
    const bool ok = out.open(QIODevice::WriteOnly, QuaZipNewInfo(name, folder));
    out.close();
    return (ok && out.getZipError() == UNZ_OK) || noteZipProblem(problem, ZipProblem::Kind::WriteFailed, folder);
}

// Writes the archive of what contents lists into the open, locked part of
// archive (the name failures give).
bool pack(const QString &dir, const FolderContents &contents, const QString &part, int fd, const QString &archive,
          ZipProblem *problem)
{
    Platform::FaultingFile device;
    device.setFaultPath(part);
    if (!device.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return noteZipProblem(problem, ZipProblem::Kind::WriteFailed, archive);
    QuaZip zip(&device);
    zip.setFileNameCodec(QTextCodec::codecForLocale());
    if (!zip.open(QuaZip::mdCreate)) {
        qWarning("testCreate(): zip.open(): %d", zip.getZipError());
        return noteZipProblem(problem, ZipProblem::Kind::WriteFailed, archive);
    }
    bool ok = true;
    for (const FolderContents::File &f : contents.files) {
        if (!(ok = addFile(zip, dir + QLatin1Char('/') + f.name, f.name, part, problem)))
            break;
    }
    for (qsizetype i = 0; ok && i < contents.emptyFolders.size(); ++i) {
        const QString &name = contents.emptyFolders.at(i);
        ok = addEmptyFolder(zip, dir + QLatin1Char('/') + name.chopped(1), name, problem);
    }
    zip.close();
    const bool closed = zip.getZipError() == UNZ_OK && device.error() == QFileDevice::NoError;
    device.close();
    // On disk before it takes the archive's name.
    return ok && ((closed && !Platform::fileOpFails(Platform::FileOp::Sync, part) && ::fsync(fd) == 0) || noteZipProblem(problem, ZipProblem::Kind::WriteFailed, archive));
}

} // namespace

bool testCreate(const QString &folder, QString &archive)
{
    return testCreate(folder, &archive);
}

bool testCreate(const QString &folder, QString *archive, ZipProblem *problem, const ZipNameTaken &nameTaken)
{
    if (problem)
        *problem = ZipProblem();
    if (!archive || !isDir(folder))
        return false;
    const QString dir = QDir::cleanPath(folder);
    FolderContents contents;
    if (!folderContents(dir, &contents, problem))
        return false; // refused before anything is written
    if (contents.files.isEmpty() && contents.emptyFolders.isEmpty())
        return noteZipProblem(problem, ZipProblem::Kind::Empty, dir);
    const bool chosen = archive->isEmpty();
    if (chosen)
        *archive = freeArchivePath(dir, nameTaken);
    else if (Platform::existsNoFollow(*archive))
        return noteZipProblem(problem, ZipProblem::Kind::NameTaken, *archive); // it is never replaced

    // Locked from its creation until it has its name or is gone.
    const QString part = Platform::movePartPathFor(*archive);
    WriteLock held;
    if (part.isEmpty() || !held.createFile(part))
        return noteZipProblem(problem, ZipProblem::Kind::WriteFailed, *archive);
    bool ok = pack(dir, contents, part, held.descriptor(), *archive, problem);
    if (ok && !sameFiles(part, dir))
        ok = noteZipProblem(problem, ZipProblem::Kind::Changed, dir); // changed meanwhile, or not read back whole
    const std::function<QString()> next = chosen ? [&dir, &nameTaken] { return freeArchivePath(dir, nameTaken); } : std::function<QString()>();
    bool taken = false;
    if (ok && !putZipPartInPlace(part, archive, next, &taken))
        ok = noteZipProblem(problem, taken ? ZipProblem::Kind::NameTaken : ZipProblem::Kind::WriteFailed, *archive);
    if (!ok)
        QFile::remove(part); // ours alone, and never under the archive's name
    return ok;
}
