#pragma once
// Reads a data file of version "6_0" or "5_0" (layout in DataFile.h) into a
// collection, in two steps:
//
//   read()    parses the whole file and decides which items and pairs join,
//             without changing the collection (only an empty cache key is
//             replaced by the file's key at once, before the magic is
//             checked). Every record is checked; a count the file cannot
//             hold, a record cut short, a duplicate item id, a negative one
//             or bytes after the last triple make the file unsupported, and
//             then nothing of it is taken (the mode header read into the
//             settings is put back as it was).
//   commit()  files what was decided: the items at the end of sNs (ids
//             already taken are renumbered), the pairs at the end of sEs
//             under both of their items, the path index, the mode's key
//             index (Data::buildIndex) and the pair order. It does not look
//             at the stop request: once begun, the collection ends complete.
//
// Items left out: duplicates of a path already held (or read earlier from the
// same file), vanished paths while LOAD_SAFE is on, folder or group items
// with names that leave their folder, and placeholders whose content is not
// found in the file's cache folder. A pair is left out with either of its
// items; triples naming an unknown pair or item, or one item twice, place
// nothing.
#include "core/DataFileWriter.h" // DataFileProgress

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <unordered_map>
#include <memory>
#include <vector>

class Data;
class DataCacheRecords;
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
    enum class Result { Done, Stopped, Unsupported };

    DataFileReader(Data &data, const QString &path, const DataFileFormat &format,
                   const DataFileProgress &progress);
    // Frees everything read and not committed.
    ~DataFileReader();
    DataFileReader(const DataFileReader &) = delete;
    DataFileReader &operator=(const DataFileReader &) = delete;

    Result read(QIODevice *device);
    void commit();

    // Why the file was unsupported, for the log.
    QString reason() const { return strReason; }

private:
    // A pair placed by its triple, with its two kept items.
    struct Placed
    {
        std::unique_ptr<Edge> pEdge;
        Node *pA;
        Node *pB;
    };

    void checkCache();
    Result readBody(QDataStream &in, bool complete);
    Result readItems(QDataStream &in, bool complete);
    Result readPairs(QDataStream &in);
    Result readTriples(QDataStream &in);
    bool stepItem(int i);
    bool stepSection(int i);
    Result unsupported(const QString &why);
    // Keeps or drops one item read from the file.
    bool take(std::unique_ptr<Node> item);
    bool isWanted(Node *item);

    Data &rData;
    QString strPath;
    DataFileFormat format;
    const DataFileProgress &rProgress;
    int nMode;
    QString strReason;

    bool bUseCache = false;
    bool bMoveCache = false;
    bool bLoadSafe = false;
    std::unique_ptr<DataCacheRecords> pCache;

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
    // File pair id -> pair, until a triple places or discards it.
    std::unordered_map<int, std::unique_ptr<Edge>> mPairs;
    std::vector<Placed> vPlaced;
};
