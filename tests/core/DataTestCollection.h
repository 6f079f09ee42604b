#pragma once
// Small collections for the tests of the collection base: byte-folder items
// (NodeBinDir), a removeNode like the byte and colour modes' or an empty one
// like the local-feature modes', and the protected fields opened up.
#include "core/Data.h"
#include "core/Edge.h"
#include "core/NodeBinDir.h"

#include <QMutex>
#include <QMutexLocker>

class TestCollection : public Data
{
public:
    using Data::bEdgeSorted;
    using Data::bModified;
    using Data::bOnMemory;
    using Data::baCacheKey;
    using Data::clearData;
    using Data::lCacheLru;
    using Data::mCacheBlock;
    using Data::mNEq;
    using Data::mNEs;
    using Data::mPathNode;
    using Data::mutex;
    using Data::nCacheBlock;
    using Data::nCacheMem;
    using Data::nEdgeMem;
    using Data::sEq;
    using Data::sEs;
    using Data::sNq;
    using Data::sNs;
    using Data::uniNID;

    ~TestCollection() override
    {
        clearData();
        freeRetired();
        qDeleteAll(loose);
    }

    QList<Node *> candidatesOf(Node *) override { return {}; }
    bool isSimilar(Node *, Node *, QByteArray &) override { return false; }
    void removeNode(Node *n) override
    {
        QMutexLocker lock(&mutexSub);
        ++nRemoveCalls;
        unfileNode(n);
    }

    // A folder item with one file, filed in the given set (1 own, 2 added,
    // 0 nowhere) and under its path; ids from the counter unless given.
    NodeBinDir *add(int set, const QString &path, int id = -1)
    {
        auto *n = new NodeBinDir(id < 0 ? newNodeId() : id, path, {QStringLiteral("a.jpg")},
                                 {QByteArray(16, char(path.size()))}, 1);
        if (set == SetS)
            appendNs(n);
        else if (set == SetQ)
            appendNq(n);
        else
            loose << n;
        QMutexLocker lock(&mutex);
        mPathNode.insert(path, n);
        return n;
    }

    Edge *link(Node *a, Node *b, int level = 1, const QByteArray &text = "1:1:1")
    {
        auto *e = new Edge(newEdgeId(), text, quint8(level));
        addEdge(a, b, e);
        return e;
    }

    QMutex mutexSub;
    int nRemoveCalls = 0;
    QList<Node *> loose; // items filed in no set, freed by the test
};

// A mode whose removeNode keeps the empty base body (the local-feature modes).
class TestCollectionKeepsRemoved : public TestCollection
{
public:
    void removeNode(Node *) override { ++nRemoveCalls; }
};
