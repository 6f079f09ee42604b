// The group view's folder <-> zip conversion: the disk step runs off the GUI
// thread while the view is busy; the source goes into the dust folder only
// after the new archive or folder has been verified, and the new group takes
// the old one's id and level and is paired with its candidates at once.
#include "views/FrmBinGroupResultBase.h"

#include "core/NodeBinGroup.h"
#include "views/GroupConversion.h"

#include <algorithm>

void FrmBinGroupResultBase::slotPopupFileZip()
{
    if (isBusy() || isThreadRunning())
        return;
    flushPendingRows();
    const QList<Node *> items = selectedNodes();
    bool askedZip = false, askedUnzip = false;
    int failed = 0;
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
        // The question ran an event loop: the item may have gone meanwhile.
        if (!binData()->holdsNode(item, 0))
            continue;
        if (!convertItem(item))
            ++failed;
    }
    updateAlwaysDataInfo();
    if (failed > 0)
        emit sig_StatusMessage(tr("Zip/UnZip failed: %1 item(s) left as they were").arg(failed));
}

bool FrmBinGroupResultBase::convertItem(Node *item)
{
    NodeBinGroup old;
    binData()->copyNode(item, &old);
    GroupConversion c;
    c.strSource = old.strPath;
    c.bToZip = old.bIsDir;
    c.nSimType = binData()->groupSimType();
    runBusy([&c] { convertGroupOnDisk(&c); });
    if (!c.bDone)
        return false;
    // Another item standing under the new path would take its place.
    if (binData()->nodeByPath(c.strTarget) || !binData()->holdsNode(item, 0)
        || !binData()->deleteNodeOnly(item)) {
        removeConversionTarget(c);
        return false;
    }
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
