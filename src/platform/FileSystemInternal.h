#pragma once
// Helpers shared by the file-system sources of this folder only.
#include "platform/FileSystem.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace Platform::detail {

// A path that is not valid UTF-16 holds a listing's stand-in for a name not
// UTF-8 and names no file; encoded, it would name the file whose name shows
// the same ("\xff.jpg" that of "\uFFFD.jpg"). It gets no bytes, so every
// call on it fails as on a path that is not there.
inline QByteArray enc(const QString &path)
{
    return QStringView(path).isValidUtf16() ? QFile::encodeName(path) : QByteArray();
}

// Closes a descriptor when it leaves scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    ~Fd() { if (fd >= 0) ::close(fd); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    bool ok() const { return fd >= 0; }
};

inline bool lstatPath(const QString &path, struct stat &st)
{
    return ::lstat(enc(path).constData(), &st) == 0;
}

// The names in the folder, dot-files included, "." and ".." left out.
// False when the folder cannot be read.
bool entryNames(const QString &dir, QStringList *names);

// A new link at to with the target text of the link from.
bool copySymLink(const QString &from, const QString &to);

// Mode bits and access and write times of st, set on the folder path.
void setDirAttributes(const QString &path, const struct stat &st);

// unlink (or rmdir for a folder), failing as the removal test hook says.
bool removeEntry(const QString &path, bool isDir);

// The removal test hooks for the entry about to go (shown): false, with
// errno set, when the injected failure is due.
bool removalAllowed(const QString &shown);

// unlinkat (AT_REMOVEDIR for a folder) of name in the folder open as dirFd,
// failing as the removal test hook says; shown is the path the hook hears.
bool removeEntryAt(int dirFd, const QByteArray &name, bool isDir, const QString &shown);

// Whether the file open as fd holds the same bytes as the file at path.
bool sameBytesAs(int fd, const QString &path);

// renameNoReplace without its test hook: the step that puts a checked copy
// in place beside itself (never across file systems).
bool renameInPlace(const QString &from, const QString &to, int *error);

// The stamps of the entries of a copied source as they were before their
// bytes were read, by path below the source ("" the source itself, "/sub/a"
// an entry of its folder sub).
using SourceStamps = QHash<QString, struct stat>;

// Whether an entry still is what its stamp was says: the same inode, kind,
// mode, size and times. User space cannot set a ctime back, so any write or
// change of metadata since the stamp shows.
bool sameStamp(const struct stat &was, const struct stat &now);

// copyFile and copyTree that hold an exclusive flock on the new file or
// folder from its creation; on success the locked descriptor goes to
// *heldFd (when given), for the caller to close once the copy is in place,
// and the stamps of what was read go to *readFrom or *stamps (when given).
bool copyFileHeld(const QString &from, const QString &to, bool readBack, int *heldFd,
                  struct stat *readFrom = nullptr);
bool copyTreeHeld(const QString &from, const QString &to, int *heldFd, SourceStamps *stamps = nullptr);

// removeTree for a tree the program has just made itself (a copy): its
// folders are made writable before they are emptied, so that a read-only
// folder carried over from the source does not keep the copy in place.
bool removeOwnTree(const QString &path);

// Records why the move of this thread fails, unless a cause is recorded
// already (the first one is what the user needs to hear); resetFailure
// starts a move afresh.
void noteFailure(MoveFailure::Kind kind, const QString &entry, int error = 0);
void resetFailure();

// Whether two regular files hold the same bytes.
bool sameFileBytes(const QString &a, const QString &b);

// The folder of path ("." or "/" at the top), and dir + "/" + name.
QString parentOf(const QString &path);
inline QString child(const QString &dir, const QString &name) { return dir + QLatin1Char('/') + name; }

// A free name beside path: prefix, this process's id, a counter and what
// fits of path's own name; empty when none is free.
QString freeNameBeside(const QString &path, const QString &prefix);

// Takes the folder from (moved across file systems, its checked copy at
// copy, the stamps its copy read in stamps) out of its place in one rename
// and removes it, taking only what the copy holds. An entry new or changed
// since its stamp puts it back untouched; when the removal fails part-way
// it is made whole again from the copy and put back at from. Returns true
// when it is gone; *restored then tells nothing. On false, *restored says
// whether from is whole in its place again (the copy is then the caller's
// to remove); otherwise the copy is the only whole one and must stay.
bool takeAwaySource(const QString &from, const QString &copy, const SourceStamps &stamps, bool *restored);

// What lastMoveStamps gives from now on: the stamps of a source copied
// across file systems whose move went through, or nothing.
void noteMoveStamps(const SourceStamps &stamps);
void resetMoveStamps();

} // namespace Platform::detail
