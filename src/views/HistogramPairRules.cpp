/*
 * Turns the text of a similarity cell into numbers, and the numbers into a threshold answer or a
 * brush. Texts are read through simValues, so the threshold test and the colours agree on what a
 * text means. A value becomes a position above the edge, then a hue; the style functions at the
 * end add the configured edge and wrap the brush for the table.
 */
#include "views/HistogramPairRules.h"

#include "app/AuxValue.h"
#include "app/IniMng.h"

#include <QLinearGradient>

namespace {

float parseValue(const QByteArray &text)
{
    bool ok = false;
    const float v = text.toFloat(&ok);
    return ok ? v : 0.0f;
}

float edgeSetting() { return float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE)); }

// In double: single precision puts the mean of 0.85 and 0.70 at edge 0.7
// just below a quarter (hue 59 instead of 60).
double scalePosition(double value, float edge)
{
    // At an edge of 1 there is no range to spread over.
    if (!(edge < 1.0f))
        return value < edge ? 0.0 : 1.0;
    // With edge 0.7, a value of 0.85 gives 0.15 / 0.3 = 0.5, and 0.4 gives -1: nothing is clamped
    // here.
    return (value - edge) / (1.0 - edge);
}

SimKindStyle styleOf(const QBrush &brush)
{
    SimKindStyle s;
    s.brush = brush;
    // A gradient or an empty brush has no single colour, so the style's color then keeps its
    // default.
    if (brush.style() == Qt::SolidPattern)
        s.color = brush.color();
    return s;
}

} // namespace

SimValues simValues(const QByteArray &text, bool folder)
{
    SimValues v;
    if (!folder) {
        v.s1 = v.s2 = parseValue(text);
        return v;
    }
    const QList<QByteArray> parts = text.split('/');
    v.s1 = parseValue(parts.value(0));
    // value() yields an empty array when the part is absent, so "0.85" read as a folder text gives
    // s2 = 0 instead of an out-of-range access.
    v.s2 = parseValue(parts.value(1));
    return v;
}

float firstSimValue(const QByteArray &text, bool folder) { return simValues(text, folder).s1; }

bool passesViewLimit(const QByteArray &text, bool folder, float limit)
{
    return !(firstSimValue(text, folder) < limit);
}

float simScalePosition(float value, float edge) { return float(scalePosition(value, edge)); }

QColor simColor(float value, float edge) { return hueColor(simScalePosition(value, edge)); }

QBrush simBrush(const QByteArray &text, bool folder, float edge)
{
    const SimValues v = simValues(text, folder);
    if (!folder)
        return QBrush(simColor(v.s1, edge));
    // Relative to the cell, so that the gradient lies across the cell
    // wherever the column stands.
    QLinearGradient g(0.2, 0, 0.8, 0);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0.25, simColor(v.s1, edge));
    g.setColorAt(0.5, hueColor(float(scalePosition((double(v.s1) + v.s2) / 2, edge))));
    g.setColorAt(0.75, simColor(v.s2, edge));
    return QBrush(g);
}

QBrush simBrushByValueCount(const QByteArray &text, float edge)
{
    // Slashes are counted, not values: an empty text has none and gets the solid colour of value
    // 0, while "0.9/0.8/0.7" has two and gets no brush.
    switch (text.count('/')) {
    case 0:
        return simBrush(text, false, edge);
    case 1:
        return simBrush(text, true, edge);
    default:
        return QBrush();
    }
}

SimKindStyle folderSimStyle(const QByteArray &text) { return styleOf(simBrush(text, true, edgeSetting())); }

SimKindStyle fileSimStyle(const QByteArray &text) { return styleOf(simBrush(text, false, edgeSetting())); }

SimKindStyle valueCountSimStyle(const QByteArray &text)
{
    return styleOf(simBrushByValueCount(text, edgeSetting()));
}
