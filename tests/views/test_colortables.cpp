// The tables of the colour result views (CF, CDP, CDF), each case on every
// view: the eight column toggles and the thumbnail pair, the name cells by
// VIEW_NODE_NAME, every item and pair level filter kind, every A/B order key
// on new rows, on review and on re-ordering the rows in place, the
// similarity cell as painted, the row limit while a thread delivers pairs,
// the pair set a review shows and the sort it keeps.
#include "ColorViewFixture.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace ColorViewFixture;

namespace {

const int kModes[] = {4, 5, 6};

QString toolTip(ColorResultView *v, int row, int column)
{
    return v->model()->index(row, column).data(Qt::ToolTipRole).toString();
}

// The column toggles in column order, with the setting each writes.
struct Toggle
{
    const char *slot;
    int setting;
};
const Toggle kToggles[] = {
    {"slotPopupViewColumnThumbNA", VIEW_COL_THUMB_A}, {"slotPopupViewColumnNameNA", VIEW_COL_NAME_A},
    {"slotPopupViewColumnLevelNA", VIEW_COL_LEVEL_A}, {"slotPopupViewColumnThumbNB", VIEW_COL_THUMB_B},
    {"slotPopupViewColumnNameNB", VIEW_COL_NAME_B},   {"slotPopupViewColumnLevelNB", VIEW_COL_LEVEL_B},
    {"slotPopupViewColumnNameE", VIEW_COL_SIM_VAL},   {"slotPopupViewColumnLevelE", VIEW_COL_SIM_LV},
};

void toggle(ColorResultView *v, int column, bool on)
{
    QVERIFY(QMetaObject::invokeMethod(v, kToggles[column].slot, Q_ARG(bool, on)));
}

void writeBytes(const QString &path, int size, const QDateTime &time)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
    QVERIFY(f.flush());
    QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class TestColorTables : public QObject
{
    Q_OBJECT

private slots:
    void init() { defaults(); }

    // Each toggle stores its setting and hides or shows its column; a
    // column shown again with no width gets 100. With thumbnails on, one
    // thumbnail column alone leaves them on.
    void columnToggles_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("column");
        for (int mode : kModes)
            for (int c = 0; c < 8; ++c)
                QTest::addRow("%s column %d", modeName(mode), c) << mode << c;
    }
    void columnToggles()
    {
        QFETCH(int, mode);
        QFETCH(int, column);
        IniMng::instance()->setBool(VIEW_THUMBNAIL, true);
        for (const Toggle &t : kToggles)
            IniMng::instance()->setBool(t.setting, true);
        const std::unique_ptr<ColorResultView> view = makeView(mode);
        view->applyViewSetting();
        QTableView *t = view->table();
        for (int c = 0; c < 8; ++c)
            QVERIFY(!t->isColumnHidden(c));
        toggle(view.get(), column, false);
        QVERIFY(!IniMng::getBool(kToggles[column].setting));
        for (int c = 0; c < 8; ++c)
            QCOMPARE(t->isColumnHidden(c), c == column);
        QVERIFY(view->thumbnailsOn());
        QVERIFY(IniMng::getBool(VIEW_THUMBNAIL));
        t->setColumnWidth(column, 0);
        toggle(view.get(), column, true);
        QVERIFY(IniMng::getBool(kToggles[column].setting));
        QVERIFY(!t->isColumnHidden(column));
        QCOMPARE(t->columnWidth(column), 100);
    }

    // The two thumbnail columns together switch thumbnails: both shown puts
    // them on, both hidden off; one of each changes nothing more (with
    // thumbnails off the shown one stays empty).
    void thumbnailColumns_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("thumbsBefore");
        QTest::addColumn<QString>("steps"); // "A+" shows column ThumbA, "B-" hides ThumbB
        QTest::addColumn<bool>("thumbsAfter");
        QTest::addColumn<QString>("shown"); // of ThumbA, ThumbB: "AB", "A", "B", ""
        for (int mode : kModes) {
            QTest::addRow("%s off, A shown", modeName(mode)) << mode << false << "A+" << false << "A";
            QTest::addRow("%s off, both shown", modeName(mode)) << mode << false << "A+ B+" << true << "AB";
            QTest::addRow("%s on, B hidden", modeName(mode)) << mode << true << "B-" << true << "A";
            QTest::addRow("%s on, both hidden", modeName(mode)) << mode << true << "B- A-" << false << "";
            QTest::addRow("%s on, both hidden, A again", modeName(mode)) << mode << true << "B- A- A+" << false << "A";
        }
    }
    void thumbnailColumns()
    {
        QFETCH(int, mode);
        QFETCH(bool, thumbsBefore);
        QFETCH(QString, steps);
        QFETCH(bool, thumbsAfter);
        QFETCH(QString, shown);
        IniMng *ini = IniMng::instance();
        ini->setBool(VIEW_THUMBNAIL, thumbsBefore);
        ini->setBool(VIEW_COL_THUMB_A, thumbsBefore);
        ini->setBool(VIEW_COL_THUMB_B, thumbsBefore);
        const std::unique_ptr<ColorResultView> view = makeView(mode);
        view->applyViewSetting();
        QCOMPARE(view->thumbnailsOn(), thumbsBefore);
        for (const QString &step : steps.split(' '))
            toggle(view.get(), step.at(0) == 'A' ? COL_THUMB_A : COL_THUMB_B, step.at(1) == '+');
        QCOMPARE(view->thumbnailsOn(), thumbsAfter);
        QCOMPARE(IniMng::getBool(VIEW_THUMBNAIL), thumbsAfter);
        QCOMPARE(!view->table()->isColumnHidden(COL_THUMB_A), shown.contains('A'));
        QCOMPARE(!view->table()->isColumnHidden(COL_THUMB_B), shown.contains('B'));
    }

    // Name cells and their tooltips on a new row, on review and after a
    // change of VIEW_NODE_NAME; the base folder is /base.
    void nameCells_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("nameType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        for (int mode : kModes) {
            QTest::addRow("%s 1 full path", modeName(mode)) << mode << 1 << "/base/sub/x" << "/base/sub/x" << "";
            QTest::addRow("%s 2 relative", modeName(mode)) << mode << 2 << "/base/sub/x" << "sub/x" << "/base/sub/x";
            QTest::addRow("%s 3 last part", modeName(mode)) << mode << 3 << "/base/sub/x" << "x" << "sub/x";
            QTest::addRow("%s 2 outside the base", modeName(mode)) << mode << 2 << "/other/y" << "../other/y"
                                                                   << "/other/y";
        }
    }
    void nameCells()
    {
        QFETCH(int, mode);
        QFETCH(int, nameType);
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        IniMng::instance()->setInt(VIEW_NODE_NAME, nameType);
        const std::unique_ptr<ColorResultView> view = makeView(mode);
        QAbstractItemModelTester tester(view->model());
        view->colors()->setDirBase("/base");
        // The other item's path sorts after every path here: it stays on B.
        Edge *e = addPair(view.get(), path, "/zz/b", 0.9f);
        QVERIFY(e);
        IniMng::instance()->setInt(VIEW_NODE_COMP, 1);
        auto check = [&](const char *when) {
            QVERIFY2(view->model()->rowCount() == 1, when);
            QVERIFY2(cellText(view.get(), 0, COL_NAME_A) == text, qPrintable(cellText(view.get(), 0, COL_NAME_A)));
            QVERIFY2(toolTip(view.get(), 0, COL_NAME_A) == tip, qPrintable(toolTip(view.get(), 0, COL_NAME_A)));
        };
        view->slotReView();
        check("review");
        // From full paths to the type asked for, on the rows in place.
        IniMng::instance()->setInt(VIEW_NODE_NAME, 1);
        view->slotReView();
        IniMng::instance()->setInt(VIEW_NODE_NAME, nameType);
        view->slotViewNodeName();
        check("name type changed");
    }

    // Every kind of the item level filter (x = 2) and of the pair level
    // filter (x = 3), on a row made while a thread runs and on review.
    void levelFilters_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("nodeFilter");
        QTest::addColumn<int>("levelA");
        QTest::addColumn<int>("levelB");
        QTest::addColumn<int>("edgeFilter");
        QTest::addColumn<int>("edgeLevel");
        QTest::addColumn<bool>("shown");
        struct Case
        {
            const char *name;
            int nodeFilter, levelA, levelB, edgeFilter, edgeLevel;
            bool shown;
        };
        const Case cases[] = {
            {"item 1 any levels", 1, 0, 9, 1, 1, true},
            {"item 2 both = x", 2, 2, 2, 1, 1, true},
            {"item 2 one differs", 2, 2, 3, 1, 1, false},
            {"item 3 both != x", 3, 1, 3, 1, 1, true},
            {"item 3 one = x", 3, 2, 3, 1, 1, false},
            {"item 4 both >= x", 4, 2, 9, 1, 1, true},
            {"item 4 one below", 4, 1, 9, 1, 1, false},
            {"item 5 both <= x", 5, 0, 2, 1, 1, true},
            {"item 5 one above", 5, 3, 2, 1, 1, false},
            {"item 6 equal", 6, 7, 7, 1, 1, true},
            {"item 6 unequal", 6, 7, 8, 1, 1, false},
            {"item 7 different", 7, 7, 8, 1, 1, true},
            {"item 7 same", 7, 7, 7, 1, 1, false},
            {"item 0 unlisted passes", 0, 1, 9, 1, 1, true},
            {"item 8 unlisted passes", 8, 1, 9, 1, 1, true},
            {"pair 2 = x", 1, 1, 1, 2, 3, true},
            {"pair 2 != x", 1, 1, 1, 2, 4, false},
            {"pair 3 != x", 1, 1, 1, 3, 4, true},
            {"pair 3 = x", 1, 1, 1, 3, 3, false},
            {"pair 4 >= x", 1, 1, 1, 4, 3, true},
            {"pair 4 below", 1, 1, 1, 4, 2, false},
            {"pair 5 <= x", 1, 1, 1, 5, 3, true},
            {"pair 5 above", 1, 1, 1, 5, 4, false},
            {"pair 6 is no pair filter", 1, 1, 1, 6, 0, true},
            {"pair 7 is no pair filter", 1, 1, 1, 7, 9, true},
        };
        for (int mode : kModes)
            for (const Case &c : cases)
                QTest::addRow("%s %s", modeName(mode), c.name)
                    << mode << c.nodeFilter << c.levelA << c.levelB << c.edgeFilter << c.edgeLevel << c.shown;
    }
    void levelFilters()
    {
        QFETCH(int, mode);
        QFETCH(int, nodeFilter);
        QFETCH(int, levelA);
        QFETCH(int, levelB);
        QFETCH(int, edgeFilter);
        QFETCH(int, edgeLevel);
        QFETCH(bool, shown);
        IniMng *ini = IniMng::instance();
        ini->setInt(VIEW_NODE_FILTER_LEVEL_ENUM, nodeFilter);
        ini->setInt(VIEW_NODE_FILTER_LEVEL_VAL, 2);
        ini->setInt(VIEW_EDGE_FILTER_LEVEL_ENUM, edgeFilter);
        ini->setInt(VIEW_EDGE_FILTER_LEVEL_VAL, 3);
        const std::unique_ptr<ColorResultView> view = makeView(mode);
        Edge *e = addPair(view.get(), "/p/a", "/p/b", 0.9f, levelA, levelB);
        QVERIFY(e);
        e->cLevel = qint8(edgeLevel);
        view->slotAddNewEdge(e);
        view->flushPendingRows();
        QCOMPARE(view->model()->rowCount(), shown ? 1 : 0);
        view->slotReView();
        QCOMPARE(view->model()->rowCount(), shown ? 1 : 0);
    }

    // Which item is side A by each order key, ascending or inverse: item 1
    // has the smaller path, the larger name, the higher level, the older
    // time and the larger size. "1"/"2": that item is A; "first": the order
    // the collection gives the pair's items in.
    void sideOrder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("comp");
        QTest::addColumn<bool>("sameLevel");
        QTest::addColumn<QString>("ascending");
        QTest::addColumn<QString>("inverse");
        for (int mode : kModes) {
            QTest::addRow("%s 1 path", modeName(mode)) << mode << 1 << false << "1" << "2";
            QTest::addRow("%s 2 name", modeName(mode)) << mode << 2 << false << "2" << "1";
            QTest::addRow("%s 3 level", modeName(mode)) << mode << 3 << false << "2" << "1";
            QTest::addRow("%s 3 equal levels", modeName(mode)) << mode << 3 << true << "first" << "first";
            QTest::addRow("%s 0 none", modeName(mode)) << mode << 0 << false << "first" << "first";
            QTest::addRow("%s 9 unlisted", modeName(mode)) << mode << 9 << false << "first" << "first";
        }
        // Times and sizes of files.
        QTest::newRow("CF 4 date") << 4 << 4 << false << "1" << "2";
        QTest::newRow("CF 5 size") << 4 << 5 << false << "2" << "1";
    }
    void sideOrder()
    {
        QFETCH(int, mode);
        QFETCH(int, comp);
        QFETCH(bool, sameLevel);
        QFETCH(QString, ascending);
        QFETCH(QString, inverse);
        QTemporaryDir dir;
        const QString one = dir.filePath("a/zz");
        const QString two = dir.filePath("b/aa");
        QVERIFY(QDir().mkpath(dir.filePath("a")) && QDir().mkpath(dir.filePath("b")));
        const QDateTime now = QDateTime::currentDateTime();
        writeBytes(one, 300, now.addDays(-3));
        writeBytes(two, 10, now.addDays(-1));
        IniMng *ini = IniMng::instance();
        const std::unique_ptr<ColorResultView> view = makeView(mode);
        for (bool inv : {false, true}) {
            ini->setInt(VIEW_NODE_COMP, comp);
            ini->setBool(VIEW_NODE_COMP_INV_ORDER, inv);
            view->slotInit();
            Node *n1 = addItem(view.get(), one, hist({{1, 1}}), sameLevel ? 4 : 5);
            Node *n2 = addItem(view.get(), two, near(0.9f), sameLevel ? 4 : 2);
            Edge *e = view->colors()->compareAndLink(n1, n2, false);
            QVERIFY(e);
            QList<Node *> items;
            view->colors()->nodesOfEdge(e, items);
            const QString first = items.at(0) == n1 ? one : two;
            const QString side = inv ? inverse : ascending;
            const QString expected = side == "1" ? one : side == "2" ? two : first;
            const QString other = expected == one ? two : one;
            auto levelOf = [&](const QString &path) { return QString::number(path == one ? n1->cLevel : n2->cLevel); };
            const QString where = QStringLiteral("%1, inverse %2").arg(expected).arg(inv);
            // A row made while a thread runs.
            view->slotAddNewEdge(e);
            view->flushPendingRows();
            QVERIFY2(cellText(view.get(), 0, COL_NAME_A) == expected, qPrintable("new row " + where));
            QCOMPARE(cellText(view.get(), 0, COL_LEVEL_A), levelOf(expected));
            // The same on review.
            view->slotReView();
            QVERIFY2(cellText(view.get(), 0, COL_NAME_A) == expected, qPrintable("review " + where));
            // In place: rows made in the collection's order, then re-ordered;
            // the level cells go with the names, the pair cells stay.
            ini->setInt(VIEW_NODE_COMP, 0);
            view->slotReView();
            QCOMPARE(cellText(view.get(), 0, COL_NAME_A), first);
            const QString sim = cellText(view.get(), 0, COL_SIM);
            ini->setInt(VIEW_NODE_COMP, comp);
            view->slotViewNodeComp();
            QVERIFY2(cellText(view.get(), 0, COL_NAME_A) == expected, qPrintable("in place " + where));
            QCOMPARE(cellText(view.get(), 0, COL_LEVEL_A), levelOf(expected));
            QCOMPARE(cellText(view.get(), 0, COL_NAME_B), other);
            QCOMPARE(cellText(view.get(), 0, COL_LEVEL_B), levelOf(other));
            QCOMPARE(cellText(view.get(), 0, COL_SIM), sim);
        }
    }

    // What the similarity cell shows where it stands in the table (not the
    // first column): a folder pair's colours across the cell from x(s1) on
    // the left to x(s2) on the right, a file pair's one colour.
    void simCellPainted_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("leftHue");
        QTest::addColumn<int>("rightHue");
        QTest::newRow("CF") << 4 << QByteArray("0.85") << 120 << 120;
        QTest::newRow("CDP") << 5 << QByteArray("1.00/0.70") << 240 << 0;
        QTest::newRow("CDF") << 6 << QByteArray("1.00/0.70") << 240 << 0;
        QTest::newRow("CDF, other way") << 6 << QByteArray("0.70/1.00") << 0 << 240;
    }
    void simCellPainted()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, text);
        QFETCH(int, leftHue);
        QFETCH(int, rightHue);
        IniMng::instance()->setDouble(VIEW_SIM_VAL_LIMIT_VIEW, 0.0);
        const std::unique_ptr<ColorResultView> view = makeView(mode);
        Node *a = addItem(view.get(), "/p/a", hist({{1, 1}}));
        Node *b = addItem(view.get(), "/p/b", hist({{1, 1}}));
        view->colors()->addEdge(a, b, new Edge(view->colors()->newEdgeId(), text, 1));
        view->slotReView();
        QCOMPARE(view->model()->rowCount(), 1);
        view->resize(900, 200);
        QTableView *t = view->table();
        t->setColumnWidth(COL_SIM, 100);
        const QRect cell = t->visualRect(view->model()->index(0, COL_SIM));
        QVERIFY(cell.left() > 100);
        const QImage image = t->viewport()->grab().toImage();
        // Away from the text, which is drawn on the left half.
        auto hueAt = [&](double at) {
            const QColor c = image.pixelColor(cell.left() + int(at * cell.width()), cell.bottom() - 2);
            return c.hue();
        };
        QCOMPARE(hueAt(0.1), leftHue);
        QCOMPARE(hueAt(0.9), rightHue);
    }

    // While a thread delivers pairs the row limit holds; rows that leave
    // make room for new ones; 0 or less is no limit.
    void rowLimitWhileAdding_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("rows");
        for (int mode : kModes) {
            QTest::addRow("%s limit 2", modeName(mode)) << mode << 2 << 2;
            QTest::addRow("%s 0: no limit", modeName(mode)) << mode << 0 << 3;
            QTest::addRow("%s -1: no limit", modeName(mode)) << mode << -1 << 3;
        }
    }
    void rowLimitWhileAdding()
    {
        QFETCH(int, mode);
        QFETCH(int, limit);
        QFETCH(int, rows);
        IniMng::instance()->setInt(VIEW_LIMIT_EDGE, limit);
        const std::unique_ptr<ColorResultView> view = makeView(mode);
        QList<Edge *> pairs;
        for (const char *p : {"a", "b", "c"})
            pairs << addPair(view.get(), QStringLiteral("/p/%1/1").arg(p), QStringLiteral("/p/%1/2").arg(p), 0.9f);
        for (Edge *e : pairs)
            view->slotAddNewEdge(e);
        view->flushPendingRows();
        QCOMPARE(view->model()->rowCount(), rows);
        if (limit <= 0)
            return;
        // The first pair's item leaves: the pair left out gets its row now.
        QList<Node *> two;
        view->colors()->nodesOfEdge(pairs.at(0), two);
        view->slotDeleteNode(two.at(0));
        view->flushPendingRows();
        QCOMPARE(view->model()->rowCount(), 1);
        view->slotAddNewEdge(pairs.at(2));
        view->flushPendingRows();
        QCOMPARE(view->model()->rowCount(), 2);
    }

    // A review shows the pair set of COMP_TYPE only, whatever the rows
    // showed before, and keeps the table's sort.
    void reviewSetAndSort_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("compType");
        for (int mode : kModes) {
            QTest::addRow("%s own pairs", modeName(mode)) << mode << 1;
            QTest::addRow("%s added pairs", modeName(mode)) << mode << 2;
        }
    }
    void reviewSetAndSort()
    {
        QFETCH(int, mode);
        QFETCH(int, compType);
        IniMng::instance()->setBool(TABLE_SORT, true);
        const std::unique_ptr<ColorResultView> view = makeView(mode);
        QTableView *t = view->table();
        QVERIFY(t->isSortingEnabled());
        // Own pairs 0.95 and 0.85; an own item paired with an added one (the
        // colour comparison links own items only: filed as a query would).
        Edge *own1 = addPair(view.get(), "/p/o1", "/p/o2", 0.95f);
        Edge *own2 = addPair(view.get(), "/p/o3", "/p/o4", 0.85f);
        Node *own = addItem(view.get(), "/p/o5", hist({{1, 1}}));
        Node *added = addItem(view.get(), "/q/a1", near(0.9f), 1, 2);
        QVERIFY(own1 && own2 && own && added);
        auto *cross = new Edge(view->colors()->newEdgeId(), mode == 4 ? "0.90" : "0.90/0.90", 1);
        view->colors()->addEdge(own, added, cross);
        QCOMPARE(view->colors()->edgeCount(SetS), 2);
        QCOMPARE(view->colors()->edgeCount(SetQ), 1);
        // While a thread runs, pairs of both sets get rows.
        for (Edge *e : {own1, own2, cross})
            view->slotAddNewEdge(e);
        view->flushPendingRows();
        QCOMPARE(view->model()->rowCount(), 3);
        t->sortByColumn(COL_SIM, Qt::AscendingOrder);
        IniMng::instance()->setInt(COMP_TYPE, compType);
        view->slotReView();
        QStringList sims;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            sims << t->model()->index(r, COL_SIM).data().toString();
        const bool dirs = mode != 4;
        auto text = [dirs](const char *v) { return dirs ? QString("%1/%1").arg(v) : QString(v); };
        QCOMPARE(sims, compType == 1 ? QStringList({text("0.85"), text("0.95")}) : QStringList{text("0.90")});
        QVERIFY(t->isSortingEnabled());
        QCOMPARE(t->horizontalHeader()->sortIndicatorSection(), int(COL_SIM));
        QCOMPARE(t->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    }
};

QTEST_MAIN(TestColorTables)
#include "test_colortables.moc"
