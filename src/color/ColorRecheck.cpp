/*
 * Builds the shared recheck with the content matching the collection's class, then adds the colour
 * pair parts to the finished base.
 */
#include "color/ColorRecheck.h"

#include "color/ColorContent.h"
#include "color/ColorPairParts.h"

ColorRecheckMaster::ColorRecheckMaster(Data *data, const QList<Node *> &nodes, int startIndex, QObject *parent)
    : ContentRecheckMaster(data, nodes, startIndex, ColorContent::forCollection(data), false, parent)
{
    useColorPairParts(*this, data);
}
