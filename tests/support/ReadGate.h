#pragma once
// Holds the threads that hash files or decode pictures for fingerprints
// (FingerprintReads) at a read until the test opens the gate, so a test can
// act while a search is surely part-way: from the read at which shouldWait
// first says true (asked before each read, on the reading thread), each
// read waits. Once open, every read goes on. The destructor opens the gate
// and removes the hook, which must not change while such threads run: make
// the gate before the threads' owner, and open it (a scope guard declared
// after the owner) before the owner waits for them, also when a check fails.
#include "app/FingerprintReads.h"

#include <QSemaphore>

#include <atomic>
#include <functional>

class ReadGate
{
public:
    explicit ReadGate(std::function<bool()> shouldWait = {}) : fnShouldWait(std::move(shouldWait))
    {
        FingerprintReads::setHook([this] {
            ++nReads;
            if (bOpen || (fnShouldWait && !fnShouldWait()))
                return;
            ++nWaiting;
            gate.acquire();
            gate.release(); // the next one waiting goes on too
        });
    }
    ~ReadGate()
    {
        open();
        FingerprintReads::setHook({});
    }
    ReadGate(const ReadGate &) = delete;
    ReadGate &operator=(const ReadGate &) = delete;

    void open()
    {
        if (!bOpen.exchange(true))
            gate.release();
    }
    // Reads begun so far, those that waited included.
    int reads() const { return nReads; }
    // Reads that waited (or wait) at the gate.
    int waiting() const { return nWaiting; }

private:
    std::function<bool()> fnShouldWait;
    std::atomic<int> nReads{0};
    std::atomic<int> nWaiting{0};
    std::atomic<bool> bOpen{false};
    QSemaphore gate;
};
