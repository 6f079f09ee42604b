#include "core/ColorLegacy.h"

#include "app/AuxStream.h"
#include "app/IniMng.h"
#include "features/ImgFeatureColor.h"

#include <QList>
#include <QMap>

namespace ColorLegacy {

namespace {

// One cell as Qt 4 streamed a QMap<int,float>; a map cut short is dropped
// whole, as Qt 4's reader did.
void readCell(QDataStream &in, QMap<int, float> &cell)
{
    cell.clear();
    quint32 n = 0;
    in >> n;
    for (quint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
        qint32 key = 0;
        float value = 0;
        in >> key >> value;
        if (in.status() == QDataStream::Ok)
            cell.insert(key, value);
    }
    if (in.status() != QDataStream::Ok)
        cell.clear();
}

} // namespace

FeatureColor readCells(QDataStream &in, int stride)
{
    QList<QMap<int, float>> cells;
    AuxStream::readList<QMap<int, float>>(in, cells, readCell);
    if (in.status() != QDataStream::Ok)
        return FeatureColor();
    return FeatureColor(cells, stride);
}

int currentStride()
{
    // A step below 1 (a damaged setting) would divide by zero; fingerprints
    // are built with step 1 then, so convert as step 1 too.
    const int step = IniMng::getInt(FC_COLOR_VAL_SAMP);
    return colorBinCount(step < 1 ? 1 : step);
}

} // namespace ColorLegacy
