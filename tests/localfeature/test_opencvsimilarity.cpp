// Local-feature scores and their texts: the file intersection capped at 1,
// the greedy folder score with its tie rule, the group ratios, and sides
// without histograms scoring 0 (never a division by zero).
#include "app/IniMng.h"
#include "color/ColorSimilarity.h"
#include "localfeature/OpenCVSimilarity.h"
#include "core/SimText.h"

#include <QPoint>
#include <QtTest>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// Stores each weight as given and does not normalise, so a row can build a histogram whose weights
// sum to more than 1.
FeatureOpenCV hist(std::initializer_list<std::pair<int, float>> bins)
{
    FeatureOpenCV f;
    for (const auto &b : bins)
        f.mHist.insert(b.first, b.second);
    return f;
}

// Images that share nothing with each other: similarity 1 with themselves,
// 0 with the others.
FeatureOpenCV image(int n)
{
    // Image n owns bins 2n and 2n+1, so image(1) has 2 and 3, image(2) has 4 and 5, and different
    // numbers never overlap. The two weights of 0.5 add up to exactly 1 for an image against
    // itself.
    return hist({{2 * n, 0.5f}, {2 * n + 1, 0.5f}});
}

using Hists = QList<FeatureOpenCV>;
using Picks = QList<QPoint>;

} // namespace

// Qt Test finds the private slots by name: initTestCase runs once before the others, and each slot
// runs once per row of the _data slot that shares its name. Renaming one of a pair cuts the test
// off from its rows.
class TestOpenCVSimilarity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileSimilarity_data();
    void fileSimilarity();
    void tiesPairTheLastFiledFirst_data();
    void tiesPairTheLastFiledFirst();
    void folderScores_data();
    void folderScores();
    void groupScores_data();
    void groupScores();
};

void TestOpenCVSimilarity::initTestCase()
{
    // The settings object is shared by the whole process. The expected texts below have two
    // decimals, so the format is fixed here, after setDefaults, which could otherwise replace it.
    IniMng *ini = IniMng::instance();
    ini->setDefaults();
    ini->setString(SIM_VAL_FORMAT, QStringLiteral("%4.2f"));
}

void TestOpenCVSimilarity::fileSimilarity_data()
{
    QTest::addColumn<FeatureOpenCV>("a");
    QTest::addColumn<FeatureOpenCV>("b");
    QTest::addColumn<float>("value");

    QTest::newRow("same image") << image(1) << image(1) << 1.0f;
    QTest::newRow("nothing shared") << image(1) << image(2) << 0.0f;
    // Only bin 1 is on both sides, giving min(0.5, 0.5) = 0.5; bins 2 and 3 each lack a partner
    // and add nothing.
    QTest::newRow("half shared") << hist({{1, 0.5f}, {2, 0.5f}}) << hist({{1, 0.5f}, {3, 0.5f}}) << 0.5f;
    // Weights of a damaged file that sum to more than 1: 1.4 is reported as 1.
    QTest::newRow("above 1 is capped") << hist({{1, 0.7f}, {2, 0.7f}}) << hist({{1, 0.7f}, {2, 0.7f}}) << 1.0f;
    QTest::newRow("no keypoints") << FeatureOpenCV() << image(1) << 0.0f;
}

void TestOpenCVSimilarity::fileSimilarity()
{
    QFETCH(FeatureOpenCV, a);
    QFETCH(FeatureOpenCV, b);
    QFETCH(float, value);
    const float s = fileSimilarityOpenCV(a, b);
    // For floats QCOMPARE allows a small relative difference, but an expected 0 is met only by
    // exactly 0.
    QCOMPARE(s, value);
    QCOMPARE(simValueText(s), simValueText(value));
}

void TestOpenCVSimilarity::tiesPairTheLastFiledFirst_data()
{
    QTest::addColumn<int>("nA");
    QTest::addColumn<int>("nB");
    // One similarity for each pair of the nA and nB files, so the list must hold nA * nB values.
    QTest::addColumn<QVector<float>>("sims");
    QTest::addColumn<Picks>("picks");

    // With all values equal, (2, 2) goes first and uses up index 2 on both sides, then (1, 1),
    // then (0, 0).
    QTest::newRow("all equal, square") << 3 << 3 << QVector<float>(9, 0.4f)
                                       << Picks{{2, 2}, {1, 1}, {0, 0}};
    // The smaller side limits the number of picks: two here, and files 0 and 1 of the wide side
    // stay unpaired.
    QTest::newRow("all equal, wide") << 2 << 4 << QVector<float>(8, 0.4f) << Picks{{1, 3}, {0, 2}};
    QTest::newRow("all equal, tall") << 3 << 1 << QVector<float>(3, 0.4f) << Picks{{2, 0}};
    // Taking 0.9 at (0, 0) rules out 0.2 and 0.3, which share a file with it, so 0.1 at (1, 1) is
    // what remains.
    QTest::newRow("greatest first") << 2 << 2 << QVector<float>{0.9f, 0.2f, 0.3f, 0.1f}
                                    << Picks{{0, 0}, {1, 1}};
}

void TestOpenCVSimilarity::tiesPairTheLastFiledFirst()
{
    QFETCH(int, nA);
    QFETCH(int, nB);
    QFETCH(QVector<float>, sims);
    QFETCH(Picks, picks);
    Picks taken;
    for (const GreedyPick &p : greedyPairing(sims, nA, nB))
        taken.append(QPoint(p.i, p.j));
    // The lists are compared in order, so the sequence of the picks is tested as well as the pairs
    // themselves.
    QCOMPARE(taken, picks);
}

void TestOpenCVSimilarity::folderScores_data()
{
    QTest::addColumn<Hists>("a");
    QTest::addColumn<Hists>("b");
    QTest::addColumn<bool>("defined");
    QTest::addColumn<QByteArray>("text");

    const FeatureOpenCV heavy = hist({{1, 0.7f}, {2, 0.7f}});
    QTest::newRow("same three images") << Hists{image(1), image(2), image(3)}
                                       << Hists{image(3), image(1), image(2)} << true << QByteArray("1.00/1.00");
    // The pair similarities sum to 2. The first number divides that by the smaller count, 2/2 =
    // 1.00, the second by the larger, 2/3 = 0.67.
    QTest::newRow("three against two of them") << Hists{image(1), image(2), image(3)}
                                               << Hists{image(2), image(3)} << true << QByteArray("1.00/0.67");
    // Equal intersections: whichever pairs are taken, the sum is the same.
    QTest::newRow("ties") << Hists{image(1), image(1), image(1)} << Hists{image(1), image(1)} << true
                          << QByteArray("1.00/0.67");
    // Each pair intersects at 1.4, so without a cap the result would be 2.8/2 = 1.40.
    QTest::newRow("rounding above 1 is capped") << Hists{heavy, heavy} << Hists{heavy, heavy} << true
                                                << QByteArray("1.00/1.00");
    // First images the same, the second image like nothing of five.
    QTest::newRow("one of two against five") << Hists{image(1), image(9)}
                                             << Hists{image(1), image(2), image(3), image(4), image(5)} << true
                                             << QByteArray("0.50/0.20");
    // Images without keypoints take part with similarity 0.
    QTest::newRow("no keypoints in one") << Hists{image(1), FeatureOpenCV()} << Hists{image(1), image(2)} << true
                                         << QByteArray("0.50/0.50");
    // An empty side makes the smaller count 0; the score is then marked as not defined and both
    // numbers read 0.
    QTest::newRow("no histograms on one side") << Hists{} << Hists{image(1)} << false << QByteArray("0.00/0.00");
    QTest::newRow("no histograms at all") << Hists{} << Hists{} << false << QByteArray("0.00/0.00");
}

void TestOpenCVSimilarity::folderScores()
{
    QFETCH(Hists, a);
    QFETCH(Hists, b);
    QFETCH(bool, defined);
    QFETCH(QByteArray, text);
    const OpenCVFolderScore score = folderScoreOpenCV(a, b);
    QCOMPARE(score.defined, defined);
    // Checked on the raw numbers, because a value such as 1.004 would still print as 1.00.
    QVERIFY(score.s1 <= 1.0f && score.s2 <= 1.0f);
    QCOMPARE(folderSimText(score.s1, score.s2), text);
    // The comparison does not depend on which side comes first.
    const OpenCVFolderScore swapped = folderScoreOpenCV(b, a);
    QCOMPARE(folderSimText(swapped.s1, swapped.s2), text);
}

void TestOpenCVSimilarity::groupScores_data()
{
    QTest::addColumn<Hists>("a");
    QTest::addColumn<Hists>("b");
    QTest::addColumn<float>("matchValue");
    QTest::addColumn<bool>("defined");
    QTest::addColumn<QByteArray>("text");

    // The three numbers are matching pairs over the smaller count, 3/3, then the similarity sum
    // over the smaller count, 3/3, and over the larger, 3/5 = 0.60.
    QTest::newRow("3 of 5 identical") << Hists{image(1), image(2), image(3)}
                                      << Hists{image(7), image(1), image(8), image(2), image(3)} << 0.8f << true
                                      << QByteArray("1.00/1.00/0.60");
    // Entry i of near and entry i of far share only one bin of weight 0.3; the 0.7 bins differ
    // everywhere. The sum is 0.9 and 0.9/3 = 0.30, while no pair reaches 0.8.
    const Hists near{hist({{1, 0.3f}, {10, 0.7f}}), hist({{2, 0.3f}, {11, 0.7f}}), hist({{3, 0.3f}, {12, 0.7f}})};
    const Hists far{hist({{1, 0.3f}, {20, 0.7f}}), hist({{2, 0.3f}, {21, 0.7f}}), hist({{3, 0.3f}, {22, 0.7f}})};
    QTest::newRow("no image pair matches") << near << far << 0.8f << true << QByteArray("0.00/0.30/0.30");
    Hists oneGood = far;
    oneGood[0] = hist({{1, 0.85f}, {10, 0.15f}});
    Hists oneGoodPartner = near;
    // Bin 30 replaces bin 10, so the first pair shares just 0.85. One pair of three matches, 0.33,
    // and (0.85 + 0.3 + 0.3)/3 = 0.48.
    oneGoodPartner[0] = hist({{1, 0.85f}, {30, 0.15f}});
    QTest::newRow("one image pair matches") << oneGood << oneGoodPartner << 0.8f << true
                                            << QByteArray("0.33/0.48/0.48");
    // A pair equal to the match value counts as a match. 0.75 and 0.25 are exact in binary, so
    // rounding cannot tip the comparison.
    QTest::newRow("match value reached exactly") << Hists{hist({{1, 0.75f}, {2, 0.25f}})}
                                                 << Hists{hist({{1, 0.75f}, {3, 0.25f}})} << 0.75f << true
                                                 << QByteArray("1.00/0.75/0.75");
    QTest::newRow("2 and 4 images") << Hists{image(1), image(2)} << Hists{image(5), image(2), image(6), image(1)}
                                    << 0.8f << true << QByteArray("1.00/1.00/0.50");
    const FeatureOpenCV heavy = hist({{1, 0.7f}, {2, 0.7f}});
    QTest::newRow("intersection above 1") << Hists{heavy} << Hists{heavy} << 0.8f << true
                                          << QByteArray("1.00/1.00/1.00");
    QTest::newRow("no histograms") << Hists{image(1)} << Hists{} << 0.8f << false << QByteArray("0.00/0.00/0.00");
}

void TestOpenCVSimilarity::groupScores()
{
    QFETCH(Hists, a);
    QFETCH(Hists, b);
    QFETCH(float, matchValue);
    QFETCH(bool, defined);
    QFETCH(QByteArray, text);
    // Both orders must give the same text, since the divisors depend on the smaller and larger
    // count and not on the side.
    for (const bool swap : {false, true}) {
        const OpenCVGroupScore score = swap ? groupScoreOpenCV(b, a, matchValue) : groupScoreOpenCV(a, b, matchValue);
        QCOMPARE(score.defined, defined);
        // 0/0 would give NaN. The limit check below would fail on it too, but this one names the
        // cause.
        QVERIFY(!std::isnan(score.r1) && !std::isnan(score.r2) && !std::isnan(score.r3));
        QVERIFY(score.r1 <= 1.0f && score.r2 <= 1.0f && score.r3 <= 1.0f);
        QCOMPARE(groupSimText(score), text);
    }
}

// The guiless main creates no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestOpenCVSimilarity)
#include "test_opencvsimilarity.moc"
