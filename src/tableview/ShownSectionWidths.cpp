/*
 * Remembers the last width above 0 of each header section, so that a hidden one can still report
 * it. The constructor records the sections shown at that time, and the resize signal keeps the
 * record current.
 */
#include "tableview/ShownSectionWidths.h"

#include <QHeaderView>

ShownSectionWidths::ShownSectionWidths(QHeaderView *header)
    : QObject(header)
    , pHeader(header)
{
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            note(c, header->sectionSize(c));
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int oldSize, int newSize) {
        // Hiding a section 80 wide reports 80 to 0, so 80 is kept.
        note(logical, newSize > 0 ? newSize : oldSize);
    });
}

void ShownSectionWidths::note(int logical, int width)
{
    if (width > 0)
        hLast.insert(logical, width);
}

int ShownSectionWidths::width(int logical) const
{
    if (!pHeader->isSectionHidden(logical))
        return pHeader->sectionSize(logical);
    return hLast.value(logical, pHeader->defaultSectionSize());
}
