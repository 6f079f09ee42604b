/*
 * Builds the single-histogram item, offers that histogram as a sample of at most one pointer, and
 * reads older records through the item's own read().
 */
#include "core/NodeOpenCVFile.h"

#include "core/NodeRecord.h"

NodeOpenCVFile::NodeOpenCVFile(int id, const QString &path, const FeatureOpenCV &feature,
                               quint8 level)
    : NodeHistogramFile(id, path, level), featOpenCV(feature)
{
}

void NodeOpenCVFile::sampleFeatures(int, QList<FeatureOpenCV *> &out)
{
    out.clear();
    if (!featOpenCV.isEmpty())
        out.append(&featOpenCV);
}

QDataStream &readNodeOpenCVFileLegacy(QDataStream &in, NodeOpenCVFile &n)
{
    n.read(in);
    return in;
}
