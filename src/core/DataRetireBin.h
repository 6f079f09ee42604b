#pragma once
// Where a collection keeps the items and pairs it has removed until nobody
// can reach them any more.
//
// Worker threads report removals to the view with queued signals that carry
// the pointers, and the view's row map holds pointers too. Freeing a removed
// object at once would let its address be reused while such a signal is still
// on its way, and the receiver's "is it still in the collection?" check could
// then be fooled. So removed objects are retired here and freed only
//   - on the thread that owns the collection (the GUI thread),
//   - after the view said it has dropped its rows of everything retired so
//     far (freeRetired), and
//   - while no worker holds the collection (DataHold).
// A worker's hold is released through the owner thread's event queue, behind
// every signal the worker emitted before, so a queued receiver always runs
// before the objects its arguments point to can be freed.
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>

class Node;
class Edge;

class DataRetireBin : public QObject
{
public:
    // The bin belongs to the thread that creates it.
    DataRetireBin();
    // Frees everything still retired: the owner is going away, its workers
    // have finished.
    ~DataRetireBin() override;

    void retire(Node *n);
    void retire(Edge *e);
    void hold();
    // From the owner thread the hold ends at once; from any other thread the
    // release is queued to the owner thread.
    void release();
    // The view has dropped its rows of everything retired so far: those
    // objects are freed now, or when the last hold ends. Runs on the owner
    // thread (queued there when called elsewhere). Returns how many objects
    // were freed by this call.
    int freeRetired();

    int retiredCount() const;
    int holdCount() const;

private:
    void releaseNow();
    void forget_unlock(const QList<Node *> &nodes, const QList<Edge *> &edges);
    static int deleteObjects(QList<Node *> &nodes, QList<Edge *> &edges);
    bool onOwnerThread() const;

    mutable QMutex mutex;
    QList<Node *> lNodes;      // retired, the view has not confirmed yet
    QList<Edge *> lEdges;
    QList<Node *> lNodesDone;  // confirmed by the view, waiting for the holds
    QList<Edge *> lEdgesDone;
    QSet<const void *> sRetired; // everything in the four lists
    int nHolds = 0;
};
