// The three local-feature result views (File, Dir Plain, Dir Full) over
// their real collections: construction (headers, popup with its optional
// entries, shortcuts, scroll bar, undo target), the table state they keep,
// the rows that the level filters, the view threshold and the row cap let
// through (while a thread runs and on review), the A/B order, the
// similarity cell's colour by view, the info line, the review by pair set,
// a vanished item's rows, the skip dialogs' ranges and the property box.
#include "OpenCVViewFixture.h"
#include "app/IniMng.h"
#include "commands/UndoTargets.h"
#include "core/Edge.h"
#include "localfeature/DataOpenCVFile.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QShortcut>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace OpenCVViewFixture;

namespace {

QStringList simColumn(OpenCVResultView *v)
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

} // namespace

class TestOpenCVViews : public QObject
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
        QFETCH(bool, zud);
        QFETCH(QString, explorer);
        QFETCH(QStringList, entries);
        IniMng::instance()->setBool(ZUD, zud);
        IniMng::instance()->setString(EXPLORER_PATH, explorer);
        IniMng::instance()->setBool(TABLE_SORT, false);
        const std::unique_ptr<OpenCVResultView> view = makeView(mode);
        QAbstractItemModelTester tester(view->model());
        const QString side = mode == 13 ? "File" : "Dir";
        QStringList headers;
        for (int c = 0; c < 8; ++c)
            headers << view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, QStringList({"ThumbA", side + "A", QString("Lv (%1A)").arg(side), "ThumbB", side + "B",
                                       QString("Lv (%1B)").arg(side), "Sim", "Lv (Sim)"}));
        QCOMPARE(view->modeCode(), mode);
        QCOMPARE(view->showsFolders(), mode != 13);
        QVERIFY(view->getData() == view->features());
        QVERIFY(view->features()->imgFeature() && view->features()->imgFeature()->hasDetector());
        QCOMPARE(view->table()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(view->table()->horizontalHeader()->sectionsMovable());
        QVERIFY(view->table()->alternatingRowColors());
        QVERIFY(!view->table()->isSortingEnabled());
        QScrollBar *bar = view->table()->verticalScrollBar();
        QCOMPARE(QString(typeid(*bar).name()).contains(mode == 13   ? "OpenCVFVScrollBar"
                                                       : mode == 14 ? "OpenCVDPVScrollBar"
                                                                    : "OpenCVDFVScrollBar"),
                 true);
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
        QStringList keys;
        for (QShortcut *s : view->shortcuts())
            keys << s->key().toString();
        QCOMPARE(keys, QStringList({"Space", "Z", "X", "R", "D"}));
        QCOMPARE(undoTarget(mode), view.get());
        // A second view of the mode is the target from then on.
        const std::unique_ptr<OpenCVResultView> second = makeView(mode);
        QCOMPARE(undoTarget(mode), second.get());
    }

    // The default TABLE_STATE applied and saved gives the same text back.
    void defaultTableStateRoundTrip_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode : kModes)
            QTest::newRow(modeName(mode)) << mode;
    }
    void defaultTableStateRoundTrip()
    {
        QFETCH(int, mode);
        const QString def = "0,1,2,3,4,5,6,7//100,100,50,100,100,50,100,50";
        // Every column shown (a hidden one is saved with width 0).
        for (int key : {VIEW_COL_THUMB_A, VIEW_COL_NAME_A, VIEW_COL_LEVEL_A, VIEW_COL_THUMB_B, VIEW_COL_NAME_B,
                        VIEW_COL_LEVEL_B, VIEW_COL_SIM_VAL, VIEW_COL_SIM_LV})
            IniMng::instance()->setBool(key, true);
        IniMng::instance()->setBool(VIEW_THUMBNAIL, true);
        QCOMPARE(IniMng::getString(TABLE_STATE), def);
        IniMng::instance()->setString(TABLE_STATE, "7,6,5,4,3,2,1,0//10,20,30,40,50,60,70,80");
        const std::unique_ptr<OpenCVResultView> view = makeView(mode);
        IniMng::instance()->setString(TABLE_STATE, def);
        view->applyViewSetting();
        IniMng::instance()->setString(TABLE_STATE, QString());
        view->saveTableState();
        QCOMPARE(IniMng::getString(TABLE_STATE), def);
    }

    // The row tests while a thread delivers pairs and again on review.
    void rowFilters_data() { HistogramViewFixture::rowFilterData({13, 14, 15}, modeName); }
    void rowFilters()
    {
        HistogramViewFixture::checkRowFilter([](int mode) { return makeView(mode); },
                                             [](OpenCVResultView *v, const QString &a, const QString &b, float value,
                                                int levelA, int levelB) {
                                                 return addPair(v, a, b, value, levelA, levelB);
                                             });
    }

    // Which item is A: by VIEW_NODE_COMP, reversed with the inverse flag;
    // equal keys keep the collection's order.
    void sideOrder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("comp");
        QTest::addColumn<bool>("inverse");
        QTest::addColumn<QString>("pathA");
        for (int mode : kModes) {
            QTest::addRow("%s by level", modeName(mode)) << mode << 3 << false << "/p/z";
            QTest::addRow("%s by level, inverse", modeName(mode)) << mode << 3 << true << "/p/a";
            QTest::addRow("%s by path", modeName(mode)) << mode << 1 << false << "/p/a";
            QTest::addRow("%s by name, inverse", modeName(mode)) << mode << 2 << true << "/p/z";
        }
    }
    void sideOrder()
    {
        QFETCH(int, mode);
        QFETCH(int, comp);
        QFETCH(bool, inverse);
        QFETCH(QString, pathA);
        IniMng::instance()->setInt(VIEW_NODE_COMP, comp);
        IniMng::instance()->setBool(VIEW_NODE_COMP_INV_ORDER, inverse);
        const std::unique_ptr<OpenCVResultView> view = makeView(mode);
        // "/p/a" level 2, "/p/z" level 1: with comp 3 the level-1 item is A.
        Edge *e = addPair(view.get(), "/p/a", "/p/z", 0.9f, 2, 1);
        QVERIFY(e);
        view->slotAddNewEdge(e);
        view->flushPendingRows();
        QCOMPARE(cellText(view.get(), 0, COL_NAME_A), pathA);
        view->slotReView();
        QCOMPARE(cellText(view.get(), 0, COL_NAME_A), pathA);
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

    // The cap: a new pair gets no row once the table is full, however
    // similar; the review shows the most similar pairs of the set up to it.
    void cap_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode : kModes)
            QTest::newRow(modeName(mode)) << mode;
    }
    void cap()
    {
        QFETCH(int, mode);
        IniMng::instance()->setInt(VIEW_LIMIT_EDGE, 2);
        const std::unique_ptr<OpenCVResultView> view = makeView(mode);
        const bool dirs = mode != 13;
        auto t = [dirs](const char *v) { return dirs ? QString("%1/%1").arg(v) : QString(v); };
        QList<Edge *> made;
        const float values[] = {0.85f, 0.90f, 0.95f};
        for (int i = 0; i < 3; ++i) {
            made << addPair(view.get(), QString("/p/a%1").arg(i), QString("/p/b%1").arg(i), values[i]);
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

    // COMP_TYPE 2: the review shows only the pairs with added items, though
    // both kinds got rows while the thread delivered them.
    void reviewBySet_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode : kModes)
            QTest::newRow(modeName(mode)) << mode;
    }
    void reviewBySet()
    {
        QFETCH(int, mode);
        const std::unique_ptr<OpenCVResultView> view = makeView(mode);
        OpenCVData *d = view->features();
        Node *own1 = addItem(view.get(), "/p/own1", hist({{1, 1}}));
        Node *own2 = addItem(view.get(), "/p/own2", near(0.9f));
        Node *added = addItem(view.get(), "/p/added", near(0.95f), 1, 2);
        QVERIFY(own1 && own2 && added);
        Edge *ownPair = d->compareAndLink(own1, own2, false);
        // The comparison links own items only: filed as a query would.
        auto *addedPair = new Edge(d->newEdgeId(), mode == 13 ? "0.95" : "0.95/0.95", 1);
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

    // An item shown in three rows vanishes: its three rows go, the others
    // stay.
    void vanishedItem_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode : kModes)
            QTest::newRow(modeName(mode)) << mode;
    }
    void vanishedItem()
    {
        QFETCH(int, mode);
        const std::unique_ptr<OpenCVResultView> view = makeView(mode);
        OpenCVData *d = view->features();
        Node *hub = addItem(view.get(), "/p/hub", hist({{1, 1}}));
        QList<Node *> others;
        for (int i = 0; i < 3; ++i)
            others << addItem(view.get(), QString("/p/o%1").arg(i), near(0.9f));
        QVERIFY(addPair(view.get(), "/p/x", "/p/y", 0.95f));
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

    void infoLine_data()
    {
        QTest::addColumn<int>("compType");
        QTest::addColumn<QString>("text");
        QTest::newRow("own set") << 1 << "N:1,234 / E:56 / V:56";
        QTest::newRow("added set") << 2 << "N:1,234 / N:0 / E:0 / V:56";
        QTest::newRow("other") << 3 << "";
    }
    void infoLine()
    {
        QFETCH(int, compType);
        QFETCH(QString, text);
        const std::unique_ptr<OpenCVResultView> view = makeView(13);
        OpenCVData *d = view->features();
        for (int i = 0; i < 56; ++i) {
            Node *a = addItem(view.get(), QString("/p/a%1").arg(i), hist({{i, 1}}));
            Node *b = addItem(view.get(), QString("/p/b%1").arg(i), hist({{i, 1}}));
            view->slotAddNewEdge(d->compareAndLink(a, b, false));
        }
        for (int i = 0; i < 1234 - 112; ++i)
            QVERIFY(addItem(view.get(), QString("/p/single%1").arg(i), hist({{1000 + i, 1}})));
        view->flushPendingRows();
        IniMng::instance()->setInt(COMP_TYPE, compType);
        QCOMPARE(view->strViewInfo(), text);
        QSignalSpy info(view.get(), &Frm::sig_StatusDataInfo);
        view->updateAlwaysDataInfo();
        QCOMPARE(info.count(), 1);
        QCOMPARE(info.first().at(0).toString(), text + " ");
    }

    // With nothing selected the rebuild and the recheck ask for a skip
    // index; a cancelled dialog starts nothing. The recheck covers every
    // item in Dir Plain, the own items in Dir Full and File.
    void skipDialogs_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("compType");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("reNodeMax");
        QTest::newRow("Dir Plain: 3 own + 2 added") << 14 << 1 << 3 << 2 << 5;
        QTest::newRow("Dir Full: own only") << 15 << 1 << 3 << 2 << 3;
        QTest::newRow("File: own only") << 13 << 1 << 3 << 2 << 3;
        QTest::newRow("File, added pairs") << 13 << 2 << 3 << 2 << 3;
    }
    void skipDialogs()
    {
        HistogramViewFixture::checkSkipDialogs<FeatureOpenCV>([](int mode) { return makeView(mode); },
                                                              [](OpenCVResultView *v, const QString &path,
                                                                 const FeatureOpenCV &f, int level, int set) {
                                                                  return addItem(v, path, f, level, set);
                                                              });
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

QTEST_MAIN(TestOpenCVViews)
#include "test_opencvviews.moc"
