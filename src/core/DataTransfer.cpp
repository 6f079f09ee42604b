#include "core/DataTransfer.h"

#include "app/IniMng.h"
#include "core/DataMode.h"
#include "core/DataModeBase.h"
#include "core/Node.h"
#include "core/NodeBinGroup.h"
#include "core/NodeFactory.h"
#include "core/NodeOpenCVGroup.h"
#include "core/StoredFiles.h"
#include "features/GrpSimType.h"
#include "core/ItemReader.h"

#include <memory>

namespace {

enum Code { BF = 1, BDP = 2, BDF = 3, CF = 4, CDP = 5, CDF = 6, OCVF = 13, OCVDP = 14, OCVDF = 15, BG = 17,
            OCVG = 19 };

// The folder modes of a family and the group mode its folder items become
// groups in (only the byte family's do); a byte folder keeps its level
// between the folder modes, a histogram folder gets the fresh default.
struct Family
{
    int plain;
    int full;
    int group;
    bool keepLevel;
};
constexpr Family kBin{BDP, BDF, BG, true};
constexpr Family kColor{CDP, CDF, 0, false};
constexpr Family kOpenCV{OCVDP, OCVDF, 0, false};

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

// The fresh item once its fingerprints are made by fill; nothing when they
// cannot be (a file not there to read), which *notThere then tells. No item
// is filed with fingerprints made up for files that were not read, nor with
// a file listed that is not there. An item that lacks nothing the
// destination needs (complete) carries its own fingerprints without fill:
// they must still be those of its files (storedFilesHold), or it would be
// filed as a copy of bytes it no longer holds.
template <class Fill>
Node *fileCompleted(Data *destination, std::unique_ptr<Node> fresh, bool *notThere, bool complete, Fill fill)
{
    if (fresh && !(complete ? storedFilesHold(fresh.get()) : storedFilesThere(fresh.get()) && fill(fresh.get()))) {
        if (notThere)
            *notThere = true;
        return nullptr;
    }
    return fileNew(destination, std::move(fresh));
}

// fileCompleted for an item carried as it is.
Node *fileCarried(Data *destination, std::unique_ptr<Node> fresh, bool *notThere)
{
    return fileCompleted(destination, std::move(fresh), notThere, true, [](Node *) { return true; });
}

// The item holds one fingerprint per name (a group at least one per name:
// a zip group's names list members that are no images).
bool holdsAll(const Node *n)
{
    return n && featureCount(n) >= n->fileNames().size();
}

// A folder item of one of the family's folder modes into another of them,
// or into its group mode.
Node *fromFolder(const Family &f, int from, int to, Data *destination, const Node *item, bool *notThere)
{
    if (from == f.plain && to == f.full)
        return fileCompleted(destination, freshFrom(destination, item, f.keepLevel), notThere, holdsAll(item),
                             [&](Node *n) { return computeMissingFeatures(n, destination); });
    if (from == f.full && to == f.plain)
        return fileCarried(destination, freshFrom(destination, item, f.keepLevel), notThere);
    if (f.group && to == f.group) {
        return fileCompleted(destination, freshFrom(destination, item), notThere, holdsAll(item), [&](Node *n) {
            return sampleFeatures(n, destination, ItemReader::groupSampling(destination));
        });
    }
    return make(destination, item->strPath);
}

// A group item into the family's folder modes; a zip group has no folder form.
Node *fromGroup(const Family &f, int to, Data *destination, const Node *item, bool *notThere)
{
    const auto *binGroup = dynamic_cast<const NodeBinGroup *>(item);
    const auto *openCVGroup = dynamic_cast<const NodeOpenCVGroup *>(item);
    const bool isDir = binGroup ? binGroup->bIsDir : openCVGroup && openCVGroup->bIsDir;
    if (!isDir)
        return nullptr;
    if (to == f.plain)
        return fileCarried(destination, freshFrom(destination, item), notThere);
    if (to == f.full) {
        return fileCompleted(destination, freshFrom(destination, item), notThere, holdsAll(item),
                             [&](Node *n) { return sampleFeatures(n, destination, int(FULL)); });
    }
    return make(destination, item->strPath);
}

} // namespace

Node *transferNode(const Data *source, Data *destination, const Node *item, bool *notThere)
{
    if (notThere)
        *notThere = false;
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
        return fromFolder(kBin, from, to, destination, item, notThere);
    case CDP:
    case CDF:
        return fromFolder(kColor, from, to, destination, item, notThere);
    case OCVDP:
    case OCVDF:
        return fromFolder(kOpenCV, from, to, destination, item, notThere);
    case BG:
        return fromGroup(kBin, to, destination, item, notThere);
    case OCVG:
        return fromGroup(kOpenCV, to, destination, item, notThere);
    default:
        return nullptr;
    }
}
