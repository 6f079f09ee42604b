// The viewer's frames: what it asks its render thread for (a redraw, a new
// difference mode, a new overview room, a marked cell) and how a frame that
// arrives is shown. The GUI thread here only makes pixmaps of pictures that
// are ready for them; the pictures it lets go of are freed on a worker.
#include "dialogs/DlgImageViewer.h"

#include "dialogs/OffThreadRelease.h"
#include "dialogs/ViewerScrollArea.h"

#include <QPixmap>

#include <utility>

namespace {

using ViewerRender::LabelView;

void showView(QLabel *label, const LabelView &view)
{
    if (view.kind == LabelView::Kind::Keep)
        return;
    label->setText(view.text);
    if (view.kind == LabelView::Kind::Picture)
        label->setPixmap(QPixmap::fromImage(view.picture, Qt::NoOpaqueDetection));
}

} // namespace

QSize DlgImageViewer::overviewRoom() const
{
    return ViewerImage::zoomedSize(ui.scrollAreaA->size() + saD->size(), 0.5);
}

// Everything the viewer shows is made of: both decoded pictures with their
// turns and mirrors, the zoom, the areas' rooms and the difference row.
ViewerRender::Request DlgImageViewer::stateRequest() const
{
    ViewerRender::Request r;
    r.a = {sideA.imgLoaded, sideA.nRot, sideA.bMirrLR, sideA.bMirrUD};
    r.b = {sideB.imgLoaded, sideB.nRot, sideB.bMirrLR, sideB.bMirrUD};
    r.zoomMode = nZoomMode;
    r.zoom = dZoom;
    r.roomA = uiA.area->size() - QSize(2, 2);
    r.roomB = uiB.area->size() - QSize(2, 2);
    r.diff = bCompImage;
    r.diffMode = nDiffMode;
    r.overviewRoom = overviewRoom();
    return r;
}

void DlgImageViewer::redraw()
{
    if (isDecoding())
        return; // the decode's end shows the pair as it is set then
    trace(1099);
    for (const Side *side : {&sideA, &sideB})
        if (!side->imgLoaded.isNull())
            trace(side->bZip ? 1182 : 1168);
    bScrollToMark = false; // a redraw replaces the marked pictures
    requestFrame(stateRequest());
}

void DlgImageViewer::requestFrame(const ViewerRender::Request &request)
{
    lastRequest = request;
    renderer.request(request);
    if (renderer.isBusy())
        setCursor(Qt::BusyCursor);
    else
        afterFrame(); // nothing new to make: the frame shown is the one asked for
}

// Frames of pictures that go are not shown. The frame shown stays until
// the next one replaces it, so the labels never hold the last reference to
// a picture.
void DlgImageViewer::dropFrames()
{
    renderer.cancel();
    releaseOffThread(lastRequest);
    bScrollToMark = false;
}

// The labels of the side and of the difference row were emptied: the shown
// frame's pictures for them go.
void DlgImageViewer::forgetShownSide(int index)
{
    ViewerRender::Frame &f = frameShown;
    releaseOffThread(index == 0 ? f.imgA : f.imgB);
    releaseOffThread(index == 0 ? f.viewA : f.viewB);
    releaseOffThread(index == 0 ? f.request.a.loaded : f.request.b.loaded);
    for (ViewerRender::LabelView *view : {&f.viewC, &f.viewD})
        releaseOffThread(*view);
    releaseOffThread(f.diff);
    releaseOffThread(f.overview);
}

// The difference again from the shown pictures, in the current mode; no
// cell stays marked.
void DlgImageViewer::showDiffImage()
{
    if (isDecoding() || !lastRequest)
        return;
    ViewerRender::Request request = *lastRequest;
    request.diff = bCompImage;
    request.diffMode = nDiffMode;
    request.marked = false;
    bScrollToMark = false;
    requestFrame(request);
}

// The overview follows the room it has; the pictures stay as drawn.
void DlgImageViewer::updateOverview()
{
    if (!bCompImage || isDecoding() || !lastRequest || !lastRequest->diff)
        return;
    ViewerRender::Request request = *lastRequest;
    request.overviewRoom = overviewRoom();
    requestFrame(request);
}

// Marks the cell in the three pictures, re-rendered at the common size and
// the zoom factor; the frame brings it to the middle of the areas.
void DlgImageViewer::stepToCell(const QPoint &cell)
{
    if (!lastRequest)
        return;
    ViewerRender::Request request = *lastRequest;
    request.marked = true;
    request.markCell = cell;
    bScrollToMark = true;
    requestFrame(request);
}

void DlgImageViewer::showFrame(const ViewerRender::Frame &frame)
{
    ViewerRender::Frame before = std::exchange(frameShown, frame);
    sideA.img = frame.imgA;
    sideB.img = frame.imgB;
    sizeComp = frame.sizeComp;
    showView(ui.labelA, frame.viewA);
    showView(ui.labelB, frame.viewB);
    ui.labelA->setToolTip(sideA.strPath);
    ui.labelB->setToolTip(sideB.strPath);

    if (frame.request.diff) {
        imgDiff = imgDiffKeep = frame.diff;
        lDiffCell = frame.cells;
        imgOverview = frame.overview;
        showView(ui.labelC, frame.viewC);
        if (ui.labelC->size() != ui.labelA->size())
            ui.labelC->resize(ui.labelA->size());
        if (frame.viewD.kind == LabelView::Kind::Picture) {
            saD->setScale(frame.overviewScale);
            ui.labelD->setText(QString());
            drawViewRect();
        } else {
            showView(ui.labelD, frame.viewD);
        }
    } else {
        // The hidden row lets go of its pictures too, so none of them is
        // freed here later.
        ui.labelC->clear();
        ui.labelD->clear();
        imgDiff = imgDiffKeep = imgOverview = QImage();
        lDiffCell.clear();
    }
    showFileInfoA();
    showFileInfoB();
    colorInfoTable();
    refreshScrollRange();
    releaseOffThread(before);
    afterFrame();
    trace(1546);
}

// What waits for the frame asked for last: the scroll to a marked cell or
// to the first differing cell of a new pair, and the cursor.
void DlgImageViewer::afterFrame()
{
    if (renderer.isBusy())
        return;
    const ViewerRender::Request &shown = frameShown.request;
    if (std::exchange(bScrollToMark, false) && shown.marked)
        scrollAllTo(ViewerImage::zoomedPoint(shown.markCell * ImageDiff::kCellSize, shown.zoom));
    if (std::exchange(bScrollToFirstCell, false) && shown.diff && !lDiffCell.isEmpty())
        scrollAllTo(ViewerImage::zoomedPoint(lDiffCell.first() * ImageDiff::kCellSize, shown.zoom));
    if (!isDecoding())
        unsetCursor();
}
