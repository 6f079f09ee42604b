#pragma once
// File-system services the Windows build took from the system: moves that never
// replace an existing entry, moves across file systems, drive roots, file times.
// Nothing here follows a symbolic link: a link is moved, copied or removed as
// the link itself.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace Platform {

// Renames from to to in one step, failing when to exists (renameat2 with
// RENAME_NOREPLACE; where the file system lacks it, link + unlink for files).
// On failure *error (when given) receives the errno, e.g. EXDEV across file systems.
bool renameNoReplace(const QString &from, const QString &to, int *error = nullptr);

// Moves a file, a folder tree or a link to a path that must not exist. Within
// one file system this is a rename. Across file systems (EXDEV) the entry is
// copied under a temporary name beside to (isMovePartName), locked while it
// is written, the copy verified and renamed to to, and only then the source
// removed, taking only what the copy holds, each entry as the copy read it
// and while no other program has it open for writing (removeChecked,
// CheckedRemoval.h): a copy stopped midway (a killed
// run) never stands under the name to. So a move across file systems into an
// append-only folder (where nothing can be renamed) fails untouched. A folder
// leaves its place in one rename before it is removed, to a set-aside name
// beside it (isSetAsideName, announced to the set-aside watcher and locked
// while it is emptied), so a kill leaves it whole in its place or gone from
// it, never torn (settleSetAside deals with what such a kill left).
// False when anything failed, and then the entry exists once, in its old
// place: a failed copy is removed; when the source's removal fails part-way,
// the source is first made whole again from the verified copy, put back in
// its place and then the copy is removed. Only when even that restoring
// fails is the copy kept, whole, beside what is left of the source, so
// nothing is lost. nameTaken (may be null) is set when the move failed only
// because something else held the target name, before or while the move
// tried: nothing was changed then, and another name may be tried. Why it
// failed: lastMoveFailure.
bool movePath(const QString &from, const QString &to, bool *nameTaken = nullptr);

// Why the last movePath of the calling thread failed: the first thing that
// went wrong and the entry it concerns (a path of the source, or the target).
// Kind None after a move that went through.
struct MoveFailure {
    enum class Kind {
        None,
        Missing,     // the source is not there
        NameTaken,   // something holds the target's name
        Special,     // a FIFO, socket or device: no copy carries it to another file system
        Unreadable,  // an entry of the source could not be read whole
        WriteFailed, // the copy could not be written (error: e.g. ENOSPC)
        CheckFailed, // a copied file does not read back as its source
        AppendOnly,  // the destination's folder lets nothing be renamed (strEntry: that folder)
        Changed,     // an entry of the source appeared or changed after its copy: the source stays
        NotRemoved,  // the source could not be taken away after its copy: it stays
        InUse,       // another program has an entry of the source open for writing: it stays
        Refused,     // the rename itself was refused (error)
    };
    Kind kind = Kind::None;
    QString strEntry;
    int error = 0; // the errno, where the system gave one
};
MoveFailure lastMoveFailure();

// The temporary names of the copies of movePath across file systems, and the
// set-aside names of the folders they take away.
bool isMovePartName(const QString &name);

// The set-aside names among those: a source folder that movePath has taken
// out of its place and is removing. No sweep of stale copies takes them.
bool isSetAsideName(const QString &name);

// Called (on the moving thread) before a folder moved across file systems
// leaves its place from for the set-aside path aside, its checked copy
// standing at to: so that a run can note what a kill would leave. Set it once
// at start; an empty function switches it off.
void setSetAsideWatcher(
    const std::function<void(const QString &aside, const QString &from, const QString &to)> &watcher);

// What became of a set-aside folder left by a run killed while it removed it.
enum class SetAsideEnd {
    Absent,  // nothing of that name (the run finished, or nothing was set aside)
    Held,    // a running move holds it: left alone
    Removed, // the copy holds every entry of it, byte for byte: it went, as the move would have done
    PutBack, // the copy does not hold it: renamed to back, as much of the source as was left
    Left,    // neither could be done: it stays under its hidden name
};

// Settles such a leftover (aside, a set-aside name) of a move whose checked
// copy should stand at copy: removed only when copy still holds each entry of
// it with the same bytes, links and folders; otherwise, or when its removal
// fails part-way (it is made whole again from copy then), renamed to back,
// never replacing anything. The copy is never touched.
SetAsideEnd settleSetAside(const QString &aside, const QString &copy, const QString &back);

// A free temporary name of that kind beside to, announced to the move
// watcher first: for other writes that must never stand unfinished under
// to's name. The writer holds an exclusive flock on what it creates there
// until it is in place (putPartInPlace), so that removeStaleMoveParts takes
// it only once its run is gone. Empty when no name is free.
QString movePartPathFor(const QString &to);

// Renames a finished part to to, never replacing anything (renameNoReplace
// without its test hook). On failure *error (when given) gets the errno.
bool putPartInPlace(const QString &part, const QString &to, int *error = nullptr);

// Removes the copies under such names in folder that no run holds locked
// (left by a run killed while it copied), never this process's own; returns
// how many went.
int removeStaleMoveParts(const QString &folder);

// Called (on the moving thread) with the temporary path of each copy of
// movePath across file systems before it is begun, so that a run can note
// where a copy of its own may be left when it is killed. Set it once at
// start; an empty function switches it off.
void setMovePartWatcher(const std::function<void(const QString &part)> &watcher);

// Copies one regular file to a new path (never replacing one), keeping its
// permissions and times, flushing it to disk; with readBack the copy is read
// again and compared. A failed copy is removed.
bool copyFile(const QString &from, const QString &to, bool readBack);

// Copies a folder tree into a new folder to (which must not exist; its parent
// must). Dot-files are included, links are copied as links, every file is
// checked by size and read back.
// Other special files (sockets, devices, pipes) make the copy fail.
// A failed copy is removed.
bool copyTree(const QString &from, const QString &to);

// Removes a file, a link or a whole folder tree, dot-files included, without
// following links. True when nothing of that name is left (also when nothing
// existed). Stops at the first failure.
bool removeTree(const QString &path);

// lstat-based tests (links are not followed).
bool existsNoFollow(const QString &path);
bool isSymLink(const QString &path);
bool isRealDir(const QString &path); // a folder, not a link to one

// The nearest path at or above path that exists ("/" at worst); path is
// cleaned and made absolute first.
QString nearestExistingAncestor(const QString &path);

// The mount point of the file system that holds path (or its nearest
// existing ancestor), without a final "/" except for "/" itself.
QString driveRoot(const QString &path);

// Two paths are on the same drive when their nearest existing ancestors
// live on the same device. False when either is empty.
bool sameDrive(const QString &a, const QString &b);

// Mount points of the file systems that hold files (tmpfs included; proc,
// sysfs and the like left out), "/" first.
QStringList mountedDrives();

// Sets the valid ones of the two times on path, leaving the others as they
// are; a missing file is created empty. Links are not followed. False when the
// file could not be created or the times not set.
bool setFileTimes(const QString &path, const QDateTime &lastAccess, const QDateTime &lastWrite);

// Test hooks. All but the copy hook are short forms of rules of the
// file-fault layer (FileFaults.h), which every operation here asks first;
// each replaces the rule it set before.

// While error != 0 every renameNoReplace fails with that errno without
// touching the disk (used to drive the cross-device path).
void injectRenameError(int error);

// Not a rule but a step after the fact: called on the copying thread after
// each block a file copy has written, with the copy's path and the bytes
// written so far. Set it only while no copy runs; an empty function switches
// it off.
void setCopyHook(const std::function<void(const QString &to, qint64 copied)> &hook);

// The removal (an unlink or rmdir of removeTree or of a move across file
// systems) that follows after successful ones fails once with error, without
// touching the disk; error 0 switches the hook off.
void injectRemoveError(int error, int after = 0);

// Called on the removing thread before each such removal, with the path
// about to go; an empty function switches it off.
void setRemoveHook(const std::function<void(const QString &path)> &hook);

} // namespace Platform
