#pragma once
// What the data-file threads do with cache folders: the records of items
// whose content lives in block files, and the cache step of a cache save.
//
// Block files are node-list files named by block number (item id divided by
// the block size of the collection that wrote them). A data file's cache
// folder may have been written with another block size than the loading
// collection's, so a load looks its placeholders up by id in every block file
// of the folder; a save looks up its own paged-out items in their own block.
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

// The cache step of a cache save: the collection's cache folder goes under
// the key of dataPath, carrying the blocks it has on disk (a folder already
// standing under that key belongs to the file being replaced and is discarded
// first, when it is the program's), the collection takes that key, and the
// folder gets its ".sig". False with a reason when the collection has items
// on disk and the folder could not be moved, made or signed; the key changes
// only once the folder is in its place.
bool tieCacheFolder(Data &data, const QString &dataPath, QString *error);
