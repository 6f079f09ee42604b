#include "color/ColorSearch.h"

#include "app/IniMng.h"
#include "color/ColorPairParts.h"
#include "color/DataColor.h"
#include "core/Node.h"
#include "pipeline/FolderWalk.h"
#include "pipeline/PairStage.h"
#include "pipeline/TargetStage.h"

#include <QMap>

#include <stdexcept>

namespace {

ColorSearchMaster &searchOf(PipelineMaster &m)
{
    auto &s = static_cast<ColorSearchMaster &>(m);
    if (!s.content() || !s.colors())
        throw std::logic_error("colour search without its collection");
    return s;
}

// Fingerprints one work item (CF: one file; CDP, CDF: one folder) into a
// fresh item whose nId is the work item's place in the walk.
class TC_DirInfo2NewNode : public TransformStage<DirInfo, Node *>
{
public:
    TC_DirInfo2NewNode(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out)
        : TransformStage(m, in, out), search(searchOf(m)), nLevel(quint8(IniMng::getInt(NODE_LEVEL_DEF)))
    {
    }

protected:
    void handle(DirInfo &work) override
    {
        const ColorContent &content = *search.content();
        const QString path = content.itemsAreFiles() ? work.listFile.value(0) : work.strPath;
        std::unique_ptr<Node> fresh;
        if (!path.isEmpty() && !isStopped()) {
            const bool known = search.pData->containsPath(path);
            if (!known || search.bUpdateKnown) {
                const QString cls = QString::fromLatin1(content.itemClass());
                const QString failed = known ? QStringLiteral("Failed ImgFeatureColor::getFeature()")
                                             : QStringLiteral("Failed etc, new %1()").arg(cls);
                const QString badAlloc = known ? failed : QStringLiteral("Failed new, new %1()").arg(cls);
                if (!guarded([&] { fresh = content.read(path, work.listFile, false); }, failed, badAlloc, KIVO_HERE))
                    return;
                fresh->cLevel = nLevel;
            }
        }
        if (!fresh)
            fresh = std::make_unique<Node>(); // nothing to file, but its place in the order
        fresh->nId = work.nSeq;
        if (!put(search.adoptFresh(std::move(fresh))))
            return;
        // The colour workers stop on the process size alone (not B_LIMIT_MEM).
        masterBase().checkMemoryStop(false);
    }

private:
    ColorSearchMaster &search;
    quint8 nLevel;
};

// Files the fresh items in walk order and pairs each (the shared pair stage).
class TC_Node2NewEdge : public PairStage
{
public:
    TC_Node2NewEdge(PipelineMaster &m, Channel<Node *> &in) : PairStage(m, in), search(searchOf(m))
    {
        // The range counts work items only, so the workers' end markers
        // must not count in the value.
        countEachTaken(true, false);
    }

protected:
    void handle(Node *&taken) override
    {
        if (!taken)
            return;
        mWaiting.insert(taken->nId, taken);
        while (!mWaiting.isEmpty() && mWaiting.firstKey() == nNext && !isStopped()) {
            std::unique_ptr<Node> fresh = search.takeFresh(mWaiting.take(nNext));
            ++nNext;
            if (Node *item = file(std::move(fresh)))
                PairStage::handle(item);
        }
    }

private:
    // The stored item to pair, or null when there is none or it is unchanged.
    Node *file(std::unique_ptr<Node> fresh)
    {
        if (!fresh || fresh->strPath.isEmpty())
            return nullptr;
        DataColor &d = *search.colors();
        const ColorContent &content = *search.content();
        if (Node *stored = d.nodeByPath(fresh->strPath)) {
            if (!search.bUpdateKnown)
                return nullptr;
            std::unique_ptr<Node> copy(content.blank());
            d.copyNode(stored, copy.get());
            if (content.sameContent(*copy, *fresh))
                return nullptr;
            content.writeContent(d, stored, *fresh);
            return stored;
        }
        fresh->nId = d.newNodeId();
        if (!d.addNode(fresh.get(), SetS))
            return nullptr;
        return fresh.release();
    }

    ColorSearchMaster &search;
    QMap<int, Node *> mWaiting; // fresh items taken ahead of their turn
    int nNext = 0;
};

} // namespace

ColorSearchMaster::ColorSearchMaster(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : SearchMaster(data, targets, updateKnown, parent), pContent(ColorContent::forCollection(data))
{
    useColorPairParts(*this, data);
    if (pContent && pContent->itemsAreFiles()) {
        walkOptions.order = FolderWalkOptions::ListingOrder;
        walkOptions.bFileEach = true;
    } else if (pContent && pContent->readsShort()) {
        walkOptions.order = FolderWalkOptions::SortedPaths;
    } else {
        walkOptions.order = FolderWalkOptions::ListingOrder;
    }
    // Each work item counts once: in the range when dealt, in the value
    // when the pair stage takes it.
    pairOptions.bCountSkipped = true;
}

ColorSearchMaster::~ColorSearchMaster()
{
    // The run has ended (the base waits only for a run still going).
    requestStop();
    wait();
    qDeleteAll(setFresh);
}

DataColor *ColorSearchMaster::colors() const
{
    return dynamic_cast<DataColor *>(pData);
}

Node *ColorSearchMaster::adoptFresh(std::unique_ptr<Node> fresh)
{
    QMutexLocker lock(&mutexFresh);
    Node *n = fresh.release();
    setFresh.insert(n);
    return n;
}

std::unique_ptr<Node> ColorSearchMaster::takeFresh(Node *fresh)
{
    QMutexLocker lock(&mutexFresh);
    if (!setFresh.remove(fresh))
        return nullptr;
    return std::unique_ptr<Node>(fresh);
}

void ColorSearchMaster::runPipeline()
{
    DataHold hold(pData);
    runSearch<TargetStage, FolderWalkStage, TC_DirInfo2NewNode, TC_Node2NewEdge>();
    QMutexLocker lock(&mutexFresh);
    qDeleteAll(setFresh);
    setFresh.clear();
}
