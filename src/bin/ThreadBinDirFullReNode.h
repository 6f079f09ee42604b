#pragma once
// The item recheck of the byte folder mode with full check: folders that are
// gone or hold no file any more leave the collection, folders whose files
// changed get new name and digest lists and their pairs rebuilt, unchanged
// ones stay as they are. Every file counts here, images or not.
#include "bin/BinRecheck.h"

class ThreadBinDirFullReNode : public BinRecheckMaster
{
    Q_OBJECT
public:
    ThreadBinDirFullReNode(Data *data, const QList<Node *> &nodes, int startIndex, QObject *parent = nullptr);
    ~ThreadBinDirFullReNode() override;

protected:
    void runPipeline() override;
};
