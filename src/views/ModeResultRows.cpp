// The rows of the result views: which pairs get one, which item is side A, how
// rows follow changed pairs and removed items, and the full review.
#include "views/ModeResultView.h"

#include "app/IniMng.h"
#include "core/Edge.h"
#include "views/PairRules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QFileInfo>
#include <QSet>
#include <QTableView>

namespace {

// Pairs arriving from a thread go into the table together at this pace. One
// turn of the event loop checks pairs for at most kCheckMs and puts rows in
// the table, kSliceRows at a time, until kTurnMs are used (one slice at
// least); what is left waits for the next turn.
const int kFlushMs = 40;
const int kTurnMs = 15;
const int kCheckMs = 10;
const int kSliceRows = 512;

} // namespace

void ModeResultView::applyNameDisplay()
{
    pModel->setNameDisplay(IniMng::getInt(VIEW_NODE_NAME), pData->dirBase());
}

bool ModeResultView::makeRow(Edge *e, const PairFilterSettings &f, bool review, PairRow *out)
{
    QList<Node *> nodes;
    pData->nodesOfEdge(e, nodes);
    if (nodes.size() != 2)
        return false;
    const std::unique_ptr<Node> a = copyOf(nodes.at(0));
    const std::unique_ptr<Node> b = copyOf(nodes.at(1));
    if (a->strPath == b->strPath) {
        if (review)
            sameTwinInReview(nodes.at(1));
        return false;
    }
    if (!passesNodeLevelFilter(f.nNodeFilter, f.nNodeFilterVal, a->cLevel, b->cLevel))
        return false;
    const QByteArray text = pData->pairText(e);
    const int level = e->cLevel;
    if (!passesEdgeLevelFilter(f.nEdgeFilter, f.nEdgeFilterVal, level))
        return false;
    if (!passesKind(f.nSimType, text, review))
        return false;
    int ia = 0, ib = 1;
    if (swapNewRow(f, {a->strPath, a->cLevel}, {b->strPath, b->cLevel}))
        std::swap(ia, ib);
    const Node *side[2] = {ia == 0 ? a.get() : b.get(), ia == 0 ? b.get() : a.get()};
    out->pNode[0] = nodes.at(ia);
    out->pNode[1] = nodes.at(ib);
    for (int s = 0; s < 2; ++s) {
        out->strPath[s] = side[s]->strPath;
        out->nLevel[s] = side[s]->cLevel;
    }
    out->baSim = text;
    out->nEdgeLevel = level;
    return true;
}

void ModeResultView::addEdge_unlock(Edge *e, const PairFilterSettings &f)
{
    if (f.limitReached(pModel->rowCount() + lPendingRows.size()))
        return;
    // makeRow asks for the pair's two items: a pair the collection no
    // longer holds has none and gets no row.
    PairRow row;
    if (makeRow(e, f, false, &row))
        lPendingRows.append(row);
}

void ModeResultView::flushPendingRows() { flushPending(-1, kSliceRows); }

void ModeResultView::flushSlice() { flushPending(kTurnMs, kSliceRows); }

bool ModeResultView::flushPending(int budgetMs, int sliceRows)
{
    // Whichever way it returns: a run waiting for its last rows ends once
    // none is left.
    struct EndsDue
    {
        ModeResultView *view;
        ~EndsDue() { view->endRunsDue(); }
    } endsDue{this};
    tFlush.stop();
    if (lPendingEdges.isEmpty() && lPendingRows.isEmpty() && sPendingDelete.isEmpty())
        return false;
    // The pairs that came meanwhile are checked here, not one event each,
    // and only for a slice of time, so the event loop keeps turning.
    QElapsedTimer clock;
    clock.start();
    const bool bounded = budgetMs >= 0;
    const int checkMs = bounded ? qMin(budgetMs, kCheckMs) : -1;
    const PairFilterSettings f = PairFilterSettings::fromSettings();
    int done = 0;
    // Rows already waiting for the table are put in before more are made.
    while (done < lPendingEdges.size() && (!bounded || lPendingRows.size() < sliceRows * 4)) {
        addEdge_unlock(lPendingEdges.at(done++), f);
        if (bounded && (done & 63) == 0 && clock.elapsed() >= checkMs)
            break;
    }
    lPendingEdges.erase(lPendingEdges.begin(), lPendingEdges.begin() + done);

    setTableSortingDisable();
    // Removed first, then added: a removal takes the rows the table had when
    // it came (rows and pairs still waiting then were dropped or checked at
    // once, dropRowsOf), never the rows of pairs that came after it, such as
    // the new pairs of an item a recheck filed again.
    if (!sPendingDelete.isEmpty()) {
        const bool thumb = bThumb;
        bThumb = false;
        pModel->removeRowsOf(sPendingDelete);
        sPendingDelete.clear();
        bThumb = thumb;
    }
    const int before = pModel->rowCount();
    qsizetype put = 0;
    while (put < lPendingRows.size()) {
        const int count = int(qMin<qsizetype>(sliceRows, lPendingRows.size() - put));
        pModel->appendRows(lPendingRows.constData() + put, count);
        put += count;
        if (bounded && clock.elapsed() >= budgetMs)
            break;
    }
    lPendingRows.erase(lPendingRows.begin(), lPendingRows.begin() + put);
    setTableSortingEnable();
    int first, last;
    visibleRows(&first, &last);
    if (bThumb && pModel->rowCount() > before && last >= before)
        slotTableVScrollValueChanged(0);
    updateAlwaysDataInfo();
    const bool left = !lPendingEdges.isEmpty() || !lPendingRows.isEmpty();
    if (left && bounded)
        tFlush.start(0);
    return left;
}

void ModeResultView::slotAddNewEdge(Edge *e)
{
    lPendingEdges.append(e);
    if (!tFlush.isActive())
        tFlush.start(kFlushMs);
}

void ModeResultView::slotUpdateEdge(Edge *e)
{
    QList<Node *> nodes;
    pData->nodesOfEdge(e, nodes);
    if (nodes.size() != 2)
        return;
    flushPendingRows();
    const int row = pModel->rowOfPair(nodes.at(0), nodes.at(1));
    if (row < 0)
        return;
    pModel->setPairInfo(row, pData->pairText(e), e->cLevel);
}

void ModeResultView::dropRowsOf(Node *n)
{
    if (n == nullptr)
        return;
    // The pairs that came before the removal are checked now, so that it
    // takes their rows too; the pairs that come after it keep theirs.
    if (!lPendingEdges.isEmpty()) {
        const PairFilterSettings f = PairFilterSettings::fromSettings();
        for (Edge *e : std::as_const(lPendingEdges))
            addEdge_unlock(e, f);
        lPendingEdges.clear();
    }
    for (int i = lPendingRows.size() - 1; i >= 0; --i)
        if (lPendingRows.at(i).pNode[0] == n || lPendingRows.at(i).pNode[1] == n)
            lPendingRows.removeAt(i);
    if (lViewerNodes.contains(n)) {
        lViewerNodes.clear();
        nViewerRow = -1;
        viewerPairLeft();
    }
    if (pModel->showsNode(n)) {
        sPendingDelete.insert(n);
        if (!tFlush.isActive())
            tFlush.start(kFlushMs);
    }
}

void ModeResultView::slotDeleteNode(Node *n) { dropRowsOf(n); }

void ModeResultView::slotUpdateEdgeView(Node *a, Node *b)
{
    flushPendingRows();
    const int row = pModel->rowOfPair(a, b);
    if (row < 0)
        return;
    if (pairStillLinks(a, b))
        return;
    pModel->removeRowAt(row);
    pData->removeEdgeBetween(a, b);
}

void ModeResultView::requestNodeDelete(Node *n)
{
    if (!pData->holdsNode(n, 0))
        return;
    if (QFileInfo::exists(copyOf(n)->strPath)) {
        pushNodeDelete(n);
        return;
    }
    dropRowsOf(n);
    flushPendingRows();
    pData->removeNode(n);
    pData->retireNode(n);
    updateAlwaysDataInfo();
}

void ModeResultView::slotReView()
{
    if (isBusy())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Whatever was waiting is read again from the collection below.
    tFlush.stop();
    lPendingEdges.clear();
    lPendingRows.clear();
    sPendingDelete.clear();
    QTableView *t = table();
    const bool sorting = t->isSortingEnabled();
    const int section = t->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = t->horizontalHeader()->sortIndicatorOrder();
    t->setSortingEnabled(false);
    pModel->clear();
    applyNameDisplay();

    const PairFilterSettings f = PairFilterSettings::fromSettings();
    const int set = f.nCompType;
    QList<PairRow> rows;
    if (set == 1 || set == 2) {
        int begin = 0, end = 0;
        reviewRange(f, set, begin, end);
        // A copy of the list taken under the collection's lock: a running
        // search may add to it meanwhile. Pairs are freed on this thread only.
        const QList<Edge *> edges = pData->edgeList(set == 1 ? SetS : SetQ);
        QSet<QPair<Node *, Node *>> shown;
        for (int i = begin; i < end && i < edges.size(); ++i) {
            Edge *e = edges.at(i);
            const QByteArray text = pData->pairText(e);
            if (text.isEmpty())
                continue;
            PairRow row;
            if (!makeRow(e, f, true, &row))
                continue;
            Node *lo = std::min(row.pNode[0], row.pNode[1]);
            Node *hi = std::max(row.pNode[0], row.pNode[1]);
            if (shown.contains(qMakePair(lo, hi)))
                continue;
            shown.insert(qMakePair(lo, hi));
            rows.append(row);
            if (f.limitReached(rows.size()))
                break;
        }
    }
    // A file found gone on the way took its item out of the collection.
    for (int i = rows.size() - 1; i >= 0; --i)
        if (!pData->holdsNode(rows.at(i).pNode[0], 0) || !pData->holdsNode(rows.at(i).pNode[1], 0))
            rows.removeAt(i);
    pModel->appendRows(rows);
    if (sorting) {
        t->horizontalHeader()->setSortIndicator(section, order);
        t->setSortingEnabled(true);
    }
    flushPendingRows();
    pData->freeRetired();
    slotTableVScrollValueChanged(0);
    slotViewResizeRC(false);
    QApplication::restoreOverrideCursor();
    slotViewInfo();
    updateAlwaysDataInfo();
}

QString ModeResultView::strViewInfo()
{
    const int type = IniMng::getInt(COMP_TYPE);
    const int rows = pModel->rowCount() + lPendingRows.size();
    if (type == 1)
        return binText("N:%1 / E:%2 / V:%3")
            .arg(infoCount(pData->nodeCount(SetS)), infoCount(pData->edgeCount(SetS)), infoCount(rows));
    if (type == 2)
        return binText("N:%1 / N:%2 / E:%3 / V:%4")
            .arg(infoCount(pData->nodeCount(SetS)), infoCount(pData->nodeCount(SetQ)),
                 infoCount(pData->edgeCount(SetQ)), infoCount(rows));
    return QString();
}

void ModeResultView::slotViewInfo() { emit sig_StatusMessage(strViewInfo()); }

void ModeResultView::updateAlwaysDataInfo()
{
    if (isBusy())
        return;
    emit sig_StatusDataInfo(strViewInfo() + " ");
}

void ModeResultView::slotViewNodeComp()
{
    flushPendingRows();
    const int comp = IniMng::getInt(VIEW_NODE_COMP);
    const bool inverse = IniMng::getBool(VIEW_NODE_COMP_INV_ORDER);
    setTableSortingDisable();
    for (int r = 0; r < pModel->rowCount(); ++r) {
        const PairRow &row = pModel->pairAt(r);
        if (swapSides(comp, inverse, {row.strPath[0], row.nLevel[0]}, {row.strPath[1], row.nLevel[1]}))
            pModel->swapSidesAt(r);
    }
    setTableSortingEnable();
}

void ModeResultView::slotViewNodeName()
{
    setTableSortingDisable();
    applyNameDisplay();
    setTableSortingEnable();
}

void ModeResultView::updateNodeRows(const QList<Node *> *nodes)
{
    flushPendingRows();
    QList<Node *> items = nodes ? *nodes : pModel->shownNodes();
    setTableSortingDisable();
    applyNameDisplay();
    bool moved = false;
    for (int i = items.size() - 1; i >= 0; --i) {
        Node *n = items.at(i);
        if (!pData->holdsNode(n, 0)) {
            dropRowsOf(n);
            items.removeAt(i);
            continue;
        }
        const std::unique_ptr<Node> copy = copyOf(n);
        const QList<int> rows = pModel->rowsOf(n);
        if (!rows.isEmpty()) {
            const PairRow &row = pModel->pairAt(rows.first());
            const QString shown = row.strPath[row.pNode[0] == n ? 0 : 1];
            if (shown != copy->strPath) {
                // Pictures are kept by path: the item's new path may hold a
                // picture of what was there before (an exchange of names).
                pModel->dropThumbnail(shown);
                pModel->dropThumbnail(copy->strPath);
                moved = true;
            }
        }
        pModel->setNodeInfo(n, copy->strPath, copy->cLevel);
    }
    flushPendingRows();
    const SetType set = IniMng::getInt(COMP_TYPE) == 2 ? SetQ : SetS;
    setEdgeLevelCells(nodes ? pData->edgesOfNodes(items, set) : pData->edgeList(set));
    setTableSortingEnable();
    if (moved)
        slotTableVScrollValueChanged(0);
}

void ModeResultView::setEdgeLevelCells(const QList<Edge *> &edges)
{
    for (Edge *e : edges) {
        QList<Node *> two;
        pData->nodesOfEdge(e, two);
        if (two.size() != 2)
            continue;
        const int row = pModel->rowOfPair(two.at(0), two.at(1));
        if (row >= 0)
            pModel->setEdgeLevel(row, e->cLevel);
    }
}

void ModeResultView::on_table_cellDoubleClicked(int row, int)
{
    if (isBusy() || row < 0 || row >= pModel->rowCount())
        return;
    const PairRow pair = pModel->pairAt(row);
    if (!pData->holdsNode(pair.pNode[0], 0) || !pData->holdsNode(pair.pNode[1], 0))
        return;
    for (int side = 0; side < 2; ++side)
        if (!QFileInfo::exists(copyOf(pair.pNode[side])->strPath)) {
            requestNodeDelete(pair.pNode[side]);
            return;
        }
    lViewerNodes = {pair.pNode[0], pair.pNode[1]};
    nViewerRow = pModel->rowOfPair(pair.pNode[0], pair.pNode[1]);
    if (actViewer->isCheckable())
        actViewer->setChecked(true);
    showViewerPair(copyOf(pair.pNode[0])->strPath, copyOf(pair.pNode[1])->strPath);
}

void ModeResultView::showNextShowableRow(int start, bool clamp)
{
    // A local index: dropping an item of the shown pair resets nViewerRow.
    int r = start;
    flushPendingRows();
    while (pModel->rowCount() > 0 && r >= 0) {
        if (r >= pModel->rowCount()) {
            if (!clamp)
                break;
            r = pModel->rowCount() - 1;
        }
        const PairRow row = pModel->pairAt(r);
        Node *gone = nullptr;
        for (int side = 0; side < 2 && !gone; ++side)
            if (!pData->holdsNode(row.pNode[side], 0) || !QFileInfo::exists(copyOf(row.pNode[side])->strPath))
                gone = row.pNode[side];
        if (!gone) {
            if (!walkAccepts(row))
                break;
            const QModelIndex sim = pModel->index(r, COL_SIM);
            table()->setCurrentIndex(QModelIndex());
            table()->selectionModel()->setCurrentIndex(
                sim, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            table()->scrollTo(sim);
            on_table_cellDoubleClicked(r, 0);
            return;
        }
        // The item leaves with its rows (no command: its file is gone), and
        // the next row moves up into this index.
        const int before = pModel->rowCount();
        if (pData->holdsNode(gone, 0))
            requestNodeDelete(gone);
        else
            dropRowsOf(gone);
        flushPendingRows();
        if (pModel->rowCount() >= before)
            break;
    }
    nViewerRow = -1;
}

void ModeResultView::deleteAndShowNext(Node *n)
{
    flushPendingRows();
    const int row = nViewerRow;
    int above = 0;
    for (int r : pModel->rowsOf(n))
        above += r < row ? 1 : 0;
    const int before = pModel->rowCount();
    requestNodeDelete(n);
    flushPendingRows();
    lViewerNodes.clear();
    if (row < 0)
        return;
    // When the delete failed the rows are still there and the same pair is
    // shown again.
    showNextShowableRow(pModel->rowCount() < before ? row - above : row, true);
}
