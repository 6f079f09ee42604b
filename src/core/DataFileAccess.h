#pragma once
// The data-file threads read and fill a collection's fields directly: a load
// appends items and pairs without the filing rules of addNode/addEdge (no
// modified flag, ids from the file), and a save clears the modified flag and
// moves the cache key only once the file is in place. Data keeps those
// fields protected and lets this friend open them to the data-file code
// and nobody else.
//
// The callers keep every other thread away from the collection while they
// run (the view waits with its menus locked); they still take the base mutex
// around their changes.
#include "core/Data.h"

class DataFileAccess
{
public:
    struct Fields
    {
        QMutex &mutex;
        DataList<Node *> &sNs;
        DataList<Edge *> &sEs;
        DataPairIndex &mNEs;
        QMap<QString, Node *> &mPathNode;
        QString &strDirBase;
        QByteArray &baCacheKey;
        int &uniNID;
        int &uniEID;
        bool &bModified;
        bool &bEdgeSorted;
        int &nCacheBlock;
    };

    static Fields fields(Data &d)
    {
        return Fields{d.mutex,      d.sNs,        d.sEs,    d.mNEs,
                      d.mPathNode,  d.strDirBase, d.baCacheKey, d.uniNID,
                      d.uniEID,     d.bModified,  d.bEdgeSorted, d.nCacheBlock};
    }

private:
    DataFileAccess() = delete;
};
