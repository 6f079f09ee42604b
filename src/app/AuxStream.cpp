/*
 * Gathers small writes into blocks for a target device, and fixes the QDataStream format for
 * lists, each written as a 32-bit count followed by its entries. BlockWriter passes bytes on when
 * a write no longer fits, and flush hands on the rest.
 */
#include "app/AuxStream.h"

#include <QIODevice>

#include <cstring>

namespace AuxStream {

BlockWriter::BlockWriter(QIODevice *target, qsizetype blockSize) : pTarget(target), buf(blockSize, Qt::Uninitialized)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool BlockWriter::handOn(const char *data, qint64 len)
{
    // A short write counts as failure, and after one the target is not written to again.
    if (!bFailed && len > 0 && pTarget->write(data, len) != len)
        bFailed = true;
    return !bFailed;
}

qint64 BlockWriter::writeData(const char *data, qint64 len)
{
    if (bFailed)
        return -1;
    // With a block of 100 and 80 used, a write of 30 sends the 80 first, which keeps the byte
    // order, then starts the block anew.
    if (nUsed + len > buf.size()) {
        if (!handOn(buf.constData(), nUsed))
            return -1;
        nUsed = 0;
        if (len >= buf.size())
            return handOn(data, len) ? len : -1;
    }
    memcpy(buf.data() + nUsed, data, size_t(len));
    nUsed += qsizetype(len);
    return len;
}

bool BlockWriter::flush()
{
    const bool ok = handOn(buf.constData(), nUsed);
    nUsed = 0;
    return ok;
}

void setup(QDataStream &s)
{
    // Writer and reader must use the same settings, as they determine the byte layout.
    s.setVersion(QDataStream::Qt_4_8);
    s.setByteOrder(QDataStream::BigEndian);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

qint64 bytesLeft(const QDataStream &s)
{
    const QIODevice *d = s.device();
    if (!d || d->isSequential())
        return -1;
    return qMax<qint64>(0, d->size() - d->pos());
}

bool countTooLarge(const QDataStream &s, quint32 count, qint64 minBytes)
{
    const qint64 left = bytesLeft(s);
    if (left < 0 || minBytes <= 0)
        return false;
    // Dividing avoids overflow. With 10 bytes left and 4 per entry, 3 passes and 4 is too large.
    return qint64(count) > left / minBytes + 1;
}

void writeStringList(QDataStream &s, const QList<QString> &list)
{
    s << quint32(list.size());
    for (const QString &t : list)
        s << t;
}

void readStringList(QDataStream &s, QList<QString> &list)
{
    readList<QString>(s, list, [](QDataStream &in, QString &t) { in >> t; });
}

void writeByteArrayList(QDataStream &s, const QList<QByteArray> &list)
{
    s << quint32(list.size());
    for (const QByteArray &t : list)
        s << t;
}

void readByteArrayList(QDataStream &s, QList<QByteArray> &list)
{
    readList<QByteArray>(s, list, [](QDataStream &in, QByteArray &t) { in >> t; });
}

} // namespace AuxStream
