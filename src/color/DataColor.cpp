#include "color/DataColor.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "color/ColorHeader.h"
#include "color/SimText.h"
#include "color/ThreadColorLegacyLoad.h"
#include "core/Edge.h"
#include "core/NodeColorDir.h"
#include "features/ImgFeatureColor.h"

#include <QDir>
#include <QMutexLocker>

#include <algorithm>
#include <cstdio>

DataColor::DataColor() : kdTree(10)
{
    registerColorOlderDataReaders();
}

DataColor::~DataColor() = default;

// ---- helpers ----

std::unique_ptr<Node> DataColor::readItem(const Node *stored) const
{
    std::unique_ptr<Node> copy(blankItem());
    copyNode(stored, copy.get());
    return copy;
}

bool DataColor::bothOwn(Node *a, Node *b) const
{
    QMutexLocker lock(&mutex);
    return sNs.contains(a) && sNs.contains(b);
}

void DataColor::dropPair(Edge *e)
{
    QMutexLocker lock(&mutex);
    if (mNEs.removeEdge(e) > 0 || sEs.contains(e))
        sEs.removeOne(e);
    else if (mNEq.removeEdge(e) > 0 || sEq.contains(e))
        sEq.removeOne(e);
    else
        return; // dropped already
    retireEdge(e);
    bEdgeSorted = false;
    bModified = true;
}

void DataColor::refilePath(Node *item, const QString &path)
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

Node *DataColor::makeDirNode(const QString &path, bool firstOnly)
{
    QStringList files = fileListFiltered(path, true);
    std::sort(files.begin(), files.end());
    if (files.isEmpty())
        return nullptr;
    const QDir dir(path);
    QList<QString> names;
    QList<FeatureColor> features;
    for (const QString &file : files) {
        names.append(dir.relativeFilePath(file));
        if (!firstOnly || features.isEmpty()) {
            FeatureColor f;
            ImgFeatureColor::getFeature(file, &f);
            features.append(f);
        }
    }
    auto *item = new NodeColorDir(newNodeId(), path, names, features,
                                  quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    addNode(item, SetS);
    return item;
}

ColorScore DataColor::scoreDirs_unlock(Node *a, Node *b) const
{
    NodeColorDir copyA, copyB;
    copyNode(a, &copyA);
    copyNode(b, &copyB);
    return folderScore(copyA.lFeatures, copyB.lFeatures);
}

QByteArray DataColor::linkText_unlock(Node *, Node *, const QByteArray &decided)
{
    return decided;
}

// ---- operations of Data ----

bool DataColor::containsEdge(const Edge *e, SetType set) const
{
    QMutexLocker color(&mutexColor);
    return Data::containsEdge(e, set);
}

Node *DataColor::nodeByPath(const QString &path) const
{
    QMutexLocker color(&mutexColor);
    return Data::nodeByPath(path);
}

void DataColor::removeNode(Node *n)
{
    QMutexLocker color(&mutexColor);
    kdTree.remove(n);
    unfileNode(n);
}

void DataColor::updateNodeIndex(Node *n)
{
    if (!kdTree.contains(n))
        kdTree.insert(n, this);
}

Node *DataColor::newNode()
{
    Node *n = blankItem();
    n->nId = newNodeId();
    n->cLevel = quint8(IniMng::getInt(NODE_LEVEL_DEF));
    n->bChanged = true;
    return n;
}

Edge *DataColor::compareAndLink(Node *a, Node *b, bool force)
{
    const float limit = float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE));
    QMutexLocker color(&mutexColor);
    if (!bothOwn(a, b))
        return nullptr;
    QByteArray text;
    const ColorScore score = decide_unlock(a, b, &text);
    if (!score.defined || (!force && !(limit <= score.s1)))
        return nullptr;
    auto *e = new Edge(newEdgeId(), linkText_unlock(a, b, text), quint8(IniMng::getInt(EDGE_LEVEL_DEF)));
    addEdge(a, b, e);
    return e;
}

QList<Node *> DataColor::candidatesOf(Node *n)
{
    QList<Node *> out;
    candidateNodes(n, out);
    return out;
}

bool DataColor::isSimilar(Node *a, Node *b, QByteArray &text)
{
    const float limit = float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE));
    QMutexLocker color(&mutexColor);
    text.clear();
    if (!bothOwn(a, b))
        return false;
    const ColorScore score = decide_unlock(a, b, &text);
    return score.defined && limit <= score.s1;
}

QList<Edge *> DataColor::edgesOfNodes(const QList<Node *> &nodes, SetType set) const
{
    QMutexLocker color(&mutexColor);
    return Data::edgesOfNodes(nodes, set);
}

QList<Node *> DataColor::neighbourNodes(Node *n, SetType set) const
{
    QMutexLocker color(&mutexColor);
    return Data::neighbourNodes(n, set);
}

void DataColor::sortEdges(SetType set)
{
    QMutexLocker color(&mutexColor);
    QMutexLocker lock(&mutex);
    sortEdges_unlock(set);
}

void DataColor::sortEdges_unlock(SetType set)
{
    if (!bEdgeSorted) {
        // Something was filed or removed since the last sort: which list
        // changed is not recorded, so neither counts as sorted.
        bSortedS = false;
        bSortedQ = false;
    }
    auto before = [](const Edge *x, const Edge *y) { return x->baValue > y->baValue; };
    if ((set == SetAll || set == SetS) && !bSortedS) {
        sEs.stableSort(before);
        bSortedS = true;
    }
    if ((set == SetAll || set == SetQ) && !bSortedQ) {
        sEq.stableSort(before);
        bSortedQ = true;
    }
    bEdgeSorted = true;
}

void DataColor::buildIndex(QMap<int, Node *> &items)
{
    {
        QMutexLocker lock(&mutex);
        if (sNs.isEmpty())
            return;
    }
    int counter = 0;
    for (auto it = items.cbegin(); it != items.cend(); ++it, ++counter) {
        if (counter % 16 == 0 && bAbort)
            return;
        Node *item = it.value();
        if (!item)
            continue;
        const std::unique_ptr<Node> copy = readItem(item);
        if (!kdTree.contains(item))
            kdTree.insert(item, this);
        QMutexLocker lock(&mutex);
        mPathNode.insert(copy->strPath, item);
    }
}

void DataColor::readHeader(QDataStream &in)
{
    readColorHeader(in, nCacheNo);
}

void DataColor::writeHeader(QDataStream &out) const
{
    writeColorHeader(out);
}

void DataColor::printDebug() const
{
    auto line = [](const QByteArray &text) { std::printf("%s\n", text.constData()); };
    auto number = [&](const char *label, qint64 v) { line(QByteArray(label) + QByteArray::number(v)); };
    auto index = [&](const char *title, const DataPairIndex &m) {
        line(title);
        number("    size()=", m.size());
        number("    ukey.size()=", m.uniqueKeys().size());
        number("     val.size()=", m.keys().size());
    };
    QMutexLocker lock(&mutex);
    line(debugTitle());
    line("  strDirBase=" + strDirBase.toLocal8Bit());
    number("  uniNID=", uniNID);
    number("  uniEID=", uniEID);
    number("  sNs.size()=", sNs.size());
    if (debugShowsNq())
        number("  sNq.size()=", sNq.size());
    number("  sEs.size()=", sEs.size());
    number("  sEq.size()=", sEq.size());
    index("  mNEs:", mNEs);
    index("  mNEq:", mNEq);
    number("  bEdgeSorted:", bEdgeSorted ? 1 : 0);
    std::fflush(stdout);
}

// ---- searches, rechecks and views ----

bool DataColor::addNode(Node *item, int set)
{
    if (!item || (set != SetS && set != SetQ))
        return false;
    QMutexLocker color(&mutexColor);
    item->strPath = absoluteCleanPath(item->strPath);
    {
        QMutexLocker lock(&mutex);
        if (mPathNode.contains(item->strPath))
            return false;
        bModified = true;
        if (set == SetS)
            sNs.append(item);
        else
            sNq.append(item);
        mPathNode.insert(item->strPath, item);
    }
    kdTree.insert(item, this);
    return true;
}

void DataColor::candidateNodes(Node *item, QList<Node *> &out)
{
    out.clear();
    QMutexLocker color(&mutexColor);
    if (!containsNode(item, SetS))
        return;
    kdTree.search(item, out, 1, nullptr);
    const int cap = IniMng::getInt(NE_MAX);
    if (cap > 0 && out.size() > cap)
        out.resize(cap);
}

Edge *DataColor::findEdge(Node *a, Node *b) const
{
    QMutexLocker color(&mutexColor);
    QMutexLocker lock(&mutex);
    return findEdge_unlock(a, b);
}

Edge *DataColor::findEdge_unlock(Node *a, Node *b) const
{
    const int set = edgeSetOf(a, b);
    if (set == SetAll)
        return nullptr;
    return edgeBetween_unlock(a, b, SetType(set));
}

bool DataColor::removeEdgeBetween(Node *a, Node *b)
{
    QMutexLocker color(&mutexColor);
    QMutexLocker lock(&mutex);
    const int set = edgeSetOf(a, b);
    if (set == SetAll)
        return false;
    return removeEdge_unlock(a, b, SetType(set));
}

void DataColor::nodesOfEdge(Edge *e, QList<Node *> &out) const
{
    QMutexLocker color(&mutexColor);
    QMutexLocker lock(&mutex);
    out.clear();
    const DataPairIndex &index = sEq.contains(e) ? mNEq : mNEs;
    const QList<Node *> ends = index.keysOf(e);
    if (ends.size() == 2)
        out = ends;
}

int DataColor::countEdgesAtLeast(float value, int set)
{
    if (set != SetS && set != SetQ)
        return 0;
    const QByteArray t = simValueText(value);
    const bool whole = countsWholeText();
    QMutexLocker color(&mutexColor);
    QMutexLocker lock(&mutex);
    sortEdges_unlock(SetType(set));
    const DataList<Edge *> &list = set == SetS ? sEs : sEq;
    const int size = int(list.size());
    if (size == 0)
        return 0;
    auto below = [&](int i) {
        const QByteArray &text = list.at(i)->baValue;
        return (whole ? text : text.left(t.size())) < t;
    };
    if (below(0))
        return 0;
    if (!below(size - 1))
        return size;
    int good = 0;
    int bad = size - 1;
    while (bad - good > 1) {
        const int mid = (good + bad) / 2;
        if (below(mid))
            bad = mid;
        else
            good = mid;
    }
    return good + 1;
}

void DataColor::updateNodeKeys(Node *item, QList<Node *> &partners)
{
    const float limit = float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE));
    QMutexLocker color(&mutexColor);
    partners.clear();
    const std::unique_ptr<Node> copy = readItem(item);

    // The pairs to re-examine: the item's own ones and, when its bucket
    // changed, those with its former bucket mates.
    QList<Edge *> pairs;
    {
        QMutexLocker lock(&mutex);
        pairs = mNEs.values(item) + mNEq.values(item);
    }
    if (kdTree.contains(item)) {
        QList<Node *> former;
        kdTree.search(item, former, 1, nullptr);
        if (kdTree.update(item, this)) {
            QMutexLocker lock(&mutex);
            for (Node *other : former) {
                Edge *e = findEdge_unlock(item, other);
                if (e && !pairs.contains(e))
                    pairs.append(e);
            }
        }
    } else {
        kdTree.insert(item, this);
    }

    for (Edge *e : pairs) {
        Node *other = nullptr;
        {
            QMutexLocker lock(&mutex);
            const DataPairIndex &index = mNEq.containsEdge(e) ? mNEq : mNEs;
            for (Node *m : index.keysOf(e)) {
                if (m != item)
                    other = m;
            }
        }
        if (!other)
            continue; // dropped already, or not filed under two items
        const ColorScore score = decide_unlock(item, other, nullptr);
        if (score.defined && limit <= score.s1)
            continue;
        if (!partners.contains(other))
            partners.append(other);
        dropPair(e);
    }
    refilePath(item, copy->strPath);
}

bool DataColor::holdsNode(Node *item, int set) const
{
    QMutexLocker color(&mutexColor);
    if (set != SetAll && set != SetS && set != SetQ)
        return false;
    return containsNode(item, SetType(set));
}

void DataColor::clearCollection()
{
    QMutexLocker color(&mutexColor);
    clearData();
    kdTree.reset();
    bSortedS = false;
    bSortedQ = false;
}

void DataColor::clearCache()
{
    {
        QMutexLocker color(&mutexColor);
        Data::clearCache();
    }
    clearCollection();
}
