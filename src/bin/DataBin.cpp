#include "bin/DataBin.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "core/Edge.h"
#include "core/Node.h"

#include <QMutexLocker>
#include <QSet>

#include <cstdio>
#include <memory>

DataBin::DataBin() = default;

DataBin::~DataBin() = default;

// ---- helpers ----

bool DataBin::isOwn(Node *n) const
{
    return containsNode(n, SetS);
}

QList<Node *> DataBin::itemsUnderKey_unlock(const QByteArray &key) const
{
    const QList<Node *> filed = mFN.values(key);
    QList<Node *> out;
    QSet<Node *> seen;
    for (auto it = filed.crbegin(); it != filed.crend(); ++it) {
        if (!seen.contains(*it)) {
            seen.insert(*it);
            out.prepend(*it);
        }
    }
    return out;
}

void DataBin::dropPair(Edge *e)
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

void DataBin::refilePath(Node *item, const QString &path)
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
}

void DataBin::unfileItem_unlock(Node *item)
{
    mFN.removeNode(item);
    // Retires the pairs, drops the path entry and the item from its set,
    // marks the collection modified.
    unfileNode(item);
}

bool DataBin::acceptsItem(Node *, int) const
{
    return true;
}

// ---- operations of Data ----

bool DataBin::containsEdge(const Edge *e, SetType set) const
{
    QMutexLocker sub(&mutexSub);
    if (set != SetAll && set != SetS && set != SetQ)
        return false;
    return Data::containsEdge(e, set);
}

Node *DataBin::nodeByPath(const QString &path) const
{
    QMutexLocker sub(&mutexSub);
    return Data::nodeByPath(path);
}

void DataBin::removeNode(Node *n)
{
    if (!n)
        return;
    QMutexLocker sub(&mutexSub);
    unfileItem_unlock(n);
}

Edge *DataBin::compareAndLink(Node *a, Node *b, bool force)
{
    // Comparison and filing under one hold: an item removed in between would
    // otherwise get a pair filed under it after it has left the collection.
    QMutexLocker sub(&mutexSub);
    const QByteArray text = isOwn(a) && isOwn(b) ? compareKeys_unlock(a, b) : QByteArray();
    if (!force && text.isEmpty())
        return nullptr;
    auto e = std::make_unique<Edge>(newEdgeId(), text, quint8(IniMng::getInt(EDGE_LEVEL_DEF)));
    QMutexLocker lock(&mutex);
    // A forced pair needs one own item and two items the collection holds.
    if (edgeSetOf(a, b) == SetAll || !containsNode_unlock(a, SetAll) || !containsNode_unlock(b, SetAll))
        return nullptr;
    Edge *filed = e.release();
    addEdge_unlock(a, b, filed);
    return filed;
}

QList<Node *> DataBin::candidatesOf(Node *n)
{
    QList<Node *> out;
    candidateNodes(n, out);
    return out;
}

bool DataBin::isSimilar(Node *a, Node *b, QByteArray &text)
{
    text = compareKeys(a, b);
    return !text.isEmpty();
}

QByteArray DataBin::compareKeys(Node *a, Node *b)
{
    QMutexLocker sub(&mutexSub);
    if (!isOwn(a) || !isOwn(b))
        return QByteArray();
    return compareKeys_unlock(a, b);
}

QList<Node *> DataBin::nodesWithKey(const QByteArray &key)
{
    QMutexLocker sub(&mutexSub);
    return itemsUnderKey_unlock(key);
}

QList<Node *> DataBin::neighbourNodes(Node *n, SetType set) const
{
    QMutexLocker sub(&mutexSub);
    if (set != SetS && set != SetQ)
        return QList<Node *>();
    return Data::neighbourNodes(n, set);
}

void DataBin::sortEdges(SetType set)
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    sortEdges_unlock(set);
}

void DataBin::buildIndex(QMap<int, Node *> &items)
{
    int counter = 0;
    for (auto it = items.cbegin(); it != items.cend(); ++it, ++counter) {
        if (counter % 16 == 0 && bAbort)
            return;
        Node *item = it.value();
        if (!item)
            continue;
        QString path;
        for (const QByteArray &key : keysOfLoadedItem(item, path))
            mFN.insert(key, item);
        QMutexLocker lock(&mutex);
        mPathNode.insert(path, item);
    }
}

void DataBin::printDebug() const
{
    const DebugLayout layout = debugLayout();
    auto line = [](const QByteArray &text) { std::printf("%s\n", text.constData()); };
    auto number = [&](const char *label, qint64 v) { line(QByteArray(label) + QByteArray::number(v)); };
    auto index = [&](const char *title, qint64 size, qint64 keys, qint64 values) {
        line(title);
        number("    size()=", size);
        number("    ukey.size()=", keys);
        number("     val.size()=", values);
    };
    line(layout.title);
    line("  strDirBase=" + strDirBase.toLocal8Bit());
    number("  uniNID=", uniNID);
    number("  uniEID=", uniEID);
    number("  sNs.size()=", sNs.size());
    if (layout.sizeOfNq)
        number("  sNq.size()=", sNq.size());
    number("  sEs.size()=", sEs.size());
    number("  sEq.size()=", sEq.size());
    if (layout.sizeOfPaths)
        number("  mPathNode.size()=", mPathNode.size());
    index("  mFN:", mFN.size(), mFN.uniqueKeys().size(), mFN.size());
    index("  mNEs:", mNEs.size(), mNEs.uniqueKeys().size(), mNEs.keys().size());
    index("  mNEq:", mNEq.size(), mNEq.uniqueKeys().size(), mNEq.keys().size());
    number("  bEdgeSorted:", bEdgeSorted ? 1 : 0);
    std::fflush(stdout);
}

void DataBin::clearCollection()
{
    QMutexLocker sub(&mutexSub);
    clearData();
    mFN.clear();
    clearRuns_unlock();
}

// ---- searches, rechecks and views ----

bool DataBin::addNode(Node *item, int set)
{
    if (!acceptsItem(item, set))
        return false;
    QMutexLocker sub(&mutexSub);
    item->strPath = absoluteCleanPath(item->strPath);
    {
        QMutexLocker lock(&mutex);
        if (mPathNode.contains(item->strPath))
            return false;
        bModified = true;
        if (set == SetS)
            sNs.append(item);
        else if (set == SetQ)
            sNq.append(item);
        mPathNode.insert(item->strPath, item);
    }
    for (const QByteArray &key : keysOfNewItem(item))
        mFN.insert(key, item);
    return true;
}

bool DataBin::holdsNode(Node *item, int set) const
{
    QMutexLocker sub(&mutexSub);
    if (set != SetAll && set != SetS && set != SetQ)
        return false;
    return containsNode(item, SetType(set));
}

QList<QByteArray> DataBin::uniqueKeys() const
{
    QMutexLocker sub(&mutexSub);
    return mFN.uniqueKeys();
}

Edge *DataBin::findEdge(Node *a, Node *b) const
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    const int set = edgeSetOf(a, b);
    if (set == SetAll)
        return nullptr;
    return edgeBetween_unlock(a, b, SetType(set));
}

bool DataBin::removeEdgeBetween(Node *a, Node *b)
{
    const int levelDef = IniMng::getInt(EDGE_LEVEL_DEF);
    QMutexLocker sub(&mutexSub);
    Edge *e = nullptr;
    {
        QMutexLocker lock(&mutex);
        const int set = edgeSetOf(a, b);
        if (set != SetAll)
            e = edgeBetween_unlock(a, b, SetType(set));
    }
    // mutexSub stays held: no other edit reaches the pair in between.
    if (!e || int(e->cLevel) > levelDef)
        return false;
    dropPair(e);
    return true;
}

void DataBin::nodesOfEdge(Edge *pair, QList<Node *> &out)
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    out.clear();
    const DataPairIndex &index = sEq.contains(pair) ? mNEq : mNEs;
    const QList<Node *> ends = index.keysOf(pair);
    if (ends.size() == 2)
        out = ends;
}

void DataBin::clearCache()
{
    {
        QMutexLocker sub(&mutexSub);
        clearAllCache();
    }
    clearCollection();
}
