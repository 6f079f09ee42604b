/*
 * Files each folder under the digest of its first image file and puts off hashing the rest.
 * makeNode reads that one digest, and folders that share it become candidates. completeCopy hashes
 * every file, storeCompletion_unlock writes the result back, and compareKeys_unlock works on
 * copies filled from such a completion. updateNodeKeys and relinkNode bring the digest index and
 * the pairs back in step after an item has changed.
 */
#include "bin/DataBinDirPlain.h"

#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "bin/BinFolderFiles.h"
#include "bin/ThreadBinLegacyLoad.h"
#include "core/DataMode.h"
#include "core/NodeBinDir.h"

#include <QDir>
#include <QMutexLocker>

#include <algorithm>

namespace {

// The result has no entry or one, so callers can compare and loop over it without a separate empty
// case: [d1, d2, d3] gives [d1].
QList<QByteArray> firstOf(const QList<QByteArray> &md5s)
{
    return md5s.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{md5s.first()};
}

} // namespace

DataBinDirPlain::DataBinDirPlain()
{
    registerDataMode(typeid(DataBinDirPlain), 2);
    registerBinOlderDataReaders();
}

DataBinDirPlain::~DataBinDirPlain() = default;

Node *DataBinDirPlain::newNode()
{
    return new NodeBinDir(newNodeId(), QString(), {}, {}, quint8(IniMng::getInt(NODE_LEVEL_DEF)));
}

Node *DataBinDirPlain::makeNode(const QString &folder)
{
    const QStringList files = BinFolderFiles::imagesByPath(folder);
    if (files.isEmpty())
        return nullptr;
    // A folder of five images starts with five names but one digest; the other four are left to
    // completeCopy.
    auto *item = new NodeBinDir(newNodeId(), folder, BinFolderFiles::relativeNames(folder, files),
                                {AuxFile::md5(files.first())}, quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    addNode(item, SetS);
    return item;
}

void DataBinDirPlain::completeKeys_unlock(Node *stored, NodeNames &copy)
{
    if (!lacksFingerprints(copy))
        return;
    if (const Node *done = completionOf_unlock(stored, copy))
        md5sOf(copy) = md5sOf(static_cast<const NodeNames &>(*done));
}

void DataBinDirPlain::completeCopy(Node &copy) const
{
    // The base version is named explicitly: a plain call would reach this class's refreshKeys,
    // which hashes the first file only.
    DataBinKeyed::refreshKeys(static_cast<NodeNames &>(copy));
}

void DataBinDirPlain::storeCompletion_unlock(Node *item, const Node &completed)
{
    updateNode(item, &completed);
    const QList<QByteArray> first = filedKeys(static_cast<const NodeNames &>(completed));
    // Both lists are the first digest alone, so the digests of the other files are not offered for
    // filing.
    refileRecomputed(item, first, first);
}

QByteArray DataBinDirPlain::compareKeys_unlock(Node *a, Node *b)
{
    const std::unique_ptr<NodeNames> copyA = readItem(a);
    const std::unique_ptr<NodeNames> copyB = readItem(b);
    completeKeys_unlock(a, *copyA);
    completeKeys_unlock(b, *copyB);
    const QList<QByteArray> &ma = md5sOf(*copyA);
    const QList<QByteArray> &mb = md5sOf(*copyB);
    // Tested after the completion, which can replace the first digest too. Folders that share only
    // a later file do not pair: [d1, d2] against [d2, d3] gives an empty text.
    if (ma.isEmpty() || mb.isEmpty() || ma.first() != mb.first())
        return QByteArray();
    return compareCopies(*copyA, *copyB);
}

QByteArray DataBinDirPlain::sharingNodes_unlock(Node *item, QList<Node *> &out, int cap)
{
    return sharingLowestKey_unlock(item, out, cap);
}

void DataBinDirPlain::updateNodeKeys(Node *item, QList<Node *> &out)
{
    QMutexLocker sub(&mutexSub);
    const std::unique_ptr<NodeNames> copy = readItem(item);
    out.clear();
    const QList<QByteArray> first = firstOf(md5sOf(*copy));
    if (mFN.holds(item)) {
        const QByteArray key = mFN.lowestKeyOf(item);
        if (first.isEmpty() || key != first.first()) {
            // The items under the old key lose this one as a neighbour, so their rows must be
            // shown again. The list includes the item itself, which is taken out.
            out = itemsUnderKey_unlock(key);
            out.removeOne(item);
            mFN.removeNode(item);
            for (const QByteArray &d : first)
                mFN.insert(d, item);
        }
    } else {
        for (const QByteArray &d : first)
            mFN.insert(d, item);
    }

    for (const PairRef &p : pairsOf(item)) {
        const std::unique_ptr<NodeNames> other = readItem(p.other);
        // Two empty lists compare equal, so the empty test is what drops a pair between folders
        // without digests.
        if (!first.isEmpty() && first == firstOf(md5sOf(*other)))
            continue;
        if (!out.contains(p.other))
            out.append(p.other);
        dropPair(p.e);
    }

    // Done also when no digest changed, because the path may have.
    refilePath(item, copy->strPath);
}

void DataBinDirPlain::relinkNode(Node *item)
{
    const std::unique_ptr<NodeNames> copy = readItem(item);
    const QList<QByteArray> first = firstOf(md5sOf(*copy));

    // Filed exactly once, under the first digest.
    const QList<QByteArray> filed = mFN.keysOf(item);
    // Whole lists are compared, so an item filed under d1 and d2 counts as changed even when its
    // first digest is still d1.
    const bool changed = filed != first;
    if (changed) {
        mFN.removeNode(item);
        for (const QByteArray &d : first)
            mFN.insert(d, item);
    }
    if (!changed) {
        recomputePairs_unlock(item, nullptr, nullptr);
        return;
    }
    // The old pairs rested on the former first digest. When it goes from d1 to d2, they are
    // dropped and the items filed under d2 are compared instead.
    for (const PairRef &p : pairsOf(item))
        dropPair(p.e);
    if (first.isEmpty())
        return;
    for (Node *other : keyNeighbours_unlock(item, first)) {
        const QByteArray text = compareKeys_unlock(item, other);
        if (!text.isEmpty())
            linkPair(item, other, text);
    }
}

NodeNames *DataBinDirPlain::blankItem() const
{
    return new NodeBinDir;
}

QList<QByteArray> DataBinDirPlain::filedKeys(const NodeNames &item) const
{
    return firstOf(md5sOf(item));
}

QList<QByteArray> DataBinDirPlain::loadedKeys(const NodeNames &item) const
{
    return firstOf(md5sOf(item));
}

bool DataBinDirPlain::filesThereForEdit(const NodeNames &copy) const
{
    // An item that lists no files passes, since all_of is true for an empty list.
    return std::all_of(copy.lFileNames.cbegin(), copy.lFileNames.cend(), [&](const QString &name) {
        return AuxFile::isRegularFile(copy.strPath + QLatin1Char('/') + name);
    });
}

void DataBinDirPlain::refreshKeys(NodeNames &copy) const
{
    QList<QByteArray> &md5s = md5sOf(copy);
    // Digests of the later files are forgotten as well: five digests shrink to one, and a folder
    // without names ends with none.
    md5s.clear();
    if (!copy.lFileNames.isEmpty())
        md5s.append(digestOfFile(copy.strPath + QLatin1Char('/') + copy.lFileNames.first()));
}

QString DataBinDirPlain::fileDustPath(const NodeNames &copy, const QString &name) const
{
    return dustDirPathFor(copy.strPath + QLatin1Char('/') + name);
}

DataBinKeyed::DebugLayout DataBinDirPlain::debugLayout() const
{
    return {"DataBinDirPlain::printDebug()", false, true};
}
