#include "core/DataFileCache.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "core/Data.h"
#include "core/DataCacheFolder.h"
#include "core/DataFile.h"
#include "core/DataFileAccess.h"
#include "core/Node.h"
#include "core/NodeList.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

#include <typeinfo>

namespace {

bool isBlockFileName(const QString &name)
{
    return name != QLatin1String(".sig") && DataCacheFolder::isProgramFileName(name);
}

// A folder under the key being taken belongs to the file being replaced.
// Only the program's own folders are removed; an empty one goes too.
bool discardFolder(const QString &dir, QString *error)
{
    const QFileInfo info(dir);
    if (!info.exists() && !info.isSymLink())
        return true;
    const bool empty = info.isDir() && !info.isSymLink()
                       && QDir(dir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System
                                            | QDir::NoDotAndDotDot);
    if ((empty || isMarkedProgramDir(dir)) && removeDirRecursive(dir))
        return true;
    *error = QStringLiteral("cannot replace %1").arg(dir);
    return false;
}

bool hasPagedOutItems(const Data &data)
{
    const int n = data.nodeCount(SetS);
    for (int i = 0; i < n; ++i) {
        if (!data.isBlockResident(data.nodeAt(i, SetS)))
            return true;
    }
    return false;
}

} // namespace

DataCacheRecords::DataCacheRecords(const QString &dir, int mode) : strDir(dir), nMode(mode) {}

DataCacheRecords::~DataCacheRecords()
{
    qDeleteAll(hRecords);
}

void DataCacheRecords::readAll()
{
    bRead = true;
    const QFileInfoList files =
        QDir(strDir).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &f : files) {
        if (!isBlockFileName(f.fileName()))
            continue;
        QList<Node *> records;
        if (!loadNodeList(records, f.absoluteFilePath(), nMode))
            continue; // a damaged block supplies nothing
        for (Node *n : records) {
            if (hRecords.contains(n->nId))
                delete n;
            else
                hRecords.insert(n->nId, n);
        }
    }
}

std::unique_ptr<Node> DataCacheRecords::take(int id)
{
    if (!bRead)
        readAll();
    return std::unique_ptr<Node>(hRecords.take(id));
}

DataPagedItems::DataPagedItems(Data &data, int mode) : rData(data), nMode(mode) {}

DataPagedItems::~DataPagedItems() = default;

const Node *DataPagedItems::find(const Node *stored)
{
    int size = 0;
    {
        const DataFileAccess::Fields f = DataFileAccess::fields(rData);
        QMutexLocker lock(&f.mutex);
        size = f.nCacheBlock;
    }
    if (size < 1 || stored->nId < 0)
        return nullptr;
    const int block = stored->nId / size;
    if (block != nBlock) {
        nBlock = block;
        vRecords.clear();
        QList<Node *> records;
        if (loadNodeList(records, rData.cacheBlockFile(block), nMode)) {
            for (Node *n : records)
                vRecords.emplace_back(n);
        }
    }
    for (const std::unique_ptr<Node> &n : vRecords) {
        if (n->nId == stored->nId && typeid(*n) == typeid(*stored))
            return n.get();
    }
    return nullptr;
}

bool tieCacheFolder(Data &data, const QString &dataPath, QString *error)
{
    // Only what the collection has on disk needs the folder: without it the
    // data file holds every item in full, and the folder is tied on a best
    // effort. A folder that holds none of the collection's items (another
    // data file's cache) is left where it is.
    const bool paged = hasPagedOutItems(data);
    const QByteArray key = dataFileCacheKey(dataPath);
    const QString oldDir = data.ownCacheDir();
    const QString newDir = data.cacheDir(key);
    bool ok = true;
    if (absoluteCleanPath(oldDir) != absoluteCleanPath(newDir)) {
        ok = discardFolder(newDir, error);
        if (ok && paged && !moveDir(oldDir, newDir)) {
            *error = QStringLiteral("cannot move %1 to %2").arg(oldDir, newDir);
            ok = false;
        }
        if (ok) {
            const DataFileAccess::Fields f = DataFileAccess::fields(data);
            QMutexLocker lock(&f.mutex);
            f.baCacheKey = key;
        }
    }
    ok = ok && DataCacheFolder::prepare(IniMng::getString(CACHE_MEM_PATH), newDir, error);
    if (ok && !writeDataFileSig(newDir, dataPath)) {
        *error = QStringLiteral("cannot write %1").arg(dataFileSigPath(newDir));
        ok = false;
    }
    return ok || !paged;
}
