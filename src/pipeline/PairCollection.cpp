#include "pipeline/PairCollection.h"

#include "core/Data.h"

bool DataPairCollection::holdsItem(Node *item) const
{
    return pData->containsNode(item, SetAll);
}

QByteArray DataPairCollection::pairCandidates(Node *item, QList<Node *> &out)
{
    out = pData->candidatesOf(item);
    return QByteArray();
}

QByteArray DataPairCollection::currentKey(Node *) const
{
    return QByteArray();
}

void DataPairCollection::refileItem(Node *item, QList<Node *> &partners)
{
    partners.clear();
    pData->updateNodeIndex(item);
}

void DataPairCollection::removeItem(Node *item)
{
    pData->removeNode(item);
}

void DataPairCollection::retireItem(Node *item)
{
    pData->retireNode(item);
}

void DataPairCollection::copyItem(const Node *stored, Node *out) const
{
    pData->copyNode(stored, out);
}
