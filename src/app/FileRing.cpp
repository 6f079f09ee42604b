#include "app/FileRing.h"

#include <QMutex>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <linux/io_uring.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace FileRing {

namespace {

std::atomic<bool> g_enabled{true};
// Set once a ring could not be made: the kernel will not give one later.
std::atomic<bool> g_unavailable{false};

// Submission entries: one batch's opens with the closes handed on, or its
// two reads per file.
constexpr unsigned kEntries = 4 * Ring::kMost;
enum Kind : unsigned { kOpen, kFirst, kSecond, kClose };

quint64 tag(int index, Kind kind) { return (quint64(index) << 2) | kind; }

int enter(int fd, unsigned submit, unsigned wait)
{
    return int(::syscall(__NR_io_uring_enter, fd, submit, wait, IORING_ENTER_GETEVENTS, nullptr, 0));
}

} // namespace

// Rings outlive their threads, as the read buffers do (at most one per core
// is kept): making one costs several system calls and mappings.
struct RingMaker
{
    static Ring *make()
    {
        std::unique_ptr<Ring> r(new Ring);
        if (!r->setUp()) {
            g_unavailable = true;
            return nullptr;
        }
        return r.release();
    }
};

namespace {

class RingPool
{
public:
    Ring *take()
    {
        {
            QMutexLocker lock(&mutex);
            if (!kept.empty()) {
                Ring *r = kept.back();
                kept.pop_back();
                return r;
            }
        }
        return RingMaker::make();
    }
    void give(Ring *r)
    {
        r->flush();
        QMutexLocker lock(&mutex);
        if (qsizetype(kept.size()) < qMax(1, QThread::idealThreadCount()))
            kept.push_back(r);
        else
            delete r;
    }

private:
    QMutex mutex;
    std::vector<Ring *> kept;
};

RingPool &pool()
{
    static RingPool *p = new RingPool; // never destroyed: threads may outlive static teardown
    return *p;
}

struct ThreadRing
{
    Ring *ring = nullptr;
    bool bTried = false;
    ~ThreadRing()
    {
        if (ring)
            pool().give(ring);
    }
};

} // namespace

Ring *Ring::forThread()
{
    if (!g_enabled.load(std::memory_order_relaxed))
        return nullptr;
    static thread_local ThreadRing held;
    if (!held.bTried && !g_unavailable.load(std::memory_order_relaxed)) {
        held.bTried = true;
        held.ring = pool().take();
    }
    return held.ring;
}

bool Ring::setUp()
{
    io_uring_params p;
    std::memset(&p, 0, sizeof p);
    ring = int(::syscall(__NR_io_uring_setup, kEntries, &p));
    if (ring < 0)
        return false;
    // Reads at the file's position came with the ring's first reads; without
    // them the second read could not tell the end.
    if (!(p.features & IORING_FEAT_RW_CUR_POS))
        return false;
    sqMapSize = p.sq_off.array + p.sq_entries * sizeof(unsigned);
    cqMapSize = p.cq_off.cqes + p.cq_entries * sizeof(io_uring_cqe);
    sqeMapSize = p.sq_entries * sizeof(io_uring_sqe);
    sqMap = ::mmap(nullptr, sqMapSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, ring, IORING_OFF_SQ_RING);
    cqMap = ::mmap(nullptr, cqMapSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, ring, IORING_OFF_CQ_RING);
    sqeMap = ::mmap(nullptr, sqeMapSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, ring, IORING_OFF_SQES);
    if (sqMap == MAP_FAILED || cqMap == MAP_FAILED || sqeMap == MAP_FAILED)
        return false;
    auto *sq = static_cast<char *>(sqMap);
    auto *cq = static_cast<char *>(cqMap);
    sqTail = reinterpret_cast<unsigned *>(sq + p.sq_off.tail);
    sqMask = reinterpret_cast<unsigned *>(sq + p.sq_off.ring_mask);
    sqArray = reinterpret_cast<unsigned *>(sq + p.sq_off.array);
    cqHead = reinterpret_cast<unsigned *>(cq + p.cq_off.head);
    cqTail = reinterpret_cast<unsigned *>(cq + p.cq_off.tail);
    cqMask = reinterpret_cast<unsigned *>(cq + p.cq_off.ring_mask);
    cqes = cq + p.cq_off.cqes;
    tail = *sqTail;
    // The operations used, each as old as the reads at the position; a
    // kernel that filters them (a sandbox) says so here.
    constexpr unsigned kOps = 256;
    alignas(io_uring_probe) unsigned char space[sizeof(io_uring_probe) + kOps * sizeof(io_uring_probe_op)] = {};
    auto *probe = reinterpret_cast<io_uring_probe *>(space);
    if (::syscall(__NR_io_uring_register, ring, IORING_REGISTER_PROBE, probe, kOps) < 0)
        return false;
    for (unsigned op : {unsigned(IORING_OP_OPENAT), unsigned(IORING_OP_READ), unsigned(IORING_OP_CLOSE)}) {
        if (op > probe->last_op || !(probe->ops[op].flags & IO_URING_OP_SUPPORTED))
            return false;
    }
    return true;
}

Ring::~Ring()
{
    for (int i = 0; i < nPendingClose; ++i)
        ::close(pendingClose[i]);
    if (sqeMap && sqeMap != MAP_FAILED)
        ::munmap(sqeMap, sqeMapSize);
    if (cqMap && cqMap != MAP_FAILED)
        ::munmap(cqMap, cqMapSize);
    if (sqMap && sqMap != MAP_FAILED)
        ::munmap(sqMap, sqMapSize);
    if (ring >= 0)
        ::close(ring);
}

void *Ring::sqe()
{
    const unsigned at = tail & *sqMask;
    sqArray[at] = at;
    ++tail;
    auto *e = static_cast<io_uring_sqe *>(sqeMap) + at;
    std::memset(e, 0, sizeof *e);
    return e;
}

bool Ring::submitAndWait(unsigned queued)
{
    __atomic_store_n(sqTail, tail, __ATOMIC_RELEASE);
    unsigned toSubmit = queued, completed = 0;
    while (completed < queued) {
        const int r = enter(ring, toSubmit, queued - completed);
        if (r < 0 && errno != EINTR && errno != EAGAIN && errno != EBUSY) {
            if (toSubmit == queued) {
                tail -= queued; // none was taken: the entries are free again
                __atomic_store_n(sqTail, tail, __ATOMIC_RELEASE);
                return false;
            }
            // Part is in the kernel already and writes into the caller's
            // buffers when it ends: wait for it, submit no more.
            g_unavailable = true;
            toSubmit = 0;
        }
        if (r > 0)
            toSubmit -= unsigned(r);
        unsigned head = *cqHead;
        const unsigned end = __atomic_load_n(cqTail, __ATOMIC_ACQUIRE);
        for (; head != end; ++head) {
            const auto &c = static_cast<const io_uring_cqe *>(cqes)[head & *cqMask];
            const int index = int(c.user_data >> 2);
            switch (Kind(c.user_data & 3)) {
            case kOpen:
                results[index].fd = c.res >= 0 ? c.res : -1;
                break;
            case kFirst:
                results[index].first = c.res;
                break;
            case kSecond:
                results[index].second = c.res;
                break;
            case kClose:
                break;
            }
            ++completed;
        }
        __atomic_store_n(cqHead, head, __ATOMIC_RELEASE);
    }
    return true;
}

bool Ring::openAndRead(int n, const Target *targets, int flags, unsigned char *const *buffers, unsigned piece,
                       Opened *out)
{
    n = qMin(n, kMost);
    results = out;
    unsigned queued = queueCloses();
    for (int i = 0; i < n; ++i) {
        out[i] = Opened{};
        auto *e = static_cast<io_uring_sqe *>(sqe());
        e->opcode = IORING_OP_OPENAT;
        e->fd = targets[i].dirFd;
        e->addr = reinterpret_cast<quint64>(targets[i].name);
        e->open_flags = quint32(flags);
        e->user_data = tag(i, kOpen);
        ++queued;
    }
    if (!submitAndWait(queued))
        return false;
    nPendingClose = 0;
    queued = 0;
    for (int i = 0; i < n; ++i) {
        if (out[i].fd < 0)
            continue;
        for (Kind k : {kFirst, kSecond}) {
            auto *e = static_cast<io_uring_sqe *>(sqe());
            e->opcode = IORING_OP_READ;
            e->fd = out[i].fd;
            e->addr = reinterpret_cast<quint64>(buffers[i] + (k == kFirst ? 0 : piece));
            e->len = piece;
            e->off = quint64(-1); // at the file's position
            // What would wait (a FIFO with its writer there, pages not in the
            // cache) gives -EAGAIN instead: no ring wait is left to a writer.
            e->rw_flags = RWF_NOWAIT;
            // The second waits for the first, whatever it gave.
            e->flags = k == kFirst ? IOSQE_IO_HARDLINK : 0;
            e->user_data = tag(i, k);
            ++queued;
        }
    }
    if (queued > 0 && !submitAndWait(queued)) {
        // The opens went through: the caller reads the files itself.
        for (int i = 0; i < n; ++i) {
            if (out[i].fd >= 0)
                ::close(out[i].fd);
        }
        return false;
    }
    return true;
}

unsigned Ring::queueCloses()
{
    for (int i = 0; i < nPendingClose; ++i) {
        auto *e = static_cast<io_uring_sqe *>(sqe());
        e->opcode = IORING_OP_CLOSE;
        e->fd = pendingClose[i];
        e->user_data = tag(0, kClose);
    }
    return unsigned(nPendingClose);
}

void Ring::closeLater(int fd)
{
    if (fd < 0)
        return;
    if (nPendingClose == int(std::size(pendingClose)))
        flush();
    pendingClose[nPendingClose++] = fd;
}

void Ring::flush()
{
    if (nPendingClose == 0)
        return;
    unsigned queued = queueCloses();
    if (!submitAndWait(queued)) {
        for (int i = 0; i < nPendingClose; ++i)
            ::close(pendingClose[i]);
    }
    nPendingClose = 0;
}

void setEnabled(bool on)
{
    g_enabled.store(on, std::memory_order_relaxed);
}

bool enabled()
{
    return g_enabled.load(std::memory_order_relaxed);
}

} // namespace FileRing
