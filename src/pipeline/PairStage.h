#pragma once
// The last stage of every search. For each item taken that the collection
// still holds: drop the candidates whose file or folder has vanished, bring
// the item's filing and pairs up to date (always, or only when its key
// changed, as the master's pairOptions say), then link it with each
// candidate once per run by the master's pair policy.
//
// With bLookUpBatch the collection is asked about a whole batch of taken
// items at once (one hold of its locks for many items instead of several
// per item, taken under the same locks as the filing). That answer
// settles an item only where nothing is left to do: not held, or no
// candidates and the key it is filed under is its current one. Any other
// item is looked up again when its turn comes, as the items before it in
// the batch may have changed the collection.
#include "pipeline/PairCollection.h"
#include "pipeline/PairLinker.h"
#include "pipeline/SearchOptions.h"
#include "pipeline/Stages.h"

#include <QHash>

#include <memory>

class Node;
class PairCollection;

class PairStage : public SinkStage<Node *>
{
public:
    PairStage(PipelineMaster &m, Channel<Node *> &in);
    ~PairStage() override;

protected:
    void body() override;
    void beginBatch(const Slots &taken) override;
    void handle(Node *&item) override;

    // Pairs one item the collection holds: its candidates, less the
    // vanished ones, each linked once per run after the item was re-filed.
    // A mode that draws its candidates in passes replaces it.
    virtual void pairItem(Node *item);
    void dropVanished(QList<Node *> &candidates);
    // Re-files the item; the view learns of each pair whose text changed and
    // of each partner to show again. Returns whether a partner came back or
    // the item moved in the collection's index; the candidates are then
    // asked for anew (also when the item's key changed: they were the old
    // key's), unless requery is false.
    bool refile(Node *item, QList<Node *> &candidates, bool keyChanged, bool requery = true);
    PairCollection &collection() const { return *pColl; }
    const PairStageOptions &options() const { return opts; }
    PairLinker &pairLinker() const { return *linker; }

private:
    // Whether the batch's answer leaves nothing to do for the item: held
    // receives whether the collection holds it.
    bool settledAhead(Node *item, bool &held);

    PairStageOptions opts;
    PairCollection *pColl = nullptr;
    std::unique_ptr<PairLinker> linker;
    // The batch's answers, by item; each is used once (an item taken twice
    // in a batch is looked up again the second time).
    QHash<Node *, PairCollection::ItemLookup> ahead;
};
