// The three colour result views (CF, CDP, CDF) over their real collections:
// construction (headers, popup, shortcuts, scroll bar, undo target), the
// rows that the level filters, the view threshold and the row limit let
// through (while a thread runs and on review), the A/B order, the coloured
// similarity cell, the info line, rows that a rebuild finds below the link
// threshold, the skip dialogs' ranges, and a real search over generated
// pictures saved and loaded back.
#include "ViewRun.h"
#include "ColorViewFixture.h"
#include "app/IniMng.h"
#include "color/ColorFixture.h"
#include "color/DataColorFile.h"
#include "commands/UndoTargets.h"
#include "core/Edge.h"
#include "core/NodeColorDir.h"
#include "core/NodeColorFile.h"
#include "support/ImageFamilies.h"
#include "support/PairPaths.h"
#include "views/color/FrmColorDirFullResultBase.h"
#include "views/color/FrmColorDirPlainResultBase.h"
#include "views/color/FrmColorFileResultBase.h"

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

using namespace ColorViewFixture;
using ColorFixture::hist;

// Each view is built from the settings in the shared IniMng, so a test writes its settings first,
// then makes the view, and feeds it pairs in one of two ways: slotAddNewEdge() plus
// flushPendingRows(), as while a thread runs, or slotReView(), which builds the rows from the
// collection. Mode 4 is the file view, 5 and 6 are the folder views, whose similarity text holds
// two values, "0.90/0.90".
class TestColorViews : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before every data row as well as before every function. IniMng outlives
    // the views, so a setting written by one row would otherwise still be there for the next.
    void init() { defaults(); }

    void construction_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("nameA");
        QTest::addColumn<QString>("viewer");
        QTest::newRow("CF") << 4 << "FileA" << "DlgImageViewer";
        QTest::newRow("CDP") << 5 << "DirA" << "DlgFileView";
        QTest::newRow("CDF") << 6 << "DirA" << "DlgFileView";
    }
    void construction()
    {
        QFETCH(int, mode);
        QFETCH(QString, nameA);
        QFETCH(QString, viewer);
        const std::unique_ptr<ColorResultView> view = makeView(mode);
        // The tester stays connected until the end of the function and fails the test if the model
        // breaks the item model rules in that time.
        QAbstractItemModelTester tester(view->model());
        // replace() changes the string it is called on, so it works on a copy: nameA is still
        // needed below. It is case sensitive and touches the capital A alone: "FileA" gives
        // "FileB".
        const QString nameB = QString(nameA).replace('A', 'B');
        QStringList headers;
        for (int c = 0; c < 8; ++c)
            headers << view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // For mode 4 this is ThumbA, FileA, Lv (FileA), ThumbB, FileB, Lv (FileB), Sim, Lv (Sim).
        // The order matters too, since other tests reach cells by column number.
        QCOMPARE(headers, QStringList({"ThumbA", nameA, QString("Lv (%1)").arg(nameA), "ThumbB", nameB,
                                       QString("Lv (%1)").arg(nameB), "Sim", "Lv (Sim)"}));
        QCOMPARE(view->modeCode(), mode);
        QCOMPARE(view->showsFolders(), mode != 4);
        QVERIFY(view->getData() == view->colors());
        QVERIFY(!view->slotIsEdit());
        QCOMPARE(view->table()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(view->table()->horizontalHeader()->sectionsMovable());
        QVERIFY(view->table()->alternatingRowColors());
        // The cast gives null for a scroll bar of an unrelated class, so this checks that the view
        // installed the one for its own mode and not just some scroll bar.
        switch (mode) {
        case 4: QVERIFY(dynamic_cast<CFVScrollBar *>(view->table()->verticalScrollBar())); break;
        case 5: QVERIFY(dynamic_cast<CDPVScrollBar *>(view->table()->verticalScrollBar())); break;
        default: QVERIFY(dynamic_cast<CDFVScrollBar *>(view->table()->verticalScrollBar())); break;
        }
        // Separators are written as "-", so the comparison covers the grouping of the menu and
        // fixes the position of each entry for the lookups by index below.
        QStringList entries;
        for (QAction *a : view->popupMenu()->actions())
            entries << (a->isSeparator() ? QString("-") : a->text());
        QCOMPARE(entries, QStringList({"Node rename", "Node delete", "Node Level +1", "Node Level -1",
                                       "Node Level ...", "-", "Edge Level +1", "Edge Level -1", "Edge Level ...",
                                       "-", "Sortable", "-", viewer}));
        // Index 10 counts the separators at 5 and 9. The list comparison above has already ended
        // the test if the menu is shorter or ordered differently, so the index is valid here.
        QAction *sortable = view->popupMenu()->actions().at(10);
        QVERIFY(sortable->isCheckable() && sortable->isChecked());
        // The last entry opens the viewer. In the file view it is a switch and starts off; in the
        // folder views it is a plain command.
        QAction *last = view->popupMenu()->actions().last();
        QCOMPARE(last->isCheckable(), mode == 4);
        QVERIFY(!last->isChecked());
        // The item edits come with the undo callbacks.
        QVERIFY(view->popupMenu()->actions().at(0)->isEnabled());
        QVERIFY(view->popupMenu()->actions().at(1)->isEnabled());
        QStringList keys;
        for (QShortcut *s : view->shortcuts())
            keys << s->key().toString();
        QCOMPARE(keys, QStringList({"Space", "Z", "X", "R", "D"}));
        // The undo lookup by mode must already return this view when makeView() is done, without a
        // further call to register it.
        QCOMPARE(undoTarget(mode), view.get());
    }

    // The row tests run while a thread delivers pairs and again on review;
    // both must agree.
    void rowFilters_data() { HistogramViewFixture::rowFilterData({4, 5, 6}, modeName); }
    void rowFilters()
    {
        // The steps of the test are in HistogramViewFixture. The two lambdas supply what is
        // particular to colours: a view for the mode, and a pair with a given similarity and item
        // levels.
        HistogramViewFixture::checkRowFilter([](int mode) { return makeView(mode); },
                                             [](ColorResultView *v, const QString &a, const QString &b, float value,
                                                int levelA, int levelB) {
                                                 return addPair(v, a, b, value, levelA, levelB);
                                             });
    }

    // A pair the collection no longer holds when its signal arrives gets no
    // row.
    void pairsWithoutRow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("CF") << 4;
        QTest::newRow("CDF") << 6;
    }
    void pairsWithoutRow()
    {
        QFETCH(int, mode);
        const std::unique_ptr<ColorResultView> view = makeView(mode);
        Edge *gone = addPair(view.get(), "/p/a", "/p/b", 0.9f);
        QVERIFY(gone);
        QList<Node *> two;
        // The two items are fetched while the pair is still filed, because removeEdgeBetween()
        // takes items and not the pair.
        view->colors()->nodesOfEdge(gone, two);
        QVERIFY(view->colors()->removeEdgeBetween(two.at(0), two.at(1)));
        view->slotAddNewEdge(gone);
        // Flushing first makes the count meaningful: 0 rows then means the pair was turned down,
        // not that its row is still waiting.
        view->flushPendingRows();
        QCOMPARE(view->model()->rowCount(), 0);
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
            // A folder pair shows one value per direction, both equal here: 0.95 is expected as
            // "0.95/0.95" in mode 6 and as "0.95" in mode 4.
            auto t = [dirs](const char *v) { return dirs ? QString("%1/%1").arg(v) : QString(v); };
            QTest::addRow("%s top two", modeName(mode)) << mode << false << QStringList{t("0.95"), t("0.90")};
            QTest::addRow("%s top filtered", modeName(mode)) << mode << true << QStringList{t("0.90"), t("0.85")};
        }
    }
    void reviewLimit()
    {
        QFETCH(int, mode);
        QFETCH(bool, filterTop);
        QFETCH(QStringList, rows);
        IniMng::instance()->setInt(VIEW_LIMIT_EDGE, 2);
        // Item filter kind 5 keeps a pair if both levels are at most x, here 1. With filterTop the
        // 0.95 pair has an item of level 2 and drops out, so the two rows allowed go to 0.90 and
        // 0.85.
        IniMng::instance()->setInt(VIEW_NODE_FILTER_LEVEL_ENUM, 5);
        IniMng::instance()->setInt(VIEW_NODE_FILTER_LEVEL_VAL, 1);
        const std::unique_ptr<ColorResultView> view = makeView(mode);
        // The weakest pair is added first on purpose: a review that took the first two pairs in
        // order of arrival would show 0.85 and 0.95 and fail the "top two" case.
        QVERIFY(addPair(view.get(), "/p/c1", "/p/c2", 0.85f));
        QVERIFY(addPair(view.get(), "/p/a1", "/p/a2", 0.95f, filterTop ? 2 : 1));
        QVERIFY(addPair(view.get(), "/p/b1", "/p/b2", 0.90f));
        view->slotReView();
        QStringList texts;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            texts << cellText(view.get(), r, COL_SIM);
        // Both lists are sorted before comparing, so this checks which pairs were chosen and not
        // the order of their rows. Sorting as text works because the values all have the same
        // number of digits.
        texts.sort();
        std::sort(rows.begin(), rows.end());
        QCOMPARE(texts, rows);
    }

    void sideOrder_data()
    {
        QTest::addColumn<int>("comp");
        QTest::addColumn<bool>("inverse");
        // The level expected on side A. The items have levels 5 and 2: ascending order puts 2 on
        // A, inverse order 5. The value -1 means that the test has to read it from the pair.
        QTest::addColumn<int>("levelA");
        QTest::newRow("by level") << 3 << false << 2;
        QTest::newRow("by level, inverse") << 3 << true << 5;
        QTest::newRow("none: as delivered") << 0 << false << -1;
    }
    void sideOrder()
    {
        QFETCH(int, comp);
        QFETCH(bool, inverse);
        QFETCH(int, levelA);
        IniMng::instance()->setInt(VIEW_NODE_COMP, comp);
        IniMng::instance()->setBool(VIEW_NODE_COMP_INV_ORDER, inverse);
        const std::unique_ptr<ColorResultView> view = makeView(4);
        Edge *e = addPair(view.get(), "/p/a", "/p/b", 0.9f, 5, 2);
        QVERIFY(e);
        // The pair's items come in the collection's order (by address).
        QList<Node *> two;
        view->colors()->nodesOfEdge(e, two);
        // Addresses differ from run to run, so without an order key the level on side A may be 5
        // or 2, and a fixed expected value would fail at random.
        if (levelA < 0)
            levelA = two.at(0)->cLevel;
        view->slotAddNewEdge(e);
        view->flushPendingRows();
        QCOMPARE(cellText(view.get(), 0, COL_LEVEL_A), QString::number(levelA));
        // The review builds the row anew and must choose the same side A as the row made from the
        // signal; otherwise a pair would swap sides when the user refreshes.
        view->slotReView();
        QCOMPARE(cellText(view.get(), 0, COL_LEVEL_A), QString::number(levelA));
    }

    void infoLine_data()
    {
        QTest::addColumn<int>("compType");
        QTest::addColumn<QString>("text");
        QTest::newRow("own set") << 1 << "N:1,200 / E:600 / V:600";
        // The own items (1,200), the added items (0), the added pairs (0) and the rows. The rows
        // stay at 600 although the added set has no pairs, because no review follows the change of
        // COMP_TYPE.
        QTest::newRow("added set") << 2 << "N:1,200 / N:0 / E:0 / V:600";
        QTest::newRow("other") << 3 << "";
    }
    void infoLine()
    {
        QFETCH(int, compType);
        QFETCH(QString, text);
        const std::unique_ptr<ColorResultView> view = makeView(4);
        // Both items of a round get the same histogram, so they link, and only these two are
        // compared. That gives 600 pairs from 1,200 items, enough to bring out the thousands
        // separator.
        for (int i = 0; i < 600; ++i) {
            Node *a = addItem(view.get(), QString("/p/a%1").arg(i), hist({{i, 1}}));
            Node *b = addItem(view.get(), QString("/p/b%1").arg(i), hist({{i, 1}}));
            view->slotAddNewEdge(view->colors()->compareAndLink(a, b, false));
        }
        view->flushPendingRows();
        IniMng::instance()->setInt(COMP_TYPE, compType);
        QCOMPARE(view->strViewInfo(), text);
        // The spy is attached after the rows are in, so that signals sent while they were added do
        // not count towards the single one expected.
        QSignalSpy info(view.get(), &Frm::sig_StatusDataInfo);
        view->updateAlwaysDataInfo();
        QCOMPARE(info.count(), 1);
        // The status text ends in a space, so for a COMP_TYPE without an info line it is a single
        // space and not an empty string.
        QCOMPARE(info.first().at(0).toString(), text + " ");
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
        for (int mode : {4, 5, 6}) {
            // The pair starts at 0.9 with a row. The new value 0.75 still links and 0.5 does not,
            // so these cases rest on a link threshold between the two.
            QTest::addRow("%s still similar", modeName(mode)) << mode << 0.75f << 1 << true << true;
            QTest::addRow("%s below", modeName(mode)) << mode << 0.5f << 1 << false << false;
            QTest::addRow("%s below, raised level", modeName(mode)) << mode << 0.5f << 2 << false << true;
        }
    }
    void pairBelowEdge()
    {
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
        // The level is set by hand because compareAndLink() takes none. Level 2 stands for a pair
        // the user has raised, 1 for an untouched one.
        e->cLevel = qint8(edgeLevel);
        view->slotAddNewEdge(e);
        view->flushPendingRows();
        QCOMPARE(view->model()->rowCount(), 1);
        if (mode == 4) {
            static_cast<DataColorFile *>(view->colors())->setNodeFeature(b, near(now));
        } else {
            // A folder item holds a list of histograms and is changed by way of a copy: copyNode()
            // first, so that its other fields keep their values, then the list is replaced by the
            // one new histogram and written back.
            NodeColorDir copy;
            view->colors()->copyNode(b, &copy);
            copy.lFeatures = {near(now)};
            view->colors()->updateNode(b, &copy);
        }
        view->slotUpdateEdgeView(a, b);
        // No flush comes before this check: slotUpdateEdgeView() has to change the table before it
        // returns.
        QCOMPARE(view->model()->rowCount(), rowKept ? 1 : 0);
        // The pair is looked up again by its items; e must not be used from here on, since the
        // update may have removed the pair.
        QCOMPARE(view->colors()->findEdge(a, b) != nullptr, pairKept);
    }

    // With nothing selected the rebuild and the recheck ask for a skip
    // index; a cancelled dialog starts nothing.
    void skipDialogs_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("compType");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("reNodeMax");
        // The upper end of the rebuild's range counts own and added items in the folder views, 5 +
        // 3 = 8. The file view counts its 5 own items only, even when COMP_TYPE selects the added
        // pairs.
        QTest::newRow("CDF: both sets") << 6 << 1 << 5 << 3 << 8;
        QTest::newRow("CDP: both sets") << 5 << 1 << 5 << 3 << 8;
        QTest::newRow("CF: own set") << 4 << 1 << 5 << 3 << 5;
        QTest::newRow("CF, added pairs") << 4 << 2 << 5 << 3 << 5;
    }
    void skipDialogs()
    {
        // The columns are not fetched here, so the shared check depends on the column names given
        // in skipDialogs_data(). FeatureColor is the histogram type it passes to the second lambda
        // to fill both sets.
        HistogramViewFixture::checkSkipDialogs<FeatureColor>([](int mode) { return makeView(mode); },
                                                             [](ColorResultView *v, const QString &path,
                                                                const FeatureColor &f, int level, int set) {
                                                                 return addItem(v, path, f, level, set);
                                                             });
    }

    // A rebuild of the selected rows asks nothing and rechecks only those
    // pairs, from the histograms stored now: the selected pair takes its new
    // value; the other pair, whose histograms changed as well (below the
    // link threshold), keeps its row and text.
    void rebuildOfSelectedRows_data()
    {
        QTest::addColumn<float>("now");
        QTest::addColumn<QStringList>("sims");
        // The pair c-d stays at 0.95 in both cases although its histograms would now give 0.5: it
        // is not selected, so it is not compared again.
        QTest::newRow("new value") << 0.85f << QStringList{"0.85", "0.95"};
        QTest::newRow("below the link limit") << 0.5f << QStringList{"0.95"};
    }
    void rebuildOfSelectedRows()
    {
        QFETCH(float, now);
        QFETCH(QStringList, sims);
        // The rebuild drops items whose files are gone: these are there.
        QTemporaryDir tmp;
        // Empty files are enough, because the histograms come from addPair() and are not read from
        // pictures.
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
            // The new histogram travels in a temporary item, so the item in the collection stays
            // the same object and the pair that refers to it remains valid.
            NodeColorFile c;
            c.featColor = near(value);
            n->copyFeatureFrom(&c);
        };
        retune(tmp.filePath("b"), now);
        retune(tmp.filePath("d"), 0.5f);
        QList<Node *> two;
        d->nodesOfEdge(e, two);
        // The row is found through the pair's items, because its position depends on the order in
        // which the review placed the two pairs.
        const int row = view->model()->rowOfPair(two.at(0), two.at(1));
        // One selected cell is enough to stand for its row.
        view->table()->selectionModel()->select(view->model()->index(row, COL_SIM),
                                                QItemSelectionModel::ClearAndSelect);
        QSignalSpy unlock(view.get(), &Frm::sig_MWMenuUnlock_addTarget);
        QSignalSpy updated(view.get(), &Frm::sig_StatusProgressEnd);
        view->slotReEdge();
        // The call has to come back with the thread already at work. Had it asked for a skip
        // index, the modal dialog would have held up the test at the line above.
        QVERIFY(view->isThreadRunning());
        // The wait keeps the event loop running, which the thread's queued signals need in order
        // to reach the view. A plain sleep would block them.
        QTRY_COMPARE_WITH_TIMEOUT(unlock.count(), 1, 10000);
        QVERIFY(QRegularExpression("^[0-9.e+-]+ \\[sec\\]$").match(updated.last().at(0).toString()).hasMatch());
        QStringList shown;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            shown << cellText(view.get(), r, COL_SIM);
        shown.sort();
        QCOMPARE(shown, sims);
        // Rows and own pairs must agree: when the selected pair falls to 0.5 it leaves the
        // collection as well as the table, so one of each remains.
        QCOMPARE(d->edgeCount(SetS), int(sims.size()));
    }

    // A real search over generated pictures fills the table; the saved
    // file loads back into a new view with the same pairs and rows.
    void searchSaveAndReload_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("pairs");
        // Four pictures give 4 * 3 / 2 = 6 pairs, and four families make 24. In the folder modes
        // three folders could form three pairs, but only "one" and "two" are alike.
        QTest::newRow("CF") << 4 << 24;
        QTest::newRow("CDP") << 5 << 1;
        QTest::newRow("CDF") << 6 << 1;
    }
    void searchSaveAndReload()
    {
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
                // The families are written to "src", beside the searched root and not below it.
                // Only the copies are searched; the originals would otherwise form a further
                // folder similar to both.
                const QStringList p =
                    ImageFamilies::writeFamily(tmp.filePath("src"), QString("f%1").arg(f), 200 + f, 120, 90, "png");
                QCOMPARE(p.size(), 4);
                // QFile::copy() creates no folders, so they have to exist first. mkpath() also
                // succeeds when the folder is already there, so repeating it in each round does no
                // harm.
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
        // The thumbnails checked further down are loaded for rows on screen, so the window has to
        // be visible before the search starts.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->applyViewSetting();
        QSignalSpy unlock(view.get(), &Frm::sig_MWMenuUnlock_addTarget);
        QSignalSpy end(view.get(), &Frm::sig_StatusProgressEnd);
        view->slotAddTarget({root});
        // The path is the searched folder as soon as the search has been started; it does not wait
        // for the result. Saving later replaces it with the file's path.
        QCOMPARE(view->slotGetDataPath(), root);
        QTRY_COMPARE_WITH_TIMEOUT(unlock.count(), 1, 30000);
        QVERIFY(QRegularExpression("^[0-9.e+-]+ \\[sec\\]$").match(end.last().at(0).toString()).hasMatch());
        QCOMPARE(view->colors()->edgeCount(SetS), pairs);
        QCOMPARE(view->model()->rowCount(), pairs);
        // Found pairs count as unsaved changes. The flag must be cleared again once the result is
        // saved.
        QVERIFY(view->slotIsEdit());
        // The thumbnails of the rows on screen arrive.
        QTRY_VERIFY_WITH_TIMEOUT(
            !view->model()->index(0, COL_THUMB_B).data(Qt::DecorationRole).value<QPixmap>().isNull(), 10000);
        // The picture is for looking at by eye. Whether it could be written is not checked and has
        // no effect on the test.
        view->grab().save(QDir::temp().filePath(QString("kivo-colorview-%1.png").arg(modeName(mode))));

        const QString file = tmp.filePath(QString("result.%1.kivo").arg(modeName(mode)));
        QVERIFY(saveAndWait(view.get(), file));
        QCOMPARE(view->slotGetDataPath(), file);
        QVERIFY(!view->slotIsEdit());

        const std::unique_ptr<ColorResultView> other = makeView(mode);
        QVERIFY(loadAndWait(other.get(), file));
        // The rows are counted after a review, which builds them from the loaded pairs under the
        // same settings as in the first view.
        other->slotReView();
        QCOMPARE(pairPaths(*other->colors(), false), pairPaths(*view->colors(), false));
        QCOMPARE(other->model()->rowCount(), pairs);
        QCOMPARE(other->slotGetDataPath(), file);
        // Sets are used because the two collections may list their pairs in different orders.
        // Pairs with equal text fall together in a set, so the number of pairs is covered by the
        // path and row checks above.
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
        QTemporaryDir tmp;
        const std::unique_ptr<ColorResultView> cf = makeView(4);
        // The pictures need not exist: the pair is made from histograms, and the paths serve only
        // as names.
        QVERIFY(addPair(cf.get(), tmp.filePath("a.png"), tmp.filePath("b.png"), 0.9f));
        const QString file = tmp.filePath("cf.kivo");
        QVERIFY(saveAndWait(cf.get(), file));
        const std::unique_ptr<ColorResultView> cdf = makeView(6);
        // The spy has to be in place before the load, since the error arrives as a signal while
        // the file is being read.
        QSignalSpy end(cdf.get(), &Frm::sig_StatusProgressEnd);
        QVERIFY(!loadAndWait(cdf.get(), file));
        QVERIFY(cdf->slotGetDataPath().isEmpty());
        // The refusal must come before items are taken over: a partly filled collection would fail
        // here.
        QCOMPARE(cdf->colors()->nodeCount(SetAll), 0);
        QVERIFY(end.last().at(0).toString().startsWith("ERR"));
    }
};

QTEST_MAIN(TestColorViews)
#include "test_colorviews.moc"
