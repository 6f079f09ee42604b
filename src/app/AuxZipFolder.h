#pragma once
// A folder and the archive made of it (or unpacked into it): what of the
// folder an archive must hold, read from the disk itself, and the check
// that it holds exactly that.
#include "app/AuxZip.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Everything below a folder, as an archive of it holds it: regular files by
// their path relative to the folder ("/" separators), dot-files included,
// and each empty folder as "path/". Both in byte order of the names, the
// folder's own entries before those of a sub-folder listed after them.
struct FolderContents
{
    struct File {
        QString name;
        qint64 size = 0;
    };
    QList<File> files;
    QStringList emptyFolders;
};

// Reads the folder's contents from the disk. False, with the first entry
// that stops it in *problem (may be null), when something in it cannot be
// packed and unpacked as it is: a name not valid UTF-8 (a text cannot name
// it again), a name holding "\" (a separator inside archives), a link, a
// FIFO, socket or device, or a folder that cannot be read.
bool folderContents(const QString &folder, FolderContents *out, ZipProblem *problem);

// Keeps the first problem met in *problem (may be null); false, for the
// caller to return.
bool noteZipProblem(ZipProblem *problem, ZipProblem::Kind kind, const QString &entry);

// Tells the write hook (setZipWriteHook) of a piece written.
void noteZipWrite(const QString &path, qint64 written);

// Puts the finished part in place under *final without replacing anything;
// when that name is taken meanwhile, nextFree() gives the next one to try
// (an empty function: only *final may be used). False when it could not be
// put in place (the part stays where it is); nameTaken (may be null) then
// tells whether the last name tried was taken.
bool putZipPartInPlace(const QString &part, QString *final, const std::function<QString()> &nextFree,
                       bool *nameTaken = nullptr);
