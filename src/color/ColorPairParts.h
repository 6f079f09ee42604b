#pragma once
// The colour family's side of the shared search, recheck and rebuild stages:
// the collection face over DataColor (KD-tree candidates, at most NE_MAX;
// re-filing drops the pairs that fell below VIEW_SIM_VAL_LIMIT_EDGE), the
// pair rule, and the mode content every colour master carries.
//
// Pair rule: a pair is made when the collection's deciding value reaches
// VIEW_SIM_VAL_LIMIT_EDGE (CF the two images, CDF the folder value, CDP
// with DP_SIM_VAL_SINGLE the first images); its text is the file text or
// the folder text "s1/s2", also when the first images decided. The
// collection compares only pairs of two own items: any other gives no text
// and neither makes nor changes a pair.
#include "color/ColorContent.h"
#include "pipeline/PairCollection.h"
#include "pipeline/PairLinker.h"

#include <memory>

class DataColor;
class PipelineMaster;

class ColorPairCollection : public DataPairCollection
{
public:
    explicit ColorPairCollection(DataColor &data);

    bool holdsItem(Node *item) const override;
    QByteArray pairCandidates(Node *item, QList<Node *> &out) override;
    void refileItem(Node *item, QList<Node *> &partners) override;
    QList<QList<Node *>> bucketMembers() const override;

private:
    DataColor *pColors;
};

class ColorPairPolicy : public PairPolicy
{
public:
    explicit ColorPairPolicy(DataColor &data);

    Verdict compare(Node *lo, Node *hi) override;
    // Files the pair with the compared text (the folder score is not made
    // again) under one hold of the collection's lock, so an item removed
    // since the comparison gets none.
    Edge *filePair(Node *lo, Node *hi, const QByteArray &text) override;

private:
    DataColor *pColors;
    bool bFolderText; // the deciding text is not the stored one (CDP, first images)
};

// Gives a colour master its collection face and pair rule; nothing for a
// collection that is not a colour one (its stages then refuse to run).
void useColorPairParts(PipelineMaster &master, Data *data);
