#include "app/AuxFile.h"

#include "app/FileDigestParts.h"
#include "app/FingerprintReads.h"
#include "app/FileRing.h"
#include "app/Md5Lanes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AuxFile {

namespace {

// What each lane of md5Each reads at once: the lanes' pieces together
// (512 KiB) stay in a core's own cache until they are hashed.
constexpr qint64 kLanePiece = 32 * 1024;
static_assert(kLanePiece <= kBlock && kLanePiece % qint64(Md5Lanes::kBlock) == 0);

BufferPool &lanePool()
{
    static BufferPool *p = new BufferPool(size_t(Md5Lanes::kLanes * kLanePiece));
    return *p;
}

char *threadLaneBuffer()
{
    static thread_local ThreadBuffer buffer(lanePool());
    return buffer.get();
}

// The files opened and read by the batch, one lane piece each: read as two
// halves, the second of which tells the end of a file the first ended.
constexpr int kAhead = FileRing::Ring::kMost;
constexpr qint64 kAheadHalf = kLanePiece / 2;

BufferPool &aheadPool()
{
    static BufferPool *p = new BufferPool(size_t(kAhead * kLanePiece));
    return *p;
}

char *threadAheadBuffer()
{
    static thread_local ThreadBuffer buffer(aheadPool());
    return buffer.get();
}

// The files of one md5Each, hashed side by side: each lane holds a file
// until its end, then takes the next one. A file is read as md5Opened reads
// it, and gets the same digest.
class LaneRun
{
public:
    LaneRun(int count, const std::function<int(qint64)> &more, const std::function<DigestTarget(int)> &target,
            const std::function<void(int, QByteArray)> &done)
        : nCount(count), more(more), target(target), done(done),
          buffer(reinterpret_cast<unsigned char *>(threadLaneBuffer())), ring(FileRing::Ring::forThread()),
          aheadBuffer(ring ? reinterpret_cast<unsigned char *>(threadAheadBuffer()) : nullptr)
    {
    }
    ~LaneRun()
    {
        for (const Lane &l : lanes)
            release(l.fd);
        for (int i = nAheadAt; i < nAhead; ++i)
            release(ahead[i].fd);
        if (ring)
            ring->flush();
    }
    LaneRun(const LaneRun &) = delete;
    LaneRun &operator=(const LaneRun &) = delete;

    void run()
    {
        for (;;) {
            int any = -1;
            int active = 0;
            unsigned inUse = 0;
            qint64 blocks = kLanePiece;
            for (int lane = 0; lane < Md5Lanes::kLanes; ++lane) {
                settle(lane);
                const Lane &l = lanes[lane];
                if (l.file >= 0) {
                    any = lane;
                    ++active;
                    inUse |= 1u << lane;
                    blocks = qMin(blocks, (l.end - l.begin) / qint64(Md5Lanes::kBlock));
                }
            }
            if (any < 0)
                return;
            if (active <= 8 && Md5Lanes::passes(inUse) > 1 && noneToStart()) {
                inUse = intoLowerHalf(inUse);
                any = 0;
            }
            // The last long files of a run, once no other can join them, go
            // on one at a time below two a pass: a pass costs about two
            // streams hashed alone.
            if (active <= 2 * Md5Lanes::passes(inUse) && nNext >= nCount && !more) {
                for (int lane = 0; lane < Md5Lanes::kLanes; ++lane) {
                    Lane &l = lanes[lane];
                    if (l.file < 0)
                        continue;
                    const qint64 own = (l.end - l.begin) / qint64(Md5Lanes::kBlock);
                    Md5Lanes::addBlocksToLane(state, lane, base(lane) + l.begin, size_t(own));
                    l.begin += own * qint64(Md5Lanes::kBlock);
                }
                continue;
            }
            // A free lane hashes a copy of another's data, and its result
            // is dropped.
            const unsigned char *data[Md5Lanes::kLanes];
            for (int lane = 0; lane < Md5Lanes::kLanes; ++lane) {
                const int from = lanes[lane].file >= 0 ? lane : any;
                data[lane] = base(from) + lanes[from].begin;
            }
            Md5Lanes::addBlocks(state, data, size_t(blocks), inUse);
            for (Lane &l : lanes) {
                if (l.file >= 0)
                    l.begin += blocks * qint64(Md5Lanes::kBlock);
            }
        }
    }

private:
    struct Lane
    {
        int fd = -1;
        int file = -1; // -1: the lane is free
        qint64 size = 0; // as fstat gave it
        qint64 total = 0; // bytes read
        qint64 begin = 0, end = 0; // what is read and not yet hashed
        bool bAtEnd = false;
    };

    unsigned char *base(int lane) const { return buffer + lane * kLanePiece; }

    // No file is left to start in a free lane.
    bool noneToStart() const { return nNext >= nCount && !more && nAheadAt == nAhead; }

    // The lanes of the upper half in use move to free ones of the lower half
    // (state, what is read and not hashed, the file), so that the AVX2
    // kernel makes one pass; the lanes in use then.
    unsigned intoLowerHalf(unsigned inUse)
    {
        int to = 0;
        for (int from = 8; from < Md5Lanes::kLanes; ++from) {
            if (!(inUse & (1u << from)))
                continue;
            while (inUse & (1u << to))
                ++to;
            Lane &l = lanes[from];
            for (auto &word : state.v)
                word[to] = word[from];
            std::memcpy(base(to) + l.begin, base(from) + l.begin, size_t(l.end - l.begin));
            lanes[to] = l;
            l = Lane{};
            inUse = (inUse & ~(1u << from)) | (1u << to);
        }
        return inUse;
    }

    // Leaves the lane with a block to hash, or free when no file is left.
    void settle(int lane)
    {
        Lane &l = lanes[lane];
        for (;;) {
            if (l.file < 0 && !startNext(lane))
                return;
            if (l.end - l.begin >= qint64(Md5Lanes::kBlock))
                return;
            if (!l.bAtEnd) {
                if (!refill(lane))
                    end(l, QByteArray()); // a read error: no digest of partial contents
                continue;
            }
            end(l, Md5Lanes::finish(state, lane, base(lane) + l.begin, size_t(l.end - l.begin), quint64(l.total)));
        }
    }

    // Whether a file is left to start, asking more() once the list's files
    // are all started.
    bool anyLeft()
    {
        if (nNext < nCount)
            return true;
        if (!more)
            return false;
        nCount = qMax(nCount, more(longestLeft()));
        if (nNext < nCount)
            return true;
        more = nullptr; // none can come any more
        return false;
    }

    // The most bytes a lane in use has left to hash.
    qint64 longestLeft() const
    {
        qint64 most = 0;
        for (const Lane &l : lanes) {
            if (l.file >= 0)
                most = qMax(most, qMax<qint64>(0, l.size - l.total) + (l.end - l.begin));
        }
        return most;
    }

    bool startNext(int lane)
    {
        if (!ring) {
            while (anyLeft()) {
                const int file = nNext++;
                if (startOpened(lane, Ahead{file, openDigestTarget(target(file)), {}, false}, nullptr))
                    return true;
            }
            return false;
        }
        for (;;) {
            if (nAheadAt == nAhead && !readAhead())
                return false;
            const int at = nAheadAt++;
            if (startOpened(lane, ahead[at], aheadBuffer + at * kLanePiece))
                return true;
        }
    }

    // A file opened, and when bRead its first piece read (FileRing).
    struct Ahead
    {
        int file;
        int fd;
        FileRing::Opened got;
        bool bRead;
    };

    // Opens and reads the next files by the batch; false when none is left.
    bool readAhead()
    {
        nAhead = nAheadAt = 0;
        DigestTarget targets[kAhead];
        FileRing::Target at[kAhead];
        unsigned char *into[kAhead];
        FileRing::Opened got[kAhead];
        int files[kAhead];
        int n = 0;
        while (n < kAhead && anyLeft()) {
            const int file = nNext++;
            targets[n] = target(file);
            if (targets[n].name.isEmpty()) {
                done(file, QByteArray());
                continue;
            }
            at[n] = {targets[n].dirFd, targets[n].name.constData()};
            into[n] = aheadBuffer + n * kLanePiece;
            files[n] = file;
            ++n;
        }
        if (n == 0)
            return false;
        const bool bRead = ring->openAndRead(n, at, kDigestOpenFlags, into, unsigned(kAheadHalf), got);
        for (int i = 0; i < n; ++i) {
            // The kernel refused the batch: the files are opened one by one.
            const int fd = bRead ? got[i].fd : openDigestTarget(targets[i]);
            ahead[i] = Ahead{files[i], fd, got[i], bRead};
        }
        nAhead = n;
        return true;
    }

    // Starts the lane on the file, or gives the file its empty digest when
    // it is no regular file or a read failed (as md5Opened does); whether
    // the lane took it.
    bool startOpened(int lane, const Ahead &a, const unsigned char *slot)
    {
        if (a.fd < 0) {
            done(a.file, QByteArray());
            return false;
        }
        // What the batch read, in the file's order: a read that would have
        // waited read nothing (the other one went on at the same position).
        const unsigned char *from[2];
        int got[2];
        int nGot = 0;
        bool bFailed = false;
        const int reads[2] = {a.got.first, a.got.second};
        for (int k = 0; a.bRead && k < 2; ++k) {
            if (wouldWait(reads[k]))
                continue;
            bFailed = bFailed || reads[k] < 0;
            from[nGot] = slot + k * kAheadHalf;
            got[nGot++] = reads[k];
        }
        const int last = a.bRead && !wouldWait(reads[1]) ? reads[1] : -1; // -1: read on
        qint64 n = 0;
        for (int k = 0; k < nGot && !bFailed; ++k)
            n += got[k];
        // Bytes, then a read that gave nothing: the whole file is read. For
        // any other file the status call says what it is, as in md5Opened.
        const bool bWhole = !bFailed && n > 0 && last == 0;
        qint64 size = 0;
        if (!bWhole) {
            struct stat st;
            if (bFailed || ::fstat(a.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                release(a.fd);
                done(a.file, QByteArray());
                return false;
            }
            size = qint64(st.st_size);
#ifdef POSIX_FADV_SEQUENTIAL
            if (size >= kBlock)
                ::posix_fadvise(a.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
        }
        FingerprintReads::note();
        Lane l{a.fd, a.file, bWhole ? n : size, 0, 0, 0, false};
        for (int k = 0, at = 0; k < nGot; at += got[k++])
            std::memcpy(base(lane) + at, from[k], size_t(got[k]));
        l.end = l.total = n;
        // As in refill: a read that gave nothing, or a short one that
        // reached the size, is the end.
        l.bAtEnd = last == 0 || (last > 0 && last < kAheadHalf && n >= size);
        if (bWhole) {
            release(a.fd); // nothing more to read
            l.fd = -1;
        }
        lanes[lane] = l;
        Md5Lanes::start(state, lane);
        return true;
    }

    static bool wouldWait(int read) { return read == -EAGAIN || read == -EOPNOTSUPP; }

    void release(int fd)
    {
        if (fd < 0)
            return;
        if (ring)
            ring->closeLater(fd);
        else
            ::close(fd);
    }

    // Reads the lane's next piece after what is left of its last one.
    bool refill(int lane)
    {
        Lane &l = lanes[lane];
        const qint64 left = l.end - l.begin;
        std::memmove(base(lane), base(lane) + l.begin, size_t(left));
        l.begin = 0;
        l.end = left;
        for (;;) {
            const qint64 ask = kLanePiece - l.end;
            const ssize_t n = ::read(l.fd, base(lane) + l.end, size_t(ask));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            l.end += n;
            l.total += n;
            // As in md5Opened: a short read that reached the size the file
            // had when opened is its end.
            l.bAtEnd = n == 0 || (n < ask && l.total >= l.size);
            return true;
        }
    }

    void end(Lane &l, QByteArray digest)
    {
        release(l.fd);
        l.fd = -1;
        const int file = l.file;
        l.file = -1;
        done(file, std::move(digest));
    }

    int nCount;
    std::function<int(qint64)> more;
    const std::function<DigestTarget(int)> &target;
    const std::function<void(int, QByteArray)> &done;
    unsigned char *const buffer;
    FileRing::Ring *const ring; // null: files are opened and read one by one
    unsigned char *const aheadBuffer;
    int nNext = 0;
    Lane lanes[Md5Lanes::kLanes];
    Md5Lanes::State state;
    Ahead ahead[kAhead];
    int nAhead = 0, nAheadAt = 0; // those read ahead, and the next to start
};

} // namespace

void md5Each(int count, const std::function<DigestTarget(int)> &target,
             const std::function<void(int, QByteArray)> &done)
{
    md5Each(count, {}, target, done);
}

void md5Each(int count, const std::function<int(qint64)> &more, const std::function<DigestTarget(int)> &target,
             const std::function<void(int, QByteArray)> &done)
{
    if ((count < 2 && !more) || !Md5Lanes::available()) {
        for (int i = 0; i < count || (more && (count = qMax(count, more(0))) > i); ++i)
            done(i, md5Opened(openDigestTarget(target(i)), -1));
        return;
    }
    LaneRun(count, more, target, done).run();
}

} // namespace AuxFile
