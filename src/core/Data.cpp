// The collection base: fields, the plain operations and the empty bodies
// that the mode collections override.
#include "core/Data.h"

#include "app/AuxStream.h"
#include "core/DataRetireBin.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "core/NodeFactory.h"

#include <QBuffer>
#include <QMutexLocker>
#include <QSet>

#include <cstdio>

// A new collection is resident (not paged), unmodified and numbers its items and pairs from 0.
Data::Data()
    : nCacheNo(-1),
      bOnMemory(true),
      bModified(false),
      uniNID(0),
      uniEID(0),
      nCacheBlock(10),
      nCacheMem(0),
      nEdgeMem(0),
      bEdgeSorted(false),
      bAbort(false),
      pRetire(new DataRetireBin)
{
}

Data::~Data()
{
    // Whatever is still filed goes with the collection, however it is
    // destroyed (the retired objects go with the bin).
    QSet<Node *> nodes;
    // The sets make each pointer unique, so an object filed twice, or in both lists, is deleted
    // once.
    for (Node *n : sNs)
        nodes.insert(n);
    for (Node *n : sNq)
        nodes.insert(n);
    QSet<Edge *> edges;
    for (Edge *e : sEs)
        edges.insert(e);
    for (Edge *e : sEq)
        edges.insert(e);
    qDeleteAll(edges);
    qDeleteAll(nodes);
}

void Data::clearCollection()
{
    clearData();
}

bool Data::isModified() const
{
    QMutexLocker lock(&mutex);
    return bModified;
}

void Data::setModified()
{
    QMutexLocker lock(&mutex);
    bModified = true;
}

void Data::setDirBase(const QString &dir)
{
    QMutexLocker lock(&mutex);
    strDirBase = dir;
}

QString Data::dirBase() const
{
    QMutexLocker lock(&mutex);
    // The copy is made while the lock is held, so a setDirBase on another thread cannot change the
    // string halfway through.
    return strDirBase;
}

int Data::newNodeId()
{
    QMutexLocker lock(&mutex);
    // Returns the number before the increment: from 0 the calls give 0, 1, 2. Reading and
    // incrementing under one lock keeps two threads from getting the same id.
    return uniNID++;
}

int Data::newEdgeId()
{
    QMutexLocker lock(&mutex);
    return uniEID++;
}

bool Data::containsEdge(const Edge *e, SetType set) const
{
    QMutexLocker lock(&mutex);
    return containsEdge_unlock(e, set);
}

bool Data::containsEdge_unlock(const Edge *e, SetType set) const
{
    // The lists hold non-const pointers, so the cast only makes the lookup compile; the pair
    // itself is not changed.
    Edge *k = const_cast<Edge *>(e);
    switch (set) {
    case SetS: return sEs.contains(k);
    case SetQ: return sEq.contains(k);
    default: return sEs.contains(k) || sEq.contains(k);
    }
}

bool Data::containsNode(const Node *n, SetType set) const
{
    QMutexLocker lock(&mutex);
    return containsNode_unlock(n, set);
}

bool Data::containsNode_unlock(const Node *n, SetType set) const
{
    Node *k = const_cast<Node *>(n);
    switch (set) {
    case SetS: return sNs.contains(k);
    case SetQ: return sNq.contains(k);
    default: return sNs.contains(k) || sNq.contains(k);
    }
}

bool Data::containsPath(const QString &path) const
{
    QMutexLocker lock(&mutex);
    return mPathNode.contains(path);
}

int Data::nodeCount(SetType set) const
{
    QMutexLocker lock(&mutex);
    switch (set) {
    case SetS: return int(sNs.size());
    case SetQ: return int(sNq.size());
    // An item filed in both lists would count twice, in line with nodeAt, which would also reach
    // it at two indexes.
    default: return int(sNs.size() + sNq.size());
    }
}

Node *Data::nodeAt(int index, SetType set) const
{
    QMutexLocker lock(&mutex);
    // Needed before the SetAll branch: a negative index is below sNs.size() and would reach at(),
    // which must not get one.
    if (index < 0)
        return nullptr;
    switch (set) {
    case SetS: return sNs.value(index);
    case SetQ: return sNq.value(index);
    default:
        if (index < sNs.size())
            return sNs.at(index);
        // With 3 own items, index 4 becomes index 1 of sNq; past the end of both lists value()
        // gives null.
        return sNq.value(index - sNs.size());
    }
}

Node *Data::nodeByPath(const QString &path) const
{
    QMutexLocker lock(&mutex);
    return nodeByPath_unlock(path);
}

Node *Data::nodeByPath_unlock(const QString &path) const
{
    return mPathNode.value(path, nullptr);
}

void Data::removeNode(Node *) {}

// The mutex is held only while the four lists switch, not until endBulkRemoval. The removals in
// between take it themselves, and as it is not recursive they would deadlock if it were still
// held. Each call needs its matching endBulkRemoval, or the gaps stay open.
void Data::beginBulkRemoval()
{
    QMutexLocker lock(&mutex);
    sNs.deferRemovals();
    sNq.deferRemovals();
    sEs.deferRemovals();
    sEq.deferRemovals();
}

void Data::endBulkRemoval()
{
    QMutexLocker lock(&mutex);
    sNs.endDeferral();
    sNq.endDeferral();
    sEs.endDeferral();
    sEq.endDeferral();
}
void Data::updateNodeIndex(Node *) {}
Node *Data::newNode() { return nullptr; }
Node *Data::makeNode(const QString &) { return nullptr; }
Edge *Data::compareAndLink(Node *, Node *, bool) { return nullptr; }
QByteArray Data::compareDirs(Node *, Node *, float *, float *) { return QByteArray(); }
QByteArray Data::compareFiles(Node *, Node *, float *) { return QByteArray(); }
QByteArray Data::compareKeys(Node *, Node *) { return QByteArray(); }
QByteArray Data::compareDirs_unlock(Node *, Node *, float *, float *) { return QByteArray(); }
QByteArray Data::compareFiles_unlock(Node *, Node *, float *) { return QByteArray(); }
QByteArray Data::compareKeys_unlock(Node *, Node *) { return QByteArray(); }
QList<Node *> Data::nodesWithKey(const QByteArray &) { return QList<Node *>(); }

int Data::edgeCount(SetType set) const
{
    QMutexLocker lock(&mutex);
    switch (set) {
    case SetS: return int(sEs.size());
    case SetQ: return int(sEq.size());
    default: return int(sEs.size() + sEq.size());
    }
}

Edge *Data::edgeAt(int index, SetType set) const
{
    QMutexLocker lock(&mutex);
    if (index < 0)
        return nullptr;
    switch (set) {
    case SetS: return sEs.value(index);
    case SetQ: return sEq.value(index);
    default:
        // Same index rule as nodeAt: own pairs first, then those of sEq counted from 0 again.
        if (index < sEs.size())
            return sEs.at(index);
        return sEq.value(index - sEs.size());
    }
}

void Data::sortEdges(SetType) {}
void Data::sortEdges_unlock(SetType) {}
void Data::buildIndex(QMap<int, Node *> &) {}

void Data::copyNode(const Node *stored, Node *out) const
{
    QMutexLocker lock(&mutex);
    // mergeNode takes the source first and the target second. Holding the mutex keeps updateNode
    // from changing the stored item during the copy.
    mergeNode(stored, out);
}

void Data::readHeader(QDataStream &) {}
void Data::writeHeader(QDataStream &) const {}

// Saves the header as bytes by writing it the way a save does, and returns a function that reads
// those bytes back. A mode whose writeHeader leaves a field out does not get that field restored
// and needs its own override.
std::function<void()> Data::keepHeader()
{
    QByteArray bytes;
    {
        // The inner block ends the stream and the buffer, which write straight into bytes, before
        // the lambda copies it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        AuxStream::setup(out);
        writeHeader(out);
    }
    // The bytes are captured by value and outlive this call, but this is a plain pointer: the
    // result must not be called after the collection is gone. Each call opens a new stream, so it
    // can run more than once.
    return [this, bytes] {
        QDataStream in(bytes);
        // The same setup as for writing, as the bytes are only readable with matching stream
        // settings.
        AuxStream::setup(in);
        readHeader(in);
    };
}

void Data::printDebug() const
{
    DebugShape shape;
    shape.title = "Data::printDebug()";
    printDebugShape(shape);
}

void Data::printDebugShape(const DebugShape &shape) const
{
    // The text is passed as an argument and not as the format, so a percent sign in a folder name
    // is printed as it is.
    auto line = [](const QByteArray &text) { std::printf("%s\n", text.constData()); };
    auto number = [&](const char *label, qint64 v) { line(QByteArray(label) + QByteArray::number(v)); };
    auto index = [&](const DebugShape::Index &i) {
        line(i.title);
        number("    size()=", i.size);
        number("    ukey.size()=", i.keys);
        number("     val.size()=", i.values);
    };
    auto pairs = [](const char *title, const DataPairIndex &m) {
        return DebugShape::Index{title, m.size(), m.uniqueKeys().size(), m.keys().size()};
    };
    line(shape.title);
    line("  strDirBase=" + strDirBase.toLocal8Bit());
    number("  uniNID=", uniNID);
    number("  uniEID=", uniEID);
    number("  sNs.size()=", sNs.size());
    if (shape.sizeOfNq)
        number("  sNq.size()=", sNq.size());
    number("  sEs.size()=", sEs.size());
    number("  sEq.size()=", sEq.size());
    if (shape.sizeOfPaths)
        number("  mPathNode.size()=", mPathNode.size());
    for (const DebugShape::Index &i : shape.extra)
        index(i);
    index(pairs("  mNEs:", mNEs));
    index(pairs("  mNEq:", mNEq));
    if (shape.sorted)
        number("  bEdgeSorted:", bEdgeSorted ? 1 : 0);
    // Pushes the lines out now; stdout may be buffered when it goes to a pipe or a file.
    std::fflush(stdout);
}

void Data::updateNode(Node *stored, const Node *from)
{
    QMutexLocker lock(&mutex);
    mergeNode(from, stored);
    // Set under the same lock as the merge, so no thread that locks sees the new content without
    // the mark. Only the item is marked here; the collection's bModified is left as it was.
    stored->bChanged = true;
}

bool Data::isCacheKeyEmpty() const
{
    QMutexLocker lock(&mutex);
    return baCacheKey.isEmpty();
}

void Data::appendNs(Node *n)
{
    QMutexLocker lock(&mutex);
    // Only the list changes: mPathNode is not filled here, so nodeByPath does not find the item
    // through this call alone.
    sNs.append(n);
}

void Data::appendNq(Node *n)
{
    QMutexLocker lock(&mutex);
    sNq.append(n);
}

void Data::removeFromNodeList(Node *n)
{
    QMutexLocker lock(&mutex);
    removeFromNodeList_unlock(n);
}

void Data::removeFromNodeList_unlock(Node *n)
{
    // An item in both lists loses only its sNq entry in this call. The item is not freed either;
    // that takes a separate retireNode.
    if (sNq.contains(n)) {
        sNq.removeOne(n);
        return;
    }
    // The paging record is dropped only when the item really was in sNs; an item in neither list
    // changes nothing.
    if (sNs.removeOne(n))
        forgetPagedNode_unlock(n);
}

void Data::retireNode(Node *n)
{
    // This does not lock the base mutex, so a body that already holds it can retire objects.
    pRetire->retire(n);
}

void Data::retireEdge(Edge *e)
{
    pRetire->retire(e);
}

// Each hold needs its own release, or the objects it covers are kept back; DataHold pairs the two
// by scope.
void Data::holdRetired()
{
    pRetire->hold();
}

void Data::releaseRetired()
{
    pRetire->release();
}

// Objects that a hold still covers stay in the bin, so a result of 0 does not mean that it is
// empty; retiredCount tells that.
int Data::freeRetired()
{
    return pRetire->freeRetired();
}

int Data::retiredCount() const
{
    return pRetire->retiredCount();
}
