#pragma once
// The image area of the image list: turns mouse presses, drags and wheel
// turns into scrolling, zoom and paging by the click and wheel actions the
// dialog sets. Left and right buttons act; other buttons do nothing. A
// release does nothing and is not passed on; the wheel always moves the
// vertical scroll bar and is not passed on either.
#include "dialogs/ImageListRules.h"

#include <QPoint>
#include <QScrollArea>

class ScrollAreaDIL : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollAreaDIL(QWidget *parent = nullptr);

    // Set directly by the dialog.
    QPoint ptPress;
    int nHValPress = 0;
    int nVValPress = 0;
    int nClickMode = ImageListRules::ActNone;
    bool bClickReverse = false;
    int nWheelMode = ImageListRules::ActNone;
    bool bWheelReverse = false;
    float fWheelSensitive = 1.0f;

signals:
    void sig_zoomIn();
    void sig_zoomOut();
    void sig_nextPage();
    void sig_prevPage();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // forward: the action's "in" / "next" direction.
    void zoomOrPage(int action, bool forward);
};
