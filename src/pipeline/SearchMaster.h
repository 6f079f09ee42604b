#pragma once
// The master of a search over target paths: target stage -> folder walk ->
// N item workers -> one pair stage.
#include "pipeline/PipelineMaster.h"

#include <QStringList>

class SearchMaster : public PipelineMaster
{
    Q_OBJECT
public:
    SearchMaster(Data *data, const QStringList &targets, bool updateKnown, QObject *parent = nullptr);

    Data *pData;
    QStringList listTarget;
    bool bUpdateKnown;

protected:
    // The search shape with the run's settings. Each stage type names its
    // element types (OutputType / InputType) and takes the channels the
    // Stages.h bases take:
    //   TargetS : SourceStage<Path>                       (1 thread)
    //   WalkS   : DealerStage<WalkS, Path, Work>          (1 thread)
    //   WorkerS : TransformStage<Work, Item>              (N threads)
    //   PairS   : SinkStage<Item>                         (1 thread)
    template <class TargetS, class WalkS, class WorkerS, class PairS>
    void runSearch()
    {
        using Path = typename TargetS::OutputType;
        using Work = typename WalkS::OutputType;
        using Item = typename WorkerS::OutputType;
        const int n = config().nWorkers;
        Pipeline p(*this);
        auto &chTarget = p.addChannel<Path>(config().nBufTarget);
        QList<Channel<Work> *> chWork;
        for (int k = 0; k < n; ++k)
            chWork.append(&p.addChannel<Work>(config().workerChannelCapacity()));
        auto &chItem = p.addChannel<Item>(config().nBufEdge, n);
        p.addStage<TargetS>(chTarget);
        p.addStage<WalkS>(chTarget, chWork);
        for (int k = 0; k < n; ++k)
            p.addStage<WorkerS>(*chWork[k], chItem);
        p.addStage<PairS>(chItem);
        p.run(config().priority);
    }
};
