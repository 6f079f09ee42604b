// The local-feature collections' comparisons, links, counting, candidates,
// header and locked pair writes, on items made from hand-made histograms.
#include "OpenCVFixture.h"

#include "core/Edge.h"
#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVFile.h"
#include "localfeature/DataOpenCVGroup.h"

#include <QBuffer>
#include <QSet>
#include <QtTest>

using namespace OpenCVFixture;

// The expected texts can be worked out by hand: two histograms score the sum, over their shared
// keys, of the smaller weight, capped at 1. Folder and group texts are then built from the best
// pairing of their images.
class TestDataOpenCV : public QObject
{
    Q_OBJECT

private slots:
    // IniMng is one shared instance and several tests change it. Qt Test calls init before each
    // test function and each data row, so the fixture's values are put back in between.
    void init() { useSettings(); }

    void folderScore_data();
    void folderScore();
    void folderWithoutHistograms();
    void plainFirstImage();
    void groupSimilarity_data();
    void groupSimilarity();
    void groupWithoutHistograms();
    void fileCapped_data();
    void fileCapped();
    void countEdgesAtLeast_data();
    void countEdgesAtLeast();
    void candidateNodesNextNeverRepeats();
    void candidateNodesNextCut();
    void groupCandidatesOnce_data();
    void groupCandidatesOnce();
    void header();
    void headerOutOfRange();
    void lockedPairWrites();
};

// The text is the matched total divided by the smaller image count, then by the larger. Three
// images against two of them match twice: 2/2 = 1.00 and 2/3 = 0.67. The first number decides the
// link in these rows, so 1.00/0.67 links and 0.50/0.50 does not.
void TestDataOpenCV::folderScore_data()
{
    QTest::addColumn<QList<int>>("a");
    QTest::addColumn<QList<int>>("b");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("linked");

    QTest::newRow("same three") << QList<int>{1, 2, 3} << QList<int>{1, 2, 3} << QByteArray("1.00/1.00") << true;
    QTest::newRow("three and two of them") << QList<int>{1, 2, 3} << QList<int>{3, 1} << QByteArray("1.00/0.67") << true;
    QTest::newRow("nothing shared") << QList<int>{1, 2} << QList<int>{5, 6, 7} << QByteArray("0.00/0.00") << false;
    QTest::newRow("one of two") << QList<int>{1, 2} << QList<int>{1, 9} << QByteArray("0.50/0.50") << false;
    // Each cross pair shares only key 0 with weight 0.5, so whichever way they are paired two
    // matches total 1.0: 1.0/2 = 0.50 and 1.0/3 = 0.33.
    QTest::newRow("all ties") << QList<int>{-2, -2} << QList<int>{-3, -3, -3} << QByteArray("0.50/0.33") << false;
    // The image without a histogram matches nothing but still counts in the folder's size, hence
    // 1/2 and not 1/1.
    QTest::newRow("empty histogram takes part") << QList<int>{1, -1} << QList<int>{1, 2} << QByteArray("0.50/0.50") << false;
}

void TestDataOpenCV::folderScore()
{
    QFETCH(QList<int>, a);
    QFETCH(QList<int>, b);
    QFETCH(QByteArray, text);
    QFETCH(bool, linked);
    DataOpenCVDirFull data;
    // Key -2 and -3: two halves, one of them shared (every pair scores 0.5).
    auto lists = [](const QList<int> &keys) {
        // images() makes an empty histogram of every negative key; the loop then replaces those
        // below -1, so -1 alone stays empty.
        QList<FeatureOpenCV> out = images(keys);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (keys.at(i) < -1)
                out[i] = hist({{0, 0.5f}, {-keys.at(i), 0.5f}});
        }
        return out;
    };
    Node *x = dirItem(1, lists(a));
    Node *y = dirItem(2, lists(b));
    QVERIFY(data.addNode(x, SetS));
    QVERIFY(data.addNode(y, SetS));
    float s1 = -1, s2 = -1;
    QCOMPARE(data.compareDirs(x, y, &s1, &s2), text);
    // Both scores divide the same total, s2 by the larger count, so s2 can never exceed s1.
    QVERIFY(s1 <= 1.0f && s2 <= s1);
    QCOMPARE(data.compareAndLink(x, y, false) != nullptr, linked);
    QCOMPARE(data.edgeCount(SetS), linked ? 1 : 0);
}

void TestDataOpenCV::folderWithoutHistograms()
{
    DataOpenCVDirFull data;
    // Two names but no histograms: the score has to depend on the histograms held, not on the
    // number of names.
    Node *empty = new NodeOpenCVDir(1, "/nowhere/e", namesFor(2), {}, 1);
    Node *full = dirItem(2, images({1, 2, 3}));
    data.addNode(empty, SetS);
    data.addNode(full, SetS);
    float s1 = -1;
    // The second output is passed as null here, so a caller may ask for just one of the scores.
    QCOMPARE(data.compareDirs(empty, full, &s1, nullptr), QByteArray("0.00/0.00"));
    QCOMPARE(s1, 0.0f);
    QByteArray text;
    QVERIFY(!data.isSimilar(empty, full, text));
    QVERIFY(!data.compareAndLink(empty, full, false));
    // Forced, the pair is made with the score of nothing: it sorts last.
    Edge *e = data.compareAndLink(empty, full, true);
    QVERIFY(e);
    QCOMPARE(e->baValue, QByteArray("0.00/0.00"));
    // The forced pair exists, yet its 0.00 keeps it out of a count that starts at 0.1.
    QCOMPARE(data.countEdgesAtLeast(0.1f, SetS), 0);
}

void TestDataOpenCV::plainFirstImage()
{
    IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, true);
    DataOpenCVDirPlain data;
    // Equal first images, the second image of the small folder unlike any:
    // linked by the first images, the pair carries the full folder text.
    Node *x = dirItem(1, images({1, 2}));
    Node *y = dirItem(2, images({1, 5, 6, 7, 8}));
    data.addNode(x, SetS);
    data.addNode(y, SetS);
    float v = -1;
    QCOMPARE(data.compareFirstFeature(x, y, &v), QByteArray("1.00"));
    QCOMPARE(v, 1.0f);
    Edge *e = data.compareAndLink(x, y, false);
    QVERIFY(e);
    // One image of x is found in y: 1/2 = 0.50 of the small folder and 1/5 = 0.20 of the large
    // one. The 0.50 alone would not link them.
    QCOMPARE(e->baValue, QByteArray("0.50/0.20"));
    // Without any histogram the first-image score is 0, never similar.
    Node *none = new NodeOpenCVDir(3, "/nowhere/n", namesFor(1), {}, 1);
    data.addNode(none, SetS);
    QCOMPARE(data.compareFirstFeature(none, x, &v), QByteArray("0.00"));
}

// The three numbers are the share of the smaller group's images whose match reaches the validity
// limit (0.8 in the fixture), the matched total over the smaller count, and the same total over
// the larger count. For 3 images found among 5 that gives 3/3, 3/3 and 3/5.
void TestDataOpenCV::groupSimilarity_data()
{
    QTest::addColumn<QList<FeatureOpenCV>>("a");
    QTest::addColumn<QList<FeatureOpenCV>>("b");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("linked");

    const FeatureOpenCV near = hist({{1, 0.85f}, {2, 0.15f}});
    const FeatureOpenCV low = hist({{3, 0.35f}, {4, 0.65f}});
    const FeatureOpenCV lowB = hist({{3, 0.35f}, {5, 0.65f}});
    QTest::newRow("3 of 5 identical") << images({1, 2, 3}) << images({7, 3, 1, 8, 2}) << QByteArray("1.00/1.00/0.60")
                                      << true;
    // image(1) meets near at 0.85, which is valid, and low meets a lowB at 0.35, which is not. So
    // 1/2 = 0.50, then (0.85 + 0.35)/2 = 0.60 and 1.20/4 = 0.30.
    QTest::newRow("one match of 2 among 4")
        << QList<FeatureOpenCV>{image(1), low} << QList<FeatureOpenCV>{near, lowB, lowB, lowB}
        << QByteArray("0.50/0.60/0.30") << true;
    // Both pairs score 0.35, below the validity limit: the first number is 0 although the averages
    // are not, and no link is made.
    QTest::newRow("no match") << QList<FeatureOpenCV>{low, low} << QList<FeatureOpenCV>{lowB, lowB}
                              << QByteArray("0.00/0.35/0.35") << false;
}

void TestDataOpenCV::groupSimilarity()
{
    QFETCH(QList<FeatureOpenCV>, a);
    QFETCH(QList<FeatureOpenCV>, b);
    QFETCH(QByteArray, text);
    QFETCH(bool, linked);
    DataOpenCVGroup data;
    Node *x = groupItem(1, a);
    Node *y = groupItem(2, b);
    QVERIFY(data.addNode(x, SetS));
    QVERIFY(data.addNode(y, SetS));
    float r1 = -1, r2 = -1, r3 = -1;
    QCOMPARE(data.groupSimilarityLocked(x, y, &r1, &r2, &r3), text);
    // r2 and r3 share one total, so r3 stays at or below r2. r1 counts valid matches and may lie
    // on either side of r2, so it is only held to 1.
    QVERIFY(r1 <= 1.0f && r2 <= 1.0f && r3 <= r2);
    QCOMPARE(data.compareAndLink(x, y, false) != nullptr, linked);
    // Outside the own items: no text, nothing written.
    Node *stranger = groupItem(3, a);
    // -2 is no possible score, so finding it unchanged proves that the refused call wrote nothing.
    float untouched = -2;
    QCOMPARE(data.groupSimilarityLocked(x, stranger, &untouched, nullptr, nullptr), QByteArray());
    QCOMPARE(untouched, -2.0f);
    // Never added to the collection, so the test itself has to free it.
    delete stranger;
}

void TestDataOpenCV::groupWithoutHistograms()
{
    DataOpenCVGroup data;
    // With no images the smaller count is 0, and the text must still come out as plain zeros.
    Node *empty = new NodeOpenCVGroup(1, "/nowhere/e.zip", {}, {}, 1);
    Node *full = groupItem(2, images({1, 2}));
    data.addNode(empty, SetS);
    data.addNode(full, SetS);
    QCOMPARE(data.groupSimilarityLocked(empty, full, nullptr, nullptr, nullptr), QByteArray("0.00/0.00/0.00"));
    QByteArray text;
    QVERIFY(!data.isSimilar(empty, full, text));
}

void TestDataOpenCV::fileCapped_data()
{
    QTest::addColumn<FeatureOpenCV>("a");
    QTest::addColumn<FeatureOpenCV>("b");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("linked");

    // The shared weights add up to 1.4, which must be capped to 1.00 in both the text and the
    // returned score.
    QTest::newRow("sum above 1") << hist({{1, 0.7f}, {2, 0.7f}}) << hist({{1, 0.7f}, {2, 0.7f}}) << QByteArray("1.00") << true;
    // Only key 1 is shared, giving exactly the limit of 0.7: the limit itself links, and the next
    // row's 0.60 does not.
    QTest::newRow("at the limit") << hist({{1, 0.7f}, {2, 0.3f}}) << hist({{1, 0.7f}, {3, 0.3f}}) << QByteArray("0.70") << true;
    QTest::newRow("below") << hist({{1, 0.6f}, {2, 0.4f}}) << hist({{1, 0.6f}, {3, 0.4f}}) << QByteArray("0.60") << false;
    QTest::newRow("no keypoints") << FeatureOpenCV() << image(1) << QByteArray("0.00") << false;
}

void TestDataOpenCV::fileCapped()
{
    QFETCH(FeatureOpenCV, a);
    QFETCH(FeatureOpenCV, b);
    QFETCH(QByteArray, text);
    QFETCH(bool, linked);
    DataOpenCVFile data;
    Node *x = fileItem(1, a);
    Node *y = fileItem(2, b);
    data.addNode(x, SetS);
    data.addNode(y, SetS);
    float s = -1;
    QCOMPARE(data.compareFiles(x, y, &s), text);
    QVERIFY(s <= 1.0f);
    QCOMPARE(data.compareAndLink(x, y, false) != nullptr, linked);
}

void TestDataOpenCV::countEdgesAtLeast_data()
{
    QTest::addColumn<bool>("folders");
    QTest::addColumn<QList<QByteArray>>("texts");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("count");

    // Folder pairs are counted by their first number alone, and the bound is inclusive: 0.80/0.72
    // and 0.95/0.90 count, 0.79/0.79 does not. A low second number, as in 0.80/0.10 below, makes
    // no difference.
    QTest::newRow("folders, two of three") << true << QList<QByteArray>{"0.80/0.72", "0.95/0.90", "0.79/0.79"} << 0.8f << 2;
    QTest::newRow("folders, none") << true << QList<QByteArray>{} << 0.8f << 0;
    QTest::newRow("folders, all below") << true << QList<QByteArray>{"0.50/0.50", "0.79/0.10"} << 0.8f << 0;
    QTest::newRow("folders, all above") << true << QList<QByteArray>{"0.80/0.10", "0.99/0.99"} << 0.8f << 2;
    // The texts are not in score order, so the count must not depend on the order in which the
    // pairs were added.
    QTest::newRow("files, three of four") << false << QList<QByteArray>{"0.75", "0.95", "0.80", "0.85"} << 0.8f << 3;
    QTest::newRow("files, none") << false << QList<QByteArray>{} << 0.8f << 0;
}

void TestDataOpenCV::countEdgesAtLeast()
{
    QFETCH(bool, folders);
    QFETCH(QList<QByteArray>, texts);
    QFETCH(float, value);
    QFETCH(int, count);
    std::unique_ptr<DataHistogram<KDTreeOpenCV>> data;
    if (folders)
        data = std::make_unique<DataOpenCVDirFull>();
    else
        data = std::make_unique<DataOpenCVFile>();
    QList<Node *> items;
    // One item more than there are texts, so pair i can join items i and i + 1 and no two texts
    // fall on the same pair. Without texts there is a single item and no pair.
    for (int i = 0; i <= texts.size(); ++i) {
        items.append(folders ? static_cast<Node *>(dirItem(i, images({i}))) : fileItem(i, image(i)));
        data->addNode(items.last(), SetS);
    }
    // Edges are added directly with the row's text; comparing the items would give their real
    // scores instead.
    for (int i = 0; i < texts.size(); ++i)
        data->addEdge(items.at(i), items.at(i + 1), new Edge(i, texts.at(i), 1));
    QCOMPARE(data->countEdgesAtLeast(value, SetS), count);
    // The pairs were counted in SetS, so asking for set 5 must give 0.
    QCOMPARE(data->countEdgesAtLeast(value, 5), 0);
}

void TestDataOpenCV::candidateNodesNextNeverRepeats()
{
    // Small limits on 16 items, so that one call cannot offer every partner and the search has to
    // go on over several rounds.
    IniMng::instance()->setInt(KDTREE_NLEAF, 2);
    IniMng::instance()->setInt(NE_MAX, 2);
    DataOpenCVFile data;
    QList<Node *> items;
    for (int i = 0; i < 16; ++i) {
        // The weights sum to 1 and shift from the first key to the second as i grows: item 5 has
        // 0.75 on key 1 and 0.25 on key 11. Items are thus related without being alike.
        items.append(fileItem(i, hist({{i % 4, 1.0f - 0.05f * i}, {10 + i / 4, 0.05f * i}})));
        data.addNode(items.last(), SetS);
    }
    // Carries what was already offered from one call to the next; the same record must be passed
    // each round, or partners could come back.
    DataOpenCVFile::PairRecord done;
    QSet<Node *> seen;
    QList<Node *> out;
    int rounds = 0;
    do {
        data.candidateNodesNext(items.first(), out, &done);
        QVERIFY(out.size() <= 2);
        for (Node *n : std::as_const(out)) {
            QVERIFY2(!seen.contains(n), "a partner offered twice");
            QVERIFY(n != items.first());
            seen.insert(n);
        }
        // Without repeats the 15 possible partners allow at most 15 filled rounds and an empty
        // one, so reaching 40 means that the search does not end.
        QVERIFY(++rounds < 40);
    } while (!out.isEmpty());
    // Not all 15 are required, since partners cut off by the limit are not offered later. The
    // check does rule out a search that ends at once.
    QVERIFY(seen.size() >= 2);
}

void TestDataOpenCV::candidateNodesNextCut()
{
    IniMng::instance()->setInt(NE_MAX, 3);
    DataOpenCVFile data;
    QList<Node *> items;
    for (int i = 0; i < 6; ++i) { // one bucket: all alike
        items.append(fileItem(i, image(1)));
        data.addNode(items.last(), SetS);
    }
    DataOpenCVFile::PairRecord done;
    QList<Node *> out;
    // Item 0 has five equally good partners and the limit lets three through.
    data.candidateNodesNext(items.first(), out, &done);
    QCOMPARE(out.size(), 3);
    data.candidateNodesNext(items.first(), out, &done);
    QVERIFY(out.isEmpty()); // the two cut off are never offered
}

void TestDataOpenCV::groupCandidatesOnce_data()
{
    QTest::addColumn<bool>("widening");
    QTest::newRow("own bucket") << false;
    QTest::newRow("widening query") << true;
}

// Groups have a leaf per image: a partner with three alike images is still
// one candidate, and linking each candidate (as an undone delete does) gives
// one pair.
void TestDataOpenCV::groupCandidatesOnce()
{
    QFETCH(bool, widening);
    DataOpenCVGroup data;
    // Each group has three leaves with the same histogram, so a search by leaf meets b several
    // times, and a's own leaves as well.
    Node *a = groupItem(1, images({1, 1, 1}));
    Node *b = groupItem(2, images({1, 1, 1}));
    QVERIFY(data.addNode(a, SetS));
    QVERIFY(data.addNode(b, SetS));
    QList<Node *> out;
    if (widening) {
        DataOpenCVGroup::PairRecord done;
        data.candidateNodesNext(a, out, &done);
    } else {
        out = data.candidatesOf(a);
    }
    // Comparing the whole list checks both rules at once: b appears once, and a is not its own
    // candidate.
    QCOMPARE(out, QList<Node *>{b});
    // Ordering the two by address passes a pair the same way round whichever item the search began
    // from.
    for (Node *m : std::as_const(out))
        data.compareAndLink(std::min(a, m), std::max(a, m), false);
    QCOMPARE(data.edgeCount(SetAll), 1);
}

void TestDataOpenCV::header()
{
    IniMng *ini = IniMng::instance();
    // The list has one limit per cache number and all start equal, so a changed entry shows
    // exactly which one the reader wrote.
    ini->setDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST, {0.7, 0.7, 0.7});
    ini->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.65);
    QByteArray bytes;
    {
        DataOpenCVDirFull source;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Writer and reader must set the same stream version, because it determines how Qt types
        // are encoded.
        out.setVersion(QDataStream::Qt_4_8);
        source.writeHeader(out);
    }
    // Moves the setting away from the written 0.65, so the value checked below can only come from
    // the header.
    ini->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.7);
    DataOpenCVGroup target;
    target.setCacheNumber(1);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    target.readHeader(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // Nothing may be left over: a folder collection wrote the header and a group collection reads
    // it, so both must use the same layout.
    QVERIFY(in.atEnd());
    QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE), 0.65);
    // Cache number 1 selects the middle entry; its neighbours keep 0.7.
    QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST), (QList<double>{0.7, 0.65, 0.7}));
    QVERIFY(target.imgFeature());
}

void TestDataOpenCV::headerOutOfRange()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_8);
        // A header written by hand: two lists, then two limits of which the second, 7.5, is out of
        // range. The literals must stay doubles, since an int would take fewer bytes in the
        // stream.
        out << QStringList() << QStringList() << 0.8 << 7.5;
    }
    DataOpenCVFile data;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    data.readHeader(in);
    // The bytes are complete, so this status comes from the range check and not from reading past
    // the end.
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    // The refused value must not reach the settings, which still hold the limit from before the
    // read.
    QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE), 0.7);
}

void TestDataOpenCV::lockedPairWrites()
{
    DataOpenCVFile data;
    Node *x = fileItem(1, image(1));
    Node *y = fileItem(2, image(1));
    data.addNode(x, SetS);
    data.addNode(y, SetS);
    Edge *e = data.compareAndLink(x, y, false);
    QVERIFY(e);
    // The text is set through the two items and the level through the edge; pairText then shows
    // that the new text replaced the computed 1.00.
    QVERIFY(data.setEdgeText(x, y, "0.99"));
    QVERIFY(data.setEdgeLevel(e, 3));
    QCOMPARE(data.pairText(e), QByteArray("0.99"));
    QVERIFY(!data.removeEdgeBetween(x, y)); // the raised level protects it
    // Back at level 1 the same removal succeeds, so the level alone was what blocked it.
    QVERIFY(data.setEdgeLevel(e, 1));
    QVERIFY(data.removeEdgeBetween(x, y));
    // Gone: neither write reaches it.
    QVERIFY(!data.setEdgeText(x, y, "0.10"));
    QVERIFY(!data.setEdgeLevel(e, 2));
}

QTEST_GUILESS_MAIN(TestDataOpenCV)
#include "test_dataopencv.moc"
