// The completion of folder and group items outside the collection's lock
// (DataModeBase.h).
#include "core/DataModeBase.h"

#include "app/AuxFile.h"
#include "core/Node.h"
#include "core/NodeRecord.h"

#include <QMutexLocker>

#include <algorithm>

namespace {

// What a copy holds, as its record says it, the level aside: the user may
// raise a level while a completion is made, which changes no fingerprint.
QByteArray contentBytes(Node &copy)
{
    const quint8 level = copy.cLevel;
    copy.cLevel = 0;
    const QByteArray bytes = NodeRecord::bytesOf(copy);
    copy.cLevel = level;
    return bytes;
}

} // namespace

DataModeBase::CompletionRun::CompletionRun(DataModeBase &data) : pData(&data)
{
    QMutexLocker sub(&pData->mutexSub);
    ++pData->nCompletionRuns;
}

DataModeBase::CompletionRun::~CompletionRun()
{
    QMutexLocker sub(&pData->mutexSub);
    if (--pData->nCompletionRuns > 0)
        return;
    pData->mWholeReads.clear();
    for (auto it = pData->mCompletions.begin(); it != pData->mCompletions.end();) {
        if (it->nHolds == 0)
            it = pData->mCompletions.erase(it);
        else
            ++it;
    }
}

DataModeBase::CompletionHold::CompletionHold(DataModeBase &data, std::initializer_list<Node *> items)
    : CompletionHold(data, QList<Node *>(items))
{
}

DataModeBase::CompletionHold::CompletionHold(DataModeBase &data, const QList<Node *> &items)
    : pData(&data), lHeld(data.completeAndHold(items))
{
}

DataModeBase::CompletionHold::~CompletionHold()
{
    pData->release(lHeld);
}

std::unique_ptr<Node> DataModeBase::incompleteCopy_unlock(Node *) const
{
    return nullptr;
}

void DataModeBase::completeCopy(Node &) const
{
}

bool DataModeBase::lacksFingerprints(const Node &) const
{
    return false;
}

QStringList DataModeBase::emptyFingerprintFiles(const Node &) const
{
    return QStringList();
}

bool DataModeBase::storable(const Node &completed) const
{
    if (lacksFingerprints(completed))
        return false; // a listing that failed (an archive gone)
    const QStringList files = emptyFingerprintFiles(completed);
    return std::all_of(files.cbegin(), files.cend(), [](const QString &file) { return AuxFile::emptyIsFinal(file); });
}

bool DataModeBase::completeFromWhole(Node &, const Node &) const
{
    return false;
}

void DataModeBase::offerWholeRead(Node *item, std::unique_ptr<Node> whole, bool storable)
{
    if (!item || !whole || !mayLackFingerprints())
        return;
    QMutexLocker sub(&mutexSub);
    if (nCompletionRuns == 0 || !containsNode(item, SetAll))
        return;
    std::unique_ptr<Node> copy = incompleteCopy_unlock(item);
    if (!copy)
        return;
    mWholeReads.insert(item, {contentBytes(*copy), std::shared_ptr<const Node>(whole.release()), storable});
}

void DataModeBase::storeCompletion_unlock(Node *item, const Node &completed)
{
    updateNode(item, &completed);
}

void DataModeBase::rescorePairsOf_unlock(Node *)
{
}

const Node *DataModeBase::completionOf_unlock(Node *item, Node &current) const
{
    const auto it = mCompletions.constFind(item);
    if (it == mCompletions.cend() || it->baBase != contentBytes(current))
        return nullptr;
    return it->done.get();
}

QList<Node *> DataModeBase::completeAndHold(const QList<Node *> &items)
{
    QList<Node *> held;
    if (!mayLackFingerprints())
        return held;
    for (Node *item : items) {
        if (!item || held.contains(item))
            continue;
        std::unique_ptr<Node> copy;
        QByteArray base;
        WholeRead offered;
        {
            QMutexLocker sub(&mutexSub);
            if (!containsNode(item, SetAll))
                continue;
            copy = incompleteCopy_unlock(item);
            if (!copy)
                continue;
            base = contentBytes(*copy);
            const auto it = mCompletions.find(item);
            if (it != mCompletions.end() && it->baBase == base) {
                ++it->nHolds;
                held.append(item);
                continue;
            }
            const auto w = mWholeReads.constFind(item);
            if (w != mWholeReads.cend()) {
                if (w->baBase == base)
                    offered = *w;
                mWholeReads.erase(w);
            }
        }

        // The files are read and decoded here, with no lock held, unless a
        // worker read them already; whether they were there is looked at
        // after the reads, so a file that left meanwhile counts.
        const bool fromWhole = offered.whole && completeFromWhole(*copy, *offered.whole);
        if (!fromWhole)
            completeCopy(*copy);
        const bool whole = storable(*copy) && (!fromWhole || offered.bStorable);

        QMutexLocker sub(&mutexSub);
        if (!containsNode(item, SetAll))
            continue;
        std::unique_ptr<Node> now = incompleteCopy_unlock(item);
        // Changed meanwhile (completed by another thread, re-read by a
        // search): the comparisons take the item as it is now.
        if (!now || contentBytes(*now) != base)
            continue;
        if (whole) {
            // A level raised meanwhile is the user's: the completion brings
            // fingerprints only.
            copy->cLevel = now->cLevel;
            storeCompletion_unlock(item, *copy);
            rescorePairsOf_unlock(item);
            now = incompleteCopy_unlock(item);
            if (!now) {
                mCompletions.remove(item);
                continue;
            }
            base = contentBytes(*now);
        }
        // Replaces a completion of an earlier state; the holds on it go on
        // counting, so each is released once.
        Completion &c = mCompletions[item];
        c.baBase = base;
        c.done = std::shared_ptr<const Node>(copy.release());
        ++c.nHolds;
        held.append(item);
    }
    return held;
}

void DataModeBase::release(const QList<Node *> &items)
{
    if (items.isEmpty())
        return;
    QMutexLocker sub(&mutexSub);
    for (Node *item : items) {
        const auto it = mCompletions.find(item);
        if (it == mCompletions.end())
            continue;
        if (--it->nHolds <= 0 && nCompletionRuns == 0)
            mCompletions.erase(it);
    }
}
