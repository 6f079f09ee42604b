#include "dialogs/ViewerScrollArea.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

ScrollArea2::ScrollArea2(QWidget *parent) : QScrollArea(parent) {}

void ScrollArea2::mousePressEvent(QMouseEvent *event)
{
    ptPress = event->position().toPoint();
    nPressH = horizontalScrollBar()->value();
    nPressV = verticalScrollBar()->value();
    event->accept();
}

void ScrollArea2::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

void ScrollArea2::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint d = event->position().toPoint() - ptPress;
    const int sign = bInvert ? -1 : 1;
    horizontalScrollBar()->setValue(nPressH + sign * d.x());
    verticalScrollBar()->setValue(nPressV + sign * d.y());
    event->accept();
}

// A wheel step scrolls vertically as in any scroll area; the linked scroll
// bars carry the other two areas along.
void ScrollArea2::wheelEvent(QWheelEvent *event) { QScrollArea::wheelEvent(event); }

ScrollArea3::ScrollArea3(QWidget *parent) : QScrollArea(parent) {}

void ScrollArea3::mousePressEvent(QMouseEvent *event)
{
    ptPress = event->position().toPoint();
    if (saLink) {
        nPressH = saLink->horizontalScrollBar()->value();
        nPressV = saLink->verticalScrollBar()->value();
    }
    event->accept();
}

void ScrollArea3::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

void ScrollArea3::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint d = event->position().toPoint() - ptPress;
    if (dScale > 0)
        emit sigScrollStep(nPressH + int(d.x() / dScale), nPressV + int(d.y() / dScale));
    event->accept();
}

// A wheel step moves the view rectangle down (wheel towards the user) or up
// by an eighth of the delta in overview pixels.
void ScrollArea3::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (!saLink || dScale <= 0)
        return;
    const int step = int(-(event->angleDelta().y() / 8) / dScale);
    emit sigScrollStep(saLink->horizontalScrollBar()->value(), saLink->verticalScrollBar()->value() + step);
}
