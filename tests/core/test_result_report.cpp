// The CSV reports: the similar-result list and the judge statistics.
#include "DataTestCollection.h"
#include "support/TestFiles.h"

#include "app/AuxText.h"
#include "app/IniMng.h"
#include "core/ResultReport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using TestFiles::readLines;

namespace {

// The subclasses add nothing of their own; each exists so that the registration after it can tie a
// separate class to one mode number.
class ByteReportCollection : public TestCollection
{
};
KIVO_REGISTER_DATA_MODE(ByteReportCollection, 3);

class ColorReportCollection : public TestCollection
{
};
KIVO_REGISTER_DATA_MODE(ColorReportCollection, 6);

class GroupReportCollection : public TestCollection
{
};
KIVO_REGISTER_DATA_MODE(GroupReportCollection, 17);

// Text is stored as UTF-8. A QVERIFY that fails here marks the test as failed but returns only
// from this helper, not from its caller.
void writeText(const QString &path, const QString &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

} // namespace

// The first tests write a small linked collection to CSV and compare whole lines; the last two
// feed hand-written CSV files to the histogram and compare its table.
class TestResultReport : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and data row, so each starts from the same edge level.
    void init() { IniMng::instance()->setInt(EDGE_LEVEL_DEF, 1); }

    // Every path is quoted with its quotes doubled, so the answer-list
    // reader gives back exactly the stored paths.
    void pathsAreQuotedAndReadBack_data()
    {
        QTest::addColumn<QString>("pathA");
        QTest::addColumn<QString>("pathB");
        // The expected line has the smaller path first, whichever was passed as pathA: the plain
        // row links /p/b to /p/a and expects /p/a in front.
        QTest::addColumn<QString>("row");
        QTest::newRow("plain") << "/p/b" << "/p/a" << "\"/p/a\",\"/p/b\",1,2";
        QTest::newRow("quote") << "/p/say \"hi\"" << "/p/z" << "\"/p/say \"\"hi\"\"\",\"/p/z\",1,2";
        QTest::newRow("comma") << "/p/a,b" << "/p/c" << "\"/p/a,b\",\"/p/c\",1,2";
        // The path's own quote is doubled and the closing quote follows, so the field ends in
        // three quotes.
        QTest::newRow("lone quote at end") << "/p/x\"" << "/p/y" << "\"/p/x\"\"\",\"/p/y\",1,2";
        QTest::newRow("non-ASCII") << QString::fromUtf8("/写真/猫.jpg") << QString::fromUtf8("/写真/é.jpg")
                                   << QString::fromUtf8("\"/写真/é.jpg\",\"/写真/猫.jpg\",1,2");
        QTest::newRow("hash") << "/p/#1" << "/p/#2" << "\"/p/#1\",\"/p/#2\",1,2";
    }
    void pathsAreQuotedAndReadBack()
    {
        QFETCH(QString, pathA);
        QFETCH(QString, pathB);
        QFETCH(QString, row);
        QTemporaryDir dir;
        const QString csv = dir.filePath("r.csv");
        ByteReportCollection d;
        // C++ does not fix which add runs first, so the expected line must not depend on it. The 2
        // passed here comes back as the last field of the row.
        d.link(d.add(SetS, pathA), d.add(SetS, pathB), 2, "1:1:0");
        QVERIFY(d.writeResultCsv(csv, 0, SetAll));
        QCOMPARE(readLines(csv), QStringList{row});
        const QStringList fields = splitCsvLine(readLines(csv).first(), QLatin1Char(','), true);
        QCOMPARE(fields.size(), 4);
        // Compared as sets because the row may list the pair the other way round. The field count
        // is checked first so that both indexes exist.
        QCOMPARE(QSet<QString>({fields.at(0), fields.at(1)}), QSet<QString>({pathA, pathB}));
    }

    void scoreByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("score");
        // Mode 3 scores 1 and mode 17 scores 0 whatever these texts say; mode 6 takes the text up
        // to the slash, so 0.91/0.88 gives 0.91.
        QTest::newRow("BDF any text") << 3 << QByteArray("0:1..50%") << "1";
        QTest::newRow("CDF first value") << 6 << QByteArray("0.91/0.88") << "0.91";
        QTest::newRow("CDF single") << 6 << QByteArray("0.85") << "0.85";
        QTest::newRow("BG text") << 17 << QByteArray("1:1:1") << "0";
    }
    void scoreByMode()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, text);
        QFETCH(QString, score);
        QTemporaryDir dir;
        const QString csv = dir.filePath("r.csv");
        // Any mode other than 3 or 6 gets the group collection, so a new data row for another mode
        // needs its own branch.
        std::unique_ptr<TestCollection> d;
        if (mode == 3)
            d.reset(new ByteReportCollection);
        else if (mode == 6)
            d.reset(new ColorReportCollection);
        else
            d.reset(new GroupReportCollection);
        d->link(d->add(SetS, "/a"), d->add(SetS, "/b"), 0, text);
        QVERIFY(d->writeResultCsv(csv, 0, SetAll));
        QCOMPARE(readLines(csv), QStringList{QStringLiteral("\"/a\",\"/b\",%1,0").arg(score)});
    }

    void emptyCollectionAndUnwritableTarget()
    {
        QTemporaryDir dir;
        ByteReportCollection d;
        QVERIFY(d.writeResultCsv(dir.filePath("e.csv"), 0, SetAll));
        // With no links the call still succeeds and leaves a file of zero bytes, which also shows
        // that this report has no header line.
        QCOMPARE(QFileInfo(dir.filePath("e.csv")).size(), 0);
        // The folder missing does not exist; the writer must report failure rather than create it.
        QVERIFY(!d.writeResultCsv(dir.filePath("missing/e.csv"), 0, SetAll));
    }

    // Scores 0.7 and 1.0 fall into the bin below (single precision); right
    // and similar answers are used up one occurrence at a time; answer lines
    // may name the pair in either order and carry comments.
    void judgeStatistics()
    {
        QTemporaryDir dir;
        const QString scored = dir.filePath("scored.csv");
        // Six of the seven lines count: too,short has too few fields and is skipped. The pair
        // /a,/b appears twice to show how answers are used up.
        writeText(scored, "\"/a\",\"/b\",1,0\n"
                          "\"/a\",\"/b\",1,0\n"
                          "\"/c\",\"/d\",0.8,0\n"
                          "\"/e\",\"/f\",0.7,0\n"
                          "\"/g\",\"/h\",0.85,1\n"
                          "too,short\n"
                          "\"/q \"\"x\"\"\",\"/r\",0.55,0\n");
        // The first line names its pair in reverse with a comment after it, the second needs its
        // doubled quotes undone, and the third is commented out, so /c,/d stays without an answer.
        writeText(dir.filePath("right.csv"), "/b,/a,# first\n\"/r\",\"/q \"\"x\"\"\"\n#/c,/d\n");
        writeText(dir.filePath("similar.csv"), "/a,/b\n/f,/e\n");
        const QString out = dir.filePath("out.csv");
        QVERIFY(writeScoreHistogram(out, scored, dir.filePath("right.csv"), dir.filePath("similar.csv"), 0.1f));
        // The first /a,/b uses up the right answer and the second falls to the similar one, giving
        // 1,1 in row 0.9. /c,/d and /g,/h are the two others in 0.8, /e,/f is similar in 0.6, and
        // /q,/r is right in 0.5. The empty 0.7 row between them is still printed.
        QCOMPARE(readLines(out), QStringList({"range,right,simi,oth,sum",
                                              "0.9,1,1,0,2",
                                              "0.8,0,0,2,2",
                                              "0.7,0,0,0,0",
                                              "0.6,0,1,0,1",
                                              "0.5,1,0,0,1",
                                              "sum,2,2,2,6"}));
    }

    void judgeStatisticsEdges()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("out.csv");
        const QString scored = dir.filePath("scored.csv");
        writeText(scored, "only,two\n");
        // An answer file that does not exist, or no name for one, means no answers and is not an
        // error.
        QVERIFY(writeScoreHistogram(out, scored, dir.filePath("none"), QString(), 0.1f));
        // The only scored line is too short to count, so no range rows appear, but the header and
        // a zero sum are still written.
        QCOMPARE(readLines(out), QStringList({"range,right,simi,oth,sum", "sum,0,0,0,0"}));
        QVERIFY(!writeScoreHistogram(dir.filePath("out2.csv"), dir.filePath("missing.csv"), QString(), QString(), 0.1f));
        // A missing score file must fail without leaving an empty report behind.
        QVERIFY(!QFile::exists(dir.filePath("out2.csv")));
        // Here the input is readable and only the output folder is absent, so the failure comes
        // from the target.
        QVERIFY(!writeScoreHistogram(dir.filePath("no/out.csv"), scored, QString(), QString(), 0.1f));
    }
};

QTEST_GUILESS_MAIN(TestResultReport)
#include "test_result_report.moc"
