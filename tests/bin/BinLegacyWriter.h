#pragma once
// A test-side writer of the data files older versions wrote for the byte
// file and byte folder modes, built from their layout with a Qt 4.8 stream.
#include "app/AuxStream.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QList>
#include <QString>

namespace BinLegacyWriter {

struct Item
{
    qint32 id;
    QString path;
    QByteArray md5;          // file records
    QList<QString> names;    // folder records
    QList<QByteArray> md5s;  // folder records
    qint8 level = 1;
};

struct Pair
{
    qint32 id;
    QString text;
    qint8 level = 1;
};

struct Digest
{
    QByteArray md5;
    qint32 item;
};

// Triples (pair, item A, item B) or incidences (item, pair): c is unused then.
struct Link
{
    qint32 a;
    qint32 b;
    qint32 c = 0;
};

struct File
{
    QString magic;
    bool folderRecords = false; // else file records
    bool total = false;         // 4_0 and 2_0
    bool triples = false;       // 4_0
    qint32 totalValue = 0;
    QString base;
    QList<Item> items;
    QList<Pair> pairs;
    QList<Digest> digests;
    QList<Link> links;

    QByteArray bytes() const
    {
        QByteArray out;
        QDataStream s(&out, QIODevice::WriteOnly);
        AuxStream::setup(s);
        s << magic;
        if (total)
            s << totalValue;
        s << base;
        s << qint32(items.size());
        for (const Item &i : items) {
            s << i.id << i.path;
            if (folderRecords) {
                AuxStream::writeStringList(s, i.names);
                AuxStream::writeByteArrayList(s, i.md5s);
            } else {
                s << i.md5;
            }
            s << i.level;
        }
        s << qint32(pairs.size());
        for (const Pair &p : pairs)
            s << p.id << p.text << p.level;
        s << qint32(digests.size());
        for (const Digest &d : digests)
            s << d.md5 << d.item;
        s << qint32(links.size());
        for (const Link &l : links) {
            s << l.a << l.b;
            if (triples)
                s << l.c;
        }
        return out;
    }

    bool save(const QString &path) const
    {
        QFile f(path);
        const QByteArray b = bytes();
        return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
    }
};

// The layout flags of a magic ("KIVO_BF_4_0", "KIVO_BDP_1_1", ...), with
// file or folder item records.
inline File fileFor(const QString &magic, bool folderRecords)
{
    File f;
    f.magic = magic;
    f.folderRecords = folderRecords;
    f.total = magic.endsWith(QLatin1String("_4_0")) || magic.endsWith(QLatin1String("_2_0"));
    f.triples = magic.endsWith(QLatin1String("_4_0"));
    return f;
}

} // namespace BinLegacyWriter
