#pragma once
// The item recheck of the group mode: groups whose folder or archive is gone
// leave the collection; with repair every group is read again, keeps its
// place and pairs, has its names and keys refreshed in place and is relinked
// with the groups that share its keys.
#include "bin/BinRecheck.h"

class ThreadBinGroupReNode : public BinRecheckMaster
{
    Q_OBJECT
public:
    ThreadBinGroupReNode(Data *data, const QList<Node *> &nodes, int startIndex, bool repair,
                         QObject *parent = nullptr);
    ~ThreadBinGroupReNode() override;

    bool bRepair;

protected:
    void runPipeline() override;
};
