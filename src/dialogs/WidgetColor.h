#pragma once
// Colour helpers of the file views and the image viewer: widget and
// table-item colours in every colour group.
#include <QColor>

class QTableWidgetItem;
class QWidget;

// autoFillBackground on; foreground role text, background role background.
void setWidgetColor(QWidget *w, const QColor &text, const QColor &background);
// autoFillBackground off; foreground role black, background role white.
void resetWidgetColor(QWidget *w);
// A fresh default palette with Text text and Base base.
void setWidgetTextBaseColor(QWidget *w, const QColor &text, const QColor &base);
// Solid foreground text and background background.
void setItemColor(QTableWidgetItem *item, const QColor &text, const QColor &background);
