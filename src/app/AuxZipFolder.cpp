// A folder as an archive must hold it: every entry on disk, dot-files and
// empty folders included, and the read-back of an archive against it.
#include "app/AuxZipFolder.h"

#include "app/AuxZipName.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// The raw names in a folder, "." and ".." left out, in byte order.
bool rawNames(const QByteArray &dir, QList<QByteArray> *names)
{
    // The deleter closes the directory on each way out, the error returns included.
    std::unique_ptr<DIR, int (*)(DIR *)> d(::opendir(dir.constData()), &::closedir);
    if (!d)
        return false;
    // readdir() gives null both at the end and on an error, and only errno tells them apart. It is
    // cleared before each call so that an older value is not taken for a failed read.
    errno = 0;
    while (const dirent *e = ::readdir(d.get())) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names->append(QByteArray(e->d_name));
        errno = 0;
    }
    if (errno != 0)
        return false;
    std::sort(names->begin(), names->end());
    return true;
}

// Goes down depth first and stops at the first entry an archive cannot hold, leaving out partly
// filled. prefix is empty at the top and otherwise ends in a slash: for c/d.txt below the top
// folder, the inner call gets prefix "c/" and lists "c/d.txt".
bool walk(const QByteArray &dir, const QString &prefix, FolderContents *out, ZipProblem *problem)
{
    const QString shown = QFile::decodeName(dir);
    QList<QByteArray> names;
    if (!rawNames(dir, &names))
        return noteZipProblem(problem, ZipProblem::Kind::Unreadable, shown);
    // Only a folder without entries needs listing, as the paths of its files imply any other. The
    // top folder has no relative name, so when empty it leaves both lists empty, which
    // testCreate() reports as Empty.
    if (names.isEmpty() && !prefix.isEmpty())
        out->emptyFolders.append(prefix);
    for (const QByteArray &raw : std::as_const(names)) {
        const QByteArray path = dir + '/' + raw;
        const QString name = QFile::decodeName(raw);
        // Decoding can replace bytes it does not understand. A name that does not encode back to
        // the same bytes would no longer lead to this file.
        if (QFile::encodeName(name) != raw)
            return noteZipProblem(problem, ZipProblem::Kind::NameNotUtf8, printableBytes(path));
        const QString full = shown + QLatin1Char('/') + name;
        if (name.contains(QLatin1Char('\\')))
            return noteZipProblem(problem, ZipProblem::Kind::NameNotStorable, full);
        struct stat st;
        // lstat() sees a link as itself, so the walk never leaves the folder or circles through
        // one.
        if (::lstat(path.constData(), &st) != 0)
            return noteZipProblem(problem, ZipProblem::Kind::Unreadable, full);
        if (S_ISLNK(st.st_mode))
            return noteZipProblem(problem, ZipProblem::Kind::Link, full);
        if (S_ISDIR(st.st_mode)) {
            if (!walk(path, prefix + name + QLatin1Char('/'), out, problem))
                return false;
        } else if (S_ISREG(st.st_mode)) {
            out->files.append({prefix + name, qint64(st.st_size)});
        } else {
            return noteZipProblem(problem, ZipProblem::Kind::Special, full);
        }
    }
    return true;
}

// One read may deliver less than asked, so it goes on until n bytes are there. An end before that
// counts as failure.
bool readFully(QIODevice &d, char *to, qint64 n)
{
    for (qint64 got = 0, r; got < n; got += r) {
        if ((r = d.read(to + got, n - got)) <= 0)
            return false;
    }
    return true;
}

} // namespace

// The first problem noted stays, so a precise cause from deep inside is not overwritten by a
// caller's broader one. The result is false even with a null problem, which lets callers return it
// directly.
bool noteZipProblem(ZipProblem *problem, ZipProblem::Kind kind, const QString &entry)
{
    if (problem && problem->kind == ZipProblem::Kind::None) {
        problem->kind = kind;
        problem->strEntry = entry;
    }
    return false;
}

bool folderContents(const QString &folder, FolderContents *out, ZipProblem *problem)
{
    *out = FolderContents();
    struct stat st;
    const QByteArray dir = QFile::encodeName(QDir::cleanPath(folder));
    // A link to a folder is refused here too. cleanPath() matters for that: with a trailing slash,
    // lstat() would follow the link.
    if (::lstat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return noteZipProblem(problem, ZipProblem::Kind::Unreadable, folder);
    return walk(dir, QString(), out, problem);
}

// Compares both ways: each member must match an entry on disk, then each file and empty folder on
// disk must have been met as a member. Any doubt, a read error included, gives false without a
// reason; the callers note one.
bool sameFiles(const QString &archive, const QString &folder)
{
    FolderContents disk;
    if (!folderContents(folder, &disk, nullptr))
        return false;
    QHash<QString, qint64> files;
    for (const FolderContents::File &f : std::as_const(disk.files))
        files.insert(f.name, f.size);
    const QSet<QString> emptyFolders(disk.emptyFolders.cbegin(), disk.emptyFolders.cend());
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    constexpr qint64 kPiece = qint64(1) << 20;
    QByteArray inZip(kPiece, Qt::Uninitialized), onDisk(kPiece, Qt::Uninitialized);
    QSet<QString> seen;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        ZipMemberName stored;
        if (!zip.getCurrentFileInfo(&info) || info.isSymbolicLink() || !currentMemberName(zip, &stored)
            || !stored.lossless)
            return false;
        // Under the name the unpacking writes it: the member-name rule's path.
        QString path;
        bool isFolder = false;
        if (!memberPath(stored.name, &path, &isFolder))
            return false;
        // walk() lists empty folders with a trailing slash, so the same form is needed for the
        // lookups in emptyFolders and seen.
        const QString name = isFolder ? path + QLatin1Char('/') : path;
        if (seen.contains(name))
            return false;
        seen.insert(name);
        if (isFolder) {
            // A folder entry: a folder there, empty or not.
            if (!emptyFolders.contains(name) && !QDir(folder + QLatin1Char('/') + name).exists())
                return false;
            continue;
        }
        const auto it = files.constFind(name);
        // With both sizes equal, one count can drive the reading of both sides below.
        if (it == files.constEnd() || info.uncompressedSize != quint64(it.value()))
            return false;
        QuaZipFile member(&zip);
        QFile file(folder + QLatin1Char('/') + name);
        if (!member.open(QIODevice::ReadOnly) || !file.open(QIODevice::ReadOnly))
            return false;
        // Pieces of at most 1 MiB: a file of 2.5 MiB takes three rounds, an empty one none.
        for (qint64 left = it.value(); left > 0;) {
            const qint64 n = qMin(kPiece, left);
            if (!readFully(member, inZip.data(), n) || !readFully(file, onDisk.data(), n)
                || std::memcmp(inZip.constData(), onDisk.constData(), size_t(n)) != 0)
                return false;
            left -= n;
        }
        // Either side may hold more than the size compared above, for instance a file that grew
        // after the walk.
        char extra;
        if (member.read(&extra, 1) > 0 || file.read(&extra, 1) > 0)
            return false;
        // The checksum result comes with the close, once the member is read to its end, so the
        // error is asked for afterwards.
        member.close();
        if (member.getZipError() != UNZ_OK)
            return false;
    }
    // The loop also ends when moving to the next member fails; only the error code tells this from
    // the end of the archive.
    if (zip.getZipError() != UNZ_OK)
        return false;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        if (!seen.contains(it.key()))
            return false;
    for (const QString &f : std::as_const(disk.emptyFolders))
        if (!seen.contains(f))
            return false;
    return true;
}

namespace {
std::function<void(const QString &, qint64)> g_writeHook;
} // namespace

void setZipWriteHook(const std::function<void(const QString &, qint64)> &hook) { g_writeHook = hook; }

// written is the running total for the file at path, not the size of the last piece.
void noteZipWrite(const QString &path, qint64 written)
{
    if (g_writeHook)
        g_writeHook(path, written);
}

// Without nextFree the name is the caller's own choice and gets a single try. With it, *final
// changes at each retry, so on success it holds the name really used.
bool putZipPartInPlace(const QString &part, QString *final, const std::function<QString()> &nextFree,
                       bool *nameTaken)
{
    for (int tries = 0; tries < 16; ++tries) {
        int error = 0;
        if (Platform::putPartInPlace(part, *final, &error))
            return true;
        // Only a name already in use is worth another try; any other error ends the loop at once.
        const bool taken = error == EEXIST || error == ENOTEMPTY;
        if (nameTaken)
            *nameTaken = taken;
        if (!taken || !nextFree)
            return false;
        *final = nextFree(); // another program took the name meanwhile
    }
    return false;
}
