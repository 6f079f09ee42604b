#pragma once
// The stage shapes every pipeline is built from. A family's stage derives from
// one of them and supplies only its work on an item:
//
//   SourceStage<Out>               body(): produce with put()
//   TransformStage<In, Out>        handle(In&): work on one item, put() results
//   DealerStage<Self, In, Out>     handle(In&): work, deal() results round-robin
//   SinkStage<In>                  handle(In&): work on one item
//
// handleEndMarker() is called for each end marker taken (default: skipped).
// A stage that needs setup on its own thread overrides body() and calls
// consumeInput() after it. Waiting, ending, stopping and the end of stream
// are done here and in StageThread; a derived stage never touches the
// semaphores or the records.
//
// The stage's master is reached as master<ThreadXxx>().
#include "pipeline/Channel.h"
#include "pipeline/StageOutput.h"
#include "pipeline/StageThread.h"

#include <QList>

#include <atomic>
#include <memory>
#include <vector>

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
        if (!output.put(value, stopFlag(), kProducerStepMs))
            return false;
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

    void body() override { consumeInput(); }
    void consumeInput()
    {
        consume(*input, [this](In &v) { handle(v); }, [this] { handleEndMarker(); });
    }
    // A stage without output reads STAGE_RUN once it has made something.
    void markProduced() { stateOwn().set(STAGE_RUN); }

private:
    Channel<In> *input;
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
        if (!output.put(value, this->stopFlag(), StageThread::kProducerStepMs))
            return false;
        this->stateOwn().set(STAGE_RUN);
        return true;
    }

    Output<Out> output;
};

// A stage that deals its results over several channels, one per downstream
// worker. The turn counter is one per dealer class (Self), kept across runs
// so that a new run continues the rotation.
template <class Self, class In, class Out>
class DealerStage : public ConsumerStage<In>
{
public:
    using InputType = In;
    using OutputType = Out;

    // Waiting for a free slot at one worker before trying the next.
    static constexpr int kDealStepMs = 500;

    DealerStage(PipelineMaster &m, Channel<In> &in, const QList<Channel<Out> *> &outChannels)
        : ConsumerStage<In>(m, in)
    {
        for (Channel<Out> *c : outChannels) {
            outs.emplace_back(new Output<Out>(*c));
            this->addOutput(outs.back().get());
        }
    }

    // For tests: the next run deals its first item to worker 0.
    static void resetRoundRobin() { roundRobin().store(-1); }

protected:
    int outputCount() const { return int(outs.size()); }

    // Gives the item to the next worker in turn; when that worker's channel
    // stays full for a step, tries the following one, and so on, until one
    // takes it. Returns the worker that took it, or -1 on a stop (the item
    // is dropped, the stage should return). The turn counter keeps the first
    // choice.
    int deal(const Out &value)
    {
        const int n = outputCount();
        if (n == 0)
            return -1;
        int k = nextTurn(n);
        while (!this->isStopped()) {
            if (outs[size_t(k)]->tryPut(value, this->stopFlag(), kDealStepMs)) {
                this->stateOwn().set(STAGE_RUN);
                return k;
            }
            k = (k + 1) % n;
        }
        return -1;
    }

private:
    static std::atomic<int> &roundRobin()
    {
        static std::atomic<int> n{-1};
        return n;
    }

    static int nextTurn(int n)
    {
        int last = roundRobin().load();
        int next;
        do {
            next = (qMax(last, -1) + 1) % n;
        } while (!roundRobin().compare_exchange_weak(last, next));
        return next;
    }

    std::vector<std::unique_ptr<Output<Out>>> outs;
};
