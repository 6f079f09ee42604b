#pragma once
// What the histogram folder kinds that may decide by the first image share
// (the colour and local-feature Plain check collections). While
// DP_SIM_VAL_SINGLE is on, items are built with the first image's histogram
// only, pairs are decided by the first images, and a new pair still stores
// the full folder text (computing the missing histograms of its two folders
// first). Every full folder score completes both items' histograms, in the
// stored items while their files are there (completedCopy_unlock).
//
// Dir is the family's folder collection (a DataHistogramDir); the members
// are defined in DataHistogramDirPlainImpl.h.
#include "core/HistogramScore.h"

#include <QByteArray>

class Node;

template <class Dir>
class DataHistogramDirPlain : public Dir
{
public:
    using Item = typename Dir::ItemType;
    using Feature = typename Dir::FeatureType;

    ~DataHistogramDirPlain() override;

    // The first images' intersection (one value, capped at 1); 0 and
    // undefined (never similar) when either has no first histogram. No
    // membership test.
    QByteArray compareFirstFeature(Node *a, Node *b, float *v);
    QByteArray compareFirstFeature_unlock(Node *a, Node *b, float *v);

protected:
    DataHistogramDirPlain();

    bool buildsFirstOnly() const override;
    HistogramScore decide_unlock(Node *a, Node *b, QByteArray *text) override;
    QByteArray linkText_unlock(Node *a, Node *b, const QByteArray &decided) override;
    HistogramScore firstScore_unlock(Node *a, Node *b, QByteArray *text);
    bool mayLackFingerprints() const override { return true; }
    // The first images decide while DP_SIM_VAL_SINGLE is on.
    bool decisionReadsAll() const override;
    // The present first histogram is kept (so the item's place in the tree
    // stays; an item without any gets all of them).
    void completeFeatures(Item &copy) const override;
};
