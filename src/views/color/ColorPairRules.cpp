#include "views/color/ColorPairRules.h"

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
    return (value - edge) / (1.0 - edge);
}

} // namespace

ColorSimValues colorSimValues(const QByteArray &text, bool folder)
{
    ColorSimValues v;
    if (!folder) {
        v.s1 = v.s2 = parseValue(text);
        return v;
    }
    const QList<QByteArray> parts = text.split('/');
    v.s1 = parseValue(parts.value(0));
    v.s2 = parseValue(parts.value(1));
    return v;
}

float colorSimValue(const QByteArray &text, bool folder) { return colorSimValues(text, folder).s1; }

bool passesColorViewLimit(const QByteArray &text, bool folder, float limit)
{
    return !(colorSimValue(text, folder) < limit);
}

float colorScalePosition(float value, float edge) { return float(scalePosition(value, edge)); }

QColor colorOfSim(float value, float edge) { return hueColor(colorScalePosition(value, edge)); }

QBrush colorSimBrush(const QByteArray &text, bool folder, float edge)
{
    const ColorSimValues v = colorSimValues(text, folder);
    if (!folder)
        return QBrush(colorOfSim(v.s1, edge));
    // Relative to the cell, so that the gradient lies across the cell
    // wherever the column stands.
    QLinearGradient g(0.2, 0, 0.8, 0);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0.25, colorOfSim(v.s1, edge));
    g.setColorAt(0.5, hueColor(float(scalePosition((double(v.s1) + v.s2) / 2, edge))));
    g.setColorAt(0.75, colorOfSim(v.s2, edge));
    return QBrush(g);
}

SimKindStyle colorFolderSimStyle(const QByteArray &text)
{
    SimKindStyle s;
    s.brush = colorSimBrush(text, true, edgeSetting());
    return s;
}

SimKindStyle colorFileSimStyle(const QByteArray &text)
{
    SimKindStyle s;
    s.brush = colorSimBrush(text, false, edgeSetting());
    s.color = s.brush.color();
    return s;
}
