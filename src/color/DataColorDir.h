#pragma once
// What the two colour folder collections share (DataColorDirFull,
// DataColorDirPlain): the histogram folder collection (DataHistogramDir.h)
// over colour items. A folder without a readable histogram scores 0 and is
// never paired.
#include "color/DataColor.h"
#include "core/DataHistogramDir.h"
#include "core/NodeColorDir.h"

extern template class DataHistogramDir<DataColor, NodeColorDir, FeatureColor>;

class DataColorDir : public DataHistogramDir<DataColor, NodeColorDir, FeatureColor>
{
protected:
    DataColorDir();
    ~DataColorDir() override;

    bool itemsAreFolders() const override { return true; }
    FeatureColor featureOfFile(const QString &path) const override { return histogramOfFile(path); }
    HistogramScore scoreFiles(const FeatureColor &a, const FeatureColor &b) const override;
    HistogramScore scoreFolders(const QList<FeatureColor> &a, const QList<FeatureColor> &b) const override;
};
