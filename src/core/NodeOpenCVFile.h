#pragma once
// Item of the local-feature file mode (OpenCVF): one image file and its
// keypoint histogram (empty when no keypoint was found).
#include "core/Node.h"
#include "features/Feature.h"

#include <QList>

class NodeOpenCVFile : public Node
{
public:
    NodeOpenCVFile() = default;
    NodeOpenCVFile(int id, const QString &path, const FeatureOpenCV &feature, quint8 level);
    NodeOpenCVFile(const NodeOpenCVFile &) = default;
    NodeOpenCVFile &operator=(const NodeOpenCVFile &) = default;
    using Node::operator=;

    void clear() override;
    // Only from a NodeOpenCVFile: base fields and histogram.
    void assignFrom(const Node *p) override;
    void clearFeature() override;
    void copyFeatureFrom(const Node *p) override;
    QString filePath() const override;
    void read(QDataStream &in) override;
    void write(QDataStream &out) const override;
    bool load(const QString &filePath) override;
    bool save(const QString &filePath) const override;
    int memorySize() const override;

    // The histogram when it is not empty, whatever the mode; pointers into
    // this item, valid while it is unchanged.
    void sampleFeatures(int mode, QList<FeatureOpenCV *> &out);

    FeatureOpenCV featOpenCV;
};

// Record: qint32 id; QString path; histogram; qint8 level. Also the file
// record of older local-feature and colour data files.
QDataStream &readNodeOpenCVFileLegacy(QDataStream &in, NodeOpenCVFile &n);
