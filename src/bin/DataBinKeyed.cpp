/*
 * Files folder and group items under their MD5 digests, finds the items that share one, compares
 * their file lists and keeps the pair texts in step. The modes override small hooks (blankItem,
 * filedKeys, comparedNames, digestFile) while the steps here stay common. Candidates come from the
 * key index mFN through sharingNodes_unlock; compareCopies judges two private copies, after
 * setApartOneFiles has masked the files that are physically one. The _unlock methods rely on
 * mutexSub held by the caller, and the base mutex is taken here for short spells around the pair
 * lists.
 */
#include "bin/DataBinKeyed.h"

#include "app/IniMng.h"
#include "core/Edge.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinGroup.h"
#include "core/NodeNames.h"
#include "core/SameFiles.h"

#include <QMutexLocker>

#include <algorithm>
#include <map>
#include <functional>
#include <typeinfo>

DataBinKeyed::DataBinKeyed() = default;

DataBinKeyed::~DataBinKeyed() = default;

// ---- helpers ----

std::unique_ptr<NodeNames> DataBinKeyed::readItem(const Node *stored) const
{
    std::unique_ptr<NodeNames> copy(blankItem());
    copyNode(stored, copy.get());
    return copy;
}

QList<QByteArray> &DataBinKeyed::md5sOf(NodeNames &item)
{
    // The test is for the exact class: a class derived from NodeBinGroup would fall through to the
    // NodeBinDir cast, so everything that is not a NodeBinGroup itself must be a NodeBinDir.
    if (typeid(item) == typeid(NodeBinGroup))
        return static_cast<NodeBinGroup &>(item).lMd5s;
    return static_cast<NodeBinDir &>(item).lMd5s;
}

const QList<QByteArray> &DataBinKeyed::md5sOf(const NodeNames &item)
{
    return md5sOf(const_cast<NodeNames &>(item));
}

int DataBinKeyed::pairSetOf(Node *a, Node *b) const
{
    QMutexLocker lock(&mutex);
    return edgeSetOf(a, b);
}

// Returns a snapshot taken under the base mutex, so callers can drop or rewrite pairs while
// walking it. mNEs is read before mNEq, which puts the pairs of the own set first.
QList<DataBinKeyed::PairRef> DataBinKeyed::pairsOf(Node *n) const
{
    QMutexLocker lock(&mutex);
    QList<PairRef> pairs;
    for (const DataPairIndex *index : {&mNEs, &mNEq}) {
        for (Edge *e : index->values(n)) {
            const QList<Node *> ends = index->keysOf(e);
            // Stays the item itself when the index names no other end, so other is never left
            // unset.
            Node *other = n;
            for (Node *m : ends) {
                if (m != n)
                    other = m;
            }
            pairs.append({e, other});
        }
    }
    return pairs;
}

bool DataBinKeyed::linkPair(Node *a, Node *b, const QByteArray &text)
{
    // A first look before an edge and its id are made for nothing. The lock is released again
    // afterwards, so the answer can be out of date by the time the pair is added.
    if (pairSetOf(a, b) == SetAll)
        return false;
    auto *e = new Edge(newEdgeId(), text, quint8(IniMng::getInt(EDGE_LEVEL_DEF)));
    QMutexLocker lock(&mutex);
    // Asked again under the lock that also covers the insertion: either item may have changed sets
    // since the first look. The edge is not in any index yet, so it is deleted here.
    if (edgeSetOf(a, b) == SetAll) {
        delete e;
        return false;
    }
    // Sets bModified and clears bEdgeSorted: the new pair is outside the
    // kind runs until the next sort.
    addEdge_unlock(a, b, e);
    return true;
}

bool DataBinKeyed::recomputePairs_unlock(Node *item, QSet<Node *> *linked, QList<Node *> *dropped,
                                        const std::function<bool(Node *)> &skip)
{
    bool changed = false;
    for (const PairRef &p : pairsOf(item)) {
        if (skip && skip(p.other))
            continue;
        const QByteArray text = compareKeys_unlock(item, p.other);
        if (text.isEmpty()) {
            dropPair(p.e);
            changed = true;
            // Two items can be joined by more than one pair; the partner is still reported once.
            if (dropped && !dropped->contains(p.other))
                dropped->append(p.other);
            continue;
        }
        // setPairText stands on the left so that it runs for every pair; with changed first, the
        // short circuit would skip all texts after the first change.
        changed = setPairText(p.e, text) || changed;
        if (linked)
            linked->insert(p.other);
    }
    return changed;
}

void DataBinKeyed::rescorePairsOf_unlock(Node *item)
{
    // A partner that lacks digests with no completion at hand: the pair's
    // text stands on a completion no longer kept.
    const bool changed = recomputePairs_unlock(item, nullptr, nullptr, [this](Node *other) {
        const std::unique_ptr<NodeNames> copy = readItem(other);
        return lacksFingerprints(*copy) && !completionOf_unlock(other, *copy);
    });
    // The base mutex is taken only now because pairsOf takes it itself during the recomputation. A
    // new text can move a pair to another place in the order, so the list has to be sorted again.
    if (changed) {
        QMutexLocker lock(&mutex);
        bEdgeSorted = false;
        bModified = true;
    }
}

QList<Node *> DataBinKeyed::comparedWith(std::initializer_list<Node *> items) const
{
    QList<Node *> out(items);
    if (!mayLackFingerprints())
        return out;
    QMutexLocker sub(&mutexSub);
    for (Node *item : items) {
        // The item may have been taken out before mutexSub was obtained. It then stays in the
        // result, but its partners are not looked up.
        if (!containsNode(item, SetAll))
            continue;
        const std::unique_ptr<NodeNames> copy = readItem(item);
        for (Node *other : Data::neighbourNodes(item, SetAll) + keyNeighbours_unlock(item, md5sOf(*copy))) {
            if (!out.contains(other))
                out.append(other);
        }
    }
    return out;
}

QList<Node *> DataBinKeyed::keyNeighbours_unlock(Node *item, const QList<QByteArray> &keys) const
{
    QSet<Node *> seen;
    for (const QByteArray &key : keys) {
        for (Node *n : mFN.values(key))
            seen.insert(n);
    }
    seen.remove(item);
    QList<Node *> out(seen.cbegin(), seen.cend());
    // A QSet iterates in hash order, so the result is sorted to get a defined order. std::less is
    // used because a plain < on unrelated pointers has no guaranteed total order.
    std::sort(out.begin(), out.end(), std::less<Node *>());
    return out;
}

// ---- what the modes differ in: the full-check answers ----

QList<QByteArray> DataBinKeyed::filedKeys(const NodeNames &item) const
{
    return md5sOf(item);
}

QList<QByteArray> DataBinKeyed::loadedKeys(const NodeNames &item) const
{
    return md5sOf(item);
}

QList<QByteArray> DataBinKeyed::keysOfNewItem(Node *item) const
{
    // A new item is the caller's until now: its lists are resident.
    return filedKeys(*static_cast<NodeNames *>(item));
}

QList<QByteArray> DataBinKeyed::keysOfLoadedItem(const Node *stored, QString &path) const
{
    const std::unique_ptr<NodeNames> copy = readItem(stored);
    path = copy->strPath;
    return loadedKeys(*copy);
}

void DataBinKeyed::clearRuns_unlock()
{
    kindRanges.clear();
    kindRangesQ.clear();
}

QList<QString> DataBinKeyed::comparedNames(const NodeNames &copy) const
{
    return copy.lFileNames;
}

QString DataBinKeyed::digestFile(const NodeNames &copy, const QString &name) const
{
    return copy.strPath + QLatin1Char('/') + name;
}

// ---- completion ----

std::unique_ptr<Node> DataBinKeyed::incompleteCopy_unlock(Node *item) const
{
    if (!mayLackFingerprints())
        return nullptr;
    std::unique_ptr<NodeNames> copy = readItem(item);
    if (!lacksFingerprints(*copy))
        return nullptr;
    return copy;
}

bool DataBinKeyed::lacksFingerprints(const Node &copy) const
{
    const auto &names = static_cast<const NodeNames &>(copy);
    // Only the counts are compared. Three names with three digests, one of them empty, do not
    // count as lacking; such gaps are what emptyFingerprintFiles reports.
    return comparedNames(names).size() != md5sOf(names).size();
}

QStringList DataBinKeyed::emptyFingerprintFiles(const Node &copy) const
{
    const auto &item = static_cast<const NodeNames &>(copy);
    const QList<QString> names = comparedNames(item);
    const QList<QByteArray> &md5s = md5sOf(item);
    QStringList files;
    for (qsizetype k = 0; k < md5s.size() && k < names.size(); ++k) {
        const QString file = digestFile(item, names.at(k));
        // Several names can lead to one file, as the entries of an archive do, so each file is
        // listed once.
        if (md5s.at(k).isEmpty() && !files.contains(file))
            files.append(file);
    }
    return files;
}

QList<QByteArray> DataBinKeyed::digestsByName(const NodeNames &copy) const
{
    const QList<QString> carrying = comparedNames(copy);
    const QList<QByteArray> &md5s = md5sOf(copy);
    const qsizetype paired = lacksFingerprints(copy) ? digestsPairedWhileLacking(copy) : carrying.size();
    // Every name carries its digest, in order: the list itself.
    if (paired == copy.lFileNames.size() && carrying.size() == paired && md5s.size() == paired)
        return md5s;
    // Reached when some listed names carry no digest. With files a, b, c, compared names a, c and
    // digests x, y, the result is x, empty, y.
    QHash<QString, QByteArray> byName;
    for (qsizetype k = 0; k < paired && k < carrying.size() && k < md5s.size(); ++k)
        byName.insert(carrying.at(k), md5s.at(k));
    QList<QByteArray> out;
    for (const QString &name : copy.lFileNames)
        out.append(byName.value(name));
    return out;
}

namespace {

// The digest of a shared entry, made a file of its own side: no digest is
// this long, and no two stand-ins are equal.
QByteArray ownSideStandIn(char side, qsizetype k)
{
    return QByteArray("one file, side ") + side + ':' + QByteArray::number(qint64(k));
}

} // namespace

QByteArray DataBinKeyed::compareCopies(const NodeNames &a, const NodeNames &b) const
{
    const QList<QString> namesA = comparedNames(a);
    const QList<QString> namesB = comparedNames(b);
    QList<QByteArray> md5sA = md5sOf(a), md5sB = md5sOf(b);
    setApartOneFiles(a, md5sA, b, md5sB);
    return compareBinSides({a.strPath, namesA, md5sA}, {b.strPath, namesB, md5sB});
}

// Replaces digests in place and keeps both lists at their length, so they still line up with
// comparedNames. If a's entry is a hard link to b's and both hold d, one d becomes "one file, side
// a:0" and the other "one file, side b:0", and the two no longer match.
void DataBinKeyed::setApartOneFiles(const NodeNames &a, QList<QByteArray> &md5sA, const NodeNames &b,
                                    QList<QByteArray> &md5sB) const
{
    // Within a run, two items whose files the run knows apart need no look
    // at their digests.
    EntryIds entriesA(a.strPath, a.lFileNames), entriesB(b.strPath, b.lFileNames);
    if (!entriesA.maySharePartner(entriesB, false))
        return;
    // Only entries of a digest both hold can be one file: most comparisons
    // look at nothing on disk.
    const QSet<QByteArray> inA(md5sA.cbegin(), md5sA.cend());
    QSet<QByteArray> shared;
    for (const QByteArray &d : std::as_const(md5sB)) {
        // An empty digest means the content is not known; two of them must not pass for a shared
        // one.
        if (!d.isEmpty() && inA.contains(d))
            shared.insert(d);
    }
    if (shared.isEmpty())
        return;
    if (!entriesA.maySharePartner(entriesB))
        return;
    // The files of b's shared entries by identity (an archive's members
    // have none).
    std::map<FileId, QByteArray> filesOfB;
    // Entry ids go by position in lFileNames, while the digest lists follow comparedNames;
    // digestsByName brings the digests into the order of the ids.
    const QList<QByteArray> byNameB = digestsByName(b);
    for (qsizetype j = 0; j < b.lFileNames.size() && j < byNameB.size(); ++j) {
        FileId id;
        if (shared.contains(byNameB.at(j)) && entriesB.idOf(j, id))
            filesOfB.emplace(id, byNameB.at(j));
    }
    if (filesOfB.empty())
        return;
    const QList<QByteArray> byNameA = digestsByName(a);
    qsizetype k = 0;
    for (qsizetype i = 0; i < a.lFileNames.size() && i < byNameA.size(); ++i) {
        const QByteArray &d = byNameA.at(i);
        FileId id;
        if (!shared.contains(d) || !entriesA.idOf(i, id))
            continue;
        const auto it = filesOfB.find(id);
        // The same identity is not enough: the two items may hold different digests for the file,
        // and then there is no match to take apart.
        if (it == filesOfB.end() || it->second != d)
            continue;
        // Each file of b is used up by one entry of a. A second link to it in a finds nothing here
        // and keeps its digest.
        filesOfB.erase(it);
        // Searched by digest, not by i, since positions differ between the lists. Entries already
        // replaced no longer match, so a repeated digest leads on to its next holder.
        const qsizetype atA = md5sA.indexOf(d), atB = md5sB.indexOf(d);
        if (atA < 0 || atB < 0)
            continue;
        md5sA[atA] = ownSideStandIn('a', k);
        md5sB[atB] = ownSideStandIn('b', k++);
    }
}

// ---- operations of Data ----

void DataBinKeyed::updateNodeIndex(Node *n)
{
    // Afterwards the item is filed once under each digest it is to be
    // filed under, and under no other key.
    const std::unique_ptr<NodeNames> copy = readItem(n);
    const QList<QByteArray> chosen = filedKeys(*copy);
    QList<QByteArray> current = chosen;
    for (const QByteArray &key : mFN.keysOf(n)) {
        // A key is struck off at its first match. Should it come up twice, the second pass takes
        // the other branch and removes all its filings, and the loop below files it once again.
        if (current.contains(key))
            current.removeAll(key);
        else
            mFN.removeAll(key, n);
    }
    for (auto it = chosen.crbegin(); it != chosen.crend(); ++it)
        mFN.insertUnique(*it, n);
}

// ---- search pipeline and views ----

QByteArray DataBinKeyed::sharingNodes_unlock(Node *item, QList<Node *> &out, int cap)
{
    out.clear();
    if (!isOwn(item))
        return QByteArray();
    const std::unique_ptr<NodeNames> copy = readItem(item);
    if (cap > 0) {
        // Its digests now: a re-read item is paired before it is filed
        // under them again.
        QList<QByteArray> keys = md5sOf(*copy);
        // Ascending order without repeats makes the choice independent of the order of the item's
        // files.
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (const QByteArray &key : std::as_const(keys)) {
            for (Node *n : mFN.filedBefore(key, cap, item)) {
                // The cap counts items over all digests together. With cap 3, a first digest
                // giving n1, n2 and a second giving n2, n3, n4 yields n1, n2, n3; the repeated n2
                // takes no place, and n4 ends the search.
                if (out.size() >= cap)
                    return QByteArray();
                if (!out.contains(n))
                    out.append(n);
            }
        }
        return QByteArray();
    }
    out = keyNeighbours_unlock(item, md5sOf(*copy));
    return QByteArray();
}

