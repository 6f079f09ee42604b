#pragma once
// The collection face and the pair rule of the histogram collections
// (DataHistogram.h: the colour and the local-feature ones) for the shared
// search, recheck and rebuild stages: candidates from the KD-tree bucket (at
// most NE_MAX), re-filing drops the pairs that no longer reach the limit,
// the buckets for the rebuild, and the collection's own linking rule.
//
// Pair rule: a pair is made when the collection's deciding value reaches
// its limit; its text is the collection's, also when the first images of
// two folders decided (firstDecides: the folder text is stored). The
// collection compares only pairs of two own items: any other gives no text
// and neither makes nor changes a pair.
#include "core/DataHistogram.h"
#include "pipeline/PairCollection.h"
#include "pipeline/PairLinker.h"

template <class Tree>
class HistogramPairCollection : public DataPairCollection
{
public:
    explicit HistogramPairCollection(DataHistogram<Tree> &data) : DataPairCollection(data), pHist(&data) {}

    bool holdsItem(Node *item) const override { return pHist->holdsNode(item, SetAll); }
    QByteArray pairCandidates(Node *item, QList<Node *> &out) override
    {
        pHist->candidateNodes(item, out);
        return QByteArray();
    }
    bool refileItem(Node *item, QList<Node *> &partners) override { return pHist->updateNodeKeys(item, partners); }
    QList<QList<Node *>> bucketMembers() const override { return pHist->bucketMembers(); }

    DataHistogram<Tree> &histograms() const { return *pHist; }

private:
    DataHistogram<Tree> *pHist;
};

template <class Tree>
class HistogramPairPolicy : public PairPolicy
{
public:
    // firstDecides: the deciding text is not the one stored (a folder pair
    // decided by its first images stores the folder text).
    HistogramPairPolicy(DataHistogram<Tree> &data, bool firstDecides) : pHist(&data), bFolderText(firstDecides) {}

    Verdict compare(Node *lo, Node *hi) override
    {
        Verdict v;
        v.bAccepted = pHist->isSimilar(lo, hi, v.text);
        // The folder text completes both folders' histograms, so it is made
        // only for a pair that is made or stored (whose text a recheck
        // renews); the others keep the first-image text, which nothing
        // stores.
        if (bFolderText && !v.text.isEmpty() && (v.bAccepted || pHist->findEdge(lo, hi)))
            v.text = pHist->compareDirs(lo, hi, nullptr, nullptr);
        return v;
    }
    // Files the pair with the compared text (the score is not made again)
    // under one hold of the collection's lock, so an item removed since the
    // comparison gets none.
    Edge *filePair(Node *lo, Node *hi, const QByteArray &text) override { return pHist->linkScored(lo, hi, text); }

private:
    DataHistogram<Tree> *pHist;
    bool bFolderText;
};
