#include "bin/DataBinLegacyReader.h"

#include "app/AuxPath.h"
#include "app/AuxStream.h"
#include "app/IniMng.h"
#include "bin/BinKeyIndex.h"
#include "bin/DataBinLegacyAccess.h"
#include "core/Data.h"
#include "core/DataFile.h"
#include "core/DataFileAccess.h"
#include "core/DataFileCache.h"
#include "core/DataMode.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "core/NodeBinFile.h"
#include "core/NodeFactory.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <climits>

namespace {

// The smallest records: an item is a qint32 id, a null path, a null digest
// (folders: two empty lists) and a qint8 level; a pair a qint32 id, a null
// text and a qint8 level.
constexpr qint64 minFileItemBytes = 13;
constexpr qint64 minDirItemBytes = 17;
constexpr qint64 minPairBytes = 9;
constexpr qint64 digestEntryBytes = 8;
constexpr qint64 tripleBytes = 12;
constexpr qint64 incidenceBytes = 8;

// The byte file mode's items are file records; the folder modes' folder records.
bool isFileMode(int mode)
{
    return mode == 1;
}

} // namespace

DataBinLegacyReader::DataBinLegacyReader(Data &data, const QString &path, const DataFileProgress &progress)
    : rData(data), strPath(path), rProgress(progress), nMode(modeId(&data))
{
}

DataBinLegacyReader::~DataBinLegacyReader() = default;

DataBinLegacyReader::Result DataBinLegacyReader::unsupported(const QString &why)
{
    strReason = why;
    return Result::Unsupported;
}

void DataBinLegacyReader::checkCache()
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

bool DataBinLegacyReader::step(int i)
{
    if (i % 16 != 0)
        return true;
    if (rProgress.isStopped())
        return false;
    if (pFormat->bTotal)
        rProgress.value(nCount);
    return true;
}

bool DataBinLegacyReader::badCount(const QDataStream &in, qint32 count, qint64 minBytes)
{
    return in.status() != QDataStream::Ok || count < 0 || AuxStream::countTooLarge(in, quint32(count), minBytes);
}

DataBinLegacyReader::Result DataBinLegacyReader::read(QDataStream &in, const DataBinLegacyFormat &format)
{
    pFormat = &format;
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
        rProgress.range(0, int(nTotal));
    }
    in >> strBase;
    if (in.status() != QDataStream::Ok)
        return unsupported(QStringLiteral("head"));
    if (strBase.contains(QChar(0)))
        return unsupported(QStringLiteral("base folder"));
    if (format.bRepairBase && !strBase.isEmpty() && !QFileInfo::exists(strBase))
        strBase = repairedDirBase(strPath, strBase);

    Result r = readItems(in);
    if (r == Result::Done)
        r = readPairs(in);
    if (r == Result::Done)
        r = readDigests(in);
    if (r == Result::Done)
        r = readLinks(in);
    if (r == Result::Done)
        assignIds();
    return r;
}

// ---- items ----

DataBinLegacyReader::Result DataBinLegacyReader::readItems(QDataStream &in)
{
    qint32 n = 0;
    in >> n;
    if (badCount(in, n, isFileMode(nMode) ? minFileItemBytes : minDirItemBytes))
        return unsupported(QStringLiteral("item count %1").arg(n));
    for (qint32 i = 0; i < n; ++i) {
        if (!step(i))
            return Result::Stopped;
        std::unique_ptr<Node> item(createNode(nMode));
        if (!item)
            return unsupported(QStringLiteral("no item class for mode %1").arg(nMode));
        item->read(in);
        if (in.status() != QDataStream::Ok)
            return unsupported(QStringLiteral("item record %1").arg(i));
        take(std::move(item));
        ++nCount;
    }
    return Result::Done;
}

void DataBinLegacyReader::take(std::unique_ptr<Node> item)
{
    const int storedId = item->nId;
    const DataBinLegacyFormat &fmt = *pFormat;
    bool placeholder = false;
    if (fmt.bPlaceholders && item->strPath.isEmpty()) {
        // Its content is in the file's cache folder, as the collection that
        // saved it held it.
        // In the collection's own folder an id it holds is that item already.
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
    } else if (!item->strPath.contains(QChar(0))) {
        // Every version's paths are made clean and absolute, as the current
        // files store and read them, so that a path is one item whatever
        // spelling the file used.
        item->strPath = loadedItemPath(strBase, item->strPath);
    }
    if (!item || !isWanted(item.get())) {
        sSkipped.insert(storedId);
        return;
    }
    item->nId = storedId;
    item->bChanged = !placeholder;
    sReadPaths.insert(item->strPath);
    hByStored.insert(storedId, int(vKept.size()));
    vKept.push_back(Kept{std::move(item), storedId, placeholder});
}

bool DataBinLegacyReader::isWanted(const Node *item) const
{
    // No file has an empty name or one holding a NUL; names from the file
    // are joined to the folder by every later edit.
    const QString &path = item->strPath;
    if (path.isEmpty() || path.contains(QChar(0)) || !hasSafeItemNames(item))
        return false;
    // One item per path: the path index and the data files hold no more.
    if (sReadPaths.contains(path) || rData.containsPath(path))
        return false;
    if (!pFormat->bLoadSafe || !bLoadSafe)
        return true;
    if (!QFileInfo::exists(path))
        return false;
    return !pFormat->bSafeNeedsKey || featureCount(item) > 0;
}

int DataBinLegacyReader::keptIndex(int storedId) const
{
    if (sSkipped.contains(storedId))
        return -1;
    return hByStored.value(storedId, -1);
}

// ---- pairs and digest entries ----

DataBinLegacyReader::Result DataBinLegacyReader::readPairs(QDataStream &in)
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
        mPairByStored[e->nId] = int(vPairs.size()); // a later record of the id replaces the earlier
        vPairs.push_back(Pair{std::move(e), {}});
        ++nCount;
    }
    return Result::Done;
}

DataBinLegacyReader::Result DataBinLegacyReader::readDigests(QDataStream &in)
{
    qint32 n = 0;
    in >> n;
    if (badCount(in, n, digestEntryBytes))
        return unsupported(QStringLiteral("digest count %1").arg(n));
    for (qint32 i = 0; i < n; ++i) {
        if (!step(i))
            return Result::Stopped;
        QByteArray digest;
        qint32 id = 0;
        in >> digest >> id;
        if (in.status() != QDataStream::Ok)
            return unsupported(QStringLiteral("digest entry %1").arg(i));
        ++nCount;
        const int k = keptIndex(id);
        // An unreadable file's empty digest is no key (never a duplicate).
        if (k >= 0 && !digest.isEmpty())
            lDigests.append({digest, k});
    }
    return Result::Done;
}

// ---- links ----

void DataBinLegacyReader::link(int pairIndex, int item)
{
    Pair &p = vPairs[size_t(pairIndex)];
    if (p.items.contains(item))
        return;
    if (p.items.isEmpty())
        lFirstLinked.append(pairIndex);
    p.items.append(item);
}

DataBinLegacyReader::Result DataBinLegacyReader::readLinks(QDataStream &in)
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
            continue; // padding, or a pair that was never read
        Pair &p = vPairs[size_t(it->second)];
        if (triples) {
            if (p.closed || !p.items.isEmpty())
                continue; // filed or deleted already
            if (sSkipped.contains(a) || sSkipped.contains(b)) {
                p.closed = true; // the pair goes with its dropped item
                continue;
            }
            const int ka = keptIndex(a), kb = keptIndex(b);
            if (ka < 0 || kb < 0 || ka == kb)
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

QList<int> DataBinLegacyReader::pairsInOrder() const
{
    QList<int> order;
    switch (pFormat->order) {
    case DataBinLegacyFormat::FirstLink:
        order = lFirstLinked;
        break;
    case DataBinLegacyFormat::StoredId:
        for (const auto &entry : mPairByStored)
            order.append(entry.second);
        break;
    case DataBinLegacyFormat::Record:
        for (int i = 0; i < int(vPairs.size()); ++i)
            order.append(i);
        break;
    }
    // A pair joins two items: one filed under a single item (its other end
    // was dropped) would be shown nowhere and saved again for ever.
    // A second pair between the same two items (a damaged file) is dropped.
    QList<int> kept;
    QSet<QPair<int, int>> ends;
    for (int i : std::as_const(order)) {
        const Pair &p = vPairs[size_t(i)];
        if (p.closed || p.items.size() != 2)
            continue;
        const QPair<int, int> key(qMin(p.items.at(0), p.items.at(1)),
                                  qMax(p.items.at(0), p.items.at(1)));
        if (ends.contains(key))
            continue;
        ends.insert(key);
        kept.append(i);
    }
    return kept;
}

// ---- ids ----

void DataBinLegacyReader::assignIds()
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

void DataBinLegacyReader::commit()
{
    const DataFileAccess::Fields f = DataFileAccess::fields(rData);
    BinKeyIndex *mFN = DataBinLegacyAccess::of(rData).mFN;
    const QList<int> pairs = pairsInOrder();

    // The path index: by stored id, a later item of a path replacing an
    // earlier one.
    QList<int> byStored;
    for (int i = 0; i < int(vKept.size()); ++i)
        byStored.append(i);
    std::stable_sort(byStored.begin(), byStored.end(),
                     [this](int a, int b) { return vKept[size_t(a)].storedId < vKept[size_t(b)].storedId; });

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

    if (mFN) {
        for (const auto &entry : std::as_const(lDigests))
            mFN->insertUnique(entry.first, items.at(entry.second));
    }

    if (pFormat->bRangeBeforePathIndex)
        rProgress.range(0, int(qMin<qint64>(nTotal + items.size(), INT_MAX)));
    for (int i = 0; i < byStored.size(); ++i) {
        if (i % 16 == 0 && pFormat->bTotal)
            rProgress.value(nCount);
        Node *n = items.at(byStored.at(i));
        QMutexLocker lock(&f.mutex);
        f.mPathNode.insert(n->strPath, n);
        ++nCount;
    }
}
