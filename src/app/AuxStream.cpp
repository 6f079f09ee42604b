#include "app/AuxStream.h"

#include <QIODevice>

namespace AuxStream {

void setup(QDataStream &s)
{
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
