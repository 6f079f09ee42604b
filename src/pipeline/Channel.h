#pragma once
// A bounded channel between pipeline stages: one ThreadQueue and the two
// counting semaphores semFree (the capacity) and semUsed (queued items).
//
// A producer takes a unit of semFree, pushes, and gives a unit to semUsed. A
// consumer takes a unit of semUsed, pops, handles the item completely and only
// then gives the unit back to semFree, so the capacity bounds the items queued
// plus the one in work.
//
// End of stream: each producer, when it has finished, gives one extra unit to
// semUsed per consumer without pushing. A consumer that takes a unit and finds
// the queue empty has met such a close; once it has met one per producer, every
// item has been taken. Either the producers or the consumers are one: several
// workers feeding one stage, or one stage feeding several workers that take
// the next item as soon as they are free. So the consumer wakes at once on items and on the end,
// never loses the last item, and the poll step only bounds how long a stop
// request waits to be seen.
//
// End markers travel as flagged slots, so no real value (an empty digest, an
// empty path) is ever mistaken for one.
#include "pipeline/StopFlag.h"
#include "pipeline/ThreadQueue.h"

#include <QSemaphore>

class ChannelBase
{
public:
    virtual ~ChannelBase() = default;
};

template <class T>
class Channel : public ChannelBase
{
public:
    struct Slot
    {
        T value{};
        bool bEndMarker = false;
    };

    enum class Take { Item, Ended, Stopped };

    // capacity, producers and consumers are at least 1; producers or
    // consumers is 1.
    explicit Channel(int capacity, int producers = 1, int consumers = 1)
        : semFree(qMax(1, capacity)), nCapacity(qMax(1, capacity)), nProducers(qMax(1, producers)),
          nConsumers(qMax(1, consumers))
    {
        Q_ASSERT(nProducers == 1 || nConsumers == 1);
    }

    int capacity() const { return nCapacity; }
    int producers() const { return nProducers; }
    int consumers() const { return nConsumers; }

    // --- producer side ---

    // Takes a free slot, trying stepMs at a time; false as soon as the stop
    // flag is seen set (nothing taken then).
    bool acquireFree(const StopFlag &stop, int stepMs)
    {
        while (!stop.isSet()) {
            if (tryAcquireFree(stepMs, stop))
                return true;
        }
        return false;
    }

    // One timed attempt. A slot that frees only because the consumer is
    // ending on a stop is given back: nothing new enters a stopped run.
    bool tryAcquireFree(int ms, const StopFlag &stop)
    {
        if (!semFree.tryAcquire(1, ms))
            return false;
        if (stop.isSet()) {
            semFree.release();
            return false;
        }
        return true;
    }

    // Pushes into a slot taken with acquireFree or tryAcquireFree.
    void pushAcquired(const T &value, bool endMarker)
    {
        queue.push(Slot{value, endMarker});
        semUsed.release();
    }

    // One producer will put nothing more.
    void closeProducer() { semUsed.release(nConsumers); }

    // --- consumer side ---

    // Waits for the next slot. Item: out holds it and the caller must call
    // releaseFree() once it has handled it. Ended: every producer has closed
    // and every item was taken. Stopped: the stop flag was seen set.
    // closesSeen is the calling consumer's own count, 0 at its start.
    Take take(Slot &out, const StopFlag &stop, int stepMs, int &closesSeen)
    {
        for (;;) {
            if (closesSeen >= nProducers)
                return Take::Ended;
            if (stop.isSet())
                return Take::Stopped;
            if (!semUsed.tryAcquire(1, stepMs))
                continue;
            // Another worker may have taken the item this unit was given for
            // (and left its close unit to us): look and take in one step.
            if (queue.tryPop(out))
                return Take::Item;
            ++closesSeen;
        }
    }

    void releaseFree() { semFree.release(); }

    ThreadQueue<Slot> queue;
    QSemaphore semFree;
    QSemaphore semUsed;

private:
    const int nCapacity;
    const int nProducers;
    const int nConsumers;
};
