#pragma once
// The width each section of a header had when it was last shown. Qt reads a
// hidden section's size as 0; stored so, the column came back invisible when
// it was shown again. A child of its header, it follows every resize (hiding
// a section reports its old width first) and is told the widths that a
// restored state gives to sections while they are hidden, which Qt keeps
// without a signal.
#include <QHash>
#include <QObject>

class QHeaderView;

class ShownSectionWidths : public QObject
{
    Q_OBJECT

public:
    explicit ShownSectionWidths(QHeaderView *header);

    // A width given to a section while it is hidden.
    void note(int logical, int width);
    // The section's size when shown; when hidden, its last shown width, or
    // the header's default section size when it never had one.
    int width(int logical) const;

private:
    QHeaderView *pHeader;
    QHash<int, int> hLast;
};
