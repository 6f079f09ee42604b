#pragma once
// Puts the items of a search's work items back into the order of the walk
// before the pair stage files and pairs them. With several workers the items
// reach the pair stage in the order the workers finish; which items an item
// is paired with (the ones filed before it) would then differ from run to
// run and with the number of workers.
//
// A worker tells, before it hands an item on, which work item it belongs
// to (DirInfo::nSeq), and when a work item is done; it hands each work
// item's items on in their own order, then one null as a wake-up, so that
// the pair stage looks again once a work item ended, also one that handed
// nothing on. The pair stage gives what it takes to release(), which
// returns the items due: those of the work items before the first one not
// done yet, in walk order, and those of that one taken so far.
#include <QHash>
#include <QList>
#include <QMutex>

#include <map>

class Node;

class WalkOrder
{
public:
    void reset();

    // ---- workers ----
    // The item is handed on next for work item seq (>= 0).
    void handing(int seq, Node *item);
    void handing(int seq, const QList<Node *> &items);
    // Every item of work item seq has been handed on.
    void ended(int seq);

    // ---- the pair stage ----
    // Takes the items of a batch (nulls are wake-ups); the items now due.
    // An item handed on without a work item is due at once.
    QList<Node *> release(const QList<Node *> &taken);
    // Everything held, in walk order (the input's end: a work item whose
    // worker failed ends nothing).
    QList<Node *> releaseAll();

private:
    struct Work
    {
        QList<Node *> waiting; // taken, not yet due
        int nHanded = 0;
        int nTaken = 0;
        bool bEnded = false;
    };
    // mutex held
    void noteHanded(int seq, Node *item);
    // The work item of the oldest hand-on of item not yet taken, which is
    // forgotten; -1 when there is none.
    int takeSeq(Node *item);
    void releaseDue(QList<Node *> &out);

    QMutex mutex;
    // Handed on, not yet taken: the oldest hand-on of each item, and the
    // later ones of an item handed on again before it was taken (a known
    // item found by two work items), oldest first. Nearly every item is
    // handed on once: one plain entry each, no list of its own.
    QHash<Node *, int> mSeqOf;
    QHash<Node *, QList<int>> mLaterSeqs;
    std::map<int, Work> mWork; // from the first one not yet due on
    int nNext = 0;             // the first work item not yet done
};
