/*
 * Files each image under the digest of its contents and pairs equal digests with a text that tells
 * whether the file names agree too. makeNode hashes and adds an item, sharingNodes_unlock finds
 * the others under its digest, and compareKeys_unlock gives the pair's text. sortEdges_unlock then
 * records where each text's run lies in the sorted list, and edgeRangeOfKind hands those runs out.
 * Where both locks are taken here, mutexSub comes before the base mutex.
 */
#include "bin/DataBinFile.h"

#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "bin/BinMatch.h"
#include "bin/MatchKind.h"
#include "bin/ThreadBinLegacyLoad.h"
#include "core/DataMode.h"
#include "core/Edge.h"
#include "core/NodeBinFile.h"

#include <QMutexLocker>

namespace {

// The texts are pair values and also the prefixes by which scan tells the kinds apart, so neither
// may become a prefix of the other.
const QByteArray kSameName("1:1");
const QByteArray kDiffName("1:0");

} // namespace

// The values "1:1", "1:1", "1:0" give the runs [0, 2) and [2, 3). Each run stops at the first
// value with another prefix, so an unsorted list would cut it short.
void BinFileKindRuns::scan(const QList<Edge *> &sorted)
{
    clear();
    const int n = int(sorted.size());
    int i = 0;
    while (i < n && sorted.at(i)->baValue.startsWith(kSameName))
        ++i;
    nSameNameEnd = i;
    if (i >= n)
        return; // only "1:1" pairs (or none): the "1:0" run stays (0, 0)
    nDiffNameBegin = i;
    while (i < n && sorted.at(i)->baValue.startsWith(kDiffName))
        ++i;
    nDiffNameEnd = i;
}

DataBinFile::DataBinFile()
{
    registerDataMode(typeid(DataBinFile), 1);
    registerBinOlderDataReaders();
}

DataBinFile::~DataBinFile() = default;

// ---- helpers ----

QByteArray DataBinFile::md5Of(const Node *n) const
{
    NodeBinFile copy;
    copyNode(n, &copy);
    return copy.baMd5;
}

QString DataBinFile::pathOf(const Node *n) const
{
    NodeBinFile copy;
    copyNode(n, &copy);
    return copy.strPath;
}

bool DataBinFile::acceptsItem(Node *item, int set) const
{
    // The cast gives null for a null item as well as for another node class. The static_casts in
    // keysOfNewItem and nodeByPath depend on items being NodeBinFile.
    return dynamic_cast<NodeBinFile *>(item) && (set == SetS || set == SetQ);
}

QList<QByteArray> DataBinFile::keysOfNewItem(Node *item) const
{
    // A new item is the caller's until now: its digest is resident.
    return {static_cast<NodeBinFile *>(item)->baMd5};
}

QList<QByteArray> DataBinFile::keysOfLoadedItem(const Node *stored, QString &path) const
{
    NodeBinFile copy;
    copyNode(stored, &copy);
    path = copy.strPath;
    return {copy.baMd5};
}

void DataBinFile::clearRuns_unlock()
{
    runsS.clear();
    runsQ.clear();
}

DataBin::DebugLayout DataBinFile::debugLayout() const
{
    return {"DataBinFile::printDebug()", false, true};
}

// ---- operations of Data ----

NodeBinFile *DataBinFile::nodeByPath(const QString &path) const
{
    return static_cast<NodeBinFile *>(DataBin::nodeByPath(path));
}

void DataBinFile::updateNodeIndex(Node *n)
{
    const QByteArray md5 = md5Of(n);
    // Going from d1 to d2 removes d1 and files d2. An item whose digest became empty loses every
    // filing and gets none.
    for (const QByteArray &key : mFN.keysOf(n)) {
        if (key != md5)
            mFN.removeAll(key, n);
    }
    if (!md5.isEmpty())
        mFN.insertUnique(md5, n);
}

Node *DataBinFile::newNode()
{
    auto *n = new NodeBinFile(newNodeId(), QString(), QByteArray(), quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    n->bChanged = true;
    return n;
}

Node *DataBinFile::makeNode(const QString &path)
{
    if (!isFile(path))
        return nullptr;
    const QByteArray md5 = AuxFile::md5(path);
    auto *n = new NodeBinFile(newNodeId(), path, md5, quint8(IniMng::getInt(NODE_LEVEL_DEF)));
    addNode(n, SetS);
    return n;
}

QByteArray DataBinFile::compareKeys_unlock(Node *a, Node *b)
{
    NodeBinFile copyA, copyB;
    copyNode(a, &copyA);
    copyNode(b, &copyB);
    // Testing one side for empty is enough: if only the other is empty, the two differ.
    if (copyA.baMd5.isEmpty() || copyA.baMd5 != copyB.baMd5)
        return QByteArray();
    return lastPathComponent(copyA.strPath) == lastPathComponent(copyB.strPath) ? kSameName : kDiffName;
}

QList<Edge *> DataBinFile::edgesOfNodes(const QList<Node *> &nodes, SetType set) const
{
    QMutexLocker sub(&mutexSub);
    if (set != SetS && set != SetQ)
        return QList<Edge *>();
    return Data::edgesOfNodes(nodes, set);
}

void DataBinFile::sortEdges_unlock(SetType set)
{
    sortStaleLists_unlock(set, binEdgeBefore, [this](SetType sorted) {
        if (sorted == SetS)
            runsS.scan(sEs);
        else
            runsQ.scan(sEq);
    });
}

void DataBinFile::copyNode(const Node *stored, Node *out) const
{
    Data::copyNode(stored, out);
}

// ---- searches, rechecks and views ----

QByteArray DataBinFile::sharingNodes_unlock(Node *n, QList<Node *> &out, int cap)
{
    return sharingLowestKey_unlock(n, out, cap);
}

void DataBinFile::edgeRangeOfKind(int kind, int set, int &begin, int &end)
{
    QMutexLocker sub(&mutexSub);
    // For any other set, begin and end keep the values the caller passed.
    if (set != SetS && set != SetQ)
        return;
    QMutexLocker lock(&mutex);
    // The runs are valid only for a sorted list, so sorting comes before they are read.
    sortEdges_unlock(SetType(set));
    const int size = int(set == SetS ? sEs.size() : sEq.size());
    const BinFileKindRuns &runs = set == SetS ? runsS : runsQ;
    begin = 0;
    end = size;
    if (kind == MATCH_FILE_SAME_NAME) {
        begin = runs.nSameNameBegin;
        end = runs.nSameNameEnd;
    } else if (kind == MATCH_FILE_DIFF_NAME) {
        begin = runs.nDiffNameBegin;
        end = runs.nDiffNameEnd;
    }
    // The runs describe the list as it was sorted; the caller walks it now.
    end = qBound(0, end, size);
    // The end is bounded first because begin is bounded by it. A run [2, 5) on a list of one pair
    // would become the empty range [1, 1).
    begin = qBound(0, begin, end);
}

void DataBinFile::setNodeMd5(Node *n, const QByteArray &md5)
{
    auto *file = dynamic_cast<NodeBinFile *>(n);
    if (!file)
        return;
    // The index still has the item under the old digest afterwards; updateNodeKeys finds the
    // former neighbours by that difference.
    QMutexLocker lock(&mutex);
    file->baMd5 = md5;
    file->bChanged = true;
}
