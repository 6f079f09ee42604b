#pragma once
// Runs a pipeline master to its end with the given worker count, counting
// the signals it sent; optionally stops it once its progress value reaches a
// mark.
#include "core/Edge.h"
#include "core/Node.h"
#include "pipeline/PipelineMaster.h"

#include <QList>
#include <QMutex>
#include <QObject>

// Runs a master to its end; the signals it sent are counted here.
struct Run
{
    int newEdges = 0;
    int updatedEdges = 0;
    int updatedViews = 0;
    QList<Node *> deleted;
    bool completed = false;
    int reason = -1;
};

inline Run runToEnd(PipelineMaster &m, int workers = 1, int stopAtProgress = -1)
{
    PipelineConfig cfg = PipelineConfig::fromSettings();
    cfg.nWorkers = workers;
    m.setConfig(cfg);
    Run r;
    QObject ctx;
    QObject::connect(&m, &PipelineMaster::sig_newEdge, &ctx, [&](Edge *) { ++r.newEdges; }, Qt::DirectConnection);
    QObject::connect(&m, &PipelineMaster::sig_updateEdge, &ctx, [&](Edge *) { ++r.updatedEdges; }, Qt::DirectConnection);
    QObject::connect(&m, &PipelineMaster::sig_updateEdgeView, &ctx, [&](Node *, Node *) { ++r.updatedViews; },
                     Qt::DirectConnection);
    QMutex lock;
    QObject::connect(&m, &PipelineMaster::sig_deleteNode, &ctx,
                     [&](Node *n) {
                         QMutexLocker l(&lock);
                         r.deleted << n;
                     },
                     Qt::DirectConnection);
    if (stopAtProgress >= 0)
        QObject::connect(&m, &PipelineMaster::sig_progVal, &ctx,
                         [&](int v) {
                             if (v >= stopAtProgress)
                                 m.slotStop();
                         },
                         Qt::DirectConnection);
    m.start();
    m.wait();
    r.completed = m.completed();
    r.reason = m.abortReason();
    return r;
}
