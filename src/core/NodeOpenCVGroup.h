#pragma once
// Item of the local-feature group mode (OpenCVG): a folder or a zip archive
// taken as one unit, its image names (relative paths below the folder, or
// entry names) and the histograms of its sample (all of them once the group
// similarity has computed the rest).
#include "core/NodeOpenCVList.h"

class NodeOpenCVGroup : public NodeOpenCVList
{
public:
    NodeOpenCVGroup() = default;
    // bIsDir comes from a folder test of path, made here.
    NodeOpenCVGroup(int id, const QString &path, const QList<QString> &names,
                    const QList<FeatureOpenCV> &features, quint8 level);
    NodeOpenCVGroup(const NodeOpenCVGroup &) = default;
    NodeOpenCVGroup &operator=(const NodeOpenCVGroup &) = default;
    using Node::operator=;

    // From a NodeOpenCVGroup: everything. From a NodeOpenCVDir: base fields,
    // names and histograms, and the group becomes a folder group.
    void assignFrom(const Node *p) override;
    void copyFeatureFrom(const Node *p) override;
    void read(QDataStream &in) override;
    void write(QDataStream &out) const override;

    // True for a folder, false for a zip archive.
    bool bIsDir = false;
};

// Record: the folder record (id, path, names, histograms, level), then bool
// bIsDir as one byte.
QDataStream &readNodeOpenCVGroup(QDataStream &in, NodeOpenCVGroup &n);
QDataStream &writeNodeOpenCVGroup(QDataStream &out, const NodeOpenCVGroup &n);
