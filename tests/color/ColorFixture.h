/*
 * Builds the inputs of the colour tests. useSettings() puts the shared IniMng in a known state,
 * hist() makes a histogram by hand, and fileItem() and dirItem() wrap such histograms in items
 * without reading a picture. The items come from plain new and have no owner yet.
 */
#pragma once
// Histograms, items and settings for the colour tests.
#include "app/IniMng.h"
#include "core/NodeColorDir.h"
#include "core/NodeColorFile.h"
#include "features/Feature.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

#include <initializer_list>

// Lets a FeatureColor travel in a QVariant; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(FeatureColor)

namespace ColorFixture {

inline void useSettings()
{
    IniMng *ini = IniMng::instance();
    // Comes first, since it would otherwise undo the values set below.
    ini->setDefaults();
    ini->setInt(NE_MAX, 10);
    ini->setInt(EDGE_LEVEL_DEF, 1);
    ini->setInt(NODE_LEVEL_DEF, 1);
    ini->setInt(KDTREE_NLEAF, 0);
    ini->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.7);
    ini->setString(SIM_VAL_FORMAT, QStringLiteral("%4.2f"));
    ini->setBool(DP_SIM_VAL_SINGLE, false);
}

inline FeatureColor hist(std::initializer_list<QPair<int, float>> entries)
{
    FeatureColor f;
    for (const auto &e : entries)
        f.mHist.insert(e.first, e.second);
    return f;
}

inline NodeColorFile *fileItem(int id, const QString &path, const FeatureColor &f)
{
    return new NodeColorFile(id, path, f, 1);
}

inline NodeColorDir *dirItem(int id, const QString &path, const QList<FeatureColor> &features)
{
    QList<QString> names;
    // Zero-padded to two digits, one name per histogram: 00.png, 01.png.
    for (int i = 0; i < features.size(); ++i)
        names.append(QStringLiteral("%1.png").arg(i, 2, 10, QLatin1Char('0')));
    return new NodeColorDir(id, path, names, features, 1);
}

// A picture of two colour areas, split at `share` of its width.
inline bool writePicture(const QString &path, QRgb left, QRgb right, double share)
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(right);
    const int cut = int(32 * share);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < cut; ++x)
            img.setPixel(x, y, left);
    return img.save(path);
}

} // namespace ColorFixture
