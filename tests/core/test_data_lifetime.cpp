// Object lifetime: removed items and pairs are retired and freed on the
// owner thread only after the view dropped its rows and no worker holds the
// collection, so queued receivers never see freed memory.
#include "DataTestCollection.h"

#include "app/IniMng.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

KIVO_REGISTER_DATA_MODE(TestCollection, 3);

namespace {

std::atomic<int> destroyedNodes{0};

class TrackedNode : public NodeBinDir
{
public:
    TrackedNode(int id, const QString &path)
        : NodeBinDir(id, path, {QStringLiteral("a.jpg")}, {}, 1)
    {
    }
    ~TrackedNode() override { ++destroyedNodes; }
};

// A mode that adds nothing to the base: what the base itself frees.
class BareCollection : public Data
{
public:
    QList<Node *> candidatesOf(Node *) override { return {}; }
    bool isSimilar(Node *, Node *, QByteArray &) override { return false; }
};

} // namespace

Q_DECLARE_METATYPE(Node *)

// Stands in for a search stage: emits the removals as queued signals.
class Emitter : public QObject
{
    Q_OBJECT
signals:
    void sig_deleteNode(Node *n);
};

// Stands in for the view: on each removal it re-checks the pointer against
// the collection and reads the object, as a view's slot does.
class Receiver : public QObject
{
    Q_OBJECT
public:
    explicit Receiver(Data *d) : pData(d) {}
    Data *pData;
    int nCalls = 0;
    int nStillFiled = 0;
    int nFreedSeen = 0; // items freed while a removal was being received
    QList<int> lIds;

public slots:
    void slotDeleteNode(Node *n)
    {
        ++nCalls;
        if (pData->containsNode(n, SetAll))
            ++nStillFiled;
        nFreedSeen = qMax(nFreedSeen, destroyedNodes.load());
        lIds << n->nId;
    }
};

class TestDataLifetime : public QObject
{
    Q_OBJECT

    static QList<Node *> fill(TestCollection &d, int count)
    {
        QList<Node *> nodes;
        for (int i = 0; i < count; ++i) {
            auto *n = new TrackedNode(d.newNodeId(), QStringLiteral("/t/%1").arg(i));
            d.appendNs(n);
            nodes << n;
            if (i > 0)
                d.link(nodes.at(i - 1), n);
        }
        return nodes;
    }

    // A worker that removes every item (and so every pair) under a hold.
    static QThread *remover(TestCollection &d, const QList<Node *> &nodes, Emitter &emitter)
    {
        return QThread::create([&d, nodes, &emitter] {
            DataHold hold(&d);
            for (Node *n : nodes) {
                d.removeNode(n);
                d.retireNode(n);
                emit emitter.sig_deleteNode(n);
            }
        });
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Node *>();
        IniMng::instance()->setInt(EDGE_LEVEL_DEF, 1);
    }

    void init() { destroyedNodes = 0; }

    void queuedReceiverOutlivesTheRemoval_data()
    {
        QTest::addColumn<bool>("viewDoneEarly");
        // The view says "rows dropped" before the queued removals reach it,
        // or only after them.
        QTest::newRow("early") << true;
        QTest::newRow("late") << false;
    }
    void queuedReceiverOutlivesTheRemoval()
    {
        QFETCH(bool, viewDoneEarly);
        TestCollection d;
        const QList<Node *> nodes = fill(d, 50);
        Emitter emitter;
        Receiver view(&d);
        connect(&emitter, &Emitter::sig_deleteNode, &view, &Receiver::slotDeleteNode,
                Qt::QueuedConnection);

        std::unique_ptr<QThread> worker(remover(d, nodes, emitter));
        worker->start();
        QVERIFY(worker->wait(30000));
        QCOMPARE(d.nodeCount(SetAll), 0);
        QCOMPARE(d.retiredCount(), 50 + 49);
        // The worker has ended, but its hold ends behind its queued signals.
        if (viewDoneEarly)
            QCOMPARE(d.freeRetired(), 0);
        QCOMPARE(destroyedNodes.load(), 0);

        QCoreApplication::sendPostedEvents();
        QCOMPARE(view.nCalls, 50);
        QCOMPARE(view.nStillFiled, 0);
        QCOMPARE(view.nFreedSeen, 0);
        QCOMPARE(view.lIds.first(), 0);
        QCOMPARE(view.lIds.last(), 49);
        if (!viewDoneEarly) {
            QCOMPARE(destroyedNodes.load(), 0);
            QCOMPARE(d.freeRetired(), 99);
        }
        QCOMPARE(destroyedNodes.load(), 50);
        QCOMPARE(d.retiredCount(), 0);
    }

    void holdsAndConfirmationsBothGateFreeing()
    {
        TestCollection d;
        const QList<Node *> nodes = fill(d, 3);
        d.holdRetired();
        d.removeNode(nodes.at(0));
        d.retireNode(nodes.at(0));
        QCOMPARE(d.freeRetired(), 0); // confirmed, but held
        d.removeNode(nodes.at(1));
        d.retireNode(nodes.at(1)); // retired after the confirmation
        d.releaseRetired();        // on the owner thread: at once
        QCOMPARE(destroyedNodes.load(), 1);
        QCOMPARE(d.retiredCount(), 2); // item 1 and the pair 1-2
        QCOMPARE(d.freeRetired(), 2);
        QCOMPARE(destroyedNodes.load(), 2);
    }

    void freeingFromAWorkerIsQueuedToTheOwner()
    {
        TestCollection d;
        const QList<Node *> nodes = fill(d, 2);
        d.removeNode(nodes.at(0));
        d.retireNode(nodes.at(0));
        std::unique_ptr<QThread> worker(QThread::create([&d] { d.freeRetired(); }));
        worker->start();
        QVERIFY(worker->wait(30000));
        QCOMPARE(destroyedNodes.load(), 0);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(destroyedNodes.load(), 1);
    }

    void clearingOrEndingThroughTheBaseFreesEverything_data()
    {
        QTest::addColumn<bool>("clear"); // else the collection ends still filled
        QTest::newRow("clearCollection through Data*") << true;
        QTest::newRow("destroyed through Data*") << false;
    }
    void clearingOrEndingThroughTheBaseFreesEverything()
    {
        QFETCH(bool, clear);
        std::unique_ptr<Data> d = std::make_unique<BareCollection>();
        QList<Node *> nodes;
        for (int i = 0; i < 4; ++i) {
            nodes << new TrackedNode(i, QStringLiteral("/t/%1").arg(i));
            if (i < 3)
                d->appendNs(nodes.last());
            else
                d->appendNq(nodes.last());
        }
        d->addEdge(nodes.at(0), nodes.at(1), new Edge(0, "1:1:1", 1));
        d->addEdge(nodes.at(2), nodes.at(3), new Edge(1, "1:0", 1));
        d->setDirBase(QStringLiteral("/t"));
        if (clear) {
            d->clearCollection();
            QCOMPARE(d->nodeCount(SetAll), 0);
            QCOMPARE(d->edgeCount(SetAll), 0);
            QVERIFY(d->dirBase().isEmpty());
            QCOMPARE(d->newNodeId(), 0);
            QCOMPARE(d->freeRetired(), 6);
        } else {
            d.reset();
        }
        QCOMPARE(destroyedNodes.load(), 4);
    }

    void retiringTwiceFreesOnce()
    {
        {
            TestCollection d;
            auto *n = new TrackedNode(0, QStringLiteral("/x"));
            d.retireNode(n);
            d.retireNode(n);
            QCOMPARE(d.retiredCount(), 1);
            QCOMPARE(d.freeRetired(), 1);
            auto *m = new TrackedNode(1, QStringLiteral("/y"));
            d.retireNode(m); // still retired when the collection ends
        }
        QCOMPARE(destroyedNodes.load(), 2);
    }
};

QTEST_GUILESS_MAIN(TestDataLifetime)
#include "test_data_lifetime.moc"
