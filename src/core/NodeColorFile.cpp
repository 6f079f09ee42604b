/*
 * Builds the colour file item and reads its older record, whose single histogram stands as grid
 * cells between the head and the level.
 */
#include "core/NodeColorFile.h"

#include "core/ColorLegacy.h"
#include "core/NodeRecord.h"

NodeColorFile::NodeColorFile(int id, const QString &path, const FeatureColor &feature,
                             quint8 level)
    : NodeHistogramFile(id, path, level), featColor(feature)
{
}

void NodeColorFile::readLegacy(QDataStream &in)
{
    NodeRecord::readHead(in, *this);
    featColor = ColorLegacy::readCells(in, ColorLegacy::currentStride());
    NodeRecord::readLevel(in, *this);
}
