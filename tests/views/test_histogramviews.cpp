// The result views of the two histogram families, colour (CF, CDP, CDF) and
// local feature (File, Dir Plain, Dir Full), over their real collections:
// construction (headers, popup with its optional entries, shortcuts, scroll
// bar, undo target), the table state they keep, the rows that the level
// filters, the view threshold and the row limit let through (while a thread
// runs and on review), the A/B order, the similarity cell's colour, the info
// line, the review by pair set, a vanished item's rows, rows that a rebuild
// finds below the link threshold, the skip dialogs' ranges, the property box,
// and a real search over generated pictures saved and loaded back. A case
// that holds for both families is one table with rows of each; the mode
// column says the family.
#include "HistogramViewFamilies.h"
#include "ViewRun.h"
#include "app/IniMng.h"
#include "color/DataColorFile.h"
#include "commands/UndoTargets.h"
#include "core/Edge.h"
#include "support/ImageFamilies.h"
#include "support/PairPaths.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QMenu>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <typeinfo>

using namespace HistogramViewFamilies;
using HistogramViewFixture::cellText;

namespace {

constexpr int kColourModes[] = {4, 5, 6};
constexpr int kLocalModes[] = {13, 14, 15};

template <class View>
QStringList simColumn(View *v)
{
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r)
        out << cellText(v, r, COL_SIM);
    return out;
}

// A view that records the property box instead of showing it.
class PropertyFileView : public FrmOpenCVFileResultBase
{
public:
    using FrmOpenCVFileResultBase::slotPopupProperty;
    QString title, text;

protected:
    void showInfo(const QString &t, const QString &s) override
    {
        title = t;
        text = s;
    }
};

template <class F>
void checkConstruction(int mode)
{
    QFETCH(bool, zud);
    QFETCH(QString, explorer);
    QFETCH(QStringList, entries);
    IniMng::instance()->setBool(ZUD, zud);
    IniMng::instance()->setString(EXPLORER_PATH, explorer);
    IniMng::instance()->setBool(TABLE_SORT, false);
    const std::unique_ptr<typename F::View> view = F::makeView(mode);
    QAbstractItemModelTester tester(view->model());
    const bool files = mode == F::kFileMode;
    const QString side = files ? "File" : "Dir";
    QStringList headers;
    for (int c = 0; c < 8; ++c)
        headers << view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(headers, QStringList({"ThumbA", side + "A", QString("Lv (%1A)").arg(side), "ThumbB", side + "B",
                                   QString("Lv (%1B)").arg(side), "Sim", "Lv (Sim)"}));
    QCOMPARE(view->modeCode(), mode);
    QCOMPARE(view->showsFolders(), !files);
    QVERIFY(view->getData() == view->histograms());
    QCOMPARE(view->table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(view->table()->horizontalHeader()->sectionsMovable());
    QVERIFY(view->table()->alternatingRowColors());
    QScrollBar *bar = view->table()->verticalScrollBar();
    if constexpr (F::kColour) {
        QVERIFY(!view->slotIsEdit());
        switch (mode) {
        case 4: QVERIFY(dynamic_cast<CFVScrollBar *>(bar)); break;
        case 5: QVERIFY(dynamic_cast<CDPVScrollBar *>(bar)); break;
        default: QVERIFY(dynamic_cast<CDFVScrollBar *>(bar)); break;
        }
    } else {
        QVERIFY(view->features()->imgFeature() && view->features()->imgFeature()->hasDetector());
        QVERIFY(!view->table()->isSortingEnabled());
        QCOMPARE(QString(typeid(*bar).name()).contains(mode == 13   ? "OpenCVFVScrollBar"
                                                       : mode == 14 ? "OpenCVDPVScrollBar"
                                                                    : "OpenCVDFVScrollBar"),
                 true);
    }
    QStringList shown;
    QAction *sortable = nullptr;
    for (QAction *a : view->popupMenu()->actions()) {
        shown << (a->isSeparator() ? QString("-") : a->text());
        if (a->text() == "Sortable")
            sortable = a;
    }
    QCOMPARE(shown, entries);
    // Checked whatever TABLE_SORT says.
    QVERIFY(sortable && sortable->isCheckable() && sortable->isChecked());
    if constexpr (F::kColour) {
        // The viewer entry is a check box in CF only.
        QAction *last = view->popupMenu()->actions().last();
        QCOMPARE(last->isCheckable(), files);
        QVERIFY(!last->isChecked());
        // The item edits come with the undo callbacks.
        QVERIFY(view->popupMenu()->actions().at(0)->isEnabled());
        QVERIFY(view->popupMenu()->actions().at(1)->isEnabled());
    }
    QStringList keys;
    for (QShortcut *s : view->shortcuts())
        keys << s->key().toString();
    QCOMPARE(keys, QStringList({"Space", "Z", "X", "R", "D"}));
    QCOMPARE(undoTarget(mode), view.get());
    // A second view of the mode is the target from then on.
    const std::unique_ptr<typename F::View> second = F::makeView(mode);
    QCOMPARE(undoTarget(mode), second.get());
}

template <class F>
void checkDefaultTableStateRoundTrip(int mode)
{
    const QString def = "0,1,2,3,4,5,6,7//100,100,50,100,100,50,100,50";
    // Every column shown (a hidden one is saved with width 0).
    for (int key : {VIEW_COL_THUMB_A, VIEW_COL_NAME_A, VIEW_COL_LEVEL_A, VIEW_COL_THUMB_B, VIEW_COL_NAME_B,
                    VIEW_COL_LEVEL_B, VIEW_COL_SIM_VAL, VIEW_COL_SIM_LV})
        IniMng::instance()->setBool(key, true);
    IniMng::instance()->setBool(VIEW_THUMBNAIL, true);
    QCOMPARE(IniMng::getString(TABLE_STATE), def);
    IniMng::instance()->setString(TABLE_STATE, "7,6,5,4,3,2,1,0//10,20,30,40,50,60,70,80");
    const std::unique_ptr<typename F::View> view = F::makeView(mode);
    IniMng::instance()->setString(TABLE_STATE, def);
    view->applyViewSetting();
    IniMng::instance()->setString(TABLE_STATE, QString());
    view->saveTableState();
    QCOMPARE(IniMng::getString(TABLE_STATE), def);
}

template <class F>
void checkPairWithoutRow(int mode)
{
    const std::unique_ptr<typename F::View> view = F::makeView(mode);
    Edge *gone = F::addPair(view.get(), "/p/a", "/p/b", 0.9f, 1, 1);
    QVERIFY(gone);
    QList<Node *> two;
    view->histograms()->nodesOfEdge(gone, two);
    QVERIFY(view->histograms()->removeEdgeBetween(two.at(0), two.at(1)));
    view->slotAddNewEdge(gone);
    view->flushPendingRows();
    QCOMPARE(view->model()->rowCount(), 0);
}

template <class F>
void checkReviewLimit(int mode)
{
    QFETCH(bool, filterTop);
    QFETCH(QStringList, rows);
    IniMng::instance()->setInt(VIEW_LIMIT_EDGE, 2);
    IniMng::instance()->setInt(VIEW_NODE_FILTER_LEVEL_ENUM, 5);
    IniMng::instance()->setInt(VIEW_NODE_FILTER_LEVEL_VAL, 1);
    const std::unique_ptr<typename F::View> view = F::makeView(mode);
    QVERIFY(F::addPair(view.get(), "/p/c1", "/p/c2", 0.85f, 1, 1));
    QVERIFY(F::addPair(view.get(), "/p/a1", "/p/a2", 0.95f, filterTop ? 2 : 1, 1));
    QVERIFY(F::addPair(view.get(), "/p/b1", "/p/b2", 0.90f, 1, 1));
    view->slotReView();
    QStringList texts = simColumn(view.get());
    texts.sort();
    std::sort(rows.begin(), rows.end());
    QCOMPARE(texts, rows);
}

template <class F>
void checkCap(int mode)
{
    IniMng::instance()->setInt(VIEW_LIMIT_EDGE, 2);
    const std::unique_ptr<typename F::View> view = F::makeView(mode);
    const bool dirs = mode != F::kFileMode;
    auto t = [dirs](const char *v) { return dirs ? QString("%1/%1").arg(v) : QString(v); };
    QList<Edge *> made;
    const float values[] = {0.85f, 0.90f, 0.95f};
    for (int i = 0; i < 3; ++i) {
        made << F::addPair(view.get(), QString("/p/a%1").arg(i), QString("/p/b%1").arg(i), values[i], 1, 1);
        QVERIFY(made.last());
        view->slotAddNewEdge(made.last());
        view->flushPendingRows();
    }
    QStringList rows = simColumn(view.get());
    rows.sort();
    QCOMPARE(rows, QStringList({t("0.85"), t("0.90")}));
    view->slotReView();
    rows = simColumn(view.get());
    rows.sort();
    QCOMPARE(rows, QStringList({t("0.90"), t("0.95")}));
    // No cap below 1.
    IniMng::instance()->setInt(VIEW_LIMIT_EDGE, 0);
    view->slotReView();
    QCOMPARE(view->model()->rowCount(), 3);
}

template <class F>
void checkSideOrder(int mode)
{
    QFETCH(int, comp);
    QFETCH(bool, inverse);
    QFETCH(QString, pathB);
    QFETCH(int, levelA);
    QFETCH(int, levelB);
    QFETCH(int, column);
    QFETCH(QString, shownA);
    IniMng::instance()->setInt(VIEW_NODE_COMP, comp);
    IniMng::instance()->setBool(VIEW_NODE_COMP_INV_ORDER, inverse);
    const std::unique_ptr<typename F::View> view = F::makeView(mode);
    Edge *e = F::addPair(view.get(), "/p/a", pathB, 0.9f, levelA, levelB);
    QVERIFY(e);
    if (shownA.isEmpty()) {
        // As delivered: the pair's items come in the collection's order (by
        // address).
        QList<Node *> two;
        view->histograms()->nodesOfEdge(e, two);
        shownA = QString::number(two.at(0)->cLevel);
    }
    view->slotAddNewEdge(e);
    view->flushPendingRows();
    QCOMPARE(cellText(view.get(), 0, column), shownA);
    view->slotReView();
    QCOMPARE(cellText(view.get(), 0, column), shownA);
}

template <class F>
void checkReviewBySet(int mode)
{
    const std::unique_ptr<typename F::View> view = F::makeView(mode);
    auto *d = view->histograms();
    Node *own1 = F::addItem(view.get(), "/p/own1", F::hist({{1, 1}}), 1, 1);
    Node *own2 = F::addItem(view.get(), "/p/own2", F::near(0.9f), 1, 1);
    Node *added = F::addItem(view.get(), "/p/added", F::near(0.95f), 1, 2);
    QVERIFY(own1 && own2 && added);
    Edge *ownPair = d->compareAndLink(own1, own2, false);
    // The comparison links own items only: filed as a query would.
    auto *addedPair = new Edge(d->newEdgeId(), mode == F::kFileMode ? "0.95" : "0.95/0.95", 1);
    d->addEdge(own1, added, addedPair);
    QVERIFY(ownPair);
    QCOMPARE(d->edgeCount(SetQ), 1);
    view->slotAddNewEdge(ownPair);
    view->slotAddNewEdge(addedPair);
    view->flushPendingRows();
    QCOMPARE(view->model()->rowCount(), 2);
    IniMng::instance()->setInt(COMP_TYPE, 2);
    view->slotReView();
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(view->model()->rowOfPair(own1, added), 0);
    IniMng::instance()->setInt(COMP_TYPE, 1);
    view->slotReView();
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(view->model()->rowOfPair(own1, own2), 0);
}

template <class F>
void checkVanishedItem(int mode)
{
    const std::unique_ptr<typename F::View> view = F::makeView(mode);
    auto *d = view->histograms();
    Node *hub = F::addItem(view.get(), "/p/hub", F::hist({{1, 1}}), 1, 1);
    QList<Node *> others;
    for (int i = 0; i < 3; ++i)
        others << F::addItem(view.get(), QString("/p/o%1").arg(i), F::near(0.9f), 1, 1);
    QVERIFY(F::addPair(view.get(), "/p/x", "/p/y", 0.95f, 1, 1));
    for (Node *o : others)
        QVERIFY(d->compareAndLink(hub, o, false));
    view->slotReView();
    QCOMPARE(view->model()->rowCount(), 4);
    // As a thread reports it: out of the collection first, then the
    // signal with the pointer as a key only.
    d->removeNode(hub);
    d->retireNode(hub);
    view->slotDeleteNode(hub);
    view->flushPendingRows();
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(cellText(view.get(), 0, COL_NAME_A) + cellText(view.get(), 0, COL_NAME_B), QString("/p/x/p/y"));
    for (Node *o : others)
        QCOMPARE(view->model()->rowOfPair(hub, o), -1);
    d->freeRetired();
}

// The modes' rows of a case whose only column is the mode.
void modeRows(std::initializer_list<int> modes)
{
    QTest::addColumn<int>("mode");
    for (int mode : modes)
        QTest::newRow(modeName(mode)) << mode;
}

} // namespace

class TestHistogramViews : public QObject
{
    Q_OBJECT

private slots:
    void init() { defaults(); }

    void construction_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("zud");
        QTest::addColumn<QString>("explorer");
        QTest::addColumn<QStringList>("entries");
        const QStringList shared{"Node rename",   "Node delete",   "Node Level +1", "Node Level -1",
                                 "Node Level ...", "-",            "Edge Level +1", "Edge Level -1",
                                 "Edge Level ...", "-",            "Sortable",      "-"};
        QTest::newRow("CF") << 4 << false << "" << shared + QStringList{"DlgImageViewer"};
        QTest::newRow("CDP") << 5 << false << "" << shared + QStringList{"DlgFileView"};
        QTest::newRow("CDF") << 6 << false << "" << shared + QStringList{"DlgFileView"};
        QTest::newRow("File") << 13 << false << "" << shared + QStringList{"DlgImageViewer"};
        QTest::newRow("File, ZUD: Property first")
            << 13 << true << "" << QStringList{"Property", "-"} + shared + QStringList{"DlgImageViewer"};
        QTest::newRow("File, explorer there")
            << 13 << false << "/bin/sh" << shared + QStringList{"DlgImageViewer", "Open Explorer"};
        QTest::newRow("Dir Plain, ZUD: no Property") << 14 << true << "" << shared + QStringList{"DlgFileView"};
        QTest::newRow("Dir Full, explorer missing")
            << 15 << false << "/no/such/opener" << shared + QStringList{"DlgFileView"};
    }
    void construction()
    {
        QFETCH(int, mode);
        withFamily(mode, [mode](auto f) { checkConstruction<decltype(f)>(mode); });
    }

    // The default TABLE_STATE applied and saved gives the same text back.
    void defaultTableStateRoundTrip_data() { modeRows({13, 14, 15}); }
    void defaultTableStateRoundTrip()
    {
        QFETCH(int, mode);
        withFamily(mode, [mode](auto f) { checkDefaultTableStateRoundTrip<decltype(f)>(mode); });
    }

    // The row tests run while a thread delivers pairs and again on review;
    // both must agree.
    void rowFilters_data() { HistogramViewFixture::rowFilterData({4, 5, 6, 13, 14, 15}, modeName); }
    void rowFilters()
    {
        QFETCH(int, mode);
        withFamily(mode, [](auto f) {
            using F = decltype(f);
            HistogramViewFixture::checkRowFilter(&F::makeView, &F::addPair);
        });
    }

    // A pair the collection no longer holds when its signal arrives gets no
    // row.
    void pairsWithoutRow_data() { modeRows({4, 6}); }
    void pairsWithoutRow()
    {
        QFETCH(int, mode);
        withFamily(mode, [mode](auto f) { checkPairWithoutRow<decltype(f)>(mode); });
    }

    // A review shows the most similar pairs first, up to the row limit;
    // pairs the filters skip do not count.
    void reviewLimit_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("filterTop");
        QTest::addColumn<QStringList>("rows");
        for (int mode : {4, 6}) {
            const bool dirs = mode != 4;
            auto t = [dirs](const char *v) { return dirs ? QString("%1/%1").arg(v) : QString(v); };
            QTest::addRow("%s top two", modeName(mode)) << mode << false << QStringList{t("0.95"), t("0.90")};
            QTest::addRow("%s top filtered", modeName(mode)) << mode << true << QStringList{t("0.90"), t("0.85")};
        }
    }
    void reviewLimit()
    {
        QFETCH(int, mode);
        withFamily(mode, [mode](auto f) { checkReviewLimit<decltype(f)>(mode); });
    }

    // The cap: a new pair gets no row once the table is full, however
    // similar; the review shows the most similar pairs of the set up to it.
    void cap_data() { modeRows({13, 14, 15}); }
    void cap()
    {
        QFETCH(int, mode);
        withFamily(mode, [mode](auto f) { checkCap<decltype(f)>(mode); });
    }

    // Which item is A: by VIEW_NODE_COMP, reversed with the inverse flag;
    // equal keys keep the collection's order. shownA is the cell's text in
    // the first row (empty: the level of the collection's first item).
    void sideOrder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("comp");
        QTest::addColumn<bool>("inverse");
        QTest::addColumn<QString>("pathB");
        QTest::addColumn<int>("levelA");
        QTest::addColumn<int>("levelB");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shownA");
        // "/p/a" level 5, "/p/b" level 2: with comp 3 the level-2 item is A.
        QTest::newRow("CF by level") << 4 << 3 << false << "/p/b" << 5 << 2 << int(COL_LEVEL_A) << "2";
        QTest::newRow("CF by level, inverse") << 4 << 3 << true << "/p/b" << 5 << 2 << int(COL_LEVEL_A) << "5";
        QTest::newRow("CF none: as delivered") << 4 << 0 << false << "/p/b" << 5 << 2 << int(COL_LEVEL_A) << "";
        // "/p/a" level 2, "/p/z" level 1: with comp 3 the level-1 item is A.
        for (int mode : kLocalModes) {
            auto row = [mode](int comp, bool inverse, const char *shownA) {
                QTest::addRow("%s %s", modeName(mode),
                              comp == 3   ? (inverse ? "by level, inverse" : "by level")
                              : comp == 1 ? "by path"
                                          : "by name, inverse")
                    << mode << comp << inverse << "/p/z" << 2 << 1 << int(COL_NAME_A) << shownA;
            };
            row(3, false, "/p/z");
            row(3, true, "/p/a");
            row(1, false, "/p/a");
            row(2, true, "/p/z");
        }
    }
    void sideOrder()
    {
        QFETCH(int, mode);
        withFamily(mode, [mode](auto f) { checkSideOrder<decltype(f)>(mode); });
    }

    // File solid; Dir Full a gradient of its two values; Dir Plain by the
    // number of values in the text.
    void simColour_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("hue"); // of the colour, or of the first stop
        QTest::newRow("File at the limit: red") << 13 << QByteArray("0.70") << int(Qt::SolidPattern) << 0;
        QTest::newRow("File at 1: blue") << 13 << QByteArray("1.00") << int(Qt::SolidPattern) << 240;
        QTest::newRow("File below the limit: red") << 13 << QByteArray("0.50") << int(Qt::SolidPattern) << 0;
        QTest::newRow("Dir Full two values") << 15 << QByteArray("0.85/0.70") << int(Qt::LinearGradientPattern)
                                             << 120;
        QTest::newRow("Dir Plain one value") << 14 << QByteArray("0.85") << int(Qt::SolidPattern) << 120;
        QTest::newRow("Dir Plain two values") << 14 << QByteArray("0.85/0.70") << int(Qt::LinearGradientPattern)
                                              << 120;
        QTest::newRow("Dir Plain three values") << 14 << QByteArray("0.85/0.70/0.90") << int(Qt::NoBrush) << -1;
    }
    void simColour()
    {
        using namespace OpenCVViewFixture;
        QFETCH(int, mode);
        QFETCH(QByteArray, text);
        QFETCH(int, style);
        QFETCH(int, hue);
        IniMng::instance()->setDouble(VIEW_SIM_VAL_LIMIT_VIEW, 0.0);
        const std::unique_ptr<OpenCVResultView> view = makeView(mode);
        Node *a = addItem(view.get(), "/p/a", hist({{1, 1}}));
        Node *b = addItem(view.get(), "/p/b", hist({{1, 1}}));
        Edge *e = view->features()->compareAndLink(a, b, false);
        QVERIFY(e);
        QVERIFY(view->features()->setEdgeText(a, b, text));
        view->slotReView();
        QCOMPARE(view->model()->rowCount(), 1);
        QCOMPARE(cellText(view.get(), 0, COL_SIM).toLatin1(), text);
        const QVariant bg = view->model()->index(0, COL_SIM).data(Qt::BackgroundRole);
        if (style == Qt::NoBrush) {
            QVERIFY(!bg.isValid() || bg.value<QBrush>().style() == Qt::NoBrush);
            return;
        }
        const QBrush brush = bg.value<QBrush>();
        QCOMPARE(int(brush.style()), style);
        if (style == Qt::SolidPattern)
            QCOMPARE(brush.color().hsvHue(), hue);
        else
            QCOMPARE(brush.gradient()->stops().at(0).second.hsvHue(), hue);
    }

    // COMP_TYPE 2: the review shows only the pairs with added items, though
    // both kinds got rows while the thread delivered them.
    void reviewBySet_data() { modeRows({13, 14, 15}); }
    void reviewBySet()
    {
        QFETCH(int, mode);
        withFamily(mode, [mode](auto f) { checkReviewBySet<decltype(f)>(mode); });
    }

    // An item shown in three rows vanishes: its three rows go, the others
    // stay.
    void vanishedItem_data() { modeRows({13, 14, 15}); }
    void vanishedItem()
    {
        QFETCH(int, mode);
        withFamily(mode, [mode](auto f) { checkVanishedItem<decltype(f)>(mode); });
    }

    // The info line of a file view with so many pairs of two items, each
    // shown in a row, and so many items without a pair.
    void infoLine_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("singles");
        QTest::addColumn<int>("compType");
        QTest::addColumn<QString>("text");
        QTest::newRow("CF own set") << 4 << 600 << 0 << 1 << "N:1,200 / E:600 / V:600";
        QTest::newRow("CF added set") << 4 << 600 << 0 << 2 << "N:1,200 / N:0 / E:0 / V:600";
        QTest::newRow("CF other") << 4 << 600 << 0 << 3 << "";
        QTest::newRow("File own set") << 13 << 56 << 1234 - 112 << 1 << "N:1,234 / E:56 / V:56";
        QTest::newRow("File added set") << 13 << 56 << 1234 - 112 << 2 << "N:1,234 / N:0 / E:0 / V:56";
        QTest::newRow("File other") << 13 << 56 << 1234 - 112 << 3 << "";
    }
    void infoLine()
    {
        QFETCH(int, mode);
        QFETCH(int, pairs);
        QFETCH(int, singles);
        withFamily(mode, [=](auto f) {
            using F = decltype(f);
            const std::unique_ptr<typename F::View> view = F::makeView(mode);
            HistogramViewFixture::checkInfoLine<typename F::Feature>(view.get(), &F::addItem, pairs, singles);
        });
    }

    // A rebuild that finds a shown pair below the link threshold drops its
    // row and the pair (a pair whose level the user raised stays in the
    // collection); a pair still above it keeps both.
    void pairBelowEdge_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("now");
        QTest::addColumn<int>("edgeLevel");
        QTest::addColumn<bool>("rowKept");
        QTest::addColumn<bool>("pairKept");
        for (int mode : kColourModes) {
            QTest::addRow("%s still similar", modeName(mode)) << mode << 0.75f << 1 << true << true;
            QTest::addRow("%s below", modeName(mode)) << mode << 0.5f << 1 << false << false;
            QTest::addRow("%s below, raised level", modeName(mode)) << mode << 0.5f << 2 << false << true;
        }
    }
    void pairBelowEdge()
    {
        using namespace ColorViewFixture;
        QFETCH(int, mode);
        QFETCH(float, now);
        QFETCH(int, edgeLevel);
        QFETCH(bool, rowKept);
        QFETCH(bool, pairKept);
        IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, true);
        const std::unique_ptr<ColorResultView> view = makeView(mode);
        Node *a = addItem(view.get(), "/p/a", hist({{1, 1}}));
        Node *b = addItem(view.get(), "/p/b", near(0.9f));
        Edge *e = view->colors()->compareAndLink(a, b, false);
        QVERIFY(e);
        e->cLevel = qint8(edgeLevel);
        view->slotAddNewEdge(e);
        view->flushPendingRows();
        QCOMPARE(view->model()->rowCount(), 1);
        if (mode == 4) {
            static_cast<DataColorFile *>(view->colors())->setNodeFeature(b, near(now));
        } else {
            NodeColorDir copy;
            view->colors()->copyNode(b, &copy);
            copy.lFeatures = {near(now)};
            view->colors()->updateNode(b, &copy);
        }
        view->slotUpdateEdgeView(a, b);
        QCOMPARE(view->model()->rowCount(), rowKept ? 1 : 0);
        QCOMPARE(view->colors()->findEdge(a, b) != nullptr, pairKept);
    }

    // With nothing selected the rebuild and the recheck ask for a skip
    // index; a cancelled dialog starts nothing. The recheck covers every
    // item in the Dir Plain modes, the own items in the others.
    void skipDialogs_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("compType");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("reNodeMax");
        QTest::newRow("CDF: both sets") << 6 << 1 << 5 << 3 << 8;
        QTest::newRow("CDP: both sets") << 5 << 1 << 5 << 3 << 8;
        QTest::newRow("CF: own set") << 4 << 1 << 5 << 3 << 5;
        QTest::newRow("CF, added pairs") << 4 << 2 << 5 << 3 << 5;
        QTest::newRow("Dir Plain: 3 own + 2 added") << 14 << 1 << 3 << 2 << 5;
        QTest::newRow("Dir Full: own only") << 15 << 1 << 3 << 2 << 3;
        QTest::newRow("File: own only") << 13 << 1 << 3 << 2 << 3;
        QTest::newRow("File, added pairs") << 13 << 2 << 3 << 2 << 3;
    }
    void skipDialogs()
    {
        QFETCH(int, mode);
        withFamily(mode, [](auto f) {
            using F = decltype(f);
            HistogramViewFixture::checkSkipDialogs<typename F::Feature>(&F::makeView, &F::addItem);
        });
    }

    // While a skip dialog is open the view is busy, holds no lock: a
    // review, a level key and a new pair asked for meanwhile return at once
    // and change nothing; after the dialog the view works again.
    void busyDuringDialog()
    {
        using OpenCVViewFixture::makeView;
        using OpenCVViewFixture::addPair;
        const std::unique_ptr<OpenCVResultView> view = makeView(15);
        Edge *e = addPair(view.get(), "/p/a", "/p/b", 0.9f);
        QVERIFY(e);
        view->slotReView();
        QCOMPARE(view->model()->rowCount(), 1);
        bool busy = false;
        int rowsMeanwhile = -1;
        QTimer::singleShot(0, [&] {
            busy = view->isBusy();
            view->table()->selectAll();
            view->slotLevelPlus();
            view->slotReView();
            rowsMeanwhile = view->model()->rowCount();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QInputDialog *>(w); d && d->isVisible())
                    d->reject();
        });
        view->slotReNode();
        QVERIFY(busy);
        QCOMPARE(rowsMeanwhile, 1);
        QCOMPARE(cellText(view.get(), 0, COL_LEVEL_SIM), QString("1"));
        QVERIFY(!view->isBusy());
        view->table()->selectAll();
        view->slotLevelPlus();
        QCOMPARE(cellText(view.get(), 0, COL_LEVEL_SIM), QString("2"));
    }

    // A rebuild of the selected rows asks nothing and rechecks only those
    // pairs, from the histograms stored now: the selected pair takes its new
    // value; the other pair, whose histograms changed as well (below the
    // link threshold), keeps its row and text.
    void rebuildOfSelectedRows_data()
    {
        QTest::addColumn<float>("now");
        QTest::addColumn<QStringList>("sims");
        QTest::newRow("new value") << 0.85f << QStringList{"0.85", "0.95"};
        QTest::newRow("below the link limit") << 0.5f << QStringList{"0.95"};
    }
    void rebuildOfSelectedRows()
    {
        using ColorViewFixture::makeView;
        using ColorViewFixture::addPair;
        using ColorViewFixture::near;
        QFETCH(float, now);
        QFETCH(QStringList, sims);
        // The rebuild drops items whose files are gone: these are there.
        QTemporaryDir tmp;
        for (const char *name : {"a", "b", "c", "d"}) {
            QFile f(tmp.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const std::unique_ptr<ColorResultView> view = makeView(4);
        DataColor *d = view->colors();
        Edge *e = addPair(view.get(), tmp.filePath("a"), tmp.filePath("b"), 0.9f);
        QVERIFY(e);
        QVERIFY(addPair(view.get(), tmp.filePath("c"), tmp.filePath("d"), 0.95f));
        view->slotReView();
        QCOMPARE(view->model()->rowCount(), 2);
        // The stored histogram changes (no thread runs on it now).
        auto retune = [d](const QString &path, float value) {
            Node *n = d->nodeByPath(path);
            QVERIFY(n);
            NodeColorFile c;
            c.featColor = near(value);
            n->copyFeatureFrom(&c);
        };
        retune(tmp.filePath("b"), now);
        retune(tmp.filePath("d"), 0.5f);
        QList<Node *> two;
        d->nodesOfEdge(e, two);
        const int row = view->model()->rowOfPair(two.at(0), two.at(1));
        view->table()->selectionModel()->select(view->model()->index(row, COL_SIM),
                                                QItemSelectionModel::ClearAndSelect);
        QSignalSpy unlock(view.get(), &Frm::sig_MWMenuUnlock_addTarget);
        QSignalSpy updated(view.get(), &Frm::sig_StatusProgressEnd);
        view->slotReEdge();
        QVERIFY(view->isThreadRunning());
        QTRY_COMPARE_WITH_TIMEOUT(unlock.count(), 1, 10000);
        QVERIFY(QRegularExpression("^[0-9.e+-]+ \\[sec\\]$").match(updated.last().at(0).toString()).hasMatch());
        QStringList shown;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            shown << cellText(view.get(), r, COL_SIM);
        shown.sort();
        QCOMPARE(shown, sims);
        QCOMPARE(d->edgeCount(SetS), int(sims.size()));
    }

    // A real search over generated pictures fills the table; the saved
    // file loads back into a new view with the same pairs and rows.
    void searchSaveAndReload_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("pairs");
        QTest::newRow("CF") << 4 << 24;
        QTest::newRow("CDP") << 5 << 1;
        QTest::newRow("CDF") << 6 << 1;
    }
    void searchSaveAndReload()
    {
        using ColorViewFixture::makeView;
        QFETCH(int, mode);
        QFETCH(int, pairs);
        QTemporaryDir tmp;
        const QString root = tmp.filePath("photos");
        if (mode == 4) {
            // Four families of four, in two folders: each family pairs
            // within itself, six pairs each.
            for (int f = 0; f < 4; ++f)
                QCOMPARE(ImageFamilies::writeFamily(root + (f % 2 ? "/odd" : "/even"), QString("f%1").arg(f),
                                                    100 + f, 160, 120, f % 2 ? "png" : "jpg")
                             .size(),
                         4);
        } else {
            // "one" holds three pictures, "two" their brightened copies;
            // "zother" is unrelated.
            for (int f = 0; f < 3; ++f) {
                const QStringList p =
                    ImageFamilies::writeFamily(tmp.filePath("src"), QString("f%1").arg(f), 200 + f, 120, 90, "png");
                QCOMPARE(p.size(), 4);
                QDir().mkpath(root + "/one");
                QDir().mkpath(root + "/two");
                QVERIFY(QFile::copy(p[0], root + QString("/one/%1.png").arg(f)));
                QVERIFY(QFile::copy(p[3], root + QString("/two/%1.png").arg(f)));
            }
            ImageFamilies::writeFamily(root + "/zother", "x", 999, 120, 90, "png");
        }
        IniMng::instance()->setBool(VIEW_THUMBNAIL, true);
        IniMng::instance()->setDouble(VIEW_SIM_VAL_LIMIT_VIEW, 0.7);
        const std::unique_ptr<ColorResultView> view = makeView(mode);
        QAbstractItemModelTester tester(view->model());
        view->resize(700, 420);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->applyViewSetting();
        QSignalSpy unlock(view.get(), &Frm::sig_MWMenuUnlock_addTarget);
        QSignalSpy end(view.get(), &Frm::sig_StatusProgressEnd);
        view->slotAddTarget({root});
        QCOMPARE(view->slotGetDataPath(), root);
        QTRY_COMPARE_WITH_TIMEOUT(unlock.count(), 1, 30000);
        QVERIFY(QRegularExpression("^[0-9.e+-]+ \\[sec\\]$").match(end.last().at(0).toString()).hasMatch());
        QCOMPARE(view->colors()->edgeCount(SetS), pairs);
        QCOMPARE(view->model()->rowCount(), pairs);
        QVERIFY(view->slotIsEdit());
        // The thumbnails of the rows on screen arrive.
        QTRY_VERIFY_WITH_TIMEOUT(
            !view->model()->index(0, COL_THUMB_B).data(Qt::DecorationRole).value<QPixmap>().isNull(), 10000);
        view->grab().save(QDir::temp().filePath(QString("kivo-colorview-%1.png").arg(modeName(mode))));

        const QString file = tmp.filePath(QString("result.%1.kivo").arg(modeName(mode)));
        QVERIFY(saveAndWait(view.get(), file));
        QCOMPARE(view->slotGetDataPath(), file);
        QVERIFY(!view->slotIsEdit());

        const std::unique_ptr<ColorResultView> other = makeView(mode);
        QVERIFY(loadAndWait(other.get(), file));
        other->slotReView();
        QCOMPARE(pairPaths(*other->colors(), false), pairPaths(*view->colors(), false));
        QCOMPARE(other->model()->rowCount(), pairs);
        QCOMPARE(other->slotGetDataPath(), file);
        QSet<QByteArray> texts, loaded;
        for (Edge *e : view->colors()->edgeList(SetS))
            texts << view->colors()->pairText(e);
        for (Edge *e : other->colors()->edgeList(SetS))
            loaded << other->colors()->pairText(e);
        QCOMPARE(loaded, texts);
    }

    // A file of another mode does not load and does not become the path.
    void otherModesFileRefused()
    {
        using ColorViewFixture::makeView;
        using ColorViewFixture::addPair;
        QTemporaryDir tmp;
        const std::unique_ptr<ColorResultView> cf = makeView(4);
        QVERIFY(addPair(cf.get(), tmp.filePath("a.png"), tmp.filePath("b.png"), 0.9f));
        const QString file = tmp.filePath("cf.kivo");
        QVERIFY(saveAndWait(cf.get(), file));
        const std::unique_ptr<ColorResultView> cdf = makeView(6);
        QSignalSpy end(cdf.get(), &Frm::sig_StatusProgressEnd);
        QVERIFY(!loadAndWait(cdf.get(), file));
        QVERIFY(cdf->slotGetDataPath().isEmpty());
        QCOMPARE(cdf->colors()->nodeCount(SetAll), 0);
        QVERIFY(end.last().at(0).toString().startsWith("ERR"));
    }

    // The File view's property box: an item's id, path, level and the bin
    // count of its histogram; a pair's id, text and level.
    void property_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("title");
        QTest::newRow("name A") << int(COL_NAME_A) << "Node Info";
        QTest::newRow("level B") << int(COL_LEVEL_B) << "Node Info";
        QTest::newRow("similarity") << int(COL_SIM) << "Edge Info";
    }
    void property()
    {
        using OpenCVViewFixture::addItem;
        using OpenCVViewFixture::hist;
        QFETCH(int, column);
        QFETCH(QString, title);
        IniMng::instance()->setBool(ZUD, true);
        PropertyFileView view;
        view.features()->setImgFeature(ImgFeatureOpenCV::ofParameterSet(2).release());
        Node *a = addItem(&view, "/p/a", hist({{1, 0.6f}, {2, 0.3f}, {3, 0.1f}}), 4);
        Node *b = addItem(&view, "/p/b", hist({{1, 0.6f}, {2, 0.4f}}), 3);
        Edge *e = view.features()->compareAndLink(a, b, false);
        QVERIFY(e);
        view.slotReView();
        QCOMPARE(view.model()->rowCount(), 1);
        view.table()->setCurrentIndex(view.model()->index(0, column));
        view.slotPopupProperty();
        QCOMPARE(view.title, title);
        const bool aSide = cellText(&view, 0, COL_NAME_A) == "/p/a";
        Node *shown = (column < COL_THUMB_B) == aSide ? a : b;
        if (column == COL_SIM) {
            QCOMPARE(view.text, QString("id:%1\nsimVal:%2\nlevel:1").arg(e->nId).arg(QString(view.features()->pairText(e))));
            return;
        }
        const bool isA = shown == a;
        QCOMPARE(view.text, QString("id:%1\npath:%2\nlevel:%3\nfeature.mapSize:%4")
                                .arg(shown->nId)
                                .arg(isA ? "/p/a" : "/p/b")
                                .arg(isA ? 4 : 3)
                                .arg(isA ? 3 : 2));
    }
};

QTEST_MAIN(TestHistogramViews)
#include "test_histogramviews.moc"
