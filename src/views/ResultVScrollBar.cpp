/*
 * Announces a mouse release before QScrollBar handles it, then passes the event on.
 */
#include "views/ResultVScrollBar.h"

#include <QMouseEvent>

ResultVScrollBar::ResultVScrollBar(QWidget *parent) : QScrollBar(parent) {}

void ResultVScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    emit sig_mouseRelease();
    QScrollBar::mouseReleaseEvent(event);
}
