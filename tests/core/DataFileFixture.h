#pragma once
// Collections, hand-built records and helpers for the data-file tests.
#include "DataTestCollection.h"
#include "RecordBytes.h"

#include "app/AuxStream.h"
#include "core/DataFileAccess.h"
#include "core/Edge.h"
#include "core/NodeBinDir.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>

#include <array>

// A byte folder (BDF) collection that remembers what the load gave its key
// index, and a mode header of one qint32 (the byte modes have none; this
// stands in for the colour and local-feature headers).
class IndexingCollection : public TestCollection
{
public:
    using Data::bAbort;
    void buildIndex(QMap<int, Node *> &items) override
    {
        ++nBuildCalls;
        indexed = items;
        abortAtBuild = bAbort;
    }
    void writeHeader(QDataStream &out) const override
    {
        if (bHeader)
            out << qint32(nHeader);
    }
    void readHeader(QDataStream &in) override
    {
        if (!bHeader)
            return;
        qint32 v = 0;
        in >> v;
        nHeader = v;
    }

    int nBuildCalls = 0;
    QMap<int, Node *> indexed;
    bool abortAtBuild = false;
    bool bHeader = false;
    int nHeader = 0;
};

// A plain-check folder (BDP) collection: same items, other magic.
class PlainCollection : public TestCollection
{
};

KIVO_REGISTER_DATA_MODE(IndexingCollection, 3);
KIVO_REGISTER_DATA_MODE(PlainCollection, 2);

namespace DataFileTest {

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray recordOf(const Node *n)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    AuxStream::setup(out);
    n->write(out);
    return bytes;
}

// The record of a byte folder item (id, path, names, digests, level).
inline RecordBytes &dirRecord(RecordBytes &r, int id, const QString &path,
                              const QStringList &names, const QList<QByteArray> &md5s, int level)
{
    r.i32(id).str(path).i32(int(names.size()));
    for (const QString &n : names)
        r.str(n);
    r.i32(int(md5s.size()));
    for (const QByteArray &m : md5s)
        r.ba(m);
    return r.i8(level);
}

// The digest TestCollection::add gives an item at path.
inline QByteArray md5For(const QString &path)
{
    return QByteArray(16, char(path.size()));
}

// A data file built field by field.
struct FileBytes
{
    QString magic = "KIVO_BDF_6_0";
    bool complete = true;
    QString base;
    QList<QByteArray> items;
    QList<QByteArray> pairs;
    QList<std::array<int, 3>> triples;

    // One digest (as TestCollection::add makes it) unless withDigest is false.
    FileBytes &item(int id, const QString &path, const QStringList &names = {"a.jpg"},
                    bool withDigest = true)
    {
        QList<QByteArray> md5s;
        if (withDigest)
            md5s << md5For(path);
        RecordBytes r;
        dirRecord(r, id, path, names, md5s, 1);
        items << r.bytes;
        return *this;
    }
    FileBytes &pair(int id, const QByteArray &text, int level = 0)
    {
        RecordBytes r;
        r.i32(id);
        if (magic.endsWith("_5_0"))
            r.str(QString::fromLatin1(text));
        else
            r.ba(text);
        pairs << r.i8(level).bytes;
        return *this;
    }
    FileBytes &triple(int pairId, int a, int b)
    {
        triples << std::array<int, 3>{pairId, a, b};
        return *this;
    }
    QByteArray bytes() const
    {
        RecordBytes r;
        r.str(magic).boolean(complete).i32(int(items.size() + 2 * pairs.size()));
        if (base.isNull())
            r.nullStr();
        else
            r.str(base);
        r.i32(int(items.size()));
        for (const QByteArray &b : items)
            r.raw(b);
        r.i32(int(pairs.size()));
        for (const QByteArray &b : pairs)
            r.raw(b);
        r.i32(int(triples.size()));
        for (const auto &t : triples)
            r.i32(t[0]).i32(t[1]).i32(t[2]);
        return r.bytes;
    }
};

// Everything a refused or stopped load must leave as it was.
inline QString stateOf(TestCollection &d)
{
    const DataFileAccess::Fields f = DataFileAccess::fields(d);
    QMutexLocker lock(&f.mutex);
    QStringList s;
    for (const Node *n : f.sNs)
        s << QStringLiteral("item ") + QString::fromLatin1(recordOf(n).toHex());
    for (const Edge *e : f.sEs) {
        QStringList ends;
        for (const Node *n : f.mNEs.keysOf(e))
            ends << QString::number(n->nId);
        s << QStringLiteral("pair %1 %2 %3 [%4]")
                 .arg(e->nId)
                 .arg(QString::fromLatin1(e->baValue))
                 .arg(e->cLevel)
                 .arg(ends.join(QLatin1Char(',')));
    }
    s << QStringLiteral("paths ") + QStringList(f.mPathNode.keys()).join(QLatin1Char(','));
    s << QStringLiteral("index %1").arg(f.mNEs.size());
    s << QStringLiteral("ids %1 %2").arg(f.uniNID).arg(f.uniEID);
    s << QStringLiteral("base ") + f.strDirBase;
    s << QStringLiteral("flags %1 %2").arg(f.bModified).arg(f.bEdgeSorted);
    return s.join(QLatin1Char('\n'));
}

// Runs a load or save thread to its end; the end texts it emitted.
template <class T>
QStringList runToEnd(T &thread)
{
    QSignalSpy spy(&thread, &T::sig_StatusProgressEnd);
    thread.start();
    thread.wait();
    QStringList texts;
    for (const QList<QVariant> &args : std::as_const(spy))
        texts << args.at(0).toString();
    return texts;
}

} // namespace DataFileTest
