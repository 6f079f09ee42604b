#pragma once
// Small test-only stages for the pipeline framework: a search over a target
// list whose stages record what they see and can fail, block or stop on
// request, and a plain two-stage chain of ints.
#include "pipeline/DirInfo.h"
#include "pipeline/SearchMaster.h"
#include "pipeline/Stages.h"

#include <QMutex>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <new>
#include <stdexcept>

namespace pipeline_test {

enum class Where { Nowhere, Target, Walk, Worker, Pair };
enum class How { Runtime, BadAlloc, NonStd, Guarded, EarlyReturn };

// The test's master: a search over its target list with stages that record
// what they see, and can fail, block or stop on request.
class TestSearch : public SearchMaster
{
public:
    explicit TestSearch(const QStringList &targets) : SearchMaster(nullptr, targets, false) {}
    ~TestSearch() override { stopAndWait(); }

    // Behaviour.
    Where failWhere = Where::Nowhere;
    How failHow = How::Runtime;
    int failAtItem = 0;             // the stage fails on its item of this index
    bool bEndlessTargets = false;   // the target stage produces until stopped
    bool bPairBlocks = false;       // the pair stage holds its first item until stopped
    // ... and after the stop until released, as a long comparison would.
    std::atomic<bool> bPairHoldsAfterStop{false};
    bool bWorkerMemoryCheck = false;
    int filesPerDir = 1;
    const char *guardedFile = "";   // source position of the guarded failure
    int guardedLine = 0;
    bool bGuardedRehash = false;    // the guarded failure re-reads a known item

    // Observations (under lockSeen).
    QMutex lockSeen;
    QStringList seen;               // items taken by the pair stage
    int nMarkers = 0;               // end markers taken by the pair stage
    QList<QThread *> takenBy;       // workers: the thread that took each DirInfo
    QSet<QThread *> producers;      // workers that put at least one item
    int aheadEach = 0;              // a worker takes so many folders ahead while it handles one
    // Workers: the folders each handled, and each taken ahead with the one
    // handled as it was taken ("" for an end marker).
    QHash<QThread *, QStringList> handledBy;
    QHash<QThread *, QList<QPair<QString, QString>>> aheadBy;
    int firstWorkMs = 0;            // the worker taking the first DirInfo holds it so long
    QThread *slowWorker = nullptr;
    std::atomic<int> nTargetsPut{0};
    std::atomic<bool> bPairHolding{false}; // the blocking pair stage holds its item
    std::atomic<int> nFeedersEnded{0};     // target, walk and worker stages whose body returned
    QList<QThread::Priority> priorities;
    QList<int> finalStates;

    // Items handled so far per kind of stage, over all its threads.
    std::atomic<int> nHandled[5] = {};
    int nextIndex(Where w) { return nHandled[int(w)]++; }

    void maybeFail(Where w, int index)
    {
        if (w != failWhere || index != failAtItem)
            return;
        switch (failHow) {
        case How::Runtime: throw std::runtime_error("test failure");
        case How::BadAlloc: throw std::bad_alloc();
        case How::NonStd: throw 42;
        case How::Guarded:
        case How::EarlyReturn: break; // handled by the stage
        }
    }
    bool failsHere(Where w, int index, How how) const
    {
        return failWhere == w && failAtItem == index && failHow == how;
    }
    void notePriority()
    {
        QMutexLocker l(&lockSeen);
        priorities.append(QThread::currentThread()->priority());
    }

protected:
    void runPipeline() override;
};

// Counts a feeding stage's body as ended when it returns, also by an
// exception.
struct FeederEnd
{
    TestSearch &m;
    ~FeederEnd() { ++m.nFeedersEnded; }
};

class TTarget : public SourceStage<QString>
{
public:
    using SourceStage::SourceStage;

protected:
    void body() override
    {
        TestSearch &m = master<TestSearch>();
        const FeederEnd end{m};
        m.notePriority();
        if (m.bEndlessTargets) {
            for (int i = 0; put(QStringLiteral("t%1").arg(i)); ++i)
                ++m.nTargetsPut;
            return;
        }
        for (int i = 0; i < m.listTarget.size(); ++i) {
            m.maybeFail(Where::Target, i);
            if (!put(m.listTarget.at(i)))
                return;
            ++m.nTargetsPut;
        }
    }
};

class TWalk : public TransformStage<QString, DirInfo>
{
public:
    using TransformStage::TransformStage;

protected:
    void body() override
    {
        const FeederEnd end{master<TestSearch>()};
        master<TestSearch>().notePriority();
        if (master<TestSearch>().failsHere(Where::Walk, 0, How::EarlyReturn))
            return;
        consumeInput();
    }
    void handle(QString &path) override
    {
        TestSearch &m = master<TestSearch>();
        m.maybeFail(Where::Walk, m.nextIndex(Where::Walk));
        DirInfo d{path, {}};
        for (int i = 0; i < m.filesPerDir; ++i)
            d.listFile.append(path + QStringLiteral("/f%1").arg(i));
        put(d);
    }

};

class TWorker : public TransformStage<DirInfo, QString>
{
public:
    using TransformStage::TransformStage;

protected:
    void body() override
    {
        const FeederEnd end{master<TestSearch>()};
        master<TestSearch>().notePriority();
        consumeInput();
    }
    void handle(DirInfo &d) override
    {
        TestSearch &m = master<TestSearch>();
        const int index = m.nextIndex(Where::Worker);
        if (m.failsHere(Where::Worker, index, How::Guarded)) {
            m.guardedFile = __FILE__;
            m.guardedLine = __LINE__ + (m.bGuardedRehash ? 5 : 3);
            const auto fail = [] { throw std::bad_alloc(); };
            if (!m.bGuardedRehash)
                guarded(fail, QStringLiteral("Failed etc"), QStringLiteral("Failed new"), KIVO_HERE);
            else
                guardedRehash(fail, KIVO_HERE);
            return;
        }
        m.maybeFail(Where::Worker, index);
        {
            QMutexLocker l(&m.lockSeen);
            m.takenBy.append(QThread::currentThread());
            m.handledBy[QThread::currentThread()].append(d.strPath);
        }
        for (int k = 0; k < m.aheadEach; ++k) {
            const auto *slot = takeAhead();
            if (!slot)
                break;
            QMutexLocker l(&m.lockSeen);
            m.aheadBy[QThread::currentThread()].append({slot->bEndMarker ? QString() : slot->value.strPath, d.strPath});
        }
        if (index == 0 && m.firstWorkMs > 0) {
            m.slowWorker = QThread::currentThread();
            QThread::msleep(m.firstWorkMs);
        }
        for (const QString &f : d.listFile) {
            if (!put(f))
                return;
            QMutexLocker l(&m.lockSeen);
            m.producers.insert(QThread::currentThread());
        }
        if (m.bWorkerMemoryCheck)
            m.checkMemoryStop();
    }

};

class TPair : public SinkStage<QString>
{
public:
    using SinkStage::SinkStage;

protected:
    void body() override
    {
        master<TestSearch>().notePriority();
        consumeInput();
    }
    void handle(QString &item) override
    {
        TestSearch &m = master<TestSearch>();
        m.maybeFail(Where::Pair, m.nextIndex(Where::Pair));
        if (m.bPairBlocks)
            m.bPairHolding = true;
        while (m.bPairBlocks && !isStopped())
            QThread::msleep(2);
        while (m.bPairBlocks && m.bPairHoldsAfterStop)
            QThread::msleep(2);
        {
            QMutexLocker l(&m.lockSeen);
            m.seen.append(item);
        }
        markProduced();
        m.addProgVal();
    }
    void handleEndMarker() override
    {
        TestSearch &m = master<TestSearch>();
        {
            QMutexLocker l(&m.lockSeen);
            ++m.nMarkers;
        }
        m.addProgVal();
    }

};

inline void TestSearch::runPipeline()
{
    runSearch<TTarget, TWalk, TWorker, TPair>();
}

// A plain chain source -> sink of ints, as rechecks and rebuilds use it.
class TChain : public PipelineMaster
{
public:
    ~TChain() override { stopAndWait(); }

    int nItems = 0;
    int nCapacity = 1;
    bool bAllAtOnce = false; // the source hands every item over in one batch
    int stopAtItem = -1;     // the sink asks for a stop when it takes this item
    int nFreeStep = 1;       // the sink gives slots back so many at a time
    QList<int> seen;
    QList<int> freeSeen;     // the channel's free slots as the sink took each item
    int nMarkers = 0;

protected:
    void runPipeline() override;
};

class TNumbers : public SourceStage<int>
{
public:
    using SourceStage::SourceStage;

protected:
    void body() override
    {
        if (master<TChain>().bAllAtOnce) {
            QList<int> all;
            for (int i = 0; i < master<TChain>().nItems; ++i)
                all.append(i);
            putAll(all);
            return;
        }
        for (int i = 0; i < master<TChain>().nItems; ++i) {
            if (!put(i))
                return;
        }
    }
};

class TCollect : public SinkStage<int>
{
public:
    TCollect(PipelineMaster &m, Channel<int> &in) : SinkStage(m, in), ch(in)
    {
        setFreeStep(static_cast<TChain &>(m).nFreeStep);
    }

protected:
    void handle(int &v) override
    {
        master<TChain>().freeSeen.append(ch.semFree.available());
        master<TChain>().seen.append(v);
        if (v == master<TChain>().stopAtItem)
            master<TChain>().requestStop();
    }
    void handleEndMarker() override { ++master<TChain>().nMarkers; }

private:
    Channel<int> &ch;
};

inline void TChain::runPipeline()
{
    runChain<TNumbers, TCollect>(nCapacity);
}

inline PipelineConfig smallConfig(int workers, int capacity)
{
    PipelineConfig c;
    c.nWorkers = workers;
    c.nBufTarget = capacity;
    c.nBufNode = capacity * workers;
    c.nBufEdge = capacity;
    c.priority = QThread::InheritPriority;
    return c;
}

inline QStringList targetsOf(int n)
{
    QStringList t;
    for (int i = 0; i < n; ++i)
        t << QStringLiteral("/t/%1").arg(i);
    return t;
}

} // namespace pipeline_test
