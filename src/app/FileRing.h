#pragma once
// Opens a batch of files and reads the start of each with two system calls
// for the whole batch (Linux io_uring). A search over many small files
// otherwise makes an open, a status call, a read and a close per file, and
// on a virtual machine with the usual speculation guards each call's entry
// and exit costs about as much as its work.
//
// What the ring does is what the calls one by one would do: the same opens
// (relative to a folder's descriptor), reads at the file's position, closes.
// Where the kernel gives no ring (too old, switched off, refused to the
// process) there is none, and the caller makes the calls itself.
#include <memory>

namespace FileRing {

// A file to open: name relative to dirFd (AT_FDCWD: a whole path), valid
// until the call that takes it returns.
struct Target
{
    int dirFd;
    const char *name;
};

// What became of one target.
struct Opened
{
    int fd = -1;    // the descriptor, or -1 when the open failed
    // Bytes each read gave, or -errno; -EAGAIN: it would have waited (a FIFO,
    // pages not in the cache), so it read nothing and the caller reads on.
    int first = 0;
    int second = 0; // 0 at the end of the file
};

class Ring
{
public:
    // The most targets of one openAndRead.
    static constexpr int kMost = 16;

    ~Ring();
    Ring(const Ring &) = delete;
    Ring &operator=(const Ring &) = delete;

    // Opens each of the n targets with the open flags given, then reads up to piece bytes of
    // each into buffer[i] and up to piece more into buffer[i] + piece, both
    // at the file's position: a file that the first read ended makes the
    // second give 0. No read waits. The descriptors handed to closeLater() go in the same
    // submission. False when the kernel refused the submission: nothing of
    // this call was opened, and the caller opens the files itself.
    bool openAndRead(int n, const Target *targets, int flags, unsigned char *const *buffers, unsigned piece,
                     Opened *out);
    // Closes fd with the next submission (at the latest in flush()).
    void closeLater(int fd);
    // Closes what closeLater() was given.
    void flush();

    // The calling thread's ring, or null when none is to be had. A ring is
    // kept for the next thread when its thread ends, as the read buffers
    // are: every search starts new workers.
    static Ring *forThread();

private:
    friend struct RingMaker;
    Ring() = default;
    bool setUp();
    // Submits what is queued and waits until every queued operation has
    // completed; false when the kernel refused it (nothing is then pending).
    bool submitAndWait(unsigned queued);
    void *sqe(); // the next free submission entry
    unsigned queueCloses(); // the closes handed on, as entries; their number

    int ring = -1;
    // The mapped rings and what of them this code uses.
    void *sqMap = nullptr, *cqMap = nullptr, *sqeMap = nullptr;
    size_t sqMapSize = 0, cqMapSize = 0, sqeMapSize = 0;
    unsigned *sqTail = nullptr, *sqMask = nullptr, *sqArray = nullptr;
    unsigned *cqHead = nullptr, *cqTail = nullptr, *cqMask = nullptr;
    void *cqes = nullptr;
    unsigned tail = 0; // the submission tail not yet published
    Opened *results = nullptr;
    int pendingClose[2 * kMost];
    int nPendingClose = 0;
};

// Tests and benchmarks switch the rings off to compare with the calls one
// by one; on by default. Ring::forThread() answers by it from then on.
void setEnabled(bool on);
bool enabled();

} // namespace FileRing
