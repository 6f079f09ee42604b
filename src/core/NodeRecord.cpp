/*
 * Passes id and level through fixed-width integers so that the record layout stays the same on
 * every platform; bytesOf collects a whole record through the item's own write().
 */
#include "core/NodeRecord.h"

#include <QBuffer>

namespace NodeRecord {

QByteArray bytesOf(const Node &n)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    AuxStream::setup(out);
    n.write(out);
    return bytes;
}

void writeHead(QDataStream &out, const Node &n)
{
    out << qint32(n.nId) << n.strPath;
}

void readHead(QDataStream &in, Node &n)
{
    qint32 id = 0;
    QString path;
    in >> id >> path;
    n.nId = id;
    n.strPath = path;
}

void writeLevel(QDataStream &out, const Node &n)
{
    out << qint8(n.cLevel);
}

void readLevel(QDataStream &in, Node &n)
{
    qint8 level = 0;
    in >> level;
    // A level of 200 is stored as -56, and this cast restores 200.
    n.cLevel = quint8(level);
}

} // namespace NodeRecord
