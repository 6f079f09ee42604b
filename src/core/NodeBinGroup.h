#pragma once
// Item of the byte group mode (BG): a folder or a zip archive taken as one
// unit, its image names and the digests of the images its sampling picked.
#include "core/NodeNames.h"

#include <QByteArray>

class NodeBinGroup : public NodeNames
{
public:
    NodeBinGroup() = default;
    // bIsDir comes from a folder test of path, made here.
    NodeBinGroup(int id, const QString &path, const QList<QString> &names,
                 const QList<QByteArray> &md5s, quint8 level);
    NodeBinGroup(const NodeBinGroup &) = default;
    NodeBinGroup &operator=(const NodeBinGroup &) = default;
    using Node::operator=;

    void clear() override;
    // From a NodeBinGroup: everything. From a NodeBinDir: the base fields and
    // both lists, and the group becomes a folder group.
    void assignFrom(const Node *p) override;
    void clearFeature() override;
    void copyFeatureFrom(const Node *p) override;
    void read(QDataStream &in) override;
    void write(QDataStream &out) const override;
    bool load(const QString &filePath) override;
    bool save(const QString &filePath) const override;
    int memorySize() const override;

    QList<QByteArray> lMd5s;
    // True for a folder, false for a zip archive.
    bool bIsDir = false;
};

// Record: qint32 id; QString path; qint8 level; qint32 n + n names;
// qint32 m + m digests; bool bIsDir. The level stands third here, unlike the
// file and folder records; stored files rely on this order.
QDataStream &writeNodeBinGroup(QDataStream &out, const NodeBinGroup &n);
QDataStream &readNodeBinGroup(QDataStream &in, NodeBinGroup &n);
