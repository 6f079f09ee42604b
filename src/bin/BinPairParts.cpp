#include "bin/BinPairParts.h"

#include "bin/DataBin.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinFile.h"
#include "pipeline/PipelineTypes.h"

#include <memory>

BinPairCollection::BinPairCollection(DataBin &data, BinKey key) : DataPairCollection(data), pBins(&data), nKey(key)
{
}

bool BinPairCollection::holdsItem(Node *item) const
{
    return pBins->holdsNode(item, SetAll);
}

QByteArray BinPairCollection::pairCandidates(Node *item, QList<Node *> &out)
{
    return pBins->candidateNodes(item, out);
}

QByteArray BinPairCollection::currentKey(Node *item) const
{
    switch (nKey) {
    case BinKey::None:
        break;
    case BinKey::FirstDigest: {
        NodeBinDir copy;
        pBins->copyNode(item, &copy);
        return copy.lMd5s.value(0); // an item without digests has the empty key
    }
    case BinKey::FileDigest: {
        NodeBinFile copy;
        pBins->copyNode(item, &copy);
        return copy.baMd5;
    }
    }
    return QByteArray();
}

QList<PairCollection::ItemLookup> BinPairCollection::lookUpItems(const QList<Node *> &items)
{
    QList<ItemLookup> out(items.size());
    pBins->lookUpCandidates(items, [&](qsizetype i, bool held, const QByteArray &key, QList<Node *> &candidates) {
        ItemLookup &l = out[i];
        l.bHeld = held;
        if (!held)
            return;
        l.key = key;
        l.candidates.swap(candidates);
        // A copy of the item: the base mutex alone.
        l.currentKey = currentKey(items.at(i));
    });
    return out;
}

bool BinPairCollection::refileItem(Node *item, QList<Node *> &partners)
{
    // A changed digest is a changed key: the pair stage asks again itself.
    pBins->updateNodeKeys(item, partners);
    return false;
}

PairPolicy::Verdict BinKeyPolicy::compare(Node *lo, Node *hi)
{
    Verdict v;
    // The collections answer empty also for pairs they do not compare (an
    // added item): such a text neither makes nor changes a pair.
    v.text = pData->compareKeys(lo, hi);
    v.bAccepted = !v.text.isEmpty();
    return v;
}

Edge *BinKeyPolicy::filePair(Node *lo, Node *hi, const QByteArray &)
{
    return pData->compareAndLink(lo, hi, false);
}

void useBinPairParts(PipelineMaster &master, Data *data, BinKey key)
{
    registerPipelineTypes();
    if (!data)
        return;
    std::unique_ptr<PairCollection> coll;
    if (auto *bin = dynamic_cast<DataBin *>(data))
        coll = std::make_unique<BinPairCollection>(*bin, key);
    else
        coll = std::make_unique<DataPairCollection>(*data);
    master.setPairParts(std::move(coll), std::make_unique<BinKeyPolicy>(*data));
}

BinSearchMaster::BinSearchMaster(Data *data, const QStringList &targets, bool updateKnown, BinKey key,
                                 QObject *parent)
    : SearchMaster(data, targets, updateKnown, parent)
{
    useBinPairParts(*this, data, key);
    pairOptions.bRefileOnKeyChange = key != BinKey::None;
    // The items are filed before the batch is looked up (by the workers, or
    // by the file search's pair stage as it takes them). Where every
    // item is re-filed, a batch's answer would settle too few of them to pay
    // for the candidates it looks up.
    pairOptions.bLookUpBatch = pairOptions.bRefileOnKeyChange;
}

BinRecheckMaster::BinRecheckMaster(Data *data, const QList<Node *> &nodes, int startIndex, BinKey key,
                                   QObject *parent)
    : RecheckMaster(data, nodes, startIndex, parent)
{
    useBinPairParts(*this, data, key);
}
