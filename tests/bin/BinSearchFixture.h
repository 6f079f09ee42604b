#pragma once
// Helpers for the tests of the byte searches, rechecks and the pair rebuild:
// a receiver that records the signals of a run as the GUI thread gets them,
// running a master to its end, the settings of a small run, and a capture of
// the error stream.
#include "BinCollectionFixture.h"

#include "pipeline/SearchMaster.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "support/StderrCapture.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>


namespace BinSearchFixture {

// The signals of one run, delivered queued to the test thread.
class SignalLog : public QObject
{
public:
    explicit SignalLog(PipelineMaster &m)
    {
        const auto q = Qt::QueuedConnection;
        connect(&m, &PipelineMaster::sig_newEdge, this, [this](Edge *e) { newEdges << e; }, q);
        connect(&m, &PipelineMaster::sig_updateEdge, this, [this](Edge *e) { updatedEdges << e; }, q);
        connect(&m, &PipelineMaster::sig_deleteNode, this, [this](Node *n) { deletedNodes << n; }, q);
        connect(&m, &PipelineMaster::sig_updateEdgeView, this, [this](Node *a, Node *b) { views << qMakePair(a, b); },
                q);
        connect(&m, &PipelineMaster::sig_progVal, this, [this](int v) { values << v; }, q);
        connect(&m, &PipelineMaster::sig_progRange, this, [this](int, int r) { ranges << r; }, q);
    }

    int pairSignals() const { return int(newEdges.size() + updatedEdges.size() + views.size()); }

    QList<Edge *> newEdges;
    QList<Edge *> updatedEdges;
    QList<Node *> deletedNodes;
    QList<QPair<Node *, Node *>> views;
    QList<int> values;
    QList<int> ranges;
};

// Starts the master, waits for its end (false when it hangs) and delivers
// the signals it emitted.
inline bool runToEnd(PipelineMaster &m, int timeoutMs = 60000)
{
    m.start();
    const bool ended = m.wait(timeoutMs);
    QCoreApplication::sendPostedEvents();
    return ended;
}

// A run with n workers, roomy channels and no memory limit.
inline PipelineConfig config(int workers = 1, int capacity = 100)
{
    PipelineConfig c;
    c.nWorkers = workers;
    c.nBufTarget = capacity;
    c.nBufNode = capacity * workers;
    c.nBufEdge = capacity;
    c.nBufReNode = capacity;
    c.nBufReEdge = capacity;
    c.priority = QThread::InheritPriority;
    c.bLimitMem = false;
    return c;
}

// Image bytes of their own per number.
inline QByteArray img(int n)
{
    return QByteArray("image-") + QByteArray::number(n);
}

using ::StderrCapture;

} // namespace BinSearchFixture
