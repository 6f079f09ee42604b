#pragma once
// What the byte searches and rechecks read of a folder: its own files, its
// sub-folders, the files of its subtree in plain path order, and the name and
// digest lists of an item. Dot-files are not listed and links to folders are
// not entered (AuxDir's listing rules).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace BinFolderFiles {

// The names of the folder's own files (no folders), in listing order.
QStringList ownFileNames(const QString &folder);
// folder + "/" + name of each sub-folder, in name order.
QStringList subFolders(const QString &folder);
// Every file of the folder's subtree as a full path, sorted by plain string
// order of the paths; with imagesOnly only image files.
QStringList filesBelow(const QString &folder, bool imagesOnly);
// Each path relative to the folder, "/" separators.
QList<QString> relativeNames(const QString &folder, const QStringList &files);
// The MD5 digest of each file (empty for a file that cannot be read).
QList<QByteArray> md5List(const QStringList &files);
// The same, reading stopped() before each file: false (out incomplete) when
// it came back true.
bool md5List(const QStringList &files, QList<QByteArray> *out, const std::function<bool()> &stopped);
// Something (file or folder) exists at the path.
bool pathExists(const QString &path);

} // namespace BinFolderFiles
