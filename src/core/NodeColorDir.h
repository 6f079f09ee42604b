#pragma once
// Item of the colour folder modes (CDP, CDF): a folder, its image file names
// and their colour histograms (Full: one per name; Plain check: the first's).
#include "core/NodeNames.h"
#include "features/Feature.h"

class NodeColorDir : public NodeNames
{
public:
    NodeColorDir() = default;
    NodeColorDir(int id, const QString &path, const QList<QString> &names,
                 const QList<FeatureColor> &features, quint8 level);
    NodeColorDir(const NodeColorDir &) = default;
    NodeColorDir &operator=(const NodeColorDir &) = default;
    using Node::operator=;

    void clear() override;
    void assignFrom(const Node *p) override;
    void clearFeature() override;
    void copyFeatureFrom(const Node *p) override;
    void read(QDataStream &in) override;
    void write(QDataStream &out) const override;
    bool load(const QString &filePath) override;
    bool save(const QString &filePath) const override;
    int memorySize() const override;

    // The record of older colour data files ("_1_0"): each histogram as one
    // map per grid cell, converted with the current FC_COLOR_VAL_SAMP.
    void readLegacy(QDataStream &in);

    QList<FeatureColor> lFeatures;
};

// Record: qint32 id; QString path; qint32 n + n names; qint32 m + m histograms; qint8 level.
QDataStream &writeNodeColorDir(QDataStream &out, const NodeColorDir &n);
QDataStream &readNodeColorDir(QDataStream &in, NodeColorDir &n);
