#include "pipeline/ThreadDataTr.h"

#include "app/IniMng.h"
#include "core/Data.h"
#include "core/DataMode.h"
#include "core/DataTransfer.h"
#include "core/Edge.h"
#include "core/NodeBinGroup.h"
#include "core/NodeFactory.h"
#include "core/SameFiles.h"
#include "core/StoredFiles.h"
#include "pipeline/PipelineTypes.h"
#include "pipeline/Stages.h"
#include "core/ItemReader.h"

#include <QFile>
#include <QMutexLocker>
#include <QPair>
#include <QSet>

#include <memory>

namespace {

// Whether the two items are one file, or one's files are all the other's
// (a link, a second hard link): never a pair, as in the search.
bool sameFiles(const Data &d, Node *a, Node *b)
{
    return ItemFiles::of(d, a).sameFilesAs(ItemFiles::of(d, b));
}

// The stored item's path, read through a copy.
QString pathOf(const Data &d, const Node *n)
{
    Node copy;
    d.copyNode(n, &copy);
    return copy.strPath;
}

bool existsOnDisk(const Data &d, const Node *n)
{
    const QString path = pathOf(d, n);
    return !path.isEmpty() && QFile::exists(path);
}

// A private copy of a stored item of its own class.
std::unique_ptr<Node> copyOf(const Data &d, const Node *n)
{
    std::unique_ptr<Node> copy(cloneNode(n));
    if (copy)
        d.copyNode(n, copy.get());
    return copy;
}

// The producers walk a collection's list by position, re-reading its length
// at each step, and hand on what their consumer is to handle; the rest they
// count themselves.
template <class T>
class TrWalkStage : public SourceStage<T>
{
public:
    using SourceStage<T>::SourceStage;

protected:
    virtual const Data &walked() const = 0;
    virtual int count(const Data &d) const = 0;
    virtual T at(const Data &d, int i) const = 0;
    virtual bool handsOn(const Data &d, T item) = 0;

    void body() override
    {
        auto &m = this->template master<ThreadDataTr>();
        const Data &d = walked();
        m.setProgVal(0);
        m.setProgRange(count(d));
        for (int i = 0; i < count(d); ++i) {
            if (this->isStopped())
                return;
            T item = at(d, i);
            if (!item || !handsOn(d, item)) {
                m.addProgVal();
                continue;
            }
            if (!this->put(item))
                return;
        }
    }
    const ThreadDataTr &tr() const { return static_cast<const ThreadDataTr &>(this->masterBase()); }
};

class TrEdgeWalk : public TrWalkStage<Edge *>
{
public:
    using TrWalkStage::TrWalkStage;

protected:
    int count(const Data &d) const override { return d.edgeCount(SetAll); }
    Edge *at(const Data &d, int i) const override { return d.edgeAt(i, SetAll); }
};

// ---- phase 1: the destination's items whose files are gone ----

class TDATA_TR_ToData2ToEdge : public TrEdgeWalk
{
public:
    using TrEdgeWalk::TrEdgeWalk;

protected:
    const Data &walked() const override { return *tr().pDestination; }
    bool handsOn(const Data &, Edge *) override { return true; }
};

class TDATA_TR_ToEdge2ToNode : public SinkStage<Edge *>
{
public:
    TDATA_TR_ToEdge2ToNode(PipelineMaster &m, Channel<Edge *> &in) : SinkStage(m, in) { countEachTaken(); }

protected:
    void handle(Edge *&e) override
    {
        Data &d = *master<ThreadDataTr>().pDestination;
        if (!d.containsEdge(e, SetAll))
            return;
        QList<Node *> two;
        d.edgeNodes(e, two);
        for (int k = 0; k < qMin(2, int(two.size())); ++k)
            if (d.containsNode(two.at(k), SetAll) && dropVanished(d, two.at(k)))
                markProduced();
    }

private:
    // Takes out an item whose file or folder is gone, tells the view and
    // retires it. A collection that cannot take items out (the base body
    // does nothing) keeps it filed: then the view is told nothing and the
    // item is not retired, or it would be freed while still filed.
    bool dropVanished(Data &d, Node *item)
    {
        if (existsOnDisk(d, item))
            return false;
        d.removeNode(item);
        if (d.containsNode(item, SetAll))
            return false;
        emit masterBase().sig_deleteNode(item);
        d.retireNode(item);
        return true;
    }
};

// ---- phase 2: the pairs the user raised ----

class TDATA_TR_Data2Edge : public TrEdgeWalk
{
public:
    TDATA_TR_Data2Edge(PipelineMaster &m, Channel<Edge *> &out)
        : TrEdgeWalk(m, out), nLevelDef(IniMng::getInt(EDGE_LEVEL_DEF))
    {
    }

protected:
    const Data &walked() const override { return *tr().pSource; }
    bool handsOn(const Data &, Edge *e) override { return int(e->cLevel) > nLevelDef; }

private:
    const int nLevelDef;
};

class TDATA_TR_Edge2Edge : public SinkStage<Edge *>
{
public:
    TDATA_TR_Edge2Edge(PipelineMaster &m, Channel<Edge *> &in) : SinkStage(m, in) { countEachTaken(); }

protected:
    void handle(Edge *&e) override
    {
        auto &m = master<ThreadDataTr>();
        Data &s = *m.pSource;
        Data &d = *m.pDestination;
        if (!s.containsEdge(e, SetAll))
            return;
        const quint8 level = e->cLevel;
        QList<Node *> two;
        s.edgeNodes(e, two);
        if (two.size() < 2)
            return;
        Node *carried[2] = {nullptr, nullptr};
        for (int k = 0; k < 2; ++k) {
            std::unique_ptr<Node> copy = copyOf(s, two.at(k));
            if (!copy)
                return;
            bool notThere = false;
            carried[k] = d.containsPath(copy->strPath) ? d.nodeByPath(copy->strPath)
                                                       : transferNode(&s, &d, copy.get(), &notThere);
            if (notThere)
                m.noteLeftOut(copy->strPath);
            if (!carried[k])
                return;
        }
        if (carried[0] == carried[1])
            return;
        Edge *pair = d.edgeBetween(carried[0], carried[1], SetAll);
        // Two items that are one file are no pair in any mode.
        if (!pair && sameFiles(d, carried[0], carried[1]))
            return;
        const bool made = !pair;
        if (made && !guardedPair([&] { pair = d.compareAndLink(carried[0], carried[1], true); }))
            return;
        if (!pair)
            return;
        pair->cLevel = level;
        d.setModified();
        if (made)
            emit m.sig_newEdge(pair);
        else
            emit m.sig_updateEdge(pair);
        markProduced();
    }
};

// ---- phase 3: the items ----

class TDATA_TR_Data2Node : public TrWalkStage<Node *>
{
public:
    using TrWalkStage::TrWalkStage;

protected:
    const Data &walked() const override { return *tr().pSource; }
    int count(const Data &d) const override { return d.nodeCount(SetAll); }
    Node *at(const Data &d, int i) const override { return d.nodeAt(i, SetAll); }
    // An item whose file or folder is not there (moved away, removed) is
    // not carried, and the user is told so with the others not carried.
    bool handsOn(const Data &d, Node *n) override
    {
        const QString path = pathOf(d, n);
        if (path.isEmpty())
            return false;
        auto &m = master<ThreadDataTr>();
        // One not carried with a raised pair is not read again.
        if (m.isLeftOut(path))
            return false;
        if (QFile::exists(path))
            return true;
        m.noteLeftOut(path);
        return false;
    }
};

class TDATA_TR_Node2Node : public SinkStage<Node *>
{
public:
    TDATA_TR_Node2Node(PipelineMaster &m, Channel<Node *> &in) : SinkStage(m, in) { countEachTaken(); }

protected:
    void body() override
    {
        bDirMode = isDirMode(master<ThreadDataTr>().pDestination);
        sameFilesRule = std::make_unique<SameFilesRule>(*master<ThreadDataTr>().pDestination);
        consumeInput();
    }

    void handle(Node *&item) override
    {
        auto &m = master<ThreadDataTr>();
        Data &s = *m.pSource;
        Data &d = *m.pDestination;
        if (!s.containsNode(item, SetAll))
            return;
        std::unique_ptr<Node> copySrc = copyOf(s, item);
        if (!copySrc)
            return;
        Node *target = nullptr;
        bool carried = true;
        carried = guarded([&] { target = carry(s, d, copySrc.get()); }, QStringLiteral("Failed transferNode()"),
                          QStringLiteral("Failed transferNode()"), origin());
        if (!carried || !target)
            return;
        link(d, target);
    }

private:
    // The destination's item for copySrc: made, or the stored one of its
    // path with the source's content merged in. Null when nothing was
    // carried; an item that cannot be completed now (a file not there to
    // read) is noted and left as it was.
    Node *carry(Data &s, Data &d, Node *copySrc)
    {
        auto &m = master<ThreadDataTr>();
        Node *stored = d.nodeByPath(copySrc->strPath);
        if (!stored) {
            bool notThere = false;
            Node *made = transferNode(&s, &d, copySrc, &notThere);
            if (notThere)
                m.noteLeftOut(copySrc->strPath);
            return made;
        }
        std::unique_ptr<Node> copyDst = copyOf(d, stored);
        if (!copyDst)
            return nullptr;
        // What the merge keeps of either item's fingerprints is written as
        // it is, so it must still be true of the files (storedFilesHold);
        // what is made anew is read from them now, and every file listed
        // must be there either way.
        bool complete = true;
        if (auto *group = dynamic_cast<NodeBinGroup *>(copyDst.get())) {
            mergeNode(copySrc, group);
            complete = storedFilesThere(group) && sampleFeatures(group, &d, ItemReader::groupSampling(&d));
        } else if (bDirMode) {
            const bool sameNames = copySrc->fileNames() == copyDst->fileNames();
            mergeNode(copySrc, copyDst.get());
            const bool madeAnew = !sameNames && featureCount(copyDst.get()) != copyDst->fileNames().size();
            complete = madeAnew ? storedFilesThere(copyDst.get()) && computeMissingFeatures(copyDst.get(), &d)
                                : storedFilesHold(copyDst.get());
        } else {
            const bool samePath = copySrc->filePath() == pathOf(d, stored);
            mergeNode(copySrc, copyDst.get());
            if (!samePath) {
                computeFeature(copyDst.get(), &d);
                complete = storedFilesThere(copyDst.get()) && computedFeatureThere(copyDst.get());
            } else {
                complete = storedFilesHold(copyDst.get());
            }
        }
        if (!complete) {
            m.noteLeftOut(copySrc->strPath);
            return nullptr;
        }
        // The stored item keeps its own id.
        copyDst->nId = stored->nId;
        d.updateNode(stored, copyDst.get());
        return stored;
    }

    void link(Data &d, Node *item)
    {
        auto &m = master<ThreadDataTr>();
        const QList<Node *> candidates = d.candidatesOf(item);
        for (Node *c : candidates) {
            if (isStopped())
                return;
            if (!c || c == item || !existsOnDisk(d, c))
                continue;
            Node *lower = std::less<Node *>()(item, c) ? item : c;
            Node *higher = lower == item ? c : item;
            const QPair<Node *, Node *> key(lower, higher);
            if (sExamined.contains(key))
                continue;
            sExamined.insert(key);
            QByteArray text;
            if (!d.isSimilar(lower, higher, text) || d.edgeBetween(lower, higher, SetAll))
                continue;
            if (sameFilesRule->sameFiles(lower, higher))
                continue;
            Edge *pair = nullptr;
            if (!guardedPair([&] { pair = d.compareAndLink(lower, higher, false); }))
                return;
            if (pair) {
                emit m.sig_newEdge(pair);
                markProduced();
            }
        }
    }

    bool bDirMode = false;
    QSet<QPair<Node *, Node *>> sExamined;
    // Each carried item's files are looked at once per run.
    std::unique_ptr<SameFilesRule> sameFilesRule;
};

} // namespace

ThreadDataTr::ThreadDataTr(Data *source, Data *destination, QObject *parent)
    : PipelineMaster(parent), pSource(source), pDestination(destination)
{
    // The row signals reach the view queued; no search may have run yet
    // to make their types known.
    registerPipelineTypes();
    setSource(KIVO_HERE);
}

ThreadDataTr::~ThreadDataTr()
{
    stopAndWait();
}

void ThreadDataTr::noteLeftOut(const QString &path)
{
    QMutexLocker lock(&mutexLeftOut);
    sLeftOut.insert(path);
}

bool ThreadDataTr::isLeftOut(const QString &path) const
{
    QMutexLocker lock(&mutexLeftOut);
    return sLeftOut.contains(path);
}

int ThreadDataTr::leftOutCount() const
{
    QMutexLocker lock(&mutexLeftOut);
    return int(sLeftOut.size());
}

void ThreadDataTr::runPipeline()
{
    if (!pSource || !pDestination || pSource == pDestination)
        return;
    // Nothing either collection retires meanwhile is freed under the run.
    DataHold holdSource(pSource);
    DataHold holdDestination(pDestination);
    pDestination->setDirBase(pSource->dirBase());
    if (isStopRequested())
        return;
    runChain<TDATA_TR_ToData2ToEdge, TDATA_TR_ToEdge2ToNode>(config().nBufReEdge);
    if (!isStopRequested())
        runChain<TDATA_TR_Data2Edge, TDATA_TR_Edge2Edge>(config().nBufReEdge);
    if (!isStopRequested())
        runChain<TDATA_TR_Data2Node, TDATA_TR_Node2Node>(config().nBufDataTr);
}
