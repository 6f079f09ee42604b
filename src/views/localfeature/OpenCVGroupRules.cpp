#include "views/localfeature/OpenCVGroupRules.h"

#include "app/AuxValue.h"
#include "app/IniMng.h"
#include "views/HistogramPairRules.h"

#include <QLinearGradient>

namespace {

QList<float> valuesOf(const QByteArray &text)
{
    QList<float> out;
    for (const QByteArray &part : text.split('/')) {
        bool ok = false;
        const float v = part.toFloat(&ok);
        out << (ok ? v : 0.0f);
    }
    return out;
}

// Where a value lies on the scale from edge to 1, in double: single
// precision would put a mean such as that of 0.85 and 0.70 at edge 0.7 just
// below a quarter.
float scaled(double value, float edge)
{
    if (!(edge < 1.0f))
        return value < edge ? 0.0f : 1.0f;
    return float((value - edge) / (1.0 - edge));
}

} // namespace

bool passesGroupSim(const QByteArray &text, float limitView)
{
    const QList<float> v = valuesOf(text);
    if (v.size() == 3)
        return v.at(0) != 0.0f;
    if (v.size() == 2)
        return !(v.at(0) < limitView);
    return true;
}

QBrush groupSimBrush(const QByteArray &text, float edge)
{
    const QList<float> v = valuesOf(text);
    if (v.size() == 2)
        return simBrush(text, true, edge);
    if (v.size() != 3)
        return QBrush();
    const float a = v.at(0), b = v.at(1), c = v.at(2);
    const float nb = scaled(b, edge);
    // Relative to the cell, so that the gradient spans the Sim column
    // whatever its width.
    QLinearGradient g(0, 0, 1, 0);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0.25, hueColor(a));
    g.setColorAt(0.33, hueColor(float((double(a) + nb) / 2)));
    g.setColorAt(0.4, hueColor(nb));
    g.setColorAt(0.6, hueColor(nb));
    g.setColorAt(0.67, hueColor(scaled((double(b) + c) / 2, edge)));
    g.setColorAt(0.75, hueColor(scaled(c, edge)));
    return QBrush(g);
}

SimKindStyle groupSimStyle(const QByteArray &text)
{
    SimKindStyle s;
    s.brush = groupSimBrush(text, float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE)));
    return s;
}
