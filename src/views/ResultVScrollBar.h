#pragma once
// The vertical scroll bar of every result table. It tells its view when the
// mouse button is released on it, so the view loads the thumbnails of the
// rows the drag left visible; dragging or turning the wheel loads nothing.
// sig_mouseRelease comes before the bar's own release handling, so a slot
// sees the value the drag left.
//
// The views install it with QAbstractScrollArea::setVerticalScrollBar (the
// table owns it). Each view has its own class name; they differ in nothing
// else.
#include <QScrollBar>

class QMouseEvent;

class ResultVScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit ResultVScrollBar(QWidget *parent = nullptr);

signals:
    void sig_mouseRelease();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

#define KIVO_RESULT_SCROLL_BAR(Name)                                                             \
    class Name : public ResultVScrollBar                                                           \
    {                                                                                              \
    public:                                                                                        \
        using ResultVScrollBar::ResultVScrollBar;                                                  \
    };

KIVO_RESULT_SCROLL_BAR(BFVScrollBar)
KIVO_RESULT_SCROLL_BAR(BDPVScrollBar)
KIVO_RESULT_SCROLL_BAR(BDFVScrollBar)
KIVO_RESULT_SCROLL_BAR(BGVScrollBar)
KIVO_RESULT_SCROLL_BAR(CFVScrollBar)
KIVO_RESULT_SCROLL_BAR(CDPVScrollBar)
KIVO_RESULT_SCROLL_BAR(CDFVScrollBar)
KIVO_RESULT_SCROLL_BAR(OpenCVFVScrollBar)
KIVO_RESULT_SCROLL_BAR(OpenCVDPVScrollBar)
KIVO_RESULT_SCROLL_BAR(OpenCVDFVScrollBar)
KIVO_RESULT_SCROLL_BAR(OpenCVGVScrollBar)

#undef KIVO_RESULT_SCROLL_BAR
