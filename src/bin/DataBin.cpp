/*
 * Keeps the digest index of a byte collection and answers from it which items share content, how
 * two items compare and which pair gets filed. Items enter the index through indexNewItem_unlock()
 * or, on loading, buildIndex(); searches then ask for candidates and file matches with
 * compareAndLink(). The _unlock helpers defined here lock nothing, so the caller must already hold
 * what they need. Code that needs both locks takes mutexSub before mutex, as compareAndLink()
 * does, since the opposite order could deadlock.
 */
#include "bin/DataBin.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "core/Edge.h"
#include "core/Node.h"

#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <memory>

DataBin::DataBin() = default;

DataBin::~DataBin() = default;

// ---- helpers ----

QList<Node *> DataBin::itemsUnderKey_unlock(const QByteArray &key) const
{
    const QList<Node *> filed = mFN.values(key);
    // The pair stage asks this for every item: most digests have one item.
    if (filed.size() < 2)
        return filed;
    QList<Node *> out;
    out.reserve(filed.size());
    QSet<Node *> seen;
    // An item can be filed more than once under a key. Walking backwards keeps its last filing,
    // and the reverse below restores the filing order: A, B, A gives A, B on the way back and B, A
    // as the result.
    for (auto it = filed.crbegin(); it != filed.crend(); ++it) {
        if (!seen.contains(*it)) {
            seen.insert(*it);
            out.append(*it);
        }
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// Gives the key it searched under and fills out with other items filed there. An item outside the
// own set, or one without a key, gives an empty key and an empty list. A cap above 0 limits the
// list; 0 means no limit.
QByteArray DataBin::sharingLowestKey_unlock(Node *item, QList<Node *> &out, int cap) const
{
    out.clear();
    if (!isOwn(item))
        return QByteArray();
    const QByteArray key = mFN.lowestKeyOf(item);
    if (key.isEmpty())
        return key;
    if (cap > 0) {
        out = mFN.filedBefore(key, cap, item);
        return key;
    }
    out = itemsUnderKey_unlock(key);
    // One removal is enough, because itemsUnderKey_unlock() lists an item once.
    out.removeOne(item);
    return key;
}

void DataBin::indexNewItem_unlock(Node *item)
{
    for (const QByteArray &key : keysOfNewItem(item))
        mFN.insert(key, item);
}

bool DataBin::standsAlone_unlock(Node *item) const
{
    return mFN.standsAlone(item);
}

void DataBin::unindexItem_unlock(Node *item)
{
    mFN.removeNode(item);
}

void DataBin::clearIndexes_unlock()
{
    mFN.clear();
    clearRuns_unlock();
}

// ---- operations of Data ----

Edge *DataBin::compareAndLink(Node *a, Node *b, bool force)
{
    // Comparison and filing under one hold: an item removed in between would
    // otherwise get a pair filed under it after it has left the collection.
    const CompletionHold hold(*this, {a, b});
    QMutexLocker sub(&mutexSub);
    // Two items that are not both in the own set get an empty text, so they are linked only when
    // force is set.
    const QByteArray text = isOwn(a) && isOwn(b) ? compareKeys_unlock(a, b) : QByteArray();
    if (!force && text.isEmpty())
        return nullptr;
    // The pair is made before mutex is taken. Until release() the unique_ptr owns it and frees it
    // if the check below refuses the pair.
    auto e = std::make_unique<Edge>(newEdgeId(), text, quint8(IniMng::getInt(EDGE_LEVEL_DEF)));
    QMutexLocker lock(&mutex);
    // A forced pair needs one own item and two items the collection holds.
    if (edgeSetOf(a, b) == SetAll || !containsNode_unlock(a, SetAll) || !containsNode_unlock(b, SetAll))
        return nullptr;
    Edge *filed = e.release();
    addEdge_unlock(a, b, filed);
    return filed;
}

QByteArray DataBin::candidateNodes(Node *item, QList<Node *> &out)
{
    const int cap = IniMng::getInt(NE_MAX);
    QMutexLocker sub(&mutexSub);
    return sharingNodes_unlock(item, out, cap);
}

QList<Node *> DataBin::candidatesOf(Node *n)
{
    QList<Node *> out;
    candidateNodes(n, out);
    return out;
}

bool DataBin::isSimilar(Node *a, Node *b, QByteArray &text)
{
    text = compareKeys(a, b);
    return !text.isEmpty();
}

QByteArray DataBin::compareKeys(Node *a, Node *b)
{
    const CompletionHold hold(*this, {a, b});
    QMutexLocker sub(&mutexSub);
    if (!isOwn(a) || !isOwn(b))
        return QByteArray();
    return compareKeys_unlock(a, b);
}

QList<Node *> DataBin::nodesWithKey(const QByteArray &key)
{
    QMutexLocker sub(&mutexSub);
    return itemsUnderKey_unlock(key);
}

QList<Node *> DataBin::neighbourNodes(Node *n, SetType set) const
{
    QMutexLocker sub(&mutexSub);
    // Any other set, SetAll included, gives an empty list.
    if (set != SetS && set != SetQ)
        return QList<Node *>();
    return Data::neighbourNodes(n, set);
}

void DataBin::buildIndex(QMap<int, Node *> &items)
{
    int counter = 0;
    for (auto it = items.cbegin(); it != items.cend(); ++it, ++counter) {
        // The abort flag is read at items 0, 16, 32 and so on. What was indexed before an abort
        // stays, so the index is then incomplete.
        if (counter % 16 == 0 && bAbort)
            return;
        Node *item = it.value();
        if (!item)
            continue;
        QString path;
        // keysOfLoadedItem() also fills in path, which is filed below; the call must therefore
        // come before the path insert.
        for (const QByteArray &key : keysOfLoadedItem(item, path))
            mFN.insert(key, item);
        QMutexLocker lock(&mutex);
        mPathNode.insert(path, item);
    }
}

void DataBin::printDebug() const
{
    const DebugLayout layout = debugLayout();
    DebugShape shape;
    shape.title = layout.title;
    shape.sizeOfNq = layout.sizeOfNq;
    shape.sizeOfPaths = layout.sizeOfPaths;
    shape.extra.append({"  mFN:", mFN.size(), mFN.uniqueKeys().size(), mFN.size()});
    printDebugShape(shape);
}

// ---- searches, rechecks and views ----

QByteArray DataBin::sharingNodes(Node *item, QList<Node *> &out)
{
    QMutexLocker sub(&mutexSub);
    // The cap of 0 asks for the sharing items without the NE_MAX limit that candidateNodes()
    // applies.
    return sharingNodes_unlock(item, out, 0);
}

void DataBin::lookUpCandidates(const QList<Node *> &items, const CandidateVisitor &each)
{
    // One hold per 32 items, about as long as a worker's filing of its
    // batch: a longer hold would stall every worker while this thread waits
    // for a core on a loaded machine.
    constexpr qsizetype kHold = 32;
    const int cap = IniMng::getInt(NE_MAX);
    QMutexLocker sub(&mutexSub);
    QList<Node *> sharing;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // With 70 items the lock is let go before items 32 and 64. Other threads may change the
        // index there, so the answers are consistent only within one run of 32.
        if (i > 0 && i % kHold == 0) {
            sub.unlock();
            sub.relock();
        }
        const bool held = containsNode(items.at(i), SetAll);
        const QByteArray key = held ? sharingNodes_unlock(items.at(i), sharing, cap) : QByteArray();
        // The list is reused from item to item; without this, an item no longer held would be
        // given the candidates of the one before it.
        if (!held)
            sharing.clear();
        // The visitor runs while mutexSub is held and must take what it needs from the list during
        // the call, as the next item overwrites it.
        each(i, held, key, sharing);
    }
}

QList<bool> DataBin::containsPaths(const QStringList &paths) const
{
    QList<bool> out;
    out.reserve(paths.size());
    QMutexLocker lock(&mutex);
    for (const QString &p : paths)
        out.append(mPathNode.contains(p));
    return out;
}

bool DataBin::holdsNoPaths() const
{
    QMutexLocker lock(&mutex);
    return mPathNode.isEmpty();
}

int DataBin::newNodeIds(int count)
{
    QMutexLocker lock(&mutex);
    const int first = uniNID;
    // Reserves a block of consecutive ids for the caller: with uniNID at 10, a count of 3 returns
    // 10, hands out 10 to 12 and leaves 13 as the next. A negative count reserves nothing.
    uniNID += qMax(0, count);
    return first;
}

QList<QByteArray> DataBin::uniqueKeys() const
{
    QMutexLocker sub(&mutexSub);
    return mFN.uniqueKeys();
}
