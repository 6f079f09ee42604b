#pragma once
// The turns of the calling thread's event loop while work arrives: a timer
// of one millisecond ticks at most once a turn, and each tick looks whether
// the count the test gives has changed since the tick before. Work whose
// parts arrive over many such ticks left the loop free between them; work
// done in one go on this thread changes the count within a single turn.
#include <QObject>
#include <QTimer>

#include <functional>

class LoopTurns : public QObject
{
public:
    explicit LoopTurns(std::function<int()> count) : fnCount(std::move(count))
    {
        tick.setInterval(1);
        tick.setTimerType(Qt::PreciseTimer);
        connect(&tick, &QTimer::timeout, this, [this] {
            const int now = fnCount();
            if (now != nLast)
                ++nChanged;
            nLast = now;
        });
    }
    void start()
    {
        nLast = fnCount();
        tick.start();
    }
    void stop() { tick.stop(); }
    // The ticks that found the count changed.
    int turnsWithChange() const { return nChanged; }

private:
    std::function<int()> fnCount;
    QTimer tick;
    int nLast = 0;
    int nChanged = 0;
};
