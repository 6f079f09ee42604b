// The rows of the byte file view: which pairs get one, which file is side A,
// how rows follow changed pairs and removed items, and the full review.
#include "views/FrmBinFileResultBase.h"

#include "app/IniMng.h"
#include "core/Edge.h"
#include "core/NodeBinFile.h"
#include "views/PairRules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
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

void FrmBinFileResultBase::applyNameDisplay()
{
    pModel->setNameDisplay(IniMng::getInt(VIEW_NODE_NAME), data.dirBase());
}

bool FrmBinFileResultBase::makeRow(Edge *e, const PairFilterSettings &f, bool review, PairRow *out)
{
    QList<Node *> nodes;
    data.nodesOfEdge(e, nodes);
    if (nodes.size() != 2)
        return false;
    NodeBinFile a, b;
    data.copyNode(nodes.at(0), &a);
    data.copyNode(nodes.at(1), &b);
    if (a.strPath == b.strPath) {
        // In a review a vanished second file leaves the collection.
        if (review && !QFileInfo::exists(b.strPath))
            requestNodeDelete(nodes.at(1));
        return false;
    }
    if (!passesNodeLevelFilter(f.nNodeFilter, f.nNodeFilterVal, a.cLevel, b.cLevel))
        return false;
    const QByteArray text = data.pairText(e);
    const int level = e->cLevel;
    if (!passesEdgeLevelFilter(f.nEdgeFilter, f.nEdgeFilterVal, level))
        return false;
    if (!review && !passesSimKindOnAdd(f.nSimType, text))
        return false;
    int ia = 0, ib = 1;
    if (swapSides(f.nNodeComp, f.bCompInverse, {a.strPath, a.cLevel}, {b.strPath, b.cLevel}))
        std::swap(ia, ib);
    const NodeBinFile *side[2] = {ia == 0 ? &a : &b, ia == 0 ? &b : &a};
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

void FrmBinFileResultBase::addEdge_unlock(Edge *e, const PairFilterSettings &f)
{
    if (f.limitReached(pModel->rowCount() + lPendingRows.size()))
        return;
    // makeRow asks for the pair's two items: a pair the collection no
    // longer holds has none and gets no row.
    PairRow row;
    if (makeRow(e, f, false, &row))
        lPendingRows.append(row);
}

void FrmBinFileResultBase::flushPendingRows() { flushPending(-1, kSliceRows); }

void FrmBinFileResultBase::flushSlice() { flushPending(kTurnMs, kSliceRows); }

bool FrmBinFileResultBase::flushPending(int budgetMs, int sliceRows)
{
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
    // Added first, then removed: a removal that came after a pair of the
    // item also takes that pair's row (rows still waiting went at once).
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
    if (!sPendingDelete.isEmpty()) {
        const bool thumb = bThumb;
        bThumb = false;
        pModel->removeRowsOf(sPendingDelete);
        sPendingDelete.clear();
        bThumb = thumb;
    }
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

void FrmBinFileResultBase::slotAddNewEdge(Edge *e)
{
    lPendingEdges.append(e);
    if (!tFlush.isActive())
        tFlush.start(kFlushMs);
}

void FrmBinFileResultBase::slotUpdateEdge(Edge *e)
{
    QList<Node *> nodes;
    data.nodesOfEdge(e, nodes);
    if (nodes.size() != 2)
        return;
    flushPendingRows();
    const int row = pModel->rowOfPair(nodes.at(0), nodes.at(1));
    if (row < 0)
        return;
    pModel->setPairInfo(row, data.pairText(e), e->cLevel);
}

void FrmBinFileResultBase::dropRowsOf(Node *n)
{
    if (n == nullptr)
        return;
    for (int i = lPendingRows.size() - 1; i >= 0; --i)
        if (lPendingRows.at(i).pNode[0] == n || lPendingRows.at(i).pNode[1] == n)
            lPendingRows.removeAt(i);
    if (lViewerNodes.contains(n)) {
        lViewerNodes.clear();
        nViewerRow = -1;
    }
    if (pModel->showsNode(n)) {
        sPendingDelete.insert(n);
        if (!tFlush.isActive())
            tFlush.start(kFlushMs);
    }
}

void FrmBinFileResultBase::slotDeleteNode(Node *n) { dropRowsOf(n); }

void FrmBinFileResultBase::slotUpdateEdgeView(Node *a, Node *b)
{
    flushPendingRows();
    const int row = pModel->rowOfPair(a, b);
    if (row < 0)
        return;
    if (!data.compareKeys(a, b).isEmpty())
        return;
    pModel->removeRowAt(row);
    data.removeEdgeBetween(a, b);
}

void FrmBinFileResultBase::requestNodeDelete(Node *n)
{
    // Only the branch of a file that is gone: the undoable delete of an
    // existing file belongs to the edit commands.
    NodeBinFile copy;
    data.copyNode(n, &copy);
    if (QFileInfo::exists(copy.strPath))
        return;
    dropRowsOf(n);
    flushPendingRows();
    data.removeNode(n);
    data.retireNode(n);
    updateAlwaysDataInfo();
}

void FrmBinFileResultBase::slotReView()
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
        data.edgeRangeOfKind(f.nSimType, set, begin, end);
        // A copy of the list taken under the collection's lock: a running
        // search may add to it meanwhile. Pairs are freed on this thread only.
        const QList<Edge *> edges = data.edgeList(set == 1 ? SetS : SetQ);
        QSet<QPair<Node *, Node *>> shown;
        for (int i = begin; i < end && i < edges.size(); ++i) {
            Edge *e = edges.at(i);
            const QByteArray text = data.pairText(e);
            if (text.isEmpty())
                continue;
            if ((f.nSimType == 6 && !text.startsWith("1:1")) || (f.nSimType == 7 && !text.startsWith("1:0")))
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
        if (!data.holdsNode(rows.at(i).pNode[0], 0) || !data.holdsNode(rows.at(i).pNode[1], 0))
            rows.removeAt(i);
    pModel->appendRows(rows);
    if (sorting) {
        t->horizontalHeader()->setSortIndicator(section, order);
        t->setSortingEnabled(true);
    }
    flushPendingRows();
    data.freeRetired();
    slotTableVScrollValueChanged(0);
    slotViewResizeRC(false);
    QApplication::restoreOverrideCursor();
    slotViewInfo();
    updateAlwaysDataInfo();
}

QString FrmBinFileResultBase::strViewInfo()
{
    const int type = IniMng::getInt(COMP_TYPE);
    const int rows = pModel->rowCount() + lPendingRows.size();
    if (type == 1)
        return tr("N:%1 / E:%2 / V:%3")
            .arg(data.nodeCount(SetS))
            .arg(data.edgeCount(SetS))
            .arg(rows);
    if (type == 2)
        return tr("N:%1 / N:%2 / E:%3 / V:%4")
            .arg(data.nodeCount(SetS))
            .arg(data.nodeCount(SetQ))
            .arg(data.edgeCount(SetQ))
            .arg(rows);
    return QString();
}

void FrmBinFileResultBase::slotViewInfo() { emit sig_StatusMessage(strViewInfo()); }

void FrmBinFileResultBase::updateAlwaysDataInfo()
{
    if (isBusy())
        return;
    emit sig_StatusDataInfo(strViewInfo() + " ");
}

void FrmBinFileResultBase::slotViewNodeComp()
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

void FrmBinFileResultBase::slotViewNodeName()
{
    setTableSortingDisable();
    applyNameDisplay();
    setTableSortingEnable();
}

void FrmBinFileResultBase::updateNodeRows(const QList<Node *> *nodes)
{
    flushPendingRows();
    QList<Node *> items = nodes ? *nodes : pModel->shownNodes();
    setTableSortingDisable();
    applyNameDisplay();
    for (int i = items.size() - 1; i >= 0; --i) {
        Node *n = items.at(i);
        if (!data.holdsNode(n, 0)) {
            dropRowsOf(n);
            items.removeAt(i);
            continue;
        }
        NodeBinFile copy;
        data.copyNode(n, &copy);
        pModel->setNodeInfo(n, copy.strPath, copy.cLevel);
    }
    flushPendingRows();
    const SetType set = IniMng::getInt(COMP_TYPE) == 2 ? SetQ : SetS;
    const QList<Edge *> edges = nodes ? data.edgesOfNodes(items, set) : data.edgeList(set);
    for (Edge *e : edges) {
        QList<Node *> two;
        data.nodesOfEdge(e, two);
        if (two.size() != 2)
            continue;
        const int row = pModel->rowOfPair(two.at(0), two.at(1));
        if (row >= 0)
            pModel->setEdgeLevel(row, e->cLevel);
    }
    setTableSortingEnable();
}

void FrmBinFileResultBase::on_table_cellDoubleClicked(int row, int)
{
    if (isBusy() || row < 0 || row >= pModel->rowCount())
        return;
    const PairRow pair = pModel->pairAt(row);
    if (!data.holdsNode(pair.pNode[0], 0) || !data.holdsNode(pair.pNode[1], 0))
        return;
    NodeBinFile a, b;
    data.copyNode(pair.pNode[0], &a);
    data.copyNode(pair.pNode[1], &b);
    if (!QFileInfo::exists(a.strPath)) {
        requestNodeDelete(pair.pNode[0]);
        return;
    }
    if (!QFileInfo::exists(b.strPath)) {
        requestNodeDelete(pair.pNode[1]);
        return;
    }
    lViewerNodes = {pair.pNode[0], pair.pNode[1]};
    nViewerRow = pModel->rowOfPair(pair.pNode[0], pair.pNode[1]);
    actDlgImageViewer->setChecked(true);
}
