/*
 * Moves the colour block between a data stream and the global settings. Reading goes through a
 * local ColorHeader that is checked as a whole before toSettings() touches the store, so a refused
 * block changes nothing. Writing takes the settings as they are at that moment, not values
 * remembered by a collection. To be able to undo a load, keepHeaderSettings() has to be called
 * before the header is read.
 */
#include "color/ColorHeader.h"

#include "app/FingerprintRanges.h"
#include "app/IniMng.h"

#include <QList>

namespace {

// Changes one entry by storing the whole list again. An index outside the list is ignored: with
// three entries, 2 replaces the last, while 3 and -1 do nothing.
void setListEntry(int key, int index, double value)
{
    QList<double> list = IniMng::getDoubleList(key);
    if (index < 0 || index >= list.size())
        return;
    list[index] = value;
    IniMng::instance()->setDoubleList(key, list);
}

} // namespace

bool isLimit(double v)
{
    return FingerprintRanges::kSimilarity.contains(v);
}

// The limits are stored unchecked; readColorHeader() has passed them through isValid() before they
// get here.
void storeLimitSettings(double view, double edge, int cacheNo)
{
    IniMng *ini = IniMng::instance();
    ini->setDouble(VIEW_SIM_VAL_LIMIT_VIEW, view);
    setListEntry(VIEW_SIM_VAL_LIMIT_VIEW_LIST, cacheNo, view);
    ini->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, edge);
    setListEntry(VIEW_SIM_VAL_LIMIT_EDGE_LIST, cacheNo, edge);
}

std::function<void()> keepHeaderSettings()
{
    // Each value is written back only when it changed, so a value the store
    // holds in another form (a list with a non-number) is left as it was.
    QList<std::function<void()>> back;
    // The init capture reads the value now, while the call inside the body reads it again when the
    // settings are put back; the two are compared then.
    for (int key : {FC_NSIZE, FC_N_DIV_X, FC_N_DIV_Y, FC_COLOR_VAL_SAMP})
        back.append([key, v = IniMng::getInt(key)] {
            if (IniMng::getInt(key) != v)
                IniMng::instance()->setInt(key, v);
        });
    for (int key : {VIEW_SIM_VAL_LIMIT_VIEW, VIEW_SIM_VAL_LIMIT_EDGE})
        back.append([key, v = IniMng::getDouble(key)] {
            if (IniMng::getDouble(key) != v)
                IniMng::instance()->setDouble(key, v);
        });
    for (int key : {VIEW_SIM_VAL_LIMIT_VIEW_LIST, VIEW_SIM_VAL_LIMIT_EDGE_LIST})
        back.append([key, v = IniMng::getDoubleList(key)] {
            if (IniMng::getDoubleList(key) != v)
                IniMng::instance()->setDoubleList(key, v);
        });
    // The closure owns a copy of the list, so it stays usable after this function has returned.
    return [back] {
        for (const auto &f : back)
            f();
    };
}

ColorHeader ColorHeader::fromSettings()
{
    ColorHeader h;
    h.nSize = IniMng::getInt(FC_NSIZE);
    h.nDivX = IniMng::getInt(FC_N_DIV_X);
    h.nDivY = IniMng::getInt(FC_N_DIV_Y);
    h.nColorStep = IniMng::getInt(FC_COLOR_VAL_SAMP);
    h.dLimitView = IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW);
    h.dLimitEdge = IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE);
    return h;
}

bool ColorHeader::isValid() const
{
    return FingerprintRanges::colorGridFits(nSize, nDivX, nDivY, nColorStep) && isLimit(dLimitView)
           && isLimit(dLimitEdge);
}

void ColorHeader::toSettings(int cacheNo) const
{
    IniMng *ini = IniMng::instance();
    ini->setInt(FC_NSIZE, nSize);
    ini->setInt(FC_N_DIV_X, nDivX);
    ini->setInt(FC_N_DIV_Y, nDivY);
    ini->setInt(FC_COLOR_VAL_SAMP, nColorStep);
    storeLimitSettings(dLimitView, dLimitEdge, cacheNo);
}

void writeColorHeader(QDataStream &out)
{
    const ColorHeader h = ColorHeader::fromSettings();
    // Order and types are the file format and must match readColorHeader(): four qint32 and two
    // doubles, 16 + 16 = 32 bytes in a stream of double precision.
    out << h.nSize << h.nDivX << h.nDivY << h.nColorStep << h.dLimitView << h.dLimitEdge;
}

bool readColorHeader(QDataStream &in, int cacheNo)
{
    ColorHeader h;
    in >> h.nSize >> h.nDivX >> h.nDivY >> h.nColorStep >> h.dLimitView >> h.dLimitEdge;
    // Tested before the ranges, because a block cut short leaves zeros in the fields it did not
    // reach.
    if (in.status() != QDataStream::Ok)
        return false;
    if (!h.isValid()) {
        // The stream status carries the refusal onward: DataColor::readHeader() returns nothing
        // and drops this function's result.
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    h.toSettings(cacheNo);
    return true;
}
