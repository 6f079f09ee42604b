// The parts of the benchmark score: similarity bins and their labels, the
// answer lists with their duplicates, the report lines, reading answer
// files and the keys of found pairs.
#include "benchmark/ProfileAux.h"
#include "benchmark/ProfilePairs.h"
#include "benchmark/ProfileScore.h"
#include "ProfileCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each test builds its own ProfileScore and ProfileCapture, so no counts pass from one row to the
// next. What the rows do share is the temporary folder, where files from earlier rows stay until
// the object is destroyed.
class TestProfileScore : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;

    // An empty return means the file could not be opened, and the caller has to check for it. Rows
    // reuse one name, so the old content is cut off first; a shorter text would otherwise keep the
    // tail of a longer one. The file closes on return, which puts the bytes on disk before a
    // reader opens the path.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = tmp.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        f.write(bytes);
        return path;
    }

private slots:
    // The two-decimal texts whose single-precision value lies below the
    // number they name land one bin lower, as the earlier builds counted.
    // A value below 0, which no bin names, is counted with 0.
    void binOfText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("label");
        // In single precision 0.35 is about 0.34999999, just short of the 0.35 bin. The texts
        // 0.70, 0.45 and 0.95 fall short in the same way, while 0.30 becomes about 0.30000001 and
        // stays in its own bin.
        QTest::newRow("0.35 under 0.3") << QByteArray("0.35") << "0.3";
        QTest::newRow("1.00 under 1") << QByteArray("1.00") << "1";
        QTest::newRow("0.70 under 0.65") << QByteArray("0.70") << "0.65";
        QTest::newRow("0.45 under 0.4") << QByteArray("0.45") << "0.4";
        QTest::newRow("0.95 under 0.9") << QByteArray("0.95") << "0.9";
        QTest::newRow("0.30 under 0.3") << QByteArray("0.30") << "0.3";
        QTest::newRow("0.36 under 0.35") << QByteArray("0.36") << "0.35";
        QTest::newRow("0.05 under 0.05") << QByteArray("0.05") << "0.05";
        QTest::newRow("0.00 under 0") << QByteArray("0.00") << "0";
        // Text that is no plain number must still be counted somewhere, so this and nan go to the
        // lowest bin.
        QTest::newRow("byte text under 0") << QByteArray("1:1") << "0";
        QTest::newRow("nan under 0") << QByteArray("nan") << "0";
        // Values far outside 0 to 1 must be held to the end bins; here the top one, and for -1e30
        // the bottom one.
        QTest::newRow("huge under 1") << QByteArray("1e30") << "1";
        QTest::newRow("-0.35 under 0") << QByteArray("-0.35") << "0";
        QTest::newRow("-0.04 under 0") << QByteArray("-0.04") << "0";
        QTest::newRow("-1.00 under 0") << QByteArray("-1.00") << "0";
        QTest::newRow("-1e30 under 0") << QByteArray("-1e30") << "0";
    }
    // The bin is not read directly but found through the report: one listed key is scored once,
    // and the bin line that shows the hit names the bin.
    void binOfText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, label);
        ProfileScore score(true);
        score.right.add({"k"});
        score.score("k", similarityValue(text));
        ProfileCapture c;
        score.report(c.io);
        const QStringList lines = c.outLines();
        // One heading, 21 bins from 1 down to 0 in steps of 0.05, then the heading and the counts
        // of the pairs left over.
        QCOMPARE(lines.size(), 1 + 21 + 2);
        // One right hit, no similar hit, total one. The last line cannot match, since the only
        // listed key was hit and it reads 0,0,0. Comparing the whole list also shows that no
        // second bin was counted.
        QStringList hit = lines.filter(QRegularExpression(",1,0,1$"));
        QCOMPARE(hit, QStringList{label + ",1,0,1"});
    }

    void labels()
    {
        QStringList labels;
        // Bin b stands for b times 0.05, so 20 gives 1, 7 gives 0.35 and 0 gives 0. The labels
        // carry no trailing zeros: 0.9, not 0.90.
        for (int b = 20; b >= 0; --b)
            labels << binLabel(b);
        QCOMPARE(labels, (QStringList{"1", "0.95", "0.9", "0.85", "0.8", "0.75", "0.7", "0.65", "0.6", "0.55",
                                      "0.5", "0.45", "0.4", "0.35", "0.3", "0.25", "0.2", "0.15", "0.1", "0.05",
                                      "0"}));
    }

    // A pair listed twice is hit once, its second copy is left; a pair in
    // both lists is hit in both.
    void reportLines_data()
    {
        QTest::addColumn<bool>("binned");
        QTest::addColumn<QStringList>("right");
        QTest::addColumn<QStringList>("similar");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("expected");
        // Three entries are listed and one copy of a,b is used up, which leaves a,b and c,d:
        // 2,0,2. The found pair x,y is in neither list and adds to no count.
        QTest::newRow("bytes, pair listed twice")
            << false << QStringList{"a,b", "a,b", "c,d"} << QStringList{} << QStringList{"a,b", "x,y"}
            << QStringList{"nRightHit,nSimiHit,total", "1,0,1", "nRightIgn,nSimiIgn,total", "2,0,2"};
        // The total adds the hits of both lists, so a single found pair gives 1,1,2.
        QTest::newRow("bytes, pair in both lists")
            << false << QStringList{"a,b"} << QStringList{"a,b", "c,d"} << QStringList{"a,b"}
            << QStringList{"nRightHit,nSimiHit,total", "1,1,2", "nRightIgn,nSimiIgn,total", "0,1,1"};
        // The first find uses up the only copy, so the second one counts nothing.
        QTest::newRow("bytes, found twice, listed once")
            << false << QStringList{"a,b"} << QStringList{} << QStringList{"a,b", "a,b"}
            << QStringList{"nRightHit,nSimiHit,total", "1,0,1", "nRightIgn,nSimiIgn,total", "0,0,0"};
    }
    void reportLines()
    {
        QFETCH(bool, binned);
        QFETCH(QStringList, right);
        QFETCH(QStringList, similar);
        QFETCH(QStringList, found);
        QFETCH(QStringList, expected);
        ProfileScore score(binned);
        score.right.add(right);
        score.similar.add(similar);
        for (const QString &k : found)
            score.score(k, 1.0f);
        ProfileCapture c;
        score.report(c.io);
        QCOMPARE(c.outLines(), expected);
    }

    void binnedReportCountsPerBin()
    {
        ProfileScore score(true);
        score.right.add({"a,b", "a,c", "a,d"});
        score.similar.add({"a,b", "e,f"});
        // This key is in both lists, so the line of bin 1 reads 1,1,1,2: label, right, similar,
        // total.
        score.score("a,b", similarityValue("1.00"));
        score.score("a,c", similarityValue("0.70"));
        // An unlisted pair with the same value as the one before it; the 0.65 line must stay at
        // one hit.
        score.score("a,x", similarityValue("0.70"));
        ProfileCapture c;
        score.report(c.io);
        const QStringList lines = c.outLines();
        QCOMPARE(lines.size(), 24);
        QCOMPARE(lines.first(), QString("nRightHit,nSimiHit,total"));
        QCOMPARE(lines.at(1), QString("1,1,1,2"));
        QCOMPARE(lines.at(2), QString("0.95,0,0,0"));
        // Bins are printed from the top, so 0.65 is the eighth, at index 7 after the heading. The
        // value 0.70 lands there because its single-precision form is just below 0.7.
        QCOMPARE(lines.at(1 + 7), QString("0.65,1,0,1"));
        QCOMPARE(lines.at(21), QString("0,0,0,0"));
        // Left unhit are a,d in the right list and e,f in the similar list.
        QCOMPARE(lines.mid(22), (QStringList{"nRightIgn,nSimiIgn,total", "1,1,2"}));
    }

    void answerFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("keys"); // "F" stands for the file's folder
        QTest::addColumn<int>("warnings");
        QTest::newRow("plain") << QByteArray("a.jpg,b.jpg\n") << QStringList{"F/a.jpg,F/b.jpg"} << 0;
        QTest::newRow("second name first") << QByteArray("b.jpg,a.jpg") << QStringList{"F/a.jpg,F/b.jpg"} << 0;
        QTest::newRow("blanks, CRLF, third field")
            << QByteArray(" a.jpg\t, b.jpg ,c.jpg\r\nc.jpg,d.jpg\r\n") << QStringList{"F/a.jpg,F/b.jpg", "F/c.jpg,F/d.jpg"} << 0;
        // The comment marks count only at the very start of a line. With a blank before it, the #
        // becomes part of the name once the blank is trimmed.
        QTest::newRow("comments; an indented # is a name")
            << QByteArray("#a.jpg,b.jpg\n//a.jpg,b.jpg\n # c.jpg,d.jpg\n") << QStringList{"F/# c.jpg,F/d.jpg"} << 0;
        QTest::newRow("lines without a comma") << QByteArray("a.jpg\n\n\n") << QStringList{} << 0;
        QTest::newRow("quotes dropped") << QByteArray("\"a b.jpg\", \"c.jpg\"\n") << QStringList{"F/a b.jpg,F/c.jpg"} << 0;
        // The folder /0 is chosen because a digit sorts before letters, which puts this name ahead
        // of one in the temporary folder.
        QTest::newRow("absolute name kept") << QByteArray("z.jpg,/0/a.jpg\n") << QStringList{"/0/a.jpg,F/z.jpg"} << 0;
        // The names are joined to the folder as written. The key starts with ../b.jpg because the
        // second dot sorts before the slash in ./a.jpg.
        QTest::newRow("dots not resolved") << QByteArray("./a.jpg,../b.jpg\n") << QStringList{"F/../b.jpg,F/./a.jpg"} << 0;
        QTest::newRow("same name twice warns, pair kept")
            << QByteArray("a.jpg,a.jpg\n") << QStringList{"F/a.jpg,F/a.jpg"} << 1;
        QTest::newRow("duplicates kept")
            << QByteArray("a.jpg,b.jpg\nb.jpg,a.jpg\n") << QStringList{"F/a.jpg,F/b.jpg", "F/a.jpg,F/b.jpg"} << 0;
        QTest::newRow("empty file") << QByteArray() << QStringList{} << 0;
    }
    void answerFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, keys);
        QFETCH(int, warnings);
        const QString path = writeFile("answers.txt", content);
        QVERIFY(!path.isEmpty());
        ProfileCapture c;
        // The entry put in beforehand shows that reading appends to the list and does not clear
        // it.
        QStringList out{"kept"};
        QVERIFY(readAnswerPairs(path, &out, c.io));
        QStringList expected{"kept"};
        for (const QString &k : keys)
            expected << QString(k).replace("F/", tmp.path() + "/");
        QCOMPARE(out, expected);
        const QStringList err = c.errLines();
        QCOMPARE(err.size(), warnings);
        // The source line number in the warning is left open, so edits to ProfileAux.cpp do not
        // break this test.
        for (const QString &line : err)
            QVERIFY2(QRegularExpression("^i,j is same  ProfileAux\\.cpp \\d+$").match(line).hasMatch(), qPrintable(line));
        QVERIFY(c.outLines().isEmpty());
    }

    void answerFileMissingOrFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "none.txt";
        QTest::newRow("folder") << "folder";
    }
    void answerFileMissingOrFolder()
    {
        QFETCH(QString, name);
        // On the second row the folder already exists and mkdir returns false, which does no harm,
        // so the result is ignored.
        QDir(tmp.path()).mkdir("folder");
        QStringList out;
        ProfileCapture c;
        QVERIFY(!readAnswerPairs(tmp.filePath(name), &out, c.io));
        QVERIFY(out.isEmpty());
    }

    // Keys name the items by the target as typed; paths outside it stay.
    void typedPaths_data()
    {
        // Relative targets are resolved against the current folder, so the items of those rows are
        // built from it.
        const QString cwd = QDir::currentPath();
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute") << "/t" << "/t/s/a.jpg" << "/t/s/a.jpg";
        QTest::newRow("relative") << "rel" << cwd + "/rel/s/a.jpg" << "rel/s/a.jpg";
        QTest::newRow("dotted") << "./rel" << cwd + "/rel/a.jpg" << "./rel/a.jpg";
        // The typed target is kept whole and a slash is added before the rest, hence the double
        // slash.
        QTest::newRow("trailing slash") << "/t/" << "/t/a.jpg" << "/t//a.jpg";
        QTest::newRow("root") << "/" << "/a.jpg" << "//a.jpg";
        // The path /tx starts with the text /t but is not below that folder, so a bare prefix test
        // would wrongly shorten it.
        QTest::newRow("a folder beside it") << "/t" << "/tx/a.jpg" << "/tx/a.jpg";
    }
    void typedPaths()
    {
        QFETCH(QString, target);
        QFETCH(QString, item);
        QFETCH(QString, expected);
        QCOMPARE(typedItemPath(target, item), expected);
    }

    void keysInCodeUnitOrder()
    {
        QCOMPARE(pairKey("/b", "/a"), QString("/a,/b"));
        // Capital B is code 66 and small a is 97, so /B comes first; an order that ignores case
        // would swap them.
        QCOMPARE(pairKey("/a", "/B"), QString("/B,/a")); // case counts
        QCOMPARE(pairKey("/x", "/x"), QString("/x,/x"));
    }
};

QTEST_GUILESS_MAIN(TestProfileScore)
#include "test_profile_score.moc"
