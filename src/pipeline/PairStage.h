#pragma once
// The last stage of every search. For each item taken that the collection
// still holds: drop the candidates whose file or folder has vanished, bring
// the item's filing and pairs up to date (always, or only when its key
// changed, as the master's pairOptions say), then link it with each
// candidate once per run by the master's pair policy.
#include "pipeline/PairLinker.h"
#include "pipeline/SearchOptions.h"
#include "pipeline/Stages.h"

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
    void handle(Node *&item) override;

private:
    void pairItem(Node *item);
    void dropVanished(QList<Node *> &candidates);
    // Re-files the item; the view learns of each pair whose text changed and
    // of each partner to show again; the candidates are asked for anew when
    // there was one.
    void refile(Node *item, QList<Node *> &candidates);

    PairStageOptions opts;
    PairCollection *pColl = nullptr;
    std::unique_ptr<PairLinker> linker;
};
