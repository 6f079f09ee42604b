// The KD-tree over sparse histograms: bucket size, the choice of key and
// threshold, the fixed buckets, update, remove and the query walk; and the
// same tree with the local-feature policy (own histograms, empty ones out of
// the thresholds, -1 as the key of a fixed bucket).
#include "ColorFixture.h"

#include "color/DataColorFile.h"
#include "color/KDTreeColor.h"

#include <QtTest>

#include <memory>
#include <vector>

using namespace ColorFixture;

namespace {

// Items of a test, with their histograms; the collection only serves the
// tree's reads (the items are not filed in it).
struct Items
{
    DataColorFile data;
    std::vector<std::unique_ptr<NodeColorFile>> items;

    // The argument is built before push_back grows the vector, so ids and file names count from
    // zero: the first item is 0 with /x/0.png. Growth may move the unique_ptrs but not the nodes,
    // so the returned pointer holds as long as Items lives.
    Node *add(const FeatureColor &f)
    {
        items.push_back(std::unique_ptr<NodeColorFile>(
            fileItem(int(items.size()), QStringLiteral("/x/%1.png").arg(items.size()), f)));
        return items.back().get();
    }
    // Numbers follow the order of adding, so t.at(2) is the item made from the third value of a
    // test's list.
    Node *at(int i) const { return items.at(size_t(i)).get(); }
};

// With one level the answer is the rest of the item's own bucket, without the item. The null
// record means that no pair is held back, so repeating a query gives the same list.
QList<Node *> query(const KDTreeColor &tree, Node *n, int levels = 1)
{
    QList<Node *> out;
    tree.search(n, out, levels, nullptr);
    return out;
}

// A stand-in for the local-feature group tree: each leaf keeps its own
// histogram.
struct OwnHistogramPolicy
{
    using Key = int;
    using Payload = FeatureOpenCV;
    using Source = std::nullptr_t;
    using Hist = FeatureOpenCV;
    // The key a fixed bucket reports when no key varies among its leaves.
    static constexpr int kNoDim = -1;
    // Keeps an empty histogram from adding a zero to the values a threshold is chosen from.
    static constexpr bool kEmptyOutOfValues = true;
    // The histogram lies in the leaf itself, so the leaf's key and the source are ignored. That is
    // why these tests can pass nullptr as the source.
    static FeatureOpenCV fetch(int, const FeatureOpenCV &f, std::nullptr_t) { return f; }
};
using OwnTree = KDTree<OwnHistogramPolicy>;

FeatureOpenCV keypoints(int key, float v)
{
    FeatureOpenCV f;
    f.mHist.insert(key, v);
    return f;
}

} // namespace

class TestKDTree : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newTreeHasOneBucket();
    void bucketSize_data();
    void bucketSize();
    void fourItemsSplitOnTheVaryingKey();
    void lowestKeyWinsEqualVariance();
    void equalToThresholdGoesHigh();
    void identicalHistogramsFixTheBucket();
    void emptyHistogramsEndInAFixedBucket();
    void removeKeepsTheEmptyBucket();
    void updateMovesIntoTheBucketReached();
    void absentItems();
    void levelTwoListsTheHighSideFirst();
    void pairRecordReportsEachPairOnce();
    void ownHistogramTreeLeavesEmptyOnesOut();
    void ownHistogramTreeRemovesOneEqualLeaf();
};

void TestKDTree::init()
{
    // Qt calls this before each test function and each data row. Tests such as
    // identicalHistogramsFixTheBucket set no KDTREE_NLEAF themselves and count on ten leaves per
    // bucket.
    useSettings();
}

void TestKDTree::newTreeHasOneBucket()
{
    // Declared before the tree, so the tree, which hands out pointers to these nodes, is destroyed
    // before they are.
    Items t;
    KDTreeColor tree;
    QCOMPARE(tree.countBuckets(), 1);
    QCOMPARE(tree.buckets(), QList<KDTreeColorNode *>{tree.root()});
    Node *n = t.add(hist({{1, 1.0f}}));
    tree.insert(n, &t.data);
    QVERIFY(query(tree, n).isEmpty());
    QCOMPARE(tree.bucketNodes(tree.root()), QList<Node *>{n});
}

void TestKDTree::bucketSize_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("staysWhole");
    // With the setting at 0 the tree still takes ten leaves into a bucket.
    QTest::newRow("default 10") << 0 << 10;
    QTest::newRow("KDTREE_NLEAF 3") << 3 << 3;
}

void TestKDTree::bucketSize()
{
    QFETCH(int, setting);
    QFETCH(int, staysWhole);
    IniMng::instance()->setInt(KDTREE_NLEAF, setting);
    Items t;
    KDTreeColor tree;
    // The values 0, 0.1, 0.2 and so on differ, so the bucket stays whole because of its size and
    // not because it cannot be split. The extra leaf at 0.95 then splits it: the fourth leaf for a
    // setting of 3, the eleventh for the default.
    for (int i = 0; i < staysWhole; ++i)
        tree.insert(t.add(hist({{1, 0.1f * float(i)}})), &t.data);
    QCOMPARE(tree.root()->nType, int(KDT_BUCKET));
    QCOMPARE(tree.root()->lChild.size(), qsizetype(staysWhole));
    tree.insert(t.add(hist({{1, 0.95f}})), &t.data);
    QCOMPARE(tree.root()->nType, int(KDT_SPLIT));
    QCOMPARE(tree.countBuckets(), 2);
}

void TestKDTree::fourItemsSplitOnTheVaryingKey()
{
    IniMng::instance()->setInt(KDTREE_NLEAF, 3);
    Items t;
    KDTreeColor tree;
    // Key 2 is 0.5 in each item and cannot separate them. Key 5 takes 0.25 and 0.75, so the fourth
    // leaf splits the bucket there, at the midpoint 0.5.
    const float values[] = {0.25f, 0.75f, 0.25f, 0.75f};
    for (float v : values)
        tree.insert(t.add(hist({{2, 0.5f}, {5, v}})), &t.data);
    const KDTreeColorNode *root = tree.root();
    QCOMPARE(root->nType, int(KDT_SPLIT));
    QCOMPARE(root->nDim, 5);
    QCOMPARE(root->fThreshold, 0.5f);
    // A split has its low side at index 0 and its high side at index 1; the other tests rely on
    // these positions.
    QCOMPARE(root->lChild.size(), qsizetype(2));
    const auto *low = static_cast<KDTreeColorNode *>(root->lChild.at(0));
    const auto *high = static_cast<KDTreeColorNode *>(root->lChild.at(1));
    QVERIFY(low->bLow);
    QVERIFY(!high->bLow);
    QCOMPARE(tree.bucketNodes(low), (QList<Node *>{t.at(0), t.at(2)}));
    QCOMPARE(tree.bucketNodes(high), (QList<Node *>{t.at(1), t.at(3)}));
    QCOMPARE(tree.buckets(), (QList<KDTreeColorNode *>{const_cast<KDTreeColorNode *>(low),
                                                      const_cast<KDTreeColorNode *>(high)}));
    // A split node holds no leaves itself, and bucketNodes does not gather those of the buckets
    // below it.
    QVERIFY(tree.bucketNodes(root).isEmpty());
    QCOMPARE(query(tree, t.at(0)), QList<Node *>{t.at(2)});
}

void TestKDTree::lowestKeyWinsEqualVariance()
{
    IniMng::instance()->setInt(KDTREE_NLEAF, 3);
    Items t;
    KDTreeColor tree;
    // Keys 8 and 3 vary alike; key 3 is taken.
    const float values[] = {0.1f, 0.9f, 0.1f, 0.9f};
    for (float v : values)
        tree.insert(t.add(hist({{3, v}, {8, v}})), &t.data);
    QCOMPARE(tree.root()->nDim, 3);
}

void TestKDTree::equalToThresholdGoesHigh()
{
    IniMng::instance()->setInt(KDTREE_NLEAF, 3);
    Items t;
    KDTreeColor tree;
    const float values[] = {0.25f, 0.75f, 0.25f, 0.75f};
    for (float v : values)
        tree.insert(t.add(hist({{5, v}})), &t.data);
    QCOMPARE(tree.root()->fThreshold, 0.5f);
    // 0.25, 0.75 and their midpoint 0.5 are exact in binary, so this item really meets the
    // threshold and is not pushed to one side by rounding.
    Node *atThreshold = t.add(hist({{5, 0.5f}}));
    tree.insert(atThreshold, &t.data);
    const auto *high = static_cast<KDTreeColorNode *>(tree.root()->lChild.at(1));
    QVERIFY(tree.bucketNodes(high).contains(atThreshold));
}

void TestKDTree::identicalHistogramsFixTheBucket()
{
    Items t;
    KDTreeColor tree;
    // The eleventh leaf overfills the bucket, but no key varies, so there is nothing to split on
    // and the bucket is marked fixed. A fixed bucket has no size limit: the twelfth leaf goes in
    // as well.
    for (int i = 0; i < 11; ++i)
        tree.insert(t.add(hist({{4, 0.5f}, {9, 0.5f}})), &t.data);
    QCOMPARE(tree.root()->nType, int(KDT_BUCKET_FIXED));
    tree.insert(t.add(hist({{4, 0.5f}, {9, 0.5f}})), &t.data);
    QCOMPARE(tree.root()->nType, int(KDT_BUCKET_FIXED));
    QCOMPARE(tree.countBuckets(), 1);
    const QList<Node *> found = query(tree, t.at(5));
    QCOMPARE(found.size(), qsizetype(11));
    QVERIFY(!found.contains(t.at(5)));
}

void TestKDTree::emptyHistogramsEndInAFixedBucket()
{
    Items t;
    KDTreeColor tree;
    for (int i = 0; i < 10; ++i)
        tree.insert(t.add(FeatureColor()), &t.data);
    Node *coloured = t.add(hist({{7, 1.0f}}));
    tree.insert(coloured, &t.data);
    const KDTreeColorNode *root = tree.root();
    QCOMPARE(root->nType, int(KDT_SPLIT));
    QCOMPARE(root->nDim, 7);
    // A histogram without key 7 counts as 0 there. The distinct values are 0 and 1, and 0.5 lies
    // between them; a mean over all eleven leaves would be about 0.09.
    QCOMPARE(root->fThreshold, 0.5f);
    const auto *low = static_cast<KDTreeColorNode *>(root->lChild.at(0));
    const auto *high = static_cast<KDTreeColorNode *>(root->lChild.at(1));
    QCOMPARE(tree.bucketNodes(low).size(), qsizetype(10));
    QCOMPARE(tree.bucketNodes(high), QList<Node *>{coloured});
    // The low bucket is full with ten empty histograms. One more overfills it with no varying key,
    // so it becomes fixed.
    tree.insert(t.add(FeatureColor()), &t.data);
    QCOMPARE(low->nType, int(KDT_BUCKET_FIXED));
    QCOMPARE(low->nDim, 0); // the colour tree's key of a fixed bucket
    QCOMPARE(tree.bucketNodes(low).size(), qsizetype(11));
}

void TestKDTree::removeKeepsTheEmptyBucket()
{
    IniMng::instance()->setInt(KDTREE_NLEAF, 3);
    Items t;
    KDTreeColor tree;
    const float values[] = {0.25f, 0.75f, 0.25f, 0.75f};
    for (float v : values)
        tree.insert(t.add(hist({{5, v}})), &t.data);
    tree.remove(t.at(0));
    tree.remove(t.at(2));
    QVERIFY(!tree.contains(t.at(0)));
    QCOMPARE(tree.countBuckets(), 2);
    const auto *low = static_cast<KDTreeColorNode *>(tree.root()->lChild.at(0));
    QVERIFY(tree.bucketNodes(low).isEmpty());
    // 0.1 is below the threshold 0.5, so the walk from the root still ends in the emptied bucket,
    // which fills again without a new split.
    Node *again = t.add(hist({{5, 0.1f}}));
    tree.insert(again, &t.data);
    QCOMPARE(tree.bucketNodes(low), QList<Node *>{again});
}

void TestKDTree::updateMovesIntoTheBucketReached()
{
    IniMng::instance()->setInt(KDTREE_NLEAF, 3);
    Items t;
    KDTreeColor tree;
    // The fourth item splits the tree at 0.5. The last two also go high, which makes four leaves
    // of 0.75 where three are allowed, while the low side keeps t.at(0) and t.at(2).
    const float values[] = {0.25f, 0.75f, 0.25f, 0.75f, 0.75f, 0.75f};
    for (float v : values)
        tree.insert(t.add(hist({{5, v}})), &t.data);
    auto *low = static_cast<KDTreeColorNode *>(tree.root()->lChild.at(0));
    const auto *high = static_cast<KDTreeColorNode *>(tree.root()->lChild.at(1));
    QCOMPARE(high->nType, int(KDT_BUCKET_FIXED)); // four equal values
    QCOMPARE(low->nType, int(KDT_BUCKET));

    // Unchanged: nothing moves, false.
    QVERIFY(!tree.update(t.at(0), &t.data));

    // Into the ordinary low bucket: true, and the leaf moves there, so its
    // candidates are its new neighbours.
    static_cast<NodeColorFile *>(t.at(1))->featColor = hist({{5, 0.1f}});
    // Writing featColor does not touch the tree: the leaf stays in its old bucket until update
    // reads the new histogram and walks down again. The moved leaf is appended, so it comes last
    // in the low bucket.
    QVERIFY(tree.update(t.at(1), &t.data));
    QVERIFY(!tree.bucketNodes(high).contains(t.at(1)));
    QCOMPARE(tree.bucketNodes(low), (QList<Node *>{t.at(0), t.at(2), t.at(1)}));
    QCOMPARE(query(tree, t.at(1)), (QList<Node *>{t.at(0), t.at(2)}));

    // A fourth leaf overfills the low bucket, which splits as on an insert.
    static_cast<NodeColorFile *>(t.at(3))->featColor = hist({{5, 0.4f}});
    // 0.4 is below 0.5, so the low bucket would hold 0.25, 0.25, 0.1 and 0.4, one leaf more than
    // the three allowed.
    QVERIFY(tree.update(t.at(3), &t.data));
    QCOMPARE(low->nType, int(KDT_SPLIT));
    QVERIFY(!tree.bucketNodes(high).contains(t.at(3)));
    QVERIFY(!tree.update(t.at(3), &t.data));

    // Into the fixed high bucket: true, and the leaf moves.
    static_cast<NodeColorFile *>(t.at(0))->featColor = hist({{5, 0.75f}});
    QVERIFY(tree.update(t.at(0), &t.data));
    QVERIFY(tree.bucketNodes(high).contains(t.at(0)));
    // The high bucket has lost t.at(1) and t.at(3) to the earlier updates, so two of its first
    // four leaves are left as neighbours.
    QCOMPARE(query(tree, t.at(0)), (QList<Node *>{t.at(4), t.at(5)}));
}

void TestKDTree::absentItems()
{
    Items t;
    KDTreeColor tree;
    Node *n = t.add(hist({{1, 1.0f}}));
    QVERIFY(query(tree, n).isEmpty());
    tree.remove(n); // nothing to do
    QVERIFY(!tree.contains(n));
    QVERIFY(tree.update(n, &t.data)); // inserted
    QVERIFY(tree.contains(n));
    QVERIFY(!tree.update(n, &t.data));
}

void TestKDTree::levelTwoListsTheHighSideFirst()
{
    IniMng::instance()->setInt(KDTREE_NLEAF, 3);
    Items t;
    KDTreeColor tree;
    const float values[] = {0.25f, 0.75f, 0.25f, 0.75f};
    for (float v : values)
        tree.insert(t.add(hist({{5, v}})), &t.data);
    // Two levels reach from the low bucket up to the root. The high side comes first with items 1
    // and 3, then the item's own bucket with item 2. Nine levels give the same list, since there
    // is nothing above the root.
    QCOMPARE(query(tree, t.at(0), 2), (QList<Node *>{t.at(1), t.at(3), t.at(2)}));
    QCOMPARE(query(tree, t.at(0), 9), (QList<Node *>{t.at(1), t.at(3), t.at(2)}));
    QVERIFY(query(tree, t.at(0), 0).isEmpty());
}

void TestKDTree::pairRecordReportsEachPairOnce()
{
    Items t;
    KDTreeColor tree;
    for (int i = 0; i < 3; ++i)
        tree.insert(t.add(hist({{1, 1.0f}})), &t.data);
    KDTreeColor::PairRecord pairs;
    QList<Node *> out;
    tree.search(t.at(0), out, 1, &pairs);
    QCOMPARE(out, (QList<Node *>{t.at(1), t.at(2)}));
    // The list still holds two items from the call before, so its being empty afterwards also
    // shows that search starts the list anew.
    tree.search(t.at(0), out, 1, &pairs);
    QVERIFY(out.isEmpty());
    tree.search(t.at(1), out, 1, &pairs);
    QCOMPARE(out, QList<Node *>{t.at(2)}); // (0, 1) was reported already
}

void TestKDTree::ownHistogramTreeLeavesEmptyOnesOut()
{
    OwnTree tree(10);
    for (int i = 0; i < 10; ++i)
        tree.insertLeaf(i, FeatureOpenCV(), nullptr);
    // The colour tree splits in the like case, at 0.5 between 0 and 1. Here the empty leaves add
    // no value, so 0.5 stands alone and the bucket is fixed, yet key and threshold are still
    // recorded.
    tree.insertLeaf(10, keypoints(3, 0.5f), nullptr);
    // Key 3 varies, but only one value enters the threshold list.
    QCOMPARE(tree.root()->nType, int(KDT_BUCKET_FIXED));
    QCOMPARE(tree.root()->nDim, 3);
    QCOMPARE(tree.root()->fThreshold, 0.5f);

    OwnTree empty(10);
    for (int i = 0; i < 11; ++i)
        empty.insertLeaf(i, FeatureOpenCV(), nullptr);
    QCOMPARE(empty.root()->nType, int(KDT_BUCKET_FIXED));
    QCOMPARE(empty.root()->nDim, -1);
}

void TestKDTree::ownHistogramTreeRemovesOneEqualLeaf()
{
    OwnTree tree(10);
    const FeatureOpenCV f = keypoints(2, 1.0f);
    tree.insertLeaf(1, f, nullptr);
    tree.insertLeaf(1, f, nullptr);
    tree.insertLeaf(2, f, nullptr);
    // Leaves of one key are told apart by their histograms. Both leaves of key 1 match here, so
    // removeLeafIf must stop after the first for one to be left.
    auto equal = [&](const FeatureOpenCV &leaf) { return leaf == f; };
    QVERIFY(tree.removeLeafIf(1, equal));
    QVERIFY(tree.anyLeafOf(1, equal));
    QCOMPARE(tree.leavesOf(1).size(), qsizetype(1));
    // A key with several leaves may come back once per leaf met.
    tree.insertLeaf(1, keypoints(2, 1.0f), nullptr);
    QList<int> out;
    tree.search(2, out, 1, nullptr);
    QCOMPARE(out, (QList<int>{1, 1}));
}

// No widget is made here, so a core application is enough.
QTEST_GUILESS_MAIN(TestKDTree)
#include "test_kdtree.moc"
