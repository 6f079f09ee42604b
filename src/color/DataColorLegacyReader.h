#pragma once
// Reads an older colour data file (DataColorLegacyFormat.h) into a colour
// collection in two steps, as the byte family's reader of older files does:
//
//   read()    parses the whole file and decides which items and pairs join,
//             without changing the collection. A count the file cannot hold
//             or a record cut short or damaged makes the file unsupported,
//             and then nothing of it is taken; a stop request ends the read
//             the same way (Stopped).
//   commit()  files what was decided: items at the end of sNs, pairs at the
//             end of sEs under both of their items, the base folder, (when
//             the collection has none) the file's cache key, then each item
//             in the path index and the KD-tree. The caller holds the
//             collection's mutexSub and sorts the pairs afterwards.
//
// Item paths are made absolute and clean against the (repaired) base folder.
// Items dropped: empty paths (4_0: placeholders whose content is not in the
// file's cache folder) and paths holding a NUL, paths the collection holds
// already or an earlier record of the file took, with LOAD_SAFE missing
// files, folder items whose names leave their folder. 4_0 items keep their
// stored ids unless taken; the other versions number the items anew in
// record order. A pair is kept only when it ends up between two accepted
// items, and only the first pair between two items; pairs get new ids in the
// order of their first link (4_0) or of their stored ids.
#include "color/DataColorLegacyFormat.h"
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

class DataCacheRecords;
class DataColor;
class Edge;
class Node;

class DataColorLegacyReader
{
public:
    enum class Result { Done, Stopped, Unsupported };

    DataColorLegacyReader(DataColor &data, const QString &path, const DataFileProgress &progress);
    ~DataColorLegacyReader();
    DataColorLegacyReader(const DataColorLegacyReader &) = delete;
    DataColorLegacyReader &operator=(const DataColorLegacyReader &) = delete;

    // in stands right after the magic.
    Result read(QDataStream &in, const DataColorLegacyFormat &format);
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
        QList<int> items;    // indexes into vKept, distinct
        bool closed = false; // gone with a dropped item (triples)
    };

    void checkCache();
    Result unsupported(const QString &why);
    bool step(int i);
    bool badCount(const QDataStream &in, qint32 count, qint64 minBytes) const;
    Result readItems(QDataStream &in);
    Result readPairs(QDataStream &in);
    Result readLinks(QDataStream &in);
    void readItem(QDataStream &in, Node *item) const;
    void take(std::unique_ptr<Node> item);
    bool isWanted(const Node *item) const;
    int keptIndex(int storedId) const;
    void link(int pairIndex, int item);
    QList<int> pairsInOrder() const;
    void assignIds();

    DataColor &rData;
    QString strPath;
    const DataFileProgress &rProgress;
    const DataColorLegacyFormat *pFormat = nullptr;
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
    int nMissing = 0;
    QString strBase;
    QSet<int> sCollectionIds;
    QSet<QString> sReadPaths;         // accepted by this read
    std::vector<Kept> vKept;          // in record order
    QHash<int, int> hByStored;        // stored id -> the last kept item with it
    QSet<int> sSkipped;               // stored ids of dropped items
    std::vector<Pair> vPairs;         // in record order
    std::map<int, int> mPairByStored; // stored pair id -> index (a later record replaces)
    QList<int> lFirstLinked;          // pair indexes in the order of their first link
    QList<int> lFinalIds;             // per kept item
};
