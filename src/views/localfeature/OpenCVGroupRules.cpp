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
    const float nb = simScalePosition(b, edge);
    // Relative to the cell, so that the gradient spans the Sim column
    // whatever its width.
    QLinearGradient g(0, 0, 1, 0);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0.25, hueColor(a));
    g.setColorAt(0.33, hueColor((a + nb) / 2));
    g.setColorAt(0.4, hueColor(nb));
    g.setColorAt(0.6, hueColor(nb));
    g.setColorAt(0.67, hueColor(simScalePosition((b + c) / 2, edge)));
    g.setColorAt(0.75, hueColor(simScalePosition(c, edge)));
    return QBrush(g);
}

SimKindStyle groupSimStyle(const QByteArray &text)
{
    SimKindStyle s;
    s.brush = groupSimBrush(text, float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE)));
    return s;
}
