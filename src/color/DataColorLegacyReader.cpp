#include "color/DataColorLegacyReader.h"

#include "app/AuxPath.h"
#include "app/AuxStream.h"
#include "app/IniMng.h"
#include "color/DataColor.h"
#include "color/DataColorLegacyAccess.h"
#include "core/DataFile.h"
#include "core/DataFileAccess.h"
#include "core/DataFileCache.h"
#include "core/DataMode.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "core/NodeColorDir.h"
#include "core/NodeColorFile.h"
#include "core/NodeFactory.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QPair>

#include <algorithm>
#include <climits>

namespace {

// The smallest records: an item is a qint32 id, a null path, an empty
// histogram (folders: two empty lists) and a qint8 level; a pair a qint32
// id, a null text and a qint8 level.
constexpr qint64 minFileItemBytes = 13;
constexpr qint64 minDirItemBytes = 17;
constexpr qint64 minPairBytes = 9;
constexpr qint64 tripleBytes = 12;
constexpr qint64 incidenceBytes = 8;

} // namespace

DataColorLegacyReader::DataColorLegacyReader(DataColor &data, const QString &path,
                                             const DataFileProgress &progress)
    : rData(data), strPath(path), rProgress(progress), nMode(modeId(&data))
{
}

DataColorLegacyReader::~DataColorLegacyReader() = default;

DataColorLegacyReader::Result DataColorLegacyReader::unsupported(const QString &why)
{
    strReason = why;
    return Result::Unsupported;
}

void DataColorLegacyReader::checkCache()
{
    baKey = dataFileCacheKey(strPath);
    const QString own = rData.ownCacheDir();
    const QString fileCache = rData.cacheDir(baKey);
    bUseCache = isDataFileSigValid(fileCache, strPath);
    bMoveCache = bUseCache && absoluteCleanPath(own) != absoluteCleanPath(fileCache);
    // A collection without a cache folder of its own takes the file's, but
    // only once the file has been read.
    bAdoptKey = rData.isCacheKeyEmpty();
    if (bAdoptKey)
        bMoveCache = false;
    if (bUseCache)
        pCache = std::make_unique<DataCacheRecords>(fileCache, nMode);
}

bool DataColorLegacyReader::step(int i)
{
    if (i % 16 != 0)
        return true;
    if (rProgress.isStopped && rProgress.isStopped())
        return false;
    if (pFormat->bTotal && rProgress.value)
        rProgress.value(nCount);
    return true;
}

bool DataColorLegacyReader::badCount(const QDataStream &in, qint32 count, qint64 minBytes) const
{
    return in.status() != QDataStream::Ok || count < 0
           || AuxStream::countTooLarge(in, quint32(count), minBytes);
}

DataColorLegacyReader::Result DataColorLegacyReader::read(QDataStream &in,
                                                          const DataColorLegacyFormat &format)
{
    pFormat = &format;
    if (!std::unique_ptr<Node>(createNode(nMode)))
        return unsupported(QStringLiteral("no item class for mode %1").arg(nMode));
    checkCache();
    {
        const DataFileAccess::Fields f = DataFileAccess::fields(rData);
        QMutexLocker lock(&f.mutex);
        for (const Node *n : f.sNs)
            sCollectionIds.insert(n->nId);
    }
    bLoadSafe = IniMng::getBool(LOAD_SAFE);

    if (format.bTotal) {
        qint32 total = 0;
        in >> total;
        nTotal = qMax(0, total);
        if (rProgress.range)
            rProgress.range(0, int(nTotal));
    }
    in >> strBase;
    if (in.status() != QDataStream::Ok || strBase.contains(QChar(0)))
        return unsupported(QStringLiteral("head"));
    if (!strBase.isEmpty() && !QFileInfo::exists(strBase))
        strBase = repairedDirBase(strPath, strBase);

    Result r = readItems(in);
    if (r == Result::Done)
        r = readPairs(in);
    if (r == Result::Done)
        r = readLinks(in);
    if (r == Result::Done)
        assignIds();
    return r;
}

// ---- items ----

void DataColorLegacyReader::readItem(QDataStream &in, Node *item) const
{
    if (!pFormat->bCells) {
        item->read(in);
    } else if (auto *file = dynamic_cast<NodeColorFile *>(item)) {
        file->readLegacy(in);
    } else if (auto *dir = dynamic_cast<NodeColorDir *>(item)) {
        dir->readLegacy(in);
    } else {
        in.setStatus(QDataStream::ReadCorruptData);
    }
}

DataColorLegacyReader::Result DataColorLegacyReader::readItems(QDataStream &in)
{
    qint32 n = 0;
    in >> n;
    if (badCount(in, n, nMode == 4 ? minFileItemBytes : minDirItemBytes))
        return unsupported(QStringLiteral("item count %1").arg(n));
    for (qint32 i = 0; i < n; ++i) {
        if (!step(i))
            return Result::Stopped;
        std::unique_ptr<Node> item(createNode(nMode));
        readItem(in, item.get());
        if (in.status() != QDataStream::Ok)
            return unsupported(QStringLiteral("item record %1").arg(i));
        take(std::move(item));
        ++nCount;
    }
    return Result::Done;
}

void DataColorLegacyReader::take(std::unique_ptr<Node> item)
{
    const int storedId = item->nId;
    bool placeholder = false;
    if (pFormat->bPlaceholders && item->strPath.isEmpty()) {
        // Its content is in the file's cache folder, as the collection that
        // saved it held it. In the collection's own folder an id it holds is
        // that item already.
        const bool ownAndHeld = bUseCache && !bMoveCache && sCollectionIds.contains(storedId);
        const bool twice = hByStored.contains(storedId);
        item.reset();
        if (bUseCache && !ownAndHeld && !twice)
            item = pCache->take(storedId);
        if (item && (item->strPath.isEmpty() || featureCount(item.get()) == 0))
            item.reset();
        if (!item && !ownAndHeld && !twice)
            ++nMissing;
        if (item)
            item->strPath = absoluteCleanPath(item->strPath);
        placeholder = true;
    } else if (!item->strPath.isEmpty() && !item->strPath.contains(QChar(0))) {
        item->strPath = loadedItemPath(strBase, item->strPath);
    }
    if (!item || !isWanted(item.get())) {
        sSkipped.insert(storedId);
        return;
    }
    item->nId = storedId;
    // Its content is in memory now, wherever it was read from.
    item->bChanged = true;
    sReadPaths.insert(item->strPath);
    hByStored.insert(storedId, int(vKept.size()));
    vKept.push_back(Kept{std::move(item), storedId, placeholder});
}

bool DataColorLegacyReader::isWanted(const Node *item) const
{
    // No file has an empty name or one holding a NUL; names from the file
    // are joined to the folder by every later edit.
    const QString &path = item->strPath;
    if (path.isEmpty() || path.contains(QChar(0)) || !hasSafeItemNames(item))
        return false;
    // One item per path: the path index and the KD-tree hold one entry each.
    if (sReadPaths.contains(path) || rData.containsPath(path))
        return false;
    return !bLoadSafe || QFileInfo::exists(path);
}

int DataColorLegacyReader::keptIndex(int storedId) const
{
    if (sSkipped.contains(storedId))
        return -1;
    return hByStored.value(storedId, -1);
}

// ---- pairs and links ----

DataColorLegacyReader::Result DataColorLegacyReader::readPairs(QDataStream &in)
{
    qint32 m = 0;
    in >> m;
    if (badCount(in, m, minPairBytes))
        return unsupported(QStringLiteral("pair count %1").arg(m));
    for (qint32 i = 0; i < m; ++i) {
        if (!step(i))
            return Result::Stopped;
        auto e = std::make_unique<Edge>();
        e->readEdgeLegacy(in);
        if (in.status() != QDataStream::Ok)
            return unsupported(QStringLiteral("pair record %1").arg(i));
        mPairByStored[e->nId] = int(vPairs.size());
        vPairs.push_back(Pair{std::move(e), {}});
        ++nCount;
    }
    return Result::Done;
}

void DataColorLegacyReader::link(int pairIndex, int item)
{
    Pair &p = vPairs[size_t(pairIndex)];
    if (p.items.contains(item))
        return;
    if (p.items.isEmpty())
        lFirstLinked.append(pairIndex);
    p.items.append(item);
}

DataColorLegacyReader::Result DataColorLegacyReader::readLinks(QDataStream &in)
{
    const bool triples = pFormat->bTriples;
    qint32 n = 0;
    in >> n;
    if (badCount(in, n, triples ? tripleBytes : incidenceBytes))
        return unsupported(QStringLiteral("link count %1").arg(n));
    for (qint32 i = 0; i < n; ++i) {
        if (!step(i))
            return Result::Stopped;
        qint32 pairId = 0, a = 0, b = 0;
        if (triples)
            in >> pairId >> a >> b;
        else
            in >> a >> pairId;
        if (in.status() != QDataStream::Ok)
            return unsupported(QStringLiteral("link %1").arg(i));
        ++nCount;
        auto it = mPairByStored.find(pairId);
        if (it == mPairByStored.end())
            continue;
        Pair &p = vPairs[size_t(it->second)];
        if (triples) {
            if (p.closed || !p.items.isEmpty())
                continue; // filed or gone already
            const int ka = keptIndex(a), kb = keptIndex(b);
            if (ka < 0 || kb < 0) {
                p.closed = true; // the pair goes with its dropped or unknown item
                continue;
            }
            if (ka == kb)
                continue;
            link(it->second, ka);
            link(it->second, kb);
        } else {
            const int k = keptIndex(a);
            if (k >= 0)
                link(it->second, k);
        }
    }
    return Result::Done;
}

QList<int> DataColorLegacyReader::pairsInOrder() const
{
    QList<int> order;
    if (pFormat->bTriples) {
        order = lFirstLinked;
    } else {
        for (const auto &entry : mPairByStored)
            order.append(entry.second);
    }
    // A pair joins two items (one filed under one or three items is shown
    // nowhere and breaks the pair lookups), and two items have one pair.
    QList<int> kept;
    QSet<QPair<int, int>> ends;
    for (int i : std::as_const(order)) {
        const Pair &p = vPairs[size_t(i)];
        if (p.closed || p.items.size() != 2)
            continue;
        const QPair<int, int> key(qMin(p.items.at(0), p.items.at(1)), qMax(p.items.at(0), p.items.at(1)));
        if (ends.contains(key))
            continue;
        ends.insert(key);
        kept.append(i);
    }
    return kept;
}

// ---- ids ----

void DataColorLegacyReader::assignIds()
{
    const DataFileAccess::Fields f = DataFileAccess::fields(rData);
    int next;
    {
        QMutexLocker lock(&f.mutex);
        next = f.uniNID;
    }
    QSet<int> used = sCollectionIds;
    lFinalIds.fill(-1, qsizetype(vKept.size()));
    if (pFormat->bKeepIds) {
        // A stored id is kept unless the collection or an earlier item of the
        // file has it; new ids go around every kept one.
        for (size_t i = 0; i < vKept.size(); ++i) {
            const int id = vKept[i].storedId;
            if (id >= 0 && id < INT_MAX && !used.contains(id)) {
                used.insert(id);
                lFinalIds[qsizetype(i)] = id;
            }
        }
    }
    for (qsizetype i = 0; i < lFinalIds.size(); ++i) {
        if (lFinalIds.at(i) >= 0)
            continue;
        while (used.contains(next))
            ++next;
        lFinalIds[i] = next;
        used.insert(next);
    }
}

// ---- commit ----

void DataColorLegacyReader::commit()
{
    const DataFileAccess::Fields f = DataFileAccess::fields(rData);
    const QList<int> pairs = pairsInOrder();
    QList<Node *> items;
    {
        QMutexLocker lock(&f.mutex);
        for (size_t i = 0; i < vKept.size(); ++i) {
            Node *n = vKept[i].item.release();
            n->nId = lFinalIds.at(qsizetype(i));
            f.uniNID = qMax(f.uniNID, n->nId + 1);
            f.sNs.append(n);
            items.append(n);
        }
        vKept.clear();
        for (int k : pairs) {
            Pair &p = vPairs[size_t(k)];
            Edge *e = p.edge.release();
            e->nId = f.uniEID++;
            f.sEs.append(e);
            f.mNEs.insert(items.at(p.items.at(0)), e);
            f.mNEs.insert(items.at(p.items.at(1)), e);
        }
        f.bEdgeSorted = false;
        f.strDirBase = strBase;
        if (bAdoptKey && f.baCacheKey.isEmpty())
            f.baCacheKey = baKey;
    }
    vPairs.clear();

    if (pFormat->bTotal && rProgress.range)
        rProgress.range(0, int(qMin<qint64>(nTotal + items.size(), INT_MAX)));
    KDTreeColor &tree = DataColorLegacyAccess::treeOf(rData);
    for (int i = 0; i < items.size(); ++i) {
        if (i % 16 == 0 && pFormat->bTotal && rProgress.value)
            rProgress.value(nCount);
        Node *n = items.at(i);
        // The tree takes its own mutex and then the base mutex.
        tree.insert(n, &rData);
        QMutexLocker lock(&f.mutex);
        f.mPathNode.insert(n->strPath, n);
        ++nCount;
    }
}
