#pragma once
// Folders that belong to the program (the dust folders, the cache folders).
// Their contents may be deleted without a question, so a path that would
// take user data with it is refused, and only folders that carry the
// program's marker file (left when the program made them) are ever emptied.
#include <QString>
#include <QStringList>

// The marker file left in every folder the program made for itself.
QString programDirMarkerName();

// The program's own bookkeeping files in its folders: the marker and the
// runs' dust journals (DustLedger).
bool isProgramDirBookkeeping(const QString &name);

// Refused as a program folder: empty, "/", the root of a mounted file system,
// the home or the temp folder, or a folder that holds one of those.
bool isRefusedProgramDir(const QString &path);

// Makes path usable as a program folder: a missing folder is created with its
// parents and marked; an existing empty folder is marked too. An existing
// folder with contents and no marker stays usable but is never emptied.
// False for refused paths, for something that is not a folder, and when the
// folder cannot be made.
bool prepareProgramDir(const QString &path);

// The folder carries the marker and is not refused.
bool isMarkedProgramDir(const QString &path);

// The entries directly inside dir, the bookkeeping files and the
// temporary copies of moves left out, as full paths.
QStringList programDirEntries(const QString &dir);

// Empties a marked program folder (the folder and its marker stay): each
// sub-folder with removeDirContents, each file or link with a removal.
// Failures add lines to *errors. An unmarked or refused folder is not
// touched: one "FAILED: remove dir=" line, false.
bool clearProgramDir(const QString &dir, QStringList *errors);

// Removes one entry of a program folder: a folder with removeDirContents,
// a file or link with a removal; failures add lines to *errors.
bool removeProgramDirEntry(const QString &entry, QStringList *errors);
