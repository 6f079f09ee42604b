/*
 * Runs one render at a time on a worker and numbers each new request and cancel through
 * generation. A render carries the number it started under and stops between parts once generation
 * has moved on; finished then keeps its parts unless cancelled, and launches what waits.
 */
#include "dialogs/ViewerRenderer.h"

#include "dialogs/OffThreadRelease.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

ViewerRenderer::ViewerRenderer(QObject *parent) : QObject(parent)
{
    pool.setMaxThreadCount(1);
}

ViewerRenderer::~ViewerRenderer()
{
    cancel();
    pool.waitForDone();
}

void ViewerRenderer::request(const ViewerRender::Request &request)
{
    if (newest && ViewerRender::sameRequest(*newest, request))
        return;
    newest = request;
    waiting = request;
    ++generation;
    if (!running)
        launch();
}

void ViewerRenderer::cancel()
{
    cancelledAt = ++generation;
    releaseOffThread(waiting);
    releaseOffThread(newest);
    releaseOffThread(last);
}

bool ViewerRenderer::isBusy() const { return waiting.has_value() || (running && running == generation.load()); }

void ViewerRenderer::launch()
{
    if (!waiting)
        return;
    const ViewerRender::Request request = *waiting;
    waiting.reset();
    const quint64 mine = generation.load();
    running = mine;
    auto *watcher = new QFutureWatcher<ViewerRender::Frame>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, mine] {
        watcher->deleteLater();
        finished(mine, watcher->future().takeResult());
    });
    watcher->setFuture(QtConcurrent::run(&pool, [this, request, lastFrame = last, mine] {
        return ViewerRender::render(request, lastFrame, [this, mine] { return generation.load() != mine; });
    }));
}

void ViewerRenderer::finished(quint64 mine, ViewerRender::Frame frame)
{
    running = 0;
    // If request 2 arrives during render 1, cancelledAt stays 0 and frame 1 is kept for its parts,
    // though not delivered; a cancel instead sets it to 2 and frame 1 is dropped.
    if (mine > cancelledAt) {
        releaseOffThread(last);
        last = frame;
    }
    if (mine == generation.load() && frame.isComplete())
        emit frameReady(frame);
    releaseOffThread(frame);
    // A slot of frameReady may already have launched a request, as running is 0; waiting is then
    // empty and this does nothing.
    launch();
}
