#pragma once
// One run of a pipeline: owns the channels and the stage threads of the run,
// starts the stages in order, watches them and waits for all of them. Built on
// the master thread's stack inside the master's run(); everything it holds
// lives only for that run.
#include "pipeline/Channel.h"
#include "pipeline/StageThread.h"

#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <memory>
#include <utility>
#include <vector>

class PipelineMaster;

class Pipeline
{
public:
    // Upper bound of one watch step; the master wakes as soon as a stage ends.
    static constexpr int kWatchStepMs = 500;

    explicit Pipeline(PipelineMaster &master);
    ~Pipeline();
    Pipeline(const Pipeline &) = delete;
    Pipeline &operator=(const Pipeline &) = delete;

    template <class T>
    Channel<T> &addChannel(int capacity, int producers = 1, int consumers = 1)
    {
        auto *c = new Channel<T>(capacity, producers, consumers);
        QMutexLocker lock(&mutexChannels);
        channels.emplace_back(c);
        return *c;
    }

    // Creates stage S(master, args...); stages start in the order added.
    template <class S, class... Args>
    S &addStage(Args &&...args)
    {
        auto *s = new S(*pMaster, std::forward<Args>(args)...);
        s->setEndNotifier(&semEnded);
        stages.emplace_back(s);
        return *s;
    }

    // Starts every stage with the priority (InheritPriority keeps the
    // master's), watches them until all have ended, a stop is requested or a
    // stage ended abnormally (then the run is aborted with reason 1), and
    // waits for every stage thread without a time limit.
    void run(QThread::Priority priority);

    int stageCount() const { return int(stages.size()); }
    // A stop was requested: the watch and every producer waiting for room
    // wake at once. Called under the master's lock of its running pipeline.
    void wakeOnStop();
    StageThread &stage(int i) const { return *stages[size_t(i)]; }

private:
    void watch();
    void waitAll();

    PipelineMaster *pMaster;
    QSemaphore semEnded;
    // A stop may wake the channels from another thread while the master is
    // still adding them.
    QMutex mutexChannels;
    // Declared first so that the stages, which use them, go first.
    std::vector<std::unique_ptr<ChannelBase>> channels;
    std::vector<std::unique_ptr<StageThread>> stages;
};
