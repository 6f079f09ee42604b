// The column order of a result table comes back as it was stored: every
// order of the eight columns, restored onto a header in any order, and the
// order a user makes by dragging headers in a real view, saved and applied
// again. A hidden column keeps the width it was last shown with.
#include "ViewSettings.h"
#include "app/IniMng.h"
#include "tableview/TableState.h"
#include "views/bin/FrmBinFileResultBase.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <numeric>

namespace {

const int kColumns = 8;
// Header drags: visual position from, to.
using Drags = QList<QPair<int, int>>;

// Moves the header's sections so that logical column c sits at visual
// position order[c], whatever order it had.
void arrange(QHeaderView *h, const QList<int> &order)
{
    for (int p = 0; p < kColumns; ++p)
        h->moveSection(h->visualIndex(int(std::find(order.begin(), order.end(), p) - order.begin())), p);
}

QList<int> visualOrder(const QHeaderView *h)
{
    QList<int> out;
    for (int c = 0; c < kColumns; ++c)
        out << h->visualIndex(c);
    return out;
}

} // namespace

class TestTableState : public QObject
{
    Q_OBJECT

private slots:
    void init() { resultViewDefaults(); }

    // Each of the 40,320 orders is stored from one header and restored onto
    // another that starts in the given order.
    void everyOrderComesBack_data()
    {
        QTest::addColumn<QList<int>>("start");
        QTest::newRow("fresh header") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("reversed header") << QList<int>{7, 6, 5, 4, 3, 2, 1, 0};
        QTest::newRow("shuffled header") << QList<int>{2, 3, 1, 0, 4, 5, 6, 7};
    }
    void everyOrderComesBack()
    {
        QFETCH(QList<int>, start);
        QStandardItemModel model(1, kColumns);
        QHeaderView stored(Qt::Horizontal), restored(Qt::Horizontal);
        for (QHeaderView *h : {&stored, &restored}) {
            h->setModel(&model);
            h->setSectionsMovable(true);
        }
        QList<int> order(kColumns);
        std::iota(order.begin(), order.end(), 0);
        int orders = 0, wrong = 0;
        QString firstWrong;
        do {
            arrange(&stored, order);
            QCOMPARE(visualOrder(&stored), order);
            const QString text = TableState::fromHeader(&stored, kColumns);
            arrange(&restored, start);
            TableState::parse(text, kColumns).applyTo(&restored);
            ++orders;
            if (visualOrder(&restored) != order || TableState::fromHeader(&restored, kColumns) != text) {
                if (wrong++ == 0)
                    firstWrong = text + " came back as " + TableState::fromHeader(&restored, kColumns);
            }
        } while (std::next_permutation(order.begin(), order.end()));
        QCOMPARE(orders, 40320);
        QVERIFY2(wrong == 0, qPrintable(QString("%1 orders wrong, first: %2").arg(wrong).arg(firstWrong)));
    }

    // Header drags in a view are saved to TABLE_STATE; a new view applies
    // the same order and saves the same text.
    void draggedOrderInAView_data()
    {
        QTest::addColumn<Drags>("drags");
        QTest::addColumn<QString>("order");
        QTest::newRow("two drags") << Drags{{3, 0}, {3, 1}} << "2,3,1,0,4,5,6,7";
        QTest::newRow("last to first") << Drags{{7, 0}} << "1,2,3,4,5,6,7,0";
        QTest::newRow("first to last") << Drags{{0, 7}} << "7,0,1,2,3,4,5,6";
        QTest::newRow("B before A") << Drags{{3, 0}, {4, 1}, {5, 2}} << "3,4,5,0,1,2,6,7";
        QTest::newRow("sim first, names swapped")
            << Drags{{6, 0}, {5, 2}, {7, 1}} << "2,4,5,6,3,7,0,1";
    }
    void draggedOrderInAView()
    {
        QFETCH(Drags, drags);
        QFETCH(QString, order);
        QString saved;
        {
            FrmBinFileResultBase view;
            view.applyViewSetting();
            QHeaderView *h = view.table()->horizontalHeader();
            for (const auto &d : drags)
                h->moveSection(d.first, d.second);
            view.saveTableState();
            saved = IniMng::getString(TABLE_STATE);
            QCOMPARE(saved.section("//", 0, 0), order);
        }
        FrmBinFileResultBase again;
        again.applyViewSetting();
        again.saveTableState();
        QCOMPARE(IniMng::getString(TABLE_STATE), saved);
    }

    // A hidden column is stored with the width it had when last shown, so
    // that a view showing it again from the settings shows it that wide.
    void hiddenColumnKeepsItsWidth_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("shownWidth"); // 0: hidden from the start
        QTest::addColumn<int>("expected");
        QTest::newRow("Lv (FileA) shown, widened, hidden") << int(COL_LEVEL_A) << 77 << 77;
        QTest::newRow("Sim shown, narrowed, hidden") << int(COL_SIM) << 33 << 33;
        QTest::newRow("Lv (FileB) hidden from the start") << int(COL_LEVEL_B) << 0 << 50;
        QTest::newRow("ThumbA with thumbnails off") << int(COL_THUMB_A) << 0 << 100;
    }
    void hiddenColumnKeepsItsWidth()
    {
        QFETCH(int, column);
        QFETCH(int, shownWidth);
        QFETCH(int, expected);
        const int setting[8] = {VIEW_COL_THUMB_A, VIEW_COL_NAME_A, VIEW_COL_LEVEL_A, VIEW_COL_THUMB_B,
                                VIEW_COL_NAME_B,  VIEW_COL_LEVEL_B, VIEW_COL_SIM_VAL, VIEW_COL_SIM_LV};
        {
            FrmBinFileResultBase view;
            view.applyViewSetting();
            if (shownWidth > 0) {
                // The popup's column switches.
                void (Frm::*shown)(bool) = column == COL_SIM ? &Frm::slotPopupViewColumnNameE
                                                             : &Frm::slotPopupViewColumnLevelNA;
                (view.*shown)(true);
                QVERIFY(!view.table()->isColumnHidden(column));
                view.table()->setColumnWidth(column, shownWidth);
                (view.*shown)(false);
            }
            QVERIFY(view.table()->isColumnHidden(column));
            view.saveTableState();
        }
        const QStringList widths = IniMng::getString(TABLE_STATE).section("//", 1).split(',');
        QCOMPARE(widths.value(column).toInt(), expected);
        // Shown again from the settings by the next view.
        IniMng::instance()->setBool(setting[column], true);
        if (column == COL_THUMB_A)
            IniMng::instance()->setBool(VIEW_THUMBNAIL, true);
        FrmBinFileResultBase again;
        again.applyViewSetting();
        QVERIFY(!again.table()->isColumnHidden(column));
        QCOMPARE(again.table()->columnWidth(column), expected);
    }
};

QTEST_MAIN(TestTableState)
#include "test_tablestate.moc"
