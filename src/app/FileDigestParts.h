#pragma once
// What the file digests of AuxFile.cpp and Md5Each.cpp share: the bound of
// one read, the read buffers kept across threads, the digest of an opened
// file.
#include <QByteArray>
#include <QMutex>
#include <QThread>

#include <memory>

#include <fcntl.h>
#include <vector>

namespace AuxFile {

// The most one read may ask for.
constexpr qint64 kBlock = 20000000;

// Read buffers, one piece each, outlive the threads that used them: every
// search starts new worker threads, and faulting in a fresh buffer's pages
// costs more than hashing what is read into them (tens of microseconds a page
// on virtual machines). At most one buffer per core is kept.
class BufferPool
{
public:
    explicit BufferPool(size_t bytes) : nBytes(bytes) {}
    std::unique_ptr<char[]> take()
    {
        QMutexLocker lock(&mutex);
        if (kept.empty())
            return std::unique_ptr<char[]>(new char[nBytes]);
        std::unique_ptr<char[]> b = std::move(kept.back());
        kept.pop_back();
        return b;
    }
    void give(std::unique_ptr<char[]> b)
    {
        QMutexLocker lock(&mutex);
        if (qsizetype(kept.size()) < qMax(1, QThread::idealThreadCount()))
            kept.push_back(std::move(b));
    }

private:
    const size_t nBytes;
    QMutex mutex;
    std::vector<std::unique_ptr<char[]>> kept;
};

// A thread's buffer of a pool, taken on its first digest and handed back
// when the thread ends.
class ThreadBuffer
{
public:
    explicit ThreadBuffer(BufferPool &pool) : pool(pool) {}
    ~ThreadBuffer()
    {
        if (buffer)
            pool.give(std::move(buffer));
    }
    char *get()
    {
        if (!buffer)
            buffer = pool.take();
        return buffer.get();
    }

private:
    BufferPool &pool;
    std::unique_ptr<char[]> buffer;
};

// Never destroyed: threads may outlive static teardown.
// The digest of what fd opened (md5() of the file); closes it.
QByteArray md5Opened(int fd, qint64 limit);

// How a file to digest is opened: the open does not wait (a FIFO without a
// writer would block it), and what it opened is read only when it is a
// regular file; for those O_NONBLOCK changes nothing. FileRing opens so too.
constexpr int kDigestOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
struct DigestTarget;
// The descriptor of the target, or -1 (none to open, or the open failed).
int openDigestTarget(const DigestTarget &target);

} // namespace AuxFile
