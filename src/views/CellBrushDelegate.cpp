#include "views/CellBrushDelegate.h"

#include <QBrush>
#include <QPainter>

namespace {

// A gradient placed in the cell's own box rather than in the view's plane.
bool cellRelative(const QBrush &brush)
{
    const QGradient *g = brush.gradient();
    return g && g->coordinateMode() != QGradient::LogicalMode;
}

} // namespace

void CellBrushDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.canConvert<QBrush>()) {
        const QBrush brush = background.value<QBrush>();
        if (cellRelative(brush)) {
            painter->save();
            painter->setBrushOrigin(0, 0);
            painter->fillRect(option.rect, brush);
            painter->restore();
        }
    }
    QStyledItemDelegate::paint(painter, option, index);
}

void CellBrushDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Painted above; the style would paint it again, shifted.
    if (cellRelative(option->backgroundBrush))
        option->backgroundBrush = QBrush();
}
