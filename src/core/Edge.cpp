/*
 * Holds a pair's id, text and level, and reads and writes them as a stream record.
 */
#include "core/Edge.h"

#include "app/AuxMemory.h"

#include <QString>

Edge::Edge()
    : nId(0), baValue(""), cLevel(0)
{
}

Edge::Edge(int id, const QByteArray &value, quint8 level)
    : nId(id), baValue(value), cLevel(level)
{
}

int Edge::memorySize() const
{
    return int(memSizeByteArray(baValue) + 5);
}

void Edge::readEdgeLegacy(QDataStream &in)
{
    qint32 id = 0;
    QString text;
    qint8 level = 0;
    in >> id >> text >> level;
    nId = id;
    // Older files kept the text as a string; C strings use the locale's codec.
    baValue = text.toLocal8Bit();
    cLevel = quint8(level);
}

// readEdge() must take these fields in the same order and widths. A level of 200 goes out as -56,
// and the cast back to quint8 makes it 200 again.
QDataStream &writeEdge(QDataStream &out, const Edge *e)
{
    out << qint32(e->nId) << e->baValue << qint8(e->cLevel);
    return out;
}

QDataStream &readEdge(QDataStream &in, Edge *e)
{
    qint32 id = 0;
    QByteArray value;
    qint8 level = 0;
    in >> id >> value >> level;
    e->nId = id;
    e->baValue = value;
    e->cLevel = quint8(level);
    return in;
}
