#pragma once
// Bytes that several threads may hold at once, bounded together: a thread
// asks for what it is about to hold and gives it back when done. Requests
// are served in the order they came, so a large one is never passed over
// for ever; one larger than the whole budget is served once nothing else is
// held, alone, rather than never.
#include <QMutex>
#include <QWaitCondition>
#include <QtGlobal>

#include <functional>

class MemoryBudget
{
public:
    explicit MemoryBudget(qint64 bytes);
    MemoryBudget(const MemoryBudget &) = delete;
    MemoryBudget &operator=(const MemoryBudget &) = delete;

    // Waits until bytes fit beside what is held (or nothing is held), then
    // holds them.
    void acquire(qint64 bytes);
    void release(qint64 bytes);

    // Holds bytes of budget (none when budget is null) while it lives.
    class Hold
    {
    public:
        Hold(MemoryBudget *budget, qint64 bytes);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        MemoryBudget *pBudget;
        qint64 nBytes;
    };

    qint64 limit() const;
    // For tests: a smaller or larger budget (only while nothing is held), the
    // bytes held now, the requests waiting, and a function called with the
    // bytes held after each acquire, on the acquiring thread (an empty
    // function switches it off).
    void setLimit(qint64 bytes);
    qint64 held() const;
    int waiting() const;
    void setHeldHook(const std::function<void(qint64 held)> &hook);

private:
    mutable QMutex mutex;
    QWaitCondition changed;
    qint64 nLimit;
    qint64 nHeld = 0;
    quint64 nNextTicket = 0; // the ticket the next request gets
    quint64 nServing = 0;    // the ticket whose request is served next
    int nWaiting = 0;
    std::function<void(qint64)> heldHook;
};
