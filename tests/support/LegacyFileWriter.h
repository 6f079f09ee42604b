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
#include <QMap>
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

// An item record of the histogram families: id, path, (folder records)
// the names, the histograms in the family's form (file records: exactly
// one), level.
template <class Hist>
struct HistItem
{
    qint32 id;
    QString path;
    QList<QString> names;
    QList<Hist> hists;
    qint8 level = 1;
};

// A whole file of histogram items; writeHist(stream, hist) writes one
// histogram in the version's form.
template <class Hist>
struct HistLayout : Layout
{
    bool folderRecords = false;
    QList<HistItem<Hist>> items;

    template <class WriteHist>
    QByteArray histBytes(WriteHist writeHist) const;
};

// The file most tests start from: items 5 (a), 9 (b) and 12 (c), named
// with ext, holding first[0..2] (folder records: names "x.png" and "y.png",
// then second as their second histogram); pairs 3 (a-b, "0.90", level 2)
// and 4 (b-c, "0.80"), pair 6 naming a and an item the file lacks, pair 8
// without links. The progress total is 99.
template <class File, class Hist>
void fillStandard(File &f, const QString &base, const QString &ext, const QList<Hist> &first, const Hist &second)
{
    f.totalValue = 99;
    f.base = base;
    auto item = [&](qint32 id, const QString &name, const Hist &h) {
        HistItem<Hist> i{id, name + ext, {}, {h}, 1};
        if (f.folderRecords) {
            i.names = {QStringLiteral("x.png"), QStringLiteral("y.png")};
            i.hists = {h, second};
        }
        return i;
    };
    f.items = {item(5, QStringLiteral("a"), first.at(0)), item(9, QStringLiteral("b"), first.at(1)),
               item(12, QStringLiteral("c"), first.at(2))};
    f.pairs = {{3, QStringLiteral("0.90"), 2}, {4, QStringLiteral("0.80"), 1}, {6, QStringLiteral("0.75"), 1},
               {8, QStringLiteral("0.70"), 1}};
    f.link(3, 5, 9);
    f.link(4, 9, 12);
    f.link(6, 5, 77);
}

// A histogram in the stream form of Qt 4.8's QMap<qint32,float>: quint32
// count, then (qint32 key, weight as an 8-byte double) from the largest key
// down, as Qt 4 wrote maps.
inline void writeHistogram(QDataStream &s, const QMap<int, double> &hist)
{
    s << quint32(hist.size());
    for (auto it = hist.cend(); it != hist.cbegin();) {
        --it;
        s << qint32(it.key()) << it.value();
    }
}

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

template <class Hist>
template <class WriteHist>
QByteArray HistLayout<Hist>::histBytes(WriteHist writeHist) const
{
    return streamed([&](QDataStream &s) {
        writeHead(s);
        writeItems(s, items, [&](const HistItem<Hist> &i) {
            if (folderRecords) {
                AuxStream::writeStringList(s, i.names);
                s << quint32(i.hists.size());
                for (const Hist &h : i.hists)
                    writeHist(s, h);
            } else {
                writeHist(s, i.hists.value(0));
            }
        });
        writePairs(s);
        writeLinks(s);
    });
}

inline bool saveBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace LegacyFileWriter
