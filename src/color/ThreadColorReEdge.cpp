/*
 * Equips the shared pair rebuild with the colour parts when constructed, and stops it in its own
 * destructor.
 */
#include "color/ThreadColorReEdge.h"

#include "color/ColorPairParts.h"

ThreadColorReEdge::ThreadColorReEdge(Data *data, const QList<Edge *> &edges, int startIndex, QObject *parent)
    : PairRebuildMaster(data, edges, startIndex, parent)
{
    setSource(KIVO_HERE);
    useColorPairParts(*this, data);
}

ThreadColorReEdge::~ThreadColorReEdge()
{
    stopAndWait();
}
