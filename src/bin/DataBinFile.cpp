#include "bin/DataBinFile.h"

#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "bin/BinMatch.h"
#include "bin/BinRebuildKeys.h"
#include "bin/MatchKind.h"
#include "bin/ThreadBinLegacyLoad.h"
#include "core/DataMode.h"
#include "core/Edge.h"
#include "core/NodeBinFile.h"

#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const QByteArray kSameName("1:1");
const QByteArray kDiffName("1:0");

} // namespace

void BinFileKindRuns::scan(const QList<Edge *> &sorted)
{
    clear();
    const int n = int(sorted.size());
    int i = 0;
    while (i < n && sorted.at(i)->baValue.startsWith(kSameName))
        ++i;
    nSameNameEnd = i;
    if (i >= n)
        return; // only "1:1" pairs (or none): the "1:0" run stays (0, 0)
    nDiffNameBegin = i;
    while (i < n && sorted.at(i)->baValue.startsWith(kDiffName))
        ++i;
    nDiffNameEnd = i;
}

DataBinFile::DataBinFile()
{
    registerDataMode(typeid(DataBinFile), 1);
    registerBinOlderDataReaders();
    // The pair rebuild finds the digests of a collection by its class.
    static const bool rebuildKnows = (registerBinRebuildKeys<DataBinFile>(), true);
    Q_UNUSED(rebuildKnows);
}

DataBinFile::~DataBinFile() = default;

// ---- helpers ----

QByteArray DataBinFile::md5Of(const Node *n) const
{
    NodeBinFile copy;
    copyNode(n, &copy);
    return copy.baMd5;
}

QString DataBinFile::pathOf(const Node *n) const
{
    NodeBinFile copy;
    copyNode(n, &copy);
    return copy.strPath;
}

QList<Node *> DataBinFile::itemsUnderKey_unlock(const QByteArray &key) const
{
    QList<Node *> out;
    if (key.isEmpty())
        return out;
    QSet<Node *> seen;
    for (Node *n : mFN.values(key)) {
        if (!seen.contains(n)) {
            seen.insert(n);
            out.append(n);
        }
    }
    return out;
}

// ---- operations of Data ----

bool DataBinFile::containsEdge(const Edge *e, SetType set) const
{
    QMutexLocker sub(&mutexSub);
    if (set != SetAll && set != SetS && set != SetQ)
        return false;
    return Data::containsEdge(e, set);
}

NodeBinFile *DataBinFile::nodeByPath(const QString &path) const
{
    QMutexLocker sub(&mutexSub);
    return static_cast<NodeBinFile *>(Data::nodeByPath(path));
}

void DataBinFile::updateNodeIndex(Node *n)
{
    const QByteArray md5 = md5Of(n);
    for (const QByteArray &key : mFN.keysOf(n)) {
        if (key != md5)
            mFN.removeAll(key, n);
    }
    if (!md5.isEmpty())
        mFN.insertUnique(md5, n);
}

Node *DataBinFile::newNode()
{
    auto *n = new NodeBinFile(newNodeId(), QString(), QByteArray(), quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    n->bChanged = true;
    return n;
}

Node *DataBinFile::makeNode(const QString &path)
{
    if (!isFile(path))
        return nullptr;
    const QByteArray md5 = AuxFile::md5(path);
    auto *n = new NodeBinFile(newNodeId(), path, md5, quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    addNode(n, SetS);
    return n;
}

Edge *DataBinFile::compareAndLink(Node *a, Node *b, bool force)
{
    QMutexLocker sub(&mutexSub);
    const bool own = containsNode(a, SetS) && containsNode(b, SetS);
    const QByteArray text = own ? compareKeys_unlock(a, b) : QByteArray();
    if (!force && text.isEmpty())
        return nullptr;
    auto *e = new Edge(newEdgeId(), text, quint8(IniMng::getInt(EDGE_LEVEL_DEF)));
    QMutexLocker lock(&mutex);
    if (edgeSetOf(a, b) == SetAll) {
        // Two items outside the own set: the pair would be filed nowhere.
        delete e;
        return nullptr;
    }
    addEdge_unlock(a, b, e);
    return e;
}

QList<Node *> DataBinFile::candidatesOf(Node *n)
{
    QList<Node *> out;
    candidateNodes(n, out);
    return out;
}

bool DataBinFile::isSimilar(Node *a, Node *b, QByteArray &text)
{
    text = compareKeys(a, b);
    return !text.isEmpty();
}

QByteArray DataBinFile::compareKeys(Node *a, Node *b)
{
    QMutexLocker sub(&mutexSub);
    if (!containsNode(a, SetS) || !containsNode(b, SetS))
        return QByteArray();
    return compareKeys_unlock(a, b);
}

QByteArray DataBinFile::compareKeys_unlock(Node *a, Node *b)
{
    NodeBinFile copyA, copyB;
    copyNode(a, &copyA);
    copyNode(b, &copyB);
    if (copyA.baMd5.isEmpty() || copyA.baMd5 != copyB.baMd5)
        return QByteArray();
    return lastPathComponent(copyA.strPath) == lastPathComponent(copyB.strPath) ? kSameName : kDiffName;
}

QList<Node *> DataBinFile::nodesWithKey(const QByteArray &key)
{
    QMutexLocker sub(&mutexSub);
    return itemsUnderKey_unlock(key);
}

QList<Edge *> DataBinFile::edgesOfNodes(const QList<Node *> &nodes, SetType set) const
{
    QMutexLocker sub(&mutexSub);
    if (set != SetS && set != SetQ)
        return QList<Edge *>();
    return Data::edgesOfNodes(nodes, set);
}

QList<Node *> DataBinFile::neighbourNodes(Node *n, SetType set) const
{
    QMutexLocker sub(&mutexSub);
    if (set != SetS && set != SetQ)
        return QList<Node *>();
    return Data::neighbourNodes(n, set);
}

void DataBinFile::sortEdges(SetType set)
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    sortEdges_unlock(set);
}

void DataBinFile::sortEdges_unlock(SetType set)
{
    if (!bEdgeSorted) {
        // Something was filed or removed since the last sort: which list
        // changed is not recorded, so neither counts as sorted.
        bSortedS = false;
        bSortedQ = false;
    }
    if ((set == SetAll || set == SetS) && !bSortedS) {
        sEs.stableSort(binEdgeBefore);
        runsS.scan(sEs);
        bSortedS = true;
    }
    if ((set == SetAll || set == SetQ) && !bSortedQ) {
        sEq.stableSort(binEdgeBefore);
        runsQ.scan(sEq);
        bSortedQ = true;
    }
    bEdgeSorted = true;
}

void DataBinFile::buildIndex(QMap<int, Node *> &items)
{
    int counter = 0;
    for (auto it = items.cbegin(); it != items.cend(); ++it, ++counter) {
        if (counter % 16 == 0 && bAbort)
            return;
        Node *n = it.value();
        if (!n)
            continue;
        NodeBinFile copy;
        copyNode(n, &copy);
        if (!copy.baMd5.isEmpty())
            mFN.insert(copy.baMd5, n);
        QMutexLocker lock(&mutex);
        mPathNode.insert(copy.strPath, n);
    }
}

void DataBinFile::copyNode(const Node *stored, Node *out) const
{
    Data::copyNode(stored, out);
}

void DataBinFile::printDebug() const
{
    auto line = [](const QByteArray &text) { std::printf("%s\n", text.constData()); };
    auto number = [&](const char *label, qint64 v) { line(QByteArray(label) + QByteArray::number(v)); };
    auto index = [&](const char *title, qint64 size, qint64 keys, qint64 values) {
        line(title);
        number("    size()=", size);
        number("    ukey.size()=", keys);
        number("     val.size()=", values);
    };
    line("DataBinFile::printDebug()");
    line("  strDirBase=" + strDirBase.toLocal8Bit());
    number("  uniNID=", uniNID);
    number("  uniEID=", uniEID);
    number("  sNs.size()=", sNs.size());
    number("  sEs.size()=", sEs.size());
    number("  sEq.size()=", sEq.size());
    number("  mPathNode.size()=", mPathNode.size());
    index("  mFN:", mFN.size(), mFN.uniqueKeys().size(), mFN.map().values().size());
    index("  mNEs:", mNEs.size(), mNEs.uniqueKeys().size(), mNEs.keys().size());
    index("  mNEq:", mNEq.size(), mNEq.uniqueKeys().size(), mNEq.keys().size());
    number("  bEdgeSorted:", bEdgeSorted ? 1 : 0);
    std::fflush(stdout);
}

// ---- searches, rechecks and views ----

bool DataBinFile::addNode(Node *n, int set)
{
    auto *file = dynamic_cast<NodeBinFile *>(n);
    if (!file || (set != SetS && set != SetQ))
        return false;
    QMutexLocker sub(&mutexSub);
    n->strPath = absoluteCleanPath(n->strPath);
    {
        QMutexLocker lock(&mutex);
        if (mPathNode.contains(n->strPath))
            return false;
        bModified = true;
        if (set == SetS)
            sNs.append(n);
        else
            sNq.append(n);
        mPathNode.insert(n->strPath, n);
    }
    // A new item is the caller's until now: its digest is resident.
    const QByteArray &md5 = file->baMd5;
    if (!md5.isEmpty())
        mFN.insert(md5, n);
    return true;
}

bool DataBinFile::holdsNode(Node *n, int set) const
{
    QMutexLocker sub(&mutexSub);
    if (set != SetAll && set != SetS && set != SetQ)
        return false;
    return containsNode(n, SetType(set));
}

QByteArray DataBinFile::candidateNodes(Node *n, QList<Node *> &out)
{
    QMutexLocker sub(&mutexSub);
    out.clear();
    if (!containsNode(n, SetS))
        return QByteArray();
    const QByteArray key = mFN.lowestKeyOf(n);
    out = itemsUnderKey_unlock(key);
    out.removeAll(n);
    const int cap = IniMng::getInt(NE_MAX);
    if (cap > 0 && out.size() > cap)
        out.resize(cap);
    return key;
}

QList<QByteArray> DataBinFile::uniqueKeys() const
{
    QMutexLocker sub(&mutexSub);
    return mFN.uniqueKeys();
}

Edge *DataBinFile::findEdge(Node *a, Node *b) const
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    const int set = edgeSetOf(a, b);
    if (set == SetAll)
        return nullptr;
    return edgeBetween_unlock(a, b, SetType(set));
}

void DataBinFile::nodesOfEdge(Edge *e, QList<Node *> &out) const
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    out.clear();
    const DataPairIndex &index = sEq.contains(e) ? mNEq : mNEs;
    const QList<Node *> ends = index.keysOf(e);
    if (ends.size() == 2)
        out = ends;
}

void DataBinFile::edgeRangeOfKind(int kind, int set, int &begin, int &end)
{
    QMutexLocker sub(&mutexSub);
    if (set != SetS && set != SetQ)
        return;
    QMutexLocker lock(&mutex);
    sortEdges_unlock(SetType(set));
    const int size = int(set == SetS ? sEs.size() : sEq.size());
    const BinFileKindRuns &runs = set == SetS ? runsS : runsQ;
    begin = 0;
    end = size;
    if (kind == MATCH_FILE_SAME_NAME) {
        begin = runs.nSameNameBegin;
        end = runs.nSameNameEnd;
    } else if (kind == MATCH_FILE_DIFF_NAME) {
        begin = runs.nDiffNameBegin;
        end = runs.nDiffNameEnd;
    }
    // The runs describe the list as it was sorted; the caller walks it now.
    end = qBound(0, end, size);
    begin = qBound(0, begin, end);
}

void DataBinFile::setNodeMd5(Node *n, const QByteArray &md5)
{
    auto *file = dynamic_cast<NodeBinFile *>(n);
    if (!file)
        return;
    QMutexLocker lock(&mutex);
    file->baMd5 = md5;
    file->bChanged = true;
}

void DataBinFile::clearCollection()
{
    QMutexLocker sub(&mutexSub);
    clearData();
    mFN.clear();
    runsS.clear();
    runsQ.clear();
    bSortedS = false;
    bSortedQ = false;
}

void DataBinFile::clearCache()
{
    {
        QMutexLocker sub(&mutexSub);
        clearAllCache();
    }
    clearCollection();
}
