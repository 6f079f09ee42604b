/*
 * Sets up the shared pair rebuild with the parts that fit the collection's class, and ends the run
 * before destruction goes on.
 */
#include "localfeature/ThreadOpenCVReEdge.h"

#include "localfeature/OpenCVPairParts.h"

ThreadOpenCVReEdge::ThreadOpenCVReEdge(Data *data, const QList<Edge *> &edges, int startIndex, QObject *parent)
    : PairRebuildMaster(data, edges, startIndex, parent)
{
    setSource(KIVO_HERE);
    useOpenCVPairParts(*this, data, openCVKindOf(data), OpenCVPairUse::Rebuild);
}

ThreadOpenCVReEdge::~ThreadOpenCVReEdge()
{
    stopAndWait();
}
