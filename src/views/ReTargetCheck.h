#pragma once
// The existence check of a re-target and its count of items done. A worker
// tests the items' paths in order (run); meanwhile the GUI thread takes in
// what was checked (takeChecked) and removes the items found gone one by
// one (nextGone). An item that is there is done once checked, one that is
// gone once taken for removal: done() rises from 0 to size() whatever share
// of the items vanished, so the first phase's bar fills as its work
// advances, and the removals overlap the check instead of following it.
//
// The items are only carried (never read) here; the paths are the caller's
// copies, which run alone reads and lets go of. run is the only member the
// worker touches; everything else is the GUI thread's.
#include <QAtomicInt>
#include <QList>
#include <QStringList>

#include <atomic>
#include <vector>

class Node;

class ReTargetCheck
{
public:
    ReTargetCheck(QList<Node *> items, QStringList paths);

    // Worker: tests each path in order until stop is set.
    void run(const std::atomic_bool &stop);

    // What the worker has checked since the last call: the items there are
    // done, the items gone wait for nextGone.
    void takeChecked();
    bool hasGone() const { return nNextGone < lGone.size(); }
    // The next item found gone; it counts as done from here on.
    Node *nextGone() { return lGone.at(nNextGone++); }

    // The worker has returned (its apply step runs): takeChecked sees all
    // it checked.
    void endCheck() { bCheckEnded = true; }
    bool checkEnded() const { return bCheckEnded; }

    int size() const { return int(lItems.size()); }
    int done() const { return int(nKept + nNextGone); }
    // The items found gone and taken for removal.
    int gone() const { return int(nNextGone); }

private:
    const QList<Node *> lItems;
    // The worker's alone; it lets go of them when done, so that the last
    // copies of paths whose items are freed meanwhile are not all freed
    // on the GUI thread at the end.
    QStringList lPaths;
    // Written by the worker for each index before nChecked passes it.
    std::vector<char> vExists;
    QAtomicInt nChecked{0};

    qsizetype nTaken = 0;
    qsizetype nKept = 0;
    QList<Node *> lGone;
    qsizetype nNextGone = 0;
    bool bCheckEnded = false;
};
