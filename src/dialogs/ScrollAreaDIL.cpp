/*
 * Translates mouse input into scroll bar moves or into signals, according to the click and wheel
 * modes. A press in move mode records the pointer and both scroll values, and later moves are
 * measured against them. In the zoom and page modes the press itself emits a signal and dragging
 * does nothing.
 */
#include "dialogs/ScrollAreaDIL.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

using namespace ImageListRules;

ScrollAreaDIL::ScrollAreaDIL(QWidget *parent) : QScrollArea(parent) {}

void ScrollAreaDIL::zoomOrPage(int action, bool forward)
{
    // Other actions, such as ActNone, match neither branch and emit nothing.
    if (action == ActZoom)
        forward ? emit sig_zoomIn() : emit sig_zoomOut();
    else if (action == ActPage)
        forward ? emit sig_nextPage() : emit sig_prevPage();
}

void ScrollAreaDIL::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    if (nClickMode == ActMove) {
        ptPress = event->position().toPoint();
        nHValPress = horizontalScrollBar()->value();
        nVValPress = verticalScrollBar()->value();
        return;
    }
    // Left is zoom in / next, right the other way; reversed swaps them.
    zoomOrPage(nClickMode, (button == Qt::LeftButton) != bClickReverse);
}

void ScrollAreaDIL::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

void ScrollAreaDIL::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (nClickMode != ActMove || !(event->buttons() & (Qt::LeftButton | Qt::RightButton)))
        return;
    // Measured from the press, not from the last move, so steps cut off at a scroll bar's end do
    // not add up. Dragging 30 px left raises the horizontal value by 30, or lowers it when
    // reversed.
    const QPoint d = ptPress - event->position().toPoint();
    const int sign = bClickReverse ? -1 : 1;
    horizontalScrollBar()->setValue(nHValPress + sign * d.x());
    verticalScrollBar()->setValue(nVValPress + sign * d.y());
}

void ScrollAreaDIL::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // At rate 5 a delta of -120 gives 75: scroll down, or the forward direction for zoom and
    // paging.
    const int n = wheelStep(event->angleDelta().y(), fWheelSensitive, bWheelReverse);
    if (nWheelMode == ActMove)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + n);
    else
        zoomOrPage(nWheelMode, n > 0);
}
