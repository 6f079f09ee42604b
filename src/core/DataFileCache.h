#pragma once
// What the data-file threads do with cache folders: the records of items
// whose content lives in block files, and the cache step of a cache save.
//
// Block files are node-list files named by block number (item id divided by
// the block size of the collection that wrote them). A data file's cache
// folder may have been written with another block size than the loading
// collection's, so a load looks its placeholders up by id in every block file
// of the folder; a complete save reads its own paged-out items from the
// files the collection wrote them to.
#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class Data;
class Node;

// The records of every block file of one cache folder, read on first use.
class DataCacheRecords
{
public:
    DataCacheRecords(const QString &dir, int mode);
    ~DataCacheRecords();
    DataCacheRecords(const DataCacheRecords &) = delete;
    DataCacheRecords &operator=(const DataCacheRecords &) = delete;

    // The record of item id (same class as the mode's items), handed over;
    // null when no block file holds it.
    std::unique_ptr<Node> take(int id);

private:
    void readAll();

    QString strDir;
    int nMode;
    bool bRead = false;
    QHash<int, Node *> hRecords; // owned
};

// Whether a data file being read may take item contents from its cache
// folder (the folder's signature names this file), whether that folder is
// another than the collection's own (contents then move), and whether the
// collection, having no cache folder of its own, adopts the file's key once
// the file has been read.
struct DataFileCacheUse
{
    DataFileCacheUse(const Data &data, const QString &dataPath, int mode);

    QByteArray baKey;
    bool bAdoptKey = false;
    bool bUseCache = false;
    bool bMoveCache = false;
    std::unique_ptr<DataCacheRecords> pCache; // set when bUseCache
};

// The content of a collection's own items whose block is on disk, read from
// their block file; the last block read is kept (items come in block order).
class DataPagedItems
{
public:
    DataPagedItems(Data &data, int mode);
    ~DataPagedItems();
    DataPagedItems(const DataPagedItems &) = delete;
    DataPagedItems &operator=(const DataPagedItems &) = delete;

    // The stored record of a paged-out item; null when its block file does
    // not hold it.
    const Node *find(const Node *stored);

private:
    Data &rData;
    int nMode;
    int nBlock = -1;
    std::vector<std::unique_ptr<Node>> vRecords;
};

// The cache step of a cache save. The folder under the data file's key
// belongs to that file: a failure at any step leaves the previous file's
// folder exactly as it was, and the collection keeps its blocks where they
// are (the folder gets copies).
//   swapIn()   builds the new folder beside the key folder (copies of the
//              collection's blocks on disk, checked, and the ".sig"), sets
//              the key folder aside and puts the new one in its place;
//   then the caller replaces the data file, and on success calls
//   commit()   the collection takes the key, the previous folder goes;
//   or else
//   restore()  the previous folder is put back (also done by the destructor
//              when commit() was not called).
// A collection without blocks on disk writes every item in full: it needs no
// folder, and swapIn() touches nothing.
class DataCacheSave
{
public:
    DataCacheSave(Data &data, const QString &dataPath);
    ~DataCacheSave();
    DataCacheSave(const DataCacheSave &) = delete;
    DataCacheSave &operator=(const DataCacheSave &) = delete;

    bool swapIn(QString *error);
    void commit();
    void restore();

private:
    Data &rData;
    QString strDataPath;
    QByteArray baKey;
    QString strKeyDir;
    QString strNewDir; // built here, then renamed to strKeyDir
    QString strOldDir; // the previous key folder while set aside
    bool bMade = false;
    bool bOldAside = false;
    bool bSwapped = false;
    bool bDone = false;
};

// A key folder that a data file refers to: its ".sig" names an existing
// data file whose key is the folder's name and is not older than that file.
// Cleaning never deletes in such a folder.
bool isDataFileCacheFolder(const QString &dir);
