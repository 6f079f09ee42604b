#pragma once
// Item of the colour file mode (CF): one image file and its colour histogram.
#include "core/Node.h"
#include "features/Feature.h"

class NodeColorFile : public Node
{
public:
    NodeColorFile() = default;
    NodeColorFile(int id, const QString &path, const FeatureColor &feature, quint8 level);
    NodeColorFile(const NodeColorFile &) = default;
    NodeColorFile &operator=(const NodeColorFile &) = default;
    using Node::operator=;

    void clear() override;
    void assignFrom(const Node *p) override;
    void clearFeature() override;
    void copyFeatureFrom(const Node *p) override;
    QString filePath() const override;
    void read(QDataStream &in) override;
    void write(QDataStream &out) const override;
    bool load(const QString &filePath) override;
    bool save(const QString &filePath) const override;
    int memorySize() const override;

    // The record of older colour data files ("_1_0"): the histogram as one
    // map per grid cell, converted with the current FC_COLOR_VAL_SAMP.
    void readLegacy(QDataStream &in);

    FeatureColor featColor;
};
