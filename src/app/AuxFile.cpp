#include "app/AuxFile.h"

#include <QCryptographicHash>
#include <QFile>

#include <fcntl.h>

#include <limits>
#include <vector>

namespace AuxFile {

namespace {
constexpr qint64 kBlock = 20000000;
constexpr qint64 kSmallBlock = 65536; // files whose size is not known in advance
}

QByteArray md5(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QByteArray();
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    QCryptographicHash hash(QCryptographicHash::Md5);
    // limit < 0: read to the end of the file; else at most limit bytes.
    qint64 left = limit < 0 ? std::numeric_limits<qint64>::max() : limit;
    const qint64 size = file.size();
    // Each thread keeps its read buffer: a fresh 20 MB buffer per file costs
    // more in page faults than the hashing itself. The file is read straight
    // into it and hashed from there, no other copy.
    static thread_local std::vector<char> buffer;
    const size_t want = size_t(qBound<qint64>(1, qMin(left, size > 0 ? size : kSmallBlock), kBlock));
    if (buffer.size() < want)
        buffer.resize(want);
    const qint64 block = qint64(want);
    while (left > 0) {
        const qint64 n = file.read(buffer.data(), qMin(left, block));
        if (n < 0)
            return QByteArray(); // a read error: no digest of partial contents
        if (n == 0)
            break;
        hash.addData(QByteArrayView(buffer.data(), n));
        left -= n;
    }
    return hash.result();
}

} // namespace AuxFile

QByteArray textMd5(const QString &text)
{
    return QCryptographicHash::hash(text.toLocal8Bit(), QCryptographicHash::Md5);
}

QByteArray bytesMd5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

QByteArray toHexKey(const QByteArray &bytes)
{
    return bytes.toHex();
}
