#pragma once
// What the searches and rechecks of every family read of a folder: its own
// files, its sub-folders and the files of its subtree. Dot-files are not
// listed and links to folders are not entered (AuxDir's listing rules).
#include <QString>
#include <QStringList>

namespace FolderFiles {

// A folder read once: the names of its own files (links to files included)
// and of its sub-folders (links to folders left out), each in name order.
struct Listing
{
    QStringList files;
    QStringList folders;
};
// Empty when the folder cannot be read (or is no folder).
Listing list(const QString &folder);

// Every file of the folder's subtree as a full path, sorted by plain string
// order of the paths; with imagesOnly only image files.
QStringList filesBelow(const QString &folder, bool imagesOnly);
// The same from the folder's own listing, read already.
QStringList filesBelow(const QString &folder, const Listing &own, bool imagesOnly);
// The image files of the folder's subtree in listing order: the folder's
// own files by name, then each sub-folder's, depth first.
QStringList imagesListed(const QString &folder, const Listing &own);
// Something (file or folder) exists at the path.
bool pathExists(const QString &path);

} // namespace FolderFiles
