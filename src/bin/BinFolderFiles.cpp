#include "bin/BinFolderFiles.h"

#include "app/AuxDir.h"
#include "app/AuxFile.h"
#include "app/AuxPath.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace BinFolderFiles {

QStringList ownFileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Unsorted);
}

QStringList subFolders(const QString &folder)
{
    QStringList out;
    subDirList(folder, &out, false);
    return out;
}

QStringList filesBelow(const QString &folder, bool imagesOnly)
{
    QStringList files;
    if (!fileList(folder, &files, true, true))
        return files;
    // Plain order of the 16-bit code units: "A/B/x.jpg" before "A/a.jpg".
    std::sort(files.begin(), files.end());
    if (imagesOnly)
        files.erase(std::remove_if(files.begin(), files.end(), [](const QString &f) { return !isImageFile(f); }),
                    files.end());
    return files;
}

QList<QString> relativeNames(const QString &folder, const QStringList &files)
{
    const QDir dir(folder);
    QList<QString> names;
    names.reserve(files.size());
    for (const QString &f : files)
        names.append(dir.relativeFilePath(f));
    return names;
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
        if (stopped())
            return false;
        out->append(AuxFile::md5(f));
    }
    return true;
}

bool pathExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace BinFolderFiles
