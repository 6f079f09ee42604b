#pragma once
// The searches of the histogram modes on the shared search shape: target
// stage, folder walk, N item workers, one pair stage; the mode's content
// (ItemContent.h) says what an item is on disk.
//
// The workers only read: each fingerprints its work item into a fresh item
// that is filed nowhere (or passes an empty one when there is nothing to
// file) and hands it on, a group with what its first comparison will need
// beside it (ItemContent::readAhead): the decoding is the workers', not the
// pair stage's. The pair stage takes the fresh items back into the
// order in which the walk dealt the work items and, one by one in that
// order, files each in the collection (a new item with its id, a known one
// written back when its content changed) and pairs it. So the ids, the
// index and every pair are the same for one worker or eight, however the
// threads run.
#include "core/Data.h"
#include "pipeline/FolderWalk.h"
#include "pipeline/FreshItems.h"
#include "pipeline/ItemContent.h"
#include "pipeline/PairStage.h"
#include "pipeline/SearchMaster.h"
#include "pipeline/TargetStage.h"

#include <QMap>

#include <memory>

class DataModeBase;

class ContentSearchMaster : public SearchMaster
{
    Q_OBJECT
public:
    // An empty target list searches nothing. A null content (a collection
    // the mode does not know) makes the run end abnormally.
    ContentSearchMaster(Data *data, const QStringList &targets, bool updateKnown,
                        std::unique_ptr<ItemContent> content, QObject *parent = nullptr);
    ~ContentSearchMaster() override;

    const ItemContent *content() const { return pContent.get(); }
    DataModeBase *modeData() const;

    // Fresh items between a worker and the pair stage belong to the run
    // until the pair stage takes them; what a stop leaves behind is freed
    // when the run ends.
    Node *adoptFresh(std::unique_ptr<Node> fresh, WholeRead whole = {})
    {
        return freshItems.adopt(std::move(fresh), std::move(whole));
    }
    std::unique_ptr<Node> takeFresh(Node *fresh, WholeRead *whole = nullptr) { return freshItems.take(fresh, whole); }

protected:
    // The walk the content's items want: one work item per image file, or
    // per folder with the files its reader lists.
    void walkItems();
    // The search with the shared pair stage, or with a mode's own PairS
    // (a ContentPairStage).
    template <class PairS>
    void runContentSearch();
    void runPipeline() override;

private:
    std::unique_ptr<ItemContent> pContent;
    FreshItems freshItems;
};

// Fingerprints one work item (a file, a folder or an archive) into a fresh
// item whose nId is the work item's place in the walk.
class ContentWorker : public TransformStage<DirInfo, Node *>
{
public:
    ContentWorker(PipelineMaster &m, Channel<DirInfo> &in, Channel<Node *> &out);

protected:
    void handle(DirInfo &work) override;

private:
    ContentSearchMaster &search;
    quint8 nLevel;
};

// Files the fresh items in walk order and pairs each (the shared pair
// stage, or a mode's own pairing).
class ContentPairStage : public PairStage
{
public:
    ContentPairStage(PipelineMaster &m, Channel<Node *> &in);

protected:
    void handle(Node *&taken) override;
    ContentSearchMaster &search;

private:
    // The stored item to pair, or null when there is none or it is unchanged;
    // the whole read (when the worker made one) goes to the collection for
    // the item's first completion.
    Node *file(std::unique_ptr<Node> fresh, WholeRead whole);

    QMap<int, Node *> mWaiting; // fresh items taken ahead of their turn
    int nNext = 0;
};

template <class PairS>
void ContentSearchMaster::runContentSearch()
{
    DataHold hold(pData);
    runSearch<TargetStage, FolderWalkStage, ContentWorker, PairS>();
    freshItems.freeAll();
}
