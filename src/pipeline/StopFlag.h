#pragma once
// The stop request of one pipeline run, shared by its master and all of its
// stages. It is the only shared datum read without a lock; relaxed ordering
// is enough because every stage re-reads it in each wait step.
#include <atomic>

class StopFlag
{
public:
    StopFlag() = default;
    StopFlag(const StopFlag &) = delete;
    StopFlag &operator=(const StopFlag &) = delete;

    void set() { bStop.store(true, std::memory_order_relaxed); }
    bool isSet() const { return bStop.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> bStop{false};
};
