#pragma once
// A test-side writer of the data files older versions wrote for the colour
// modes, built from their layout with a Qt 4.8 stream: histograms in their
// stream form (4_0, 3_0, 2_0) or as one map per grid cell (1_0).
#include "app/AuxStream.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>

namespace ColorLegacyWriter {

// One histogram as cells: cell index -> (key -> weight). The current form
// writes the cells' keys joined with the stride the test gives.
using Cells = QList<QMap<int, float>>;

struct Item
{
    qint32 id;
    QString path;
    QList<QString> names; // folder records
    QList<Cells> hists;   // file records: exactly one
    qint8 level = 1;
};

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

struct File
{
    QString magic;
    bool folderRecords = false;
    bool total = false;   // 4_0 and 3_0
    bool triples = false; // 4_0
    bool cells = false;   // 1_0
    int stride = 729;     // bins per cell for the current form
    qint32 totalValue = 0;
    QString base;
    QList<Item> items;
    QList<Pair> pairs;
    QList<Link> links;

    // The current stream form: entries from the largest key down.
    void writeJoined(QDataStream &s, const Cells &c) const
    {
        QMap<int, double> joined;
        for (int i = 0; i < c.size(); ++i)
            for (auto it = c.at(i).cbegin(); it != c.at(i).cend(); ++it)
                joined.insert(i * stride + it.key(), it.value());
        s << quint32(joined.size());
        for (auto it = joined.cend(); it != joined.cbegin();) {
            --it;
            s << qint32(it.key()) << it.value();
        }
    }

    void writeCells(QDataStream &s, const Cells &c) const
    {
        s << quint32(c.size());
        for (const QMap<int, float> &cell : c) {
            s << quint32(cell.size());
            for (auto it = cell.cbegin(); it != cell.cend(); ++it)
                s << qint32(it.key()) << double(it.value());
        }
    }

    void writeHist(QDataStream &s, const Cells &c) const
    {
        if (cells)
            writeCells(s, c);
        else
            writeJoined(s, c);
    }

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
                s << quint32(i.hists.size());
                for (const Cells &c : i.hists)
                    writeHist(s, c);
            } else {
                writeHist(s, i.hists.value(0));
            }
            s << i.level;
        }
        s << qint32(pairs.size());
        for (const Pair &p : pairs)
            s << p.id << p.text << p.level;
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

// The layout flags of a magic ("KIVO_CF_4_0", "KIVO_CDP_1_0", ...).
inline File fileFor(const QString &magic)
{
    File f;
    f.magic = magic;
    f.folderRecords = !magic.startsWith(QLatin1String("KIVO_CF_"));
    f.total = magic.endsWith(QLatin1String("_4_0")) || magic.endsWith(QLatin1String("_3_0"));
    f.triples = magic.endsWith(QLatin1String("_4_0"));
    f.cells = magic.endsWith(QLatin1String("_1_0"));
    return f;
}

} // namespace ColorLegacyWriter
