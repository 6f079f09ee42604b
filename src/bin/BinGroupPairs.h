#pragma once
// The pair stage of the group search. Which groups pair must not depend on
// the order in which the workers hand the groups over, nor on which
// comparison happened to complete a group first: a group is found through
// the digests it is filed under, and a group holds (and is filed under)
// every picture's digest only once a comparison has completed it.
//
// So the stage pairs nothing while groups still come: it takes every group
// of the run, and once the input has ended it files the new ones in walk
// order (their ids, and so the data file, are those of any other run) and
// pairs them all in path order. Each group is filed under every digest it holds
// and compared with the groups filed under any of them (at most NE_MAX, the
// first by path). A comparison completes both groups; every group whose
// digests grew by it is filed and looked up again, until no group grows.
// The pairs found are thus those of two groups sharing a digest that either
// holds at the end of the search, whatever the order of the run: the
// sampling decides which groups are looked at, the completed lists which
// of them pair.
#include "pipeline/PairStage.h"

#include <QByteArray>
#include <QList>
#include <QSet>

#include <memory>
#include <vector>

class BinGroupPairStage : public PairStage
{
public:
    BinGroupPairStage(PipelineMaster &m, Channel<Node *> &in);

protected:
    void body() override;
    void beginBatch(const Slots &) override {}
    void handle(Node *&item) override;
    void handleEndMarker() override;
    void pairItem(Node *item) override;

private:
    void fileFresh();
    void pairAll();
    // Looks the groups whose digests grew up again, in the order they grew.
    void pairGrown();
    QList<QByteArray> digestsOf(Node *item) const;
    QString pathOf(Node *item) const;
    void byPath(QList<Node *> &items) const;
    // The group grew after its turn (or has none in this run).
    void grew(Node *item);

    std::vector<std::unique_ptr<Node>> lFresh; // new groups, not filed yet
    QList<Node *> lTaken;
    QSet<Node *> sWaiting; // taken, turn still to come
    QList<Node *> lGrown;
    QSet<Node *> sGrown;
};
