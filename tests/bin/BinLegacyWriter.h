#pragma once
// A test-side writer of the data files older versions wrote for the byte
// file and byte folder modes, built from their layout with a Qt 4.8 stream.
#include "support/LegacyFileWriter.h"

namespace BinLegacyWriter {

using LegacyFileWriter::Link;
using LegacyFileWriter::Pair;

struct Item
{
    qint32 id;
    QString path;
    QByteArray md5;          // file records
    QList<QString> names;    // folder records
    QList<QByteArray> md5s;  // folder records
    qint8 level = 1;
};

struct Digest
{
    QByteArray md5;
    qint32 item;
};

struct File : LegacyFileWriter::Layout
{
    bool folderRecords = false; // else file records
    QList<Item> items;
    QList<Digest> digests;

    QByteArray bytes() const
    {
        return LegacyFileWriter::streamed([this](QDataStream &s) {
            writeHead(s);
            writeItems(s, items, [&](const Item &i) {
                if (folderRecords) {
                    AuxStream::writeStringList(s, i.names);
                    AuxStream::writeByteArrayList(s, i.md5s);
                } else {
                    s << i.md5;
                }
            });
            writePairs(s);
            s << qint32(digests.size());
            for (const Digest &d : digests)
                s << d.md5 << d.item;
            writeLinks(s);
        });
    }

    bool save(const QString &path) const { return LegacyFileWriter::saveBytes(path, bytes()); }
};

// The layout flags of a magic ("KIVO_BF_4_0", "KIVO_BDP_1_1", ...), with
// file or folder item records: a total in 4_0 and 2_0, triples in 4_0.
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
