#pragma once
// The master of a search over target paths: target stage -> folder walk ->
// N item workers -> one pair stage.
#include "pipeline/PipelineMaster.h"
#include "pipeline/SearchOptions.h"

#include "pipeline/PassedOver.h"

#include <QMutex>
#include <QStringList>

#include <atomic>

class SearchMaster : public PipelineMaster
{
    Q_OBJECT
public:
    SearchMaster(Data *data, const QStringList &targets, bool updateKnown, QObject *parent = nullptr);

    Data *pData;
    QStringList listTarget;
    bool bUpdateKnown;

    // Set by the mode's master before the run.
    FolderWalkOptions walkOptions;
    PairStageOptions pairOptions;

    // What the run could not take, for the view to tell after the run: the
    // entries it passed over (each once), and the pictures left out because
    // they gave no fingerprint (the count, and those read by their reason).
    // The stages note them as they go (any thread); both are reported when
    // the run ends.
    void notePassedOver(const PassedOver &entries);
    void noteNoFingerprint(int pictures, const NoFingerprint &named = NoFingerprint());
    // The entries it could not take (PassedOver::kNotTaken kinds).
    int passedOver() const;
    // Every entry noted so far, by kind, each list sorted.
    PassedOver passedOverNamed() const;
    // The files whose digest came out empty: they could not be read.
    void noteUnreadable(const QStringList &files, const QList<QByteArray> &digests);
    int noFingerprint() const { return nNoFingerprint.load(); }
    // The pictures named so far, by reason, each list sorted.
    NoFingerprint noFingerprintNamed() const;
    // The known items read again (bUpdateKnown), for the re-target's end
    // text.
    void noteReRead(int items = 1) { nReRead.fetch_add(items); }
    int reRead() const { return nReRead.load(); }

protected:
    void runEnded() override;

    // The search shape with the run's settings. Each stage type names its
    // element types (OutputType / InputType) and takes the channels the
    // Stages.h bases take:
    //   TargetS : SourceStage<Path>                       (1 thread)
    //   WalkS   : TransformStage<Path, Work>              (1 thread)
    //   WorkerS : TransformStage<Work, Item>              (N threads)
    //   PairS   : SinkStage<Item>                         (1 thread)
    // The workers share one work channel: each takes the next work item as
    // soon as it is free, so a slow folder holds up one worker only. The
    // channel holds the workers' shares of THREAD_BUFSIZE_NODE together.
    template <class TargetS, class WalkS, class WorkerS, class PairS>
    void runSearch()
    {
        using Path = typename TargetS::OutputType;
        using Work = typename WalkS::OutputType;
        using Item = typename WorkerS::OutputType;
        const int n = config().nWorkers;
        Pipeline p(*this);
        auto &chTarget = p.addChannel<Path>(config().nBufTarget);
        auto &chWork = p.addChannel<Work>(config().workerChannelCapacity() * n, 1, n);
        auto &chItem = p.addChannel<Item>(config().nBufEdge, n);
        p.addStage<TargetS>(chTarget);
        p.addStage<WalkS>(chTarget, chWork);
        for (int k = 0; k < n; ++k)
            p.addStage<WorkerS>(chWork, chItem);
        p.addStage<PairS>(chItem);
        p.run(config().priority);
    }

private:
    mutable QMutex mutexPassed; // guards passed and fingerless
    PassedOver passed;
    NoFingerprint fingerless;
    std::atomic<int> nNoFingerprint{0};
    std::atomic<int> nReRead{0};
};
