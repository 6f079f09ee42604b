#pragma once
// The base of every pipeline master thread (searches, item rechecks, pair
// rebuilds, mode conversion): the stop request of its run, progress, the
// abnormal-end record, the memory stop and the standard pipeline shapes.
//
// A master object serves one run. Its stop request is its own: it is clear
// from construction, so a slotStop() that comes before run() has begun is
// kept, and it never reaches the run of another master.
#include "pipeline/Pipeline.h"
#include "pipeline/PipelineConfig.h"
#include "pipeline/StageThread.h"
#include "pipeline/StopFlag.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QThread>

#include <memory>

class Data;
class Edge;
class Node;
class PairCollection;
class PairPolicy;

class PipelineMaster : public QThread
{
    Q_OBJECT
public:
    enum AbortReason {
        ABORT_NONE = 0,
        ABORT_STAGE_DIED = 1, // a stage failed or ended before its input
        ABORT_MEMORY = 2      // the process reached APP_MAX_SIZE
    };

    explicit PipelineMaster(QObject *parent = nullptr);
    // Stops the run and waits for it: a master is freed only after its run.
    // That wait comes too late for a subclass (see stopAndWait).
    ~PipelineMaster() override;

    // Read by the view after finished(). bCompleted is false after an
    // abnormal end (a failed stage or the memory limit); a user stop is no
    // abnormal end.
    bool completed() const;
    int abortReason() const;

    int progVal() const;
    int progRange() const;

    const StopFlag &stopFlag() const { return bStop; }
    bool isStopRequested() const { return bStop.isSet(); }
    // Sets the stop flag and wakes the running pipeline's waits. Any thread.
    void requestStop();

    // Ends the run abnormally: bCompleted false, nAbortReason the first
    // reason given, and stops every stage. Thread-safe.
    void abortRun(int reason);

    // Progress: each change happens under the master mutex and is emitted
    // while it is held, so the view sees the values in the order they were
    // made. Receivers must be queued (they live on the GUI thread).
    void addProgRange(int n = 1); // sig_progRange(0, nProgRange)
    void addProgVal(int n = 1);   // sig_progVal(nProgVal)
    void setProgRange(int range);
    void setProgVal(int val);

    // Before start(): with ms > 0 the changes reach the signals at most once
    // per ms milliseconds (then the values of the moment); the latest values
    // are sent when the run ends, and by the pipeline's watch while it
    // waits. 0, the default: every change is sent.
    void setProgressInterval(int ms) { nProgIntervalMs = ms; }
    int progressInterval() const { return nProgIntervalMs; }
    // Before start(): with ms > 0 a stage waiting for room in a full channel
    // and the pipeline's watch look at the stop flag only every ms
    // milliseconds instead of at their usual steps. Both waits wake on their
    // work, on a stop and on a stage's end, so a test sets a step far beyond
    // its own time limit to show a wait that does not.
    void setWaitStep(int ms) { nWaitStepMs = ms; }
    int waitStep(int usualMs) const { return nWaitStepMs > 0 ? nWaitStepMs : usualMs; }
    // Sends the changes held back, once the interval has passed since the
    // last signal (always with force). Any thread.
    void flushProgress(bool force);

    // The memory stop: when the process working set is at or above
    // APP_MAX_SIZE (and, with consultLimitSetting, B_LIMIT_MEM is on), logs
    // "Over App Mem, STOP", aborts the run with reason 2 and returns true.
    bool checkMemoryStop(bool consultLimitSetting = true);

    // The settings of the run: read from the settings when run() begins,
    // unless given here before start().
    void setConfig(const PipelineConfig &config);
    const PipelineConfig &config() const { return cfg; }

    // The source file of the mode, and a line in it, that the error lines of
    // the shared stage code name; set by the mode's master.
    SourcePos source() const { return posSource; }

    // What the shared pair, recheck and rebuild stages work on, given by the
    // mode's master; null where its stages need neither.
    PairCollection *pairCollection() const { return pColl.get(); }
    PairPolicy *pairPolicy() const { return pPolicy.get(); }
    // Before start().
    void setPairParts(std::unique_ptr<PairCollection> collection, std::unique_ptr<PairPolicy> policy);

    // The pipeline of the run registers while it exists, so a stop wakes it.
    void attachPipeline(Pipeline *p);
    void detachPipeline(Pipeline *p);

public slots:
    void slotStop();

signals:
    void sig_newEdge(Edge *e);
    void sig_updateEdge(Edge *e);
    // The item may already be freed when this arrives: an identity only.
    void sig_deleteNode(Node *n);
    void sig_updateEdgeView(Node *a, Node *b);
    void sig_progVal(int val);
    void sig_progRange(int min, int max);

protected:
    // Every concrete master calls this first thing in its own destructor:
    // its run's stages read the master's fields and reach its overrides
    // until the run has ended, and once a base destructor runs, the fields
    // of the classes above it are freed and its overrides are gone (the run
    // may still be about to call runPipeline). Returns at once when no run
    // is going.
    void stopAndWait();

    void setSource(SourcePos where) { posSource = where; }

    // The master's work, on its own thread, after the settings were read. An
    // exception escaping it ends the run abnormally.
    virtual void runPipeline() = 0;
    // After runPipeline, also after it failed, before finished(): what the
    // run has to say at its end. Nothing by default.
    virtual void runEnded() {}

    // Two stages joined by one channel: Source (output) -> Sink (input).
    template <class SourceStage, class SinkStage>
    void runChain(int capacity)
    {
        Pipeline p(*this);
        auto &ch = p.addChannel<typename SourceStage::OutputType>(capacity);
        p.addStage<SourceStage>(ch);
        p.addStage<SinkStage>(ch);
        p.run(cfg.priority);
    }

    int nProgVal = 0;
    int nProgRange = 0;
    mutable QMutex mutex; // guards the progress and the abnormal-end record

private:
    void run() final;
    // Under mutex: the value or range changed.
    void progressChanged_locked(bool range);
    void emitHeldProgress_locked();

    int nProgIntervalMs = 0;
    int nWaitStepMs = 0;
    QElapsedTimer progClock;  // since the last progress signal; under mutex
    bool bRangeHeld = false;  // under mutex
    bool bValHeld = false;    // under mutex

    PipelineConfig cfg;
    SourcePos posSource;
    std::unique_ptr<PairCollection> pColl;
    std::unique_ptr<PairPolicy> pPolicy;
    bool bConfigGiven = false;
    StopFlag bStop;
    QMutex mutexWake; // guards pActive
    Pipeline *pActive = nullptr;
    bool bCompleted = true;
    int nAbortReason = ABORT_NONE;
};
