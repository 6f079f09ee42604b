#pragma once
// Item of the local-feature file mode (OpenCVF): one image file and its
// keypoint histogram (empty when no keypoint was found).
#include "core/NodeHistogramFile.h"
#include "features/Feature.h"

#include <QList>

class NodeOpenCVFile : public NodeHistogramFile<NodeOpenCVFile, FeatureOpenCV>
{
public:
    NodeOpenCVFile() = default;
    NodeOpenCVFile(int id, const QString &path, const FeatureOpenCV &feature, quint8 level);
    NodeOpenCVFile(const NodeOpenCVFile &) = default;
    NodeOpenCVFile &operator=(const NodeOpenCVFile &) = default;
    using Node::operator=;

    // The histogram when it is not empty, whatever the mode; pointers into
    // this item, valid while it is unchanged.
    void sampleFeatures(int mode, QList<FeatureOpenCV *> &out);

    FeatureOpenCV &feature() { return featOpenCV; }
    const FeatureOpenCV &feature() const { return featOpenCV; }

    FeatureOpenCV featOpenCV;
};

// Record: qint32 id; QString path; histogram; qint8 level. Also the file
// record of older local-feature and colour data files.
QDataStream &readNodeOpenCVFileLegacy(QDataStream &in, NodeOpenCVFile &n);
