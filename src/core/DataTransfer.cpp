#include "core/DataTransfer.h"

#include "app/AuxPath.h"
#include "app/AuxZip.h"
#include "app/IniMng.h"
#include "core/DataMode.h"
#include "core/DataModeBase.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinGroup.h"
#include "core/NodeColorDir.h"
#include "core/NodeFactory.h"
#include "core/Sampling.h"

#include <memory>

namespace {

enum Code { BF = 1, BDP = 2, BDF = 3, CF = 4, CDP = 5, CDF = 6, OCVF = 13, BG = 17 };

// Files item in the destination's own set; null (item freed) when refused.
Node *fileNew(Data *destination, std::unique_ptr<Node> item)
{
    auto *mode = dynamic_cast<DataModeBase *>(destination);
    if (!item || !mode || !mode->addNode(item.get(), 1))
        return nullptr;
    return item.release();
}

// A fresh destination item (new id, default level) taking item's content;
// keepLevel false keeps the fresh item's level too.
std::unique_ptr<Node> freshFrom(Data *destination, const Node *item, bool keepLevel = true)
{
    std::unique_ptr<Node> fresh(destination->newNode());
    if (!fresh)
        return nullptr;
    const int id = fresh->nId;
    const quint8 level = fresh->cLevel;
    fresh->assignFrom(item);
    fresh->nId = id;
    if (!keepLevel)
        fresh->cLevel = level;
    fresh->bChanged = true;
    return fresh;
}

// makeNode gives back an item it could not file (its path is held already):
// that one is ours to free.
Node *make(Data *destination, const QString &path)
{
    Node *made = destination->makeNode(path);
    if (made && !destination->containsNode(made, SetAll)) {
        delete made;
        return nullptr;
    }
    return made;
}

// Keys of the folder's or archive's images picked by type; none for a path
// that is neither.
void sampleKeys(const QString &path, const QStringList &names, QList<QByteArray> *keys, int type)
{
    if (isDir(path)) {
        sampleDirFileKeys(path, names, keys, type);
    } else if (hasSuffix(path, QStringLiteral("zip"))) {
        QList<ZipEntry> entries;
        zipEntryInfoList(path, &entries, true, true);
        sampleZipMemberKeys(path, &entries, keys, type);
    } else {
        keys->clear();
    }
}

Node *fromBinDir(int from, int to, Data *destination, const Node *item)
{
    if (to == BDF && from == BDP) {
        auto fresh = freshFrom(destination, item);
        auto *dir = dynamic_cast<NodeBinDir *>(fresh.get());
        if (dir && dir->lFileNames.size() != dir->lMd5s.size())
            computeBinDirAllKeys(dir);
        return fileNew(destination, std::move(fresh));
    }
    if (to == BDP && from == BDF)
        return fileNew(destination, freshFrom(destination, item));
    if (to == BG) {
        auto fresh = freshFrom(destination, item);
        auto *group = dynamic_cast<NodeBinGroup *>(fresh.get());
        if (group && group->lMd5s.size() < group->lFileNames.size())
            sampleKeys(group->strPath, group->lFileNames, &group->lMd5s, IniMng::getInt(GRP_SIM_TYPE));
        return fileNew(destination, std::move(fresh));
    }
    return make(destination, item->strPath);
}

Node *fromBinGroup(int to, Data *destination, const Node *item)
{
    const auto *group = dynamic_cast<const NodeBinGroup *>(item);
    if (!group || !group->bIsDir)
        return nullptr;
    if (to == BDP)
        return fileNew(destination, freshFrom(destination, item));
    if (to == BDF) {
        auto fresh = freshFrom(destination, item);
        auto *dir = dynamic_cast<NodeBinDir *>(fresh.get());
        if (dir && dir->lMd5s.size() < dir->lFileNames.size())
            sampleKeys(dir->strPath, dir->lFileNames, &dir->lMd5s, int(FULL));
        return fileNew(destination, std::move(fresh));
    }
    return make(destination, item->strPath);
}

Node *fromColorDir(int from, int to, Data *destination, const Node *item)
{
    if ((from == CDP && to == CDF) || (from == CDF && to == CDP)) {
        auto fresh = freshFrom(destination, item, false);
        auto *dir = dynamic_cast<NodeColorDir *>(fresh.get());
        if (dir && to == CDF && dir->lFileNames.size() != dir->lFeatures.size())
            computeColorDirAllFeatures(dir);
        return fileNew(destination, std::move(fresh));
    }
    return make(destination, item->strPath);
}

} // namespace

Node *transferNode(const Data *source, Data *destination, const Node *item)
{
    if (!source || !destination || !item)
        return nullptr;
    const int from = modeId(source);
    const int to = modeId(destination);
    switch (from) {
    case BF:
    case CF:
    case OCVF:
        return make(destination, item->strPath);
    case BDP:
    case BDF:
        return fromBinDir(from, to, destination, item);
    case BG:
        return fromBinGroup(to, destination, item);
    case CDP:
    case CDF:
        return fromColorDir(from, to, destination, item);
    default:
        // The local-feature folder and group modes carry nothing yet.
        return nullptr;
    }
}
