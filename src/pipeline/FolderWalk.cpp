#include "pipeline/FolderWalk.h"

#include "app/AuxPath.h"
#include "pipeline/FolderFiles.h"
#include "pipeline/SearchMaster.h"

#include <QFileInfo>

void FolderWalk::walk(const QString &target) const
{
    if (target.isEmpty())
        return;
    QStringList folders{target};
    while (!folders.isEmpty() && !stopped()) {
        const QString folder = absoluteCleanPath(folders.takeFirst());
        if (!QFileInfo(folder).isDir())
            continue;
        const QStringList own = FolderFiles::ownFileNames(folder);
        bool hasImage = false;
        for (const QString &name : own) {
            if (isImageFile(folder + QLatin1Char('/') + name)) {
                hasImage = true;
                break;
            }
        }
        if (hasImage) {
            const QStringList files = options.order == FolderWalkOptions::ListingOrder
                                          ? FolderFiles::imagesListed(folder)
                                          : FolderFiles::filesBelow(folder, true);
            if (options.bFileEach) {
                for (const QString &file : files) {
                    if (stopped() || !hand(DirInfo{folder, {file}}))
                        return;
                }
            } else if (!hand(DirInfo{folder, files})) {
                return;
            }
            continue;
        }
        if (options.bArchives) {
            for (const QString &name : own) {
                if (hasSuffix(name, QStringLiteral("zip")) && !hand(DirInfo{folder + QLatin1Char('/') + name, {}}))
                    return;
            }
        }
        folders.append(FolderFiles::subFolders(folder));
    }
}

FolderWalkStage::FolderWalkStage(PipelineMaster &m, Channel<QString> &in, Channel<DirInfo> &out)
    : TransformStage(m, in, out)
{
    walker.options = static_cast<SearchMaster &>(m).walkOptions;
    walker.stopped = [this] { return isStopped(); };
    walker.hand = [this](const DirInfo &d) {
        masterBase().addProgRange(walker.options.bProgressPerFile ? int(d.listFile.size()) : 1);
        DirInfo numbered = d;
        numbered.nSeq = nDealt++;
        return put(numbered);
    };
}
