#pragma once
// Makes the image viewer's frames (ViewerRender::render) on a thread of its
// own, one at a time, so the GUI thread never turns, matches, scales or
// differences a picture.
//
// The newest request wins: a request made while a frame is being made waits
// and replaces any request waiting before it; a frame whose request was
// replaced or cancelled is never delivered, and its render stops at its next
// part. The parts it made still serve the next render when their inputs
// match. frameReady comes on the owner's thread through its event loop.
//
// The destructor stops the running render and waits for it; the render
// reads only its own copies, never the viewer. The frames and requests it
// lets go of are freed on a worker (OffThreadRelease.h).
#include "dialogs/ViewerRender.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <optional>

class ViewerRenderer : public QObject
{
    Q_OBJECT

public:
    explicit ViewerRenderer(QObject *parent = nullptr);
    ~ViewerRenderer() override;

    // Asks for the frame of request; a request equal to the newest one asked
    // since the last cancel changes nothing.
    void request(const ViewerRender::Request &request);
    // Drops the waiting request, the running one's frame and the parts kept
    // for reuse (the pictures are freed once the running render ends).
    void cancel();
    // The newest request has not been delivered yet.
    bool isBusy() const;

signals:
    void frameReady(const ViewerRender::Frame &frame);

private:
    void launch();
    void finished(quint64 generation, ViewerRender::Frame frame);

    QThreadPool pool; // one thread
    std::optional<ViewerRender::Request> waiting;
    std::optional<ViewerRender::Request> newest; // asked last, since the last cancel
    quint64 running = 0;                         // generation of the render running, 0: none
    quint64 cancelledAt = 0;                     // renders up to this generation are dropped whole
    std::atomic<quint64> generation{0};          // of the newest request or cancel
    ViewerRender::Frame last;                    // the latest frame made, whole or in part
};
