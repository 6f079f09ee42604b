// Item and pair levels in the byte views (file and plain folder view): the
// popup entries act on the selection or on everything, the shortcuts on the
// selected cells only; levels stay within 0 to 255, the cells show the new
// level, and every change marks the collection modified (a level set after
// a save must not be lost at close).
#include "ImageTree.h"
#include "ViewRun.h"
#include "ViewSettings.h"
#include "app/IniMng.h"
#include "core/DataModeBase.h"
#include "core/Edge.h"
#include "core/NodeFactory.h"
#include "views/bin/FrmBinDirPlainResultBase.h"
#include "views/bin/FrmBinFileResultBase.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

BinResultView *makeView(int mode)
{
    if (mode == 1)
        return new FrmBinFileResultBase;
    return new FrmBinDirPlainResultBase;
}

int levelOf(BinResultView *v, Node *n)
{
    std::unique_ptr<Node> copy(createNode(v->modeCode()));
    v->getData()->copyNode(n, copy.get());
    return copy->cLevel;
}

void setLevel(BinResultView *v, Node *n, int level)
{
    std::unique_ptr<Node> copy(createNode(v->modeCode()));
    v->getData()->copyNode(n, copy.get());
    copy->cLevel = quint8(level);
    v->getData()->updateNode(n, copy.get());
}

} // namespace

class TestBinLevels : public QObject
{
    Q_OBJECT

private slots:
    void init() { resultViewDefaults(); }

    void levels_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("column"); // the selected cell of row 0, -1 none
        QTest::addColumn<int>("start");  // every level before the edit
        QTest::addColumn<int>("item");   // row 0's A item afterwards
        QTest::addColumn<int>("other");  // an item of another row / side B
        QTest::addColumn<int>("edge");   // row 0's pair afterwards
        QTest::addColumn<bool>("modified");
        for (int mode : {1, 2}) {
            const QByteArray m = mode == 1 ? "file: " : "folder: ";
            QTest::newRow(m + "node +1 on the selection, at 255") << mode << "node+" << int(COL_NAME_A) << 255 << 255
                                                                  << 255 << 255 << true;
            QTest::newRow(m + "node +1 on the selection") << mode << "node+" << int(COL_NAME_A) << 3 << 4 << 3 << 3
                                                          << true;
            QTest::newRow(m + "node -1 on all, at 0") << mode << "node-" << -1 << 0 << 0 << 0 << 0 << true;
            QTest::newRow(m + "node -1 on all") << mode << "node-" << -1 << 3 << 2 << 2 << 3 << true;
            QTest::newRow(m + "edge +1 on the selection, at 255") << mode << "edge+" << int(COL_SIM) << 255 << 255
                                                                  << 255 << 255 << true;
            QTest::newRow(m + "edge +1 on the selection") << mode << "edge+" << int(COL_SIM) << 7 << 7 << 7 << 8
                                                          << true;
            QTest::newRow(m + "edge -1 on all, at 0") << mode << "edge-" << -1 << 0 << 0 << 0 << 0 << true;
            QTest::newRow(m + "shortcut +1 on an A cell") << mode << "z" << int(COL_LEVEL_A) << 254 << 255 << 254
                                                          << 254 << true;
            QTest::newRow(m + "shortcut -1 on a Sim cell") << mode << "x" << int(COL_LEVEL_SIM) << 1 << 1 << 1 << 0
                                                           << true;
            QTest::newRow(m + "shortcut with nothing selected") << mode << "z" << -1 << 5 << 5 << 5 << 5 << false;
        }
    }
    void levels()
    {
        QFETCH(int, mode);
        QFETCH(QString, op);
        QFETCH(int, column);
        QFETCH(int, start);
        QFETCH(int, item);
        QFETCH(int, other);
        QFETCH(int, edge);
        QFETCH(bool, modified);
        QTemporaryDir dir;
        const QString root = dir.path() + "/imgs";
        // Two folders with the same two pictures: two file pairs, one folder pair.
        for (const char *f : {"a", "b"})
            for (int i = 0; i < 2; ++i)
                QVERIFY(ImageTree::writePng(root + QString("/%1/p%2.png").arg(f).arg(i), ImageTree::colorOf(i)));
        std::unique_ptr<BinResultView> view(makeView(mode));
        QVERIFY(searchAndWait(view.get(), {root}));
        Data *data = view->getData();
        QCOMPARE(view->model()->rowCount(), mode == 1 ? 2 : 1);
        for (int i = 0; i < data->nodeCount(SetS); ++i)
            setLevel(view.get(), data->nodeAt(i, SetS), start);
        for (Edge *e : data->edgeList(SetS))
            e->cLevel = quint8(start);
        view->slotReView();
        QVERIFY(saveAndWait(view.get(), dir.filePath("levels")));
        QVERIFY(!view->slotIsEdit());

        const PairRow row0 = view->model()->pairAt(0);
        Node *a = row0.pNode[0];
        Node *b = row0.pNode[1];
        // The other item: side B in the folder view, another row's in the file view.
        Node *o = mode == 1 ? view->model()->pairAt(1).pNode[0] : b;
        if (column >= 0) {
            const QModelIndex cell = view->model()->index(0, column);
            view->table()->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
            view->table()->setCurrentIndex(cell);
        }
        if (op == "node+")
            view->slotPopupNodeLevelPlus();
        else if (op == "node-")
            view->slotPopupNodeLevelMinus();
        else if (op == "edge+")
            view->slotPopupEdgeLevelPlus();
        else if (op == "edge-")
            view->slotPopupEdgeLevelMinus();
        else if (op == "z")
            view->slotLevelPlus();
        else
            view->slotLevelMinus();
        view->flushPendingRows();

        QCOMPARE(levelOf(view.get(), a), item);
        QCOMPARE(levelOf(view.get(), o), other);
        Edge *e = static_cast<DataModeBase *>(data)->findEdge(a, b);
        QVERIFY(e);
        QCOMPARE(int(e->cLevel), edge);
        QCOMPARE(view->slotIsEdit(), modified);
        // The cells show what the collection holds.
        const int r = view->model()->rowOfPair(a, b);
        QVERIFY(r >= 0);
        const PairRow &shown = view->model()->pairAt(r);
        QCOMPARE(shown.nLevel[shown.pNode[0] == a ? 0 : 1], item);
        QCOMPARE(shown.nEdgeLevel, edge);
    }
};

QTEST_MAIN(TestBinLevels)
#include "test_binlevels.moc"
