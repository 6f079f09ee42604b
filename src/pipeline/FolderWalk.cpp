#include "pipeline/FolderWalk.h"

#include "app/AuxPath.h"
#include "app/LogMng.h"
#include "pipeline/FolderFiles.h"
#include "pipeline/SearchMaster.h"

#include <algorithm>
#include <cstdio>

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
            if (isImageFile(name)) {
                hasImage = true;
                break;
            }
        }
        if (hasImage) {
            // A file passed over for its name is no item of its own, but
            // still one of its folder's files.
            const bool standIns = !options.bFilesAreItems;
            const QStringList files = options.order == FolderWalkOptions::ListingOrder
                                          ? FolderFiles::imagesListed(folder, own, unnamed, standIns)
                                          : FolderFiles::filesBelow(folder, own, true, unnamed, standIns);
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
        if (unnamed)
            unnamed->append(own.unnamed);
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
    walker.unnamed = &lUnnamed;
}

void FolderWalkStage::body()
{
    consumeInput();
    reportUnnamed();
}

QString FolderWalkStage::unnamedSummary(const QList<QByteArray> &unnamed)
{
    if (unnamed.isEmpty())
        return QString();
    constexpr int kShown = 5;
    QStringList shown;
    for (qsizetype i = 0; i < qMin<qsizetype>(kShown, unnamed.size()); ++i)
        shown << FolderFiles::escapedPath(unnamed.at(i));
    if (unnamed.size() > kShown)
        shown << QStringLiteral("...");
    const QString text = unnamed.size() == 1 ? QStringLiteral("Skipped 1 entry whose name is not valid UTF-8: %1")
                                              : QStringLiteral("Skipped %1 entries whose names are not valid UTF-8: %2")
                                                    .arg(unnamed.size());
    return text.arg(shown.join(QStringLiteral(", ")));
}

void FolderWalkStage::reportUnnamed()
{
    if (lUnnamed.isEmpty())
        return;
    // Overlapping targets walk a folder twice.
    std::sort(lUnnamed.begin(), lUnnamed.end());
    lUnnamed.erase(std::unique(lUnnamed.begin(), lUnnamed.end()), lUnnamed.end());
    master<SearchMaster>().setPassedOver(int(lUnnamed.size()));
    for (const QByteArray &path : std::as_const(lUnnamed))
        LogMng::warning(QStringLiteral("Skipped, name not valid UTF-8: %1").arg(FolderFiles::escapedPath(path)));
    std::fprintf(stderr, "%s\n", unnamedSummary(lUnnamed).toLocal8Bit().constData());
    std::fflush(stderr);
}
