#include "pipeline/FolderFiles.h"

#include "app/AuxPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace FolderFiles {

namespace {

void keepImages(QStringList &files)
{
    files.erase(std::remove_if(files.begin(), files.end(), [](const QString &f) { return !isImageFile(f); }),
                files.end());
}

// The subtree's files in listing order (AuxDir's fileList in name order),
// each folder read once.
void appendSubtree(const QString &folder, const Listing &own, QStringList &out, QList<QByteArray> *unnamed)
{
    if (unnamed)
        unnamed->append(own.unnamed);
    for (const QString &name : own.files)
        out.append(folder + QLatin1Char('/') + name);
    for (const QString &name : own.folders) {
        const QString sub = folder + QLatin1Char('/') + name;
        appendSubtree(sub, list(sub), out, unnamed);
    }
}

enum class Kind { File, Folder, Other };

// What the entry is for the listing. The entry's own type, when the file
// system gives it, settles a file or a folder without a status call per
// entry (a walk over thousands of images would pay thousands of them); a
// link is followed, and a link to a folder is left out.
Kind kindOf(int dirFd, const dirent *e)
{
    if (e->d_type == DT_REG)
        return Kind::File;
    if (e->d_type == DT_DIR)
        return Kind::Folder;
    if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN)
        return Kind::Other;
    // A dangling link is nothing.
    struct stat st;
    if (::fstatat(dirFd, e->d_name, &st, 0) != 0)
        return Kind::Other;
    if (S_ISREG(st.st_mode))
        return Kind::File;
    if (!S_ISDIR(st.st_mode))
        return Kind::Other;
    if (e->d_type == DT_LNK)
        return Kind::Other;
    struct stat own;
    return ::fstatat(dirFd, e->d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(own.st_mode) ? Kind::Folder
                                                                                              : Kind::Other;
}

} // namespace

Listing list(const QString &folder)
{
    Listing out;
    const QByteArray dir = QFile::encodeName(folder);
    std::unique_ptr<DIR, int (*)(DIR *)> d(::opendir(dir.constData()), &::closedir);
    if (!d)
        return out;
    const int fd = ::dirfd(d.get());
    while (const dirent *e = ::readdir(d.get())) {
        // Dot-files are the hidden files (and "." and "..").
        if (e->d_name[0] == '.')
            continue;
        const Kind kind = kindOf(fd, e);
        if (kind == Kind::Other)
            continue;
        const bool file = kind == Kind::File;
        const QByteArray raw(e->d_name);
        const QString name = QFile::decodeName(raw);
        if (QFile::encodeName(name) != raw) {
            out.unnamed.append(dir + '/' + raw);
            continue;
        }
        (file ? out.files : out.folders).append(name);
    }
    // Name order: the 16-bit code units, case-sensitive (QDir::Name).
    std::sort(out.files.begin(), out.files.end());
    std::sort(out.folders.begin(), out.folders.end());
    std::sort(out.unnamed.begin(), out.unnamed.end());
    return out;
}

QStringList filesBelow(const QString &folder, bool imagesOnly)
{
    return filesBelow(folder, list(folder), imagesOnly);
}

QStringList filesBelow(const QString &folder, const Listing &own, bool imagesOnly, QList<QByteArray> *unnamed)
{
    QStringList files;
    appendSubtree(folder, own, files, unnamed);
    // Plain order of the 16-bit code units: "A/B/x.jpg" before "A/a.jpg".
    std::sort(files.begin(), files.end());
    if (imagesOnly)
        keepImages(files);
    return files;
}

QStringList imagesListed(const QString &folder, const Listing &own, QList<QByteArray> *unnamed)
{
    QStringList files;
    appendSubtree(folder, own, files, unnamed);
    keepImages(files);
    return files;
}

bool pathExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString escapedPath(const QByteArray &path)
{
    QString out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto u = uchar(c);
        if (u == '\\')
            out += QLatin1String("\\\\");
        else if (u >= 0x20 && u < 0x7f)
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return out;
}

QList<QString> relativeNames(const QString &folder, const QStringList &files)
{
    const QDir dir(folder);
    QList<QString> names;
    names.reserve(files.size());
    for (const QString &f : files)
        names.append(dir.relativeFilePath(f));
    return names;
}

} // namespace FolderFiles
