#include "pipeline/WalkOrder.h"

#include <QMutexLocker>

void WalkOrder::reset()
{
    QMutexLocker lock(&mutex);
    mSeqOf.clear();
    mWork.clear();
    nNext = 0;
}

void WalkOrder::handing(int seq, Node *item)
{
    QMutexLocker lock(&mutex);
    mSeqOf[item].append(seq);
    ++mWork[seq].nHanded;
}

void WalkOrder::handing(int seq, const QList<Node *> &items)
{
    QMutexLocker lock(&mutex);
    Work &w = mWork[seq];
    for (Node *item : items) {
        mSeqOf[item].append(seq);
        ++w.nHanded;
    }
}

void WalkOrder::ended(int seq)
{
    QMutexLocker lock(&mutex);
    mWork[seq].bEnded = true;
}

QList<Node *> WalkOrder::release(const QList<Node *> &taken)
{
    QList<Node *> out;
    QMutexLocker lock(&mutex);
    for (Node *item : taken) {
        if (!item)
            continue;
        const auto it = mSeqOf.find(item);
        if (it == mSeqOf.end()) {
            out.append(item);
            continue;
        }
        const int seq = it->takeFirst();
        if (it->isEmpty())
            mSeqOf.erase(it);
        Work &w = mWork[seq];
        ++w.nTaken;
        if (seq == nNext)
            out.append(item); // after the earlier ones already released
        else
            w.waiting.append(item);
    }
    releaseDue(out);
    return out;
}

void WalkOrder::releaseDue(QList<Node *> &out)
{
    for (;;) {
        auto it = mWork.find(nNext);
        if (it == mWork.end() || !it->second.bEnded || it->second.nTaken < it->second.nHanded)
            return;
        mWork.erase(it);
        ++nNext;
        it = mWork.find(nNext);
        if (it != mWork.end()) {
            out.append(it->second.waiting);
            it->second.waiting.clear();
        }
    }
}

QList<Node *> WalkOrder::releaseAll()
{
    QList<Node *> out;
    QMutexLocker lock(&mutex);
    for (auto &[seq, w] : mWork)
        out.append(w.waiting);
    mWork.clear();
    mSeqOf.clear();
    return out;
}
