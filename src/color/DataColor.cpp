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

// ---- the tree as the mode's index ----

bool DataColor::acceptsItem(Node *, int set) const
{
    return set == SetS || set == SetQ;
}

void DataColor::indexNewItem_unlock(Node *item)
{
    kdTree.insert(item, this);
}

void DataColor::unindexItem_unlock(Node *item)
{
    kdTree.remove(item);
}

void DataColor::clearIndexes_unlock()
{
    kdTree.reset();
}

// ---- operations of Data ----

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
    QMutexLocker sub(&mutexSub);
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

Edge *DataColor::linkScored(Node *a, Node *b, const QByteArray &text)
{
    QMutexLocker sub(&mutexSub);
    if (text.isEmpty() || !bothOwn(a, b))
        return nullptr;
    auto *e = new Edge(newEdgeId(), text, quint8(IniMng::getInt(EDGE_LEVEL_DEF)));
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
    QMutexLocker sub(&mutexSub);
    text.clear();
    if (!bothOwn(a, b))
        return false;
    const ColorScore score = decide_unlock(a, b, &text);
    return score.defined && limit <= score.s1;
}

QList<Edge *> DataColor::edgesOfNodes(const QList<Node *> &nodes, SetType set) const
{
    QMutexLocker sub(&mutexSub);
    return Data::edgesOfNodes(nodes, set);
}

QList<Node *> DataColor::neighbourNodes(Node *n, SetType set) const
{
    QMutexLocker sub(&mutexSub);
    return Data::neighbourNodes(n, set);
}

void DataColor::sortEdges_unlock(SetType set)
{
    auto before = [](const Edge *x, const Edge *y) { return x->baValue > y->baValue; };
    sortStaleLists_unlock(set, before, nullptr);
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

void DataColor::candidateNodes(Node *item, QList<Node *> &out)
{
    out.clear();
    QMutexLocker sub(&mutexSub);
    if (!containsNode(item, SetS))
        return;
    kdTree.search(item, out, 1, nullptr);
    const int cap = IniMng::getInt(NE_MAX);
    if (cap > 0 && out.size() > cap)
        out.resize(cap);
}

QList<QList<Node *>> DataColor::bucketMembers() const
{
    QMutexLocker sub(&mutexSub);
    QList<QList<Node *>> out;
    for (const KDTreeColorNode *b : kdTree.buckets()) {
        QList<Node *> items = kdTree.bucketNodes(b);
        if (!items.isEmpty())
            out.append(items);
    }
    return out;
}

int DataColor::countEdgesAtLeast(float value, int set)
{
    if (set != SetS && set != SetQ)
        return 0;
    const QByteArray t = simValueText(value);
    const bool whole = countsWholeText();
    QMutexLocker sub(&mutexSub);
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
    QMutexLocker sub(&mutexSub);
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
