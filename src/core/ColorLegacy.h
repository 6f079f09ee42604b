#pragma once
// The colour histogram form of older data files: QVector<QMap<int,float>>,
// one map per grid cell (qint32 cell count; per cell qint32 entry count and
// (qint32 key, float as double) pairs).
#include "features/Feature.h"

#include <QDataStream>

namespace ColorLegacy {

// Reads one cell vector and converts it with stride bins per cell. Counts are
// not trusted: the reading stops at the stream's end or first error.
FeatureColor readCells(QDataStream &in, int stride);
// Bins per cell for the current FC_COLOR_VAL_SAMP setting.
int currentStride();

} // namespace ColorLegacy
