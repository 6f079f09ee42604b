#include "core/DataModeBase.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "core/Edge.h"
#include "core/Node.h"

#include <QMutexLocker>

DataModeBase::DataModeBase() = default;

DataModeBase::~DataModeBase() = default;

// ---- helpers ----

bool DataModeBase::acceptsItem(Node *, int) const
{
    return true;
}

bool DataModeBase::isOwn(Node *n) const
{
    return containsNode(n, SetS);
}

Edge *DataModeBase::findEdge_unlock(Node *a, Node *b) const
{
    const int set = edgeSetOf(a, b);
    if (set == SetAll)
        return nullptr;
    return edgeBetween_unlock(a, b, SetType(set));
}

void DataModeBase::dropPair(Edge *e)
{
    QMutexLocker lock(&mutex);
    if (mNEs.removeEdge(e) > 0 || sEs.contains(e))
        sEs.removeOne(e);
    else if (mNEq.removeEdge(e) > 0 || sEq.contains(e))
        sEq.removeOne(e);
    else
        return; // dropped already (a pair seen twice)
    retireEdge(e);
    bEdgeSorted = false;
    bModified = true;
}

void DataModeBase::refilePath(Node *item, const QString &path)
{
    QMutexLocker lock(&mutex);
    auto it = mPathNode.find(path);
    if (it != mPathNode.end() && it.value() == item)
        return;
    for (auto jt = mPathNode.begin(); jt != mPathNode.end(); ++jt) {
        if (jt.value() == item) {
            mPathNode.erase(jt);
            break;
        }
    }
    mPathNode.insert(path, item);
    bModified = true;
}

void DataModeBase::unfileItem_unlock(Node *item)
{
    mCompletions.remove(item);
    mWholeReads.remove(item);
    unindexItem_unlock(item);
    // Retires the pairs, drops the path entry and the item from its set,
    // marks the collection modified.
    unfileNode(item);
}

void DataModeBase::sortStaleLists_unlock(SetType set, EdgeBefore before,
                                         const std::function<void(SetType)> &sorted)
{
    if (!bEdgeSorted) {
        bSortedS = false;
        bSortedQ = false;
    }
    if ((set == SetAll || set == SetS) && !bSortedS) {
        sEs.stableSort(before);
        bSortedS = true;
        if (sorted)
            sorted(SetS);
    }
    if ((set == SetAll || set == SetQ) && !bSortedQ) {
        sEq.stableSort(before);
        bSortedQ = true;
        if (sorted)
            sorted(SetQ);
    }
    bEdgeSorted = true;
}

// ---- operations of Data ----

bool DataModeBase::containsEdge(const Edge *e, SetType set) const
{
    QMutexLocker sub(&mutexSub);
    if (set != SetAll && set != SetS && set != SetQ)
        return false;
    return Data::containsEdge(e, set);
}

Node *DataModeBase::nodeByPath(const QString &path) const
{
    QMutexLocker sub(&mutexSub);
    return Data::nodeByPath(path);
}

void DataModeBase::removeNode(Node *n)
{
    if (!n)
        return;
    QMutexLocker sub(&mutexSub);
    unfileItem_unlock(n);
}

void DataModeBase::sortEdges(SetType set)
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    sortEdges_unlock(set);
}

void DataModeBase::clearCollection()
{
    QMutexLocker sub(&mutexSub);
    clearData();
    clearIndexes_unlock();
    mCompletions.clear();
    mWholeReads.clear();
    bSortedS = false;
    bSortedQ = false;
}

// ---- searches, rechecks and views ----

bool DataModeBase::addNode(Node *item, int set)
{
    return addNodes({item}, set).value(0);
}

QList<bool> DataModeBase::addNodes(const QList<Node *> &items, int set, QList<bool> *alone)
{
    QList<bool> filed(items.size(), false);
    if (alone)
        *alone = QList<bool>(items.size(), false);
    // Path cleaning and the mode's verdict need no lock: the items are still
    // the caller's.
    for (qsizetype i = 0; i < items.size(); ++i) {
        Node *item = items.at(i);
        if (!item || !acceptsItem(item, set))
            continue;
        if (!isCleanAbsolute(item->strPath))
            item->strPath = absoluteCleanPath(item->strPath);
        filed[i] = true;
    }
    QMutexLocker sub(&mutexSub);
    // The path entry filed last: a search files a folder's files in the
    // order of their names, so the next path mostly goes right after it.
    // It stays valid between the holds of the base mutex: path entries go
    // only under mutexSub.
    std::optional<QMap<QString, Node *>::iterator> last;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!filed.at(i))
            continue;
        Node *item = items.at(i);
        {
            QMutexLocker lock(&mutex);
            // One walk of the path index at most: the place found is where
            // the new path goes.
            const auto at = placeOfPath_unlock(item->strPath, last);
            if (at != mPathNode.end() && at.key() == item->strPath) {
                filed[i] = false;
                continue;
            }
            bModified = true;
            if (set == SetS)
                sNs.append(item);
            else if (set == SetQ)
                sNq.append(item);
            last = mPathNode.insert(at, item->strPath, item);
        }
        indexNewItem_unlock(item);
        if (alone)
            (*alone)[i] = standsAlone_unlock(item);
    }
    return filed;
}

QMap<QString, Node *>::iterator DataModeBase::placeOfPath_unlock(const QString &path,
                                                                  const std::optional<QMap<QString, Node *>::iterator> &after)
{
    // Only while the index is this collection's alone: a shared one moves
    // to a copy of its own at the next change, and after with it.
    if (after && mPathNode.isDetached() && (*after).key() < path) {
        const auto next = std::next(*after);
        if (next == mPathNode.end() || !(next.key() < path))
            return next;
    }
    return mPathNode.lowerBound(path);
}

bool DataModeBase::holdsNode(Node *item, int set) const
{
    QMutexLocker sub(&mutexSub);
    if (set != SetAll && set != SetS && set != SetQ)
        return false;
    return containsNode(item, SetType(set));
}

Edge *DataModeBase::findEdge(Node *a, Node *b) const
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    return findEdge_unlock(a, b);
}

bool DataModeBase::removeEdgeBetween(Node *a, Node *b)
{
    const int levelDef = IniMng::getInt(EDGE_LEVEL_DEF);
    QMutexLocker sub(&mutexSub);
    Edge *e = nullptr;
    {
        QMutexLocker lock(&mutex);
        e = findEdge_unlock(a, b);
    }
    // mutexSub stays held: no other edit reaches the pair in between.
    if (!e || int(e->cLevel) > levelDef)
        return false;
    dropPair(e);
    return true;
}

void DataModeBase::nodesOfEdge(Edge *pair, QList<Node *> &out)
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    out.clear();
    const DataPairIndex &index = sEq.contains(pair) ? mNEq : mNEs;
    const QList<Node *> ends = index.keysOf(pair);
    if (ends.size() == 2)
        out = ends;
}

void DataModeBase::clearCache()
{
    {
        QMutexLocker sub(&mutexSub);
        clearAllCache();
    }
    clearCollection();
}

bool DataModeBase::nestsOtherItem(const Node *item, const QString &path, const char *edit) const
{
    if (path.isEmpty())
        return false;
    QString other;
    {
        QMutexLocker lock(&mutex);
        const QString below = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
        // Paths below sort right after "path/": the first of them tells.
        for (auto it = mPathNode.lowerBound(below); it != mPathNode.cend() && it.key().startsWith(below); ++it) {
            if (it.value() != item) {
                other = it.key();
                break;
            }
        }
        for (QString up = parentPath(path); other.isEmpty() && !up.isEmpty(); up = parentPath(up)) {
            const auto it = mPathNode.constFind(up);
            if (it != mPathNode.cend() && it.value() != item)
                other = up;
        }
    }
    if (other.isEmpty())
        return false;
    LogMng::warning(QStringLiteral("%1 of %2 refused: the folder of the item %3 lies in it or holds it")
                        .arg(QLatin1String(edit), path, other));
    return true;
}
