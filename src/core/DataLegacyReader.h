#pragma once
// What the readers of older data files of every family share. A family's
// reader gives the rules of the file's version, how an item record is read
// and what its collection files besides the items and pairs; the rest is
// done here, in two steps:
//
//   read()    parses the whole file and decides which items and pairs join,
//             without changing the collection. Every record is checked: a
//             count the file cannot hold or a record cut short or damaged
//             makes the file unsupported, and then nothing of it is taken. A
//             stop request ends the read the same way (Stopped).
//   commit()  files what was decided: items at the end of sNs, pairs at the
//             end of sEs under both of their items, the base folder, (when
//             the collection has none) the file's cache key, then each item
//             in the family's indexes and the path index. The caller holds
//             the collection's own mutex and sorts the pairs afterwards.
//
// Item paths are made absolute and clean against the (repaired) base folder.
// Items dropped: empty paths and paths holding a NUL, paths the collection
// holds already or that an earlier record of the file took, with LOAD_SAFE
// (where the version has it) missing files, folder items with names that
// leave their folder, and placeholders whose content is not found in the
// file's cache folder (counted as missing). So every item taken is kept by a
// save and reload in the current format. A pair is kept only when it ends up
// filed under two accepted items, and only the first pair between two items;
// links and entries naming unknown or dropped ids file nothing.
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
struct DataFileCacheUse;
class Edge;
class Node;

class DataLegacyReader
{
public:
    enum class Result { Done, Stopped, Unsupported };

    // How the pairs taken are ordered (and numbered) in the pair list.
    enum PairOrder {
        FirstLink, // by the first link that files them
        StoredId,  // by their stored id
        Record     // in the order of the pair records
    };
    // The rules of one version of a family's files.
    struct Rules
    {
        bool bTotal = false;        // a progress total follows the magic; progress is sent
        bool bRepairBase = false;   // a stored base that no longer exists is re-derived
        bool bLoadSafe = false;     // with LOAD_SAFE, items whose file or folder is missing are dropped
        bool bPlaceholders = false; // an item without a path has its content in the cache folder
        bool bTriples = false;      // links name a pair and both its items
        bool bKeepIds = false;      // stored item ids are kept unless taken; else all are new
        PairOrder order = StoredId;
        bool bSafeNeedsKey = false;         // with LOAD_SAFE an item without fingerprint is dropped too
        bool bRangeBeforeIndex = false;     // (0, total + kept items) is sent before the indexes are filled
        bool bUnknownEndClosesPair = false; // a triple naming an item never read drops its pair
        bool bChangedAlways = false;        // items from placeholders are marked changed too
    };

    virtual ~DataLegacyReader();
    DataLegacyReader(const DataLegacyReader &) = delete;
    DataLegacyReader &operator=(const DataLegacyReader &) = delete;

    void commit();

    // Why the file was unsupported, for the log.
    QString reason() const { return strReason; }
    // Placeholders left out because their content was not found.
    int missingCount() const { return nMissing; }

protected:
    // minFileItemBytes / minDirItemBytes: the smallest item record of the
    // family's file and folder modes (fileMode tells which the collection is).
    DataLegacyReader(Data &data, const QString &path, const DataFileProgress &progress, qint64 minItemBytes);

    // in stands right after the magic.
    Result readWith(QDataStream &in, const Rules &rules);

    // One item record, as the version stores it.
    virtual void readItem(QDataStream &in, Node *item);
    // A family's section between the pairs and the links (none by default).
    virtual Result readExtra(QDataStream &in);
    // Files an item in the family's own indexes (after the locked filing,
    // before its path index entry).
    virtual void indexItem(Node *item);
    // After every item is filed and indexed.
    virtual void afterCommit(const QList<Node *> &items);

    Result unsupported(const QString &why);
    bool step(int i);
    bool badCount(const QDataStream &in, qint32 count, qint64 minBytes) const;
    int keptIndex(int storedId) const;

    Data &rData;
    QString strPath;
    const DataFileProgress &rProgress;
    int nMode;
    int nCount = 0;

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

    Result readItems(QDataStream &in);
    Result readPairs(QDataStream &in);
    Result readLinks(QDataStream &in);
    // Keeps or drops one item read from the file.
    void take(std::unique_ptr<Node> item);
    bool isWanted(const Node *item) const;
    void link(int pairIndex, int item);
    QList<int> pairsInOrder() const;
    void assignIds();

    Rules rules;
    qint64 nMinItemBytes;
    QString strReason;

    std::unique_ptr<DataFileCacheUse> pCacheUse;
    bool bLoadSafe = false;

    qint64 nTotal = 0;
    QString strBase;
    QSet<int> sCollectionIds;
    QSet<QString> sReadPaths;         // accepted by this read
    std::vector<Kept> vKept;          // in record order
    QHash<int, int> hByStored;        // stored id -> the last kept item with it
    QSet<int> sSkipped;               // stored ids of dropped items
    int nMissing = 0;
    std::vector<Pair> vPairs;         // in record order
    std::map<int, int> mPairByStored; // stored pair id -> index (a later record replaces)
    QList<int> lFirstLinked;          // pair indexes in the order of their first link
    QList<int> lFinalIds;             // per kept item
};
