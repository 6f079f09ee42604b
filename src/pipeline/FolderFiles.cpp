#include "pipeline/FolderFiles.h"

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

// The subtree's files in listing order (AuxDir's fileList in name order),
// each folder read once.
void appendSubtree(const QString &folder, const Listing &own, QStringList &out)
{
    for (const QString &name : own.files)
        out.append(folder + QLatin1Char('/') + name);
    for (const QString &name : own.folders) {
        const QString sub = folder + QLatin1Char('/') + name;
        appendSubtree(sub, list(sub), out);
    }
}

} // namespace

Listing list(const QString &folder)
{
    Listing out;
    // Files and folders in one read, with the filters of AuxDir's visible
    // files and sub-folders: a link to a folder is neither a folder to enter
    // nor a file.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &e : entries) {
        if (e.isDir()) {
            if (!e.isSymLink())
                out.folders.append(e.fileName());
        } else {
            out.files.append(e.fileName());
        }
    }
    return out;
}

QStringList filesBelow(const QString &folder, bool imagesOnly)
{
    return filesBelow(folder, list(folder), imagesOnly);
}

QStringList filesBelow(const QString &folder, const Listing &own, bool imagesOnly)
{
    QStringList files;
    appendSubtree(folder, own, files);
    // Plain order of the 16-bit code units: "A/B/x.jpg" before "A/a.jpg".
    std::sort(files.begin(), files.end());
    if (imagesOnly)
        keepImages(files);
    return files;
}

QStringList imagesListed(const QString &folder, const Listing &own)
{
    QStringList files;
    appendSubtree(folder, own, files);
    keepImages(files);
    return files;
}

bool pathExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace FolderFiles
