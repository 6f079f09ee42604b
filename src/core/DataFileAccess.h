#pragma once
// The data-file threads read and fill a collection's fields directly: a load
// appends items and pairs without the filing rules of addNode/addEdge (no
// modified flag, ids from the file), and a save clears the modified flag and
// moves the cache key only once the file is in place. Data keeps those
// fields protected; this opens them to the data-file code and nobody else.
//
// The callers keep every other thread away from the collection while they
// run (the view waits with its menus locked); they still take the base mutex
// around their changes.
#include "core/Data.h"

class DataFileAccess : public Data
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

    // Member pointers formed through this class may be applied to any Data.
    static Fields fields(Data &d)
    {
        return Fields{d.*(&DataFileAccess::mutex),     d.*(&DataFileAccess::sNs),
                      d.*(&DataFileAccess::sEs),       d.*(&DataFileAccess::mNEs),
                      d.*(&DataFileAccess::mPathNode), d.*(&DataFileAccess::strDirBase),
                      d.*(&DataFileAccess::baCacheKey), d.*(&DataFileAccess::uniNID),
                      d.*(&DataFileAccess::uniEID),    d.*(&DataFileAccess::bModified),
                      d.*(&DataFileAccess::bEdgeSorted), d.*(&DataFileAccess::nCacheBlock)};
    }

private:
    DataFileAccess() = delete;
};
