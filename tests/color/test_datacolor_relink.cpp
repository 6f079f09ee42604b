// Re-linking a colour folder item after a file edit: an edit that keeps the
// item's first histogram (the tree's key) keeps its pairs and gives them new
// texts; one that moves the item into another tree bucket replaces them by
// one pair per bucket neighbour, keeping the pairs whose level the user
// raised. Histograms are made directly, so the buckets are known: with two
// leaves per bucket, folders keyed by X share one bucket and three keyed by Y
// fill a bucket that cannot split (equal keys) and so takes a moved item in.
#include "ColorEditFixture.h"

#include "app/ProgramDir.h"
#include "core/Edge.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ColorFixture;

namespace {

const FeatureColor kX = hist({{1, 1.0f}});
const FeatureColor kY = hist({{2, 1.0f}});

// The bucket holding the item's leaf, or null.
const KDTreeColorElem *bucketOf(const KDTreeColor &tree, Node *item)
{
    const QList<KDTreeColorLeaf *> leaves = tree.leavesOf(item);
    return leaves.size() == 1 ? leaves.first()->pParent : nullptr;
}

} // namespace

class TestDataColorRelink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void relinkAfterFileDelete_data();
    void relinkAfterFileDelete();

private:
    EditPlace place;
};

void TestDataColorRelink::init()
{
    QVERIFY(place.make());
    IniMng::instance()->setInt(KDTREE_NLEAF, 2);
}

void TestDataColorRelink::relinkAfterFileDelete_data()
{
    // A lists 00.png (X) and 01.png (Y); B holds X; C, D and E hold Y.
    // Deleting 00.png keys A by Y (another bucket), deleting 01.png keeps X.
    // Pairs: partner and level; results: partner, text, level, and whether
    // the pair object is the one from before.
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QStringList>("expected");
    for (bool plain : {true, false}) {
        const QString k = plain ? "plain: " : "full: ";
        QTest::newRow(qPrintable(k + "another bucket, raised pairs kept"))
            << plain << "00.png" << QStringList{"B 2", "C 1", "D 2"}
            << QStringList{"B 0.00/0.00 L2 old", "C 1.00/1.00 L1 new", "D 1.00/1.00 L2 old",
                           "E 1.00/1.00 L1 new"};
        QTest::newRow(qPrintable(k + "another bucket, default pairs replaced"))
            << plain << "00.png" << QStringList{"B 1", "C 1"}
            << QStringList{"C 1.00/1.00 L1 new", "D 1.00/1.00 L1 new", "E 1.00/1.00 L1 new"};
        QTest::newRow(qPrintable(k + "another bucket, no pairs before"))
            << plain << "00.png" << QStringList{}
            << QStringList{"C 1.00/1.00 L1 new", "D 1.00/1.00 L1 new", "E 1.00/1.00 L1 new"};
        QTest::newRow(qPrintable(k + "same bucket, new texts"))
            << plain << "01.png" << QStringList{"B 1", "C 1", "D 2"}
            << QStringList{"B 1.00/1.00 L1 old", "C 0.00/0.00 L1 old", "D 0.00/0.00 L2 old"};
    }
}

void TestDataColorRelink::relinkAfterFileDelete()
{
    QFETCH(bool, plain);
    QFETCH(QString, deleted);
    QFETCH(QStringList, pairs);
    QFETCH(QStringList, expected);
    const std::unique_ptr<Coll> c = makeColl(plain ? KindPlain : KindFull);
    DataColorDir &data = c->dir();

    const QList<QPair<QString, QList<FeatureColor>>> folders{
        {"A", {kX, kY}}, {"B", {kX}}, {"C", {kY}}, {"D", {kY}}, {"E", {kY}}};
    QMap<QString, Node *> items;
    for (const auto &f : folders) {
        const QString path = place.base + "/" + f.first;
        NodeColorDir *item = dirItem(data.newNodeId(), path, f.second);
        QVERIFY(QDir().mkpath(path));
        for (const QString &name : item->lFileNames) {
            QFile file(path + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(data.addNode(item, SetS));
        items.insert(f.first, item);
    }
    Node *a = items.value("A");
    const KDTreeColor &tree = c->tree();
    const KDTreeColorElem *xBucket = bucketOf(tree, a);
    const KDTreeColorElem *yBucket = bucketOf(tree, items.value("C"));
    QVERIFY(xBucket && yBucket && xBucket != yBucket);
    QCOMPARE(bucketOf(tree, items.value("B")), xBucket);
    QCOMPARE(bucketOf(tree, items.value("E")), yBucket);
    QCOMPARE(static_cast<const KDTreeColorNode *>(yBucket)->nType, int(KDT_BUCKET_FIXED));

    QMap<QString, Edge *> before;
    for (const QString &p : pairs) {
        const QStringList parts = p.split(' ');
        Edge *e = data.compareAndLink(a, items.value(parts.at(0)), true);
        QVERIFY(e);
        e->cLevel = qint8(parts.at(1).toInt());
        before.insert(parts.at(0), e);
    }
    // A pair A is not part of stays as it is.
    Edge *other = data.compareAndLink(items.value("B"), items.value("C"), true);
    QVERIFY(other);
    const QByteArray otherText = other->baValue;
    data.sortEdges(SetAll);
    c->modified() = false;

    QString dustPath;
    QVERIFY(data.deleteFile(a, deleted, dustPath));

    QStringList got;
    int atOne = 0;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        if (it.value() == a)
            continue;
        Edge *e = data.findEdge(a, it.value());
        if (!e)
            continue;
        QCOMPARE(data.findEdge(it.value(), a), e);
        QVERIFY(data.containsEdge(e, SetS));
        got.append(QStringLiteral("%1 %2 L%3 %4")
                       .arg(it.key(), QString::fromLatin1(e->baValue))
                       .arg(int(quint8(e->cLevel)))
                       .arg(before.value(it.key()) == e ? "old" : "new"));
        if (e->baValue.startsWith("1.00"))
            ++atOne;
    }
    QCOMPARE(got, expected);
    // One pair per partner: nothing else is filed under A.
    QCOMPARE(data.neighbourNodes(a, SetS).size(), expected.size());
    QCOMPARE(data.edgeCount(SetAll), int(expected.size()) + 1);
    QCOMPARE(data.findEdge(items.value("B"), items.value("C")), other);
    QCOMPARE(other->baValue, otherText);
    QVERIFY(c->modified());
    QVERIFY(!c->edgeSorted());
    // The pair list is sorted anew before it is counted.
    QCOMPARE(data.countEdgesAtLeast(1.0f, SetS), atOne);
    const bool moved = deleted == "00.png";
    QCOMPARE(bucketOf(tree, a), moved ? yBucket : xBucket);
}

QTEST_GUILESS_MAIN(TestDataColorRelink)
#include "test_datacolor_relink.moc"
