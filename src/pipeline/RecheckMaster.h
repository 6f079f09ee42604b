#pragma once
// The master of an item recheck: a feed stage hands the items to recheck to
// the item stage over the recheck channel, while the collection is held.
#include "core/Data.h"
#include "pipeline/PipelineMaster.h"

#include <QList>

class Node;

class RecheckMaster : public PipelineMaster
{
    Q_OBJECT
public:
    // An empty list means every item of the collection; startIndex items
    // are skipped and counted as done.
    RecheckMaster(Data *data, const QList<Node *> &nodes, int startIndex, QObject *parent = nullptr);

    QList<Node *> listNode;
    Data *pData;
    int nStartIndex;
    // The feed first gives each item its absolute clean path; set by the
    // mode's master.
    bool bCleanPath = true;

protected:
    // Progress back to 0 / 0 (not emitted), then the two-stage chain with
    // the recheck channel, while the collection is held.
    template <class Feed, class Stage>
    void runRecheck()
    {
        {
            QMutexLocker lock(&mutex);
            nProgVal = 0;
            nProgRange = 0;
        }
        DataHold hold(pData);
        runChain<Feed, Stage>(config().nBufReNode);
    }
};
