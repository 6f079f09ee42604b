#include "bin/DataBinKeyed.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "core/Edge.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinGroup.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <typeinfo>

DataBinKeyed::DataBinKeyed() = default;

DataBinKeyed::~DataBinKeyed() = default;

// ---- helpers ----

std::unique_ptr<NodeNames> DataBinKeyed::readItem(const Node *stored) const
{
    std::unique_ptr<NodeNames> copy(blankItem());
    copyNode(stored, copy.get());
    return copy;
}

QList<QByteArray> &DataBinKeyed::md5sOf(NodeNames &item)
{
    if (typeid(item) == typeid(NodeBinGroup))
        return static_cast<NodeBinGroup &>(item).lMd5s;
    return static_cast<NodeBinDir &>(item).lMd5s;
}

const QList<QByteArray> &DataBinKeyed::md5sOf(const NodeNames &item)
{
    return md5sOf(const_cast<NodeNames &>(item));
}

bool DataBinKeyed::isOwn(Node *n) const
{
    return containsNode(n, SetS);
}

int DataBinKeyed::pairSetOf(Node *a, Node *b) const
{
    QMutexLocker lock(&mutex);
    return edgeSetOf(a, b);
}

QList<DataBinKeyed::PairRef> DataBinKeyed::pairsOf(Node *n) const
{
    QMutexLocker lock(&mutex);
    QList<PairRef> pairs;
    for (const DataPairIndex *index : {&mNEs, &mNEq}) {
        for (Edge *e : index->values(n)) {
            const QList<Node *> ends = index->keysOf(e);
            Node *other = n;
            for (Node *m : ends) {
                if (m != n)
                    other = m;
            }
            pairs.append({e, other});
        }
    }
    return pairs;
}

void DataBinKeyed::dropPair(Edge *e)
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

bool DataBinKeyed::linkPair(Node *a, Node *b, const QByteArray &text)
{
    if (pairSetOf(a, b) == SetAll)
        return false;
    auto *e = new Edge(newEdgeId(), text, quint8(IniMng::getInt(EDGE_LEVEL_DEF)));
    QMutexLocker lock(&mutex);
    if (edgeSetOf(a, b) == SetAll) {
        delete e;
        return false;
    }
    // Sets bModified and clears bEdgeSorted: the new pair is outside the
    // kind runs until the next sort.
    addEdge_unlock(a, b, e);
    return true;
}

void DataBinKeyed::recomputePairs_unlock(Node *item, QSet<Node *> *linked, QList<Node *> *dropped)
{
    for (const PairRef &p : pairsOf(item)) {
        const QByteArray text = compareKeys_unlock(item, p.other);
        if (text.isEmpty()) {
            dropPair(p.e);
            if (dropped && !dropped->contains(p.other))
                dropped->append(p.other);
            continue;
        }
        setPairText(p.e, text);
        if (linked)
            linked->insert(p.other);
    }
}

QList<Node *> DataBinKeyed::keyNeighbours_unlock(Node *item, const QList<QByteArray> &keys) const
{
    QSet<Node *> seen;
    for (const QByteArray &key : keys) {
        for (Node *n : mFN.values(key))
            seen.insert(n);
    }
    seen.remove(item);
    QList<Node *> out(seen.cbegin(), seen.cend());
    std::sort(out.begin(), out.end(), std::less<Node *>());
    return out;
}

void DataBinKeyed::refilePath(Node *item, const QString &path)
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

void DataBinKeyed::unfileItem_unlock(Node *item)
{
    mFN.removeNode(item);
    unfileNode(item);
}

// ---- what the modes differ in: the full-check answers ----

QList<QByteArray> DataBinKeyed::filedKeys(const NodeNames &item) const
{
    return md5sOf(item);
}

QList<QByteArray> DataBinKeyed::loadedKeys(const NodeNames &item) const
{
    return md5sOf(item);
}

QList<QString> DataBinKeyed::comparedNames(const NodeNames &copy) const
{
    return copy.lFileNames;
}

QByteArray DataBinKeyed::compareCopies(const NodeNames &a, const NodeNames &b) const
{
    const QList<QString> namesA = comparedNames(a);
    const QList<QString> namesB = comparedNames(b);
    return compareBinSides({a.strPath, namesA, md5sOf(a)}, {b.strPath, namesB, md5sOf(b)});
}

// ---- operations of Data ----

bool DataBinKeyed::containsEdge(const Edge *e, SetType set) const
{
    QMutexLocker sub(&mutexSub);
    if (set != SetAll && set != SetS && set != SetQ)
        return false;
    return Data::containsEdge(e, set);
}

Node *DataBinKeyed::nodeByPath(const QString &path) const
{
    QMutexLocker sub(&mutexSub);
    return Data::nodeByPath(path);
}

void DataBinKeyed::removeNode(Node *n)
{
    QMutexLocker sub(&mutexSub);
    unfileItem_unlock(n);
}

void DataBinKeyed::updateNodeIndex(Node *n)
{
    // Afterwards the item is filed once under each digest it is to be
    // filed under, and under no other key.
    const std::unique_ptr<NodeNames> copy = readItem(n);
    const QList<QByteArray> chosen = filedKeys(*copy);
    QList<QByteArray> current = chosen;
    for (const QByteArray &key : mFN.keysOf(n)) {
        if (current.contains(key))
            current.removeAll(key);
        else
            mFN.removeAll(key, n);
    }
    for (auto it = chosen.crbegin(); it != chosen.crend(); ++it)
        mFN.insertUnique(*it, n);
}

Edge *DataBinKeyed::compareAndLink(Node *a, Node *b, bool force)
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

QList<Node *> DataBinKeyed::candidatesOf(Node *n)
{
    QList<Node *> out;
    candidateNodes(n, out);
    return out;
}

bool DataBinKeyed::isSimilar(Node *a, Node *b, QByteArray &text)
{
    text = compareKeys(a, b);
    return !text.isEmpty();
}

QByteArray DataBinKeyed::compareKeys(Node *a, Node *b)
{
    QMutexLocker sub(&mutexSub);
    if (!isOwn(a) || !isOwn(b))
        return QByteArray();
    return compareKeys_unlock(a, b);
}

QList<Node *> DataBinKeyed::nodesWithKey(const QByteArray &key)
{
    QMutexLocker sub(&mutexSub);
    return itemsUnderKey_unlock(key);
}

QList<Node *> DataBinKeyed::itemsUnderKey_unlock(const QByteArray &key) const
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

void DataBinKeyed::buildIndex(QMap<int, Node *> &items)
{
    int counter = 0;
    for (auto it = items.cbegin(); it != items.cend(); ++it, ++counter) {
        if (counter % 16 == 0 && bAbort)
            return;
        Node *item = it.value();
        if (!item)
            continue;
        const std::unique_ptr<NodeNames> copy = readItem(item);
        for (const QByteArray &key : loadedKeys(*copy))
            mFN.insert(key, item);
        QMutexLocker lock(&mutex);
        mPathNode.insert(copy->strPath, item);
    }
}

void DataBinKeyed::printDebug() const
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

// ---- search pipeline and views ----

bool DataBinKeyed::addNode(Node *item, int set)
{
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
    // A new item is the caller's until now: its lists are resident.
    for (const QByteArray &key : filedKeys(*static_cast<NodeNames *>(item)))
        mFN.insert(key, item);
    return true;
}

QList<QByteArray> DataBinKeyed::uniqueKeys() const
{
    QMutexLocker sub(&mutexSub);
    return mFN.uniqueKeys();
}

QByteArray DataBinKeyed::candidateNodes(Node *item, QList<Node *> &out)
{
    QMutexLocker sub(&mutexSub);
    out.clear();
    if (!isOwn(item))
        return QByteArray();
    const std::unique_ptr<NodeNames> copy = readItem(item);
    out = keyNeighbours_unlock(item, md5sOf(*copy));
    const int cap = IniMng::getInt(NE_MAX);
    if (cap > 0 && out.size() > cap)
        out.resize(cap);
    return QByteArray();
}

Edge *DataBinKeyed::findEdge(Node *a, Node *b) const
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    const int set = edgeSetOf(a, b);
    if (set == SetAll)
        return nullptr;
    return edgeBetween_unlock(a, b, SetType(set));
}

bool DataBinKeyed::removeEdgeBetween(Node *a, Node *b)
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
    if (!e || int(e->cLevel) > levelDef)
        return false;
    dropPair(e);
    return true;
}

bool DataBinKeyed::holdsNode(Node *item, int set) const
{
    QMutexLocker sub(&mutexSub);
    if (set != SetAll && set != SetS && set != SetQ)
        return false;
    return containsNode(item, SetType(set));
}

void DataBinKeyed::clearCollection()
{
    QMutexLocker sub(&mutexSub);
    clearData();
    mFN.clear();
    kindRanges.clear();
    kindRangesQ.clear();
}

void DataBinKeyed::clearCache()
{
    {
        QMutexLocker sub(&mutexSub);
        clearAllCache();
    }
    clearCollection();
}
