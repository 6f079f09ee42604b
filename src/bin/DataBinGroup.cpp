/*
 * Handles groups of images, each a folder or a zip archive held as a list of names and a list of
 * digests. The sampling type from groupSimType decides which members are hashed at first and which
 * digests file the group in the index. Groups that share a filed digest are compared on copies
 * completed to all digests where a completion is at hand. Completions are made by completeCopy and
 * written back by storeCompletion_unlock. Methods ending in _unlock expect mutexSub to be held,
 * while insertKey, hasKey and removeKey take it themselves.
 */
#include "bin/DataBinGroup.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "app/AuxZip.h"
#include "app/IniMng.h"
#include "bin/BinGroupRead.h"
#include "bin/ThreadBinLegacyLoad.h"
#include "core/DataMode.h"
#include "core/Edge.h"
#include "core/ItemReader.h"
#include "core/NodeBinGroup.h"
#include "core/Sampling.h"

#include <QMutexLocker>

#include <algorithm>

namespace {

// The order of the entries is kept, because names and digests are matched by position.
QList<QString> entryNames(const QList<ZipEntry> &entries)
{
    QList<QString> names;
    for (const ZipEntry &e : entries)
        names.append(e.strName);
    return names;
}

} // namespace

DataBinGroup::DataBinGroup()
{
    registerDataMode(typeid(DataBinGroup), 17);
    registerBinOlderDataReaders();
}

DataBinGroup::~DataBinGroup() = default;

int DataBinGroup::groupSimType() const
{
    return ItemReader::groupSampling(this);
}

Node *DataBinGroup::newNode()
{
    return new NodeBinGroup(newNodeId(), QString(), {}, {}, quint8(IniMng::getInt(NODE_LEVEL_DEF)));
}

Node *DataBinGroup::makeNode(const QString &path)
{
    // Read as the search reads it: the same names in the same order, and
    // the same members sampled.
    const bool folder = isDir(path);
    if (!folder && !hasSuffix(path, QStringLiteral("zip")))
        return nullptr;
    const BinGroupContent g = readGroup(path, folder ? ItemReader::folderFiles(path) : QStringList(), groupSimType());
    // A group that yields no digest could not be filed or compared, so no item is made.
    if (g.keys.isEmpty())
        return nullptr;
    auto *item = new NodeBinGroup(newNodeId(), path, g.names, g.keys, quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    addNode(item, SetS);
    return item;
}

// True only when the stored item itself has all its digests. A copy filled from a completion still
// gives false, since the stored item does not hold those digests yet; compareKeys_unlock files
// boundary digests only on true.
bool DataBinGroup::completeKeys_unlock(Node *stored, NodeBinGroup &copy)
{
    // Names and digests are kept at the same positions (the image names of
    // lFileNames), so a completed group is not hashed again.
    if (!lacksFingerprints(copy))
        return true;
    if (const Node *done = completionOf_unlock(stored, copy)) {
        const auto &whole = static_cast<const NodeBinGroup &>(*done);
        // Names are taken along with the digests, because completeCopy may have listed an archive
        // anew and the positions must match.
        copy.lFileNames = whole.lFileNames;
        copy.lMd5s = whole.lMd5s;
    }
    return false;
}

QString DataBinGroup::digestFile(const NodeNames &copy, const QString &name) const
{
    const auto &g = static_cast<const NodeBinGroup &>(copy);
    // A member of an archive has no file of its own on disk, so the archive stands in for it.
    return g.bIsDir ? DataBinKeyed::digestFile(copy, name) : g.strPath;
}

void DataBinGroup::completeCopy(Node &item) const
{
    auto &copy = static_cast<NodeBinGroup &>(item);
    if (copy.bIsDir) {
        // Hashes with FULL whatever groupSimType says, as a completed group needs every digest.
        sampleDirFileKeys(copy.strPath, copy.lFileNames, &copy.lMd5s, FULL);
        return;
    }
    QList<ZipEntry> entries;
    const bool listed = zipGroupEntries(copy.strPath, &entries);
    sampleZipMemberKeys(copy.strPath, &entries, &copy.lMd5s, FULL);
    // A failed or empty listing leaves the old names in place.
    if (listed && !entries.isEmpty())
        copy.lFileNames = entryNames(entries);
}

void DataBinGroup::storeCompletion_unlock(Node *item, const Node &completed)
{
    const auto &copy = static_cast<const NodeBinGroup &>(completed);
    updateNode(item, &copy);
    // The group's files may have changed since it was filed: it must not be
    // found through a digest it no longer holds.
    refileRecomputed(item, copy.lMd5s, filedKeys(copy));
}

// Files the digests of y next to where x begins or ends, so that a group with its boundary there
// can be found. x must have at least one digest. With y = [a, b, c, d, e, f], an x that starts
// with d files c and b, and an x that ends with b files c and d.
void DataBinGroup::fileBoundary_unlock(const NodeBinGroup &x, const NodeBinGroup &y, Node *storedY)
{
    const QList<QByteArray> &l = y.lMd5s;
    const qsizetype front = l.indexOf(x.lMd5s.first());
    if (front > 0)
        mFN.insertUnique(l.at(front - 1), storedY);
    if (front > 1)
        mFN.insertUnique(l.at(front - 2), storedY);
    const qsizetype back = l.indexOf(x.lMd5s.last());
    // The last digest of y is left out. When x's last digest is not in y, back is -1 and the loop
    // reaches positions 0 and 1, which BOUND2 files anyway.
    for (qsizetype k = back + 1; k <= back + 2; ++k) {
        if (k < l.size() - 1)
            mFN.insertUnique(l.at(k), storedY);
    }
}

// More than a comparison: under BOUND2 it also adds filings to mFN.
QByteArray DataBinGroup::compareKeys_unlock(Node *a, Node *b)
{
    const std::unique_ptr<NodeNames> copyA = readItem(a);
    const std::unique_ptr<NodeNames> copyB = readItem(b);
    auto &ga = static_cast<NodeBinGroup &>(*copyA);
    auto &gb = static_cast<NodeBinGroup &>(*copyB);
    const bool storedA = completeKeys_unlock(a, ga);
    const bool storedB = completeKeys_unlock(b, gb);
    // fileBoundary_unlock takes the first and last digest of each group, so empty lists must leave
    // here.
    if (ga.lMd5s.isEmpty() || gb.lMd5s.isEmpty())
        return QByteArray();
    // The index holds only what the items hold.
    if (storedA && storedB && groupSimType() == BOUND2) {
        fileBoundary_unlock(ga, gb, b);
        fileBoundary_unlock(gb, ga, a);
    }
    return compareCopies(ga, gb);
}

void DataBinGroup::nodesOfEdge(Edge *pair, QList<Node *> &out)
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    out.clear();
    // A pair that is not in sEq is looked up in the indexes of set 1.
    const bool inQ = sEq.contains(pair);
    DataPairIndex &index = inQ ? mNEq : mNEs;
    DataList<Edge *> &list = inQ ? sEq : sEs;
    const QList<Node *> ends = index.keysOf(pair);
    if (ends.size() == 2) {
        out = ends;
        return;
    }
    if (ends.isEmpty() && !list.contains(pair))
        return; // not one of ours
    // The pair is known here but does not have two ends, so it is discarded and out stays empty.
    // It leaves the index and the list before retireEdge, so neither still points to it.
    index.removeEdge(pair);
    list.removeOne(pair);
    retireEdge(pair);
    bEdgeSorted = false;
    bModified = true;
}

void DataBinGroup::updateNodeIndex(Node *n)
{
    const std::unique_ptr<NodeNames> copy = readItem(n);
    const QList<QByteArray> chosen = filedKeys(*copy);
    for (const QByteArray &key : mFN.keysOf(n)) {
        // This also removes digests that fileBoundary_unlock added, unless filedKeys chooses them.
        if (!chosen.contains(key))
            mFN.removeAll(key, n);
    }
    for (const QByteArray &key : chosen)
        mFN.insertUnique(key, n);
}

void DataBinGroup::insertKey(const QByteArray &digest, Node *item)
{
    QMutexLocker sub(&mutexSub);
    mFN.insertUnique(digest, item);
}

bool DataBinGroup::hasKey(const QByteArray &digest, Node *item) const
{
    QMutexLocker sub(&mutexSub);
    return mFN.contains(digest, item);
}

void DataBinGroup::removeKey(const QByteArray &digest, Node *item)
{
    QMutexLocker sub(&mutexSub);
    mFN.removeAll(digest, item);
}

bool DataBinGroup::deleteNodeOnly(Node *item)
{
    QMutexLocker sub(&mutexSub);
    QString dust;
    return deleteItem_unlock(item, dust, true);
}

QByteArray DataBinGroup::sharingNodes_unlock(Node *item, QList<Node *> &out, int cap)
{
    // The cap is not passed on: all sharing items are needed to pick the first by path. With five
    // of them and a cap of 2, the two with the lowest paths remain.
    const QByteArray key = DataBinKeyed::sharingNodes_unlock(item, out, 0);
    if (cap <= 0 || out.size() <= cap)
        return key;
    QList<QPair<QString, Node *>> byPath;
    byPath.reserve(out.size());
    for (Node *n : std::as_const(out))
        byPath.append({readItem(n)->strPath, n});
    std::sort(byPath.begin(), byPath.end());
    out.clear();
    // The early return above ensures more than cap entries, so the index stays in range.
    for (qsizetype i = 0; i < cap; ++i)
        out.append(byPath.at(i).second);
    return key;
}

NodeNames *DataBinGroup::blankItem() const
{
    return new NodeBinGroup;
}

QList<QByteArray> DataBinGroup::filedKeys(const NodeNames &item) const
{
    const QList<QByteArray> &md5s = md5sOf(item);
    const qsizetype n = md5s.size();
    QList<QByteArray> keys;
    switch (groupSimType()) {
    case FRIST:
        if (n > 0)
            keys.append(md5s.first());
        break;
    case BOUND2:
        // Positions 0 and 1, then max(1, n - 2) to n - 1: with three digests
        // the middle one is filed twice.
        for (qsizetype i = 0; i < qMin<qsizetype>(2, n); ++i)
            keys.append(md5s.at(i));
        // Starting at 1 or later keeps a lone digest from being listed twice. One digest gives
        // position 0, two give 0, 1, 1, and five give 0, 1, 3, 4.
        for (qsizetype i = qMax<qsizetype>(1, n - 2); i < n; ++i)
            keys.append(md5s.at(i));
        break;
    case FULL:
        keys = md5s;
        break;
    // Any other sampling type files the group under nothing.
    default:
        break;
    }
    return keys;
}

void DataBinGroup::refreshKeys(NodeNames &copy) const
{
    auto &g = static_cast<NodeBinGroup &>(copy);
    if (g.bIsDir) {
        sampleDirFileKeys(g.strPath, g.lFileNames, &g.lMd5s, groupSimType());
        return;
    }
    QList<ZipEntry> entries;
    // The entries serve the sampling only; unlike completeCopy, this leaves the item's names as
    // they are.
    zipGroupEntries(g.strPath, &entries);
    sampleZipMemberKeys(g.strPath, &entries, &g.lMd5s, groupSimType());
}

bool DataBinGroup::itemExists(const NodeNames &copy) const
{
    const auto &g = static_cast<const NodeBinGroup &>(copy);
    // The kind must match as well: a file standing where the group's folder was does not count as
    // the group.
    return g.bIsDir ? isDir(g.strPath) : isFile(g.strPath);
}

QString DataBinGroup::freeItemPath(const NodeNames &copy, const QString &wanted, bool followDisk) const
{
    const auto &g = static_cast<const NodeBinGroup &>(copy);
    // With followDisk, what now stands at the item's path decides; otherwise the kind stored in
    // the item does.
    const bool folder = followDisk ? isDir(g.strPath) : g.bIsDir;
    if (folder)
        return uniqueName(wanted);
    // An archive takes its counter before the suffix (name(1).zip); without
    // a source renameFileUnique only names the free path.
    QString to = wanted;
    renameFileUnique(QString(), to);
    return to;
}

QList<QString> DataBinGroup::comparedNames(const NodeNames &copy) const
{
    return ItemReader::picturesOf(static_cast<const NodeBinGroup &>(copy).lFileNames);
}

DataBinKeyed::DebugLayout DataBinGroup::debugLayout() const
{
    return {"DataBinGroup::printDebug()", false, false};
}
