#pragma once
// The pieces every item record is built from, shared by the byte, colour and
// local-feature item classes. Records are big-endian Qt 4.8 streams (see
// AuxStream); list counts are 32-bit and lists are read with Qt 4's rules.
#include "app/AuxStream.h"
#include "core/Node.h"

#include <QList>

namespace NodeRecord {

// The item's whole record as bytes.
QByteArray bytesOf(const Node &n);

// qint32 id, QString path.
void writeHead(QDataStream &out, const Node &n);
void readHead(QDataStream &in, Node &n);
// qint8 level.
void writeLevel(QDataStream &out, const Node &n);
void readLevel(QDataStream &in, Node &n);

// A fingerprint: QByteArray digest or histogram, each with its own stream form.
template <typename F>
void writeOne(QDataStream &out, const F &f)
{
    out << f;
}
template <typename F>
void readOne(QDataStream &in, F &f)
{
    in >> f;
}

// qint32 count, then the elements.
template <typename T>
void writeList(QDataStream &out, const QList<T> &list)
{
    out << qint32(list.size());
    for (const T &t : list)
        writeOne(out, t);
}
template <typename T>
void readList(QDataStream &in, QList<T> &list)
{
    AuxStream::readList<T>(in, list, [](QDataStream &s, T &t) { readOne(s, t); });
}

// The file record: id, path, fingerprint, level.
template <typename F>
void writeFile(QDataStream &out, const Node &n, const F &feature)
{
    writeHead(out, n);
    writeOne(out, feature);
    writeLevel(out, n);
}
template <typename F>
void readFile(QDataStream &in, Node &n, F &feature)
{
    readHead(in, n);
    readOne(in, feature);
    readLevel(in, n);
}

// The folder record: id, path, names, fingerprints, level.
template <typename F>
void writeDir(QDataStream &out, const Node &n, const QList<QString> &names,
              const QList<F> &features)
{
    writeHead(out, n);
    writeList(out, names);
    writeList(out, features);
    writeLevel(out, n);
}
template <typename F>
void readDir(QDataStream &in, Node &n, QList<QString> &names, QList<F> &features)
{
    readHead(in, n);
    readList(in, names);
    readList(in, features);
    readLevel(in, n);
}

} // namespace NodeRecord
