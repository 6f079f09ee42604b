/*
 * Reads items on several workers but files them in walk order. A worker turns a work item into an
 * unfiled Node, or an empty placeholder, and leaves its ownership with the master's fresh items
 * while the raw pointer crosses the channel. The pair stage takes ownership back, files the node
 * and pairs it. A fresh node's nId is its walk number until file() gives a new item its collection
 * id.
 */
#include "pipeline/ContentSearch.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "core/DataModeBase.h"
#include "core/Node.h"

#include <stdexcept>

namespace {

// The cast is unchecked, so these stages may only run under a ContentSearchMaster. Both stage
// constructors come through here, which lets handle() and file() dereference content() without a
// null test.
ContentSearchMaster &searchOf(PipelineMaster &m)
{
    auto &s = static_cast<ContentSearchMaster &>(m);
    if (!s.content() || !s.modeData())
        throw std::logic_error("search without its collection");
    return s;
}

// The pictures that a read without an item left out for want of a
// fingerprint: a file item's one, a folder's every one (they go with it); an
// archive without an item held no picture to go by.
int picturesLeftOut(const ItemContent &content, const QString &path, const QStringList &files)
{
    if (content.itemsAreFiles())
        return 1;
    return isDir(path) ? int(files.size()) : 0;
}

} // namespace

ContentSearchMaster::ContentSearchMaster(Data *data, const QStringList &targets, bool updateKnown,
                                         std::unique_ptr<ItemContent> content, QObject *parent)
    : SearchMaster(data, targets, updateKnown, parent), pContent(std::move(content))
{
    walkItems();
    // Each work item counts once: in the range when dealt, in the value
    // when the pair stage takes it.
    pairOptions.bCountSkipped = true;
}

ContentSearchMaster::~ContentSearchMaster()
{
    // The threads use pContent and the fresh items, which are destroyed right after this body, so
    // waiting in a base destructor would be too late.
    stopAndWait();
}

void ContentSearchMaster::walkItems()
{
    if (pContent && pContent->itemsAreFiles()) {
        walkOptions.order = FolderWalkOptions::ListingOrder;
        walkOptions.bFileEach = true;
        walkOptions.bFilesAreItems = true;
    } else {
        walkOptions.bFileEach = false;
        walkOptions.bFilesAreItems = false;
    }
}

DataModeBase *ContentSearchMaster::modeData() const
{
    return dynamic_cast<DataModeBase *>(pData);
}

void ContentSearchMaster::runPipeline()
{
    runContentSearch<ContentPairStage>();
}

// ---- worker ----

ContentWorker::ContentWorker(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out)
    : TransformStage(m, in, out), search(searchOf(m)), nLevel(quint8(IniMng::getInt(NODE_LEVEL_DEF)))
{
}

void ContentWorker::handle(DirInfo &work)
{
    const ItemContent &content = *search.content();
    // A file's work item has the folder in strPath and the file as its list entry; value(0) gives
    // an empty path for an empty list, and then nothing is read.
    const QString path = content.itemsAreFiles() ? work.listFile.value(0) : work.strPath;
    std::unique_ptr<Node> fresh;
    WholeRead whole;
    if (!path.isEmpty() && !isStopped()) {
        const bool known = search.pData->containsPath(path);
        if (!known || search.bUpdateKnown) {
            const QString cls = content.itemClass(path);
            const QString failed = known ? QStringLiteral("Failed %1").arg(content.featureCall())
                                         : QStringLiteral("Failed etc, new %1()").arg(cls);
            const QString badAlloc = known ? failed : QStringLiteral("Failed new, new %1()").arg(cls);
            PassedOver passed;
            NoFingerprint fingerless;
            if (!guarded([&] { fresh = content.readAhead(path, work.listFile, &passed, &fingerless, &whole); },
                         failed, badAlloc, KIVO_HERE))
                return;
            search.notePassedOver(passed);
            const DataModeBase *d = search.modeData();
            whole.bStorable = whole.item && d && d->storable(*whole.item);
            if (known)
                search.noteReRead();
            if (fresh)
                fresh->cLevel = nLevel;
            else
                search.noteNoFingerprint(picturesLeftOut(content, path, work.listFile), fingerless);
        }
    }
    // The pair stage advances one number at a time: if number 3 sent nothing, 4 and 5 would stay
    // in mWaiting.
    if (!fresh)
        fresh = std::make_unique<Node>(); // nothing to file, but its place in the order
    fresh->nId = work.nSeq;
    // After a refused put the node still belongs to the fresh items, which free it when the run
    // ends.
    if (!put(search.adoptFresh(std::move(fresh), std::move(whole))))
        return;
    masterBase().checkMemoryStop(content.memoryStopFollowsSetting());
}

// ---- pair stage ----

ContentPairStage::ContentPairStage(PipelineMaster &m, Channel<Node *> &in) : PairStage(m, in), search(searchOf(m))
{
    // The range counts work items only, so the workers' end markers must
    // not count in the value.
    countEachTaken(true, false);
}

void ContentPairStage::handle(Node *&taken)
{
    if (!taken)
        return;
    mWaiting.insert(taken->nId, taken);
    // With nNext at 0, an arriving 2 waits, 0 is filed at once, and 1 then lets both 1 and 2
    // through. Pointers that a stop leaves in the map are still owned by the fresh items.
    while (!mWaiting.isEmpty() && mWaiting.firstKey() == nNext && !isStopped()) {
        WholeRead whole;
        std::unique_ptr<Node> fresh = search.takeFresh(mWaiting.take(nNext), &whole);
        ++nNext;
        if (Node *item = file(std::move(fresh), std::move(whole)))
            PairStage::handle(item);
    }
}

Node *ContentPairStage::file(std::unique_ptr<Node> fresh, WholeRead whole)
{
    if (!fresh || fresh->strPath.isEmpty())
        return nullptr;
    DataModeBase &d = *search.modeData();
    const ItemContent &content = *search.content();
    // Looked up again because earlier work items may have been filed since the worker's test, so a
    // path that was new then can be stored by now.
    if (Node *stored = d.nodeByPath(fresh->strPath)) {
        if (!search.bUpdateKnown)
            return nullptr;
        std::unique_ptr<Node> copy(content.blank());
        d.copyNode(stored, copy.get());
        if (content.sameContent(*copy, *fresh))
            return nullptr;
        content.writeContent(d, stored, *fresh);
        d.offerWholeRead(stored, std::move(whole.item), whole.bStorable);
        return stored;
    }
    // Replaces the walk number. If addNode refuses, fresh still owns the node and deletes it;
    // ownership is released only after success.
    fresh->nId = d.newNodeId();
    if (!d.addNode(fresh.get(), SetS))
        return nullptr;
    d.offerWholeRead(fresh.get(), std::move(whole.item), whole.bStorable);
    return fresh.release();
}
