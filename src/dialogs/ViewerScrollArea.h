#pragma once
// The scroll areas of the image viewer. Dragging in a picture area moves the
// picture with the pointer; dragging in the overview moves the view rectangle
// of the difference area it is linked to. Releases are swallowed, and double
// clicks go on to the dialog, which steps through the differing cells.
#include <QPoint>
#include <QScrollArea>

// The areas of picture A, picture B and the difference picture.
class ScrollArea2 : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollArea2(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool bInvert = true; // the picture follows the pointer (false: it moves against it)
    QPoint ptPress;
    int nPressH = 0;
    int nPressV = 0;
};

// The overview area. A drag asks for the linked area's scroll values that
// keep the view rectangle under the pointer, through sigScrollStep.
class ScrollArea3 : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollArea3(QWidget *parent = nullptr);

    // The area whose values a drag starts from (not owned).
    void setLink(QScrollArea *link) { saLink = link; }
    // Overview pixels per pixel of the zoomed linked picture.
    void setScale(double scale) { dScale = scale; }
    double scale() const { return dScale; }

signals:
    void sigScrollStep(int h, int v);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QPoint ptPress;
    QScrollArea *saLink = nullptr;
    int nPressH = 0;
    int nPressV = 0;
    double dScale = 1.0;
};
