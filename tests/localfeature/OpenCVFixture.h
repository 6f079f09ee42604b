#pragma once
// Histograms, items and settings for the local-feature collection tests.
#include "../color/ColorFixture.h"
#include "app/IniMng.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeOpenCVFile.h"
#include "core/NodeOpenCVGroup.h"
#include "features/Feature.h"
#include "features/ImgFeatureOpenCV.h"
#include "features/GrpSimType.h"

#include <QList>
#include <QPair>
#include <QString>

#include <initializer_list>

namespace OpenCVFixture {

// The colour tests' settings, and the group settings.
inline void useSettings()
{
    ColorFixture::useSettings();
    IniMng *ini = IniMng::instance();
    ini->setDouble(VIEW_SIM_VAL_VALID, 0.8);
    ini->setInt(GRP_SIM_TYPE, FULL);
    ini->setInt(GRP_SIM_TYPE_DEF, FULL);
}

// FAST, the detector of the default File mode, as a new configuration for a
// collection to own.
inline ImgFeatureOpenCV *fastDetector()
{
    auto *config = new ImgFeatureOpenCV();
    config->selectDetector(2);
    return config;
}

inline FeatureOpenCV hist(std::initializer_list<QPair<int, float>> entries)
{
    FeatureOpenCV f;
    for (const auto &e : entries)
        f.mHist.insert(e.first, e.second);
    return f;
}

// Image k: all of its weight on key k, so two images are identical (1) or
// share nothing (0).
inline FeatureOpenCV image(int k)
{
    return hist({{k, 1.0f}});
}

inline QList<FeatureOpenCV> images(const QList<int> &keys)
{
    QList<FeatureOpenCV> out;
    for (int k : keys)
        out.append(k < 0 ? FeatureOpenCV() : image(k));
    return out;
}

inline QList<QString> namesFor(qsizetype n)
{
    QList<QString> names;
    for (qsizetype i = 0; i < n; ++i)
        names.append(QStringLiteral("%1.png").arg(i, 2, 10, QLatin1Char('0')));
    return names;
}

inline NodeOpenCVDir *dirItem(int id, const QList<FeatureOpenCV> &features)
{
    return new NodeOpenCVDir(id, QStringLiteral("/nowhere/d%1").arg(id), namesFor(features.size()), features, 1);
}

inline NodeOpenCVGroup *groupItem(int id, const QList<FeatureOpenCV> &features)
{
    return new NodeOpenCVGroup(id, QStringLiteral("/nowhere/g%1.zip").arg(id), namesFor(features.size()), features, 1);
}

inline NodeOpenCVFile *fileItem(int id, const FeatureOpenCV &f)
{
    return new NodeOpenCVFile(id, QStringLiteral("/nowhere/f%1.png").arg(id), f, 1);
}

} // namespace OpenCVFixture
