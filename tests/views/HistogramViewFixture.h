#pragma once
// Items and pairs of a chosen similarity filed straight into the collection
// of a histogram result view (colour or local-feature), for the view tests.
// View is the family's view base; DirItem and FileItem its item classes,
// made as (id, path, names, features, level) and (id, path, feature, level).
#include "app/IniMng.h"
#include "core/Edge.h"
#include "views/HistogramResultView.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QInputDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QBrush>
#include <QString>
#include <QtTest>

#include <functional>
#include <initializer_list>

namespace HistogramViewFixture {

template <class Feature>
Feature hist(std::initializer_list<QPair<int, float>> entries)
{
    Feature f;
    for (const auto &e : entries)
        f.mHist.insert(e.first, e.second);
    return f;
}

// A histogram whose intersection with hist({{1, 1}}) is v.
template <class Feature>
Feature near(float v)
{
    return hist<Feature>({{1, v}, {2, 1 - v}});
}

// An item of the view's class filed in set 1 (own) or 2 (added); a folder
// holds one picture "a.png".
template <class DirItem, class FileItem, class View, class Feature>
Node *addItemOf(View *v, const QString &path, const Feature &f, int level, int set)
{
    auto *d = v->histograms();
    Node *n = v->showsFolders() ? static_cast<Node *>(new DirItem(d->newNodeId(), path, {"a.png"}, {f}, quint8(level)))
                                : static_cast<Node *>(new FileItem(d->newNodeId(), path, f, quint8(level)));
    if (!d->addNode(n, set)) {
        delete n;
        return nullptr;
    }
    return n;
}

// A pair of two new own items whose deciding value is v.
template <class Feature, class DirItem, class FileItem, class View>
Edge *addPairOf(View *v, const QString &pathA, const QString &pathB, float value, int levelA, int levelB)
{
    Node *a = addItemOf<DirItem, FileItem>(v, pathA, hist<Feature>({{1, 1}}), levelA, 1);
    Node *b = addItemOf<DirItem, FileItem>(v, pathB, near<Feature>(value), levelB, 1);
    return a && b ? v->histograms()->compareAndLink(a, b, false) : nullptr;
}

inline QString cellText(ModeResultView *v, int row, int column)
{
    return v->model()->index(row, column).data().toString();
}

// The row tests while a thread delivers pairs and again on review, for
// every view of a family: the data columns, one row per case and mode.
struct RowFilterCase
{
    const char *name;
    float value;
    int levelA, levelB, edgeLevel, nodeFilter, nodeVal, edgeFilter, edgeVal;
    bool shown;
};

template <class ModeName>
void rowFilterData(std::initializer_list<int> modes, ModeName modeName)
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("levelA");
    QTest::addColumn<int>("levelB");
    QTest::addColumn<int>("edgeLevel");
    QTest::addColumn<int>("nodeFilter");
    QTest::addColumn<int>("nodeVal");
    QTest::addColumn<int>("edgeFilter");
    QTest::addColumn<int>("edgeVal");
    QTest::addColumn<bool>("shown");
    const RowFilterCase cases[] = {
        {"first value at the view limit", 0.80f, 1, 1, 1, 1, 0, 1, 0, true},
        {"0.01 below it", 0.79f, 1, 1, 1, 1, 0, 1, 0, false},
        {"item filter 2, x 2: (2, 2)", 0.9f, 2, 2, 1, 2, 2, 1, 0, true},
        {"item filter 2, x 2: (2, 1)", 0.9f, 2, 1, 1, 2, 2, 1, 0, false},
        {"item filter 3, x 1: (1, 2)", 0.9f, 1, 2, 1, 3, 1, 1, 0, false},
        {"item filter 3, x 1: (2, 3)", 0.9f, 2, 3, 1, 3, 1, 1, 0, true},
        {"item filter 4, x 0 passes all", 0.9f, 0, 7, 1, 4, 0, 1, 0, true},
        {"item filter 4, x 2: (2, 5)", 0.9f, 2, 5, 1, 4, 2, 1, 0, true},
        {"item filter 5, x 2: (3, 1)", 0.9f, 3, 1, 1, 5, 2, 1, 0, false},
        {"item filter 6: (2, 2)", 0.9f, 2, 2, 1, 6, 0, 1, 0, true},
        {"item filter 6: (2, 3)", 0.9f, 2, 3, 1, 6, 0, 1, 0, false},
        {"item filter 7: (2, 3)", 0.9f, 2, 3, 1, 7, 0, 1, 0, true},
        {"item filter 7: (2, 2)", 0.9f, 2, 2, 1, 7, 0, 1, 0, false},
        {"pair filter 2, x 3: level 3", 0.9f, 1, 1, 3, 1, 0, 2, 3, true},
        {"pair filter 2, x 3: level 1", 0.9f, 1, 1, 1, 1, 0, 2, 3, false},
        {"pair filter 3, x 1: level 1", 0.9f, 1, 1, 1, 1, 0, 3, 1, false},
        {"pair filter 4, x 2: level 3", 0.9f, 1, 1, 3, 1, 0, 4, 2, true},
        {"pair filter 5, x 2: level 3", 0.9f, 1, 1, 3, 1, 0, 5, 2, false},
        {"pair filter 6 always passes", 0.9f, 1, 1, 1, 1, 0, 6, 3, true},
        {"pair filter 7 always passes", 0.9f, 1, 1, 1, 1, 0, 7, 3, true},
    };
    for (int mode : modes)
        for (const RowFilterCase &c : cases)
            QTest::addRow("%s %s", modeName(mode), c.name)
                << mode << c.value << c.levelA << c.levelB << c.edgeLevel << c.nodeFilter << c.nodeVal
                << c.edgeFilter << c.edgeVal << c.shown;
}

// The case of the current data row on a view made by makeView(mode), its
// pair by addPair(view, a, b, value, levelA, levelB). A shown row carries the
// pair's text (its value with two decimals; a folder pair's is that value for
// both sides, as each folder holds one picture) and levels; a file pair's
// cell is solid, a folder pair's a gradient.
template <class MakeView, class AddPair>
void checkRowFilter(MakeView makeView, AddPair addPair)
{
    QFETCH(int, mode);
    QFETCH(float, value);
    QFETCH(int, levelA);
    QFETCH(int, levelB);
    QFETCH(int, edgeLevel);
    QFETCH(int, nodeFilter);
    QFETCH(int, nodeVal);
    QFETCH(int, edgeFilter);
    QFETCH(int, edgeVal);
    QFETCH(bool, shown);
    IniMng *ini = IniMng::instance();
    ini->setInt(VIEW_NODE_FILTER_LEVEL_ENUM, nodeFilter);
    ini->setInt(VIEW_NODE_FILTER_LEVEL_VAL, nodeVal);
    ini->setInt(VIEW_EDGE_FILTER_LEVEL_ENUM, edgeFilter);
    ini->setInt(VIEW_EDGE_FILTER_LEVEL_VAL, edgeVal);
    const auto view = makeView(mode);
    QAbstractItemModelTester tester(view->model());
    Edge *e = addPair(view.get(), "/p/a", "/p/b", value, levelA, levelB);
    QVERIFY(e);
    QVERIFY(view->histograms()->setEdgeLevel(e, quint8(edgeLevel)));
    view->slotAddNewEdge(e);
    view->flushPendingRows();
    QCOMPARE(view->model()->rowCount(), shown ? 1 : 0);
    view->slotReView();
    QCOMPARE(view->model()->rowCount(), shown ? 1 : 0);
    if (!shown)
        return;
    const QByteArray single = QByteArray::number(value, 'f', 2);
    const QByteArray text = view->showsFolders() ? single + '/' + single : single;
    QCOMPARE(view->histograms()->pairText(e), text);
    QCOMPARE(cellText(view.get(), 0, COL_SIM).toLatin1(), text);
    QCOMPARE(cellText(view.get(), 0, COL_LEVEL_A), QString::number(levelA));
    QCOMPARE(cellText(view.get(), 0, COL_LEVEL_B), QString::number(levelB));
    QCOMPARE(cellText(view.get(), 0, COL_LEVEL_SIM), QString::number(edgeLevel));
    QCOMPARE(view->model()->index(0, COL_LEVEL_A).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    const QBrush bg = qvariant_cast<QBrush>(view->model()->index(0, COL_SIM).data(Qt::BackgroundRole));
    QCOMPARE(bg.style(), view->showsFolders() ? Qt::LinearGradientPattern : Qt::SolidPattern);
}

// The info line (data columns compType, text) of a file view with `pairs`
// pairs of two items, each shown in a row, and `singles` items without a
// pair; updateAlwaysDataInfo adds one space.
template <class Feature, class View, class AddItem>
void checkInfoLine(View *view, AddItem addItem, int pairs, int singles)
{
    QFETCH(int, compType);
    QFETCH(QString, text);
    for (int i = 0; i < pairs; ++i) {
        Node *a = addItem(view, QString("/p/a%1").arg(i), hist<Feature>({{i, 1}}), 1, 1);
        Node *b = addItem(view, QString("/p/b%1").arg(i), hist<Feature>({{i, 1}}), 1, 1);
        view->slotAddNewEdge(view->histograms()->compareAndLink(a, b, false));
    }
    for (int i = 0; i < singles; ++i)
        QVERIFY(addItem(view, QString("/p/single%1").arg(i), hist<Feature>({{100000 + i, 1}}), 1, 1));
    view->flushPendingRows();
    IniMng::instance()->setInt(COMP_TYPE, compType);
    QCOMPARE(view->strViewInfo(), text);
    QSignalSpy info(view, &Frm::sig_StatusDataInfo);
    view->updateAlwaysDataInfo();
    QCOMPARE(info.count(), 1);
    QCOMPARE(info.first().at(0).toString(), text + " ");
}

// The skip dialog the next operation opens: its maximum, then cancelled.
inline int cancelledDialogMax(const std::function<void()> &operation)
{
    int max = -1;
    QTimer::singleShot(0, [&max] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QInputDialog *>(w); d && d->isVisible()) {
                max = d->intMaximum();
                d->reject();
            }
    });
    operation();
    return max;
}

// With nothing selected the rebuild and the recheck ask for a skip index
// (data columns mode, compType, own, added, reNodeMax); a cancelled dialog
// starts nothing. The view gets `own` own items, the first two a pair, and
// `added` added items, each paired with the first own item. The buckets are
// made big enough for every item, so the index stays one bucket: the
// rebuild's range is that bucket and the pairs of the set COMP_TYPE names,
// one own pair or `added` pairs with added items.
template <class Feature, class MakeView, class AddItem>
void checkSkipDialogs(MakeView makeView, AddItem addItem)
{
    QFETCH(int, mode);
    QFETCH(int, compType);
    QFETCH(int, own);
    QFETCH(int, added);
    QFETCH(int, reNodeMax);
    QVERIFY2(added != 1, "the two sets' pair counts must differ");
    IniMng::instance()->setInt(COMP_TYPE, compType);
    IniMng::instance()->setInt(KDTREE_NLEAF, own + added);
    const auto view = makeView(mode);
    QList<Node *> owned;
    for (int i = 0; i < own; ++i)
        owned << addItem(view.get(), QString("/p/own%1").arg(i), i < 2 ? hist<Feature>({{1, 1}}) : hist<Feature>({{i + 5, 1}}),
                         1, 1);
    auto *d = view->histograms();
    QVERIFY(d->compareAndLink(owned.at(0), owned.at(1), false));
    // The comparison links own items only: pairs with added items are filed
    // as a query would file them.
    for (int i = 0; i < added; ++i) {
        Node *n = addItem(view.get(), QString("/p/added%1").arg(i), hist<Feature>({{i, 1}}), 1, 2);
        QVERIFY(n);
        d->addEdge(owned.at(0), n, new Edge(d->newEdgeId(), view->showsFolders() ? "0.90/0.90" : "0.90", 1));
    }
    const int pairs = compType == 2 ? added : 1;
    QSignalSpy lock(view.get(), &Frm::sig_MWMenuLock_addTarget);
    QCOMPARE(cancelledDialogMax([&] { view->slotReNode(); }), reNodeMax);
    QCOMPARE(cancelledDialogMax([&] { view->slotReEdge(); }), 1 + pairs);
    QCOMPARE(lock.count(), 0);
    QVERIFY(!view->isThreadRunning());
}

} // namespace HistogramViewFixture
