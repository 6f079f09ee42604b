#pragma once
// What the tests of the older local-feature data files share: a collection
// of each local-feature mode, settings, items added by hand and a
// description of everything a save keeps.
#include "app/IniMng.h"
#include "core/DataMode.h"
#include "core/Edge.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeOpenCVFile.h"
#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVFile.h"
#include "localfeature/DataOpenCVGroup.h"
#include "localfeature/ThreadOpenCVLegacyLoad.h"
#include "support/HistogramContent.h"

#include <QStringList>

#include <memory>

namespace OpenCVLegacyFixture {

inline std::unique_ptr<DataModeBase> collectionOf(int mode)
{
    switch (mode) {
    case 13: return std::make_unique<DataOpenCVFile>();
    case 14: return std::make_unique<DataOpenCVDirPlain>();
    case 15: return std::make_unique<DataOpenCVDirFull>();
    default: return std::make_unique<DataOpenCVGroup>();
    }
}

// Whether the item has its leaf in the KD-tree of a File or folder collection.
inline bool inIndex(DataModeBase &data, Node *n)
{
    auto *d = dynamic_cast<DataOpenCV<KDTreeOpenCV> *>(&data);
    return d && d->tree().contains(n);
}

inline QByteArray modeName(int mode)
{
    return mode == 13 ? "File" : mode == 14 ? "Plain" : mode == 15 ? "Full" : "Group";
}

inline void useSettings(const QString &cache)
{
    IniMng *ini = IniMng::instance();
    ini->setDefaults();
    ini->setInt(KDTREE_NLEAF, 0);
    ini->setString(CACHE_MEM_PATH, cache);
    ini->setBool(LOAD_SAFE, false);
    ini->setInt(FC_COLOR_VAL_SAMP, 32); // 729 bins per colour cell
}

inline FeatureOpenCV histOf(const QMap<int, double> &h)
{
    FeatureOpenCV f;
    for (auto it = h.cbegin(); it != h.cend(); ++it)
        f.mHist.insert(it.key(), float(it.value()));
    return f;
}

// An item of the mode's class with one histogram, added to the own items.
inline Node *addItem(DataModeBase &data, int id, const QString &path)
{
    const FeatureOpenCV f = histOf({{1, 1.0}});
    Node *n = nullptr;
    if (modeId(&data) == 13)
        n = new NodeOpenCVFile(id, path, f, 1);
    else
        n = new NodeOpenCVDir(id, path, {"x.png"}, {f}, 1);
    if (!data.addNode(n, SetS)) {
        delete n;
        return nullptr;
    }
    return n;
}

inline QList<FeatureOpenCV> featuresOf(const Node *n)
{
    if (auto *file = dynamic_cast<const NodeOpenCVFile *>(n))
        return {file->featOpenCV};
    return static_cast<const NodeOpenCVList *>(n)->lFeatures;
}

inline QList<int> idsOf(const Data &data)
{
    QList<int> ids;
    for (int i = 0; i < data.nodeCount(SetS); ++i)
        ids.append(data.nodeAt(i, SetS)->nId);
    return ids;
}

inline QStringList contentOf(const Data &data, bool relative = false)
{
    return histogramContent(data, featuresOf, relative);
}

} // namespace OpenCVLegacyFixture
