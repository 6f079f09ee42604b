#pragma once
// The item recheck of the plain-folder mode: as the full check's, but a
// folder counts as unchanged while its file names and first digest are; a
// changed one gets every file hashed.
#include "bin/BinRecheck.h"

class ThreadBinDirPlainReNode : public BinRecheckMaster
{
    Q_OBJECT
public:
    ThreadBinDirPlainReNode(Data *data, const QList<Node *> &nodes, int startIndex, QObject *parent = nullptr);
    ~ThreadBinDirPlainReNode() override;

protected:
    void runPipeline() override;
};
