/*
 * Answers what an item's names mean by chaining small functions: the test in carriesFingerprint
 * filters every sample, carrying is the sample of type FULL, and picturesOf gives the names at
 * those positions. For folders, folderFiles gets full paths and namesOf makes them relative.
 * listsAsNow joins both halves, comparing stored names with a fresh read of the disk.
 */
#include "core/ItemReader.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "core/Data.h"
#include "core/NodeNames.h"
#include "core/Sampling.h"

namespace ItemReader {

bool carriesFingerprint(const QString &name)
{
    return isImageFile(name);
}

int groupSampling(const Data *collection)
{
    int setting = IniMng::getInt(GRP_SIM_TYPE);
    if (collection) {
        const QList<int> types = IniMng::getIntList(GRP_SIM_TYPE_LIST);
        const int view = collection->cacheNumber();
        // The view number is checked before it indexes the list: with three entries, view 2 takes
        // the last one, while 3 or -1 falls back to GRP_SIM_TYPE_DEF.
        setting = view >= 0 && view < types.size() ? types.at(view) : IniMng::getInt(GRP_SIM_TYPE_DEF);
    }
    return setting >= FRIST && setting <= FULL ? setting : BOUND2;
}

QList<int> sampled(int count, int type, const std::function<QString(int)> &nameAt)
{
    return samplePick(count, type, [&](int i) { return carriesFingerprint(nameAt(i)); });
}

QList<int> sampled(const QStringList &names, int type)
{
    return sampled(int(names.size()), type, [&](int i) { return names.at(i); });
}

QList<int> carrying(const QStringList &names)
{
    return sampled(names, FULL);
}

QList<QString> picturesOf(const QStringList &names)
{
    QList<QString> out;
    for (int i : carrying(names))
        out.append(names.at(i));
    return out;
}

QStringList folderFiles(const QString &folder, const FolderFiles::Listing &own, PassedOver *passedOver,
                        bool standIns)
{
    return FolderFiles::filesBelow(folder, own, true, passedOver, standIns);
}

QStringList folderFiles(const QString &folder)
{
    return folderFiles(folder, FolderFiles::list(folder));
}

QList<QString> namesOf(const QString &folder, const QStringList &files)
{
    return FolderFiles::relativeNames(folder, files);
}

QList<QString> folderNames(const QString &folder)
{
    return namesOf(folder, folderFiles(folder));
}

bool listsAsNow(const Node *item)
{
    const auto *listed = dynamic_cast<const NodeNames *>(item);
    if (!listed || !isDir(item->strPath))
        return true;
    // A recheck lists the other files of a folder too; those carry nothing.
    // A folder without a picture now is no item of any folder mode.
    const QList<QString> now = folderNames(item->strPath);
    // Only the stored side is filtered, as folderNames already asks for images alone. Stored
    // a.jpg, notes.txt, b.jpg matches a.jpg, b.jpg now; b.jpg, a.jpg does not, since order counts.
    return !now.isEmpty() && picturesOf(listed->lFileNames) == now;
}

} // namespace ItemReader
