#pragma once
// Item of the byte file mode (BF): one file and the MD5 digest of its bytes.
#include "core/Node.h"

#include <QByteArray>

class NodeBinFile : public Node
{
public:
    NodeBinFile() = default;
    NodeBinFile(int id, const QString &path, const QByteArray &md5, quint8 level);
    NodeBinFile(const NodeBinFile &) = default;
    NodeBinFile &operator=(const NodeBinFile &) = default;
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

    // 16 raw bytes once computed; empty before, or when the file was unreadable.
    QByteArray baMd5;
};

// Record: qint32 id; QString path; QByteArray digest; qint8 level.
QDataStream &writeNodeBinFile(QDataStream &out, const NodeBinFile &n);
QDataStream &readNodeBinFile(QDataStream &in, NodeBinFile &n);
