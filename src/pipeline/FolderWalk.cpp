#include "pipeline/FolderWalk.h"

#include "app/AuxPath.h"
#include "core/FolderFiles.h"
#include "core/ItemReader.h"
#include "pipeline/SearchMaster.h"


QStringList FolderWalk::filesAsItems(const QString &folder, const FolderFiles::Listing &own) const
{
    return options.order == FolderWalkOptions::ListingOrder
               ? FolderFiles::imagesListed(folder, own, passedOver, false)
               : FolderFiles::filesBelow(folder, own, true, passedOver, false);
}

void FolderWalk::walk(const QString &target) const
{
    if (target.isEmpty())
        return;
    QStringList folders{target};
    while (!folders.isEmpty() && !stopped()) {
        const QString folder = absoluteCleanPath(folders.takeFirst());
        // Read once: the image test, the work item's own files, the archives
        // and the sub-folders all come from this listing (empty for a
        // missing or vanished folder, or a target that is a file).
        const FolderFiles::Listing own = FolderFiles::list(folder);
        bool hasImage = false;
        for (const QString &name : own.files) {
            if (ItemReader::carriesFingerprint(name)) {
                hasImage = true;
                break;
            }
        }
        if (hasImage) {
            // A file passed over for its name is no item of its own, but
            // still one of its folder's files.
            // A folder item lists what its reader lists; files that are
            // items of their own come in the walk's order.
            const QStringList files = options.bFilesAreItems
                                          ? filesAsItems(folder, own)
                                          : ItemReader::folderFiles(folder, own, passedOver, true);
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
        // No item covers what lies below a folder no path names.
        if (passedOver)
            passedOver->append(own.passedOver);
        if (options.bArchives) {
            for (const QString &name : own.files) {
                if (hasSuffix(name, QStringLiteral("zip")) && !hand(DirInfo{folder + QLatin1Char('/') + name, {}}))
                    return;
            }
        }
        for (const QString &name : own.folders)
            folders.append(folder + QLatin1Char('/') + name);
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
    walker.passedOver = &passed;
}

void FolderWalkStage::body()
{
    consumeInput();
    master<SearchMaster>().notePassedOver(passed);
}
