/*
 * Gives a folder's image files, their names relative to it and their MD5 digests, which come out
 * in the order of the files.
 */
#include "bin/BinFolderFiles.h"

#include "app/AuxFile.h"
#include "core/ItemReader.h"

#include <QDir>

namespace BinFolderFiles {

QStringList imagesByPath(const QString &folder)
{
    return ItemReader::folderFiles(folder);
}

QList<QString> relativeNames(const QString &folder, const QStringList &files)
{
    return ItemReader::namesOf(folder, files);
}

QList<QByteArray> md5List(const QStringList &files)
{
    QList<QByteArray> md5s;
    md5s.reserve(files.size());
    for (const QString &f : files)
        md5s.append(AuxFile::md5(f));
    return md5s;
}

bool md5List(const QStringList &files, QList<QByteArray> *out, const std::function<bool()> &stopped)
{
    out->clear();
    out->reserve(files.size());
    for (const QString &f : files) {
        // Asked before each file, not during one: a stop before the third file leaves two digests
        // in the list and returns false, so the caller must not take it as complete.
        if (stopped())
            return false;
        out->append(AuxFile::md5(f));
    }
    return true;
}

} // namespace BinFolderFiles
