#include "views/TableState.h"

#include <QHeaderView>
#include <QStringList>

#include <algorithm>
#include <numeric>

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

void TableState::applyTo(QHeaderView *header) const
{
    const int columns = qMin<int>(lOrder.size(), header->count());
    // Placed in increasing target position: a move to position p only shifts
    // the sections at p and beyond, so the ones placed before stay put (moving
    // column by column in logical order let later moves push earlier ones
    // aside). A column the text names no place for wants 0; columns wanting
    // one place keep their logical order.
    QList<int> byTarget(columns);
    std::iota(byTarget.begin(), byTarget.end(), 0);
    const auto target = [this](int c) { return qMax(0, lOrder.at(c)); };
    std::stable_sort(byTarget.begin(), byTarget.end(),
                     [&target](int a, int b) { return target(a) < target(b); });
    for (int p = 0; p < columns; ++p)
        header->moveSection(header->visualIndex(byTarget.at(p)), p);
    for (int c = 0; c < lWidth.size() && c < header->count(); ++c)
        if (lWidth.at(c) >= 0)
            header->resizeSection(c, lWidth.at(c));
}

QString TableState::fromHeader(const QHeaderView *header, int columns)
{
    QStringList order, width;
    for (int c = 0; c < columns; ++c) {
        order << QString::number(header->visualIndex(c));
        width << QString::number(header->sectionSize(c));
    }
    return order.join(',') + "//" + width.join(',');
}
