/*
 * Holds back items that arrive from concurrent workers and lets them out by ascending work item
 * number, starting at 0. A hand-on is recorded before the item travels, so release can find its
 * number again; items of a later number wait in that number's entry. One mutex guards the maps and
 * nNext, which both sides share.
 */
#include "pipeline/WalkOrder.h"

#include <QMutexLocker>

void WalkOrder::reset()
{
    QMutexLocker lock(&mutex);
    mSeqOf.clear();
    mLaterSeqs.clear();
    mWork.clear();
    nNext = 0;
}

void WalkOrder::noteHanded(int seq, Node *item)
{
    const auto it = mSeqOf.find(item);
    if (it == mSeqOf.end())
        mSeqOf.insert(item, seq);
    else
        mLaterSeqs[item].append(seq);
}

int WalkOrder::takeSeq(Node *item)
{
    const auto it = mSeqOf.find(item);
    if (it == mSeqOf.end())
        return -1;
    const int seq = it.value();
    if (!mLaterSeqs.isEmpty()) {
        const auto later = mLaterSeqs.find(item);
        if (later != mLaterSeqs.end()) {
            // Handed on for 2 and then for 5, the item returns 2 now and keeps 5 for its next
            // take.
            it.value() = later->takeFirst();
            if (later->isEmpty())
                mLaterSeqs.erase(later);
            return seq;
        }
    }
    mSeqOf.erase(it);
    return seq;
}

void WalkOrder::handing(int seq, Node *item)
{
    QMutexLocker lock(&mutex);
    noteHanded(seq, item);
    ++mWork[seq].nHanded;
}

void WalkOrder::handing(int seq, const QList<Node *> &items)
{
    QMutexLocker lock(&mutex);
    Work &w = mWork[seq];
    for (Node *item : items)
        noteHanded(seq, item);
    w.nHanded += int(items.size());
}

void WalkOrder::ended(int seq)
{
    QMutexLocker lock(&mutex);
    mWork[seq].bEnded = true;
}

QList<Node *> WalkOrder::release(const QList<Node *> &taken)
{
    QList<Node *> out;
    out.reserve(taken.size());
    QMutexLocker lock(&mutex);
    // A worker's items come in runs of one work item: its entry is looked
    // up once a run. Entries stay in place until releaseDue.
    int lastSeq = -1;
    Work *last = nullptr;
    for (Node *item : taken) {
        if (!item)
            continue;
        const int seq = takeSeq(item);
        if (seq < 0) {
            out.append(item);
            continue;
        }
        if (seq != lastSeq) {
            last = &mWork[seq];
            lastSeq = seq;
        }
        ++last->nTaken;
        if (seq == nNext)
            out.append(item); // after the earlier ones already released
        else
            last->waiting.append(item);
    }
    releaseDue(out);
    return out;
}

void WalkOrder::releaseDue(QList<Node *> &out)
{
    for (;;) {
        auto it = mWork.find(nNext);
        // Both tests are needed: an ended work item may still have items on their way, and equal
        // counts may only mean that its worker has not handed on the next one yet.
        if (it == mWork.end() || !it->second.bEnded || it->second.nTaken < it->second.nHanded)
            return;
        mWork.erase(it);
        ++nNext;
        it = mWork.find(nNext);
        if (it != mWork.end()) {
            // These go out even if their work item is still running; its later items then match
            // nNext and skip the waiting list.
            out.append(it->second.waiting);
            it->second.waiting.clear();
        }
    }
}

QList<Node *> WalkOrder::releaseAll()
{
    QList<Node *> out;
    QMutexLocker lock(&mutex);
    // The map iterates by ascending number, which gives walk order. nNext keeps its value, so
    // another search needs reset first.
    for (auto &[seq, w] : mWork)
        out.append(w.waiting);
    mWork.clear();
    mSeqOf.clear();
    mLaterSeqs.clear();
    return out;
}
