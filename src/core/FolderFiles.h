#pragma once
// What the searches and rechecks of every family read of a folder: its own
// files, its sub-folders and the files of its subtree. Dot-files are not
// listed and links to folders are not entered (AuxDir's listing rules).
// Only regular files, after following links, are files here: a FIFO, a
// socket, a device or a link to one is never listed, since opening or
// reading it can block for ever.
#include "core/PassedOver.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct FileId;

namespace FolderFiles {

// A folder read once: the names of its own files (links to files included)
// and of its sub-folders (links to folders left out), each in name order.
struct Listing
{
    QStringList files;
    QStringList folders;
    // Its entries that no path can name (left out of files and folders):
    // a name not valid in the file-name encoding (UTF-8), which a QString
    // cannot hold, or a path too long to open (PATH_MAX bytes or more).
    PassedOver passedOver;
    // For each such file a stand-in (AuxFile::standInName for a name not
    // UTF-8, which no file has): it still counts in its folder as a file
    // that cannot be read, so a folder holding one never looks like an
    // exact copy of another.
    QStringList standIns;
    // The raw names of such sub-folders: a subtree listing enters them by
    // descriptor, so that the files below count in the item too.
    QList<QByteArray> closedFolders;
};
// Empty when the folder cannot be read (or is no folder).
Listing list(const QString &folder);

// Every file of the folder's subtree as a full path, sorted by plain string
// order of the paths; with imagesOnly only image files. passedOver (when
// given) receives the subtree's entries that could not be named, and every
// image file below a sub-folder that could not be named. Those image files
// and the files passed over are listed too, by stand-ins that cannot be
// read, unless standIns is false: for searches whose items are the files
// themselves.
QStringList filesBelow(const QString &folder, bool imagesOnly);
// The same from the folder's own listing, read already.
QStringList filesBelow(const QString &folder, const Listing &own, bool imagesOnly,
                       PassedOver *passedOver = nullptr, bool standIns = true);
// The image files of the folder's subtree in listing order: the folder's
// own files by name (stand-ins after them, then those below its closed
// sub-folders), then each sub-folder's, depth first.
QStringList imagesListed(const QString &folder, const Listing &own, PassedOver *passedOver = nullptr,
                         bool standIns = true);
// Each path relative to the folder, "/" separators, in the given order.
QList<QString> relativeNames(const QString &folder, const QStringList &files);
// Something (file or folder) exists at the path; a dangling link is nothing.
bool pathExists(const QString &path);
// pathExists, and the identity of the regular file found there (false in
// regularFile for anything else), from the same status call.
bool pathExists(const QString &path, bool &regularFile, FileId &id);

// A path as bytes fit for one line of text: printable ASCII as it is, "\"
// doubled, every other byte as \xHH.
QString escapedPath(const QByteArray &path);

} // namespace FolderFiles
