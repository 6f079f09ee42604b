// The marks of the folder file views: the numbering check of the Name column,
// the digest twins of SimV and Another, and the row both tables scroll to.
#include "fileview/FileViewMarks.h"

#include <QtTest>

// Table-driven checks of three free functions: sequenceCheck numbers a list of names, pairDigests
// matches two lists of digests, and scrollTargetRow turns the marks of both sides into one row.
// Most slots have a _data partner that runs first and fills named columns; the slot itself then
// runs once per row, fetches those columns by name and compares. Rows share no state, so their
// order does not matter. The metatype declaration lets a QList of SeqMark travel through such a
// column.
Q_DECLARE_METATYPE(QList<SeqMark>)

class TestFileViewMarks : public QObject
{
    Q_OBJECT
private slots:
    void sequence_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<SeqMark>>("marks");
        // Zero-based row of the first mark other than None, or -1 when no row has one.
        QTest::addColumn<int>("first");
        using M = SeqMark;
        // 4 does not follow 2, so only the name after the gap is marked; x002.jpg before it stays
        // clean.
        QTest::newRow("gap marks only the later") << QStringList{"x001.jpg", "x002.jpg", "x004.jpg"}
                                                  << QList<M>{M::None, M::None, M::NotIncr} << 2;
        // The start is judged at the first name that has a number, not at row 0: x007.jpg gets
        // StartN although a text file stands before it.
        QTest::newRow("text file then start 7")
            << QStringList{"notes.txt", "x007.jpg", "x008.jpg"}
            << QList<M>{M::NotNumbered, M::StartN, M::None} << 0;
        QTest::newRow("start 0") << QStringList{"x000.jpg", "x001.jpg"} << QList<M>{M::Start0, M::None} << 0;
        // A name without digits is marked itself but does not break the run: a3 is compared with
        // a2, two rows up, and gets None.
        QTest::newRow("unnumbered inside a run")
            << QStringList{"a1", "a2", "x", "a3"} << QList<M>{M::None, M::None, M::NotNumbered, M::None} << 2;
        QTest::newRow("a1 a3") << QStringList{"a1", "a3"} << QList<M>{M::None, M::NotIncr} << 1;
        QTest::newRow("a5 a6") << QStringList{"a5", "a6"} << QList<M>{M::StartN, M::None} << 0;
        // 12345678901 is above the int limit of 2147483647, so the name counts as not numbered.
        // img_1.jpg is then the first number, and a start at 1 earns no mark.
        QTest::newRow("number above int") << QStringList{"img_12345678901.jpg", "img_1.jpg"}
                                          << QList<M>{M::NotNumbered, M::None} << 0;
        // The last run of digits counts: the names give 1, 2 and 12, so only the 12 is out of
        // order. Taking the first run would give 10, 10, 12 and mark row 0 as well.
        QTest::newRow("last digit run") << QStringList{"p10_1.png", "p10_2.png", "a12b.jpg"}
                                        << QList<M>{M::None, M::None, M::NotIncr} << 2;
        // The largest int still counts as a number. Its successor does not fit an int, so this row
        // pins the edge: the repeated value must come out as NotIncr.
        QTest::newRow("int max repeated") << QStringList{"a2147483647", "a2147483647"}
                                           << QList<M>{M::StartN, M::NotIncr} << 0;
        QTest::newRow("nothing") << QStringList{} << QList<M>{} << -1;
    }
    void sequence()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<SeqMark>, marks);
        QFETCH(int, first);
        const SeqCheck check = sequenceCheck(names);
        QCOMPARE(check.marks, marks);
        QCOMPARE(check.firstMarked, first);
    }

    void startNumberText()
    {
        const SeqCheck check = sequenceCheck({"notes.txt", "x007.jpg"});
        // numbers is indexed by row, so the value of x007.jpg sits at 1 even though it is the
        // first number found. Leading zeros are dropped.
        QCOMPARE(check.numbers.at(1), 7);
    }

    void twins_data()
    {
        // names and digests of both sides; expected "kind:another" per row
        QTest::addColumn<QStringList>("namesA");
        QTest::addColumn<QStringList>("md5A");
        QTest::addColumn<QStringList>("namesB");
        QTest::addColumn<QStringList>("md5B");
        QTest::addColumn<QStringList>("rowsA");
        QTest::addColumn<QStringList>("rowsB");
        // First row that is OnlyOne or Multi, -1 if there is none. Single and Empty rows do not
        // count, as the last two data rows show.
        QTest::addColumn<int>("firstA");
        QTest::addColumn<int>("firstB");
        QTest::newRow("copy under another name")
            << QStringList{"a.jpg", "b.jpg"} << QStringList{"1", "2"} << QStringList{"a2.jpg"}
            << QStringList{"1"} << QStringList{"single:a2.jpg", "only:"} << QStringList{"single:a.jpg"}
            << 1 << -1;
        // The counts are given as A:B on both sides, not as own:other, so the rows of B also read
        // 1:2. The name shown is the first match, b1.jpg.
        QTest::newRow("digest twice in B")
            << QStringList{"a.jpg"} << QStringList{"1"} << QStringList{"b1.jpg", "b2.jpg"}
            << QStringList{"1", "1"} << QStringList{"multi 1:2:b1.jpg"}
            << QStringList{"multi 1:2:a.jpg", "multi 1:2:a.jpg"} << 0 << 0;
        // A digest repeated within one side does not make Multi; without a match on the other side
        // both rows stay OnlyOne.
        QTest::newRow("two identical in A, none in B")
            << QStringList{"a.jpg", "c.jpg"} << QStringList{"1", "1"} << QStringList{"z.jpg"}
            << QStringList{"9"} << QStringList{"only:", "only:"} << QStringList{"only:"} << 0 << 0;
        QTest::newRow("identical folders")
            << QStringList{"a", "b"} << QStringList{"1", "2"} << QStringList{"a", "b"}
            << QStringList{"1", "2"} << QStringList{"single:a", "single:b"}
            << QStringList{"single:a", "single:b"} << -1 << -1;
        // The lists may differ in length: b has no digest at its index and becomes Empty, and the
        // surplus digest of B is ignored.
        QTest::newRow("fewer digests than names")
            << QStringList{"a", "b"} << QStringList{"1"} << QStringList{"a"} << QStringList{"1", "2"}
            << QStringList{"single:a", "empty:"} << QStringList{"single:a"} << -1 << -1;
        // Names whose digest is not held (no picture suffix in a group, a
        // sample only) twin with none, also with each other.
        QTest::newRow("rows without a digest")
            << QStringList{"a", "b.jpg"} << QStringList{"", "2"} << QStringList{"c", "b.jpg"} << QStringList{"", "2"}
            << QStringList{"empty:", "single:b.jpg"} << QStringList{"empty:", "single:b.jpg"} << -1 << -1;
    }
    void twins()
    {
        QFETCH(QStringList, namesA);
        QFETCH(QStringList, md5A);
        QFETCH(QStringList, namesB);
        QFETCH(QStringList, md5B);
        QFETCH(QStringList, rowsA);
        QFETCH(QStringList, rowsB);
        QFETCH(int, firstA);
        QFETCH(int, firstB);
        // An empty text becomes an empty QByteArray, which is how the tables express a row without
        // a digest.
        auto bytes = [](const QStringList &l) {
            QList<QByteArray> out;
            for (const QString &s : l)
                out << s.toLatin1();
            return out;
        };
        // Flattens each mark to text so that a failed comparison is readable. The counts are
        // written for Multi only, so they are not checked for the other kinds.
        auto text = [](const QList<TwinMark> &marks) {
            QStringList out;
            for (const TwinMark &m : marks) {
                switch (m.kind) {
                case TwinMark::Empty: out << "empty:" + m.strAnother; break;
                case TwinMark::Single: out << "single:" + m.strAnother; break;
                case TwinMark::OnlyOne: out << "only:" + m.strAnother; break;
                case TwinMark::Multi:
                    out << QString("multi %1:%2:%3").arg(m.nCountA).arg(m.nCountB).arg(m.strAnother);
                    break;
                }
            }
            return out;
        };
        const TwinMarks t = pairDigests(namesA, bytes(md5A), namesB, bytes(md5B));
        QCOMPARE(text(t.a), rowsA);
        QCOMPARE(text(t.b), rowsB);
        QCOMPARE(t.firstA, firstA);
        QCOMPARE(t.firstB, firstB);
    }

    void scrollTarget_data()
    {
        // Here a side without a mark passes its row count, not -1: 10 of 10 and 20 of 20 mean
        // nothing is marked, and the target is row 0.
        QTest::addColumn<int>("markA");
        QTest::addColumn<int>("countA");
        QTest::addColumn<int>("markB");
        QTest::addColumn<int>("countB");
        QTest::addColumn<int>("target");
        QTest::newRow("nothing marked") << 10 << 10 << 20 << 20 << 0;
        // B has no mark, so the mark at 5 decides, and the target is the row above it, 5 - 1 = 4.
        QTest::newRow("mark at row 5 of A") << 5 << 10 << 20 << 20 << 4;
        // The mark equals the smaller row count of 10, so the target stays at 10 instead of moving
        // up to 9.
        QTest::newRow("mark at row 10 of B, equal to smaller count") << 10 << 10 << 10 << 20 << 10;
        QTest::newRow("only-left b.jpg") << 1 << 2 << 1 << 1 << 1;
        QTest::newRow("mark at top") << 0 << 3 << 3 << 3 << 0;
    }
    void scrollTarget()
    {
        QFETCH(int, markA);
        QFETCH(int, countA);
        QFETCH(int, markB);
        QFETCH(int, countB);
        QFETCH(int, target);
        QCOMPARE(scrollTargetRow(markA, countA, markB, countB), target);
    }
};

QTEST_APPLESS_MAIN(TestFileViewMarks)
#include "test_fileviewmarks.moc"
