#pragma once
// The item a mode conversion makes in the destination for a source item,
// chosen by the modes of the two collections: a folder item of one folder
// mode of a family carries its names and fingerprints over into the other,
// a byte folder becomes a folder group, a folder group becomes a folder of
// its family, and everything else is made afresh from its path
// (Data::makeNode). Zip groups have no folder form and give nothing in the
// folder modes. Fingerprints the destination lacks are made only from files
// that are there to read: an item with a file that is not (moved away,
// removed) is not carried, so that it is never filed with empty stand-ins;
// nor is one whose fingerprints would be carried as they are while one of
// its listed files is gone or no longer has the bytes its digest says
// (StoredFiles.h).
class Data;
class Node;

// The new destination item, already filed in the destination's own set, or
// null (nothing carried over; nothing of it is left to free), *notThere
// then true when that was for a file not there to read. item is the
// caller's private copy of the source item; source is read for its mode only.
Node *transferNode(const Data *source, Data *destination, const Node *item, bool *notThere = nullptr);
