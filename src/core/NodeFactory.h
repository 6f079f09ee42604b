#pragma once
// Item functions that dispatch on an item's exact class (not on derivation):
// one row per item class.
#include "core/Node.h"

#include <QByteArray>
#include <QList>

class Data;
class NodeBinDir;
class NodeColorDir;

// A new empty item of the mode's class (value-constructed: id 0, null path,
// level 0, bChanged true), owned by the caller; null for a code without items.
Node *createNode(int mode);
// A copy by the item's exact class, owned by the caller; null for other classes.
Node *cloneNode(const Node *item);
// Carries src's content into dst, possibly of another class, keeping dst's
// fingerprints while they are still valid for its path and names.
void mergeNode(const Node *src, Node *dst);
// Fills the item's fingerprint fields (the first file's for folder items, the
// first sampled key for byte groups); bChanged is not touched. data is the
// collection the item belongs or goes to.
void computeFeature(Node *item, Data *data);
// Gives a folder item one fingerprint per name when the counts differ.
void computeMissingFeatures(Node *item, Data *data);
// Number of fingerprints held (digest bytes for a byte file item).
int featureCount(const Node *item);

// One digest / histogram per name, in name order; empty ones included.
void computeBinDirAllKeys(NodeBinDir *item);
void computeColorDirAllFeatures(NodeColorDir *item);
