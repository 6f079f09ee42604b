// Packing a folder into a new archive.
#include "app/AuxZip.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTextCodec>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <vector>

namespace {

constexpr qint64 kPiece = 52428800; // 50 MiB: the largest single read

QString freeArchivePath(const QString &folder)
{
    const QString first = folder + QStringLiteral(".zip");
    QString path = first;
    for (int n = 1; Platform::existsNoFollow(path); ++n)
        path = folder + QLatin1Char('(') + QString::number(n) + QStringLiteral(").zip");
    return path;
}

// Adds one file as entry name; false at any read or write error, or when
// the file did not deliver as many bytes as it had when opened.
bool addFile(QuaZip &zip, const QString &file, const QString &name)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QuaZipFile out(&zip);
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(name, file)))
        return false;
    const qint64 size = in.size();
    std::vector<char> buf(size_t(qMax<qint64>(1, qMin(size, kPiece))));
    qint64 done = 0;
    bool ok = true;
    for (;;) {
        const qint64 n = in.read(buf.data(), qint64(buf.size()));
        if (n < 0 || (n > 0 && out.write(buf.data(), n) != n)) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        done += n;
    }
    ok = ok && done == size && out.getZipError() == UNZ_OK;
    out.close();
    return ok && out.getZipError() == UNZ_OK;
}

} // namespace

bool testCreate(const QString &folder, QString &archive)
{
    return testCreate(folder, &archive);
}

bool testCreate(const QString &folder, QString *archive)
{
    if (!archive || !isDir(folder))
        return false;
    const QString dir = QDir::cleanPath(folder);
    QStringList files;
    fileList(dir, &files, true, false);
    if (archive->isEmpty())
        *archive = freeArchivePath(dir);
    else if (Platform::existsNoFollow(*archive))
        return false; // creating would truncate an existing file

    // Created exclusively: an archive that appeared meanwhile is not truncated.
    QFile device(*archive);
    if (!device.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    QuaZip zip(&device);
    zip.setFileNameCodec(QTextCodec::codecForLocale());
    if (!zip.open(QuaZip::mdCreate)) {
        qWarning("testCreate(): zip.open(): %d", zip.getZipError());
        device.close();
        QFile::remove(*archive);
        return false;
    }
    const QDir base(dir);
    bool ok = true;
    for (const QString &file : std::as_const(files)) {
        if (!addFile(zip, file, base.relativeFilePath(file))) {
            ok = false;
            break;
        }
    }
    zip.close();
    ok = ok && zip.getZipError() == UNZ_OK && device.error() == QFileDevice::NoError;
    device.close();
    if (!ok)
        QFile::remove(*archive); // the partial archive is ours alone
    return ok;
}
