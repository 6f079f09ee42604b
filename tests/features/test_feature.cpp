// Sparse histograms: intersection, equality, memory estimate, stream form and
// the comparisons of histogram lists.
#include "app/AuxStream.h"
#include "features/Feature.h"
#include "features/FeatureList.h"

#include <QBuffer>
#include <QtTest>

#include <cstring>

namespace {

using Hist = QMap<int, float>;

// Puts the histogram straight into mHist, past the per-cell constructor that may rescale weights,
// so the tests work with exactly the weights they list.
FeatureColor color(const Hist &h)
{
    FeatureColor f;
    f.mHist = h;
    return f;
}

FeatureOpenCV keypoints(const Hist &h)
{
    FeatureOpenCV f;
    f.mHist = h;
    return f;
}

// Big-endian bytes of the stored form, built without QDataStream.
void putU32(QByteArray &b, quint32 v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        b.append(char((v >> shift) & 0xFF));
}

void putDouble(QByteArray &b, double d)
{
    quint64 bits;
    // memcpy takes the bit pattern as an integer without reading through a cast pointer, which the
    // aliasing rules forbid. 0.25 gives 3F D0 followed by six zero bytes.
    std::memcpy(&bits, &d, sizeof bits);
    for (int shift = 56; shift >= 0; shift -= 8)
        b.append(char((bits >> shift) & 0xFF));
}

QByteArray write(const Feature &f)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    AuxStream::setup(s);
    s << f;
    return bytes;
}

} // namespace

class TestFeature : public QObject
{
    Q_OBJECT

private slots:
    void similarity_data();
    void similarity();
    void similarityIsSymmetricOverMapSizes();
    void equality_data();
    void equality();
    void memSize();
    void copiesShareTheMap();
    void streamBytesLargestKeyFirst();
    void streamRoundTrip();
    void streamCutInsideEntries_data();
    void streamCutInsideEntries();
    void streamAlreadyFailedStaysFailed();
    void streamHugeCountIsRefused();
    void perCellConstruction_data();
    void perCellConstruction();
    void listComparisons();
    void listByMode_data();
    void listByMode();
};

void TestFeature::similarity_data()
{
    QTest::addColumn<Hist>("a");
    QTest::addColumn<Hist>("b");
    QTest::addColumn<float>("expected");

    const Hist half{{1, 0.5f}, {2, 0.25f}, {7, 0.25f}};
    QTest::newRow("both empty") << Hist{} << Hist{} << 0.0f;
    QTest::newRow("one empty") << half << Hist{} << 0.0f;
    QTest::newRow("itself") << half << half << 1.0f;
    QTest::newRow("no common key") << Hist{{1, 1.0f}} << Hist{{2, 1.0f}} << 0.0f;
    // Sums the smaller weight of each shared key: 0.125 for key 1 and 0.25 for key 2 give 0.375,
    // while keys 7 and 9 have no partner. These weights are exact in binary, so no rounding blurs
    // the result.
    QTest::newRow("partial overlap")
        << half << Hist{{1, 0.125f}, {2, 0.5f}, {9, 0.375f}} << 0.375f;
    QTest::newRow("negative keys")
        << Hist{{-5, 0.5f}, {3, 0.5f}} << Hist{{-5, 0.25f}, {4, 0.75f}} << 0.25f;
    // A damaged file may hold negative weights: an absent key then counts
    // min(w, 0), whichever way the keys are walked.
    QTest::newRow("negative weight, absent in the other")
        << Hist{{1, -0.5f}, {2, 0.5f}} << Hist{{2, 0.25f}, {3, 0.5f}} << -0.25f;
}

void TestFeature::similarity()
{
    QFETCH(Hist, a);
    QFETCH(Hist, b);
    QFETCH(float, expected);
    const FeatureColor ca = color(a), cb = color(b);
    QCOMPARE(ca.similarity(&cb), expected);
    const FeatureOpenCV oa = keypoints(a), ob = keypoints(b);
    QCOMPARE(oa.similarity(&ob), expected);
}

void TestFeature::similarityIsSymmetricOverMapSizes()
{
    // One small map against maps from slightly larger to much larger, so both
    // ways of finding the matching keys are taken.
    Hist small;
    // Small keys step by 37 and large keys by 5, so they can meet at -300, -115, 70 and 255. With
    // factor 1 the large map ends at -205 and shares only -300; with factor 20 it holds all four.
    for (int k = 0; k < 20; ++k)
        small.insert(k * 37 - 300, 0.01f * float(k % 7 + 1));
    for (int factor : {1, 3, 20, 200}) {
        Hist large;
        for (int k = 0; k < 20 * factor; ++k)
            large.insert(k * 5 - 300, 0.003f * float(k % 11 + 1));
        const FeatureColor a = color(small), b = color(large);
        // The reference result walks the small map alone. That is enough because the weights are
        // positive, so a key found only in the large map adds nothing.
        float expected = 0;
        for (auto it = small.constBegin(); it != small.constEnd(); ++it)
            expected += std::min(it.value(), large.value(it.key(), 0.0f));
        QCOMPARE(a.similarity(&b), expected);
        QCOMPARE(b.similarity(&a), expected);
    }
}

void TestFeature::equality_data()
{
    QTest::addColumn<Hist>("a");
    QTest::addColumn<Hist>("b");
    QTest::addColumn<bool>("aEqualsB");
    QTest::addColumn<bool>("bEqualsA");

    const float w = 0.3f;
    // The next float above 0.3, one bit pattern away, shows that equality allows no tolerance.
    const float nextW = std::nextafter(w, 1.0f);
    QTest::newRow("both empty") << Hist{} << Hist{} << true << true;
    QTest::newRow("same") << Hist{{1, w}, {5, 0.7f}} << Hist{{1, w}, {5, 0.7f}} << true << true;
    QTest::newRow("last float bit") << Hist{{1, w}} << Hist{{1, nextW}} << false << false;
    // Walking the keys would find a match both ways, since a missing key counts as zero. The
    // result is still false, so the number of entries has to agree as well.
    QTest::newRow("extra zero entry")
        << Hist{{1, w}} << Hist{{1, w}, {2, 0.0f}} << false << false;
    // Only the receiver's keys are walked: its zero-weight key matches the
    // other's missing key, while the other's non-zero key is never looked at.
    QTest::newRow("receiver walk only")
        << Hist{{1, w}, {2, 0.0f}} << Hist{{1, w}, {3, 0.2f}} << true << false;
}

void TestFeature::equality()
{
    QFETCH(Hist, a);
    QFETCH(Hist, b);
    QFETCH(bool, aEqualsB);
    QFETCH(bool, bEqualsA);
    QCOMPARE(color(a) == color(b), aEqualsB);
    QCOMPARE(color(b) == color(a), bEqualsA);
    QCOMPARE(keypoints(a) == keypoints(b), aEqualsB);
}

void TestFeature::memSize()
{
    Hist h;
    QCOMPARE(color(h).memSize(), 100);
    // The estimate is 66 for each entry plus a fixed 100: 729 entries give 48214 and an empty
    // histogram 100.
    for (int k = 0; k < 729; ++k)
        h.insert(k, 1.0f / 729);
    QCOMPARE(color(h).memSize(), 66 * 729 + 100);
    const FeatureOpenCV k = keypoints(h);
    const Feature &base = k;
    QCOMPARE(base.memSize(), 66 * 729 + 100);
}

void TestFeature::copiesShareTheMap()
{
    FeatureColor a = color({{1, 0.5f}, {2, 0.5f}});
    FeatureColor b(a);
    QVERIFY(b.mHist.isSharedWith(a.mHist));
    FeatureColor c;
    c = a;
    QVERIFY(c.mHist.isSharedWith(a.mHist));
    c = c;
    QCOMPARE(c.mHist.size(), 2);

    // QMap copies its shared data on the first write, so the insert gives b a map of its own and a
    // keeps two entries.
    b.mHist.insert(3, 0.1f);
    QCOMPARE(a.mHist.size(), 2);
    QVERIFY(!b.mHist.isSharedWith(a.mHist));

    QList<FeatureOpenCV> list{keypoints({{4, 1.0f}})};
    QList<FeatureOpenCV> copy = list;
    QVERIFY(copy.first().mHist.isSharedWith(list.first().mHist));
    // The non-const first() already gave copy its own elements, but their maps were still shared;
    // clearing one must not empty the element in list.
    copy.first().clear();
    QVERIFY(copy.first().isEmpty());
    QVERIFY(!list.first().isEmpty());
}

void TestFeature::streamBytesLargestKeyFirst()
{
    QByteArray expected;
    // Count first, then the entries from key 300 down to -2. Each takes 12 bytes, a 4-byte key and
    // an 8-byte double, and the negative key is stored in two's complement as FF FF FF FE.
    putU32(expected, 3);
    putU32(expected, 300);
    putDouble(expected, 0.25);
    putU32(expected, 1);
    putDouble(expected, 0.1f); // the float widened, not the double 0.1
    putU32(expected, quint32(-2));
    putDouble(expected, 0.65f);
    const FeatureColor f = color({{1, 0.1f}, {300, 0.25f}, {-2, 0.65f}});
    QCOMPARE(write(f).toHex(' '), expected.toHex(' '));

    QCOMPARE(write(FeatureOpenCV()), QByteArray::fromHex("00000000"));
}

void TestFeature::streamRoundTrip()
{
    Hist h;
    for (int k = -40; k < 40; ++k)
        h.insert(k * 1000003, 1.0f / float(k + 100));
    const FeatureOpenCV written = keypoints(h);
    QByteArray bytes = write(written);
    // These bytes stand for whatever follows the record in a file; reading them back at the end
    // proves that the operator stops right after the last entry.
    bytes.append("tail");

    QDataStream in(bytes);
    AuxStream::setup(in);
    // The old entry 5 has to be gone afterwards, because reading replaces the histogram and does
    // not merge into it.
    FeatureOpenCV read = keypoints({{5, 5.0f}});
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.mHist, h);
    QVERIFY(read == written);
    char tail[4];
    QCOMPARE(in.readRawData(tail, 4), 4);
    QCOMPARE(QByteArray(tail, 4), QByteArray("tail"));
}

void TestFeature::streamCutInsideEntries_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("count only") << 4;
    QTest::newRow("inside a key") << 6;
    QTest::newRow("inside a weight") << 4 + 4 + 3;
    // Sixteen bytes hold the count and one whole entry, and even that entry must not survive in
    // the result.
    QTest::newRow("after first entry") << 4 + 12;
    QTest::newRow("one byte short") << 4 + 36 - 1;
}

void TestFeature::streamCutInsideEntries()
{
    QFETCH(int, length);
    const QByteArray bytes = write(color({{1, 0.25f}, {2, 0.25f}, {3, 0.5f}}));
    QCOMPARE(bytes.size(), 40);
    QBuffer buffer;
    buffer.setData(bytes.left(length));
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    AuxStream::setup(in);
    FeatureColor f = color({{9, 1.0f}});
    in >> f;
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(f.isEmpty());
}

void TestFeature::streamAlreadyFailedStaysFailed()
{
    QDataStream in(write(color({{1, 1.0f}})));
    AuxStream::setup(in);
    // The bytes themselves are valid, so only the status set here can make the read fail. The
    // feature is cleared all the same and the status stays as it was.
    in.setStatus(QDataStream::ReadCorruptData);
    FeatureColor f = color({{9, 1.0f}});
    in >> f;
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QVERIFY(f.isEmpty());
}

void TestFeature::streamHugeCountIsRefused()
{
    // A damaged count must neither allocate for it nor swallow the records
    // that follow as histogram entries.
    QByteArray bytes;
    // 2147483647 entries of 12 bytes would need about 24 GiB, but only 120 bytes follow. The ten
    // entries that could be read must not be kept either.
    putU32(bytes, 0x7FFFFFFF);
    for (int i = 0; i < 10; ++i) {
        putU32(bytes, quint32(i));
        putDouble(bytes, 0.1);
    }
    QDataStream in(bytes);
    AuxStream::setup(in);
    FeatureOpenCV f;
    in >> f;
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(f.isEmpty());
}

void TestFeature::perCellConstruction_data()
{
    QTest::addColumn<QVector<Hist>>("cells");
    QTest::addColumn<int>("stride");
    QTest::addColumn<Hist>("expected");

    QTest::newRow("empty") << QVector<Hist>{} << 729 << Hist{};
    // A key of cell c is stored at c times stride plus the key, so key 3 of cell 1 with stride 729
    // becomes 732.
    QTest::newRow("sum exactly 1 unchanged")
        << QVector<Hist>{{{0, 0.5f}}, {{3, 0.25f}, {728, 0.25f}}} << 729
        << Hist{{0, 0.5f}, {732, 0.25f}, {1457, 0.25f}};
    QTest::newRow("all zero, no division")
        << QVector<Hist>{{{1, 0.0f}}, {{1, 0.0f}}} << 10 << Hist{{1, 0.0f}, {11, 0.0f}};
    QTest::newRow("sum 2 halved")
        << QVector<Hist>{{{1, 1.0f}}, {{1, 0.5f}, {2, 0.5f}}} << 8
        << Hist{{1, 0.5f}, {9, 0.25f}, {10, 0.25f}};
    // Cell 0 key 12 and cell 1 key 2 both land on 12: the later one stays,
    // but both weights count in the sum.
    QTest::newRow("colliding keys")
        << QVector<Hist>{{{12, 0.5f}}, {{2, 1.5f}}} << 10 << Hist{{12, 0.75f}};
    // Unquantised colours: 2^24 bins per cell, cell 128 wraps to negative keys.
    QVector<Hist> many(129);
    // Cell 128 begins at 128 times 2^24, which is 2^31 and one past the largest int. With key 255
    // the 32-bit pattern is 0x800000FF, read as -2147483393.
    many[128] = Hist{{255, 1.0f}};
    QTest::newRow("wrapping keys") << many << (1 << 24) << Hist{{int(0x800000FFu), 1.0f}};
}

void TestFeature::perCellConstruction()
{
    QFETCH(QVector<Hist>, cells);
    QFETCH(int, stride);
    QFETCH(Hist, expected);
    QCOMPARE(FeatureColor(cells, stride).mHist, expected);
}

void TestFeature::listComparisons()
{
    const FeatureColor c1 = color({{1, 1.0f}}), c2 = color({{2, 1.0f}});
    QVERIFY(equalFeatureColorList({}, {}));
    QVERIFY(equalFeatureColorList({c1, c2}, {c1, c2}));
    QVERIFY(!equalFeatureColorList({c1, c2}, {c2, c1}));
    QVERIFY(!equalFeatureColorList({c1}, {c1, c1}));

    const FeatureOpenCV k1 = keypoints({{1, 1.0f}}), k2 = keypoints({{2, 1.0f}});
    QVERIFY(equalFeatureOpenCVList({}, {}));
    QVERIFY(!equalFeatureOpenCVList({k1}, {k2}));
    QVERIFY(containsFeatureOpenCV({k2, k1}, keypoints({{1, 1.0f}})));
    QVERIFY(!containsFeatureOpenCV({k2}, k1));
    QVERIFY(!containsFeatureOpenCV({}, k1));
}

void TestFeature::listByMode_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("expected");

    // Each letter is one histogram; equal letters are equal histograms.
    QTest::newRow("FRIST same first") << "axy" << "az" << int(FRIST) << true;
    QTest::newRow("FRIST other first") << "ax" << "bx" << int(FRIST) << false;
    // Without a first element on both sides there is nothing to compare and the result is false;
    // FULL, in contrast, takes two empty lists as equal.
    QTest::newRow("FRIST one empty") << "" << "a" << int(FRIST) << false;
    QTest::newRow("FRIST both empty") << "" << "" << int(FRIST) << false;
    QTest::newRow("BOUND2 one element") << "a" << "a" << int(BOUND2) << false;
    // The first two and the last two elements are compared, and the lists may differ in length: ab
    // against abzab matches ab at both ends. In a list of two these pairs are the same elements.
    QTest::newRow("BOUND2 2 and 5 equal ends") << "ab" << "abzab" << int(BOUND2) << true;
    QTest::newRow("BOUND2 2 and 5 last differs") << "ab" << "abzaz" << int(BOUND2) << false;
    QTest::newRow("BOUND2 middle ignored") << "abcde" << "abxyzde" << int(BOUND2) << true;
    QTest::newRow("FULL both empty") << "" << "" << int(FULL) << true;
    QTest::newRow("FULL middle counts") << "abc" << "axc" << int(FULL) << false;
    QTest::newRow("FULL same") << "abc" << "abc" << int(FULL) << true;
    QTest::newRow("NON anything") << "a" << "" << int(NON) << true;
    // A number outside the named modes behaves like NON and accepts lists that share nothing.
    QTest::newRow("other value") << "ab" << "cd" << 7 << true;
}

void TestFeature::listByMode()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, type);
    QFETCH(bool, expected);
    auto toList = [](const QString &letters) {
        QList<FeatureOpenCV> list;
        // The character code becomes the only key, so "a" gives key 97 with weight 1 and different
        // letters give histograms without a common key.
        for (QChar c : letters)
            list.append(keypoints({{c.unicode(), 1.0f}}));
        return list;
    };
    QCOMPARE(equalFeatureOpenCVListByMode(toList(a), toList(b), type), expected);
}

QTEST_GUILESS_MAIN(TestFeature)
#include "test_feature.moc"
