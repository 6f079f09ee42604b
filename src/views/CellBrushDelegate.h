#pragma once
// The result table's cell painter. A cell brush whose gradient is laid out
// relative to the cell (the folder views' similarity cell) is painted here:
// the style moves the brush origin to the cell's corner before it fills the
// background, which shifts such a gradient by the cell's position, so any
// cell right of the first column showed only its first colour.
#include <QStyledItemDelegate>

class CellBrushDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
