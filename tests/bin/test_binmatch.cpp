// The folder comparison texts and the pair order of the byte folder and group
// collections, on plain name/digest lists.
#include "bin/BinMatch.h"
#include "bin/MatchKind.h"
#include "core/Edge.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

// "a.jpg=1,b.jpg=2" -> names and one-byte-tagged 16-byte digests; "=0" is an
// unreadable file (empty digest).
void parseSide(const QString &side, QList<QString> &names, QList<QByteArray> &md5s)
{
    // Splitting an empty string still yields one empty part, and kv.at(1) would then be out of
    // range, so an empty spec has to leave both lists empty here.
    if (side.isEmpty())
        return;
    for (const QString &part : side.split(QLatin1Char(','))) {
        // Each part must hold an equals sign, because kv.at(1) is read without a check.
        const QStringList kv = part.split(QLatin1Char('='));
        names.append(kv.at(0));
        // A number that fails to parse also becomes 0 and so counts as an unreadable file.
        const int d = kv.at(1).toInt();
        // The number fills all 16 bytes, so equal numbers give equal digests. Keep them below 256,
        // since the cast to char would make 1 and 257 the same.
        md5s.append(d == 0 ? QByteArray() : QByteArray(16, char(d)));
    }
}

// Index i of a side's name list and of its digest list describe the same file, as parseSide
// appends to both in step.
QByteArray compare(const QString &pathA, const QString &specA, const QString &pathB, const QString &specB)
{
    QList<QString> na, nb;
    QList<QByteArray> ma, mb;
    parseSide(specA, na, ma);
    parseSide(specB, nb, mb);
    return compareBinSides({pathA, na, ma}, {pathB, nb, mb});
}

} // namespace

class TestBinMatch : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first, then calls the matching test once per row. The
    // names and types in QFETCH must match the columns added there.
    void comparison_data();
    void comparison();
    void moreDigestsThanNames();
    void kindOfText_data();
    void kindOfText();
    void pairOrder();
    void kindRuns_data();
    void kindRuns();
};

// The expected percentages are the distinct digests found on both sides, divided by the file count
// of the smaller side and rounded down.
void TestBinMatch::comparison_data()
{
    QTest::addColumn<QString>("pathA");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("pathB");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("same files, other folder name")
        << "/p/x" << "a.jpg=1,b.jpg=2" << "/p/y" << "a.jpg=1,b.jpg=2" << QByteArray("1:1:0");
    QTest::newRow("same files, same folder name")
        << "/p/x" << "a.jpg=1,b.jpg=2" << "/q/x" << "a.jpg=1,b.jpg=2" << QByteArray("1:1:1");
    QTest::newRow("same digests, other names")
        << "/p/x" << "a.jpg=1,b.jpg=2" << "/p/y" << "c.jpg=1,d.jpg=2" << QByteArray("1:0..100");
    QTest::newRow("one inside the other")
        << "/p/x" << "a.jpg=1,b.jpg=2" << "/p/y" << "a.jpg=1,b.jpg=2,c.jpg=3" << QByteArray("0:1..100");
    QTest::newRow("overlap 1 of 2")
        << "/p/x" << "a.jpg=1,b.jpg=2,c.jpg=3" << "/p/y" << "a.jpg=1,e.jpg=4" << QByteArray("0:0..50");
    // Two shared digests out of the smaller side's three files: 200 / 3 gives 66.
    QTest::newRow("overlap 2 of 3")
        << "/p/x" << "a=1,b=2,c=3" << "/p/y" << "a=1,b=2,d=4,e=5,f=6,g=7,h=8" << QByteArray("0:0..66");
    // Both sides hold the same set of digests, so this is 1:0 despite the different file counts;
    // one shared digest over the smaller count of 1 gives 100.
    QTest::newRow("duplicate file in one")
        << "/p/x" << "a.jpg=1,b.jpg=1" << "/p/y" << "a.jpg=1" << QByteArray("1:0..100");
    // Digest 1 appears twice on each side but counts once: digests 1 and 2 are shared, over three
    // files, giving 66 rather than 100.
    QTest::newRow("duplicates on both sides")
        << "/p/x" << "a.jpg=1,b.jpg=1,c.jpg=2" << "/p/y" << "a.jpg=1,c.jpg=2,d.jpg=1" << QByteArray("1:0..66");
    QTest::newRow("nothing shared") << "/p/x" << "a.jpg=1" << "/p/y" << "b.jpg=2" << QByteArray();
    QTest::newRow("folder names differ in case")
        << "/p/Photos" << "a.jpg=1" << "/q/photos" << "a.jpg=1" << QByteArray("1:1:0");
    // The last figure is 1 although x and y differ: nothing follows the final slash in either
    // path, so the folder names count as equal.
    QTest::newRow("paths ending with a slash")
        << "/p/x/" << "a.jpg=1" << "/q/y/" << "a.jpg=1" << QByteArray("1:1:1");
    // Names and digests each match as a whole, which is enough for 1:1 even though no single name
    // keeps its content.
    QTest::newRow("contents swapped between names")
        << "/p/x" << "a.jpg=1,b.jpg=2" << "/p/y" << "a.jpg=2,b.jpg=1" << QByteArray("1:1:0");
    // Three shared out of the smaller side's seven: 300 / 7 gives 42.
    QTest::newRow("7 and 12 files sharing 3")
        << "/p/x" << "a=1,b=2,c=3,d=4,e=5,f=6,g=7"
        << "/p/y" << "a=1,b=2,c=3,h=20,i=21,j=22,k=23,l=24,m=25,n=26,o=27,p=28" << QByteArray("0:0..42");
    QTest::newRow("3 inside 7")
        << "/p/x" << "a=1,b=2,c=3" << "/p/y" << "a=1,b=2,c=3,d=4,e=5,f=6,g=7" << QByteArray("0:1..100");
    // Unreadable files are never the same as each other.
    QTest::newRow("only unreadable files") << "/p/x" << "a.jpg=0" << "/p/y" << "a.jpg=0" << QByteArray();
    // The unreadable file matches nothing but still counts as a file, so one of two is shared, and
    // equal names and folder names don't lift the result to 1:1.
    QTest::newRow("unreadable file on both sides")
        << "/p/x" << "a.jpg=1,b.jpg=0" << "/q/x" << "a.jpg=1,b.jpg=0" << QByteArray("0:0..50");
    // The one-file side is wholly contained in the other, hence 0:1; the unreadable extra file
    // keeps the digests from being equal.
    QTest::newRow("unreadable file on one side")
        << "/p/x" << "a.jpg=1,b.jpg=0" << "/q/x" << "a.jpg=1" << QByteArray("0:1..100");
    QTest::newRow("empty item") << "/p/x" << "" << "/p/y" << "a.jpg=1" << QByteArray();
}

void TestBinMatch::comparison()
{
    QFETCH(QString, pathA);
    QFETCH(QString, a);
    QFETCH(QString, pathB);
    QFETCH(QString, b);
    QFETCH(QByteArray, text);
    QCOMPARE(compare(pathA, a, pathB, b), text);
    QCOMPARE(compare(pathB, b, pathA, a), text); // symmetric
}

void TestBinMatch::moreDigestsThanNames()
{
    // Damaged data: the digests beyond the names still count, the names are
    // read only as far as they go.
    const QList<QString> na{QStringLiteral("a.jpg")};
    const QList<QByteArray> ma{QByteArray(16, '\1'), QByteArray(16, '\2')};
    const QList<QString> nb{QStringLiteral("a.jpg"), QStringLiteral("b.jpg")};
    const QList<QByteArray> mb{QByteArray(16, '\1'), QByteArray(16, '\2')};
    // Two shared digests over two digests give 100; dividing by the single name would give 200.
    // The missing second name rules out 1:1.
    QCOMPARE(compareBinSides({QStringLiteral("/x"), na, ma}, {QStringLiteral("/y"), nb, mb}),
             QByteArray("1:0..100"));
}

void TestBinMatch::kindOfText_data()
{
    QTest::addColumn<QByteArray>("text");
    // The constants are cast to int because the type of each value must be that of its column.
    QTest::addColumn<int>("kind");
    QTest::newRow("1:1:1") << QByteArray("1:1:1") << int(MATCH_SAME_ALL);
    QTest::newRow("1:1:0") << QByteArray("1:1:0") << int(MATCH_SAME_FILES);
    QTest::newRow("1:0") << QByteArray("1:0..66") << int(MATCH_SAME_MD5);
    QTest::newRow("0:1") << QByteArray("0:1..100") << int(MATCH_INCLUDE);
    QTest::newRow("0:0") << QByteArray("0:0..5") << int(MATCH_PART);
    QTest::newRow("empty") << QByteArray() << int(MATCH_NONE);
    // A text of just two figures must not be taken for the start of 1:1:0.
    QTest::newRow("file mode") << QByteArray("1:1") << int(MATCH_NONE);
}

void TestBinMatch::kindOfText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, kind);
    QCOMPARE(folderKindOf(text), kind);
}

void TestBinMatch::pairOrder()
{
    const QList<QByteArray> texts{"0:0..9",  "", "1:1:0", "0:0..10", "1:0..50", "0:0..100", "0:1..100",
                                  "1:1:1", "0:0..89", "0:0..11", "0:0..1"};
    // Owns the edges while the list below holds plain pointers, so sorting moves only pointers and
    // the edges are freed on any exit, including a failed QCOMPARE.
    std::vector<std::unique_ptr<Edge>> owned;
    QList<Edge *> edges;
    for (const QByteArray &t : texts) {
        // Only the text differs between the edges, so the resulting order rests on it alone.
        owned.emplace_back(new Edge(0, t, 1));
        edges.append(owned.back().get());
    }
    std::stable_sort(edges.begin(), edges.end(), binEdgeBefore);
    QList<QByteArray> sorted;
    for (const Edge *e : edges)
        sorted.append(e->baValue);
    // Percentages are ordered as text: 9 before 89, 100 between 11 and 10.
    const QList<QByteArray> expected{"1:1:1", "1:1:0", "1:0..50", "0:1..100", "0:0..9", "0:0..89",
                                     "0:0..11", "0:0..100", "0:0..10", "0:0..1", ""};
    QCOMPARE(sorted, expected);
}

// Ranges are half-open: begin is the first index of a kind, end is one past its last. The texts
// must already be in the order checked by pairOrder, which keeps each kind in one unbroken run.
void TestBinMatch::kindRuns_data()
{
    QTest::addColumn<QList<QByteArray>>("sortedTexts");
    QTest::addColumn<QList<int>>("ranges"); // begin, end of kinds 1..5

    QTest::newRow("empty list") << QList<QByteArray>{} << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("only 0:0") << QList<QByteArray>{"0:0..50", "0:0..10"}
                              << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    // The 1:1:0 texts at indexes 1 and 2 give the range 1, 3. The empty text at index 6 belongs to
    // no range, so the last one ends at 6.
    QTest::newRow("every kind and an empty text")
        << QList<QByteArray>{"1:1:1", "1:1:0", "1:1:0", "1:0..50", "0:1..100", "0:0..9", ""}
        << QList<int>{0, 1, 1, 3, 3, 4, 4, 5, 5, 6};
    // Kinds that don't occur get 0, 0 and not an empty range at the end of the list such as 2, 2.
    QTest::newRow("list ends after kind 2") << QList<QByteArray>{"1:1:1", "1:1:0"}
                                            << QList<int>{0, 1, 1, 2, 0, 0, 0, 0, 0, 0};
}

void TestBinMatch::kindRuns()
{
    QFETCH(QList<QByteArray>, sortedTexts);
    QFETCH(QList<int>, ranges);
    std::vector<std::unique_ptr<Edge>> owned;
    QList<Edge *> edges;
    for (const QByteArray &t : sortedTexts) {
        owned.emplace_back(new Edge(0, t, 1));
        edges.append(owned.back().get());
    }
    BinKindRanges runs;
    runs.scan(edges);
    QList<int> got;
    // Slot k holds kind k + 1; begin and end are interleaved to match the flat list in the table.
    for (int k = 0; k < 5; ++k)
        got << runs.begin[k] << runs.end[k];
    QCOMPARE(got, ranges);
}

QTEST_GUILESS_MAIN(TestBinMatch)
#include "test_binmatch.moc"
