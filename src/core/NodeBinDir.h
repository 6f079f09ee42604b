#pragma once
// Item of the byte folder modes (BDP, BDF): a folder, its image file names and
// their MD5 digests (Full: one per name; Plain check: the first file's until
// the folder comparison completes the list).
#include "core/NodeNames.h"

#include <QByteArray>

class NodeBinDir : public NodeNames
{
public:
    NodeBinDir() = default;
    NodeBinDir(int id, const QString &path, const QList<QString> &names,
               const QList<QByteArray> &md5s, quint8 level);
    NodeBinDir(const NodeBinDir &) = default;
    NodeBinDir &operator=(const NodeBinDir &) = default;
    using Node::operator=;

    void clear() override;
    // From a NodeBinDir: everything. From a NodeBinGroup: the base fields, and
    // the lists only when that group is a folder (a zip group's entries are
    // not files of a folder).
    void assignFrom(const Node *p) override;
    void clearFeature() override;
    void copyFeatureFrom(const Node *p) override;
    void read(QDataStream &in) override;
    void write(QDataStream &out) const override;
    bool load(const QString &filePath) override;
    bool save(const QString &filePath) const override;
    int memorySize() const override;

    QList<QByteArray> lMd5s;
};

// Record: qint32 id; QString path; qint32 n + n names; qint32 m + m digests; qint8 level.
QDataStream &writeNodeBinDir(QDataStream &out, const NodeBinDir &n);
QDataStream &readNodeBinDir(QDataStream &in, NodeBinDir &n);
