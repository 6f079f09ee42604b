// The byte file result view over a real DataBinFile: its table, popup,
// shortcuts and header state; rows by filters, order, limit, colours and
// tooltips; a real search with menus locked until the thread has finished,
// thumbnails of the visible rows and Stop; loads by version and the save and
// reload round trip.
#include "ViewRun.h"
#include "ImageTree.h"
#include "ViewSettings.h"
#include "support/ReadGate.h"
#include "app/IniMng.h"
#include "bin/BinFileFixture.h"
#include "core/Edge.h"
#include "support/OddFiles.h"
#include "views/bin/FrmBinFileResultBase.h"
#include "views/ResultVScrollBar.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>

using BinFileFixture::addFile;

namespace {

// Pairs of two files with one digest each; "same" gives both the same name.
QList<Edge *> makePairs(DataBinFile &d, int count, bool same, int levelA = 1, int levelB = 1)
{
    QList<Edge *> out;
    for (int i = 0; i < count; ++i) {
        const QByteArray md5 = QByteArray::number(i).rightJustified(16, '0');
        const QString nameB = same ? QString("f%1.png").arg(i) : QString("g%1.png").arg(i);
        NodeBinFile *a = addFile(d, QString("/base/a/f%1.png").arg(i), md5);
        NodeBinFile *b = addFile(d, QString("/base/b/%1").arg(nameB), md5);
        a->cLevel = quint8(levelA);
        b->cLevel = quint8(levelB);
        out << d.compareAndLink(a, b, false);
    }
    return out;
}

void defaults() { resultViewDefaults(); }

// The status bar's progress as a view's signals set it (a range that leaves
// the value outside resets the bar to empty, as QProgressBar does), checked
// at each turn of the event loop: while a phase runs it has a text and a bar
// that is busy (range 0-0) or shows a value. phases lists each phase as
// "title min-max last value".
struct ProgressReplay
{
    explicit ProgressReplay(Frm *view)
    {
        QObject::connect(view, &Frm::sig_StatusProgressStart, view, [this](const QString &t) {
            closePhase();
            title = t;
            running = true;
        });
        QObject::connect(view, &Frm::sig_StatusProgressRange, view, [this](int lo, int hi) {
            min = lo;
            max = hi;
            if (value < lo || value > hi)
                value = -1;
        });
        QObject::connect(view, &Frm::sig_StatusProgressSetVal, view, [this](int v) { value = v; });
        QObject::connect(view, &Frm::sig_StatusProgressEnd, view, [this](const QString &) {
            closePhase();
            running = false;
        });
    }
    void closePhase()
    {
        if (running)
            phases << QString("%1 %2-%3 %4").arg(title).arg(min).arg(max).arg(value);
    }
    void checkTurn()
    {
        if (!running || !fault.isEmpty())
            return;
        ++turnsShown;
        if (title.isEmpty())
            fault = QString("no text at turn %1").arg(turnsShown);
        else if (max > 0 && value < 0)
            fault = QString("empty bar in \"%1\" (0-%2) at turn %3").arg(title).arg(max).arg(turnsShown);
    }

    QString title;
    bool running = false;
    int min = 0, max = 0, value = -1;
    int turnsShown = 0;
    QString fault;
    QStringList phases;
};

// The threads of this process now, but Qt's pooled ones, which other work
// (thumbnails, earlier tests) starts and which outlive it by design.
int threadCount()
{
    const QString tasks = QStringLiteral("/proc/self/task/");
    int n = 0;
    for (const QString &id : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + id + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("Thread (pooled)"))
            ++n;
    }
    return n;
}

} // namespace

class TestBinFileView : public QObject
{
    Q_OBJECT

private slots:
    void init() { defaults(); }

    void freshTable()
    {
        FrmBinFileResultBase view;
        QAbstractItemModelTester tester(view.model());
        QCOMPARE(view.model()->columnCount(), 8);
        QStringList headers;
        for (int c = 0; c < 8; ++c)
            headers << view.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, QStringList({"ThumbA", "FileA", "Lv (FileA)", "ThumbB", "FileB", "Lv (FileB)",
                                       "Sim", "Lv (Sim)"}));
        QCOMPARE(view.model()->rowCount(), 0);
        QCOMPARE(view.table()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(view.table()->horizontalHeader()->sectionsMovable());
        QVERIFY(qobject_cast<ResultVScrollBar *>(view.table()->verticalScrollBar()));
        QVERIFY(view.getData() == view.binData());
        QVERIFY(!view.slotIsEdit());
        QVERIFY(view.slotGetDataPath().isEmpty());
    }

    void popupAndShortcuts_data()
    {
        QTest::addColumn<bool>("zud");
        QTest::addColumn<bool>("explorer");
        QTest::addColumn<QString>("first");
        QTest::newRow("plain") << false << false << "Node rename";
        QTest::newRow("zud") << true << false << "Property";
        QTest::newRow("explorer") << false << true << "Node rename";
    }
    void popupAndShortcuts()
    {
        QFETCH(bool, zud);
        QFETCH(bool, explorer);
        QFETCH(QString, first);
        QTemporaryDir dir;
        const QString program = dir.filePath("explorer");
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        IniMng::instance()->setBool(ZUD, zud);
        IniMng::instance()->setString(EXPLORER_PATH, explorer ? program : dir.filePath("missing"));
        FrmBinFileResultBase view;
        const QList<QAction *> acts = view.popupMenu()->actions();
        QCOMPARE(acts.first()->text(), first);
        if (zud)
            QVERIFY(acts.at(1)->isSeparator());
        QCOMPARE(acts.last()->text() == "Open Explorer", explorer);
        QStringList keys;
        for (QShortcut *s : view.shortcuts())
            keys << s->key().toString();
        QCOMPARE(keys, QStringList({"Space", "Z", "X", "R", "D"}));
    }

    void tableStateRoundTrip_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("orderBack");
        QTest::newRow("B first") << "3,4,5,0,1,2,6,7//100,100,50,100,100,50,100,50" << "3,4,5,0,1,2,6,7";
        QTest::newRow("malformed") << "garbage" << "";
        QTest::newRow("no widths") << "3,4,5,0,1,2,6,7" << "3,4,5,0,1,2,6,7";
    }
    void tableStateRoundTrip()
    {
        QFETCH(QString, state);
        QFETCH(QString, orderBack);
        IniMng::instance()->setBool(VIEW_THUMBNAIL, true);
        IniMng::instance()->setString(TABLE_STATE, state);
        FrmBinFileResultBase view;
        view.applyViewSetting();
        view.saveTableState();
        const QString saved = IniMng::getString(TABLE_STATE);
        if (!orderBack.isEmpty()) {
            QCOMPARE(saved.section("//", 0, 0), orderBack);
            QCOMPARE(view.table()->horizontalHeader()->visualIndex(3), 0);
        }
        QCOMPARE(saved.section("//", 1).split(',').size(), 8);
    }

    // Rows made while a search runs and by a review stop at the limit.
    void rowLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("rows");
        QTest::newRow("150 of 200") << 150 << 150;
        QTest::newRow("no limit") << -1 << 200;
        QTest::newRow("zero is none") << 0 << 200;
    }
    void rowLimit()
    {
        QFETCH(int, limit);
        QFETCH(int, rows);
        IniMng::instance()->setInt(VIEW_LIMIT_EDGE, limit);
        FrmBinFileResultBase view;
        QAbstractItemModelTester tester(view.model());
        for (Edge *e : makePairs(*view.binData(), 200, false))
            view.slotAddNewEdge(e);
        view.flushPendingRows();
        QCOMPARE(view.model()->rowCount(), rows);
        view.slotReView();
        QCOMPARE(view.model()->rowCount(), rows);
        QCOMPARE(view.strViewInfo(), QString("N:400 / E:200 / V:%1").arg(rows));
    }

    // Rows from a running thread go into the table a slice per turn: every
    // pair gets its row once, in the order the pairs came, up to the cap.
    void slicedRowsInOrder_data()
    {
        QTest::addColumn<int>("slice");
        QTest::addColumn<int>("limit");
        QTest::newRow("one row a turn") << 1 << -1;
        QTest::newRow("seven a turn") << 7 << -1;
        QTest::newRow("seven a turn, cap 150") << 7 << 150;
        QTest::newRow("slice above all pairs") << 1000 << -1;
    }
    void slicedRowsInOrder()
    {
        QFETCH(int, slice);
        QFETCH(int, limit);
        IniMng::instance()->setInt(VIEW_LIMIT_EDGE, limit);
        FrmBinFileResultBase view;
        QAbstractItemModelTester tester(view.model());
        QSignalSpy inserted(view.model(), &QAbstractItemModel::rowsInserted);
        const QList<Edge *> edges = makePairs(*view.binData(), 200, false);
        for (Edge *e : edges)
            view.slotAddNewEdge(e);
        int turns = 0;
        while (view.flushPending(0, slice))
            ++turns;
        const int rows = limit > 0 ? limit : 200;
        QCOMPARE(view.model()->rowCount(), rows);
        QCOMPARE(view.pendingCount(), 0);
        if (slice < rows)
            QVERIFY(turns >= rows / slice - 1);
        for (const QList<QVariant> &args : inserted)
            QVERIFY(args.at(2).toInt() - args.at(1).toInt() < slice);
        for (int r = 0; r < rows; ++r) {
            QList<Node *> two;
            view.binData()->nodesOfEdge(edges.at(r), two);
            const PairRow &row = view.model()->pairAt(r);
            QVERIFY(two.contains(row.pNode[0]) && two.contains(row.pNode[1]));
        }
        QCOMPARE(view.strViewInfo(), QString("N:400 / E:200 / V:%1").arg(rows));
    }

    // A clear, review, stop or removed item between two slices leaves a
    // table in which every row is a pair of the collection, shown once.
    void betweenSlices_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("rows");
        QTest::newRow("clear") << "clear" << 0;
        QTest::newRow("review") << "review" << 200;
        QTest::newRow("stop") << "stop" << 200;
        QTest::newRow("item of a shown row goes") << "shown item" << 199;
        QTest::newRow("item of a waiting row goes") << "waiting item" << 199;
        QTest::newRow("all put in at once") << "flush" << 200;
    }
    void betweenSlices()
    {
        QFETCH(QString, action);
        QFETCH(int, rows);
        FrmBinFileResultBase view;
        QAbstractItemModelTester tester(view.model());
        DataBinFile &d = *view.binData();
        const QList<Edge *> edges = makePairs(d, 200, false);
        for (Edge *e : edges)
            view.slotAddNewEdge(e);
        for (int turn = 0; turn < 5; ++turn)
            QVERIFY(view.flushPending(0, 7));
        QCOMPARE(view.model()->rowCount(), 35);
        QList<Node *> two;
        d.nodesOfEdge(edges.at(action == "shown item" ? 3 : 150), two);
        if (action == "clear")
            view.slotInit();
        else if (action == "review")
            view.slotReView();
        else if (action == "stop")
            view.slotProgressStop(false);
        else if (action == "flush")
            view.flushPendingRows();
        else {
            d.removeNode(two.at(1));
            d.retireNode(two.at(1));
            view.slotDeleteNode(two.at(1));
        }
        while (view.flushPending(0, 7)) {
        }
        // Nothing stale comes from the paced flush afterwards: its next turn
        // (what its timer runs) finds nothing left.
        QVERIFY(!view.flushPending(-1, 7));
        QCOMPARE(view.model()->rowCount(), rows);
        QCOMPARE(view.pendingCount(), 0);
        QSet<QPair<Node *, Node *>> shown;
        for (int r = 0; r < rows; ++r) {
            const PairRow &row = view.model()->pairAt(r);
            QVERIFY(d.holdsNode(row.pNode[0], 0) && d.holdsNode(row.pNode[1], 0));
            QVERIFY(d.findEdge(row.pNode[0], row.pNode[1]) != nullptr);
            shown.insert(qMakePair(std::min(row.pNode[0], row.pNode[1]), std::max(row.pNode[0], row.pNode[1])));
        }
        QCOMPARE(int(shown.size()), rows);
        if (action.endsWith("item"))
            QVERIFY(view.model()->rowsOf(two.at(1)).isEmpty());
    }

    // A run whose last pairs still wait for their rows when its end comes
    // ends once they are in: at the next turn of the event loop after the
    // flush that put the last one in, not at a later look; and once only,
    // also when the rows leave another way (a clear) meanwhile.
    void runEndsWithItsLastRow_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("rows");
        QTest::newRow("all put in at once") << "flush" << 200;
        QTest::newRow("a slice, then the rest") << "slices" << 200;
        QTest::newRow("cleared meanwhile") << "clear" << 0;
    }
    void runEndsWithItsLastRow()
    {
        QFETCH(QString, then);
        QFETCH(int, rows);
        FrmBinFileResultBase view;
        QSignalSpy ends(&view, &Frm::sig_StatusProgressEnd);
        for (Edge *e : makePairs(*view.binData(), 200, false))
            view.slotAddNewEdge(e);
        view.slotAddNewEdgeEnd(); // as a search's thread ends (with none here)
        QCOMPARE(ends.size(), 0);
        QVERIFY(view.pendingCount() > 0);
        if (then == "flush") {
            view.flushPendingRows();
        } else if (then == "slices") {
            QVERIFY(view.flushPending(0, 7));
            while (view.flushPending(0, 7)) {
            }
        } else {
            view.slotInit();
        }
        if (then != "clear") {
            // The flush has left nothing waiting: the end is one turn away.
            QCOMPARE(view.pendingCount(), 0);
            QCoreApplication::processEvents();
            QCOMPARE(ends.size(), 1);
        }
        QTRY_COMPARE(ends.size(), 1);
        QTest::qWait(30); // past any later look
        QCOMPARE(ends.size(), 1);
        QCOMPARE(view.model()->rowCount(), rows);
        QCOMPARE(view.pendingCount(), 0);
    }

    void filtersOnReview_data()
    {
        QTest::addColumn<int>("nodeFilter");
        QTest::addColumn<int>("edgeFilter");
        QTest::addColumn<int>("edgeVal");
        QTest::addColumn<int>("simType");
        QTest::addColumn<int>("rows");
        // 4 "1:1" pairs of equal levels, 3 "1:0" pairs of levels 1 and 2.
        QTest::newRow("all") << 1 << 1 << 0 << 0 << 7;
        QTest::newRow("item levels equal") << 6 << 1 << 0 << 0 << 4;
        QTest::newRow("item levels differ") << 7 << 1 << 0 << 0 << 3;
        QTest::newRow("pair level >= 2 hides 0 and 1") << 1 << 4 << 2 << 0 << 0;
        QTest::newRow("pair level <= 1") << 1 << 5 << 1 << 0 << 7;
        QTest::newRow("same names only") << 1 << 1 << 0 << 6 << 4;
        QTest::newRow("other names only") << 1 << 1 << 0 << 7 << 3;
    }
    void filtersOnReview()
    {
        QFETCH(int, nodeFilter);
        QFETCH(int, edgeFilter);
        QFETCH(int, edgeVal);
        QFETCH(int, simType);
        QFETCH(int, rows);
        FrmBinFileResultBase view;
        DataBinFile &d = *view.binData();
        makePairs(d, 4, true);
        for (int i = 0; i < 3; ++i) {
            const QByteArray md5 = QByteArray("x") + QByteArray::number(i).rightJustified(15, '0');
            NodeBinFile *a = addFile(d, QString("/q/a%1.png").arg(i), md5);
            NodeBinFile *b = addFile(d, QString("/q/b%1.png").arg(i), md5);
            a->cLevel = 1;
            b->cLevel = 2;
            d.compareAndLink(a, b, false);
        }
        IniMng *ini = IniMng::instance();
        ini->setInt(VIEW_NODE_FILTER_LEVEL_ENUM, nodeFilter);
        ini->setInt(VIEW_EDGE_FILTER_LEVEL_ENUM, edgeFilter);
        ini->setInt(VIEW_EDGE_FILTER_LEVEL_VAL, edgeVal);
        ini->setInt(VIEW_SIM_TYPE, simType);
        view.slotReView();
        QCOMPARE(view.model()->rowCount(), rows);
        for (int r = 0; r < rows; ++r) {
            const QModelIndex sim = view.model()->index(r, COL_SIM);
            const QString text = sim.data().toString();
            const QColor bg = sim.data(Qt::BackgroundRole).value<QColor>();
            const QString tip = sim.data(Qt::ToolTipRole).toString();
            if (text.startsWith("1:1")) {
                QCOMPARE(bg, QColor("#c0ffc0"));
                QCOMPARE(tip, QString("same feature, same fname"));
            } else {
                QCOMPARE(text, QString("1:0"));
                QCOMPARE(bg, QColor("#ffffc0"));
                QCOMPARE(tip, QString("same feature, diff fname"));
            }
            QCOMPARE(int(view.model()->index(r, COL_LEVEL_A).data(Qt::TextAlignmentRole).toInt()),
                     int(Qt::AlignCenter));
        }
    }

    void sideOrderAndNames()
    {
        IniMng *ini = IniMng::instance();
        ini->setInt(VIEW_NODE_COMP, 3);
        ini->setBool(VIEW_NODE_COMP_INV_ORDER, true);
        ini->setInt(VIEW_NODE_NAME, 3);
        FrmBinFileResultBase view;
        DataBinFile &d = *view.binData();
        d.setDirBase("/base");
        makePairs(d, 1, false, 1, 7);
        view.slotReView();
        QCOMPARE(view.model()->rowCount(), 1);
        // The higher level on side A.
        QCOMPARE(view.model()->index(0, COL_LEVEL_A).data().toString(), QString("7"));
        QCOMPARE(view.model()->index(0, COL_NAME_A).data().toString(), QString("g0.png"));
        QCOMPARE(view.model()->index(0, COL_NAME_A).data(Qt::ToolTipRole).toString(), QString("b/g0.png"));
        ini->setInt(VIEW_NODE_NAME, 2);
        view.slotViewNodeName();
        QCOMPARE(view.model()->index(0, COL_NAME_A).data().toString(), QString("b/g0.png"));
        ini->setBool(VIEW_NODE_COMP_INV_ORDER, false);
        view.slotViewNodeComp();
        QCOMPARE(view.model()->index(0, COL_LEVEL_A).data().toString(), QString("1"));
        QCOMPARE(view.slotGetDataPath(), QString("/base"));
    }

    void addedSetCounts()
    {
        IniMng::instance()->setInt(COMP_TYPE, 2);
        FrmBinFileResultBase view;
        makePairs(*view.binData(), 3, false);
        view.slotReView();
        QCOMPARE(view.model()->rowCount(), 0);
        QCOMPARE(view.strViewInfo(), QString("N:6 / N:0 / E:0 / V:0"));
    }

    // A removed item takes all its rows; a double click on a row whose A
    // file is gone removes that file's item and its rows.
    void removedItems()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.png"), b = dir.filePath("b.png"), c = dir.filePath("c.png");
        for (const QString &p : {a, b, c})
            QVERIFY(ImageTree::writePng(p, Qt::green));
        FrmBinFileResultBase view;
        DataBinFile &d = *view.binData();
        NodeBinFile *na = addFile(d, a, "m");
        NodeBinFile *nb = addFile(d, b, "m");
        NodeBinFile *nc = addFile(d, c, "m");
        d.compareAndLink(na, nb, false);
        d.compareAndLink(na, nc, false);
        d.compareAndLink(nb, nc, false);
        view.slotReView();
        QCOMPARE(view.model()->rowCount(), 3);
        const int row = view.model()->rowsOf(na).first();
        const PairRow pair = view.model()->pairAt(row);
        QFile::remove(pair.strPath[0]);
        view.on_table_cellDoubleClicked(row, 0);
        view.flushPendingRows();
        QCOMPARE(view.model()->rowCount(), 1);
        QVERIFY(!d.holdsNode(pair.pNode[0], 0));
        QCOMPARE(d.nodeCount(SetS), 2);
    }

    // A re-target of many items whose files are gone: the window answers
    // while they leave (the event loop turns between the first removal and
    // the end of the first phase), every turn of it shows a text and a bar
    // whose value lies in its range (as the status bar would show them;
    // the range follows the items left), and what stays is exactly the item
    // pair whose files exist.
    void reTargetAnswersWhileVanishedItemsLeave()
    {
        IniMng::instance()->setInt(VIEW_LIMIT_EDGE, -1);
        QTemporaryDir dir;
        const QString a = dir.filePath("a.png"), b = dir.filePath("b.png");
        for (const QString &p : {a, b})
            QVERIFY(ImageTree::writePng(p, Qt::green));
        FrmBinFileResultBase view;
        DataBinFile &d = *view.binData();
        Edge *kept = d.compareAndLink(addFile(d, a, "keep"), addFile(d, b, "keep"), false);
        makePairs(d, 100000, false);
        QVERIFY(QDir().mkpath(dir.filePath("base")));
        d.setDirBase(dir.filePath("base"));
        view.slotReView();
        const int items = d.nodeCount(SetS);
        QCOMPARE(view.model()->rowCount(), 100001);

        int turns = 0, atFirstRemoval = -1, atPhaseEnd = -1;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            ++turns;
            if (atFirstRemoval < 0 && d.nodeCount(SetS) < items)
                atFirstRemoval = turns;
        });
        connect(&view, &Frm::sig_StatusProgressEnd, this, [&](const QString &text) {
            if (text == "Phase 1/2 Check Exist end")
                atPhaseEnd = turns;
        });
        ProgressReplay bar(&view);
        connect(&tick, &QTimer::timeout, this, [&] { bar.checkTurn(); });
        QSignalSpy unlock(&view, &Frm::sig_MWMenuUnlock_addTarget);
        tick.start(0);
        view.slotReTarget();
        QTRY_VERIFY_WITH_TIMEOUT(unlock.count() >= 1 && !view.isWorking(), 120000);
        QVERIFY(atFirstRemoval >= 0);
        QVERIFY2(atPhaseEnd > atFirstRemoval, qPrintable(QString("%1 %2").arg(atFirstRemoval).arg(atPhaseEnd)));
        QVERIFY2(bar.fault.isEmpty(), qPrintable(bar.fault));
        QVERIFY(bar.turnsShown > 0);
        // Phase 1 ends full, every item done; phase 2 follows.
        QCOMPARE(bar.phases.value(0), QString("Phase 1/2 Check Exist... 0-%1 %1").arg(items));
        QVERIFY2(bar.phases.value(1).startsWith("Phage 2/2 Update Node... "), qPrintable(bar.phases.join(",")));
        view.flushPendingRows();
        QCOMPARE(d.nodeCount(SetS), 2);
        QCOMPARE(d.edgeList(SetS), QList<Edge *>{kept});
        QCOMPARE(view.model()->rowCount(), 1);
        QCOMPARE(d.retiredCount(), 0);
    }

    // The re-target's bar as the status bar gets it, with none, half or all
    // of the items gone: each phase has its title, the first one a range of
    // every item that stays while they leave and a value that only rises,
    // from 0 to full; the end text's time covers both phases.
    void reTargetBarFillsInEachPhase_data()
    {
        QTest::addColumn<int>("goneOf4");
        QTest::newRow("none gone") << 0;
        QTest::newRow("half gone") << 2;
        QTest::newRow("all gone") << 4;
    }
    void reTargetBarFillsInEachPhase()
    {
        QFETCH(int, goneOf4);
        IniMng::instance()->setInt(VIEW_LIMIT_EDGE, -1);
        QTemporaryDir dir;
        FrmBinFileResultBase view;
        DataBinFile &d = *view.binData();
        const int pairs = 3000;
        for (int i = 0; i < pairs; ++i) {
            const QByteArray md5 = QByteArray::number(i).rightJustified(16, '0');
            const bool gone = (i % 4) < goneOf4;
            QString two[2];
            for (int k = 0; k < 2; ++k) {
                two[k] = dir.filePath(QString("%1/%2%3.png").arg(gone ? "gone" : "here").arg(k).arg(i));
                if (!gone)
                    QVERIFY(ImageTree::writeBytes(two[k], md5));
            }
            d.compareAndLink(addFile(d, two[0], md5), addFile(d, two[1], md5), false);
        }
        // Phase 2 searches an empty folder.
        QVERIFY(QDir().mkpath(dir.filePath("base")));
        d.setDirBase(dir.filePath("base"));
        view.slotReView();
        const int items = d.nodeCount(SetS);
        QCOMPARE(items, 2 * pairs);

        QStringList titles, ends, faults;
        QList<int> values;
        QList<QPair<int, int>> ranges;
        QElapsedTimer clock;
        qint64 phase1Start = -1, phase1End = -1;
        connect(&view, &Frm::sig_StatusProgressStart, this, [&](const QString &t) {
            titles << t;
            if (titles.size() == 1)
                phase1Start = clock.nsecsElapsed();
        });
        connect(&view, &Frm::sig_StatusProgressRange, this, [&](int lo, int hi) {
            if (titles.size() == 1)
                ranges << qMakePair(lo, hi);
        });
        connect(&view, &Frm::sig_StatusProgressSetVal, this, [&](int v) {
            if (titles.size() != 1 || !ends.isEmpty())
                return;
            if (!values.isEmpty() && v < values.last())
                faults << QString("%1 after %2").arg(v).arg(values.last());
            values << v;
        });
        connect(&view, &Frm::sig_StatusProgressEnd, this, [&](const QString &text) {
            ends << text;
            if (ends.size() == 1)
                phase1End = clock.nsecsElapsed();
        });
        ProgressReplay bar(&view);
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] { bar.checkTurn(); });
        QSignalSpy unlock(&view, &Frm::sig_MWMenuUnlock_addTarget);
        tick.start(0);
        clock.start();
        view.slotReTarget();
        QTRY_VERIFY_WITH_TIMEOUT(unlock.count() >= 1 && !view.isWorking(), 120000);
        tick.stop();

        QCOMPARE(titles, QStringList({"Phase 1/2 Check Exist...", "Phage 2/2 Update Node..."}));
        QCOMPARE(ends.value(0), QString("Phase 1/2 Check Exist end"));
        QVERIFY2(bar.fault.isEmpty(), qPrintable(bar.fault));
        // The first phase's range is every item, from its start to its end.
        QVERIFY(!ranges.isEmpty());
        for (const auto &r : std::as_const(ranges))
            QCOMPARE(r, qMakePair(0, items));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
        QCOMPARE(values.value(0), 0);
        QCOMPARE(values.last(), items);
        QCOMPARE(bar.phases.value(0), QString("Phase 1/2 Check Exist... 0-%1 %1").arg(items));
        QVERIFY2(bar.phases.value(1).startsWith("Phage 2/2 Update Node... "), qPrintable(bar.phases.join(",")));
        // The end text's seconds hold at least the first phase (its clock
        // starts before it and stops after the second).
        QCOMPARE(ends.size(), 2);
        // Phase 2 searched an empty folder: its bar ends full all the same;
        // the end text says what the first phase dropped and that nothing
        // known was read again.
        QCOMPARE(bar.phases.value(1), QString("Phage 2/2 Update Node... 0-1 1"));
        const QRegularExpressionMatch m =
            QRegularExpression(QString("^([0-9.e+-]+) \\[sec\\] / dropped as gone: %1 / re-read: 0 / added: 0$")
                                   .arg(items * goneOf4 / 4))
                .match(ends.last());
        QVERIFY2(m.hasMatch(), qPrintable(ends.last()));
        const double firstPhase = double(phase1End - phase1Start) / 1e9;
        QVERIFY2(m.captured(1).toDouble() >= firstPhase * (1 - 1e-5),
                 qPrintable(QString("%1 < %2").arg(ends.last()).arg(firstPhase)));
        view.flushPendingRows();
        QCOMPARE(d.nodeCount(SetS), items * (4 - goneOf4) / 4);
        QCOMPARE(view.model()->rowCount(), pairs * (4 - goneOf4) / 4);
        QCOMPARE(d.retiredCount(), 0);
    }

    // Stop while the vanished items leave: the first phase ends there, not
    // done, the second does not start, and what is left is whole (every
    // row's two items held, nothing retired left over); a re-target after
    // it takes out the rest.
    void reTargetStoppedInTheFirstPhase()
    {
        IniMng::instance()->setInt(VIEW_LIMIT_EDGE, -1);
        FrmBinFileResultBase view;
        DataBinFile &d = *view.binData();
        makePairs(d, 50000, false);
        QTemporaryDir dir;
        d.setDirBase(dir.path());
        view.slotReView();
        const int items = d.nodeCount(SetS);
        QStringList titles;
        connect(&view, &Frm::sig_StatusProgressStart, this, [&](const QString &t) { titles << t; });
        bool stopped = false;
        connect(&view, &Frm::sig_StatusProgressSetVal, this, [&](int v) {
            if (v > 0 && !stopped) {
                stopped = true;
                view.slotProgressStop(false);
            }
        });
        QSignalSpy ended(&view, &Frm::sig_workEnded);
        view.slotReTarget();
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 1 && !view.isWorking(), 120000);
        QVERIFY(stopped);
        QCOMPARE(titles, QStringList{"Phase 1/2 Check Exist..."});
        QCOMPARE(ended.first().at(0).toBool(), false);
        view.flushPendingRows();
        const int left = d.nodeCount(SetS);
        QCOMPARE(ended.first().at(1).toString(),
                 QString("Phase 1/2 Check Exist end / dropped as gone: %1").arg(items - left));
        QVERIFY2(left > 0 && left < items, qPrintable(QString::number(left)));
        QCOMPARE(view.model()->rowCount(), d.edgeCount(SetS));
        for (int r = 0; r < view.model()->rowCount(); ++r)
            for (Node *n : view.model()->pairAt(r).pNode)
                QVERIFY(d.holdsNode(n, 0));
        QCOMPARE(d.retiredCount(), 0);

        disconnect(&view, &Frm::sig_StatusProgressSetVal, this, nullptr);
        QVERIFY(stepAndWait(&view, [&] {
            view.slotReTarget();
            return view.isWorking();
        }));
        view.flushPendingRows();
        QCOMPARE(d.nodeCount(SetS), 0);
        QCOMPARE(view.model()->rowCount(), 0);
        QCOMPARE(d.retiredCount(), 0);
    }

    // A search from the view: rows while it runs, menus locked until the
    // thread has finished, the time as the end text, thumbnails of the rows
    // on screen; then a save and a reload into another view.
    // A file that no one can open gets an empty digest: it is paired with
    // nothing (not with another such file either), and the end text counts
    // and names it.
    void unreadableFilesAreNamed_data()
    {
        QTest::addColumn<QStringList>("unreadable");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << QStringList{"bad.png"}
                             << "unreadable files: 1 (bad.png; the error stream names the first five of each reason)";
        QTest::newRow("four") << QStringList{"b4.png", "b2.png", "b1.png", "b3.png"}
                              << "unreadable files: 4 (b1.png, b2.png, b3.png, ...; "
                                 "the error stream names the first five of each reason)";
    }
    void unreadableFilesAreNamed()
    {
        QFETCH(QStringList, unreadable);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(ImageTree::writePng(dir.filePath("a.png"), ImageTree::colorOf(1)));
        QVERIFY(ImageTree::writePng(dir.filePath("c.png"), ImageTree::colorOf(1)));
        for (const QString &name : unreadable)
            if (!OddFiles::makeNoOneOpens(dir.filePath(name)))
                QSKIP("no file that no one can open can be made here");
        FrmBinFileResultBase view;
        QSignalSpy end(&view, &Frm::sig_StatusProgressEnd);
        QVERIFY(searchAndWait(&view, {dir.path()}));
        QCOMPARE(view.model()->rowCount(), 1);
        const QString text = end.last().at(0).toString();
        QVERIFY2(text.endsWith(" / " + expected), qPrintable(text));
    }

    void searchSaveAndReload()
    {
        QTemporaryDir dir;
        const int groups = 12;
        for (int g = 0; g < groups; ++g) {
            ImageTree::writePng(dir.filePath(QString("one/p%1.png").arg(g)), ImageTree::colorOf(g));
            ImageTree::writePng(dir.filePath(QString("two/p%1.png").arg(g)), ImageTree::colorOf(g));
            ImageTree::writePng(dir.filePath(QString("two/q%1.png").arg(g)), ImageTree::colorOf(g));
        }
        ImageTree::writePng(dir.filePath("single.png"), ImageTree::colorOf(999));
        IniMng::instance()->setBool(VIEW_THUMBNAIL, true);
        FrmBinFileResultBase view;
        QAbstractItemModelTester tester(view.model());
        view.resize(600, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.applyViewSetting();
        QSignalSpy lock(&view, &Frm::sig_MWMenuLock_addTarget);
        QSignalSpy unlock(&view, &Frm::sig_MWMenuUnlock_addTarget);
        QSignalSpy end(&view, &Frm::sig_StatusProgressEnd);
        bool runningAtUnlock = true;
        int rowsAtUnlock = -1;
        connect(&view, &Frm::sig_MWMenuUnlock_addTarget, this, [&] {
            runningAtUnlock = view.isThreadRunning();
            rowsAtUnlock = view.model()->rowCount();
        });
        view.slotAddTarget({dir.path()});
        QCOMPARE(view.slotGetDataPath(), dir.path());
        QCOMPARE(lock.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unlock.count(), 1, 20000);
        QVERIFY(!runningAtUnlock);
        // The run ends once the last pair it reported has its row.
        QCOMPARE(rowsAtUnlock, groups * 3);
        QVERIFY(QRegularExpression("^[0-9.e+-]+ \\[sec\\]$").match(end.last().at(0).toString()).hasMatch());
        // Each group of three equal files: three pairs.
        QCOMPARE(view.model()->rowCount(), groups * 3);
        QCOMPARE(view.binData()->edgeCount(SetS), groups * 3);
        int first = view.table()->rowAt(0);
        int last = view.table()->rowAt(view.table()->viewport()->height());
        if (last < 0)
            last = view.model()->rowCount() - 1;
        QVERIFY(first >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(view.model()->hasThumbnail(view.model()->pairAt(last).strPath[1]), 10000);
        for (int r = first; r <= last; ++r)
            QTRY_VERIFY(!view.model()->index(r, COL_THUMB_A).data(Qt::DecorationRole).value<QPixmap>().isNull());
        view.grab().save(QDir::temp().filePath("kivo-binfileview.png"));

        const QString file = dir.filePath("result.kvb");
        QVERIFY(saveAndWait(&view, file));
        QCOMPARE(view.slotGetDataPath(), file);
        QVERIFY(!view.slotIsEdit());

        FrmBinFileResultBase other;
        QVERIFY(loadAndWait(&other, file));
        other.slotReView();
        QCOMPARE(other.model()->rowCount(), groups * 3);
        QCOMPARE(other.binData()->nodeCount(SetS), groups * 3 + 1);
        QCOMPARE(other.slotGetDataPath(), file);
    }

    // Loads that fail or have no reader report it and leave the data path.
    void failedLoads_data()
    {
        QTest::addColumn<QString>("magic");
        QTest::addColumn<QString>("endText");
        QTest::newRow("missing file") << QString() << "ERR Failed Open File missing.kvb";
        QTest::newRow("version 5.5") << "KIVO_BF_5_5" << "ERR UnSupport Format missing.kvb";
        QTest::newRow("other mode 6.0") << "KIVO_CF_6_0" << "ERR UnSupport Format missing.kvb";
    }
    void failedLoads()
    {
        QFETCH(QString, magic);
        QFETCH(QString, endText);
        QTemporaryDir dir;
        const QString file = dir.filePath("missing.kvb");
        if (!magic.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QDataStream out(&f);
            out.setVersion(QDataStream::Qt_4_8);
            out << magic << qint32(0);
        }
        FrmBinFileResultBase view;
        QSignalSpy end(&view, &Frm::sig_StatusProgressEnd);
        QSignalSpy unlock(&view, &Frm::sig_MWMenuUnlock_addTarget);
        QVERIFY(!loadAndWait(&view, file));
        QCOMPARE(end.count(), 1);
        QCOMPARE(end.at(0).at(0).toString(), endText);
        QCOMPARE(unlock.count(), 1);
        QVERIFY(view.slotGetDataPath().isEmpty());
    }

    // Stop reaches the search; the menus unlock once, when it has finished.
    void stopASearch()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 300; ++i)
            ImageTree::writePng(dir.filePath(QString("d%1/p%2.png").arg(i % 10).arg(i)), ImageTree::colorOf(i % 40));
        FrmBinFileResultBase view;
        QSignalSpy unlock(&view, &Frm::sig_MWMenuUnlock_addTarget);
        QSignalSpy end(&view, &Frm::sig_StatusProgressEnd);
        QSignalSpy stop(&view, &Frm::sig_ProgressStop);
        view.slotAddTarget({dir.path()});
        view.slotProgressStop(false);
        QCOMPARE(stop.count(), 1);
        QCOMPARE(end.first().at(0).toString(), QString("add target stop"));
        QCOMPARE(unlock.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(unlock.count(), 1, 20000);
        QVERIFY(!view.isThreadRunning());
        // The view is usable again.
        view.slotReView();
        QCOMPARE(view.model()->rowCount(), view.binData()->edgeCount(SetS));
    }

    // A search stopped by the memory limit ends with the limit in MB as its
    // text, after its threads have finished; the view stays usable.
    void memoryLimitEndText()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 40; ++i)
            ImageTree::writePng(dir.filePath(QString("d%1/p%2.png").arg(i % 4).arg(i)), ImageTree::colorOf(i % 10));
        IniMng::instance()->setBool(B_LIMIT_MEM, true);
        IniMng::instance()->setUInt64(APP_MAX_SIZE, quint64(1) << 20); // far below any process
        FrmBinFileResultBase view;
        QSignalSpy unlock(&view, &Frm::sig_MWMenuUnlock_addTarget);
        QSignalSpy end(&view, &Frm::sig_StatusProgressEnd);
        view.slotAddTarget({dir.path()});
        QTRY_COMPARE_WITH_TIMEOUT(unlock.count(), 1, 20000);
        QVERIFY(!view.isThreadRunning());
        QCOMPARE(end.last().at(0).toString(), QString("app max size(1 MB) end"));
        QVERIFY(view.binData()->nodeCount(SetS) < 40);
        view.slotReView();
        QCOMPARE(view.model()->rowCount(), view.binData()->edgeCount(SetS));
    }

    // The data path of a search: the first folder among the targets, only
    // when none is set; a list of files leaves it empty.
    void dataPathOfASearch_data()
    {
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("expected"); // index into targets, -1 none, -2 preset
        QTest::newRow("files only") << QStringList({"f1.png", "f2.png"}) << QString() << -1;
        QTest::newRow("folder second") << QStringList({"f1.png", "dir"}) << QString() << 1;
        QTest::newRow("already set") << QStringList({"dir"}) << QString("set") << -2;
    }
    void dataPathOfASearch()
    {
        QFETCH(QStringList, targets);
        QFETCH(QString, preset);
        QFETCH(int, expected);
        QTemporaryDir dir;
        QStringList paths;
        for (const QString &t : targets) {
            paths << dir.filePath(t);
            if (t.endsWith(".png"))
                QVERIFY(ImageTree::writePng(paths.last(), Qt::red));
            else
                QVERIFY(QDir().mkpath(paths.last()));
        }
        FrmBinFileResultBase view;
        QSignalSpy unlock(&view, &Frm::sig_MWMenuUnlock_addTarget);
        if (!preset.isEmpty()) {
            // A saved file sets the data path.
            QVERIFY(saveAndWait(&view, dir.filePath("preset.kvb")));
            QCOMPARE(unlock.count(), 1);
        }
        view.slotAddTarget(paths);
        QTRY_COMPARE_WITH_TIMEOUT(unlock.count(), preset.isEmpty() ? 1 : 2, 20000);
        const QString got = view.slotGetDataPath();
        if (expected == -2)
            QCOMPARE(got, dir.filePath("preset.kvb"));
        else if (expected == -1)
            QCOMPARE(got, view.binData()->dirBase());
        else
            QCOMPARE(got, paths.at(expected));
    }

    // Stop on a view that runs nothing still reaches a load or save through
    // sig_ProgressStop, and unlocks no menus another view may hold locked.
    void stopOnAnIdleView()
    {
        FrmBinFileResultBase view;
        QSignalSpy stop(&view, &Frm::sig_ProgressStop);
        QSignalSpy unlock(&view, &Frm::sig_MWMenuUnlock_addTarget);
        QSignalSpy end(&view, &Frm::sig_StatusProgressEnd);
        view.slotProgressStop(false);
        QCOMPARE(stop.count(), 1);
        QCOMPARE(unlock.count(), 0);
        QCOMPARE(end.count(), 0);
    }

    // While the view waits for a load it is busy: events keep running (no
    // lock is held), and what would read the collection meanwhile is refused.
    void busyWhileLoading()
    {
        QTemporaryDir dir;
        FrmBinFileResultBase source;
        makePairs(*source.binData(), 3000, false);
        const QString file = dir.filePath("big.kvb");
        QVERIFY(saveAndWait(&source, file));

        FrmBinFileResultBase view;
        int ticks = 0;
        bool refused = true;
        QTimer tick;
        tick.setInterval(1);
        connect(&tick, &QTimer::timeout, this, [&] {
            ++ticks;
            if (view.isBusy()) {
                view.slotReView(); // refused while busy
                refused = refused && view.model()->rowCount() == 0;
                view.slotInit(); // refused too: the load goes on
            }
        });
        tick.start();
        QVERIFY(loadAndWait(&view, file));
        tick.stop();
        QVERIFY(refused);
        QVERIFY(ticks > 0);
        QCOMPARE(view.binData()->edgeCount(SetS), 3000);
        view.slotReView();
        QCOMPARE(view.model()->rowCount(), 1000);
    }

    // A pair whose digests no longer agree loses its row even when its level
    // keeps it in the collection; a review shows it again.
    void pairNoLongerSimilar()
    {
        IniMng::instance()->setInt(EDGE_LEVEL_DEF, 1);
        FrmBinFileResultBase view;
        DataBinFile &d = *view.binData();
        const QList<Edge *> edges = makePairs(d, 2, false);
        edges.at(0)->cLevel = 9; // raised by the user
        view.slotReView();
        QCOMPARE(view.model()->rowCount(), 2);
        QList<Node *> two;
        d.nodesOfEdge(edges.at(0), two);
        d.setNodeMd5(two.at(0), "other");
        view.slotUpdateEdgeView(two.at(0), two.at(1));
        QCOMPARE(view.model()->rowCount(), 1);
        QCOMPARE(d.edgeCount(SetS), 2);
    }

    // Closing a view while its search runs stops the search and waits for
    // it before the collection goes: the view is deleted while the workers
    // are filing items (some filed, far from all: the reads of the last 40
    // files wait until the deletion begins, and the first files' digests,
    // hashed in runs of at most a few hundred, are filed meanwhile), the
    // deletion returns with no thread of the search left, and no file is
    // read afterwards. The sanitizer build shows a worker that used what the
    // view freed.
    void destroyWhileSearching()
    {
        QTemporaryDir dir;
        const int files = 640;
        QList<QByteArray> pictures;
        for (int i = 0; i < 50; ++i)
            pictures << ImageTree::png(i);
        for (int i = 0; i < files; ++i)
            QVERIFY(ImageTree::writeBytes(dir.filePath(QString("p%1.png").arg(i)), pictures.at(i % 50)));
        auto *view = new FrmBinFileResultBase;
        QPointer<FrmBinFileResultBase> alive(view);
        Data *data = view->getData();
        // The view's destructor waits for the workers before the collection
        // goes, and the gate is open by then.
        std::atomic<int> reads{0};
        ReadGate gate([&reads] { return ++reads > files - 40; });
        const auto cleanup = qScopeGuard([&] {
            gate.open();
            delete alive.data(); // the view of a failed check
        });
        const int threadsBefore = threadCount();
        view->slotAddTarget({dir.path()});
        QVERIFY(view->isThreadRunning());
        QVERIFY(threadCount() > threadsBefore);
        QTRY_VERIFY_WITH_TIMEOUT(gate.waiting() > 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(data->nodeCount(SetS) > 0, 20000);
        const bool runningAtDelete = view->isThreadRunning();
        const int filedAtDelete = view->getData()->nodeCount(SetS);
        gate.open();
        delete view;
        const int readsAtEnd = gate.reads();
        QVERIFY(!alive);
        QVERIFY(runningAtDelete);
        QVERIFY2(filedAtDelete > 0 && filedAtDelete < files, qPrintable(QString::number(filedAtDelete)));
        // A joined thread may take a moment to leave the process's list.
        QTRY_VERIFY2_WITH_TIMEOUT(threadCount() <= threadsBefore,
                                  qPrintable(QString("%1 threads, %2 before").arg(threadCount()).arg(threadsBefore)),
                                  10000);
        // Whatever the stopped search had queued for the view is dropped
        // with it, and nothing of it reads on.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(gate.reads(), readsAtEnd);
    }
};

QTEST_MAIN(TestBinFileView)
#include "test_binfileview.moc"
