#pragma once
// What the edit tests of the result views compare before and after an edit,
// its undo and its redo: everything the user could see change.
#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/IniMng.h"
#include "app/AuxFile.h"
#include "commands/CmdMng.h"
#include "core/DataModeBase.h"
#include "core/Edge.h"
#include "core/NodeFactory.h"
#include "support/TreeListing.h"
#include "views/ModeResultView.h"
#include "support/StepWait.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace EditCheck {

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Files with their digests, the dust folder, the collection's items (with
// levels and file names) and pairs with levels, the rows.
struct Snapshot
{
    QStringList disk, dust, items, pairs, rows;
    bool operator==(const Snapshot &o) const
    {
        return disk == o.disk && dust == o.dust && items == o.items && pairs == o.pairs && rows == o.rows;
    }
};

inline char *toString(const Snapshot &s)
{
    return qstrdup(QStringList({s.disk.join(","), s.dust.join(","), s.items.join(","), s.pairs.join(","),
                                s.rows.join(",")})
                       .join("\n")
                       .toUtf8());
}

// The item's content, by the view's item class.
inline std::unique_ptr<Node> copyOf(ModeResultView &view, Node *n)
{
    std::unique_ptr<Node> c(createNode(view.modeCode()));
    view.getData()->copyNode(n, c.get());
    return c;
}

inline void setLevel(ModeResultView &view, Node *n, int level)
{
    std::unique_ptr<Node> c = copyOf(view, n);
    c->cLevel = quint8(level);
    view.getData()->updateNode(n, c.get());
}

inline void search(ModeResultView &view, const QString &root)
{
    view.slotAddTarget({root});
    QTRY_VERIFY_WITH_TIMEOUT(!view.isThreadRunning(), 20000);
    view.flushPendingRows();
}

// Every entry below root, dot-files and empty folders included.
inline QStringList treeDigests(const QString &root) { return TreeListing::entriesUnder(root); }

// itemExtra (may be empty) adds what else of an item counts (its digests).
inline Snapshot snap(ModeResultView &view, const QString &root, const QString &dust,
                     const std::function<QString(const Node &)> &itemExtra = {})
{
    Snapshot s;
    s.disk = treeDigests(root);
    s.dust = treeDigests(dust);
    Data *data = view.getData();
    for (int i = 0; i < data->nodeCount(SetS); ++i) {
        const auto c = copyOf(view, data->nodeAt(i, SetS));
        s.items << c->strPath + "|" + QString::number(c->cLevel) + "|" + c->fileNames().join(";")
                       + (itemExtra ? "|" + itemExtra(*c) : QString());
    }
    for (Edge *e : data->edgeList(SetS)) {
        QList<Node *> two;
        static_cast<DataModeBase *>(data)->nodesOfEdge(e, two);
        QStringList ends;
        for (Node *n : std::as_const(two))
            ends << copyOf(view, n)->strPath;
        ends.sort();
        s.pairs << ends.join("&") + "|" + data->pairText(e) + "|" + QString::number(quint8(e->cLevel));
    }
    view.flushPendingRows();
    for (int r = 0; r < view.model()->rowCount(); ++r) {
        const PairRow &row = view.model()->pairAt(r);
        QStringList ends{row.strPath[0], row.strPath[1]};
        ends.sort();
        s.rows << ends.join("&") + "|" + row.baSim + "|" + QString::number(row.nEdgeLevel);
    }
    for (QStringList *l : {&s.disk, &s.dust, &s.items, &s.pairs, &s.rows})
        l->sort();
    return s;
}

// A temporary tree of the user's files (root) and the one dust folder.
struct TreeFixture
{
    TreeFixture()
    {
        QDir().mkpath(dust);
        IniMng::instance()->setBool(B_UNION_DUST, true);
        IniMng::instance()->setString(DUST_PATH, dust);
        prepareDustDir(dust);
    }

    QTemporaryDir dir;
    QString root = dir.path() + "/imgs";
    QString dust = dir.path() + "/dust";
};

inline Snapshot snap(ModeResultView &view, const TreeFixture &fx) { return snap(view, fx.root, fx.dust); }

inline Node *nodeAt(ModeResultView &view, const QString &path) { return view.getData()->nodeByPath(path); }

// Selects the name cell of the item's first row.
inline void selectNode(ModeResultView &view, Node *n)
{
    const QList<int> rows = view.model()->rowsOf(n);
    QVERIFY(!rows.isEmpty());
    const int side = view.model()->pairAt(rows.first()).pNode[0] == n ? 0 : 1;
    const QModelIndex cell = view.model()->index(rows.first(), side == 0 ? COL_NAME_A : COL_NAME_B);
    view.table()->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
    view.table()->setCurrentIndex(cell);
}

// The rows' pairs as "pathA|pathB", in table order.
inline QStringList rowPairs(ModeResultView &view)
{
    view.flushPendingRows();
    QStringList out;
    for (int r = 0; r < view.model()->rowCount(); ++r)
        out << view.model()->pairAt(r).strPath[0] + "|" + view.model()->pairAt(r).strPath[1];
    return out;
}

// The edit's command undone, redone and undone again: the state each time
// is the one before the edit, after it, and before it.
inline void undoRedoRoundTrip(const std::function<Snapshot()> &now, const Snapshot &before, const Snapshot &after)
{
    QVERIFY(!(after == before));
    QVERIFY(StepWait::undo(1));
    QCOMPARE(now(), before);
    QVERIFY(StepWait::redo(1));
    QCOMPARE(now(), after);
    QVERIFY(StepWait::undo(1));
    QCOMPARE(now(), before);
}

} // namespace EditCheck
