#include "views/GroupConversion.h"

#include "app/AuxDir.h"
#include "app/AuxZip.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QSet>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <cstring>

namespace {

// The files below a folder by their path relative to it, with their sizes
// (the listing testCreate packs).
QHash<QString, qint64> filesBelow(const QString &folder)
{
    QStringList files;
    fileList(folder, &files, true, false);
    const QDir dir(folder);
    QHash<QString, qint64> out;
    for (const QString &f : files)
        out.insert(dir.relativeFilePath(f), QFileInfo(f).size());
    return out;
}

// Whether every member name of the archive stays inside a folder it is
// unpacked into: no absolute or drive name, no ".." component ("\\" counts
// as a separator). An archive that cannot be listed fails too.
bool memberNamesStayInside(const QString &archive)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    const QStringList names = zip.getFileNameList();
    const bool listed = zip.getZipError() == UNZ_OK;
    zip.close();
    if (!listed)
        return false;
    for (QString name : names) {
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name.at(1) == QLatin1Char(':')))
            return false;
        if (name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            return false;
    }
    return true;
}

} // namespace

// Every file entry of the archive once, with the same bytes as the file of
// the same name: the archive and the folder hold the same files. Both are
// compared piece by piece, so no member is held whole whatever its size; a
// member is only good once it closes without error (its CRC).
bool sameFiles(const QString &archive, const QString &folder)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    const QHash<QString, qint64> files = filesBelow(folder);
    constexpr qint64 kPiece = qint64(1) << 20;
    QByteArray inZip(kPiece, Qt::Uninitialized), onDisk(kPiece, Qt::Uninitialized);
    auto readFully = [](QIODevice &d, char *to, qint64 n) {
        for (qint64 got = 0, r; got < n; got += r) {
            if ((r = d.read(to + got, n - got)) <= 0)
                return false;
        }
        return true;
    };
    QSet<QString> seen;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return false;
        if (info.name.endsWith(QLatin1Char('/')))
            continue;
        const auto it = files.constFind(info.name);
        if (it == files.constEnd() || seen.contains(info.name) || info.uncompressedSize != quint64(it.value()))
            return false;
        seen.insert(info.name);
        QuaZipFile member(&zip);
        QFile file(folder + QLatin1Char('/') + it.key());
        if (!member.open(QIODevice::ReadOnly) || !file.open(QIODevice::ReadOnly))
            return false;
        for (qint64 left = it.value(); left > 0;) {
            const qint64 n = qMin(kPiece, left);
            if (!readFully(member, inZip.data(), n) || !readFully(file, onDisk.data(), n)
                || std::memcmp(inZip.constData(), onDisk.constData(), size_t(n)) != 0)
                return false;
            left -= n;
        }
        char extra;
        if (member.read(&extra, 1) > 0)
            return false;
        member.close();
        if (member.getZipError() != UNZ_OK)
            return false;
    }
    return zip.getZipError() == UNZ_OK && seen.size() == files.size();
}

void convertGroupOnDisk(GroupConversion *c, const GroupContentReader &read)
{
    c->bDone = false;
    c->strTarget.clear();
    QString target;
    bool made;
    if (c->bToZip) {
        made = testCreate(c->strSource, &target);
    } else if (!memberNamesStayInside(c->strSource)) {
        return; // refused before anything is written
    } else {
        // A member is read into the new folder at most as far as it states
        // and never past the bound of a member: a bomb fails the unpacking.
        ZipLimits limits = ZipLimits::forExtracting();
        limits.maxEntryBytes = qMin(limits.maxEntryBytes, kZipMemberMaxBytes);
        made = extractZip(c->strSource, &target, true, nullptr, limits);
    }
    if (!target.isEmpty() && QFileInfo::exists(target))
        c->strTarget = target;
    const QString archive = c->bToZip ? target : c->strSource;
    const QString folder = c->bToZip ? c->strSource : target;
    const bool verified = made && !c->strTarget.isEmpty() && sameFiles(archive, folder);
    const QStringList images = c->bToZip || !verified ? QStringList() : fileListFiltered(c->strTarget, true);
    if (!verified || !read(c->strTarget, images)) {
        removeConversionTarget(*c);
        c->strTarget.clear();
        return;
    }
    c->bDone = true;
}

bool removeConversionTarget(const GroupConversion &c)
{
    if (c.strTarget.isEmpty() || c.strTarget == c.strSource)
        return true;
    if (c.bToZip)
        return !QFileInfo::exists(c.strTarget) || QFile::remove(c.strTarget);
    return removeDirRecursive(c.strTarget);
}
