// Paged storage of a collection: blocks of own items are written to block
// files in the view's paging folder and emptied while memory is short, and
// read back into the same objects when the collection returns to memory.
//
// A block is the set of own items whose id divided by the block size is the
// block number; the file is named by that number. The collection remembers
// which objects it wrote into each file, in file order, where it put the file
// and a digest of it, so a block is read back from where it really is (the
// collection's key may change meanwhile) into exactly the objects it came
// from (ids with gaps or out of list order do not matter), and a file that
// was changed or damaged meanwhile is recognised. Such a file is kept on disk
// and reported; its items are removed from the collection, never left empty.
//
// The blocks always go to the paging folder ("_default"), never to a key
// folder: a key folder holds the copies a cache save made for its data file,
// and nothing done to the live collection (paging in, paging out again,
// cleaning, clearing) may change what that file loads.
#include "core/Data.h"

#include "app/AuxStream.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "core/DataCacheFolder.h"
#include "core/DataFileCache.h"
#include "core/Node.h"
#include "core/NodeFactory.h"
#include "core/NodeList.h"
#include "core/NodeRecord.h"
#include "platform/FileSystem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QSet>

#include <climits>
#include <memory>
#include <typeinfo>

namespace {

// A few blocks always stay in memory.
constexpr int residentBlocksKept = 4;

QByteArray fileDigest(const QString &path, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    if (!*ok)
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    *ok = hash.addData(&f);
    return hash.result();
}

// The file holds exactly what was written for its block.
bool isWrittenBlock(const QString &file, const QByteArray &digest)
{
    bool ok = false;
    return fileDigest(file, &ok) == digest && ok;
}

QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString cacheRoot()
{
    return IniMng::getString(CACHE_MEM_PATH);
}

} // namespace

QString Data::cacheDir(const QByteArray &key) const
{
    const QString name = key.isEmpty() ? QStringLiteral("_default") : QString::fromLatin1(key);
    return cacheRoot() + QLatin1Char('/') + QString::number(nCacheNo) + QLatin1Char('/') + name;
}

QString Data::ownCacheDir() const
{
    return cacheDir(baCacheKey);
}

QString Data::pagingDir() const
{
    return cacheDir(QByteArray());
}

QString Data::cacheBlockFile(int block) const
{
    return pagingDir() + QLatin1Char('/') + QString::number(block);
}

void Data::removeCacheBlockFile(int block)
{
    if (!isMarkedProgramDir(pagingDir()))
        return;
    const QString path = cacheBlockFile(block);
    const QFileInfo info(path);
    if (info.isFile() && !info.isSymLink())
        QFile::remove(path);
}

int Data::blockOf(const Node *n) const
{
    if (!n || n->nId < 0 || nCacheBlock < 1)
        return -1;
    return n->nId / nCacheBlock;
}

bool Data::isBlockResident(const Node *n) const
{
    QMutexLocker lock(&mutex);
    auto it = mCachePaged.constFind(blockOf(n));
    return it == mCachePaged.constEnd() || !it->lNodes.contains(const_cast<Node *>(n));
}

QStringList Data::pagingErrors() const
{
    QMutexLocker lock(&mutex);
    return lPagingErrors;
}

bool Data::setPagedMode(bool paged)
{
    if (!paged)
        return pageIn();
    QMutexLocker lock(&mutex);
    lPagingErrors.clear();
    bOnMemory = false;
    // The block size may change only while no block is on disk: the blocks
    // written are found by it.
    if (mCachePaged.isEmpty())
        nCacheBlock = qMax(1, IniMng::getInt(N_CACHE_BLOCK));
    mCacheBlock.clear();
    lCacheLru.clear();
    nCacheMem = 0;
    // Only blocks whose id range has been handed out completely: items filed
    // later never join a block that may go to disk.
    QMap<int, qint64> bytes;
    for (const Node *n : sNs) {
        const int b = blockOf(n);
        if (b < 0 || mCachePaged.contains(b) || qint64(b + 1) * nCacheBlock > uniNID)
            continue;
        bytes[b] += n->memorySize();
    }
    for (auto it = bytes.cbegin(); it != bytes.cend(); ++it) {
        mCacheBlock.insert(it.key(), int(qMin<qint64>(it.value(), INT_MAX)));
        nCacheMem += it.value();
        lCacheLru.prepend(it.key());
    }
    return evictPages();
}

bool Data::evictPages()
{
    const quint64 limit = IniMng::getUInt64(CACHE_APP_MAX_SIZE);
    QHash<int, QList<Node *>> members;
    bool listed = false;
    while (lCacheLru.size() > residentBlocksKept) {
        if (quint64(qMax<qint64>(0, nEdgeMem + nCacheMem)) <= limit)
            return true;
        const int b = lCacheLru.takeLast();
        if (!listed) {
            for (Node *n : sNs) {
                const int c = blockOf(n);
                if (mCacheBlock.contains(c))
                    members[c].append(n);
            }
            listed = true;
        }
        const QList<Node *> run = members.value(b);
        PagedBlock paged;
        if (!writeBlock_unlock(b, run, &paged))
            return false; // b stays registered, its items keep their content
        nCacheMem -= mCacheBlock.take(b);
        for (Node *n : run)
            n->clear();
        paged.lNodes = run;
        mCachePaged.insert(b, paged);
    }
    return true;
}

bool Data::writeBlock_unlock(int block, const QList<Node *> &nodes, PagedBlock *paged)
{
    const QString file = cacheBlockFile(block);
    const QString failed = QStringLiteral("ERR Failed Write File %1").arg(file);
    QString why;
    if (!DataCacheFolder::prepare(cacheRoot(), pagingDir(), &why)) {
        lPagingErrors << failed + QStringLiteral(" (") + why + QLatin1Char(')');
        return false;
    }
    const int mode = modeId(this);
    const std::unique_ptr<Node> probe(createNode(mode));
    if (!probe) {
        lPagingErrors << failed + QStringLiteral(" (no item class for this collection)");
        return false;
    }
    QList<Node *> items = nodes;
    bool ok = saveNodeList(items, file);
    // The items are emptied only once their file has been read back and found
    // to hold exactly their records.
    QList<Node *> back;
    ok = ok && loadNodeList(back, file, mode) && back.size() == nodes.size();
    for (int i = 0; ok && i < nodes.size(); ++i) {
        ok = typeid(*back.at(i)) == typeid(*nodes.at(i))
            && NodeRecord::bytesOf(*back.at(i)) == NodeRecord::bytesOf(*nodes.at(i));
    }
    qDeleteAll(back);
    if (ok)
        paged->baDigest = fileDigest(file, &ok);
    if (!ok) {
        QFile::remove(file);
        lPagingErrors << failed;
        return false;
    }
    paged->strFile = absoluteClean(file);
    return true;
}

QList<Node *> Data::readBlock_unlock(const PagedBlock &paged)
{
    QList<Node *> back;
    if (!isWrittenBlock(paged.strFile, paged.baDigest)
        || !loadNodeList(back, paged.strFile, modeId(this)))
        return paged.lNodes;

    // Records are matched to their objects by id, in file order.
    QList<Node *> lost;
    QList<bool> used(back.size(), false);
    for (Node *n : paged.lNodes) {
        int j = 0;
        while (j < back.size()
               && (used.at(j) || back.at(j)->nId != n->nId || typeid(*back.at(j)) != typeid(*n)))
            ++j;
        if (j == back.size()) {
            lost << n;
            continue;
        }
        used[j] = true;
        const QByteArray record = NodeRecord::bytesOf(*back.at(j));
        QDataStream in(record);
        AuxStream::setup(in);
        n->read(in);
        if (in.status() != QDataStream::Ok || NodeRecord::bytesOf(*n) != record)
            lost << n;
        n->bChanged = false;
    }
    qDeleteAll(back);
    return lost;
}

bool Data::pageIn()
{
    QList<Node *> lost;
    {
        QMutexLocker lock(&mutex);
        lPagingErrors.clear();
        bOnMemory = true;
        for (auto it = mCachePaged.cbegin(); it != mCachePaged.cend(); ++it) {
            const QString &file = it->strFile;
            const QList<Node *> missing = readBlock_unlock(it.value());
            if (missing.isEmpty()) {
                QFile::remove(file);
                continue;
            }
            // The file stays for whoever wants to look at it.
            lPagingErrors << QStringLiteral("ERR Failed Read File %1 (%2 items removed)")
                                 .arg(file)
                                 .arg(missing.size());
            lost << missing;
        }
        mCachePaged.clear();
        mCacheBlock.clear();
        lCacheLru.clear();
        nCacheMem = 0;
    }
    // Items without content must not stay: the mode removes them from its key
    // index (taking its own mutex, then the base one); what the mode leaves
    // filed is unfiled here.
    for (Node *n : lost) {
        removeNode(n);
        {
            QMutexLocker lock(&mutex);
            if (sNs.contains(n) || sNq.contains(n))
                unfileNode_unlock(n);
        }
        retireNode(n);
    }
    return lost.isEmpty();
}

void Data::forgetPagedNode_unlock(Node *n)
{
    auto it = mCachePaged.find(blockOf(n));
    if (it == mCachePaged.end() || !it->lNodes.removeOne(n))
        return;
    if (it->lNodes.isEmpty()) {
        QFile::remove(it->strFile);
        mCachePaged.erase(it);
    }
}

void Data::dropPagedBlocks_unlock()
{
    for (const PagedBlock &paged : std::as_const(mCachePaged))
        QFile::remove(paged.strFile);
    mCachePaged.clear();
}

void Data::dropPagedBlocks()
{
    QMutexLocker lock(&mutex);
    dropPagedBlocks_unlock();
}

void Data::clearCache()
{
    QMutexLocker lock(&mutex);
    clearCacheFolder_unlock(pagingDir());
}

void Data::clearAllCache()
{
    QMutexLocker lock(&mutex);
    clearCacheFolder_unlock(cacheRoot() + QLatin1Char('/') + QString::number(nCacheNo));
}

void Data::clearCacheFolder_unlock(const QString &dir)
{
    mCacheBlock.clear();
    lCacheLru.clear();
    nCacheMem = 0;
    // The files of blocks on disk hold the only copy of their items.
    QSet<QString> keep;
    for (const PagedBlock &paged : std::as_const(mCachePaged))
        keep.insert(paged.strFile);
    // A key folder that a data file still refers to is that file's.
    DataCacheFolder::clearFiles(
        dir, [&keep](const QString &path) { return keep.contains(absoluteClean(path)); },
        [](const QString &folder) { return isDataFileCacheFolder(folder); });
}

bool Data::copyPagedBlocks(const QString &dir, QString *error) const
{
    QMutexLocker lock(&mutex);
    for (auto it = mCachePaged.cbegin(); it != mCachePaged.cend(); ++it) {
        const QString to = dir + QLatin1Char('/') + QString::number(it.key());
        if (!Platform::copyFile(it->strFile, to, false)) {
            *error = QStringLiteral("cannot copy %1 to %2").arg(it->strFile, to);
            return false;
        }
        if (!isWrittenBlock(to, it->baDigest)) {
            QFile::remove(to);
            *error = QStringLiteral("%1 is not the block that was written").arg(it->strFile);
            return false;
        }
    }
    return true;
}

bool Data::readPagedBlock(const Node *n, QList<Node *> *records) const
{
    QMutexLocker lock(&mutex);
    auto it = mCachePaged.constFind(blockOf(n));
    if (it == mCachePaged.constEnd() || !it->lNodes.contains(const_cast<Node *>(n)))
        return false;
    return isWrittenBlock(it->strFile, it->baDigest)
           && loadNodeList(*records, it->strFile, modeId(this));
}
