#include "tableview/TableState.h"

#include "tableview/ShownSectionWidths.h"

#include <QHeaderView>
#include <QStringList>

namespace {

// Non-negative integers below `limit` from a "," list; -1 for anything else.
QList<int> parseList(const QString &part, int columns, int limit)
{
    QList<int> out(columns, -1);
    const QStringList items = part.split(',');
    for (int i = 0; i < columns && i < items.size(); ++i) {
        bool ok = false;
        const int v = items.at(i).trimmed().toInt(&ok);
        if (ok && v >= 0 && v < limit)
            out[i] = v;
    }
    return out;
}

} // namespace

TableState TableState::parse(const QString &text, int columns)
{
    TableState s;
    const QStringList parts = text.split("//");
    s.lOrder = parseList(parts.value(0), columns, columns);
    // Widths beyond a screen's worth are damage, not a wish.
    s.lWidth = parts.size() > 1 ? parseList(parts.at(1), columns, 100000) : QList<int>(columns, -1);
    return s;
}

void TableState::applyTo(QHeaderView *header, ShownSectionWidths *widths) const
{
    const int columns = qMin<int>(lOrder.size(), header->count());
    // A whole order (each position once) is placed in increasing target
    // position: a move to position p only shifts the sections at p and
    // beyond, so the ones placed before stay put. Moving column by column in
    // logical order let later moves push earlier ones aside and restored
    // most orders wrong. A text that names no whole order keeps the column
    // by column moves (a column without a place goes to 0).
    QList<int> byTarget(columns, -1);
    bool whole = true;
    for (int c = 0; c < columns && whole; ++c) {
        const int to = lOrder.at(c);
        whole = to >= 0 && to < columns && byTarget.at(to) < 0;
        if (whole)
            byTarget[to] = c;
    }
    if (whole) {
        for (int p = 0; p < columns; ++p)
            header->moveSection(header->visualIndex(byTarget.at(p)), p);
    } else {
        for (int c = 0; c < columns; ++c)
            header->moveSection(header->visualIndex(c), qMax(0, lOrder.at(c)));
    }
    for (int c = 0; c < lWidth.size() && c < header->count(); ++c)
        if (lWidth.at(c) >= 0) {
            header->resizeSection(c, lWidth.at(c));
            if (widths && header->isSectionHidden(c))
                widths->note(c, lWidth.at(c));
        }
}

QString TableState::fromHeader(const QHeaderView *header, int columns, const ShownSectionWidths *widths)
{
    QStringList order, width;
    for (int c = 0; c < columns; ++c) {
        order << QString::number(header->visualIndex(c));
        width << QString::number(widths ? widths->width(c) : header->sectionSize(c));
    }
    return order.join(',') + "//" + width.join(',');
}
