#pragma once
// The base of every pipeline stage thread. run() is final: it runs the
// stage's body() and then, whatever happened (normal end, stop, exception,
// early return), ends every output stream and sets the stage's own record to
// STAGE_END, so no neighbour waits for a stage that is gone. An exception, or
// a body that returns before its input has ended without a stop request, is
// reported as an abnormal end of the run.
//
// Stages never own their channels or records of other stages; the Pipeline
// that built them does.
#include "pipeline/Channel.h"
#include "pipeline/StageOutput.h"
#include "pipeline/StageState.h"

#include <QList>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>
#include <new>

class PipelineMaster;

// A source position for error lines.
struct SourcePos
{
    const char *file = "";
    int line = 0;
};
#define KIVO_HERE SourcePos{__FILE__, __LINE__}

class StageThread : public QThread
{
    Q_OBJECT
public:
    // Poll steps; both are upper bounds, the waits wake as soon as work
    // arrives.
    static constexpr int kConsumerStepMs = 200;
    static constexpr int kProducerStepMs = 500;
    // The stack of a stage thread. Every run starts a dozen threads: with
    // stacks of this size the C library keeps them for the next run (its
    // cache holds 40 MB), and a start maps no new stack while the threads
    // started before it already work. With the system's 8 MB, the stages of
    // an eight-worker search took 2 to 4 ms to start instead of under one.
    // Stage work keeps little on the stack; the deepest is the folder walk's
    // descent, one small frame per folder level.
    static constexpr uint kStackBytes = 2u << 20;

    explicit StageThread(PipelineMaster &master);
    ~StageThread() override;

    // The stage's own record (STAGE_WAIT, STAGE_RUN once it has produced,
    // STAGE_END when its run() has finished).
    StageState &stateOwn() { return stateSelf; }

    // Both valid once isDone() is true.
    bool isDone() const { return bDone.load(std::memory_order_acquire); }
    bool endedAbnormally() const { return bAbnormal.load(std::memory_order_acquire); }

    // Called by the pipeline before start(): released once when run() ends.
    void setEndNotifier(QSemaphore *sem) { semEnded = sem; }

    // Writes the error line of a failed stage to the standard error stream:
    // "ERR: " (for an allocation failure "ERR: BAD ALLOC "), the source file,
    // " L:" and the line.
    static void writeErrorLine(SourcePos where, bool badAlloc);

protected:
    // The stage's work. Stages with an input return when consume() returns.
    virtual void body() = 0;

    PipelineMaster &masterBase() const { return *pMaster; }
    template <class M>
    M &master() const
    {
        return static_cast<M &>(*pMaster);
    }

    const StopFlag &stopFlag() const;
    bool isStopped() const { return stopFlag().isSet(); }

    // Before run(): a sole consumer gives the slots it has handled back to
    // its input n at a time (and those left at the end of each batch).
    // Each give-back wakes the producers waiting on a full channel, and a
    // producer woken for one slot puts one item: where items are small and
    // many this hand-off costs more than the items. Only for a stage whose
    // handling never waits for its own producers: the slots it holds are
    // missing from the channel meanwhile.
    void setFreeStep(int n) { nFreeStep = qMax(1, n); }

    // Where the error lines of shared stage code point: the source of the
    // mode whose master runs the stage.
    SourcePos origin() const;

    // An error the stage caught itself: logs the message at level ERROR,
    // writes the error line, marks the stage and the run as ended abnormally
    // and stops the run. The stage then ends its loop.
    void failStage(const QString &message, SourcePos where, bool badAlloc = false);

    // Runs work; an exception is handled by failStage with message (or
    // badAllocMessage for an allocation failure) and the given source
    // position, and the result is false.
    template <class F>
    bool guarded(F &&work, const QString &message, const QString &badAllocMessage, SourcePos where)
    {
        try {
            work();
            return true;
        } catch (const std::bad_alloc &) {
            failStage(badAllocMessage, where, true);
        } catch (...) {
            failStage(message, where, false);
        }
        return false;
    }

    // Making a pair: an exception is "Failed new Edge()", at the mode's source.
    template <class F>
    bool guardedPair(F &&work)
    {
        const QString message = QStringLiteral("Failed new Edge()");
        return guarded(std::forward<F>(work), message, message, origin());
    }

    // Re-reading a known item: any exception, an allocation failure too, is
    // handled by failStage with "Failed AuxFile::md5()" and "ERR: ".
    template <class F>
    bool guardedRehash(F &&work, SourcePos where)
    {
        try {
            work();
            return true;
        } catch (...) {
            failStage(QStringLiteral("Failed AuxFile::md5()"), where, false);
        }
        return false;
    }

    void addOutput(StageOutput *output) { outputs.append(output); }
    // The stage has an input channel: leaving before it has ended, without a
    // stop request, is an abnormal end.
    void expectInput() { bHasInput = true; }

    // The batch a consumer handles, open to take one more slot of its input
    // without waiting while a slot of it is handled (consume()).
    template <class T>
    class TakeAhead
    {
    public:
        using Slot = typename Channel<T>::Slot;
        // The slot taken, at the batch's end; null when none is queued now
        // (or the input has ended, or the batch is full). Valid until the
        // batch ends.
        const Slot *take()
        {
            if (!work.batch || work.batch->size() >= kMaxTakeBatch)
                return nullptr;
            Slot more;
            if (!work.in->tryTake(more, *work.closesSeen))
                return nullptr;
            work.batch->append(std::move(more));
            ++*work.unreleased;
            return &work.batch->last();
        }
        // About how many slots are queued now.
        int queuedNow() const { return work.in ? work.in->queuedNow() : 0; }

    private:
        friend class StageThread;
        struct Work
        {
            Channel<T> *in = nullptr;
            QList<Slot> *batch = nullptr;
            int *closesSeen = nullptr;
            int *unreleased = nullptr;
        };
        // Open while consume() hands out a batch's slots.
        struct Open
        {
            Open(TakeAhead &a, Work w) : ahead(a) { ahead.work = w; }
            ~Open() { ahead.work = Work{}; }
            TakeAhead &ahead;
        };
        Work work;
    };

    // The consumer loop over one input channel: onItem(T&) for each item,
    // onMarker() for each end marker, after onBatch(slots) has seen every
    // slot taken at once; the input slot is given back once the handler has
    // returned (also when it throws). Returns when the input has
    // ended (every producer finished and every item taken) or on a stop.
    // A sole consumer takes what is queued by the batch; one of several
    // takes one more slot, without waiting, while takeAnother(taken, queued)
    // says so. The stop flag is still read before each item, and the slots
    // of a batch left on a stop (or an exception) are given back unhandled.
    // While a slot is handled, ahead.take() takes one more without waiting;
    // it joins the batch's end and is handled after the slots before it.
    template <class T, class OnBatch, class OnItem, class OnMarker, class TakeAnother>
    void consume(Channel<T> &in, OnBatch &&onBatch, OnItem &&onItem, OnMarker &&onMarker, TakeAnother &&takeAnother,
                 TakeAhead<T> &ahead)
    {
        using Slot = typename Channel<T>::Slot;
        using Take = typename Channel<T>::Take;
        const bool batched = in.consumers() == 1;
        QList<Slot> batch;
        // The slots taken ahead are referred to while the batch is handled:
        // the batch never grows beyond what is reserved.
        batch.reserve(kMaxTakeBatch);
        int closesSeen = 0;
        for (;;) {
            batch.clear();
            Take r;
            if (batched) {
                r = in.takeSome(batch, kMaxTakeBatch, stopFlag(), kConsumerStepMs, closesSeen);
            } else {
                batch.resize(1);
                r = in.take(batch[0], stopFlag(), kConsumerStepMs, closesSeen);
                Slot more;
                while (r == Take::Item && batch.size() < kMaxTakeBatch && takeAnother(std::as_const(batch), in.queuedNow())
                       && in.tryTake(more, closesSeen))
                    batch.append(std::move(more));
            }
            if (r == Take::Ended) {
                bInputEnded = true;
                return;
            }
            if (r == Take::Stopped)
                return;
            FreeOnExit<T> give(in, int(batch.size()));
            onBatch(std::as_const(batch));
            const typename TakeAhead<T>::Open open{ahead, {&in, &batch, &closesSeen, &give.unreleased}};
            int handedBack = 0;
            for (qsizetype i = 0; i < batch.size(); ++i) {
                Slot &slot = batch[i];
                if (give.handled > 0 && isStopped())
                    return;
                ++give.handled;
                if (slot.bEndMarker)
                    onMarker();
                else
                    onItem(slot.value);
                if (give.handled - handedBack == nFreeStep) {
                    in.releaseFree(nFreeStep);
                    give.unreleased -= nFreeStep;
                    handedBack = give.handled;
                }
            }
        }
    }

private:
    static constexpr int kMaxTakeBatch = 256;
    int nFreeStep = 1;

    // Gives back the free units of the slots not given back yet.
    template <class T>
    struct FreeOnExit
    {
        FreeOnExit(Channel<T> &c, int n) : ch(c), unreleased(n) {}
        ~FreeOnExit()
        {
            if (unreleased > 0)
                ch.releaseFree(unreleased);
        }
        Channel<T> &ch;
        int unreleased;
        int handled = 0;
    };

    void run() final;
    void markAbnormal();

    PipelineMaster *pMaster;
    StageState stateSelf;
    QList<StageOutput *> outputs;
    QSemaphore *semEnded = nullptr;
    bool bHasInput = false;   // touched by the stage's thread only
    bool bInputEnded = false; // touched by the stage's thread only
    std::atomic<bool> bDone{false};
    std::atomic<bool> bAbnormal{false};
};
