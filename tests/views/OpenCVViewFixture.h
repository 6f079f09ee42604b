#pragma once
// The local-feature result views over their real collections, for the view
// tests: a view by mode code (13 File, 14 Dir Plain, 15 Dir Full) with the
// detector of parameter set 2 (FAST), the settings they start from, and
// items and pairs of a chosen similarity filed straight into the view's
// collection (HistogramViewFixture.h).
#include "HistogramViewFixture.h"
#include "ViewSettings.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeOpenCVFile.h"
#include "features/ImgFeatureOpenCV.h"
#include "views/localfeature/FrmOpenCVDirFullResultBase.h"
#include "views/localfeature/FrmOpenCVDirPlainResultBase.h"
#include "views/localfeature/FrmOpenCVFileResultBase.h"

#include <memory>

namespace OpenCVViewFixture {

constexpr int kModes[] = {13, 14, 15};

// One item set, full paths as names, no thumbnails, view threshold 0.8, link
// threshold 0.7, no row limit.
inline void defaults()
{
    resultViewDefaults();
    IniMng *ini = IniMng::instance();
    ini->setInt(NE_MAX, 10);
    ini->setInt(EDGE_LEVEL_DEF, 1);
    ini->setInt(NODE_LEVEL_DEF, 1);
    ini->setInt(KDTREE_NLEAF, 0);
    ini->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.7);
    ini->setDouble(VIEW_SIM_VAL_LIMIT_VIEW, 0.8);
    ini->setString(SIM_VAL_FORMAT, QStringLiteral("%4.2f"));
    ini->setBool(DP_SIM_VAL_SINGLE, false);
    ini->setInt(VIEW_LIMIT_EDGE, 0);
}

inline std::unique_ptr<OpenCVResultView> makeView(int mode)
{
    std::unique_ptr<OpenCVResultView> v;
    switch (mode) {
    case 13: v = std::make_unique<FrmOpenCVFileResultBase>(); break;
    case 14: v = std::make_unique<FrmOpenCVDirPlainResultBase>(); break;
    default: v = std::make_unique<FrmOpenCVDirFullResultBase>(); break;
    }
    v->features()->setImgFeature(ImgFeatureOpenCV::ofParameterSet(2).release());
    return v;
}

inline const char *modeName(int mode) { return mode == 13 ? "OpenCVF" : mode == 14 ? "OpenCVDP" : "OpenCVDF"; }

inline FeatureOpenCV hist(std::initializer_list<QPair<int, float>> entries)
{
    return HistogramViewFixture::hist<FeatureOpenCV>(entries);
}
inline FeatureOpenCV near(float v) { return HistogramViewFixture::near<FeatureOpenCV>(v); }

inline Node *addItem(OpenCVResultView *v, const QString &path, const FeatureOpenCV &f, int level = 1, int set = 1)
{
    return HistogramViewFixture::addItemOf<NodeOpenCVDir, NodeOpenCVFile>(v, path, f, level, set);
}

inline Edge *addPair(OpenCVResultView *v, const QString &pathA, const QString &pathB, float value,
                     int levelA = 1, int levelB = 1)
{
    return HistogramViewFixture::addPairOf<FeatureOpenCV, NodeOpenCVDir, NodeOpenCVFile>(v, pathA, pathB, value,
                                                                                         levelA, levelB);
}

using HistogramViewFixture::cellText;

} // namespace OpenCVViewFixture
