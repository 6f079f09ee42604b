// The group view's folder <-> zip conversion: each item's disk step runs on
// a worker as one step of the view (ModeResultWork.cpp) for all the chosen
// items; the source goes into the dust folder only after the new archive or
// folder has been verified, and the new group takes the old one's id and
// level and is paired with its candidates at once.
#include "views/bin/FrmBinGroupResultBase.h"

#include "core/NodeBinGroup.h"
#include "views/bin/GroupConversion.h"

#include <algorithm>
#include <memory>

void FrmBinGroupResultBase::slotPopupFileZip()
{
    if (isBusy() || isWorking())
        return;
    flushPendingRows();
    const QList<Node *> items = selectedNodes();
    bool askedZip = false, askedUnzip = false;
    QList<Node *> chosen;
    for (Node *item : items) {
        if (!binData()->holdsNode(item, 0))
            continue;
        NodeBinGroup copy;
        binData()->copyNode(item, &copy);
        bool &asked = copy.bIsDir ? askedZip : askedUnzip;
        if (!asked) {
            if (!confirmConversion(copy.bIsDir))
                break;
            asked = true;
        }
        chosen << item;
    }
    if (chosen.isEmpty())
        return;
    beginWork(true);
    convertNext(chosen, 0);
}

void FrmBinGroupResultBase::convertNext(QList<Node *> items, int failed)
{
    // The questions ran event loops: an item may have gone meanwhile.
    while (!items.isEmpty() && !binData()->holdsNode(items.first(), 0))
        items.removeFirst();
    if (items.isEmpty()) {
        updateAlwaysDataInfo();
        const QString why =
            failed > 0 ? tr("Zip/UnZip failed: %1 item(s) left as they were").arg(failed) : QString();
        if (failed > 0)
            emit sig_StatusMessage(why);
        endWork(failed == 0, why);
        return;
    }
    Node *item = items.takeFirst();
    auto old = std::make_shared<NodeBinGroup>();
    binData()->copyNode(item, old.get());
    auto c = std::make_shared<GroupConversion>();
    c->strSource = old->strPath;
    c->bToZip = old->bIsDir;
    c->nSimType = binData()->groupSimType();
    auto left = std::make_shared<bool>(false);
    continueWork(
        [this, item, c, left] {
            convertGroupOnDisk(c.get());
            if (!c->bDone)
                return;
            // Another item standing under the new path would take its place.
            *left = !binData()->nodeByPath(c->strTarget) && binData()->holdsNode(item, 0)
                && binData()->deleteNodeOnly(item);
            if (!*left)
                removeConversionTarget(*c);
        },
        [this, item, old, c, left, items, failed] {
            const bool ok = *left && adoptConversion(item, *old, *c);
            convertNext(items, failed + (ok ? 0 : 1));
        });
}

bool FrmBinGroupResultBase::adoptConversion(Node *item, const NodeBinGroup &old, const GroupConversion &c)
{
    dropRowsOf(item);
    flushPendingRows();
    binData()->retireNode(item);

    auto *fresh = new NodeBinGroup(old.nId, c.strTarget, c.content.names, c.content.keys, old.cLevel);
    if (!binData()->addNode(fresh, 1)) {
        delete fresh;
        return false;
    }
    QList<Node *> candidates;
    binData()->candidateNodes(fresh, candidates);
    const PairFilterSettings f = PairFilterSettings::fromSettings();
    for (Node *other : candidates) {
        // Ordered by address as the search's pair stage does; a pair only
        // where the groups really share files.
        Node *lo = std::min<Node *>(fresh, other);
        Node *hi = std::max<Node *>(fresh, other);
        Edge *e = binData()->compareAndLink(lo, hi, false);
        if (e)
            addEdge_unlock(e, f);
    }
    flushPendingRows();
    binData()->freeRetired();
    return true;
}
