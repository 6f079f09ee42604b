#pragma once
// What the searches and rechecks of every family read of a folder: its own
// files, its sub-folders and the files of its subtree. Dot-files are not
// listed and links to folders are not entered (AuxDir's listing rules).
#include <QString>
#include <QStringList>

namespace FolderFiles {

// The names of the folder's own files (no folders), in listing order.
QStringList ownFileNames(const QString &folder);
// folder + "/" + name of each sub-folder, in name order.
QStringList subFolders(const QString &folder);
// Every file of the folder's subtree as a full path, sorted by plain string
// order of the paths; with imagesOnly only image files.
QStringList filesBelow(const QString &folder, bool imagesOnly);
// The image files of the folder's subtree in listing order: the folder's
// own files by name, then each sub-folder's, depth first.
QStringList imagesListed(const QString &folder);
// Something (file or folder) exists at the path.
bool pathExists(const QString &path);

} // namespace FolderFiles
