/*
 * Moves removed objects through two stages: retire() puts them in lNodes and lEdges, freeRetired()
 * shifts them to the Done lists, and they are deleted at once if nHolds is 0, otherwise by the
 * releaseNow() that ends the last hold. sRetired spans both stages. Both methods swap the lists
 * out under mutex and delete after letting it go.
 */
#include "core/DataRetireBin.h"

#include "core/Data.h"
#include "core/Edge.h"
#include "core/Node.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

DataRetireBin::DataRetireBin() = default;

DataRetireBin::~DataRetireBin()
{
    qDeleteAll(lNodes);
    qDeleteAll(lEdges);
    qDeleteAll(lNodesDone);
    qDeleteAll(lEdgesDone);
}

void DataRetireBin::retire(Node *n)
{
    if (!n)
        return;
    QMutexLocker lock(&mutex);
    // A second retirement of the same object must not free it twice.
    if (sRetired.contains(n))
        return;
    sRetired.insert(n);
    lNodes.append(n);
}

void DataRetireBin::retire(Edge *e)
{
    if (!e)
        return;
    QMutexLocker lock(&mutex);
    if (sRetired.contains(e))
        return;
    sRetired.insert(e);
    lEdges.append(e);
}

void DataRetireBin::hold()
{
    QMutexLocker lock(&mutex);
    ++nHolds;
}

// With the bin as its context, a queued release is dropped by Qt once the bin is destroyed.
void DataRetireBin::release()
{
    if (onOwnerThread()) {
        releaseNow();
        return;
    }
    // Behind every queued signal this thread has emitted so far.
    QMetaObject::invokeMethod(this, [this] { releaseNow(); }, Qt::QueuedConnection);
}

// With two holds the first call leaves 1 and returns, the second reaches 0 and frees. What the
// view has not confirmed stays in lNodes and lEdges.
void DataRetireBin::releaseNow()
{
    QList<Node *> nodes;
    QList<Edge *> edges;
    {
        QMutexLocker lock(&mutex);
        if (nHolds > 0)
            --nHolds;
        if (nHolds > 0)
            return;
        nodes.swap(lNodesDone);
        edges.swap(lEdgesDone);
        forget_unlock(nodes, edges);
    }
    deleteObjects(nodes, edges);
}

int DataRetireBin::freeRetired()
{
    if (!onOwnerThread()) {
        QMetaObject::invokeMethod(this, [this] { freeRetired(); }, Qt::QueuedConnection);
        return 0;
    }
    QList<Node *> nodes;
    QList<Edge *> edges;
    {
        QMutexLocker lock(&mutex);
        // Moved before the holds are looked at, so the confirmation is kept when a hold puts off
        // the freeing.
        lNodesDone.append(lNodes);
        lEdgesDone.append(lEdges);
        lNodes.clear();
        lEdges.clear();
        if (nHolds > 0)
            return 0;
        nodes.swap(lNodesDone);
        edges.swap(lEdgesDone);
        forget_unlock(nodes, edges);
    }
    return deleteObjects(nodes, edges);
}

// The addresses must leave sRetired before the objects are deleted: a new object may get the same
// address, and retire() would then ignore it.
void DataRetireBin::forget_unlock(const QList<Node *> &nodes, const QList<Edge *> &edges)
{
    for (Node *n : nodes)
        sRetired.remove(n);
    for (Edge *e : edges)
        sRetired.remove(e);
}

int DataRetireBin::deleteObjects(QList<Node *> &nodes, QList<Edge *> &edges)
{
    const int freed = int(nodes.size() + edges.size());
    qDeleteAll(nodes);
    qDeleteAll(edges);
    nodes.clear();
    edges.clear();
    return freed;
}

int DataRetireBin::retiredCount() const
{
    QMutexLocker lock(&mutex);
    return int(lNodes.size() + lEdges.size() + lNodesDone.size() + lEdgesDone.size());
}

int DataRetireBin::holdCount() const
{
    QMutexLocker lock(&mutex);
    return nHolds;
}

bool DataRetireBin::onOwnerThread() const
{
    return QThread::currentThread() == thread();
}

// Ties a hold to a scope, so an early return ends it as well. With null data no hold is taken;
// otherwise data must outlive this object.
DataHold::DataHold(Data *data)
    : pData(data)
{
    if (pData)
        pData->holdRetired();
}

DataHold::~DataHold()
{
    if (pData)
        pData->releaseRetired();
}
