#pragma once
// What the byte searches and rechecks make of a folder item's files: the
// names relative to the folder and the digest lists. The listing itself is
// the item reader's (core/ItemReader.h).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace BinFolderFiles {

// The files a folder item lists (ItemReader::folderFiles): the image files
// of the folder's whole subtree, sorted by full path; empty when there is
// none or no such folder.
QStringList imagesByPath(const QString &folder);
// Each path relative to the folder, "/" separators.
QList<QString> relativeNames(const QString &folder, const QStringList &files);
// The MD5 digest of each file (empty for a file that cannot be read).
QList<QByteArray> md5List(const QStringList &files);
// The same, reading stopped() before each file: false (out incomplete) when
// it came back true.
bool md5List(const QStringList &files, QList<QByteArray> *out, const std::function<bool()> &stopped);

} // namespace BinFolderFiles
