#pragma once
// The state record of a pipeline stage's output side, read and written only
// under its own mutex.
#include <QMutex>

enum StageValue {
    STAGE_NONE = 0, // no producer: the first stage never waits for it
    STAGE_WAIT = 1, // created, nothing put yet
    STAGE_RUN = 2,  // has put at least one item (an end marker counts)
    STAGE_END = 3   // finished; puts nothing more
};

class StageState
{
public:
    explicit StageState(int initial = STAGE_WAIT) : iState(initial) {}
    StageState(const StageState &) = delete;
    StageState &operator=(const StageState &) = delete;

    int get() const
    {
        QMutexLocker lock(&mutex);
        return iState;
    }

    void set(int value)
    {
        QMutexLocker lock(&mutex);
        iState = value;
    }

private:
    mutable QMutex mutex;
    int iState;
};
