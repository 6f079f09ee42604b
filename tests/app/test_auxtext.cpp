/*
 * Checks the text helpers that align two strings, emphasize where they differ and split CSV lines.
 * The alignment yields one mark per character for each string, and the emphasis turns runs of
 * marked characters into tagged stretches, so the mark values pinned in the alignment rows are the
 * ones the emphasis tests feed in by hand. The pair tests then run both steps together on real
 * strings. The CSV tests stand apart and share no state with the rest.
 */
#include "app/AuxText.h"

#include <QtTest>

namespace {
// A braced list cannot stand to the right of <<, and a data row must hold exactly the type its
// column was declared with; this gives the braces that type.
QList<int> marks(std::initializer_list<int> l) { return QList<int>(l); }
} // namespace

// QtTest runs each test slot once per row of the slot with the same name plus _data, so the column
// names there must match the QFETCH names.
class TestAuxText : public QObject
{
    Q_OBJECT
private slots:
    // Marks the rows expect: 0 for a character with an equal counterpart, 3 for one replaced by
    // another, 2 for one without a counterpart inside the aligned part, 9 for characters of b
    // before or after the stretch a lies on, -1 where no alignment was made.
    void alignment_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QList<int>>("marksA");
        QTest::addColumn<QList<int>>("marksB");
        QTest::newRow("equal") << "abc" << "abc" << marks({0, 0, 0}) << marks({0, 0, 0});
        QTest::newRow("one changed") << "abc" << "abd" << marks({0, 0, 3}) << marks({0, 0, 3});
        QTest::newRow("inside") << "abc" << "xabcx" << marks({0, 0, 0}) << marks({9, 0, 0, 0, 9});
        QTest::newRow("empty b") << "ab" << "" << marks({-1, -1}) << marks({});
        QTest::newRow("empty a") << "" << "ab" << marks({}) << marks({-1, -1});
        // The 8 characters of "copy of " lie before the stretch that a matches, so b gets eight 9s
        // and then eight 0s, while a is all 0.
        QTest::newRow("copy of") << "IMG_0001" << "copy of IMG_0001"
                                 << marks({0, 0, 0, 0, 0, 0, 0, 0})
                                 << marks({9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0});
        QTest::newRow("digit") << "IMG_0001" << "IMG_0002" << marks({0, 0, 0, 0, 0, 0, 0, 3})
                               << marks({0, 0, 0, 0, 0, 0, 0, 3});
        // a may start anywhere in b: the free start wins over the insertion.
        QTest::newRow("extra in b") << "ab" << "axb" << marks({3, 0}) << marks({9, 3, 0});
        // Only a shows the gap: its "x" gets 2, and b has no place to mark, since each list is as
        // long as its own string.
        QTest::newRow("extra in a") << "axb" << "ab" << marks({0, 2, 0}) << marks({0, 0});
        // The trace back meets left and up at the same cost: left wins, so the
        // extra "a" of b is the one without a counterpart (up would cut a's "b").
        QTest::newRow("tie goes left") << "abc" << "abac" << marks({0, 0, 0}) << marks({0, 0, 2, 0});
    }
    void alignment()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QList<int>, marksA);
        QFETCH(QList<int>, marksB);
        // Filled beforehand so that the old content must go: with an empty b the expected list is
        // empty, and a leftover 42 would fail the row.
        QList<int> gotA{42}, gotB{42};
        diffStrings(a, b, &gotA, &gotB);
        QCOMPARE(gotA, marksA);
        QCOMPARE(gotB, marksB);
    }

    void emphasis()
    {
        // Neighbouring marked characters share one pair of tags; a run that reaches the end of the
        // text is closed there.
        QCOMPARE(emphasizeMarked("abcd", marks({0, 3, 3, 0}), "[", "]"), QString("a[bc]d"));
        QCOMPARE(emphasizeMarked("abcd", marks({9, 0, 0, 9}), "[", "]"), QString("[a]bc[d]"));
        QCOMPARE(emphasizeMarked("abcd", marks({2, 2, 2, 2}), "[", "]"), QString("[abcd]"));
        // Three marks for four characters do not fit the text, so no tags are set; marks of -1 set
        // none either.
        QCOMPARE(emphasizeMarked("abcd", marks({0, 3, 3}), "[", "]"), QString("abcd"));
        QCOMPARE(emphasizeMarked("abcd", marks({-1, -1, -1, -1}), "[", "]"), QString("abcd"));
    }

    void emphasisEscapesNames()
    {
        // Names are shown as rich text: their characters never become markup,
        // and the marks stay on the characters they belong to.
        QCOMPARE(emphasizeMarked("<b>&", marks({0, 3, 0, 3}), "[", "]"), QString("&lt;[b]&gt;[&amp;]"));
        QString a = "a<img src=x>.jpg", b = "a<img src=y>.jpg";
        emphasizeDifference(a, b, "<em>", "</em>");
        QCOMPARE(a, QString("a&lt;img src=<em>x</em>&gt;.jpg"));
        QCOMPARE(b, QString("a&lt;img src=<em>y</em>&gt;.jpg"));
        // Against an empty string there is nothing to align, so "<c>" gets no tags, yet it is
        // still escaped.
        QString e = "", c = "<c>";
        emphasizeDifference(e, c, "[", "]");
        QCOMPARE(e, QString());
        QCOMPARE(c, QString("&lt;c&gt;"));
    }

    void emphasizePair()
    {
        QString a = "set_001", b = "set_002";
        emphasizeDifference(a, b, "[", "]");
        QCOMPARE(a, QString("set_00[1]"));
        QCOMPARE(b, QString("set_00[2]"));
        QString same1 = "same", same2 = "same";
        emphasizeDifference(same1, same2, "[", "]");
        QCOMPARE(same1, QString("same"));
        QCOMPARE(same2, QString("same"));
        QCOMPARE(encloseText("x", "<p>", "</p>"), QString("<p>x</p>"));
    }

    void longTextsStayUnaligned()
    {
        // Even without an alignment the lists keep the lengths of their texts, which the emphasis
        // relies on.
        const QString a(40000, 'a'), b(10, 'a');
        QList<int> ma, mb;
        diffStrings(a, b, &ma, &mb);
        QCOMPARE(ma.size(), a.size());
        QCOMPARE(ma.first(), -1);
        QCOMPARE(mb.size(), 10);
    }

    void csv_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("unquote");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("plain") << "a,b,c" << true << QStringList{"a", "b", "c"};
        QTest::newRow("empty middle") << "a,,b" << true << QStringList{"a", "", "b"};
        QTest::newRow("final separator") << "a,b," << true << QStringList{"a", "b", ""};
        QTest::newRow("leading separator") << ",a" << true << QStringList{"", "a"};
        // An empty line has no fields at all, although a separator with nothing beside it does
        // yield an empty field.
        QTest::newRow("empty line") << "" << true << QStringList{};
        QTest::newRow("quoted comma") << "\"x,y\",z" << true << QStringList{"x,y", "z"};
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\"" << true << QStringList{"say \"hi\""};
        // Without unquoting only the outer quotes stay; a doubled quote inside still becomes a
        // single one.
        QTest::newRow("doubled quotes kept quoted") << "\"say \"\"hi\"\"\"" << false
                                                    << QStringList{"\"say \"hi\"\""};
        // A quote that never closes keeps the comma in the field, and the opening quote stays even
        // when unquoting.
        QTest::newRow("unclosed quote") << "\"abc,def" << true << QStringList{"\"abc,def"};
        // Text after the closing quote: the field no longer ends in a quote, so its quotes stay.
        QTest::newRow("text after closing quote") << "\"ab\"cd,e" << true << QStringList{"\"ab\"cd", "e"};
        // A quote opens a quoted field only at the field's start, so here the comma still
        // separates.
        QTest::newRow("quote inside plain field") << "a\"b,c" << true << QStringList{"a\"b", "c"};
        QTest::newRow("blanks kept") << " a , b " << true << QStringList{" a ", " b "};
    }
    void csv()
    {
        QFETCH(QString, line);
        QFETCH(bool, unquote);
        QFETCH(QStringList, fields);
        QCOMPARE(splitCsvLine(line, ',', unquote), fields);
    }

    void csvCut()
    {
        // The inner parentheses keep the commas of the braces from splitting the macro's
        // arguments.
        QCOMPARE(splitCsvLineCut("x,y,#note,z", "#", ','), (QStringList{"x", "y"}));
        QCOMPARE(splitCsvLineCut("#all", "#", ','), QStringList{});
        // The field holding the cut mark goes as a whole, along with what follows: "a" is not kept
        // from "a#b".
        QCOMPARE(splitCsvLineCut("a#b,c", "#", ','), QStringList{});
        QCOMPARE(splitCsvLineCut("a,b", "#", ','), (QStringList{"a", "b"}));
        QCOMPARE(splitCsvLineCut("a\tb", "#", '\t'), (QStringList{"a", "b"}));
    }
};

// Needs no display. The class is declared in a .cpp, so its moc output has to be included below or
// the program does not link.
QTEST_GUILESS_MAIN(TestAuxText)
#include "test_auxtext.moc"
