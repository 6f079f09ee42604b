// The row rules of the result tables (level filters, kind filter, A/B order,
// name display) and the saved header state, as tables of cases.
#include "tableview/TableState.h"
#include "views/PairRules.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTableView>
#include <QtTest>

// Each X_data() slot fills a table that Qt Test walks row by row, calling the slot X once per row;
// the two are paired by name alone, so renaming one without the other breaks the pair. QFETCH
// looks a column up by its name and type, so the variables in X must match the addColumn calls.
// The rule functions are called directly with plain values, without a result view.
class TestPairRules : public QObject
{
    Q_OBJECT

private slots:
    // Types 2 to 5 test both levels against x, and one failing side is enough to reject the pair.
    // The bounds of 4 and 5 are inclusive: with type 4 and x = 2, levels 2 and 5 pass while 1 and
    // 5 fail.
    void nodeLevelFilter_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("passes");
        QTest::newRow("1 no filter") << 1 << 3 << 0 << 9 << true;
        QTest::newRow("2 both = x") << 2 << 3 << 3 << 3 << true;
        QTest::newRow("2 one differs") << 2 << 3 << 3 << 4 << false;
        QTest::newRow("3 both != x") << 3 << 3 << 1 << 2 << true;
        QTest::newRow("3 one = x") << 3 << 3 << 3 << 2 << false;
        QTest::newRow("4 both >= x") << 4 << 2 << 2 << 5 << true;
        QTest::newRow("4 one below") << 4 << 2 << 1 << 5 << false;
        QTest::newRow("5 both <= x") << 5 << 2 << 2 << 0 << true;
        QTest::newRow("5 one above") << 5 << 2 << 3 << 0 << false;
        // Types 6 and 7 compare the two levels with each other, so the x of 0 plays no part in the
        // expected results.
        QTest::newRow("6 equal") << 6 << 0 << 7 << 7 << true;
        QTest::newRow("6 unequal") << 6 << 0 << 7 << 8 << false;
        QTest::newRow("7 different") << 7 << 0 << 7 << 8 << true;
        QTest::newRow("7 same") << 7 << 0 << 7 << 7 << false;
        // An unknown type lets the row through instead of hiding it.
        QTest::newRow("99 passes") << 99 << 0 << 1 << 2 << true;
    }
    void nodeLevelFilter()
    {
        QFETCH(int, type);
        QFETCH(int, x);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(bool, passes);
        QCOMPARE(passesNodeLevelFilter(type, x, a, b), passes);
    }

    // Uses the type numbers of the node filter, but with a single level to test against x.
    void edgeLevelFilter_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("passes");
        QTest::newRow("2 = x") << 2 << 5 << 5 << true;
        QTest::newRow("2 != x") << 2 << 5 << 4 << false;
        QTest::newRow("3 != x") << 3 << 5 << 4 << true;
        QTest::newRow("4 >= 2 hides 0") << 4 << 2 << 0 << false;
        QTest::newRow("4 >= 2 hides 1") << 4 << 2 << 1 << false;
        QTest::newRow("4 >= 2 shows 2") << 4 << 2 << 2 << true;
        // Level 3 lies above the limit of 2, so the expected result is false.
        QTest::newRow("5 <= x") << 5 << 2 << 3 << false;
        // Type 6 needs two levels to compare; a pair has just one, so the filter must let it pass.
        QTest::newRow("6 is no pair filter") << 6 << 2 << 3 << true;
    }
    void edgeLevelFilter()
    {
        QFETCH(int, type);
        QFETCH(int, x);
        QFETCH(int, level);
        QFETCH(bool, passes);
        QCOMPARE(passesEdgeLevelFilter(type, x, level), passes);
    }

    void simKindOnAdd_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("passes");
        QTest::newRow("0 all") << 0 << QByteArray("1:0") << true;
        QTest::newRow("6 same name") << 6 << QByteArray("1:1") << true;
        QTest::newRow("6 diff name") << 6 << QByteArray("1:0") << false;
        QTest::newRow("7 diff name") << 7 << QByteArray("1:0") << true;
        QTest::newRow("7 same name") << 7 << QByteArray("1:1") << false;
        // Kind 7 rejects the text "1:1" rather than requiring "1:0", so a text of another form
        // still passes.
        QTest::newRow("7 other text") << 7 << QByteArray("0:0..5") << true;
        // Folder kinds in a file view drop both file kinds while adding.
        QTest::newRow("3 drops 1:1") << 3 << QByteArray("1:1") << false;
    }
    void simKindOnAdd()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, text);
        QFETCH(bool, passes);
        QCOMPARE(passesSimKindOnAdd(kind, text), passes);
    }

    // A true swap means that the item passed first ends up on side B. The paths are chosen so that
    // the keys disagree: "/z/b.png" against "/a/c.png" swaps by path, although b.png sorts before
    // c.png by name.
    void sideOrder_data()
    {
        QTest::addColumn<int>("comp");
        QTest::addColumn<bool>("inverse");
        QTest::addColumn<QString>("pathA");
        QTest::addColumn<int>("levelA");
        QTest::addColumn<QString>("pathB");
        QTest::addColumn<int>("levelB");
        QTest::addColumn<bool>("swap");
        QTest::newRow("0 keeps") << 0 << false << "/z" << 0 << "/a" << 0 << false;
        QTest::newRow("path ascending") << 1 << false << "/z/b.png" << 0 << "/a/c.png" << 0 << true;
        QTest::newRow("path inverse") << 1 << true << "/z/b.png" << 0 << "/a/c.png" << 0 << false;
        // Lower-case "a" sorts after upper-case "B" by character code, hence the swap; a
        // comparison that ignored case would keep the order.
        QTest::newRow("path case-sensitive") << 1 << false << "/a" << 0 << "/B" << 0 << true;
        QTest::newRow("name ascending") << 2 << false << "/a/z.png" << 0 << "/z/a.png" << 0 << true;
        QTest::newRow("level ascending") << 3 << false << "/a" << 5 << "/b" << 2 << true;
        QTest::newRow("level inverse puts higher on A") << 3 << true << "/a" << 2 << "/b" << 5 << true;
        // The inverse flag can't simply negate the ascending result, or two items with level 4
        // would be swapped.
        QTest::newRow("equal levels keep order") << 3 << true << "/a" << 4 << "/b" << 4 << false;
    }
    void sideOrder()
    {
        QFETCH(int, comp);
        QFETCH(bool, inverse);
        QFETCH(QString, pathA);
        QFETCH(int, levelA);
        QFETCH(QString, pathB);
        QFETCH(int, levelB);
        QFETCH(bool, swap);
        QCOMPARE(swapSides(comp, inverse, {pathA, levelA}, {pathB, levelB}), swap);
    }

    // Time and size come from the files themselves.
    void sideOrderByFile()
    {
        // The small file is also the older one, so ascending order by size and by time both put it
        // on A. Both items have level 0, which leaves only the file properties to decide.
        QTemporaryDir dir;
        const QString small = dir.filePath("small.png"), big = dir.filePath("big.png");
        QFile f1(small), f2(big);
        QVERIFY(f1.open(QIODevice::WriteOnly) && f2.open(QIODevice::WriteOnly));
        f1.write("x");
        f2.write(QByteArray(100, 'y'));
        f2.close();
        // The byte has to reach the disk before the time is set; if it were still buffered,
        // close() would write it afterwards and make the modification time current again. The file
        // stays open because setFileTime needs an open handle.
        f1.flush();
        QVERIFY(f1.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        f1.close();
        QVERIFY(swapSides(5, false, {big, 0}, {small, 0}));
        QVERIFY(!swapSides(5, false, {small, 0}, {big, 0}));
        QVERIFY(swapSides(4, false, {big, 0}, {small, 0}));
    }

    // The tool tip supplies what the cell text leaves out: nothing for the full path, the full
    // path for the relative one, and the relative path for the bare name.
    void nameDisplay_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        QTest::newRow("1 full path") << 1 << "/base/sub/a.png" << "";
        QTest::newRow("2 relative") << 2 << "sub/a.png" << "/base/sub/a.png";
        QTest::newRow("3 last component") << 3 << "a.png" << "sub/a.png";
    }
    void nameDisplay()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        QCOMPARE(nodeNameText(type, "/base/sub/a.png", "/base"), text);
        QCOMPARE(nodeNameToolTip(type, "/base/sub/a.png", "/base"), tip);
    }

    // The saved state is applied to a header and read back; damaged texts
    // fall back to what they can say, never past the lists.
    void tableState_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("default") << "0,1,2,3,4,5,6,7//100,100,50,100,100,50,100,50"
                                 << "0,1,2,3,4,5,6,7//100,100,50,100,100,50,100,50";
        QTest::newRow("B before A") << "3,4,5,0,1,2,6,7//100,100,50,100,100,50,100,50"
                                    << "3,4,5,0,1,2,6,7//100,100,50,100,100,50,100,50";
        // Without widths the columns keep the 80 pixels that the test gave them beforehand, while
        // the order is still applied.
        QTest::newRow("no width part") << "3,4,5,0,1,2,6,7" << "3,4,5,0,1,2,6,7//80,80,80,80,80,80,80,80";
        // Mixes non-numbers, empty entries, a column beyond 7 and negative values. The empty
        // readBack marks a row whose resulting text is not compared.
        QTest::newRow("junk") << "a,b,,99,-4//x,,-1" << "";
        QTest::newRow("only slashes") << "//" << "";
    }
    void tableState()
    {
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        // The eight model columns give the header its sections, which must exist before they can
        // be resized or reordered.
        QStandardItemModel model(1, 8);
        QTableView view;
        view.setModel(&model);
        view.horizontalHeader()->setDefaultSectionSize(80);
        for (int c = 0; c < 8; ++c)
            view.horizontalHeader()->resizeSection(c, 80);
        view.horizontalHeader()->setSectionsMovable(true);
        TableState::parse(text, 8).applyTo(view.horizontalHeader());
        const QString back = TableState::fromHeader(view.horizontalHeader(), 8);
        if (!readBack.isEmpty())
            QCOMPARE(back, readBack);
        // Whatever came in, the header is a permutation of the eight columns.
        QSet<int> seen;
        // Eight distinct visual positions mean that no column was lost or placed twice; a
        // duplicate would leave the set smaller than eight.
        for (int c = 0; c < 8; ++c)
            seen.insert(view.horizontalHeader()->visualIndex(c));
        QCOMPARE(seen.size(), 8);
    }
};

// Supplies the main() with an application object, which the QTableView in tableState() needs as a
// widget.
QTEST_MAIN(TestPairRules)
#include "test_pairrules.moc"
