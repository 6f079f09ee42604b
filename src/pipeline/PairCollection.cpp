#include "pipeline/PairCollection.h"

#include "core/Data.h"

QList<PairCollection::ItemLookup> PairCollection::lookUpItems(const QList<Node *> &items)
{
    QList<ItemLookup> out(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        ItemLookup &l = out[i];
        l.bHeld = holdsItem(items.at(i));
        if (!l.bHeld)
            continue;
        l.key = pairCandidates(items.at(i), l.candidates);
        l.currentKey = currentKey(items.at(i));
    }
    return out;
}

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

bool DataPairCollection::refileItem(Node *item, QList<Node *> &partners)
{
    partners.clear();
    pData->updateNodeIndex(item);
    return false;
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
