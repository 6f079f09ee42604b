#pragma once
// The File mode's pairing in passes: each pass draws the next batch of
// candidates the item was not offered yet (the KD-tree widened level by
// level), drops the vanished ones and links the item with the rest; another
// pass follows while at least half of a batch (integer percent) gave a hit,
// or when every candidate of the batch had vanished, up to
// KDTREE_NLOOP_SEARCH passes (none when it is 0 or less).
#include <QList>

#include <functional>

class Node;

struct CandidatePasses
{
    // The next batch for the item of what it was not offered yet in this
    // run of passes; empty when there is none.
    std::function<void(Node *item, QList<Node *> &out)> next;
    // Drops the vanished candidates of a batch.
    std::function<void(QList<Node *> &batch)> dropVanished;
    // Re-files the item after the first batch; true when the view had to be
    // told of dropped pairs or the item moved in the index (the batch in
    // hand is then replaced by the next).
    std::function<bool(Node *item)> refile;
    // Links the item with one candidate; false ends the passes (a stop or
    // an error); hit receives whether the comparison counts as a hit.
    std::function<bool(Node *item, Node *candidate, bool &hit)> link;

    // Runs the passes for the item.
    void run(Node *item, int passes) const;
};
