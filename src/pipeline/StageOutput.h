#pragma once
// The output side of a stage: the channel it feeds and the stage's own record
// for that channel (STAGE_WAIT, then STAGE_RUN once it has put something, then
// STAGE_END).
#include "pipeline/Channel.h"
#include "pipeline/StageState.h"

class StageOutput
{
public:
    virtual ~StageOutput() = default;

    // End of stream: a producer that has put nothing puts one end marker
    // (unless the stop flag stops the put), then reads STAGE_END and closes
    // its side of the channel. Idempotent.
    virtual void finish(const StopFlag &stop) = 0;

    StageState state;
};

template <class T>
class Output : public StageOutput
{
public:
    explicit Output(Channel<T> &channel) : ch(&channel) {}

    Channel<T> &channel() const { return *ch; }

    // The producer step: waits for a free slot in steps of stepMs; false
    // (the item dropped) as soon as the stop flag is set.
    bool put(const T &value, const StopFlag &stop, int stepMs)
    {
        if (bFinished || !ch->acquireFree(stop, stepMs))
            return false;
        pushTaken(value, false);
        return true;
    }

    // put() for every value in turn, handed over by the batch as room
    // allows; false as soon as the stop flag is set (the values not yet put
    // are dropped).
    bool putAll(const QList<T> &values, const StopFlag &stop, int stepMs)
    {
        if (bFinished)
            return values.isEmpty();
        qsizetype done = 0;
        while (done < values.size()) {
            if (stop.isSet())
                return false;
            const int n = ch->tryAcquireFreeUpTo(int(qMin<qsizetype>(values.size() - done, kMaxBatch)), stepMs, stop);
            if (n == 0)
                continue;
            ch->pushAcquiredSome(values, done, n);
            state.set(STAGE_RUN);
            done += n;
        }
        return true;
    }

    // One timed attempt, for dealing items over several channels.
    bool tryPut(const T &value, const StopFlag &stop, int ms)
    {
        if (bFinished || !ch->tryAcquireFree(ms, stop))
            return false;
        pushTaken(value, false);
        return true;
    }

    void finish(const StopFlag &stop) override
    {
        if (bFinished)
            return;
        bFinished = true;
        // Closes even when putting the marker throws.
        struct CloseOnExit
        {
            Output *o;
            ~CloseOnExit()
            {
                o->state.set(STAGE_END);
                o->ch->closeProducer();
            }
        } close{this};
        if (state.get() == STAGE_WAIT && ch->acquireFree(stop, kMarkerStepMs))
            pushTaken(T{}, true);
    }

private:
    static constexpr int kMarkerStepMs = 500;
    static constexpr int kMaxBatch = 256;

    void pushTaken(const T &value, bool endMarker)
    {
        ch->pushAcquired(value, endMarker);
        state.set(STAGE_RUN);
    }

    Channel<T> *ch;
    bool bFinished = false; // touched by the producing stage only
};
