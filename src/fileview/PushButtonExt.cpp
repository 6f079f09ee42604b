/*
 * Emits its signal at the press, without waiting for release; other buttons emit nothing.
 */
#include "fileview/PushButtonExt.h"

#include <QMouseEvent>

void PushButtonExt::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit sig_clickL();
    else if (event->button() == Qt::RightButton)
        emit sig_clickR();
    event->ignore();
}
