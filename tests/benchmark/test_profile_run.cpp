// Benchmark runs in the test process over small folders made here: the
// argument checks and their messages, answer files that are missing or
// listed oddly, relative targets, empty folders and brute force.
#include "benchmark/ProfileAux.h"
#include "benchmark/ProfileFamily.h"
#include "benchmark/ProfilePairs.h"
#include "app/IniMng.h"
#include "bin/DataBinFile.h"
#include "support/ImageFamilies.h"
#include "support/OddFiles.h"
#include "ProfileCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The end of the usage message, shared by the three benchmarks' rows below.
const QStringList usageTail{"   [-r (ansRight)]", "   [-s (ansSimi)]"};

} // namespace

// Most tests call run() with the words that follow "-prof" and compare the lines of both streams.
// initTestCase() builds the folders once and they are shared, so a picture added to one of them
// changes the node counts expected elsewhere; the answer files that single tests add to pics are
// no pictures and leave the counts alone.
class TestProfileRun : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString pics;  // a.png, b.png (a byte copy of a), sub/c.png, sub/d.png (c brightened)
    QString three; // three unrelated pictures
    QString empty; // no pictures, one answer file
    // The working folder before any test; cleanup() goes back to it.
    QString savedCurrent;

    static void writeText(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    struct Result
    {
        QStringList out;
        QStringList err;
    };
    // Each call has its own capture, so the lines of two runs never mix.
    static Result run(const QStringList &args)
    {
        ProfileCapture c;
        profileMain(args, c.io);
        return {c.outLines(), c.errLines()};
    }

    // The key under which the copied pair is listed: both absolute paths, the smaller first,
    // joined by a comma.
    QString ab() const { return pics + "/a.png," + pics + "/b.png"; }

    // Refused arguments: nothing is searched.
    void argumentErrorRows()
    {
        const QString none = tmp.filePath("none");
        QTest::newRow("nothing after -prof") << QStringList{} << QStringList{} << QStringList{};
        // A keyword and a target are not enough: at least one more word must follow, even an
        // unknown one, as the "-zud" row further down shows.
        QTest::newRow("bf and a folder only") << QStringList{"bf", pics} << QStringList{}
                                              << QStringList{"arg error", " -prof \"bf\" (targetPath)"} + usageTail;
        QTest::newRow("cf and a folder only") << QStringList{"cf", pics} << QStringList{}
                                              << QStringList{"arg error", " -prof \"cf\" (targetPath)"} + usageTail;
        QTest::newRow("opencv, detector and folder only")
            << QStringList{"opencv", "0", pics} << QStringList{}
            << QStringList{"arg error", " -prof \"opencv\" (detector) (targetPath)"} + usageTail;
        QTest::newRow("detector not a number") << QStringList{"opencv", "x1", pics, "-out"} << QStringList{}
                                               << QStringList{"detector の指定(int値)が不正です", "x1"};
        // A refused target is echoed on the output stream, while the message goes to the error
        // stream.
        QTest::newRow("no such folder") << QStringList{"bf", none, "-out"} << QStringList{"  " + none}
                                        << QStringList{"パスが存在しません"};
        QTest::newRow("a file as folder") << QStringList{"cf", pics + "/a.png", "-out"}
                                          << QStringList{"  " + pics + "/a.png"} << QStringList{"パスが存在しません"};
        // The target is taken by its position, so "-out" is looked up as a folder here.
        QTest::newRow("option on the target's place") << QStringList{"bf", "-out", pics} << QStringList{"  -out"}
                                                      << QStringList{"パスが存在しません"};
        QTest::newRow("unknown benchmark") << QStringList{"md5", pics, "-out"} << QStringList{}
                                           << QStringList{"arg error: no benchmark \"md5\" (bf, cf, opencv)"};
        QTest::newRow("keyword case counts") << QStringList{"BF", pics, "-out"} << QStringList{}
                                             << QStringList{"arg error: no benchmark \"BF\" (bf, cf, opencv)"};
    }

    // Byte runs over pics: options, answer files and their faults.
    void byteRunRows()
    {
        // Four pictures give four nodes. Only a.png and b.png have equal bytes, since d.png is a
        // brightened c.png, so there is one edge.
        const QStringList counts{"  nNode,4", "  nEdge,1"};
        // Stops before the row of pairs left over, which the row using it adds itself.
        const QStringList noHit{"nRightHit,nSimiHit,total", "0,0,0", "nRightIgn,nSimiIgn,total"};
        QTest::newRow("listing") << QStringList{"bf", pics, "-out"} << counts + QStringList{ab(), "count,1"}
                                 << QStringList{};
        QTest::newRow("any further word runs") << QStringList{"bf", pics, "-zud"} << counts << QStringList{};
        // An option without its value is reported, but the search and the listing still run; only
        // the score tables are absent.
        QTest::newRow("-r last: no score")
            << QStringList{"bf", pics, "-out", "-r"} << counts + QStringList{ab(), "count,1"}
            << QStringList{"Err: no arg after -r"};
        QTest::newRow("-s last, -r given")
            << QStringList{"bf", pics, "-r", "ab.txt", "-s"}
            << counts + QStringList{"nRightHit,nSimiHit,total", "1,0,1", "nRightIgn,nSimiIgn,total", "0,0,0"}
            << QStringList{"Err: no arg after -s"};
        // The run does not stop: the parse error comes before the counts, and both score tables
        // follow with zeros. The error stream names the path twice.
        QTest::newRow("answer file missing: score of nothing")
            << QStringList{"bf", pics, "-r", "missing.txt"}
            << QStringList{"Err: parse error "} + counts + noHit + QStringList{"0,0,0"}
            << QStringList{"Err: not found right file", "  " + pics + "/missing.txt", "  " + pics + "/missing.txt"};
        // The other list is still read and scored: its pair is a right hit, 1,0,1.
        QTest::newRow("-s file missing says right too")
            << QStringList{"bf", pics, "-s", "gone.txt", "-r", "ab.txt"}
            << QStringList{"Err: parse error "} + counts
                   + QStringList{"nRightHit,nSimiHit,total", "1,0,1", "nRightIgn,nSimiIgn,total", "0,0,0"}
            << QStringList{"Err: not found right file", "  " + pics + "/gone.txt", "  " + pics + "/gone.txt"};
        // An absolute answer path is used as it stands, where a bare name is looked up in the
        // target folder. Given with -s, the pair counts in the second column: 0,1,1.
        QTest::newRow("answer path as given") << QStringList{"bf", pics, "-s", pics + "/ab.txt"}
                                              << counts
                                                     + QStringList{"nRightHit,nSimiHit,total", "0,1,1",
                                                                   "nRightIgn,nSimiIgn,total", "0,0,0"}
                                              << QStringList{};
        // The total adds up both columns, so the single edge counts twice: 1 + 1 = 2.
        QTest::newRow("pair in both lists")
            << QStringList{"bf", pics, "-s", "ab.txt", "-r", "ab.txt"}
            << counts + QStringList{"nRightHit,nSimiHit,total", "1,1,2", "nRightIgn,nSimiIgn,total", "0,0,0"}
            << QStringList{};
        // Four files make six pairs, of which the one with equal contents is listed.
        QTest::newRow("brute force lists equal contents only")
            << QStringList{"bf", pics, "-bootforce", "-out"} << counts + QStringList{ab(), "count,1"} << QStringList{};
    }

private slots:
    void initTestCase()
    {
        // Starts from the default settings, which the expected counts and scores rely on.
        IniMng::instance()->setDefaults();
        savedCurrent = QDir::currentPath();
        pics = tmp.filePath("pics");
        three = tmp.filePath("three");
        empty = tmp.filePath("empty");
        QVERIFY(QDir().mkpath(pics + "/sub") && QDir().mkpath(three) && QDir().mkpath(empty));
        const QImage first = ImageFamilies::basePicture(1, 96, 72);
        const QImage second = ImageFamilies::basePicture(2, 96, 72);
        // b.png is copied as a file, not saved again, so that its bytes are certain to equal those
        // of a.png.
        QVERIFY(first.save(pics + "/a.png") && QFile::copy(pics + "/a.png", pics + "/b.png"));
        QVERIFY(second.save(pics + "/sub/c.png") && ImageFamilies::brightened(second, 4).save(pics + "/sub/d.png"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(ImageFamilies::basePicture(10 + i, 64, 48).save(three + QString("/%1.png").arg(i)));
        writeText(pics + "/ab.txt", "a.png,b.png\n");
        // Two pairs whose pictures do not exist; emptyFolder() expects both to be left over.
        writeText(empty + "/r.txt", "a.png,b.png\nc.png,d.png\n");
    }
    // Runs after every test function, also a failed one, so a changed working folder cannot reach
    // the next test.
    void cleanup() { QDir::setCurrent(savedCurrent); }


    // A detector number outside the twenty sets, or a set without a
    // detector, ends the run before the search.
    void detectorSetRefused_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("20") << "20";
        QTest::newRow("-1") << "-1";
        QTest::newRow("empty set") << "7";
    }
    void detectorSetRefused()
    {
        QFETCH(QString, number);
        // Empties the detector list of set 7; the settings of neighbouring sets lie two apart,
        // hence 2 * 7. This is done in every row, though only the row "7" depends on it.
        IniMng::instance()->setStringList(USER0_DETECTOR + 2 * 7, {});
        const Result r = run({"opencv", number, pics, "-out"});
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err.size(), 1);
        // The number after "L:" may be any, so the message can move within its source. The set
        // number is escaped to be matched as plain text.
        QVERIFY2(QRegularExpression("^OpenCV パラメータ取得に失敗 iDetector=" + QRegularExpression::escape(number)
                                    + " L:\\d+$")
                     .match(r.err.first())
                     .hasMatch(),
                 qPrintable(r.err.first()));
        // The settings are shared by the whole process; later searches need set 7 filled again.
        IniMng::instance()->setDefaults();
    }

    // A valid opencv run searches with the chosen set and lists its items.
    void openCVSearches()
    {
        const Result r = run({"opencv", "0", pics, "-out"});
        QCOMPARE(r.err, QStringList{});
        // Only the form of the two count lines is checked, and below that some picture was taken
        // in; the number of edges is left open.
        QVERIFY2(r.out.size() >= 2 && r.out.at(0).startsWith("  nNode,") && r.out.at(1).startsWith("  nEdge,"),
                 qPrintable(r.out.join('|')));
        QVERIFY(r.out.at(0) != "  nNode,0");
    }

    void runLines_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QStringList>("err");
        argumentErrorRows();
        byteRunRows();
    }
    void runLines()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, out);
        QFETCH(QStringList, err);
        // Both streams are compared whole, so an extra, missing or reordered line fails the row.
        const Result r = run(args);
        QCOMPARE(r.out, out);
        QCOMPARE(r.err, err);
    }

    // Files that could not be read keep empty digests: brute force does
    // not take two of them for copies of each other.
    void unreadableFilesAreNoCopies()
    {
        DataBinFile d;
        const QByteArray md5(16, 'x');
        // a and b have empty digests, c and e share one, and d has its own. If empty digests were
        // compared like others, a and b would make a second pair.
        const QList<QPair<QString, QByteArray>> items{
            {"/t/a.jpg", {}}, {"/t/b.jpg", {}}, {"/t/c.jpg", md5}, {"/t/d.jpg", QByteArray(16, 'y')}, {"/t/e.jpg", md5}};
        for (const auto &item : items)
            QVERIFY(d.addNode(new NodeBinFile(d.newNodeId(), item.first, item.second, 1), 1));
        QStringList keys;
        const int n = visitProfilePairs(d, *profileFamily("bf"), true, "/t",
                                        [&](const ProfilePair &p) { keys << p.key; });
        QCOMPARE(n, 1);
        QCOMPARE(keys, QStringList{"/t/c.jpg,/t/e.jpg"});
    }

    // An answer file that is no regular file within the bound is one that
    // cannot be read: the run goes on at once and scores nothing.
    void oddAnswerFileIsRefused_data() { OddFiles::addRows(); }
    void oddAnswerFileIsRefused()
    {
        QFETCH(OddFiles::Kind, kind);
        QTemporaryDir dir;
        // The text handed over names the pair the search does find, so a run that accepted it
        // would score 1,0,1 instead of zeros.
        const QString path = OddFiles::made(kind, dir.path(), kMaxAnswerFileBytes, ab().toUtf8() + "\n");
        QVERIFY(!path.isEmpty());
        Result r;
        QVERIFY(OddFiles::endsByItself(path, [&] { r = run({"bf", pics, "-r", path}); }));
        QCOMPARE(r.out, (QStringList{"Err: parse error ", "  nNode,4", "  nEdge,1", "nRightHit,nSimiHit,total",
                                     "0,0,0", "nRightIgn,nSimiIgn,total", "0,0,0"}));
        // The path appears once and without the "not found" message that a missing file gets.
        QCOMPARE(r.err, QStringList{"  " + path});
    }

    // The second line is the same pair reversed, with spaces around the comma. The edge found uses
    // up one of the two entries: one right hit, and one right pair left over.
    void pairListedTwice()
    {
        writeText(pics + "/twice.txt", "a.png,b.png\nb.png , a.png\n");
        const Result r = run({"bf", pics, "-r", "twice.txt"});
        QCOMPARE(r.out.mid(2), (QStringList{"nRightHit,nSimiHit,total", "1,0,1", "nRightIgn,nSimiIgn,total", "1,0,1"}));
    }

    // The items keep the target as typed: the listing shows relative paths,
    // and no absolute answer key can match them.
    void relativeTargetHitsNothing()
    {
        QVERIFY(QDir::setCurrent(tmp.path()));
        const Result r = run({"bf", "pics", "-r", "ab.txt", "-out"});
        QCOMPARE(r.err, QStringList{});
        // The copies are found and listed, yet the score is 0,0,0 and the one answer pair is left
        // over as 1,0,1.
        QCOMPARE(r.out, (QStringList{"  nNode,4", "  nEdge,1", "pics/a.png,pics/b.png", "count,1",
                                     "nRightHit,nSimiHit,total", "0,0,0", "nRightIgn,nSimiIgn,total", "1,0,1"}));
    }

    void emptyFolder()
    {
        const Result r = run({"cf", empty, "-out", "-r", "r.txt"});
        QCOMPARE(r.err, QStringList{});
        // Three count lines, one header, the 21 rows of the colour score and two closing lines: 27
        // in all. A byte run has a single row in place of the 21.
        QCOMPARE(r.out.size(), 3 + 1 + 21 + 2);
        QCOMPARE(r.out.mid(0, 4), (QStringList{"  nNode,0", "  nEdge,0", "count,0", "nRightHit,nSimiHit,total"}));
        // The rows begin with a further column, so only their three counts at the end are
        // compared.
        for (const QString &line : r.out.mid(4, 21))
            QVERIFY2(line.endsWith(",0,0,0"), qPrintable(line));
        QCOMPARE(r.out.mid(25), (QStringList{"nRightIgn,nSimiIgn,total", "2,0,2"}));
    }

    // Brute force lists every two pictures with their direct similarity,
    // whether or not the search paired them.
    void colourBruteForce()
    {
        const Result r = run({"cf", three, "-bootforce", "-out"});
        QCOMPARE(r.err, QStringList{});
        // Two count lines, the 3 * 2 / 2 = 3 pairs and the closing count.
        QCOMPARE(r.out.size(), 2 + 3 + 1);
        QCOMPARE(r.out.at(0), QString("  nNode,3"));
        QStringList keys;
        for (const QString &line : r.out.mid(2, 3)) {
            const QStringList f = line.split(',');
            QCOMPARE(f.size(), 3);
            // The similarity must have two decimals; its value is left open, as even a low one has
            // to be listed.
            QVERIFY2(QRegularExpression("^[01]\\.\\d\\d$").match(f[2]).hasMatch(), qPrintable(line));
            keys << f[0] + "," + f[1];
        }
        // The order is fixed too: each picture is paired with those after it, 0-1, 0-2, then 1-2.
        QCOMPARE(keys, (QStringList{three + "/0.png," + three + "/1.png", three + "/0.png," + three + "/2.png",
                                    three + "/1.png," + three + "/2.png"}));
        QCOMPARE(r.out.last(), QString("count,3"));
    }

    // The colour search pairs the copies; a byte copy is a right hit at 1.
    void colourScore()
    {
        // Three right pairs: the byte copies, the brightened copy and two unrelated pictures. The
        // last is there to stay unfound.
        writeText(pics + "/cf.txt", "a.png,b.png\nsub/c.png,sub/d.png\nsub/c.png,a.png\n");
        const Result r = run({"cf", pics, "-r", "cf.txt", "-out"});
        QCOMPARE(r.err, QStringList{});
        QCOMPARE(r.out.mid(0, 2), (QStringList{"  nNode,4", "  nEdge,2"}));
        QCOMPARE(r.out.at(2), ab() + ",1.00");
        // The brightened copy is paired, but with a similarity that is printed below 1.
        QVERIFY(r.out.at(3).startsWith(pics + "/sub/c.png," + pics + "/sub/d.png,0."));
        QCOMPARE(r.out.at(4), QString("count,2"));
        QCOMPARE(r.out.at(5), QString("nRightHit,nSimiHit,total"));
        // The first row, for similarity 1, holds one right hit, no similar hit and a total of 1.
        QCOMPARE(r.out.at(6), QString("1,1,0,1"));
        // The brightened pair's hit falls in some lower row, so the right hits are summed over all
        // 21 rows: 1 + 1 = 2. Of the three answer pairs, 3 - 2 = 1 is left over.
        int hits = 0;
        for (const QString &line : r.out.mid(6, 21))
            hits += line.section(',', 1, 1).toInt();
        QCOMPARE(hits, 2);
        QCOMPARE(r.out.mid(27), (QStringList{"nRightIgn,nSimiIgn,total", "1,0,1"}));
    }
};

QTEST_GUILESS_MAIN(TestProfileRun)
#include "test_profile_run.moc"
