#pragma once
// A similar pair: id, similarity text and user level. The collection files
// it under both of its items; the pair itself knows neither of them.
#include <QByteArray>
#include <QDataStream>

class Edge
{
public:
    Edge();
    Edge(int id, const QByteArray &value, quint8 level);

    // Estimated bytes of the pair for the collection's memory accounting.
    int memorySize() const;

    // Reads the record of "_5_0" and older data files, whose text is a QString.
    void readEdgeLegacy(QDataStream &in);

    int nId;
    QByteArray baValue;
    // 0 to 255; stored as a signed byte in files but always used unsigned.
    quint8 cLevel;
};

// The current record: qint32 id, QByteArray text, qint8 level.
QDataStream &writeEdge(QDataStream &out, const Edge *e);
QDataStream &readEdge(QDataStream &in, Edge *e);
