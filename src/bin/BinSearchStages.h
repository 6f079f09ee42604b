#pragma once
// The stages the byte searches share: the target stage, the folder walk and
// the pair stage. Each mode derives its own stage classes from these (so the
// walk's turn counter is one per mode) and adds its item worker.
#include "bin/BinFolderWalk.h"
#include "bin/BinPairLinker.h"
#include "pipeline/SearchMaster.h"
#include "pipeline/Stages.h"

#include <QString>

#include <memory>

class DataBinKeyed;
class Node;

// Sets the collection's base folder to the common leading folder of the
// targets and the old base folder, then puts the targets one by one.
class BinTargetStage : public SourceStage<QString>
{
public:
    using SourceStage::SourceStage;

protected:
    void body() override;
};

// The folder walk; one work unit of progress range per work item dealt.
template <class Self>
class BinWalkStage : public DealerStage<Self, QString, DirInfo>
{
public:
    BinWalkStage(PipelineMaster &m, Channel<QString> &in, const QList<Channel<DirInfo> *> &out, bool archives)
        : DealerStage<Self, QString, DirInfo>(m, in, out)
    {
        walker.bArchives = archives;
        walker.stopped = [this] { return this->isStopped(); };
        walker.deal = [this](const DirInfo &d) {
            this->masterBase().addProgRange();
            return this->deal(d) >= 0;
        };
    }

protected:
    void handle(QString &target) override { walker.walk(target); }

private:
    BinFolderWalk walker;
};

// The pair stage of the folder and group searches. For each item taken: drop
// the candidates whose folder or archive has vanished, bring the item's
// digest filings and pairs up to date, then compare it with each candidate
// once per run. With firstKeyOnly (plain check) the item is re-filed only
// when its first digest is no longer the key it is filed under, and an item
// whose first file could not be read is paired with nothing.
class BinPairStage : public SinkStage<Node *>
{
public:
    BinPairStage(PipelineMaster &m, Channel<Node *> &in, bool firstKeyOnly);
    ~BinPairStage() override;

protected:
    void body() override;
    void handle(Node *&item) override;
    void handleEndMarker() override;

private:
    void pairItem(Node *item);
    // Removes the candidates whose path is gone (retired to the collection).
    void dropVanished(QList<Node *> &candidates);

    const bool bFirstKeyOnly;
    DataBinKeyed *pColl = nullptr;
    std::unique_ptr<BinPairLinker> linker;
};
