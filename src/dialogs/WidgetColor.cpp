/*
 * Colours widgets through their palettes and table items through their brushes.
 */
#include "dialogs/WidgetColor.h"

#include <QPalette>
#include <QTableWidgetItem>
#include <QWidget>

namespace {

void setRoles(QWidget *w, const QColor &text, const QColor &background)
{
    QPalette p = w->palette();
    // The roles are asked of the widget because they differ by widget; the other palette entries
    // stay as they were.
    p.setBrush(QPalette::All, w->foregroundRole(), QBrush(text));
    p.setBrush(QPalette::All, w->backgroundRole(), QBrush(background));
    w->setPalette(p);
}

} // namespace

void setWidgetColor(QWidget *w, const QColor &text, const QColor &background)
{
    // Without this a plain child widget would not paint its background role.
    w->setAutoFillBackground(true);
    setRoles(w, text, background);
}

void resetWidgetColor(QWidget *w)
{
    // Sets black on white, not the colours the widget had before.
    w->setAutoFillBackground(false);
    setRoles(w, QColor(Qt::black), QColor(Qt::white));
}

void setWidgetTextBaseColor(QWidget *w, const QColor &text, const QColor &base)
{
    // Starts from a default palette, so colours set earlier on this widget for other roles are
    // dropped.
    QPalette p;
    p.setBrush(QPalette::All, QPalette::Text, QBrush(text));
    p.setBrush(QPalette::All, QPalette::Base, QBrush(base));
    w->setPalette(p);
}

void setItemColor(QTableWidgetItem *item, const QColor &text, const QColor &background)
{
    item->setForeground(QBrush(text, Qt::SolidPattern));
    item->setBackground(QBrush(background, Qt::SolidPattern));
}
