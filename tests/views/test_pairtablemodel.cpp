// The pair table model's sort: a table that sorts after each slice of new
// rows ends in the order of one stable sort of all of them, a row changed
// between two sorts is sorted again, and persistent indexes follow their rows.
#include "views/PairTableModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QtTest>

namespace {

// Identities only: the model compares item pointers and never follows them.
Node *item(int i) { return reinterpret_cast<Node *>(quintptr(i + 1) * 16); }

// Many equal keys in every column, so that the order of ties shows.
QList<PairRow> makeRows(int count)
{
    QList<PairRow> out;
    for (int i = 0; i < count; ++i) {
        PairRow r;
        r.pNode[0] = item(2 * i);
        r.pNode[1] = item(2 * i + 1);
        r.strPath[0] = QString("/d%1/a%2.png").arg(i % 5).arg((i * 7) % 17);
        r.strPath[1] = QString("/e/b%1.png").arg(i);
        r.nLevel[0] = i % 3;
        r.nLevel[1] = (i * 5) % 4;
        r.baSim = i % 4 == 0 ? "1:1" : "1:0";
        r.nEdgeLevel = (i * 11) % 6;
        out << r;
    }
    return out;
}

QList<Node *> order(const PairTableModel &m)
{
    QList<Node *> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.pairAt(r).pNode[0];
    return out;
}

} // namespace

class TestPairTableModel : public QObject
{
    Q_OBJECT

private slots:
    void sortAfterEachSlice_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("nameType");
        QTest::addColumn<bool>("descending");
        QTest::newRow("FileA by path") << int(COL_NAME_A) << 1 << false;
        QTest::newRow("FileA by name, descending") << int(COL_NAME_A) << 3 << true;
        QTest::newRow("FileB relative") << int(COL_NAME_B) << 2 << false;
        QTest::newRow("Lv (FileA)") << int(COL_LEVEL_A) << 1 << false;
        QTest::newRow("Lv (FileB), descending") << int(COL_LEVEL_B) << 1 << true;
        QTest::newRow("Sim") << int(COL_SIM) << 1 << false;
        QTest::newRow("Lv (Sim), descending") << int(COL_LEVEL_SIM) << 1 << true;
        QTest::newRow("ThumbA keeps the order") << int(COL_THUMB_A) << 1 << false;
    }
    void sortAfterEachSlice()
    {
        QFETCH(int, column);
        QFETCH(int, nameType);
        QFETCH(bool, descending);
        const Qt::SortOrder o = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
        const QList<PairRow> rows = makeRows(300);
        PairTableModel once, sliced;
        QAbstractItemModelTester tester(&sliced);
        for (PairTableModel *m : {&once, &sliced})
            m->setNameDisplay(nameType, "/d1");
        once.appendRows(rows);
        once.sort(column, o);
        for (int first = 0; first < rows.size(); first += 13) {
            sliced.appendRows(rows.constData() + first, int(qMin<qsizetype>(13, rows.size() - first)));
            sliced.sort(column, o);
        }
        QCOMPARE(order(sliced), order(once));
        if (column == COL_THUMB_A)
            for (int r = 0; r < rows.size(); ++r)
                QCOMPARE(sliced.pairAt(r).pNode[0], rows.at(r).pNode[0]);
    }

    // A row whose cells change after a sort is no longer taken as sorted.
    void changedRowSortedAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("pair text") << "sim";
        QTest::newRow("pair level") << "edge level";
        QTest::newRow("item level") << "node";
        QTest::newRow("sides exchanged") << "swap";
    }
    void changedRowSortedAgain()
    {
        QFETCH(QString, change);
        PairTableModel m;
        QAbstractItemModelTester tester(&m);
        m.appendRows(makeRows(40));
        const int column = change == "sim" ? COL_SIM
                         : change == "edge level" ? COL_LEVEL_SIM
                                                  : COL_LEVEL_A;
        m.sort(column, Qt::AscendingOrder);
        const PairRow first = m.pairAt(0);
        if (change == "sim")
            m.setPairInfo(0, "2:0", 0);
        else if (change == "edge level")
            m.setEdgeLevel(0, 99);
        else if (change == "node")
            m.setNodeInfo(first.pNode[0], first.strPath[0], 99);
        else
            m.swapSidesAt(0);
        m.appendRows(makeRows(1));
        m.sort(column, Qt::AscendingOrder);
        for (int r = 1; r < m.rowCount(); ++r) {
            const QString a = m.index(r - 1, column).data().toString();
            const QString b = m.index(r, column).data().toString();
            if (column == COL_SIM)
                QVERIFY2(a <= b, qPrintable(a + " > " + b));
            else
                QVERIFY2(a.toInt() <= b.toInt(), qPrintable(a + " > " + b));
        }
        if (change != "swap")
            QCOMPARE(m.pairAt(m.rowCount() - 1).pNode[0], first.pNode[0]);
    }

    // A persistent index (the current cell, a selection) stays on its row
    // when new rows are merged in before it.
    void persistentIndexFollowsItsRow()
    {
        PairTableModel m;
        const QList<PairRow> rows = makeRows(60);
        m.appendRows(rows.constData(), 30);
        m.sort(COL_NAME_A, Qt::AscendingOrder);
        const QPersistentModelIndex last(m.index(29, COL_SIM));
        Node *const n = m.pairAt(29).pNode[0];
        m.appendRows(rows.constData() + 30, 30);
        m.sort(COL_NAME_A, Qt::AscendingOrder);
        QVERIFY(last.isValid());
        QCOMPARE(last.column(), int(COL_SIM));
        QCOMPARE(m.pairAt(last.row()).pNode[0], n);
        QCOMPARE(m.rowsOf(n), QList<int>{last.row()});
    }
};

QTEST_MAIN(TestPairTableModel)
#include "test_pairtablemodel.moc"
