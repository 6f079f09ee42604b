#include "core/DataLegacyReader.h"

#include "app/AuxPath.h"
#include "app/AuxStream.h"
#include "app/IniMng.h"
#include "core/Data.h"
#include "core/DataFile.h"
#include "core/DataFileAccess.h"
#include "core/DataFileCache.h"
#include "core/DataMode.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "core/NodeFactory.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QPair>

#include <climits>

namespace {

// The smallest pair record: a qint32 id, a null text and a qint8 level; a
// link a pair id and one item id, or (triples) a pair id and two item ids.
constexpr qint64 minPairBytes = 9;
constexpr qint64 tripleBytes = 12;
constexpr qint64 incidenceBytes = 8;

} // namespace

DataLegacyReader::DataLegacyReader(Data &data, const QString &path, const DataFileProgress &progress,
                                   qint64 minItemBytes)
    : rData(data), strPath(path), rProgress(progress), nMode(modeId(&data)), nMinItemBytes(minItemBytes)
{
}

DataLegacyReader::~DataLegacyReader() = default;

DataLegacyReader::Result DataLegacyReader::unsupported(const QString &why)
{
    strReason = why;
    return Result::Unsupported;
}

bool DataLegacyReader::step(int i)
{
    if (i % 16 != 0)
        return true;
    if (rProgress.isStopped && rProgress.isStopped())
        return false;
    if (rules.bTotal && rProgress.value)
        rProgress.value(nCount);
    return true;
}

bool DataLegacyReader::badCount(const QDataStream &in, qint32 count, qint64 minBytes) const
{
    return in.status() != QDataStream::Ok || count < 0 || AuxStream::countTooLarge(in, quint32(count), minBytes);
}

DataLegacyReader::Result DataLegacyReader::readWith(QDataStream &in, const Rules &r)
{
    rules = r;
    if (!std::unique_ptr<Node>(createNode(nMode)))
        return unsupported(QStringLiteral("no item class for mode %1").arg(nMode));
    pCacheUse = std::make_unique<DataFileCacheUse>(rData, strPath, nMode);
    {
        const DataFileAccess::Fields f = DataFileAccess::fields(rData);
        QMutexLocker lock(&f.mutex);
        for (const Node *n : f.sNs)
            sCollectionIds.insert(n->nId);
    }
    bLoadSafe = IniMng::getBool(LOAD_SAFE);

    if (rules.bTotal) {
        qint32 total = 0;
        in >> total;
        nTotal = qMax(0, total);
        if (rProgress.range)
            rProgress.range(0, int(nTotal));
    }
    in >> strBase;
    if (in.status() != QDataStream::Ok)
        return unsupported(QStringLiteral("head"));
    if (strBase.contains(QChar(0)))
        return unsupported(QStringLiteral("base folder"));
    if (rules.bRepairBase && !strBase.isEmpty() && !QFileInfo::exists(strBase))
        strBase = repairedDirBase(strPath, strBase);

    Result res = readItems(in);
    if (res == Result::Done)
        res = readPairs(in);
    if (res == Result::Done)
        res = readExtra(in);
    if (res == Result::Done)
        res = readLinks(in);
    if (res == Result::Done)
        assignIds();
    return res;
}

// ---- items ----

void DataLegacyReader::readItem(QDataStream &in, Node *item)
{
    item->read(in);
}

DataLegacyReader::Result DataLegacyReader::readItems(QDataStream &in)
{
    qint32 n = 0;
    in >> n;
    if (badCount(in, n, nMinItemBytes))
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

void DataLegacyReader::take(std::unique_ptr<Node> item)
{
    const int storedId = item->nId;
    bool placeholder = false;
    if (rules.bPlaceholders && item->strPath.isEmpty()) {
        // Its content is in the file's cache folder, as the collection that
        // saved it held it. In the collection's own folder an id it holds is
        // that item already.
        const bool ownAndHeld = pCacheUse->bUseCache && !pCacheUse->bMoveCache && sCollectionIds.contains(storedId);
        const bool twice = hByStored.contains(storedId);
        item.reset();
        if (pCacheUse->bUseCache && !ownAndHeld && !twice)
            item = pCacheUse->pCache->take(storedId);
        if (item && (item->strPath.isEmpty() || featureCount(item.get()) == 0))
            item.reset();
        if (!item && !ownAndHeld && !twice)
            ++nMissing;
        if (item)
            item->strPath = absoluteCleanPath(item->strPath);
        placeholder = true;
    } else if (!item->strPath.isEmpty() && !item->strPath.contains(QChar(0))) {
        // Every version's paths are made clean and absolute, as the current
        // files store and read them, so that a path is one item whatever
        // spelling the file used. An empty path stays empty (it would name
        // the base folder).
        item->strPath = loadedItemPath(strBase, item->strPath);
    }
    if (!item || !isWanted(item.get())) {
        sSkipped.insert(storedId);
        return;
    }
    item->nId = storedId;
    item->bChanged = rules.bChangedAlways || !placeholder;
    sReadPaths.insert(item->strPath);
    hByStored.insert(storedId, int(vKept.size()));
    vKept.push_back(Kept{std::move(item), storedId, placeholder});
}

bool DataLegacyReader::isWanted(const Node *item) const
{
    // No file has an empty name or one holding a NUL; names from the file
    // are joined to the folder by every later edit.
    const QString &path = item->strPath;
    if (path.isEmpty() || path.contains(QChar(0)) || !hasSafeItemNames(item))
        return false;
    // One item per path: the path index, the family's indexes and the data
    // files hold no more.
    if (sReadPaths.contains(path) || rData.containsPath(path))
        return false;
    if (!rules.bLoadSafe || !bLoadSafe)
        return true;
    if (!QFileInfo::exists(path))
        return false;
    return !rules.bSafeNeedsKey || featureCount(item) > 0;
}

int DataLegacyReader::keptIndex(int storedId) const
{
    if (sSkipped.contains(storedId))
        return -1;
    return hByStored.value(storedId, -1);
}

DataLegacyReader::Result DataLegacyReader::readExtra(QDataStream &)
{
    return Result::Done;
}

// ---- pairs and links ----

DataLegacyReader::Result DataLegacyReader::readPairs(QDataStream &in)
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

void DataLegacyReader::link(int pairIndex, int item)
{
    Pair &p = vPairs[size_t(pairIndex)];
    if (p.items.contains(item))
        return;
    if (p.items.isEmpty())
        lFirstLinked.append(pairIndex);
    p.items.append(item);
}

DataLegacyReader::Result DataLegacyReader::readLinks(QDataStream &in)
{
    const bool triples = rules.bTriples;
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
                continue; // filed or gone already
            const int ka = keptIndex(a), kb = keptIndex(b);
            const bool dropped = sSkipped.contains(a) || sSkipped.contains(b);
            if (dropped || (rules.bUnknownEndClosesPair && (ka < 0 || kb < 0))) {
                p.closed = true; // the pair goes with its dropped item
                continue;
            }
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

QList<int> DataLegacyReader::pairsInOrder() const
{
    QList<int> order;
    switch (rules.order) {
    case FirstLink:
        order = lFirstLinked;
        break;
    case StoredId:
        for (const auto &entry : mPairByStored)
            order.append(entry.second);
        break;
    case Record:
        for (int i = 0; i < int(vPairs.size()); ++i)
            order.append(i);
        break;
    }
    // A pair joins two items: one filed under one or three items is shown
    // nowhere, breaks the pair lookups and would be saved again for ever.
    // A second pair between the same two items (a damaged file) is dropped.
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

void DataLegacyReader::assignIds()
{
    const DataFileAccess::Fields f = DataFileAccess::fields(rData);
    int next;
    {
        QMutexLocker lock(&f.mutex);
        next = f.uniNID;
    }
    QSet<int> used = sCollectionIds;
    lFinalIds.fill(-1, qsizetype(vKept.size()));
    if (rules.bKeepIds) {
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

void DataLegacyReader::indexItem(Node *) {}

void DataLegacyReader::afterCommit(const QList<Node *> &) {}

void DataLegacyReader::commit()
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
        if (pCacheUse->bAdoptKey && f.baCacheKey.isEmpty())
            f.baCacheKey = pCacheUse->baKey;
    }
    vPairs.clear();

    if (rules.bRangeBeforeIndex && rProgress.range)
        rProgress.range(0, int(qMin<qint64>(nTotal + items.size(), INT_MAX)));
    // Paths are distinct (isWanted), so the order of filing does not matter
    // to the path index; the family's indexes get the record order.
    for (int i = 0; i < items.size(); ++i) {
        if (i % 16 == 0 && rules.bTotal && rProgress.value)
            rProgress.value(nCount);
        Node *n = items.at(i);
        indexItem(n);
        QMutexLocker lock(&f.mutex);
        f.mPathNode.insert(n->strPath, n);
        ++nCount;
    }
    afterCommit(items);
}
