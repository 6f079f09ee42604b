#pragma once
// Damaged copies of an older data file made by a test-side writer (any
// writer with items, pairs, links and bytes(), see LegacyFileWriter.h): each
// must be refused whole by a reader of older files.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace LegacyDamage {

// Row names and damage names, for the tests' data tables.
inline const QList<QPair<const char *, QString>> &kinds()
{
    static const QList<QPair<const char *, QString>> k{
        {"last link short", "cut2"},         {"half", "half"},
        {"header only", "head"},             {"huge item count", "items"},
        {"negative pair count", "pairs"},    {"link count too large", "links"},
    };
    return k;
}

// The file's bytes with the damage: one of kinds(), or "garbage" (no magic);
// any other name leaves them whole.
template <class File>
QByteArray apply(const File &f, const QString &damage)
{
    QByteArray bytes = f.bytes();
    // Offsets of the three counts.
    File head = f;
    head.items.clear();
    head.pairs.clear();
    head.links.clear();
    const qsizetype itemsAt = head.bytes().size() - 12;
    head.items = f.items;
    const qsizetype pairsAt = head.bytes().size() - 8;
    head.pairs = f.pairs;
    const qsizetype linksAt = head.bytes().size() - 4;
    auto put = [&bytes](qsizetype at, quint32 v) {
        for (int k = 0; k < 4; ++k)
            bytes[at + k] = char(v >> (24 - 8 * k));
    };
    if (damage == QLatin1String("cut2"))
        bytes.chop(2);
    else if (damage == QLatin1String("half"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("head"))
        bytes.truncate(itemsAt);
    else if (damage == QLatin1String("items"))
        put(itemsAt, 0x7fffffff);
    else if (damage == QLatin1String("pairs"))
        put(pairsAt, 0xfffffff0);
    else if (damage == QLatin1String("links"))
        put(linksAt, quint32(f.links.size() + 1));
    else if (damage == QLatin1String("garbage"))
        bytes = QByteArray("\x00\x00\x00\x02\x00K junk", 10);
    return bytes;
}

} // namespace LegacyDamage
