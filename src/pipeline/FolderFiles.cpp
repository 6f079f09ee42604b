#include "pipeline/FolderFiles.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace FolderFiles {

namespace {

void keepImages(QStringList &files)
{
    files.erase(std::remove_if(files.begin(), files.end(), [](const QString &f) { return !isImageFile(f); }),
                files.end());
}

} // namespace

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
        keepImages(files);
    return files;
}

QStringList imagesListed(const QString &folder)
{
    QStringList files;
    fileList(folder, &files, true, true);
    keepImages(files);
    return files;
}

bool pathExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace FolderFiles
