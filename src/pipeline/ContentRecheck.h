#pragma once
// The item rechecks of the histogram modes on the shared recheck shape: the
// feed settles the items the collection no longer holds and those whose
// path is gone; the recheck stage reads every other item from disk again,
// as the mode's content (ItemContent.h) says.
//
// An item with nothing left to read (a folder without files, a file or
// folder gone meanwhile) leaves the collection with its pairs. An item
// whose content changed either leaves with its pairs, takes the new content,
// comes back as an own item and is paired with its candidates, or (a
// content that changes in place) takes the new content where it is, is
// re-filed, and has its pairs and candidates compared anew.
#include "pipeline/ItemContent.h"
#include "pipeline/RecheckMaster.h"
#include "pipeline/RecheckStages.h"

#include <memory>

class DataModeBase;

class ContentRecheckMaster : public RecheckMaster
{
    Q_OBJECT
public:
    // An empty list rechecks every item, from the highest index down,
    // skipping startIndex of them. repair: a content that re-reads only to
    // repair re-reads.
    ContentRecheckMaster(Data *data, const QList<Node *> &nodes, int startIndex,
                         std::unique_ptr<ItemContent> content, bool repair = false, QObject *parent = nullptr);
    // Stops and waits before the content goes: the recheck stage reads it.
    ~ContentRecheckMaster() override;

    const ItemContent *content() const { return pContent.get(); }
    bool repairs() const { return bRepair; }

protected:
    void runPipeline() override;
    // The recheck with a mode's own stage (a ContentRecheckStage).
    template <class Stage>
    void runContentRecheck()
    {
        runRecheck<RecheckFeed, Stage>();
    }

private:
    std::unique_ptr<ItemContent> pContent;
    bool bRepair;
};

class ContentRecheckStage : public RecheckStage
{
public:
    using RecheckStage::RecheckStage;

protected:
    void body() override;
    void recheck(Node *n) override;

private:
    // The stored pairs of a changed item take their new texts; false after
    // an error line.
    bool recheckPairs(Node *n);

    DataModeBase *pMode = nullptr;
};
