// The selection by the column rule and the item and pair level edits of the
// result views. Levels stay within 0 to 255 (+1 acts below 255, -1 above 0);
// every level edit marks the collection modified, so that it is not lost at
// close. The custom values are asked before anything is read for the edit:
// items may leave while the dialog is open.
#include "views/ModeResultView.h"

#include "app/IniMng.h"

#include <QInputDialog>
#include <QItemSelectionModel>
#include <QTableView>

namespace {

// Turns the table selection into items and pairs, then steps or sets their levels. The menu and
// shortcut slots gather targets with the selection helpers and pass them to changeNodeLevels or
// changeEdgeLevels, where a nonzero step is relative and a step of 0 means the absolute value.
// Item levels are changed on a copy handed to updateNode, pair levels directly in the Edge. Menu
// commands with no usable selection act on the whole set; shortcuts do not.
quint8 levelAfter(int level, int step, int value)
{
    // Clamped as int before the narrowing: 255 with step +1 gives 256 and stays 255, where a bare
    // quint8 cast would wrap to 0.
    return quint8(step ? qBound(0, level + step, 255) : qBound(0, value, 255));
}

} // namespace

// ---- selection ----

void ModeResultView::getSelectedRowEdges(QList<Edge *> &edges, QList<int> &rows) const
{
    // There is one index per selected cell, so a row can turn up several times; rows filters the
    // repeats.
    for (const QModelIndex &i : table()->selectionModel()->selectedIndexes()) {
        if (rows.contains(i.row()))
            continue;
        rows << i.row();
        const PairRow &row = pModel->pairAt(i.row());
        // A row whose pair is not found still stays in rows, so rows and edges need not match
        // index by index.
        Edge *e = pData->findEdge(row.pNode[0], row.pNode[1]);
        if (e && !edges.contains(e))
            edges << e;
    }
}

void ModeResultView::getSelectedNodesAndEdges(QList<Node *> &items, QList<Edge *> &edges, QList<int> &rows) const
{
    for (const QModelIndex &i : table()->selectionModel()->selectedIndexes()) {
        const PairRow &row = pModel->pairAt(i.row());
        // Columns before COL_SIM select an item, side 0 before COL_THUMB_B and side 1 from there
        // on; the remaining columns select the pair. A fully selected row therefore yields both
        // items and the pair.
        if (i.column() < COL_SIM) {
            Node *n = row.pNode[i.column() < COL_THUMB_B ? 0 : 1];
            if (!items.contains(n))
                items << n;
        } else if (!rows.contains(i.row())) {
            rows << i.row();
            Edge *e = pData->findEdge(row.pNode[0], row.pNode[1]);
            if (e && !edges.contains(e))
                edges << e;
        }
    }
}

QList<Node *> ModeResultView::thinnedByPairs(QList<Node *> items) const
{
    const SetType set = IniMng::getInt(COMP_TYPE) == 2 ? SetQ : SetS;
    QList<Node *> kept;
    // Greedy, so the order matters: if A-B and B-C are neighbours, A, B, C keeps A and C, while B,
    // A, C keeps only B.
    while (!items.isEmpty()) {
        Node *n = items.takeFirst();
        for (Node *m : pData->neighbourNodes(n, set))
            items.removeAll(m);
        kept << n;
    }
    return kept;
}

QList<Node *> ModeResultView::selectedOrAllNodes() const
{
    QList<Node *> items = selectedNodes();
    if (items.isEmpty())
        for (int i = 0; i < pData->nodeCount(SetS); ++i)
            items << pData->nodeAt(i, SetS);
    return items;
}

QList<Edge *> ModeResultView::allEdgesOfCompType() const
{
    const int type = IniMng::getInt(COMP_TYPE);
    // Other types give an empty list, which changeEdgeLevels ignores.
    return type == 1 ? pData->edgeList(SetS) : type == 2 ? pData->edgeList(SetQ) : QList<Edge *>();
}

// ---- levels ----

void ModeResultView::changeNodeLevels(const QList<Node *> &items, int step, int value)
{
    QList<Node *> changed;
    for (int i = items.size() - 1; i >= 0; --i) {
        Node *n = items.at(i);
        if (!pData->holdsNode(n, 0))
            continue;
        const std::unique_ptr<Node> copy = copyOf(n);
        copy->cLevel = levelAfter(copy->cLevel, step, value);
        pData->updateNode(n, copy.get());
        // The loop runs backwards, so prepending restores the caller's order.
        changed.prepend(n);
    }
    if (changed.isEmpty())
        return;
    pData->setModified();
    updateNodeRows(&changed);
}

// With byRows only the level cells are rewritten; otherwise slotReView rebuilds the table and
// applies the level filter again.
void ModeResultView::changeEdgeLevels(const QList<Edge *> &edges, bool byRows, int step, int value)
{
    if (edges.isEmpty())
        return;
    for (int i = edges.size() - 1; i >= 0; --i)
        edges.at(i)->cLevel = levelAfter(edges.at(i)->cLevel, step, value);
    pData->setModified();
    if (!byRows) {
        // Any row may show a changed pair.
        slotReView();
        return;
    }
    // The cells are found by the pair's items: a row index taken before the
    // change may no longer show that pair.
    flushPendingRows();
    // Rows just flushed may carry the level read before the change; setEdgeLevelCells overwrites
    // it.
    setTableSortingDisable();
    setEdgeLevelCells(edges);
    setTableSortingEnable();
}

void ModeResultView::slotPopupNodeLevelPlus()
{
    if (!isBusy())
        changeNodeLevels(selectedOrAllNodes(), +1, 0);
}

void ModeResultView::slotPopupNodeLevelMinus()
{
    if (!isBusy())
        changeNodeLevels(selectedOrAllNodes(), -1, 0);
}

void ModeResultView::slotPopupNodeLevelCustom()
{
    if (isBusy())
        return;
    const QList<Node *> items = selectedOrAllNodes();
    const int start = items.isEmpty() ? 0 : copyOf(items.first())->cLevel;
    bool ok = false;
    setBusy(true);
    const int value =
        QInputDialog::getInt(this, binText("Set node level"), binText("Level="), start, 0, 255, 1, &ok);
    // Cleared before the edit, because the refresh of the data info does nothing while the view is
    // busy.
    setBusy(false);
    if (ok)
        changeNodeLevels(selectedOrAllNodes(), 0, value);
}

void ModeResultView::stepSelectedEdgeLevels(int step)
{
    if (isBusy())
        return;
    QList<Edge *> edges;
    QList<int> rows;
    getSelectedRowEdges(edges, rows);
    // Also true when rows are selected but none of their pairs is found.
    if (edges.isEmpty())
        changeEdgeLevels(allEdgesOfCompType(), false, step, 0);
    else
        changeEdgeLevels(edges, true, step, 0);
}

void ModeResultView::slotPopupEdgeLevelPlus() { stepSelectedEdgeLevels(+1); }

void ModeResultView::slotPopupEdgeLevelMinus() { stepSelectedEdgeLevels(-1); }

void ModeResultView::slotPopupEdgeLevelCustom()
{
    if (isBusy())
        return;
    QList<Edge *> edges;
    QList<int> rows;
    getSelectedRowEdges(edges, rows);
    const QList<Edge *> targets = edges.isEmpty() ? allEdgesOfCompType() : edges;
    const int start = targets.isEmpty() ? 0 : targets.first()->cLevel;
    bool ok = false;
    setBusy(true);
    const int value =
        QInputDialog::getInt(this, binText("Set edge level"), binText("Level="), start, 0, 255, 1, &ok);
    // slotReView returns at once while busy, so the flag must be down before changeEdgeLevels.
    setBusy(false);
    if (!ok)
        return;
    edges.clear();
    rows.clear();
    getSelectedRowEdges(edges, rows);
    if (edges.isEmpty())
        changeEdgeLevels(allEdgesOfCompType(), false, 0, value);
    else
        changeEdgeLevels(edges, true, 0, value);
}

void ModeResultView::stepShortcutLevels(int step)
{
    if (isBusy())
        return;
    QList<Node *> items;
    QList<Edge *> edges;
    QList<int> rows;
    // Both lists are taken before the first edit, since updating the item rows can re-sort the
    // table.
    getSelectedNodesAndEdges(items, edges, rows);
    changeNodeLevels(items, step, 0);
    changeEdgeLevels(edges, true, step, 0);
}

void ModeResultView::slotLevelPlus() { stepShortcutLevels(+1); }

void ModeResultView::slotLevelMinus() { stepShortcutLevels(-1); }
