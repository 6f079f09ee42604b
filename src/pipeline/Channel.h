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
//
// Items may also cross by the batch (pushSome, takeSome): a producer puts as
// many as there is room for under one queue lock and one wake-up, and a sole
// consumer takes every item queued at once, so a stage that makes an item
// per file does not pay a hand-off per file. The units count items all the
// same: a batch is only many single hand-offs done together.
#include "pipeline/StopFlag.h"
#include "pipeline/ThreadQueue.h"

#include <QSemaphore>

class ChannelBase
{
public:
    virtual ~ChannelBase() = default;
    // The run was stopped: a producer waiting for room wakes at once (it
    // gives the unit back and sees the stop) instead of at its next step.
    virtual void wakeProducers() = 0;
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
    void wakeProducers() override { semFree.release(nProducers); }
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

    // Takes between 1 and max free slots, waiting up to ms for the first;
    // 0 when none came or the stop flag is set.
    int tryAcquireFreeUpTo(int max, int ms, const StopFlag &stop)
    {
        if (max < 1 || !tryAcquireFree(ms, stop))
            return 0;
        return 1 + acquireMore(semFree, max - 1);
    }

    // Pushes values[from, from + count) into slots taken before.
    void pushAcquiredSome(const QList<T> &values, qsizetype from, qsizetype count)
    {
        QList<Slot> batch;
        batch.reserve(count);
        for (qsizetype i = from; i < from + count; ++i)
            batch.append(Slot{values.at(i), false});
        queue.pushSome(batch, 0, count);
        semUsed.release(int(count));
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
            const Take r = waitForUnit(stop, stepMs, closesSeen);
            if (r != Take::Item)
                return r;
            // Another worker may have taken the item this unit was given for
            // (and left its close unit to us): look and take in one step.
            if (queue.tryPop(out))
                return Take::Item;
            ++closesSeen;
        }
    }

    // take() for a sole consumer: appends up to max slots to out, at least
    // one when the result is Item. The caller gives back one free unit per
    // slot once it has handled it (or given up on it).
    Take takeSome(QList<Slot> &out, int max, const StopFlag &stop, int stepMs, int &closesSeen)
    {
        Q_ASSERT(nConsumers == 1);
        for (;;) {
            const Take r = waitForUnit(stop, stepMs, closesSeen);
            if (r != Take::Item)
                return r;
            const int units = 1 + acquireMore(semUsed, max - 1);
            // Units beyond the items found are closes: the queue was empty
            // when they were looked at.
            const qsizetype got = queue.popUpTo(out, units);
            closesSeen += units - int(got);
            if (got > 0)
                return Take::Item;
        }
    }

    // take() without waiting, for one consumer among several that takes a
    // few items at once: false when no item is queued now. A unit met
    // without its item is a close, counted as take() counts it, and no unit
    // is taken once every close was met, so the other consumers still meet
    // theirs.
    bool tryTake(Slot &out, int &closesSeen)
    {
        while (closesSeen < nProducers && semUsed.tryAcquire(1)) {
            if (queue.tryPop(out))
                return true;
            ++closesSeen;
        }
        return false;
    }

    // Items queued now, about (closes given count too).
    int queuedNow() const { return semUsed.available(); }

    void releaseFree(int n = 1) { semFree.release(n); }

    ThreadQueue<Slot> queue;
    QSemaphore semFree;
    QSemaphore semUsed;

private:
    // Item: one unit of semUsed taken; else the end or a stop.
    Take waitForUnit(const StopFlag &stop, int stepMs, int closesSeen)
    {
        for (;;) {
            if (closesSeen >= nProducers)
                return Take::Ended;
            if (stop.isSet())
                return Take::Stopped;
            if (semUsed.tryAcquire(1, stepMs))
                return Take::Item;
        }
    }

    // Takes up to max more units that are there now, without waiting.
    static int acquireMore(QSemaphore &sem, int max)
    {
        const int more = qMin(max, sem.available());
        return more > 0 && sem.tryAcquire(more) ? more : 0;
    }

    const int nCapacity;
    const int nProducers;
    const int nConsumers;
};
