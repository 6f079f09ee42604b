#pragma once
// Reads an older byte data file (DataBinLegacyFormat.h) into a byte file or
// byte folder collection, in two steps:
//
//   read()    parses the whole file and decides which items and pairs join,
//             without changing the collection. Every record is checked: a
//             count the file cannot hold or a record cut short or damaged
//             makes the file unsupported, and then nothing of it is taken. A
//             stop request ends the read the same way (Stopped).
//   commit()  files what was decided: items at the end of sNs, pairs at the
//             end of sEs under both of their items, the digest index from
//             the file's digest entries, the path index, the base folder and
//             (when the collection has none) the file's cache key. The
//             caller holds the collection's own mutex and sorts the pairs.
//
// Every version's item paths are made absolute and clean. Items dropped:
// empty paths and paths holding a NUL, paths the collection holds already or
// that an earlier record of the file took, with LOAD_SAFE (from 1_1 on)
// missing files (folders: also folders without digests), folder items with
// names that leave their folder, and placeholders whose content is not found
// in the file's cache folder (counted as missing). So every item taken is
// kept by a save and reload in the current format. A pair is kept only when
// it ends up filed under two accepted items, and only the first pair between
// two items; links and entries naming unknown or dropped ids file nothing.
#include "bin/DataBinLegacyFormat.h"
#include "core/DataFileWriter.h" // DataFileProgress

#include <QByteArray>
#include <QDataStream>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class Data;
class DataCacheRecords;
class Edge;
class Node;

class DataBinLegacyReader
{
public:
    enum class Result { Done, Stopped, Unsupported };

    DataBinLegacyReader(Data &data, const QString &path, const DataFileProgress &progress);
    ~DataBinLegacyReader();
    DataBinLegacyReader(const DataBinLegacyReader &) = delete;
    DataBinLegacyReader &operator=(const DataBinLegacyReader &) = delete;

    // in stands right after the magic.
    Result read(QDataStream &in, const DataBinLegacyFormat &format);
    void commit();

    // Why the file was unsupported, for the log.
    QString reason() const { return strReason; }
    // Placeholders left out because their content was not found.
    int missingCount() const { return nMissing; }

private:
    struct Kept
    {
        std::unique_ptr<Node> item;
        int storedId;
        bool placeholder;
    };
    struct Pair
    {
        std::unique_ptr<Edge> edge;
        QList<int> items; // indexes into vKept, distinct
        bool closed = false; // deleted through a dropped item (triples)
    };

    void checkCache();
    Result unsupported(const QString &why);
    bool step(int i);
    bool badCount(const QDataStream &in, qint32 count, qint64 minBytes);
    Result readItems(QDataStream &in);
    Result readPairs(QDataStream &in);
    Result readDigests(QDataStream &in);
    Result readLinks(QDataStream &in);
    // Keeps or drops one item read from the file.
    void take(std::unique_ptr<Node> item);
    bool isWanted(const Node *item) const;
    int keptIndex(int storedId) const;
    void link(int pairId, int item);
    QList<int> pairsInOrder() const;
    void assignIds();

    Data &rData;
    QString strPath;
    const DataFileProgress &rProgress;
    const DataBinLegacyFormat *pFormat = nullptr;
    int nMode;
    QString strReason;

    QByteArray baKey;
    bool bAdoptKey = false;
    bool bUseCache = false;
    bool bMoveCache = false;
    bool bLoadSafe = false;
    std::unique_ptr<DataCacheRecords> pCache;

    qint64 nTotal = 0;
    int nCount = 0;
    QString strBase;
    QSet<int> sCollectionIds;
    QSet<QString> sReadPaths;   // accepted by this read
    std::vector<Kept> vKept;    // in record order
    QHash<int, int> hByStored;  // stored id -> the last kept item with it
    QSet<int> sSkipped;
    int nMissing = 0;
    std::vector<Pair> vPairs;   // in record order
    std::map<int, int> mPairByStored; // stored pair id -> index (a later record replaces)
    QList<int> lFirstLinked;    // pair indexes in the order of their first link
    QList<QPair<QByteArray, int>> lDigests; // digest entries of kept items
    QList<int> lFinalIds;       // per kept item
};
