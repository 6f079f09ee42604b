// Pair upkeep of the byte folder and group collections: bringing an item's
// filings and pairs in step with its digests, the pair order and its kind
// runs, and the pair queries of the views.
#include "bin/DataBinKeyed.h"

#include "app/IniMng.h"
#include "bin/MatchKind.h"
#include "core/Edge.h"
#include "core/NodeNames.h"

#include <QMutexLocker>


void DataBinKeyed::updateNodeKeys(Node *item, QList<Node *> &out)
{
    // The item's pairs are compared again, when it has any.
    QList<Node *> compared = Data::neighbourNodes(item, SetAll);
    if (!compared.isEmpty())
        compared.append(item);
    const CompletionHold hold(*this, compared);
    QMutexLocker sub(&mutexSub);
    const std::unique_ptr<NodeNames> copy = readItem(item);
    out.clear();
    auto addOut = [&out](Node *n) {
        if (!out.contains(n))
            out.append(n);
    };

    QList<QByteArray> stale = mFN.keysOf(item);
    const QList<QByteArray> &md5s = md5sOf(*copy);
    if (stale.isEmpty()) {
        for (const QByteArray &d : md5s)
            mFN.insert(d, item);
    } else {
        for (const QByteArray &d : md5s) {
            if (!stale.removeOne(d))
                mFN.insert(d, item);
        }
        // One filing per digest the item no longer holds: a digest it still
        // holds keeps its filings.
        for (const QByteArray &key : std::as_const(stale)) {
            mFN.removeOne(key, item);
            for (Node *n : mFN.values(key)) {
                if (n != item)
                    addOut(n);
            }
        }
    }

    QList<Node *> dropped;
    recomputePairs_unlock(item, nullptr, &dropped);
    for (Node *n : std::as_const(dropped))
        addOut(n);

    refilePath(item, copy->strPath);
}

void DataBinKeyed::relinkNode(Node *item)
{
    const std::unique_ptr<NodeNames> copy = readItem(item);
    const QList<QByteArray> &md5s = md5sOf(*copy);

    bool changed = false;
    QList<QByteArray> oldKeys = mFN.keysOf(item);
    if (oldKeys.isEmpty()) {
        for (const QByteArray &d : md5s)
            mFN.insert(d, item);
        changed = true;
    } else {
        for (const QByteArray &d : md5s) {
            if (!oldKeys.removeOne(d)) {
                mFN.insert(d, item);
                changed = true;
            }
        }
        for (const QByteArray &key : std::as_const(oldKeys)) {
            mFN.removeOne(key, item);
            changed = true;
        }
    }

    if (!changed) {
        recomputePairs_unlock(item, nullptr, nullptr);
        return;
    }
    QSet<Node *> linked;
    recomputePairs_unlock(item, &linked, nullptr);
    for (Node *candidate : keyNeighbours_unlock(item, md5s)) {
        if (linked.contains(candidate))
            continue;
        const QByteArray text = compareKeys_unlock(item, candidate);
        if (!text.isEmpty())
            linkPair(item, candidate, text);
    }
}

void DataBinKeyed::sortEdges_unlock(SetType set)
{
    if (set != SetAll && set != SetS && set != SetQ)
        return;
    if (bEdgeSorted)
        return;
    // Both lists are sorted whichever was asked for: the kind runs of both
    // are read as soon as bEdgeSorted is set.
    sortStaleLists_unlock(SetAll, binEdgeBefore, [this](SetType sorted) {
        if (sorted == SetS)
            kindRanges.scan(sEs);
        else
            kindRangesQ.scan(sEq);
    });
}

void DataBinKeyed::edgeRangeOfKind(int kind, int set, int &begin, int &end)
{
    QMutexLocker sub(&mutexSub);
    QMutexLocker lock(&mutex);
    sortEdges_unlock(SetType(set == SetQ ? SetQ : SetS));
    begin = 0;
    if (set == SetS)
        end = int(sEs.size());
    else if (set == SetQ)
        end = int(sEq.size());
    if (kind >= MATCH_SAME_ALL && kind <= MATCH_PART) {
        // The runs of the list the caller walks.
        const BinKindRanges &runs = set == SetQ ? kindRangesQ : kindRanges;
        begin = runs.begin[kind - 1];
        end = runs.end[kind - 1];
    }
}
