// Colour scores and their texts: the greedy folder pairing with its tie rule,
// the caps at 1, the undefined score of a side without histograms, and the
// similarity format taken from the settings only when it is one float
// conversion, and histogram comparisons that allocate nothing.
#include "ColorFixture.h"

#include "color/ColorSimilarity.h"
#include "core/SimText.h"

#include <QtTest>

#include <cmath>
#include <cstddef>

using namespace ColorFixture;

// The allocations of the calling thread. The C library's allocation calls
// are replaced in this test program: Qt's containers allocate through
// malloc, operator new does too. A sanitizer brings its own allocator, so
// there is nothing to count then.
namespace {
thread_local qint64 tAllocations = 0;

class AllocationCount
{
public:
    qint64 count() const { return tAllocations - nStart; }

private:
    qint64 nStart = tAllocations;
};
} // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KIVO_COUNTS_ALLOCATIONS 0
#else
#define KIVO_COUNTS_ALLOCATIONS 1
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *p, std::size_t size);

void *malloc(std::size_t size)
{
    ++tAllocations;
    return __libc_malloc(size);
}
void *calloc(std::size_t count, std::size_t size)
{
    ++tAllocations;
    return __libc_calloc(count, size);
}
void *realloc(void *p, std::size_t size)
{
    ++tAllocations;
    return __libc_realloc(p, size);
}
}
#endif

class TestColorSimilarity : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void greedyFolderPairing_data();
    void greedyFolderPairing();
    void folderScores_data();
    void folderScores();
    void fileAndFirstImageScores();
    void formatAccepted_data();
    void formatAccepted();
    void textsUseTheSettingsFormat();
    void intersectionsPerCallAllocateNothing_data();
    void intersectionsPerCallAllocateNothing();
};

void TestColorSimilarity::init()
{
    useSettings();
}

void TestColorSimilarity::greedyFolderPairing_data()
{
    QTest::addColumn<int>("nA");
    QTest::addColumn<int>("nB");
    QTest::addColumn<QVector<float>>("sims");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("worked example") << 2 << 3 << QVector<float>{0.9f, 0.2f, 0.6f, 0.8f, 0.7f, 0.1f}
                                    << QByteArray("0.80/0.53");
    // The tie at 0.9 goes to (A0, B1), the pair filed last; (A0, B0) would give 0.85.
    QTest::newRow("tie goes to the last pair") << 2 << 2 << QVector<float>{0.9f, 0.9f, 0.1f, 0.8f}
                                               << QByteArray("0.50/0.50");
    // The last pair of the 0.9 tie is (A1, B1): A0 then takes B0 (0.1);
    // (A1, B0) would leave B1 (0.2) and give 0.55.
    QTest::newRow("tie in the second row") << 2 << 2 << QVector<float>{0.1f, 0.2f, 0.9f, 0.9f}
                                           << QByteArray("0.50/0.50");
    QTest::newRow("one image each") << 1 << 1 << QVector<float>{0.33f} << QByteArray("0.33/0.33");
}

void TestColorSimilarity::greedyFolderPairing()
{
    QFETCH(int, nA);
    QFETCH(int, nB);
    QFETCH(QVector<float>, sims);
    QFETCH(QByteArray, text);
    const float sum = greedyPairSum(sims, nA, nB);
    const float s1 = std::min(1.0f, sum / float(std::min(nA, nB)));
    const float s2 = std::min(1.0f, sum / float(std::max(nA, nB)));
    QCOMPARE(folderSimText(s1, s2), text);
}

void TestColorSimilarity::folderScores_data()
{
    QTest::addColumn<QList<FeatureColor>>("a");
    QTest::addColumn<QList<FeatureColor>>("b");
    QTest::addColumn<bool>("defined");
    QTest::addColumn<QByteArray>("text");

    const FeatureColor red = hist({{1, 1.0f}});
    const FeatureColor green = hist({{2, 1.0f}});
    const FeatureColor blue = hist({{3, 1.0f}});
    const FeatureColor grey = hist({{4, 1.0f}});
    // Weights of a damaged file that sum to more than 1.
    const FeatureColor heavy = hist({{1, 0.7f}, {2, 0.7f}});

    QTest::newRow("same images") << QList<FeatureColor>{red, green} << QList<FeatureColor>{green, red} << true
                                 << QByteArray("1.00/1.00");
    QTest::newRow("two of four") << QList<FeatureColor>{red, green}
                                 << QList<FeatureColor>{blue, green, grey, red} << true << QByteArray("1.00/0.50");
    QTest::newRow("rounding above 1 is capped") << QList<FeatureColor>{heavy} << QList<FeatureColor>{heavy}
                                                << true << QByteArray("1.00/1.00");
    QTest::newRow("no histograms") << QList<FeatureColor>{} << QList<FeatureColor>{red} << false
                                   << QByteArray("0.00/0.00");
    QTest::newRow("only unreadable images") << QList<FeatureColor>{FeatureColor(), FeatureColor()}
                                            << QList<FeatureColor>{FeatureColor()} << false
                                            << QByteArray("0.00/0.00");
    QTest::newRow("one unreadable image lowers the sum") << QList<FeatureColor>{red, FeatureColor()}
                                                         << QList<FeatureColor>{red, green} << true
                                                         << QByteArray("0.50/0.50");
}

void TestColorSimilarity::folderScores()
{
    QFETCH(QList<FeatureColor>, a);
    QFETCH(QList<FeatureColor>, b);
    QFETCH(bool, defined);
    QFETCH(QByteArray, text);
    const ColorScore score = folderScore(a, b);
    QCOMPARE(score.defined, defined);
    QVERIFY(!std::isnan(score.s1) && !std::isnan(score.s2));
    QCOMPARE(folderSimText(score.s1, score.s2), text);
    const ColorScore mirrored = folderScore(b, a);
    QCOMPARE(mirrored.defined, defined);
}

void TestColorSimilarity::fileAndFirstImageScores()
{
    const FeatureColor a = hist({{1, 0.5f}, {2, 0.5f}});
    const FeatureColor b = hist({{1, 0.25f}, {2, 0.25f}, {3, 0.5f}});
    QCOMPARE(fileScore(a, b).s1, 0.5f);
    QVERIFY(fileScore(a, b).defined);
    QVERIFY(!fileScore(a, FeatureColor()).defined);
    QCOMPARE(fileScore(FeatureColor(), FeatureColor()).s1, 0.0f);

    QCOMPARE(firstImageScore({a, b}, {a}).s1, 1.0f);
    QVERIFY(!firstImageScore({}, {a}).defined);
    QCOMPARE(firstImageScore({}, {a}).s1, 0.0f);
}

void TestColorSimilarity::formatAccepted_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("default") << "%4.2f" << true;
    QTest::newRow("flags") << "%+06.3f" << true;
    QTest::newRow("exponent") << "%.3e" << true;
    QTest::newRow("general") << "%g" << true;
    QTest::newRow("string") << "%s" << false;
    QTest::newRow("integer") << "%d" << false;
    QTest::newRow("two conversions") << "%f%f" << false;
    QTest::newRow("writes memory") << "%4.2f%n" << false;
    QTest::newRow("text around") << "sim %4.2f" << false;
    QTest::newRow("huge width") << "%999999f" << false;
    QTest::newRow("length modifier") << "%Lf" << false;
    QTest::newRow("empty") << "" << false;
}

void TestColorSimilarity::formatAccepted()
{
    QFETCH(QString, format);
    QFETCH(bool, accepted);
    QCOMPARE(isSimValueFormat(format), accepted);
    IniMng::instance()->setString(SIM_VAL_FORMAT, format);
    QCOMPARE(simValueFormat(), accepted ? format.toLatin1() : QByteArray("%4.2f"));
}

void TestColorSimilarity::textsUseTheSettingsFormat()
{
    IniMng::instance()->setString(SIM_VAL_FORMAT, QStringLiteral("%.3f"));
    QCOMPARE(simValueText(0.5f), QByteArray("0.500"));
    QCOMPARE(folderSimText(0.8f, 1.6f / 3), QByteArray("0.800/0.533"));
    IniMng::instance()->setString(SIM_VAL_FORMAT, QStringLiteral("%s"));
    QCOMPARE(simValueText(0.5f), QByteArray("0.50"));
}

void TestColorSimilarity::intersectionsPerCallAllocateNothing_data()
{
    QTest::addColumn<FeatureColor>("a");
    QTest::addColumn<FeatureColor>("b");
    QTest::addColumn<float>("value");

    // Maps of like size are stepped through together; a map more than eight
    // times larger is searched by key instead.
    FeatureColor wide;
    for (int k = 0; k < 400; ++k)
        wide.mHist.insert(k * 3, 1.0f / 400);
    QTest::newRow("like sizes") << hist({{1, 0.5f}, {2, 0.5f}}) << hist({{2, 0.5f}, {3, 0.5f}}) << 0.5f;
    QTest::newRow("larger map searched") << hist({{0, 0.5f}, {3, 0.5f}, {4, 0.0f}}) << wide << 2.0f / 400;
    QTest::newRow("larger map as receiver") << wide << hist({{0, 0.5f}, {3, 0.5f}}) << 2.0f / 400;
    QTest::newRow("empty side") << FeatureColor() << wide << 0.0f;
}

void TestColorSimilarity::intersectionsPerCallAllocateNothing()
{
    // The search compares millions of pairs: a comparison walks both maps
    // in place and allocates nothing (no copy, detach or key list).
    QFETCH(FeatureColor, a);
    QFETCH(FeatureColor, b);
    QFETCH(float, value);
    if (!KIVO_COUNTS_ALLOCATIONS)
        QSKIP("a sanitizer's allocator is not counted");
    {
        // The counter sees a detach of a shared map and a list of its keys.
        FeatureColor copy = a;
        const AllocationCount detach;
        copy.mHist.insert(-1, 0.0f);
        QVERIFY(detach.count() > 0);
        const AllocationCount keys;
        QVERIFY(!copy.mHist.keys().isEmpty());
        QVERIFY(keys.count() > 0);
    }
    float got = -1;
    const AllocationCount during;
    for (int i = 0; i < 100; ++i)
        got = a.similarity(&b);
    QCOMPARE(during.count(), qint64(0));
    QCOMPARE(got, value);
}

QTEST_GUILESS_MAIN(TestColorSimilarity)
#include "test_colorsimilarity.moc"
