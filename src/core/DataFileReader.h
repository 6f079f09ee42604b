#pragma once
// Reads a data file of version "6_0" or "5_0" (layout in DataFile.h) into a
// collection, in two steps:
//
//   read()    parses the whole file and decides which items and pairs join,
//             without changing the collection. Every record is checked; a
//             count the file cannot hold, a record cut short, a duplicate
//             item id, a negative one or bytes after the last triple make the
//             file damaged, and then nothing of it is taken (what the mode
//             header changed is put back, Data::keepHeader, also for a read
//             that is never committed). A stop, a
//             foreign magic or damage leave the collection as it was, its
//             cache key included.
//   commit()  files what was decided: the items at the end of sNs (ids
//             already taken are renumbered), the pairs at the end of sEs
//             under both of their items, the path index, the mode's key
//             index (Data::buildIndex), the pair order and, when the
//             collection has no cache key yet, the file's key. It does not
//             look at the stop request: once begun, the collection ends
//             complete.
//
// Items left out: duplicates of a path already held (or read earlier from the
// same file), vanished paths while LOAD_SAFE is on, paths holding a NUL,
// folder or group items with names that leave their folder, and placeholders
// whose content is not found in the file's cache folder (counted as
// missing). An item with a path but no fingerprint takes its content from the
// file's cache folder when that holds it, else it is kept as stored. A pair is
// left out with either of its items; triples naming an unknown pair or item,
// or one item twice, place nothing, and a second pair between the same two
// items is dropped.
#include "core/DataFileWriter.h" // DataFileProgress

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>
#include <unordered_map>
#include <memory>
#include <vector>

class Data;
struct DataFileCacheUse;
class Edge;
class Node;

struct DataFileFormat
{
    QString strVersion;            // "6_0" or "5_0"
    bool bLegacyPairText;          // pair text as QString (readEdgeLegacy)
    bool bFullNeedsFeature;        // a full item has a path and a fingerprint
    bool bStopBeforeEveryItem;     // else only before a progress signal
    bool bRangeBeforePathIndex;    // (count, total + kept) before the path pass

    static DataFileFormat version6();
    static DataFileFormat version5();
};

class DataFileReader
{
public:
    // Foreign: the magic is not this reader's (another mode or version, or
    // no data file); Damaged: the rest cannot be read whole.
    enum class Result { Done, Stopped, Foreign, Damaged };

    DataFileReader(Data &data, const QString &path, const DataFileFormat &format,
                   const DataFileProgress &progress);
    // Frees everything read and not committed, and puts back the mode
    // header of a read that was not committed.
    ~DataFileReader();
    DataFileReader(const DataFileReader &) = delete;
    DataFileReader &operator=(const DataFileReader &) = delete;

    Result read(QIODevice *device);
    void commit();

    // Why the file was refused, for the log.
    QString reason() const { return strReason; }
    // Placeholders left out because their content was not found.
    int missingCount() const { return nMissing; }

private:
    // A pair placed by its triple, with its two kept items.
    struct Placed
    {
        std::unique_ptr<Edge> pEdge;
        Node *pA;
        Node *pB;
    };

    Result readBody(QDataStream &in, bool complete);
    Result readItems(QDataStream &in, bool complete);
    Result readPairs(QDataStream &in);
    Result readTriples(QDataStream &in);
    bool stepItem(int i);
    bool stepSection(int i);
    Result unsupported(const QString &why);
    void restoreHeader();
    // Keeps or drops one item read from the file.
    bool take(std::unique_ptr<Node> item);
    bool isWanted(Node *item);
    // The item's record in the file's cache folder, checked; null when the
    // folder is not usable or holds no sound record of it.
    std::unique_ptr<Node> cachedRecord(int fileId);

    Data &rData;
    QString strPath;
    DataFileFormat format;
    const DataFileProgress &rProgress;
    int nMode;
    QString strReason;
    // Set from reading the mode header until the commit.
    std::function<void()> fRestoreHeader;

    std::unique_ptr<DataFileCacheUse> pCacheUse;
    bool bLoadSafe = false;

    qint64 nTotal = 0;
    int nCount = 0;
    QString strBase;
    QSet<int> sTaken;
    int nNextId = 0;
    QSet<QString> sKeptPaths;
    std::vector<std::unique_ptr<Node>> vKept; // in file order
    QList<int> lKeptFileIds;                  // the same order
    QMap<int, Node *> mKept;                  // file id -> item, for the key index
    QHash<int, Node *> hKept;                 // the same, for the lookups
    QHash<int, int> hFinalId;                 // file id -> id in the collection
    QSet<int> sDropped;
    int nMissing = 0;
    // File pair id -> pair, until a triple places or discards it.
    std::unordered_map<int, std::unique_ptr<Edge>> mPairs;
    std::vector<Placed> vPlaced;
    QSet<QPair<Node *, Node *>> sPlacedEnds; // both orders
};
