#pragma once
// Builds expected stream bytes by hand, field by field, in the Qt 4.8 layout
// (big-endian, floats as 8-byte doubles, strings as UTF-16BE with a byte count).
#include "app/AuxStream.h"
#include "core/Node.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QtEndian>

#include <cstring>

class RecordBytes
{
public:
    RecordBytes &i32(qint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        bytes.append(b, 4);
        return *this;
    }
    RecordBytes &i8(int v)
    {
        bytes.append(char(quint8(v)));
        return *this;
    }
    RecordBytes &boolean(bool v) { return i8(v ? 1 : 0); }
    RecordBytes &dbl(double v)
    {
        quint64 u;
        std::memcpy(&u, &v, 8);
        char b[8];
        qToBigEndian(u, b);
        bytes.append(b, 8);
        return *this;
    }
    RecordBytes &str(const QString &s)
    {
        i32(qint32(s.size() * 2));
        for (QChar c : s) {
            bytes.append(char(c.unicode() >> 8));
            bytes.append(char(c.unicode() & 0xff));
        }
        return *this;
    }
    RecordBytes &nullStr() { return i32(-1); }
    RecordBytes &ba(const QByteArray &a)
    {
        i32(qint32(a.size()));
        bytes.append(a);
        return *this;
    }
    RecordBytes &raw(const QByteArray &a)
    {
        bytes.append(a);
        return *this;
    }

    QByteArray bytes;
};

// What an item writes as its record, through the program's stream settings.
inline QByteArray recordOf(const Node &n)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    AuxStream::setup(out);
    n.write(out);
    return bytes;
}
