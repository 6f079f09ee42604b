#pragma once
// The colour result views over their real collections, for the view tests:
// a view by mode code (4 CF, 5 CDP, 6 CDF), the settings they start from,
// and items and pairs of a chosen similarity filed straight into the view's
// collection (HistogramViewFixture.h).
#include "HistogramViewFixture.h"
#include "ViewSettings.h"
#include "color/ColorFixture.h"
#include "color/DataColor.h"
#include "core/Edge.h"
#include "core/NodeColorDir.h"
#include "core/NodeColorFile.h"
#include "views/color/FrmColorDirFullResultBase.h"
#include "views/color/FrmColorDirPlainResultBase.h"
#include "views/color/FrmColorFileResultBase.h"

#include <memory>

namespace ColorViewFixture {

using ColorFixture::hist;

// One item set, full paths as names, no thumbnails, view threshold 0.8, no
// row limit.
inline void defaults()
{
    resultViewDefaults();
    ColorFixture::useSettings();
    IniMng *ini = IniMng::instance();
    ini->setInt(COMP_TYPE, 1);
    ini->setInt(VIEW_NODE_NAME, 1);
    ini->setBool(VIEW_THUMBNAIL, false);
    ini->setBool(ALWAYS_VIEW_DATA_INFO, true);
    ini->setDouble(VIEW_SIM_VAL_LIMIT_VIEW, 0.8);
    ini->setInt(VIEW_LIMIT_EDGE, 0);
}

inline std::unique_ptr<ColorResultView> makeView(int mode)
{
    switch (mode) {
    case 4: return std::make_unique<FrmColorFileResultBase>();
    case 5: return std::make_unique<FrmColorDirPlainResultBase>();
    default: return std::make_unique<FrmColorDirFullResultBase>();
    }
}

inline const char *modeName(int mode) { return mode == 4 ? "CF" : mode == 5 ? "CDP" : "CDF"; }

inline FeatureColor near(float v) { return HistogramViewFixture::near<FeatureColor>(v); }

inline Node *addItem(ColorResultView *v, const QString &path, const FeatureColor &f, int level = 1, int set = 1)
{
    return HistogramViewFixture::addItemOf<NodeColorDir, NodeColorFile>(v, path, f, level, set);
}

inline Edge *addPair(ColorResultView *v, const QString &pathA, const QString &pathB, float value,
                     int levelA = 1, int levelB = 1)
{
    return HistogramViewFixture::addPairOf<FeatureColor, NodeColorDir, NodeColorFile>(v, pathA, pathB, value, levelA,
                                                                                      levelB);
}

using HistogramViewFixture::cellText;

} // namespace ColorViewFixture
