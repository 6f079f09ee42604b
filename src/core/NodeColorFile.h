#pragma once
// Item of the colour file mode (CF): one image file and its colour histogram.
#include "core/NodeHistogramFile.h"
#include "features/Feature.h"

class NodeColorFile : public NodeHistogramFile<NodeColorFile, FeatureColor>
{
public:
    NodeColorFile() = default;
    NodeColorFile(int id, const QString &path, const FeatureColor &feature, quint8 level);
    NodeColorFile(const NodeColorFile &) = default;
    NodeColorFile &operator=(const NodeColorFile &) = default;
    using Node::operator=;

    // The record of older colour data files ("_1_0"): the histogram as one
    // map per grid cell, converted with the current FC_COLOR_VAL_SAMP.
    void readLegacy(QDataStream &in);

    FeatureColor &feature() { return featColor; }
    const FeatureColor &feature() const { return featColor; }

    FeatureColor featColor;
};
