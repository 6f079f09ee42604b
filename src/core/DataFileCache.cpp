/*
 * Keeps a collection's paged-out blocks together with the data file they are saved to or loaded
 * from. A save builds a complete folder beside the final one, renames it into place in swapIn and
 * makes it the collection's own in commit; without commit, the destructor puts the former state
 * back. For reading, one class loads a whole folder and gives its records away by id, another
 * keeps just the last block looked up. A load first decides from the ".sig" file whether the
 * folder can be used at all.
 */
#include "core/DataFileCache.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "app/ProgramDir.h"
#include "core/Data.h"
#include "core/DataCacheFolder.h"
#include "core/DataFile.h"
#include "core/DataFileAccess.h"
#include "core/Node.h"
#include "core/NodeList.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <typeinfo>

namespace {

bool isBlockFileName(const QString &name)
{
    // isProgramFileName accepts ".sig" too, which holds a path and no records.
    return name != QLatin1String(".sig") && DataCacheFolder::isProgramFileName(name);
}

bool exists(const QString &path)
{
    const QFileInfo info(path);
    // QFileInfo::exists follows links and is false for a dangling one, yet such a link still
    // occupies the name and would block a rename.
    return info.exists() || info.isSymLink();
}

// Only the program's own folders are replaced; an empty one may be too.
bool isReplaceable(const QString &dir)
{
    const QFileInfo info(dir);
    const bool empty = info.isDir() && !info.isSymLink()
                       && QDir(dir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System
                                            | QDir::NoDotAndDotDot);
    return empty || isMarkedProgramDir(dir);
}

bool discardFolder(const QString &dir, QString *error)
{
    // A missing folder counts as discarded; an existing one is removed only after isReplaceable
    // has agreed.
    if (!exists(dir) || (isReplaceable(dir) && removeDirRecursive(dir)))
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
    // Only the records nobody took are left here; taken ones belong to their callers.
    qDeleteAll(hRecords);
}

void DataCacheRecords::readAll()
{
    // Set before reading, so a folder without usable blocks is not scanned again at each take.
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
            // The first record of an id wins. Files come in name order, which is text order: "10"
            // is read before "2".
            if (hRecords.contains(n->nId))
                delete n;
            else
                hRecords.insert(n->nId, n);
        }
    }
}

// The caller owns the result. A second call with the same id gives null, as does an unknown id.
std::unique_ptr<Node> DataCacheRecords::take(int id)
{
    if (!bRead)
        readAll();
    return std::unique_ptr<Node>(hRecords.take(id));
}

DataPagedItems::DataPagedItems(Data &data, int mode) : rData(data), nMode(mode) {}

DataPagedItems::~DataPagedItems() = default;

// The result stays owned by vRecords and is valid only until a call for an item of another block
// replaces them.
const Node *DataPagedItems::find(const Node *stored)
{
    int size = 0;
    {
        const DataFileAccess::Fields f = DataFileAccess::fields(rData);
        QMutexLocker lock(&f.mutex);
        size = f.nCacheBlock;
    }
    // Besides the division by zero, this stops negative ids: integer division rounds towards zero,
    // so -5 / 100 would name block 0.
    if (size < 1 || stored->nId < 0)
        return nullptr;
    // With 100 items to a block, id 250 lies in block 2.
    const int block = stored->nId / size;
    if (block != nBlock) {
        // Remembered even when the read fails, so further items of a bad block get null without
        // reading it again.
        nBlock = block;
        vRecords.clear();
        QList<Node *> records;
        const bool ok = rData.readPagedBlock(stored, &records);
        for (Node *n : records)
            vRecords.emplace_back(n);
        if (!ok)
            vRecords.clear();
    }
    for (const std::unique_ptr<Node> &n : vRecords) {
        // An equal id is not enough: the record must also be of the same class as the stored item.
        if (n->nId == stored->nId && typeid(*n) == typeid(*stored))
            return n.get();
    }
    return nullptr;
}

// Each of the key and the folder paths is computed from the one before, so the class must declare
// these members in this order.
DataCacheSave::DataCacheSave(Data &data, const QString &dataPath)
    : rData(data), strDataPath(dataPath), baKey(dataFileCacheKey(dataPath)),
      strKeyDir(data.cacheDir(baKey)),
      strNewDir(strKeyDir + QStringLiteral(".new")), strOldDir(strKeyDir + QStringLiteral(".old"))
{
}

DataCacheSave::~DataCacheSave()
{
    restore();
}

bool DataCacheSave::swapIn(QString *error)
{
    // With all items in memory no folder is touched and no flag is set, which leaves restore
    // nothing to undo.
    if (!hasPagedOutItems(rData))
        return true;
    // Leftovers of a save that was cut off are the program's and go first;
    // a folder under the key that is not the program's stops the save.
    if (!discardFolder(strNewDir, error) || !discardFolder(strOldDir, error))
        return false;
    const bool keyExists = exists(strKeyDir);
    if (keyExists && !isReplaceable(strKeyDir)) {
        *error = QStringLiteral("cannot replace %1").arg(strKeyDir);
        return false;
    }
    // Set before the first step that creates anything, so that restore also removes a half-filled
    // folder.
    bMade = true;
    if (!DataCacheFolder::prepare(IniMng::getString(CACHE_MEM_PATH), strNewDir, error)
        || !rData.copyPagedBlocks(strNewDir, error))
        return false;
    if (!writeDataFileSig(strNewDir, strDataPath)) {
        *error = QStringLiteral("cannot write %1").arg(dataFileSigPath(strNewDir));
        return false;
    }
    // The rename does not replace, so the old folder has to leave the key first. Each flag is set
    // only after its rename succeeded, and restore undoes just those steps.
    if (keyExists) {
        if (!Platform::renameNoReplace(strKeyDir, strOldDir)) {
            *error = QStringLiteral("cannot set %1 aside").arg(strKeyDir);
            return false;
        }
        bOldAside = true;
    }
    if (!Platform::renameNoReplace(strNewDir, strKeyDir)) {
        *error = QStringLiteral("cannot move %1 to %2").arg(strNewDir, strKeyDir);
        return false;
    }
    bSwapped = true;
    return true;
}

void DataCacheSave::commit()
{
    // Turns the restore call of the destructor into a no-op.
    bDone = true;
    {
        const DataFileAccess::Fields f = DataFileAccess::fields(rData);
        QMutexLocker lock(&f.mutex);
        f.baCacheKey = baKey;
    }
    // A failure costs only disk space; discardFolder in a later swapIn for this path tries again.
    if (bOldAside && !removeDirRecursive(strOldDir))
        LogMng::warning(QStringLiteral("cannot remove %1").arg(strOldDir));
}

void DataCacheSave::restore()
{
    if (bDone)
        return;
    bDone = true;
    // Undone in reverse order: the key must be free before the old folder can be renamed back to
    // it.
    if (bSwapped && !Platform::renameNoReplace(strKeyDir, strNewDir)) {
        // The folder was made by this save: it must not stay under the key.
        if (!removeDirRecursive(strKeyDir))
            LogMng::warning(QStringLiteral("cannot remove %1").arg(strKeyDir));
    }
    if (bOldAside && !Platform::renameNoReplace(strOldDir, strKeyDir))
        LogMng::warning(QStringLiteral("cannot put %1 back to %2").arg(strOldDir, strKeyDir));
    if (bMade && !removeDirRecursive(strNewDir))
        LogMng::warning(QStringLiteral("cannot remove %1").arg(strNewDir));
}

bool isDataFileCacheFolder(const QString &dir)
{
    QFile sig(dataFileSigPath(dir));
    if (!sig.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString path = QString::fromLocal8Bit(sig.readLine(4 * 4096)).trimmed();
    // The path read from the folder must lead back to it: a copy under another name fails the key
    // comparison. A dir ending in a slash fails too, since its fileName is empty.
    return !path.isEmpty() && QFileInfo(path).isFile()
           && QString::fromLatin1(dataFileCacheKey(path)) == QFileInfo(dir).fileName()
           && isDataFileSigValid(dir, path);
}

DataFileCacheUse::DataFileCacheUse(const Data &data, const QString &dataPath, int mode)
    : baKey(dataFileCacheKey(dataPath))
{
    const QString fileCache = data.cacheDir(baKey);
    bUseCache = isDataFileSigValid(fileCache, dataPath);
    bMoveCache = bUseCache && absoluteCleanPath(data.ownCacheDir()) != absoluteCleanPath(fileCache);
    // A collection without a cache folder of its own takes the file's, but
    // only once the file has been read whole.
    bAdoptKey = data.isCacheKeyEmpty();
    // Overrides the path comparison above, so a load never both moves and adopts.
    if (bAdoptKey)
        bMoveCache = false;
    // Stays null when the ".sig" check failed. Creating it reads no block; the first take does.
    if (bUseCache)
        pCache = std::make_unique<DataCacheRecords>(fileCache, mode);
}
