#include "app/AuxFile.h"

#include "app/FileDigestParts.h"
#include "app/FingerprintReads.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMutex>
#include <QScopeGuard>
#include <QThread>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <atomic>
#include <limits>
#include <memory>
#include <vector>

namespace AuxFile {

namespace {
// What one read asks for: a piece that stays in the CPU's cache between the
// kernel's copy and the hash, so the hash reads it from there rather than
// from memory (the same loop reading whole blocks took about a sixth more
// CPU time).
constexpr qint64 kPiece = 128 * 1024;
static_assert(kPiece <= kBlock);

BufferPool &piecePool()
{
    static BufferPool *p = new BufferPool(size_t(kPiece));
    return *p;
}

char *threadBuffer()
{
    static thread_local ThreadBuffer buffer(piecePool());
    return buffer.get();
}

std::atomic<Md5Engine> g_engine{Md5Engine::Libcrypto};

// The digest of one file, by the engine chosen when it starts.
class FileHash
{
public:
    FileHash() : engine(g_engine.load(std::memory_order_relaxed))
    {
        if (engine == Md5Engine::Libcrypto) {
            ctx = cryptoContext();
            if (!ctx || EVP_DigestInit_ex(ctx, cryptoMd5(), nullptr) != 1)
                engine = Md5Engine::Qt; // no usable provider: the same digest from Qt
        }
    }
    void add(const char *data, size_t size)
    {
        if (engine == Md5Engine::Libcrypto)
            EVP_DigestUpdate(ctx, data, size);
        else
            qt.addData(QByteArrayView(data, qsizetype(size)));
    }
    QByteArray result()
    {
        if (engine != Md5Engine::Libcrypto)
            return qt.result();
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        if (EVP_DigestFinal_ex(ctx, out, &len) != 1)
            return QByteArray();
        return QByteArray(reinterpret_cast<const char *>(out), int(len));
    }

private:
    // Fetched once: an implicit fetch per digest is a provider look-up under
    // a lock, which the workers would share.
    static const EVP_MD *cryptoMd5()
    {
        static const EVP_MD *md = EVP_MD_fetch(nullptr, "MD5", nullptr);
        return md;
    }
    // One context per thread, reused for every file it hashes.
    static EVP_MD_CTX *cryptoContext()
    {
        static thread_local std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX *)> ctx(EVP_MD_CTX_new(),
                                                                                   &EVP_MD_CTX_free);
        return ctx.get();
    }

    Md5Engine engine;
    EVP_MD_CTX *ctx = nullptr;
    QCryptographicHash qt{QCryptographicHash::Md5};
};
} // namespace

void setMd5Engine(Md5Engine engine)
{
    g_engine.store(engine, std::memory_order_relaxed);
}

Md5Engine md5Engine()
{
    return g_engine.load(std::memory_order_relaxed);
}

// Plain POSIX calls rather than QFile: per file, QFile adds a status call, an
// object with its engine and a further read at the end, which a search over
// thousands of small images pays thousands of times. The open does not wait
// (a FIFO without a writer would block it), and what it opened is read only
// when it is a regular file; for those O_NONBLOCK changes nothing.
QByteArray md5Opened(int fd, qint64 limit)
{
    if (fd < 0)
        return QByteArray();
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return QByteArray();
    FingerprintReads::note();
    FileHash hash;
    // limit < 0: read to the end of the file; else at most limit bytes.
    qint64 left = limit < 0 ? std::numeric_limits<qint64>::max() : limit;
    // The file is read straight into the buffer and hashed from there.
    char *const buffer = threadBuffer();
#ifdef POSIX_FADV_SEQUENTIAL
    if (qint64(st.st_size) >= kBlock && left >= kBlock) // only a file of more than one block gains from it
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    qint64 done = 0;
    while (left > 0) {
        const qint64 ask = qMin(left, kPiece);
        const ssize_t n = ::read(fd, buffer, size_t(ask));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return QByteArray(); // a read error: no digest of partial contents
        if (n == 0)
            break;
        hash.add(buffer, size_t(n));
        left -= n;
        done += n;
        // A short read that reached the size the file had when opened is its
        // end: the read that would only say so is spared (a search over many
        // small files makes one read per file).
        if (n < ask && done >= qint64(st.st_size))
            break;
    }
    return hash.result();
}

DigestTarget digestTarget(const QString &path)
{
    return isStandInPath(path) ? DigestTarget{} : DigestTarget{AT_FDCWD, QFile::encodeName(path)};
}

DigestTarget digestTargetAt(int dirFd, const QString &relativePath)
{
    return isStandInPath(relativePath) ? DigestTarget{} : DigestTarget{dirFd, QFile::encodeName(relativePath)};
}

int openDigestTarget(const DigestTarget &target)
{
    return target.name.isEmpty() ? -1 : ::openat(target.dirFd, target.name.constData(), kDigestOpenFlags);
}

int openToDigest(const QString &path)
{
    return openDigestTarget(digestTarget(path));
}

int openToDigestAt(int dirFd, const QString &relativePath)
{
    return openDigestTarget(digestTargetAt(dirFd, relativePath));
}

QByteArray md5(const QString &path, qint64 limit)
{
    return md5Opened(openToDigest(path), limit);
}

QByteArray md5At(int dirFd, const QString &relativePath, qint64 limit)
{
    return md5Opened(openToDigestAt(dirFd, relativePath), limit);
}

bool isRegularFile(const QString &path, qint64 maxBytes)
{
    struct stat st;
    return !path.isEmpty() && !isStandInPath(path) && ::stat(QFile::encodeName(path).constData(), &st) == 0
           && S_ISREG(st.st_mode) && (maxBytes < 0 || qint64(st.st_size) <= maxBytes);
}

bool isThereToRead(const QString &path)
{
    if (!isRegularFile(path))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

bool emptyIsFinal(const QString &path)
{
    if (isStandInPath(path) || isThereToRead(path))
        return true;
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.size() >= PATH_MAX)
        return true;
    struct stat st;
    return path.contains(QChar::ReplacementCharacter) && ::lstat(bytes.constData(), &st) != 0 && errno == ENOENT;
}

QString standInName(const QByteArray &raw)
{
    QString name;
    for (qsizetype at = 0; at < raw.size();) {
        // The shortest piece that decodes and encodes back is one character.
        qsizetype length = 1;
        while (length <= 4 && at + length <= raw.size()) {
            const QByteArray piece = raw.mid(at, length);
            if (QString::fromUtf8(piece).toUtf8() == piece)
                break;
            ++length;
        }
        if (length <= 4 && at + length <= raw.size()) {
            name += QString::fromUtf8(raw.mid(at, length));
            at += length;
        } else {
            name += QChar(char16_t(0xDC00 + uchar(raw.at(at))));
            ++at;
        }
    }
    return name;
}

QByteArray standInBytes(const QString &name)
{
    QByteArray out;
    qsizetype from = 0; // the start of the text not yet taken
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t u = name.at(at).unicode();
        // A low surrogate with no high one before it stands for a byte.
        const bool lone = u >= 0xDC00 && u <= 0xDCFF && (at == 0 || !name.at(at - 1).isHighSurrogate());
        if (!lone)
            continue;
        out += QStringView(name).mid(from, at - from).toUtf8();
        out += char(u - 0xDC00);
        from = at + 1;
    }
    return out + QStringView(name).mid(from).toUtf8();
}

bool isStandInPath(const QString &path)
{
    return !QStringView(path).isValidUtf16();
}

} // namespace AuxFile

QByteArray textMd5(const QString &text)
{
    return QCryptographicHash::hash(text.toLocal8Bit(), QCryptographicHash::Md5);
}

QByteArray bytesMd5(const QByteArray &bytes)
{
    FingerprintReads::note();
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

QByteArray toHexKey(const QByteArray &bytes)
{
    return bytes.toHex();
}
