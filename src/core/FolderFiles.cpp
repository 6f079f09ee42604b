#include "core/FolderFiles.h"

#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "core/ItemReader.h"
#include "core/SameFiles.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include <dirent.h>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

namespace FolderFiles {

namespace {

void keepImages(QStringList &files)
{
    files.erase(std::remove_if(files.begin(), files.end(), [](const QString &f) { return !ItemReader::carriesFingerprint(f); }),
                files.end());
}

enum class Kind { File, Folder, Other };

// What the entry is for the listing. The entry's own type, when the file
// system gives it, settles a file or a folder without a status call per
// entry (a walk over thousands of images would pay thousands of them); a
// link is followed, and a link to a folder is left out.
Kind kindOf(int dirFd, const char *name, unsigned char type)
{
    if (type == DT_REG)
        return Kind::File;
    if (type == DT_DIR)
        return Kind::Folder;
    if (type != DT_LNK && type != DT_UNKNOWN)
        return Kind::Other;
    // A dangling link is nothing.
    struct stat st;
    if (::fstatat(dirFd, name, &st, 0) != 0)
        return Kind::Other;
    if (S_ISREG(st.st_mode))
        return Kind::File;
    if (!S_ISDIR(st.st_mode))
        return Kind::Other;
    if (type == DT_LNK)
        return Kind::Other;
    struct stat own;
    return ::fstatat(dirFd, name, &own, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(own.st_mode) ? Kind::Folder
                                                                                         : Kind::Other;
}

bool isAscii(const QByteArray &raw)
{
    return std::all_of(raw.cbegin(), raw.cend(), [](char c) { return uchar(c) < 0x80; });
}

// Reads the entries of an open folder by the buffer and calls each(name,
// type) for every one. One buffer per thread, kept: opendir would allocate
// one and ask for the folder's status for every folder a walk reads.
template <class Each>
void forEachEntry(int fd, Each each)
{
    constexpr size_t kBuffer = 32 * 1024;
    static thread_local std::unique_ptr<char[]> buffer(new char[kBuffer]);
    for (;;) {
        const ssize_t n = ::getdents64(fd, buffer.get(), kBuffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        for (ssize_t at = 0; at < n;) {
            const auto *e = reinterpret_cast<const dirent64 *>(buffer.get() + at);
            at += e->d_reclen;
            each(static_cast<const char *>(e->d_name), e->d_type);
        }
    }
}

// Opens a folder by a path of any length: a path of PATH_MAX bytes or more
// is opened piece by piece, each piece relative to the folder before it.
int openFolder(const QByteArray &path)
{
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;
    int fd = AT_FDCWD;
    qsizetype at = 0;
    while (at < path.size()) {
        qsizetype end = path.size();
        if (end - at >= PATH_MAX) {
            end = path.lastIndexOf('/', at + PATH_MAX - 2);
            if (end <= at) {
                if (fd != AT_FDCWD)
                    ::close(fd);
                return -1;
            }
        }
        const int next = ::openat(fd, path.mid(at, end - at).constData(), kFlags);
        if (fd != AT_FDCWD)
            ::close(fd);
        if (next < 0)
            return -1;
        fd = next;
        at = end + 1;
    }
    return fd == AT_FDCWD ? -1 : fd;
}

// Reads an open folder: dir is its path as bytes.
Listing listOpen(int fd, const QByteArray &dir)
{
    Listing out;
    forEachEntry(fd, [&](const char *entry, unsigned char type) {
        // Dot-files are the hidden files (and "." and "..").
        if (entry[0] == '.')
            return;
        const Kind kind = kindOf(fd, entry, type);
        if (kind == Kind::Other)
            return;
        const bool file = kind == Kind::File;
        const QByteArray raw(entry);
        // A plain ASCII name is valid UTF-8 as it stands.
        QString name;
        bool named = true;
        if (isAscii(raw)) {
            name = QString::fromLatin1(raw);
        } else {
            name = QFile::decodeName(raw);
            named = QFile::encodeName(name) == raw;
            if (!named)
                name = AuxFile::standInName(raw);
        }
        if (!named || dir.size() + 1 + raw.size() >= PATH_MAX) {
            out.passedOver.add(named ? PassedOver::TooLong : PassedOver::Unnamed, dir + '/' + raw);
            if (file)
                out.standIns.append(name);
            else
                out.closedFolders.append(raw);
            return;
        }
        (file ? out.files : out.folders).append(name);
    });
    // Name order: the 16-bit code units, case-sensitive (QDir::Name).
    std::sort(out.files.begin(), out.files.end());
    std::sort(out.folders.begin(), out.folders.end());
    for (QList<QByteArray> &paths : out.passedOver.paths)
        std::sort(paths.begin(), paths.end());
    std::sort(out.standIns.begin(), out.standIns.end());
    std::sort(out.closedFolders.begin(), out.closedFolders.end());
    return out;
}

// The image files below a sub-folder that no path names (its raw path, and
// its path with stand-in names), found by descriptor: each is passed over
// and, with standIns, listed by a stand-in.
void appendClosed(const QByteArray &raw, const QString &shown, QStringList &out, PassedOver *passedOver,
                  bool standIns)
{
    std::vector<std::pair<QByteArray, QString>> pending{{raw, shown}};
    while (!pending.empty()) {
        const std::pair<QByteArray, QString> next = std::move(pending.back());
        pending.pop_back();
        const QByteArray &dir = next.first;
        const QString &at = next.second;
        const int fd = openFolder(dir);
        if (fd < 0)
            continue;
        const auto closeFd = qScopeGuard([fd] { ::close(fd); });
        const Listing listing = listOpen(fd, dir);
        auto standIn = [&](const QString &name) {
            if (standIns)
                out.append(at + QLatin1Char('/') + name);
        };
        // Named in their own right, but not by a path through this folder.
        for (const QString &name : listing.files) {
            if (!ItemReader::carriesFingerprint(name))
                continue;
            if (passedOver)
                passedOver->add(PassedOver::Unnamed, dir + '/' + QFile::encodeName(name));
            standIn(name);
        }
        for (const QString &name : listing.standIns) {
            if (ItemReader::carriesFingerprint(name))
                standIn(name);
        }
        // The listing's own records of the files it could not name, with
        // their real bytes; the folders among them are entered below.
        for (int k = 0; passedOver && k < PassedOver::kKinds; ++k) {
            for (const QByteArray &path : listing.passedOver.paths[k]) {
                if (!listing.closedFolders.contains(path.mid(dir.size() + 1)) && ItemReader::carriesFingerprint(QFile::decodeName(path)))
                    passedOver->add(PassedOver::Kind(k), path);
            }
        }
        for (const QString &name : listing.folders)
            pending.emplace_back(dir + '/' + QFile::encodeName(name), at + QLatin1Char('/') + name);
        for (const QByteArray &name : listing.closedFolders)
            pending.emplace_back(dir + '/' + name, at + QLatin1Char('/') + AuxFile::standInName(name));
    }
}

// The subtree's files in listing order (AuxDir's fileList in name order),
// each folder read once. Descends with a list of its own, not the thread's
// stack: a tree can be as deep as a path is long.
void appendSubtree(const QString &folder, const Listing &own, QStringList &out, PassedOver *passedOver,
                   bool standIns)
{
    struct Level
    {
        QString folder;
        QStringList folders;
        qsizetype next = 0;
    };
    auto take = [&](const QString &at, const Listing &listing) {
        if (passedOver)
            passedOver->append(listing.passedOver);
        for (const QString &name : listing.files)
            out.append(at + QLatin1Char('/') + name);
        if (standIns) {
            for (const QString &name : listing.standIns)
                out.append(at + QLatin1Char('/') + name);
        }
        const QByteArray dir = QFile::encodeName(at);
        for (const QByteArray &name : listing.closedFolders)
            appendClosed(dir + '/' + name, at + QLatin1Char('/') + AuxFile::standInName(name), out, passedOver,
                         standIns);
    };
    take(folder, own);
    std::vector<Level> levels{{folder, own.folders, 0}};
    while (!levels.empty()) {
        Level &top = levels.back();
        if (top.next >= top.folders.size()) {
            levels.pop_back();
            continue;
        }
        QString sub = top.folder + QLatin1Char('/') + top.folders.at(top.next++);
        const Listing listing = list(sub);
        take(sub, listing);
        levels.push_back({std::move(sub), listing.folders, 0});
    }
}

} // namespace

Listing list(const QString &folder)
{
    const QByteArray dir = QFile::encodeName(folder);
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Listing();
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    return listOpen(fd, dir);
}

QStringList filesBelow(const QString &folder, bool imagesOnly)
{
    return filesBelow(folder, list(folder), imagesOnly);
}

QStringList filesBelow(const QString &folder, const Listing &own, bool imagesOnly, PassedOver *passedOver,
                       bool standIns)
{
    QStringList files;
    appendSubtree(folder, own, files, passedOver, standIns);
    // Plain order of the 16-bit code units: "A/B/x.jpg" before "A/a.jpg".
    std::sort(files.begin(), files.end());
    if (imagesOnly)
        keepImages(files);
    return files;
}

QStringList imagesListed(const QString &folder, const Listing &own, PassedOver *passedOver, bool standIns)
{
    QStringList files;
    appendSubtree(folder, own, files, passedOver, standIns);
    keepImages(files);
    return files;
}

bool pathExists(const QString &path)
{
    bool regular = false;
    FileId id;
    return pathExists(path, regular, id);
}

bool pathExists(const QString &path, bool &regularFile, FileId &id)
{
    // One status call (after links, as QFileInfo::exists): the pair stage
    // asks it for every candidate.
    struct stat st;
    regularFile = false;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    regularFile = S_ISREG(st.st_mode);
    id = FileId{quint64(st.st_dev), quint64(st.st_ino)};
    return true;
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
