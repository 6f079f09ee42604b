/*
 * Stores what to recheck; the feed stage reads these fields during the run.
 */
#include "pipeline/RecheckMaster.h"

RecheckMaster::RecheckMaster(Data *data, const QList<Node *> &nodes, int startIndex, QObject *parent)
    : PipelineMaster(parent), listNode(nodes), pData(data), nStartIndex(startIndex)
{
}
