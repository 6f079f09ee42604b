#include "core/StoredFiles.h"

#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "core/ItemReader.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinFile.h"
#include "core/NodeBinGroup.h"
#include "core/NodeOpenCVGroup.h"
#include "core/Sampling.h"
#include "features/GrpSimType.h"

namespace {

// A listed file is there to stat, or is a stand-in that names no file.
bool fileThere(const QString &path)
{
    return AuxFile::isRegularFile(path) || AuxFile::emptyIsFinal(path);
}

bool isZipGroup(const Node *item)
{
    if (const auto *g = dynamic_cast<const NodeBinGroup *>(item))
        return !g->bIsDir;
    if (const auto *g = dynamic_cast<const NodeOpenCVGroup *>(item))
        return !g->bIsDir;
    return false;
}

// The positions in names of the digests of a list of count digests; false
// when no list the program makes has that many (nothing to go by).
bool digestPositions(const QStringList &names, qsizetype count, bool group, QList<int> &out)
{
    out.clear();
    if (count == names.size() || (count == 1 && !group)) {
        for (int i = 0; i < count; ++i)
            out.append(i);
        return true;
    }
    for (int type : {int(FULL), int(BOUND2), int(FRIST)}) {
        out = ItemReader::sampled(names, type);
        if (out.size() == count)
            return true;
    }
    return false;
}

} // namespace

bool storedFilesThere(const Node *item)
{
    if (!item || item->strPath.isEmpty())
        return false;
    const auto *listed = dynamic_cast<const NodeNames *>(item);
    if (!listed || isZipGroup(item))
        return AuxFile::isRegularFile(item->strPath);
    if (!isDir(item->strPath))
        return false;
    // A folder that lists other files now than the item holds (one gained,
    // lost or renamed) would be read as another item by its mode.
    if (!ItemReader::listsAsNow(item))
        return false;
    for (const QString &name : listed->lFileNames) {
        if (!fileThere(item->strPath + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

bool storedFilesHold(const Node *item)
{
    if (!storedFilesThere(item))
        return false;
    if (const auto *f = dynamic_cast<const NodeBinFile *>(item))
        return AuxFile::md5(f->strPath) == f->baMd5;
    const QList<QByteArray> *digests = nullptr;
    const auto *dir = dynamic_cast<const NodeBinDir *>(item);
    const auto *group = dynamic_cast<const NodeBinGroup *>(item);
    if (dir)
        digests = &dir->lMd5s;
    else if (group && group->bIsDir)
        digests = &group->lMd5s;
    if (!digests || digests->isEmpty())
        return true;
    const auto &names = static_cast<const NodeNames *>(item)->lFileNames;
    QList<int> at;
    if (!digestPositions(names, digests->size(), group != nullptr, at))
        return false;
    for (qsizetype k = 0; k < digests->size(); ++k) {
        if (AuxFile::md5(item->strPath + QLatin1Char('/') + names.at(at.at(k))) != digests->at(k))
            return false;
    }
    return true;
}
