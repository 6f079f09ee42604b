#pragma once
// What the test-side writers of older data files share: the head (magic, the
// progress total of some versions, the base folder), the pair records and
// the links, and writing the whole file with a Qt 4.8 stream. A family's
// writer adds its item records and any sections between them.
#include "app/AuxStream.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QList>
#include <QString>

namespace LegacyFileWriter {

struct Pair
{
    qint32 id;
    QString text;
    qint8 level = 1;
};

// Triples (pair, item A, item B) or incidences (item, pair): c is unused then.
struct Link
{
    qint32 a;
    qint32 b;
    qint32 c = 0;
};

struct Layout
{
    QString magic;
    bool total = false;   // a progress total follows the magic
    bool triples = false; // links name a pair and both its items
    qint32 totalValue = 0;
    QString base;
    QList<Pair> pairs;
    QList<Link> links;

    void writeHead(QDataStream &s) const
    {
        s << magic;
        if (total)
            s << totalValue;
        s << base;
    }

    // The item records: id, path, what record writes, level.
    template <class Item, class Record>
    static void writeItems(QDataStream &s, const QList<Item> &items, Record record)
    {
        s << qint32(items.size());
        for (const Item &i : items) {
            s << i.id << i.path;
            record(i);
            s << i.level;
        }
    }

    void writePairs(QDataStream &s) const
    {
        s << qint32(pairs.size());
        for (const Pair &p : pairs)
            s << p.id << p.text << p.level;
    }

    void writeLinks(QDataStream &s) const
    {
        s << qint32(links.size());
        for (const Link &l : links) {
            s << l.a << l.b;
            if (triples)
                s << l.c;
        }
    }

    // A pair between two items, in the version's link form.
    void link(qint32 pair, qint32 a, qint32 b)
    {
        if (triples) {
            links.append({pair, a, b});
        } else {
            links.append({a, pair});
            links.append({b, pair});
        }
    }
};

// The bytes that body writes to a Qt 4.8 stream.
template <class Body>
QByteArray streamed(Body body)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    AuxStream::setup(s);
    body(s);
    return out;
}

inline bool saveBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace LegacyFileWriter
