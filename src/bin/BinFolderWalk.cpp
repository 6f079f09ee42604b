/*
 * Works through a queue of folders: each is taken from the front and its sub-folders go to the
 * end.
 */
#include "bin/BinFolderWalk.h"

#include "app/AuxPath.h"
#include "bin/BinFolderFiles.h"

#include <QFileInfo>

void BinFolderWalk::walk(const QString &target) const
{
    if (target.isEmpty())
        return;
    QStringList folders{target};
    // stopped and deal are called unchecked, so both must be set; only list may be left empty.
    while (!folders.isEmpty() && !stopped()) {
        const QString folder = absoluteCleanPath(folders.takeFirst());
        if (!QFileInfo(folder).isDir())
            continue;
        const QStringList own = BinFolderFiles::ownFileNames(folder);
        bool hasImage = false;
        for (const QString &name : own) {
            if (isImageFile(folder + QLatin1Char('/') + name)) {
                hasImage = true;
                break;
            }
        }
        if (hasImage) {
            if (!deal(DirInfo{folder, list ? list(folder) : BinFolderFiles::filesBelow(folder, true)}))
                return;
            // This also passes over the folder's archives: with a.jpg beside b.zip, b.zip is not
            // handed over.
            continue;
        }
        if (bArchives) {
            for (const QString &name : own) {
                if (hasSuffix(name, QStringLiteral("zip")) && !deal(DirInfo{folder + QLatin1Char('/') + name, {}}))
                    return;
            }
        }
        folders.append(BinFolderFiles::subFolders(folder));
    }
}
