#pragma once
// The recheck of the byte file mode: items whose file has vanished are
// removed; with bRehash the files that still exist are hashed again, and an
// item whose digest changed loses its pairs and is paired anew under its new
// digest. Without bRehash an existing file is never changed.
//
// Two stages: the item list (or every item of the collection from the
// highest index down, skipping nStartIndex of them) and the recheck of each.
#include "bin/BinRecheck.h"

class ThreadBinFileReNode : public BinRecheckMaster
{
    Q_OBJECT
public:
    // An empty list rechecks every item of the collection. The file view
    // passes B_RENODE_REPAIR as rehash.
    ThreadBinFileReNode(Data *data, const QList<Node *> &nodes, int startIndex, bool rehash,
                        QObject *parent = nullptr);
    ~ThreadBinFileReNode() override;

    bool bRehash;

protected:
    void runPipeline() override;
};
