#pragma once
// The saved header state of a result table (setting TABLE_STATE): the visual
// index of each logical column joined by ",", then "//", then the section
// widths joined by ",", e.g. "0,1,2,3,4,5,6,7//100,100,50,100,100,50,100,50".
//
// The text comes from a settings file a user may edit: a part that is
// missing, not a number or out of range is left out (that column keeps its
// place or width), never read past.
#include <QList>
#include <QString>

class QHeaderView;
class ShownSectionWidths;

struct TableState
{
    // Per logical column its wanted visual position; -1 when the text names
    // none (the header then moves it to position 0, as the saved form does).
    QList<int> lOrder;
    // Per logical column its width; -1 when the text names none.
    QList<int> lWidth;

    static TableState parse(const QString &text, int columns);
    // Moves and resizes the header's first `columns` sections as the state
    // says; widths given to hidden sections are told to `widths`.
    void applyTo(QHeaderView *header, ShownSectionWidths *widths = nullptr) const;
    // With `widths`, a hidden section is stored with its last shown width
    // (without, with Qt's 0).
    static QString fromHeader(const QHeaderView *header, int columns, const ShownSectionWidths *widths = nullptr);
};
