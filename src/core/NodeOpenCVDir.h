#pragma once
// Item of the local-feature folder modes (OpenCVDP, OpenCVDF): a folder, its
// image file names and their keypoint histograms.
#include "core/NodeOpenCVList.h"

class NodeOpenCVDir : public NodeOpenCVList
{
public:
    NodeOpenCVDir() = default;
    NodeOpenCVDir(int id, const QString &path, const QList<QString> &names,
                  const QList<FeatureOpenCV> &features, quint8 level);
    NodeOpenCVDir(const NodeOpenCVDir &) = default;
    NodeOpenCVDir &operator=(const NodeOpenCVDir &) = default;
    using Node::operator=;

    // From a NodeOpenCVDir: everything. From a NodeOpenCVGroup: the base
    // fields, and names and histograms when the group is a folder (none for
    // a zip archive, whose entry names are no files of a folder).
    void assignFrom(const Node *p) override;
    void copyFeatureFrom(const Node *p) override;
    void read(QDataStream &in) override;
    void write(QDataStream &out) const override;
};

// Record: qint32 id; QString path; qint32 n + n names; qint32 m + m
// histograms; qint8 level.
QDataStream &readNodeOpenCVDir(QDataStream &in, NodeOpenCVDir &n);
QDataStream &writeNodeOpenCVDir(QDataStream &out, const NodeOpenCVDir &n);
