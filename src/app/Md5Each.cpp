#include "app/AuxFile.h"

#include "app/FileDigestParts.h"
#include "app/FingerprintReads.h"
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

// The files of one md5Each, hashed side by side: each lane holds a file
// until its end, then takes the next one. A file is read as md5Opened reads
// it, and gets the same digest.
class LaneRun
{
public:
    LaneRun(int count, const std::function<int()> &more, const std::function<int(int)> &open,
            const std::function<void(int, QByteArray)> &done)
        : nCount(count), more(more), open(open), done(done),
          buffer(reinterpret_cast<unsigned char *>(threadLaneBuffer()))
    {
    }
    ~LaneRun()
    {
        for (const Lane &l : lanes) {
            if (l.fd >= 0)
                ::close(l.fd);
        }
    }
    LaneRun(const LaneRun &) = delete;
    LaneRun &operator=(const LaneRun &) = delete;

    void run()
    {
        for (;;) {
            int any = -1;
            int active = 0;
            qint64 blocks = kLanePiece;
            for (int lane = 0; lane < Md5Lanes::kLanes; ++lane) {
                settle(lane);
                const Lane &l = lanes[lane];
                if (l.file >= 0) {
                    any = lane;
                    ++active;
                    blocks = qMin(blocks, (l.end - l.begin) / qint64(Md5Lanes::kBlock));
                }
            }
            if (any < 0)
                return;
            // The last long files of a run, once no other can join them: one
            // stream alone hashes about twice as fast as a lane among idle
            // ones.
            if (active <= kAloneAtEnd && nNext >= nCount && !more) {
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
            Md5Lanes::addBlocks(state, data, size_t(blocks));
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

    // Lanes that go on one at a time when no file is left to start.
    static constexpr int kAloneAtEnd = 2;

    unsigned char *base(int lane) const { return buffer + lane * kLanePiece; }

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
        nCount = qMax(nCount, more());
        if (nNext < nCount)
            return true;
        more = nullptr; // none can come any more
        return false;
    }

    bool startNext(int lane)
    {
        while (anyLeft()) {
            const int file = nNext++;
            const int fd = open(file);
            struct stat st;
            if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
                FingerprintReads::note();
#ifdef POSIX_FADV_SEQUENTIAL
                if (qint64(st.st_size) >= kBlock)
                    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
                lanes[lane] = Lane{fd, file, qint64(st.st_size), 0, 0, 0, false};
                Md5Lanes::start(state, lane);
                return true;
            }
            if (fd >= 0)
                ::close(fd);
            done(file, QByteArray());
        }
        return false;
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
        ::close(l.fd);
        l.fd = -1;
        const int file = l.file;
        l.file = -1;
        done(file, std::move(digest));
    }

    int nCount;
    std::function<int()> more;
    const std::function<int(int)> &open;
    const std::function<void(int, QByteArray)> &done;
    unsigned char *const buffer;
    int nNext = 0;
    Lane lanes[Md5Lanes::kLanes];
    Md5Lanes::State state;
};

} // namespace

void md5Each(int count, const std::function<int(int)> &open, const std::function<void(int, QByteArray)> &done)
{
    md5Each(count, {}, open, done);
}

void md5Each(int count, const std::function<int()> &more, const std::function<int(int)> &open,
             const std::function<void(int, QByteArray)> &done)
{
    if ((count < 2 && !more) || !Md5Lanes::available()) {
        for (int i = 0; i < count || (more && (count = qMax(count, more())) > i); ++i)
            done(i, md5Opened(open(i), -1));
        return;
    }
    LaneRun(count, more, open, done).run();
}

} // namespace AuxFile
