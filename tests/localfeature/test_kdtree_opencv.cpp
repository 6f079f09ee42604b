// The local-feature KD-trees: what the file/folder tree reads through the
// collection for each item class and how it fixes buckets (-1 as their key);
// the group tree's leaves with their own histograms, its sample filing,
// equal-histogram lookups and repeated keys in queries.
#include "app/IniMng.h"
#include "core/Data.h"
#include "core/NodeColorFile.h"
#include "core/NodeOpenCVDir.h"
#include "core/NodeOpenCVFile.h"
#include "core/NodeOpenCVGroup.h"
#include "localfeature/KDTreeOpenCV.h"
#include "localfeature/KDTreeOpenCV2.h"

#include <QSharedPointer>
#include <QtTest>

#include <memory>
#include <vector>

using NodePtr = QSharedPointer<Node>;
// Lets a test column hold the pointer in a QVariant; the macro has to stand outside any namespace.
// The pointer is shared because columns copy their values, and the node goes with the last copy.
Q_DECLARE_METATYPE(NodePtr)

namespace {

// Serves the tree's reads (copyNode) only; the items are the test's.
class Collection : public Data
{
public:
    // Both answers are fixed, so no pair can come from this class; a result in a test is the
    // tree's own doing.
    QList<Node *> candidatesOf(Node *) override { return {}; }
    bool isSimilar(Node *, Node *, QByteArray &) override { return false; }
};

// Histograms with different keys have nothing in common, which lets a test decide by the key alone
// how items differ.
FeatureOpenCV hist(int key, float v)
{
    FeatureOpenCV f;
    f.mHist.insert(key, v);
    return f;
}

// Owns the nodes while the trees are given plain pointers. The tests declare it before the tree,
// so the tree is destroyed first.
struct Items
{
    std::vector<std::unique_ptr<Node>> items;
    Node *file(const FeatureOpenCV &f)
    {
        // The size is read before the node is added, so ids and paths count from 0 and no two
        // nodes of one Items share an id.
        items.emplace_back(new NodeOpenCVFile(int(items.size()), QStringLiteral("/f/%1.jpg").arg(items.size()), f, 1));
        return items.back().get();
    }
    Node *group(const QList<FeatureOpenCV> &features)
    {
        // The names stay empty, as the group tree is fed with histograms and node pointers alone.
        items.emplace_back(new NodeOpenCVGroup(int(items.size()), QStringLiteral("/g/%1.zip").arg(items.size()),
                                               {}, features, 1));
        return items.back().get();
    }
};

// Keeps repeats and order as the tree gives them, so a test can count how often a node comes up.
QList<Node *> query(const KDTreeOpenCV2 &tree, Node *key, int levels = 1)
{
    QList<Node *> out;
    tree.candidates(key, out, levels, nullptr);
    return out;
}

} // namespace

class TestKDTreeOpenCV : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        IniMng::instance()->setDefaults();
        // Set after the defaults so that they cannot replace it. In the tests below a bucket then
        // holds ten entries, and the eleventh makes it split or become fixed.
        IniMng::instance()->setInt(KDTREE_NLEAF, 0);
    }
    // Drops the settings after each test, so a mode set by one does not reach the next.
    void cleanup() { IniMng::destroy(); }

    void fetchByExactClass_data();
    void fetchByExactClass();
    void emptyHistogramsFixWithMinusOne();
    void tenEmptyAndOneSplitThenFix();
    void groupLeavesPerHistogram();
    void groupEmptyLeavesGiveNoThreshold();
    void removeEqualTakesOneLeaf();
    void updateFilesTheSample_data();
    void updateFilesTheSample();
};

void TestKDTreeOpenCV::fetchByExactClass_data()
{
    QTest::addColumn<NodePtr>("item");
    QTest::addColumn<int>("key"); // the only key of the histogram read, -1 for none

    QTest::newRow("file") << NodePtr(new NodeOpenCVFile(1, "/a.jpg", hist(4, 1), 1)) << 4;
    QTest::newRow("folder: first") << NodePtr(new NodeOpenCVDir(1, "/d", {"a", "b"}, {hist(5, 1), hist(6, 1)}, 1)) << 5;
    QTest::newRow("group: first") << NodePtr(new NodeOpenCVGroup(1, "/g.zip", {}, {hist(7, 1), hist(8, 1)}, 1)) << 7;
    QTest::newRow("empty folder") << NodePtr(new NodeOpenCVDir(1, "/d", {"a"}, {}, 1)) << -1;
    QTest::newRow("another family") << NodePtr(new NodeColorFile(1, "/a.jpg", FeatureColor(), 1)) << -1;
}

void TestKDTreeOpenCV::fetchByExactClass()
{
    QFETCH(NodePtr, item);
    QFETCH(int, key);
    Collection data;
    // The other family's histogram gets a key too: if fetch read it by mistake, key 9 would show
    // up where no key is expected.
    if (auto *c = dynamic_cast<NodeColorFile *>(item.data()))
        c->featColor.mHist.insert(9, 1.0f);
    const FeatureOpenCV f = KDTreeOpenCVPolicy::fetch(item.data(), {}, &data);
    QCOMPARE(f.mHist.keys(), key < 0 ? QList<int>() : QList<int>{key});
}

void TestKDTreeOpenCV::emptyHistogramsFixWithMinusOne()
{
    Collection data;
    Items items;
    KDTreeOpenCV tree;
    // Ten items fill the bucket; the eleventh finds no key to split by and fixes it; the twelfth
    // shows that it still accepts items.
    for (int i = 0; i < 12; ++i)
        tree.insert(items.file(FeatureOpenCV()), &data);
    QCOMPARE(tree.root()->nType, int(KDT_BUCKET_FIXED));
    QCOMPARE(tree.root()->nDim, -1);
    QList<Node *> out;
    tree.candidates(items.items.front().get(), out, 1, nullptr);
    // Twelve items less the one asked for, which is not its own candidate.
    QCOMPARE(out.size(), 11); // a fixed bucket keeps taking items
}

void TestKDTreeOpenCV::tenEmptyAndOneSplitThenFix()
{
    Collection data;
    Items items;
    KDTreeOpenCV tree;
    // Ten items alone neither split nor fix the bucket; that is decided when the next one arrives.
    for (int i = 0; i < 10; ++i)
        tree.insert(items.file(FeatureOpenCV()), &data);
    Node *seven = items.file(hist(7, 0.5f));
    tree.insert(seven, &data);
    const KDTreeOpenCVNode *root = tree.root();
    QCOMPARE(root->nType, int(KDT_SPLIT));
    QCOMPARE(root->nDim, 7);
    // Midway between 0, which the empty histograms have for key 7, and 0.5.
    QCOMPARE(root->fThreshold, 0.25f);
    const auto *low = static_cast<KDTreeOpenCVNode *>(root->lChild.at(0));
    const auto *high = static_cast<KDTreeOpenCVNode *>(root->lChild.at(1));
    QCOMPARE(tree.bucketNodes(high), QList<Node *>{seven});
    QCOMPARE(low->lChild.size(), 10);
    // The eleventh entry of the low bucket, again without any key. The bucket is changed in place,
    // so the pointer low stays good.
    tree.insert(items.file(FeatureOpenCV()), &data);
    QCOMPARE(low->nType, int(KDT_BUCKET_FIXED));
    QCOMPARE(low->nDim, -1);
    QCOMPARE(tree.countBuckets(), 2);
}

void TestKDTreeOpenCV::groupLeavesPerHistogram()
{
    Items items;
    KDTreeOpenCV2 tree;
    Node *a = items.group({hist(1, 1), hist(2, 1), hist(3, 1), hist(4, 1)});
    Node *b = items.group({hist(1, 1), hist(2, 1)});
    tree.insertList(static_cast<NodeOpenCVGroup *>(a)->lFeatures, a);
    tree.insertList(static_cast<NodeOpenCVGroup *>(b)->lFeatures, b);
    QCOMPARE(tree.leavesOf(a).size(), 4);
    // Six leaves fit into the root bucket, which lists them in the order they were filed, one
    // entry for each histogram.
    QCOMPARE(tree.bucketKeys(tree.root()), (QList<Node *>{a, a, a, a, b, b}));
    // b once per leaf of it; never a itself.
    QCOMPARE(query(tree, a), (QList<Node *>{b, b}));
    QCOMPARE(query(tree, b), (QList<Node *>{a, a, a, a}));
    // An empty list adds nothing and does not clear what is filed either: b keeps its two leaves.
    tree.insertList(QList<FeatureOpenCV>(), b);
    QCOMPARE(tree.leavesOf(b).size(), 2);
}

void TestKDTreeOpenCV::groupEmptyLeavesGiveNoThreshold()
{
    Items items;
    KDTreeOpenCV2 tree;
    Node *g = items.group({});
    for (int i = 0; i < 10; ++i)
        tree.insert(FeatureOpenCV(), g);
    tree.insert(hist(3, 0.5f), g);
    // The file tree splits on the same eleven histograms at 0.25. Here the empty ones do not count
    // as 0 for key 3, so 0.5 is the only value, nothing can be divided and the bucket is fixed
    // with that key and value.
    QCOMPARE(tree.root()->nType, int(KDT_BUCKET_FIXED));
    QCOMPARE(tree.root()->nDim, 3);
    QCOMPARE(tree.root()->fThreshold, 0.5f);
}

void TestKDTreeOpenCV::removeEqualTakesOneLeaf()
{
    Items items;
    KDTreeOpenCV2 tree;
    Node *g = items.group({});
    tree.insert(hist(1, 1), g);
    tree.insert(hist(2, 1), g);
    // The same histogram a second time for the same node: two leaves, of which one removal may
    // take just one.
    tree.insert(hist(1, 1), g);
    QVERIFY(tree.containsEqual(hist(1, 1), g));
    // The key matches but the value does not, so equality covers the values as well.
    QVERIFY(!tree.containsEqual(hist(1, 0.5f), g));
    tree.removeEqual(hist(1, 1), g);
    QCOMPARE(tree.leavesOf(g).size(), 2);
    QVERIFY(tree.containsEqual(hist(1, 1), g));
    tree.removeEqual(hist(9, 1), g); // none equal: nothing
    QCOMPARE(tree.leavesOf(g).size(), 2);
    tree.removeEqual(hist(1, 1), g);
    QVERIFY(!tree.containsEqual(hist(1, 1), g));
    // A null node is answered with false.
    QVERIFY(!tree.containsEqual(hist(1, 1), nullptr));
}

void TestKDTreeOpenCV::updateFilesTheSample_data()
{
    QTest::addColumn<NodePtr>("item");
    QTest::addColumn<int>("mode");
    // Leaves expected after the first update, one for each histogram in the sample.
    QTest::addColumn<int>("leaves");

    // Seven different keys, so no two leaves of an item are equal.
    QList<FeatureOpenCV> seven;
    for (int i = 0; i < 7; ++i)
        seven.append(hist(i, 1));
    // BOUND2 takes two from each end, so 7 histograms give 4 leaves.
    QTest::newRow("group, BOUND2 of 7") << NodePtr(new NodeOpenCVGroup(1, "/g.zip", {}, seven, 1)) << 2 << 4;
    QTest::newRow("folder, FULL") << NodePtr(new NodeOpenCVDir(1, "/d", {}, seven, 1)) << 3 << 7;
    QTest::newRow("file") << NodePtr(new NodeOpenCVFile(1, "/a.jpg", hist(1, 1), 1)) << 1 << 1;
    // A damaged setting is read as BOUND2, as every path reads it.
    QTest::newRow("group, mode 0") << NodePtr(new NodeOpenCVGroup(1, "/g.zip", {}, seven, 1)) << 0 << 4;
    QTest::newRow("another family") << NodePtr(new NodeColorFile(1, "/a.jpg", FeatureColor(), 1)) << 3 << 0;
}

void TestKDTreeOpenCV::updateFilesTheSample()
{
    QFETCH(NodePtr, item);
    QFETCH(int, mode);
    QFETCH(int, leaves);
    // A collection of no view samples by the default entry.
    IniMng::instance()->setInt(GRP_SIM_TYPE_DEF, mode);
    Collection data;
    KDTreeOpenCV2 tree;
    // The first call answers true in every row, also for the other family, which files no leaf;
    // the second call is therefore checked only where leaves exist.
    QVERIFY(tree.update(item.data(), &data));
    QCOMPARE(tree.leavesOf(item.data()).size(), leaves);
    // Filed leaves descend where they are: nothing moves.
    if (leaves > 0)
        QVERIFY(!tree.update(item.data(), &data));
}

QTEST_GUILESS_MAIN(TestKDTreeOpenCV)
#include "test_kdtree_opencv.moc"
