/*
 * Builds the shared search with the content matching the collection's class, then adds the colour
 * pair parts.
 */
#include "color/ColorSearch.h"

#include "color/ColorContent.h"
#include "color/ColorPairParts.h"
#include "color/DataColor.h"

ColorSearchMaster::ColorSearchMaster(Data *data, const QStringList &targets, bool updateKnown, QObject *parent)
    : ContentSearchMaster(data, targets, updateKnown, ColorContent::forCollection(data), parent)
{
    useColorPairParts(*this, data);
}

DataColor *ColorSearchMaster::colors() const
{
    // Null when the master was given a collection that is not a colour one.
    return dynamic_cast<DataColor *>(pData);
}
