// Category files: the format, the table and the match rule.
#include "app/AuxPath.h"
#include "category/CategoryTable.h"
#include "support/OddFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Feeds small category texts to parseCtg and readCategoryFile and checks the CategoryTable that
// comes back: the move-to folder, the groups, the refused lines, and the line matchIndex picks for
// a path. QtTest runs each slot that has a _data partner once per row, fetching the columns by
// name. Parsing and matching work on text in memory; the reading tests use a temporary folder and
// start from a table holding stale values, so leftovers would show.
class TestCategoryTable : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dirTo");
        // Keeps repeats, one entry per accepted line; the next column holds each group once, in
        // order of first appearance.
        QTest::addColumn<QStringList>("groups");     // slGroup, in line order
        QTest::addColumn<QStringList>("groupList");  // slGroupList
        QTest::addColumn<QStringList>("refused");
        QTest::newRow("comments and empty lines only")
            << "# a\n\n   ; b\n\t\n" << "" << QStringList() << QStringList() << QStringList();
        QTest::newRow("the example")
            << "# move-to folder first\n/home/u/sorted\n; pattern,group\n*trip*,Travel\n2010?,Year2010\n,Misc\n"
            << "/home/u/sorted" << QStringList{"Travel", "Year2010", "Misc"}
            << QStringList{"Travel", "Year2010", "Misc"} << QStringList();
        // The first data line is taken whole, so its comma does not split it and only the second
        // line gives a group.
        QTest::newRow("first data line pattern,group is the move-to folder")
            << "/x/a,b\ntrip,Travel\n" << "/x/a,b" << QStringList{"Travel"} << QStringList{"Travel"}
            << QStringList();
        // The line without a comma is dropped silently: it appears neither as a group nor among
        // the refused lines.
        QTest::newRow("CR LF, blanks, third part ignored, no comma skipped")
            << "/to\r\n  trip , Travel , extra\r\nnocomma\r\n  # x,y\r\nsea,Travel\r\n" << "/to"
            << QStringList{"Travel", "Travel"} << QStringList{"Travel"} << QStringList();
        QTest::newRow("groups compare case-sensitively")
            << "/to\na,Trip\nb,trip\nc,Trip\n" << "/to" << QStringList{"Trip", "trip", "Trip"}
            << QStringList{"Trip", "trip"} << QStringList();
        QTest::newRow("a # later in a line is no comment")
            << "/to\na#b,G#1\n" << "/to" << QStringList{"G#1"} << QStringList{"G#1"} << QStringList();
        // In x/../../z the first .. cancels x and the second climbs out of the move-to folder; a
        // lone dot would be that folder itself.
        QTest::newRow("nested group kept, unsafe groups refused")
            << "/to\na,x/y\nb,../out\nc,/abs\nd,\ne,x/../../z\nf,.\n" << "/to" << QStringList{"x/y"}
            << QStringList{"x/y"} << QStringList{"b,../out", "c,/abs", "d,", "e,x/../../z", "f,."};
        QTest::newRow("move-to line cleaned") << "/to//a/./b/../c\n" << "/to/a/c" << QStringList()
                                              << QStringList() << QStringList();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, dirTo);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, groupList);
        QFETCH(QStringList, refused);
        // CR LF reaches the parser as LF (the file is read in text mode).
        const CategoryTable t = parseCtg(QString(text).replace("\r\n", "\n"));
        QCOMPARE(t.strDirTo, dirTo);
        QCOMPARE(t.slGroup, groups);
        // Patterns and groups are parallel lists: a skipped or refused line must add to neither,
        // or later matches would point at the wrong group.
        QCOMPARE(t.lRegExp.size(), t.slGroup.size());
        QCOMPARE(t.slGroupList, groupList);
        QCOMPARE(t.refusedLines, refused);
    }

    void relativeMoveToIsAgainstTheCurrentFolder()
    {
        const CategoryTable t = parseCtg("sorted/here\n");
        QCOMPARE(t.strDirTo, QDir::cleanPath(QDir::currentPath() + "/sorted/here"));
    }

    void match_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("path");
        // Counts pattern lines from 0, leaving out the move-to line that match() puts in front.
        QTest::addColumn<int>("line"); // -1: no match
        QTest::newRow("pattern anywhere, case ignored") << "*trip*,Travel" << "/p/My TRIP 2010" << 0;
        QTest::newRow("parent folder's name matches below it") << "holiday,H" << "/p/Holiday/day1/a" << 0;
        // The ? takes the final 1 of 20101; in the next row the path ends after 2010, so nothing
        // is left for it.
        QTest::newRow("? one character") << "2010?,Y" << "/p/20101" << 0;
        QTest::newRow("? needs a character") << "2010?,Y" << "/p/2010" << -1;
        QTest::newRow("* crosses /") << "p*day1,Y" << "/p/x/day1" << 0;
        QTest::newRow("brackets are a set") << "[ab]x,Y" << "/q/bx" << 0;
        // Both patterns occur in /p/day1, so file order decides, not the longer pattern.
        QTest::newRow("first match wins") << "day,A\nday1,B" << "/p/day1" << 0;
        QTest::newRow("later line when the first fails") << "zzz,A\nday1,B" << "/p/day1" << 1;
        QTest::newRow("empty pattern matches all, later lines never win") << ",Misc\nday,A" << "/p/day" << 0;
        QTest::newRow("no line matches") << "zzz,A" << "/p/day" << -1;
    }
    void match()
    {
        QFETCH(QString, lines);
        QFETCH(QString, path);
        QFETCH(int, line);
        // Without the leading /to line the first pattern would be taken as the move-to folder and
        // every index would shift.
        const CategoryTable t = parseCtg("/to\n" + lines + "\n");
        QCOMPARE(t.matchIndex(path), line);
    }

    void readFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("c.ctg");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Written in binary mode, so the CR bytes really reach the disk and the reader has to drop
        // them.
        f.write("/to\r\nx,G\r\n");
        f.close();
        CategoryTable t;
        t.slGroup = QStringList{"stale"};
        QVERIFY(readCategoryFile(path, &t));
        QCOMPARE(t.strDirTo, QString("/to"));
        QCOMPARE(t.slGroup, QStringList{"G"});
        // A file that cannot be opened leaves an empty table.
        QVERIFY(!readCategoryFile(dir.filePath("missing.ctg"), &t));
        // The table still held /to and G from the successful read, so the failed one must have
        // cleared it.
        QVERIFY(t.strDirTo.isEmpty());
        QVERIFY(t.lRegExp.isEmpty() && t.slGroup.isEmpty() && t.slGroupList.isEmpty());
    }

    // Only a regular file within the bound is read: the others end at once
    // with an empty table, as a file that cannot be opened.
    void oddFilesAreRefused_data() { OddFiles::addRows(); }
    void oddFilesAreRefused()
    {
        QFETCH(OddFiles::Kind, kind);
        QTemporaryDir dir;
        const QString path = OddFiles::made(kind, dir.path(), kMaxCategoryFileBytes, "/to\nx,G\n");
        QVERIFY(!path.isEmpty());
        CategoryTable t;
        t.strDirTo = "/stale";
        t.slGroupList = QStringList{"stale"};
        // Starts as true, so the check below fails unless the call really ran and returned false.
        bool read = true;
        QVERIFY(OddFiles::endsByItself(path, [&] { read = readCategoryFile(path, &t); }));
        QVERIFY(!read);
        QVERIFY(t.strDirTo.isEmpty());
        QVERIFY(t.lRegExp.isEmpty() && t.slGroup.isEmpty() && t.slGroupList.isEmpty());
    }
};

// Needs no display; the moc include below must stay because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(TestCategoryTable)
#include "test_categorytable.moc"
