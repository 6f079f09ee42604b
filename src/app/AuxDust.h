#pragma once
// The dust folder: deleted files and folders are moved there, never erased,
// and moved back on undo. One common folder (B_UNION_DUST, DUST_PATH) or one
// per file system: its mount point + "/" + DRIVE_DUST_PATH. The layout is
// flat: an item goes in under its own last path component; the move makes
// the name free (moveToUnique, moveDirUnique).
#include <QString>
#include <QStringList>

// Where the item at path goes in the dust, before any counter is added. A
// missing per-drive folder is created (and marked as the program's); when
// that fails, or DRIVE_DUST_PATH is no plain relative path, the common
// folder is used. An empty text when the dust folder to use is refused
// (empty, "/", a mount root, the home or temp folder), or the path has no
// name of its own: the move then fails instead of going somewhere wrong.
QString dustPathFor(const QString &path);
// The same for a folder path.
QString dustDirPathFor(const QString &path);

// DRIVE_DUST_PATH for a common dust folder: its path below the mount point
// of its file system; empty when it is a mount point itself.
QString driveDustPathFrom(const QString &dustPath);

// Creates (and marks) or adopts the common dust folder; false when refused.
bool prepareDustDir(const QString &dustPath);

// Makes (and marks as the program's) the folder a dust destination goes
// into when it is not there yet. False when it cannot be made or is no
// folder.
bool makeDustParent(const QString &dustPath);

// Whether dir (cleaned, made absolute) is a dust folder of the settings in
// force: the common one, or with B_UNION_DUST false the per-drive folder of
// the file system that holds dir.
bool isDustDir(const QString &dir);

// The dust folders that exist now: the common one, and with B_UNION_DUST
// false each mounted file system's per-drive folder.
QStringList dustDirList();
