#pragma once
// Item functions that dispatch on an item's exact class (not on derivation):
// one row per item class.
#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "core/ItemReader.h"
#include "core/Node.h"
#include "core/Sampling.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>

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
// Whether the fingerprint computeFeature gave the item (a file's, a
// folder's first file's) came from a file that was there to read: an empty
// one of a file not there must not be stored.
bool computedFeatureThere(const Node *item);
// Gives a folder item one fingerprint per name (a group every image's) when
// the counts differ. False, with the item as it was, when a file whose
// fingerprint came out empty is not there to read: the item cannot be
// completed now. True when it is complete, or not an item to complete.
bool computeMissingFeatures(Node *item, Data *data);
// Sets a folder or group item's fingerprints to those of its images picked
// by type (GrpSimType): of its folder's files, or of its archive's members
// for a path with the suffix "zip", whose listing (stand-ins for members
// left out included, zipGroupEntries) then gives the item its names, as a
// search names it; none for any other path. The byte
// items take digests, the local-feature ones histograms made with data's
// detector. False, with the item as it was, when a picked file is not
// there to read or the archive is not.
bool sampleFeatures(Node *item, Data *data, int type);
// Number of fingerprints held (digest bytes for a byte file item).
int featureCount(const Node *item);
// A copy of the collection's item as it holds it (read from its page when
// the item is paged out), of the item's own kind; null for none.
std::unique_ptr<Node> storedCopy(const Data &data, const Node *item);
// The fingerprints the collection holds for its item, counted as
// featureCount counts them.
int heldFeatureCount(const Data &data, const Node *item);

// One digest / histogram per name, in name order; empty ones included for
// files that are there but give none. False, item as it was, otherwise.
bool computeBinDirAllKeys(NodeBinDir *item);
bool computeColorDirAllFeatures(NodeColorDir *item);

// Whether the file of every fingerprint in list that came out empty is
// there to read, list[k] being that of folder/names[at(k)]. Looked at after
// the reads, so a file that left meanwhile counts as not there. A file that
// is there but gives no fingerprint (a damaged picture), or a stand-in for
// one no path names, keeps its empty one, as a search stores it.
template <class F, class At>
bool emptyFingerprintsThere(const QString &folder, const QStringList &names, const QList<F> &list, At at)
{
    for (qsizetype k = 0; k < list.size(); ++k) {
        if (!list.at(k).isEmpty())
            continue;
        const qsizetype i = at(k);
        if (i < 0 || i >= names.size() || !AuxFile::emptyIsFinal(folder + QLatin1Char('/') + names.at(i)))
            return false;
    }
    return true;
}

// The same for one fingerprint per name, in name order.
template <class F>
bool fingerprintsThere(const QString &folder, const QStringList &names, const QList<F> &list)
{
    return emptyFingerprintsThere(folder, names, list, [](qsizetype k) { return k; });
}

// The same for the fingerprints of the images picked by type (samplePick,
// image names only), in picked order.
template <class F>
bool sampledFingerprintsThere(const QString &folder, const QStringList &names, int type, const QList<F> &list)
{
    const QList<int> picked = ItemReader::sampled(names, type);
    return picked.size() == list.size()
           && emptyFingerprintsThere(folder, names, list, [&](qsizetype k) { return qsizetype(picked.at(k)); });
}
