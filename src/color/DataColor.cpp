/*
 * Connects the shared histogram collection to the colour header block and to image reading, and
 * registers the readers of older colour files whenever a colour collection is constructed.
 */
#include "color/DataColor.h"

#include "color/ColorHeader.h"
#include "color/ThreadColorLegacyLoad.h"
#include "core/DataHistogramImpl.h"
#include "features/ImgFeatureColor.h"

template class DataHistogram<KDTreeColor>;

DataColor::DataColor()
{
    registerColorOlderDataReaders();
}

DataColor::~DataColor() = default;

void DataColor::readHeader(QDataStream &in)
{
    // The result is dropped on purpose of the interface: a refused block shows in the status of
    // in.
    readColorHeader(in, nCacheNo);
}

void DataColor::writeHeader(QDataStream &out) const
{
    writeColorHeader(out);
}

std::function<void()> DataColor::keepHeader()
{
    return keepHeaderSettings();
}

FeatureColor DataColor::histogramOfFile(const QString &path)
{
    FeatureColor f;
    ImgFeatureColor::getFeature(path, &f);
    return f;
}
