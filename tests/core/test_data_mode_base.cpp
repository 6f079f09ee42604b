// The shared part of the byte and colour mode collections: filing and
// unfiling items with the mode's index, pair lookups and removals, path
// re-filing, the sorted flag of each pair list, clearing.
#include "app/IniMng.h"
#include "core/DataModeBase.h"
#include "core/Edge.h"
#include "core/NodeBinDir.h"

#include <QSet>
#include <QtTest>

namespace {

// A mode whose index is a set of items; it keeps items of sets 1 and 2.
class ModeCollection : public DataModeBase
{
public:
    using DataModeBase::bEdgeSorted;
    using DataModeBase::bModified;
    using DataModeBase::dropPair;
    using DataModeBase::mPathNode;
    using DataModeBase::mutex;
    using DataModeBase::mutexSub;
    using DataModeBase::refilePath;
    using DataModeBase::sEq;
    using DataModeBase::sEs;
    using DataModeBase::sortStaleLists_unlock;

    // Clearing belongs in this destructor: once the base class's destructor runs, a virtual call
    // no longer reaches this class's clearIndexes_unlock, and index and nIndexCleared are gone as
    // well.
    ~ModeCollection() override { clearCollection(); }

    QList<Node *> candidatesOf(Node *) override { return {}; }
    bool isSimilar(Node *, Node *, QByteArray &) override { return false; }
    void sortEdges_unlock(SetType set) override
    {
        sortStaleLists_unlock(set, before, [this](SetType s) { sorted.append(s); });
    }

    // Gives each item one file name and one digest, so nothing about it is incomplete. Once
    // addNode accepts the item the collection holds it; on a refusal it still belongs to this
    // method, which deletes it and returns null.
    NodeBinDir *add(const QString &path, int set = SetS)
    {
        auto *n = new NodeBinDir(newNodeId(), path, {QStringLiteral("a.jpg")}, {QByteArray(16, 'x')}, 1);
        if (!addNode(n, set)) {
            delete n;
            return nullptr;
        }
        return n;
    }
    Edge *link(Node *a, Node *b, int level = 1, const QByteArray &text = "t")
    {
        auto *e = new Edge(newEdgeId(), text, quint8(level));
        addEdge(a, b, e);
        return e;
    }

    static bool before(const Edge *x, const Edge *y) { return x->baValue < y->baValue; }

    QSet<Node *> index;
    QList<SetType> sorted; // the lists sortStaleLists_unlock sorted, in order
    int nIndexCleared = 0;

protected:
    // Refusing other sets makes addNode return false and add return null, as the row with set 0
    // expects. The tests pass the sets as the numbers 1 and 2.
    bool acceptsItem(Node *, int set) const override { return set == SetS || set == SetQ; }
    void indexNewItem_unlock(Node *item) override { index.insert(item); }
    void unindexItem_unlock(Node *item) override { index.remove(item); }
    void clearIndexes_unlock() override
    {
        index.clear();
        ++nIndexCleared;
    }
};

// A mode whose items may lack digests (fewer than names): a completion
// fills them with 'c', and is storable only when the test says so.
class CompletingCollection : public ModeCollection
{
public:
    bool storable = false;

    NodeBinDir *addItem(const QString &path, const QList<QString> &names, const QList<QByteArray> &md5s)
    {
        auto *n = new NodeBinDir(newNodeId(), path, names, md5s, 1);
        if (!addNode(n, SetS)) {
            delete n;
            return nullptr;
        }
        return n;
    }
    // The digests a comparison made now would use for the item: the kept
    // completion, when it is one of the item as it is.
    QList<QByteArray> comparedDigests(Node *item)
    {
        // The lock covers the copy and the lookup together, so item content and kept completion
        // belong to the same moment. The fresh copy goes along as the state the completion is
        // checked against; without a match the item's own digests are the answer.
        QMutexLocker sub(&mutexSub);
        NodeBinDir current;
        copyNode(item, &current);
        if (const Node *done = completionOf_unlock(item, current))
            return static_cast<const NodeBinDir *>(done)->lMd5s;
        return current.lMd5s;
    }

protected:
    bool mayLackFingerprints() const override { return true; }
    std::unique_ptr<Node> incompleteCopy_unlock(Node *item) const override
    {
        auto copy = std::make_unique<NodeBinDir>();
        copyNode(item, copy.get());
        // An item is incomplete while it has fewer digests than names: two names with one digest
        // give a copy, two with two give null. An item edited to three names counts as incomplete
        // again even if two digests were filled in before.
        if (copy->lMd5s.size() >= copy->lFileNames.size())
            return nullptr;
        return copy;
    }
    void completeCopy(Node &copy) const override
    {
        // Replaces the whole list and not just the missing tail, so one real digest of x for two
        // names ends as c, c. That lets the tests tell a completed item from one compared as it
        // stands.
        auto &dir = static_cast<NodeBinDir &>(copy);
        dir.lMd5s = QList<QByteArray>(dir.lFileNames.size(), QByteArray(16, 'c'));
    }
    // Not storable: one of its files is not there to read.
    QStringList emptyFingerprintFiles(const Node &) const override
    {
        // An empty list lets the completion be stored in the item; a name in the list keeps it
        // beside the item, the two cases of keptCompletionServesOnlyTheItemItWasMadeOf.
        return storable ? QStringList() : QStringList{QStringLiteral("/nonexistent/kivo-test/gone.jpg")};
    }
};

} // namespace

class TestDataModeBase : public QObject
{
    Q_OBJECT

private slots:
    void init() { IniMng::instance()->setInt(EDGE_LEVEL_DEF, 1); }

    void addNodeFilesCleanPathOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("set");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("filedAs");
        QTest::newRow("own") << "/p/./a/../b" << 1 << true << "/p/b";
        QTest::newRow("added") << "/p//c/" << 2 << true << "/p/c";
        QTest::newRow("path held") << "/p/x/../held" << 1 << false << "/p/held";
        QTest::newRow("set refused") << "/p/d" << 0 << false << "";
    }
    void addNodeFilesCleanPathOnce()
    {
        QFETCH(QString, path);
        QFETCH(int, set);
        QFETCH(bool, accepted);
        QFETCH(QString, filedAs);
        ModeCollection d;
        Node *held = d.add("/p/held");
        QVERIFY(held);
        // Filing the held item counts as a change too. With the flag lowered here, isModified
        // answers for the second add alone.
        d.bModified = false;
        Node *n = d.add(path, set);
        QCOMPARE(n != nullptr, accepted);
        QCOMPARE(d.isModified(), accepted);
        QCOMPARE(d.index.size(), accepted ? 2 : 1);
        if (accepted) {
            QCOMPARE(n->strPath, filedAs);
            QCOMPARE(d.nodeByPath(filedAs), n);
            QVERIFY(d.holdsNode(n, set));
            QVERIFY(!d.holdsNode(n, 3 - set));
        } else if (!filedAs.isEmpty()) {
            QCOMPARE(d.nodeByPath(filedAs), held);
        }
    }

    void removeNodeUnfilesEverything()
    {
        ModeCollection d;
        Node *a = d.add("/p/a");
        Node *b = d.add("/p/b");
        Node *q = d.add("/p/q", SetQ);
        d.link(a, b);
        d.link(a, q);
        d.bModified = false;
        d.removeNode(a);
        d.removeNode(nullptr);
        QVERIFY(!d.index.contains(a));
        QVERIFY(!d.holdsNode(a, SetAll));
        QCOMPARE(d.nodeByPath("/p/a"), nullptr);
        QCOMPARE(d.edgeCount(SetAll), 0);
        QVERIFY(d.isModified());
        QCOMPARE(d.freeRetired(), 2); // the pairs; the item is the caller's
        delete a;
    }

    void removeEdgeBetween_data()
    {
        QTest::addColumn<int>("setB");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("removed");
        QTest::newRow("own pair") << 1 << 1 << true;
        QTest::newRow("added pair") << 2 << 1 << true;
        // The pair's level is held against the default of 1: 2 is above it and protects the pair,
        // 1 and 0 do not.
        QTest::newRow("raised level kept") << 1 << 2 << false;
        QTest::newRow("lowered level") << 2 << 0 << true;
    }
    void removeEdgeBetween()
    {
        QFETCH(int, setB);
        QFETCH(int, level);
        QFETCH(bool, removed);
        ModeCollection d;
        Node *a = d.add("/p/a");
        Node *b = d.add("/p/b", setB);
        Edge *e = d.link(a, b, level);
        QCOMPARE(d.findEdge(b, a), e);
        QList<Node *> ends;
        d.nodesOfEdge(e, ends);
        QCOMPARE(ends.size(), 2);
        QVERIFY(ends.contains(a) && ends.contains(b));
        d.bModified = false;
        // Sorting first raises bEdgeSorted, so the check after the removal shows whether it
        // lowered the flag: a removed pair does, a kept one leaves it up.
        d.sortEdges(SetAll);
        QCOMPARE(d.removeEdgeBetween(a, b), removed);
        QCOMPARE(d.isModified(), removed);
        QCOMPARE(d.bEdgeSorted, !removed);
        QCOMPARE(d.findEdge(a, b), removed ? nullptr : e);
        QCOMPARE(d.containsEdge(e, SetAll), !removed);
        QVERIFY(!d.containsEdge(e, SetType(3)));
        QVERIFY(!d.removeEdgeBetween(a, d.add("/p/none")));
        // The list still holds the two ends found earlier. An empty list after this call therefore
        // also means that the call empties what it is given when the pair is no longer filed.
        d.nodesOfEdge(e, ends);
        QCOMPARE(ends.isEmpty(), removed);
    }

    void dropPairTwiceRetiresOnce()
    {
        ModeCollection d;
        Node *a = d.add("/p/a");
        Node *b = d.add("/p/b");
        Edge *e = d.link(a, b);
        d.bModified = false;
        {
            QMutexLocker sub(&d.mutexSub);
            d.dropPair(e);
            // The second call must find the pair already gone. Retiring it again would put one
            // pointer up for freeing twice, which freeRetired would show as 2.
            d.dropPair(e);
        }
        QVERIFY(d.isModified());
        QCOMPARE(d.edgeCount(SetAll), 0);
        QCOMPARE(d.freeRetired(), 1);
    }

    void refilePath_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("moved");
        QTest::newRow("same path") << "/p/a" << false;
        QTest::newRow("new path") << "/p/z" << true;
    }
    void refilePath()
    {
        QFETCH(QString, to);
        QFETCH(bool, moved);
        ModeCollection d;
        Node *a = d.add("/p/a");
        Node *b = d.add("/p/b");
        d.bModified = false;
        {
            QMutexLocker sub(&d.mutexSub);
            d.refilePath(a, to);
        }
        QCOMPARE(d.isModified(), moved);
        QCOMPARE(d.nodeByPath(to), a);
        QCOMPARE(d.nodeByPath("/p/b"), b);
        // Two items, two entries: a move has to take the old path out as well as put the new one
        // in, or the map would hold three and lead to a from both.
        QCOMPARE(d.mPathNode.size(), 2);
        QCOMPARE(d.mPathNode.values().count(a), 1);
    }

    void eachListKeepsItsSortedFlag_data()
    {
        // Steps: "S", "Q", "A" sort that set; "+" files a new pair.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("sorted"); // the lists sorted, in order
        QTest::newRow("one list") << QStringList{"S", "S"} << "S";
        QTest::newRow("other list later") << QStringList{"S", "Q", "A"} << "SQ";
        QTest::newRow("both") << QStringList{"A", "A"} << "SQ";
        QTest::newRow("a change makes both stale") << QStringList{"A", "+", "S", "Q"} << "SQSQ";
        // S sorts the first list, the new pair makes both stale, Q then sorts just the second and
        // the last S the first again: S, Q, S.
        QTest::newRow("asked list only after a change") << QStringList{"S", "+", "Q", "S"} << "SQS";
    }
    void eachListKeepsItsSortedFlag()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, sorted);
        ModeCollection d;
        Node *a = d.add("/p/a");
        Node *b = d.add("/p/b");
        Node *q = d.add("/p/q", SetQ);
        // The texts run against the order of filing, 2 before 1, and a pair filed by a plus step
        // gets 0, so the order of filing is not already the sorted order.
        d.link(a, b, 1, "2");
        d.link(a, q, 1, "1");
        int next = 0;
        for (const QString &step : std::as_const(steps)) {
            if (step == "+")
                d.link(b, d.add(QStringLiteral("/p/n%1").arg(next++)), 1, "0");
            else
                d.sortEdges(step == "S" ? SetS : step == "Q" ? SetQ : SetAll);
        }
        QString got;
        for (SetType s : std::as_const(d.sorted))
            got += s == SetS ? "S" : "Q";
        QCOMPARE(got, sorted);
        QVERIFY(d.bEdgeSorted);
        // The first list is checked where the last step sorted it or asked for both. In the row
        // ending with Q it is left out.
        if (sorted.endsWith('S') || steps.last() == "A") {
            QVERIFY(std::is_sorted(d.sEs.cbegin(), d.sEs.cend(), ModeCollection::before));
        }
    }

    void clearResetsIndexAndFlags()
    {
        ModeCollection d;
        Node *a = d.add("/p/a");
        Node *b = d.add("/p/b");
        d.link(a, b);
        d.sortEdges(SetAll);
        d.clearCollection();
        // Read before the collection goes out of scope, since its destructor clears once more; so
        // far the one explicit call is counted.
        QCOMPARE(d.nIndexCleared, 1);
        QVERIFY(d.index.isEmpty());
        QCOMPARE(d.nodeCount(SetAll), 0);
        QVERIFY(!d.isModified());
        d.sorted.clear();
        // Flags reset: a pair filed after the clear is sorted again even
        // where bEdgeSorted were set by a loader.
        d.link(d.add("/p/c"), d.add("/p/d"));
        d.bEdgeSorted = true;
        d.sortEdges(SetS);
        QCOMPARE(d.sorted, QList<SetType>{SetS});
    }

    // A completion that could not be stored stays beside its item for the
    // run, but only for the item as it was completed: once an edit changed
    // the item, comparisons take the item as it is, never the digests of
    // files it no longer lists.
    void keptCompletionServesOnlyTheItemItWasMadeOf_data()
    {
        QTest::addColumn<bool>("storable");
        QTest::newRow("kept beside") << false;
        QTest::newRow("stored") << true;
    }
    void keptCompletionServesOnlyTheItemItWasMadeOf()
    {
        QFETCH(bool, storable);
        CompletingCollection d;
        d.storable = storable;
        const QByteArray x(16, 'x');
        const QByteArray c(16, 'c');
        Node *item = d.addItem("/p/a", {"a.jpg", "b.jpg"}, {x});
        QVERIFY(item);
        // The run is declared before both holds and outlives them, and what was completed is still
        // there after the first hold has ended.
        const DataModeBase::CompletionRun run(d);
        {
            const DataModeBase::CompletionHold hold(d, {item});
        }
        QCOMPARE(d.comparedDigests(item), (QList<QByteArray>{c, c}));
        // An edit: the item now lists other files.
        NodeBinDir edited;
        d.copyNode(item, &edited);
        edited.lFileNames = {"a.jpg", "n.jpg", "o.jpg"};
        d.updateNode(item, &edited);
        // After the edit there are three names. A stored completion is part of the item, so its
        // two c digests stay; a kept one was made of two names, no longer matches, and the item's
        // single x is used.
        QCOMPARE(d.comparedDigests(item), storable ? (QList<QByteArray>{c, c}) : (QList<QByteArray>{x}));
        {
            const DataModeBase::CompletionHold hold(d, {item});
        }
        QCOMPARE(d.comparedDigests(item), (QList<QByteArray>{c, c, c}));
    }
};

QTEST_GUILESS_MAIN(TestDataModeBase)
#include "test_data_mode_base.moc"
