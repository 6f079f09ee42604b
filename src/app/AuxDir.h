#pragma once
// Folder operations: moves, copies, listings and removals of files and
// folder trees. Results only; nothing is reported to the user here.
//
// Moves never replace an existing file or folder, and work across file
// systems (copy, verify, remove the source). A move into or out of a dust
// folder is noted in the run's dust journal (DustLedger). Listings skip dot-files, as the
// Windows build skipped hidden files, and never descend into links to
// folders; copies, moves and removals take dot-files along and treat a link
// as the link itself.
#include "app/AuxPath.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// False when either path is empty or the target exists; a rename within one
// file system, else copy + verify + remove.
bool moveFile(const QString &src, const QString &dst);
// The same for a folder (or a file).
bool moveDir(const QString &src, const QString &dst);
// dst becomes free as uniqueName makes it and is written back; then moveDir.
// A name that another process takes before the move is passed over for the
// next free one (a bounded number of times).
bool moveDirUnique(const QString &src, QString &dst);
// A file: dst made free as uniqueFileNameInDir makes it, then moveFile;
// anything else: as moveDirUnique. dst is written back before the move, and
// again for each free name tried.
bool moveToUnique(const QString &src, QString &dst);
// The move these share: dst made free as freeVariant(dst, form, isTaken)
// makes it, written back before the move and again for each free name tried.
bool moveToFreePlace(const QString &src, QString &dst, CounterForm form,
                     const std::function<bool(const QString &)> &isTaken);
// The counter form a move gives path: a file's counter goes before its
// last suffix (a(1).jpg), anything else's at the end (d(1)).
CounterForm counterFormOf(const QString &path);

// Why the last of these moves that this thread made failed, in words for the
// user that name what happened and the entry it happened to (a file below a
// folder that was moved, the target name, the destination's folder); empty
// when that move went through or after clearMoveFailure.
QString lastMoveFailure();
void clearMoveFailure();

// The longest name the file system of folder takes, in bytes of the encoded
// name (NAME_MAX where the folder cannot tell).
qsizetype fileNameLimit(const QString &folder);
// name + tail, with name cut at its end (never inside a character) as far as
// the encoded whole needs to stay within limit bytes.
QString nameWithin(const QString &name, const QString &tail, qsizetype limit);

// A temporary name for path: its last component followed by "_" (as many as
// needed) that names no entry and that taken (may be null) does not refuse.
// The component stays within the name limit of its folder's file system
// (bytes of the encoded name): a long name is cut before the "_" instead.
// Empty when none can be found.
QString temporaryName(const QString &path, const std::function<bool(const QString &)> &taken = {});

// Renames the entries olds[i] of the folder dir to newNames[i] (names
// relative to dir, as many as olds) through temporary names, so that names
// exchanged or rotated between the entries never meet a taken one; a new
// name that is taken by another file gets a free variant. When a move fails
// the others are moved back. at receives where each entry is afterwards
// (relative to dir), also when moving back failed. True when all moved.
bool renameEntriesInDir(const QString &dir, const QStringList &olds, const QStringList &newNames,
                        QStringList &at);

// Copies the tree src into the new folder dst; fails when dst exists (it is
// never replaced) or its parent is missing. A failed copy is removed.
bool copyDirRecursive(const QString &src, const QString &dst);
// Removes the folder with everything in it; true when it does not exist.
// A link is removed itself, never what it points to.
bool removeDirRecursive(const QString &path);

// Deletes every file of the tree, then the folders that became empty (the
// root only with removeRoot). Every failure adds "FAILED: remove file=" or
// "FAILED: remove dir=" + path to *errors and the walk goes on. The result:
// with removeRoot, whether the root was removed, else whether it is empty.
bool removeDirContents(QString path, QStringList *errors, bool removeRoot);
// Removes the empty folders of the tree (the root only with removeRoot and
// when empty), no files. True when no removal failed.
bool removeEmptyDirs(QString path, QStringList *errors, bool removeRoot);

// Sub-folders of path, depth-first pre-order, siblings in name order. False
// (out untouched) when nothing of that name exists.
bool subDirList(const QString &path, QStringList *out, bool recursive);
// Files of path, its own first, then each sub-folder's files and subtree in
// turn; name order (case-sensitive) when sortByName, else ignoring case.
// False (out untouched) when nothing of that name exists; a file lists nothing.
bool fileList(const QString &path, QStringList *out, bool recursive, bool sortByName);
// Recursive fileList in name order; with imagesOnly only image files.
QStringList fileListFiltered(const QString &path, bool imagesOnly);

// Sets the valid ones of the times on the file, creating it empty when
// missing. Linux keeps no settable creation time: that one is ignored.
void setFileTimes(const QString &path, const QDateTime &creation, const QDateTime &lastAccess,
                  const QDateTime &lastWrite);
