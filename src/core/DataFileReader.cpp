/*
 * Turns one data file into items and pairs owned by the reader, then files them into the
 * collection in a second step. The read runs strictly in file order: magic, complete flag, mode
 * header, items, pairs, triples. Each item is settled as soon as it is read, but a pair waits in
 * mPairs until a triple names its two ends, and then moves to vPlaced. Ids from the file stay the
 * lookup keys throughout; the final ids in hFinalId are written only by commit(), which expects a
 * read() that returned Done.
 */
#include "core/DataFileReader.h"

#include "app/AuxPath.h"
#include "app/AuxStream.h"
#include "app/IniMng.h"
#include "core/Data.h"
#include "core/DataFile.h"
#include "core/DataFileAccess.h"
#include "core/DataFileCache.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "core/NodeFactory.h"

#include <QBuffer>
#include <QDataStream>
#include <QFileInfo>
#include <QMutexLocker>

#include <climits>
#include <utility>

namespace {

// The smallest records: an item is qint32 id, a null path and qint8 level; a
// pair qint32 id, a null text and qint8 level; a triple three qint32.
constexpr qint64 minItemBytes = 9;
constexpr qint64 minPairBytes = 9;
constexpr qint64 tripleBytes = 12;

// The status is tested first because a failed read leaves the count at 0, which would pass for an
// empty section. The size check comes before the loop: 1000 pairs, for example, need at least 9000
// more bytes.
bool badCount(const QDataStream &in, qint32 count, qint64 minBytes)
{
    return in.status() != QDataStream::Ok || count < 0
           || AuxStream::countTooLarge(in, quint32(count), minBytes);
}

} // namespace

DataFileFormat DataFileFormat::version6()
{
    return DataFileFormat{QStringLiteral("6_0"), false, true, true, true};
}

DataFileFormat DataFileFormat::version5()
{
    return DataFileFormat{QStringLiteral("5_0"), true, false, false, false};
}

// The progress object is held by reference, so it has to outlive the reader.
DataFileReader::DataFileReader(Data &data, const QString &path, const DataFileFormat &fmt,
                               const DataFileProgress &progress)
    : rData(data), strPath(path), format(fmt), rProgress(progress), nMode(modeId(&data))
{
}

DataFileReader::~DataFileReader()
{
    // A read that was not committed (stopped before the commit, or left by
    // an exception) takes nothing, its header included.
    restoreHeader();
}

void DataFileReader::restoreHeader()
{
    // The member is emptied before the call, so a failed read() followed by the destructor puts
    // the header back once, not twice.
    if (const std::function<void()> restore = std::exchange(fRestoreHeader, nullptr))
        restore();
}

DataFileReader::Result DataFileReader::unsupported(const QString &why)
{
    strReason = why;
    return Result::Damaged;
}

DataFileReader::Result DataFileReader::read(QIODevice *device)
{
    pCacheUse = std::make_unique<DataFileCacheUse>(rData, strPath, nMode);
    {
        // These ids and the next free number are a snapshot. The ids handed out in take() stay
        // unique only if nobody else adds items before commit().
        const DataFileAccess::Fields f = DataFileAccess::fields(rData);
        QMutexLocker lock(&f.mutex);
        for (const Node *n : f.sNs)
            sTaken.insert(n->nId);
        nNextId = f.uniNID;
    }
    QString magic;
    if (!readDataFileMagic(device, &magic) || magic != dataFileMagic(nMode, format.strVersion)) {
        strReason = QStringLiteral("magic \"%1\"").arg(magic.left(64));
        return Result::Foreign;
    }

    QDataStream in(device);
    AuxStream::setup(in);
    bool complete = false;
    in >> complete;
    if (in.status() != QDataStream::Ok)
        return unsupported(QStringLiteral("no complete flag"));
    // This has to come before readHeader(), which already changes the collection; from here on,
    // leaving without commit() undoes that change.
    fRestoreHeader = rData.keepHeader();
    rData.readHeader(in);
    // Read once, so that all items of the file are judged by the same setting.
    bLoadSafe = IniMng::getBool(LOAD_SAFE);

    Result r = in.status() == QDataStream::Ok ? readBody(in, complete)
                                               : unsupported(QStringLiteral("mode header"));
    if (r == Result::Done && (in.status() != QDataStream::Ok || !in.atEnd()))
        r = unsupported(QStringLiteral("bytes after the last triple"));
    if (r != Result::Done)
        restoreHeader();
    return r;
}

DataFileReader::Result DataFileReader::readBody(QDataStream &in, bool complete)
{
    // The total serves only the progress range, so a negative one is raised to 0 instead of
    // refusing the file.
    qint32 total = 0;
    in >> total >> strBase;
    if (in.status() != QDataStream::Ok)
        return unsupported(QStringLiteral("head"));
    if (strBase.contains(QChar(0)))
        return unsupported(QStringLiteral("base folder"));
    nTotal = qMax(0, total);
    rProgress.range(0, int(nTotal));
    // The base folder is settled before the first item, because take() resolves stored paths
    // against it, and commit() hands the same value to the collection.
    if (!strBase.isEmpty() && !QFileInfo::exists(strBase))
        strBase = repairedDirBase(strPath, strBase);

    Result r = readItems(in, complete);
    if (r == Result::Done)
        r = readPairs(in);
    if (r == Result::Done)
        r = readTriples(in);
    return r;
}

// At i = 17 a version 6 read still looks at the stop request, while a version 5 read goes straight
// on; both send progress at 0, 16, 32 and so on. The last check catches a stop that arrives during
// the progress call.
bool DataFileReader::stepItem(int i)
{
    if (format.bStopBeforeEveryItem && rProgress.isStopped())
        return false;
    if (i % 16 != 0)
        return true;
    if (!format.bStopBeforeEveryItem && rProgress.isStopped())
        return false;
    rProgress.value(nCount);
    return !rProgress.isStopped();
}

bool DataFileReader::stepSection(int i)
{
    if (i % 16 != 0)
        return true;
    if (rProgress.isStopped())
        return false;
    rProgress.value(nCount);
    return true;
}

DataFileReader::Result DataFileReader::readItems(QDataStream &in, bool complete)
{
    qint32 n = 0;
    in >> n;
    // Items of a save that is not complete carry one more byte, the resident flag, so their
    // smallest size is 10 instead of 9.
    if (badCount(in, n, minItemBytes + (complete ? 0 : 1)))
        return unsupported(QStringLiteral("item count %1").arg(n));
    for (qint32 i = 0; i < n; ++i) {
        if (!stepItem(i))
            return Result::Stopped;
        std::unique_ptr<Node> item(createNode(nMode));
        if (!item)
            return unsupported(QStringLiteral("no item class for mode %1").arg(nMode));
        // The flag has to be consumed so that the item record behind it lines up; its value is not
        // used.
        bool resident = true;
        if (!complete)
            in >> resident; // content decides, as for complete files
        item->read(in);
        if (in.status() != QDataStream::Ok)
            return unsupported(QStringLiteral("item record %1").arg(i));
        if (!take(std::move(item)))
            return Result::Damaged;
        ++nCount;
    }
    return Result::Done;
}

// Returns false only for a bad id, with the reason set; a dropped item still returns true. Every
// accepted id ends in hKept or sDropped, which is how a repeated id is noticed.
bool DataFileReader::take(std::unique_ptr<Node> item)
{
    const int fileId = item->nId;
    if (fileId < 0 || hKept.contains(fileId) || sDropped.contains(fileId)) {
        unsupported(QStringLiteral("item id %1").arg(fileId));
        return false;
    }
    if (item->strPath.contains(QChar(0))) {
        sDropped.insert(fileId); // no file has such a name
        return true;
    }
    if (item->strPath.isEmpty()) {
        // A placeholder: its content is in the file's cache folder, as the
        // collection that saved it held it (absolute path). In the
        // collection's own folder an id it holds is that item already.
        const bool ownAndHeld = pCacheUse->bUseCache && !pCacheUse->bMoveCache && sTaken.contains(fileId);
        item = ownAndHeld ? nullptr : cachedRecord(fileId);
        // An item the collection already holds is not missing, so it is dropped without being
        // counted.
        if (!item && !ownAndHeld)
            ++nMissing;
    } else if (format.bFullNeedsFeature && featureCount(item.get()) == 0) {
        // No fingerprint: the cache folder may hold the item's content; an
        // item of a file that could not be read is kept as it was saved.
        const bool ownAndHeld = pCacheUse->bUseCache && !pCacheUse->bMoveCache && sTaken.contains(fileId);
        std::unique_ptr<Node> cached = ownAndHeld ? nullptr : cachedRecord(fileId);
        if (cached)
            item = std::move(cached);
        else
            item->strPath = loadedItemPath(strBase, item->strPath);
    } else {
        item->strPath = loadedItemPath(strBase, item->strPath);
    }
    // The dropped id is remembered so that readTriples() can discard the pairs that use it.
    if (!item || !isWanted(item.get())) {
        sDropped.insert(fileId);
        return true;
    }

    int id = fileId;
    // Suppose the collection holds ids 0 to 4 and nNextId is 5. File id 3 is taken and becomes 5;
    // file id 5 is then taken as well and becomes 6; file id 9 is free, stays 9 and moves nNextId
    // to 10. INT_MAX is always replaced, since no next id could follow it.
    if (sTaken.contains(id) || id == INT_MAX) {
        while (sTaken.contains(nNextId))
            ++nNextId;
        id = nNextId;
    }
    if (id < INT_MAX)
        nNextId = qMax(nNextId, id + 1);
    sTaken.insert(id);
    hFinalId.insert(fileId, id);
    item->bChanged = false;
    sKeptPaths.insert(item->strPath);
    // The plain pointers in the maps stay valid when the owner moves into vKept, because the item
    // itself does not move.
    mKept.insert(fileId, item.get());
    hKept.insert(fileId, item.get());
    lKeptFileIds.append(fileId);
    vKept.push_back(std::move(item));
    return true;
}

// The record is handed over, not copied, so asking again for the same id is not expected to work;
// take() refuses repeated ids before it gets here. Its path does not go through the base folder.
std::unique_ptr<Node> DataFileReader::cachedRecord(int fileId)
{
    if (!pCacheUse->bUseCache)
        return nullptr;
    std::unique_ptr<Node> item = pCacheUse->pCache->take(fileId);
    if (!item || item->strPath.isEmpty() || item->strPath.contains(QChar(0))
        || featureCount(item.get()) == 0)
        return nullptr;
    item->strPath = absoluteCleanPath(item->strPath);
    return item;
}

// Expects the final path, as take() leaves it. The disk is asked last, and only for items that
// passed the other tests.
bool DataFileReader::isWanted(Node *item)
{
    const QString &path = item->strPath;
    if (!hasSafeItemNames(item) || sKeptPaths.contains(path) || rData.containsPath(path))
        return false;
    return !bLoadSafe || QFileInfo::exists(path);
}

// Pair records do not name their items, so nothing can be decided here; all of them wait in mPairs
// for the triples.
DataFileReader::Result DataFileReader::readPairs(QDataStream &in)
{
    qint32 m = 0;
    in >> m;
    if (badCount(in, m, minPairBytes))
        return unsupported(QStringLiteral("pair count %1").arg(m));
    for (qint32 i = 0; i < m; ++i) {
        if (!stepSection(i))
            return Result::Stopped;
        auto e = std::make_unique<Edge>();
        if (format.bLegacyPairText)
            e->readEdgeLegacy(in);
        else
            readEdge(in, e.get());
        if (in.status() != QDataStream::Ok)
            return unsupported(QStringLiteral("pair record %1").arg(i));
        const int id = e->nId;
        mPairs[id] = std::move(e); // a later record of the same id replaces the earlier
        ++nCount;
    }
    return Result::Done;
}

DataFileReader::Result DataFileReader::readTriples(QDataStream &in)
{
    qint32 t = 0;
    in >> t;
    if (badCount(in, t, tripleBytes))
        return unsupported(QStringLiteral("triple count %1").arg(t));
    for (qint32 i = 0; i < t; ++i) {
        if (!stepSection(i))
            return Result::Stopped;
        qint32 pairId = 0, a = 0, b = 0;
        in >> pairId >> a >> b;
        if (in.status() != QDataStream::Ok)
            return unsupported(QStringLiteral("triple %1").arg(i));
        ++nCount;
        auto it = mPairs.find(pairId);
        if (it == mPairs.end())
            continue; // padding, or a pair placed or discarded before
        // Erasing the pair is final: a later triple with the same pair id finds nothing. In the
        // next case, with an unknown or doubled end, the pair stays and a later triple may still
        // place it.
        if (sDropped.contains(a) || sDropped.contains(b)) {
            mPairs.erase(it);
            continue;
        }
        Node *na = hKept.value(a);
        Node *nb = hKept.value(b);
        if (!na || !nb || na == nb)
            continue;
        if (sPlacedEnds.contains(qMakePair(na, nb))) {
            mPairs.erase(it); // a second pair between the same two items
            continue;
        }
        // Stored in both orders, so that a pair given as (a, b) is also recognised when another
        // triple says (b, a).
        sPlacedEnds.insert(qMakePair(na, nb));
        sPlacedEnds.insert(qMakePair(nb, na));
        vPlaced.push_back(Placed{std::move(it->second), na, nb});
        mPairs.erase(it);
    }
    return Result::Done;
}

void DataFileReader::commit()
{
    // Comes first, so that the destructor no longer puts the old mode header back.
    fRestoreHeader = nullptr;
    const DataFileAccess::Fields f = DataFileAccess::fields(rData);
    {
        QMutexLocker lock(&f.mutex);
        for (size_t i = 0; i < vKept.size(); ++i) {
            Node *n = vKept[i].release();
            // vKept and lKeptFileIds run in parallel, so index i gives the file id, and hFinalId
            // the id to use. The collection owns the item from here on.
            n->nId = hFinalId.value(lKeptFileIds.at(int(i)));
            f.sNs.append(n);
        }
        vKept.clear();
        f.uniNID = qMax(f.uniNID, nNextId);
        for (Placed &p : vPlaced) {
            Edge *e = p.pEdge.release();
            // Pair ids from the file served only to match triples; the collection numbers its
            // pairs anew.
            e->nId = f.uniEID++;
            f.sEs.append(e);
            f.mNEs.insert(p.pA, e);
            f.mNEs.insert(p.pB, e);
        }
        f.bEdgeSorted = false;
        f.strDirBase = strBase;
        if (pCacheUse->bAdoptKey && f.baCacheKey.isEmpty())
            f.baCacheKey = pCacheUse->baKey;
    }
    vPlaced.clear();
    // Pairs that no triple placed are freed here.
    mPairs.clear();

    // With 100 items and 50 pairs the total is 200 and the count stands at 200 after the triples.
    // If all items were kept, the range becomes 200 to 300, one step per path.
    if (format.bRangeBeforePathIndex)
        rProgress.range(nCount, int(qMin<qint64>(nTotal + mKept.size(), INT_MAX)));
    for (auto it = mKept.cbegin(); it != mKept.cend();) {
        rProgress.value(nCount);
        // The lock is taken anew for every 16 paths, so other threads can get in between, and the
        // progress call is made without it.
        QMutexLocker lock(&f.mutex);
        for (int k = 0; k < 16 && it != mKept.cend(); ++k, ++it, ++nCount)
            f.mPathNode.insert(it.value()->strPath, it.value());
    }
    rProgress.range(0, 0);
    rData.buildIndex(mKept);
    rData.sortEdges_unlock(SetAll);
}
