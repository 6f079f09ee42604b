#pragma once
// The item a mode conversion makes in the destination for a source item,
// chosen by the modes of the two collections: a folder item of one byte or
// colour folder mode carries its names and fingerprints over into the
// other, a byte folder becomes a folder group and back, and everything else
// is made afresh from its path (Data::makeNode). Zip groups have no folder
// form and give nothing in the folder modes.
class Data;
class Node;

// The new destination item, already filed in the destination's own set, or
// null (nothing carried over; nothing of it is left to free). item is the
// caller's private copy of the source item; source is read for its mode only.
Node *transferNode(const Data *source, Data *destination, const Node *item);
