#pragma once
// The local-feature family's side of the shared search, recheck and rebuild
// stages: what each mode reads (OpenCVContent.h) with its collection's
// keypoint configuration, the collection face (KD-tree candidates, at most
// NE_MAX; re-filing drops the pairs the collection's rule no longer keeps),
// and the pair rules:
//   File: the file value reaches VIEW_SIM_VAL_LIMIT_EDGE;
//   Dir Full: the folder value (the first of "s1/s2") reaches it;
//   Dir Plain: with DP_SIM_VAL_SINGLE the first files' value reaches it,
//     and the stored text is the folder value's; else as Dir Full;
//   Group: in a search the matched share (r1) is not 0, whatever the limit;
//     in a recheck or a rebuild the intersection sum over the smaller group
//     (r2) reaches the limit.
#include "localfeature/OpenCVContent.h"

#include <QList>

#include <functional>
#include <memory>

class Data;
class Node;
class PairCollection;
class PipelineMaster;

enum class OpenCVPairUse { Search, Recheck, Rebuild };

// The kind of a local-feature collection; File for any other collection
// (whose contents and pair parts are then null).
OpenCVKind openCVKindOf(const Data *data);
// The content of the kind over the collection's configuration; null when the
// collection is not of the kind.
std::unique_ptr<ItemContent> openCVContentFor(Data *data, OpenCVKind kind);
// Gives the master its collection face and pair rule; nothing for a
// collection that is not of the kind (its stages then refuse to run).
void useOpenCVPairParts(PipelineMaster &master, Data *data, OpenCVKind kind, OpenCVPairUse use);
// The File collection's widening batches of candidates for one item's
// passes: each call gives what the item was not offered yet by this
// function object; empty for another collection.
std::function<void(Node *item, QList<Node *> &out)> fileCandidateBatches(PairCollection &coll);
