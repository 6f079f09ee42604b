// The byte file view and the shared image viewer: showing a row's pair, the
// viewer's delete and level requests and the walk to the next row; the
// property text and the explorer's folder of a file item.
//
// The viewer is shared by every view and file-view dialog: a request is
// taken only while the viewer still shows the files of the pair this view
// put into it (lViewerNodes, emptied when one of its items leaves); the
// viewer forgets its pictures when hidden, so the check comes first.
#include "views/FrmBinFileResultBase.h"

#include "app/AuxPath.h"
#include "core/Edge.h"
#include "core/NodeBinFile.h"
#include "dialogs/DlgImageViewer.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>

void FrmBinFileResultBase::showViewerPair(const QString &pathA, const QString &pathB)
{
    DlgImageViewer *viewer = DlgImageViewer::instance();
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
}

void FrmBinFileResultBase::slotPopupDlgImageViewer()
{
    if (!viewerAction()->isChecked()) {
        DlgImageViewer::instance()->hide();
        return;
    }
    flushPendingRows();
    if (pModel->rowCount() == 0)
        return;
    const QModelIndex current = table()->currentIndex();
    on_table_cellDoubleClicked(current.isValid() ? current.row() : 0, 0);
}

bool FrmBinFileResultBase::viewerShowsOwnPair() const
{
    if (lViewerNodes.size() != 2)
        return false;
    const DlgImageViewer *viewer = DlgImageViewer::instance();
    for (int side = 0; side < 2; ++side) {
        Node *n = lViewerNodes.at(side);
        if (!binData()->holdsNode(n, 0) || viewer->isZipImage(side))
            return false;
        NodeBinFile copy;
        binData()->copyNode(n, &copy);
        if (viewer->imagePath(side) != copy.strPath)
            return false;
    }
    return true;
}

void FrmBinFileResultBase::showNextShowableRow(int start, bool clamp)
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
        for (int side = 0; side < 2 && !gone; ++side) {
            NodeBinFile copy;
            binData()->copyNode(row.pNode[side], &copy);
            if (!binData()->holdsNode(row.pNode[side], 0) || !isFile(copy.strPath))
                gone = row.pNode[side];
        }
        if (!gone) {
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
        if (binData()->holdsNode(gone, 0))
            requestNodeDelete(gone);
        else
            dropRowsOf(gone);
        flushPendingRows();
        if (pModel->rowCount() >= before)
            break;
    }
    nViewerRow = -1;
}

void FrmBinFileResultBase::slotIVDeleteFile(int side)
{
    // Not this view's pair: the request is another receiver's.
    if (isBusy() || side < 0 || side > 1 || !viewerShowsOwnPair())
        return;
    DlgImageViewer::instance()->hide();
    flushPendingRows();
    Node *n = lViewerNodes.at(side);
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

void FrmBinFileResultBase::stepViewerEdgeLevel(int step)
{
    if (isBusy() || !viewerShowsOwnPair())
        return;
    DlgImageViewer::instance()->hide();
    Node *a = lViewerNodes.at(0);
    Node *b = lViewerNodes.at(1);
    if (Edge *e = binData()->findEdge(a, b)) {
        changeEdgeLevels({e}, true, step, 0);
    }
    // The row is found again by its items: a table sorted by level may
    // have moved it.
    const int row = pModel->rowOfPair(a, b);
    if (row < 0) {
        nViewerRow = -1;
        return;
    }
    showNextShowableRow(row + 1, false);
}

void FrmBinFileResultBase::slotIVEdgeLvUp() { stepViewerEdgeLevel(+1); }

void FrmBinFileResultBase::slotIVEdgeLvDown() { stepViewerEdgeLevel(-1); }

void FrmBinFileResultBase::showSubWindow()
{
    DlgImageViewer *viewer = DlgImageViewer::instance();
    if (!bViewerConnected) {
        bViewerConnected = true;
        connect(viewer, &DlgImageViewer::sigDeleteFile, this, &FrmBinFileResultBase::slotIVDeleteFile);
        connect(viewer, &DlgImageViewer::sigEdgeLvUp, this, &FrmBinFileResultBase::slotIVEdgeLvUp);
        connect(viewer, &DlgImageViewer::sigEdgeLvDown, this, &FrmBinFileResultBase::slotIVEdgeLvDown);
    }
    viewer->setCommandButtonsEnabled(true);
    if (bViewerWasVisible) {
        viewer->show();
        viewer->raise();
    }
}

void FrmBinFileResultBase::hideSubWindow()
{
    DlgImageViewer *viewer = DlgImageViewer::instance();
    bViewerWasVisible = viewer->isVisible();
    if (bViewerWasVisible)
        viewer->hide();
    if (bViewerConnected) {
        bViewerConnected = false;
        disconnect(viewer, nullptr, this, nullptr);
    }
}

QString FrmBinFileResultBase::propertyText(Node *n) const
{
    NodeBinFile copy;
    binData()->copyNode(n, &copy);
    return BinResultView::propertyText(n) + QString("\nfeature:%1").arg(QString::fromLatin1(copy.baMd5.toHex()));
}

QString FrmBinFileResultBase::explorerFolderOf(Node *n) const
{
    NodeBinFile copy;
    binData()->copyNode(n, &copy);
    return parentPath(copy.strPath);
}
