#pragma once
// The byte family's side of the shared pair, recheck and rebuild stages:
// the collection face over DataBin, the pair rule (the collection's key
// comparison: a non-empty text makes a pair, an empty one never replaces a
// stored text) and the byte masters that hand both to their stages.
#include "pipeline/PairCollection.h"
#include "pipeline/PairLinker.h"
#include "core/Data.h"
#include "pipeline/FolderWalk.h"
#include "pipeline/PairStage.h"
#include "pipeline/RecheckMaster.h"
#include "pipeline/SearchMaster.h"
#include "pipeline/TargetStage.h"

class DataBin;

// The key a byte item's content gives, where its mode re-files an item only
// when that key changed.
enum class BinKey {
    None,        // folder and group modes: no single key
    FirstDigest, // plain check: the first file's digest
    FileDigest   // file mode: the file's digest
};

class BinPairCollection : public DataPairCollection
{
public:
    BinPairCollection(DataBin &data, BinKey key);

    bool holdsItem(Node *item) const override;
    // The items sharing a digest, at most NE_MAX (DataBin::candidateNodes).
    QByteArray pairCandidates(Node *item, QList<Node *> &out) override;
    QByteArray currentKey(Node *item) const override;
    // Under one hold of the collection's mode lock per 32 items.
    QList<ItemLookup> lookUpItems(const QList<Node *> &items) override;
    // Digest filings, pair texts and path entry (DataBin::updateNodeKeys).
    bool refileItem(Node *item, QList<Node *> &partners) override;

private:
    DataBin *pBins;
    BinKey nKey;
};

class BinKeyPolicy : public PairPolicy
{
public:
    explicit BinKeyPolicy(Data &data) : pData(&data) {}

    Verdict compare(Node *lo, Node *hi) override;
    // The collection compares again and files the pair under one hold of
    // its locks, so an item removed since the comparison gets none.
    Edge *filePair(Node *lo, Node *hi, const QByteArray &text) override;

private:
    Data *pData;
};

// The pair step of the byte modes outside a pipeline stage.
class BinPairLinker
{
public:
    BinPairLinker(Data &data, PipelineMaster &master) : policy(data), linker(data, policy, master) {}
    PairLinker::Result link(Node *a, Node *b) { return linker.link(a, b); }

private:
    BinKeyPolicy policy;
    PairLinker linker;
};

// Gives a byte master its collection face and pair rule (Data's plain face
// for a collection of another class; nothing without a collection: its
// stages then refuse to run).
void useBinPairParts(PipelineMaster &master, Data *data, BinKey key);

class BinSearchMaster : public SearchMaster
{
    Q_OBJECT
public:
    BinSearchMaster(Data *data, const QStringList &targets, bool updateKnown, BinKey key,
                    QObject *parent = nullptr);

protected:
    // The search with the shared target stage, walk and pair stage around
    // the mode's item worker, while the collection is held.
    template <class Worker, class PairS = PairStage>
    void runBinSearch()
    {
        DataHold hold(pData);
        runSearch<TargetStage, FolderWalkStage, Worker, PairS>();
    }
};

class BinRecheckMaster : public RecheckMaster
{
    Q_OBJECT
public:
    BinRecheckMaster(Data *data, const QList<Node *> &nodes, int startIndex, BinKey key,
                     QObject *parent = nullptr);
};
