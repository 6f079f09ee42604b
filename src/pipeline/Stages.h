#pragma once
// The stage shapes every pipeline is built from. A family's stage derives from
// one of them and supplies only its work on an item:
//
//   SourceStage<Out>               body(): produce with put()
//   TransformStage<In, Out>        handle(In&): work on one item, put() results
//   SinkStage<In>                  handle(In&): work on one item
//
// handleEndMarker() is called for each end marker taken (default: skipped).
// beginBatch() sees the slots taken together before the first is handled
// (a sole consumer takes what is queued; a shared channel gives one at a
// time, or a few while takeAnother() asks for them), so a stage may look
// them up at once.
// With countEachTaken(), every item and end marker taken adds one unit of
// progress once its handler has returned (also when it threw).
// A stage that needs setup on its own thread overrides body() and calls
// consumeInput() after it. Waiting, ending, stopping and the end of stream
// are done here and in StageThread; a derived stage never touches the
// semaphores or the records.
//
// The stage's master is reached as master<ThreadXxx>().
#include "pipeline/Channel.h"
#include "pipeline/PipelineMaster.h"
#include "pipeline/StageOutput.h"
#include "pipeline/StageThread.h"

template <class Out>
class SourceStage : public StageThread
{
public:
    using OutputType = Out;

    SourceStage(PipelineMaster &m, Channel<Out> &out) : StageThread(m), output(out) { addOutput(&output); }

protected:
    // The producer step: false when the stop flag ended the wait; the item is
    // then dropped and the stage should return.
    bool put(const Out &value)
    {
        if (!output.put(value, stopFlag(), masterBase().waitStep(kProducerStepMs)))
            return false;
        stateOwn().set(STAGE_RUN);
        return true;
    }
    // put() for each value, handed over by the batch.
    bool putAll(const QList<Out> &values)
    {
        if (!output.putAll(values, stopFlag(), masterBase().waitStep(kProducerStepMs)))
            return false;
        if (!values.isEmpty())
            stateOwn().set(STAGE_RUN);
        return true;
    }

    Output<Out> output;
};

// The consumer loop over one input channel, shared by every stage with an
// input.
template <class In>
class ConsumerStage : public StageThread
{
public:
    using InputType = In;

    ConsumerStage(PipelineMaster &m, Channel<In> &in) : StageThread(m), input(&in) { expectInput(); }

protected:
    virtual void handle(In &item) = 0;
    virtual void handleEndMarker() {}
    using Slots = QList<typename Channel<In>::Slot>;
    virtual void beginBatch(const Slots &) {}
    // One of several consumers: whether to take one more slot beside those
    // taken (queued: about how many wait now), so that they are worked on
    // together. Default: one at a time.
    virtual bool takeAnother(const Slots &, int) { return false; }

    void body() override { consumeInput(); }
    void consumeInput()
    {
        consume(
            *input, [this](const Slots &taken) { beginBatch(taken); },
            [this](In &v) {
                Counted c{this};
                handle(v);
            },
            [this] {
                Counted c{this, bCountMarkers};
                handleEndMarker();
            },
            [this](const Slots &taken, int queued) { return takeAnother(taken, queued); }, ahead);
    }
    // While an item is handled: one more slot taken without waiting (null
    // when none is queued now), handled after the rest of the batch. Its
    // value stays where it is until the batch ends.
    const typename Channel<In>::Slot *takeAhead() { return ahead.take(); }
    int queuedAhead() const { return ahead.queuedNow(); }
    // A stage without output reads STAGE_RUN once it has made something.
    void markProduced() { stateOwn().set(STAGE_RUN); }
    // markers: whether end markers count too. A worker that got no item
    // puts one, so with several workers their number depends on timing.
    void countEachTaken(bool on = true, bool markers = true)
    {
        bCountEach = on;
        bCountMarkers = markers;
    }

private:
    struct Counted
    {
        ConsumerStage *s;
        bool bCount = true;
        ~Counted()
        {
            if (bCount && s->bCountEach)
                s->masterBase().addProgVal();
        }
    };

    Channel<In> *input;
    typename StageThread::template TakeAhead<In> ahead;
    bool bCountEach = false;
    bool bCountMarkers = true;
};

// The last stage of a pipeline: no output channel.
template <class In>
class SinkStage : public ConsumerStage<In>
{
public:
    using ConsumerStage<In>::ConsumerStage;
};

template <class In, class Out>
class TransformStage : public ConsumerStage<In>
{
public:
    using InputType = In;
    using OutputType = Out;

    TransformStage(PipelineMaster &m, Channel<In> &in, Channel<Out> &out) : ConsumerStage<In>(m, in), output(out)
    {
        this->addOutput(&output);
    }

protected:
    bool put(const Out &value)
    {
        if (!output.put(value, this->stopFlag(), this->masterBase().waitStep(StageThread::kProducerStepMs)))
            return false;
        this->stateOwn().set(STAGE_RUN);
        return true;
    }
    // put() for each value, handed over by the batch; false when the stop
    // flag ended the wait (the rest dropped).
    bool putAll(const QList<Out> &values)
    {
        if (!output.putAll(values, this->stopFlag(), this->masterBase().waitStep(StageThread::kProducerStepMs)))
            return false;
        if (!values.isEmpty())
            this->stateOwn().set(STAGE_RUN);
        return true;
    }

    Output<Out> output;
};
