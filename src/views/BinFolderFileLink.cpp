// The byte folder and group views and their file view: opening the window on
// a row, filling it, and its answers (delete an item, pair level up or down,
// ignore, close), after which it walks on to the next row of the same match
// kind.
//
// The window is the view's "viewer": it shows the pair of nViewerRow
// (lViewerNodes). Its pointers come back in every request and are checked
// against the collection first; when one of its items leaves the collection
// the window is cleared.
#include "views/BinFolderResultView.h"

#include "app/IniMng.h"
#include "bin/DataBinKeyed.h"
#include "core/NodeNames.h"
#include "dialogs/DlgImageViewer.h"
#include "fileview/DlgFileViewBinDirFull.h"

#include <QFileInfo>
#include <QTableView>

BinFolderResultView::~BinFolderResultView()
{
    // The window is made without a parent, so the view owns it; the pointer is null if no pair was
    // ever opened.
    delete pDlgFileView;
    // No command reaches a view that is going.
    if (undoTarget(modeCode()) == this)
        setUndoTarget(modeCode(), nullptr);
}

// The cast is unchecked: a view of this class must be built over a DataBinKeyed.
DataBinKeyed *BinFolderResultView::keyed() const { return static_cast<DataBinKeyed *>(bin()); }

FileViewDialog *BinFolderResultView::newFileView() { return new DlgFileViewBinDirFull(); }

// Casts to the type newFileView makes, so a subclass that makes another window has to override
// both together.
void BinFolderResultView::fillFileView(const QList<void *> &items, const NodeNames &a,
                                       const QList<QByteArray> &md5A, const NodeNames &b,
                                       const QList<QByteArray> &md5B)
{
    // The lists passed by address belong to slotDlgFileViewSet's copies and temporaries, which are
    // gone once that call ends.
    static_cast<DlgFileViewBinDirFull *>(pDlgFileView)
        ->setData(items, a.strPath, &a.lFileNames, &md5A, b.strPath, &b.lFileNames, &md5B);
}

Node *BinFolderResultView::heldItem(void *item) const
{
    // Only the pair the window shows now: a pointer it kept from before may
    // name a freed item, or another item at the same address.
    Node *n = static_cast<Node *>(item);
    // The list test compares addresses only, so a stale pointer is turned away without being read.
    // After a close nViewerRow is -1 and every request gets null.
    return n && nViewerRow >= 0 && lViewerNodes.contains(n) && bin()->holdsNode(n, 0) ? n : nullptr;
}

// There is no null check here: callers pass an item that heldItem or the collection has just
// returned.
QString BinFolderResultView::pathOf(Node *n) const { return copyOf(n)->strPath; }

void BinFolderResultView::slotDlgFileView() { slotDlgFileView_modoless(); }

void BinFolderResultView::slotDlgFileView_modoless()
{
    if (isBusy())
        return;
    // Pending rows go in first, so that the row count and the current row below refer to the
    // finished table.
    flushPendingRows();
    if (pModel->rowCount() == 0)
        return;
    const QModelIndex current = table()->currentIndex();
    const int row = current.isValid() && current.row() < pModel->rowCount() ? current.row() : 0;
    // A new start: the kind of this row is the one the walk keeps to.
    strFileViewSim = QString::fromUtf8(pModel->pairAt(row).baSim);
    on_table_cellDoubleClicked(row, current.isValid() ? current.column() : 0);
}

void BinFolderResultView::showViewerPair(const QString &, const QString &)
{
    // Needs a valid nViewerRow, since pairAt is called on it unchecked; the two paths are not
    // used. The window is connected only when made, because connecting on each opening would run
    // every answer several times.
    if (!pDlgFileView) {
        pDlgFileView = newFileView();
        slotDlgFileViewConnect();
    }
    strFileViewSim = QString::fromUtf8(pModel->pairAt(nViewerRow).baSim);
    table()->scrollTo(pModel->index(nViewerRow, COL_SIM));
    slotDlgFileViewSet();
    pDlgFileView->show();
    pDlgFileView->raise();
    pDlgFileView->activateWindow();
}

// Also runs after edits (followItems), so it trusts neither the row number nor the items nor the
// folders on disk: whichever fails its check leaves the window cleared rather than showing an old
// pair.
void BinFolderResultView::slotDlgFileViewSet()
{
    if (!pDlgFileView)
        return;
    flushPendingRows();
    // A row number past the end, left from before rows were removed, counts as no pair.
    if (nViewerRow >= pModel->rowCount())
        nViewerRow = -1;
    if (nViewerRow < 0) {
        pDlgFileView->clearData();
        return;
    }
    const QModelIndex sim = pModel->index(nViewerRow, COL_SIM);
    table()->scrollTo(sim);
    table()->clearSelection();
    // Making the row current as well as selected lets slotDlgFileView_modoless start from it next
    // time.
    table()->selectionModel()->setCurrentIndex(sim, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const PairRow &row = pModel->pairAt(nViewerRow);
    Node *a = row.pNode[0];
    Node *b = row.pNode[1];
    if (!bin()->holdsNode(a, 0) || !bin()->holdsNode(b, 0)) {
        pDlgFileView->clearData();
        return;
    }
    // Set before the disk check, so a pair whose folder is missing can still be ignored or change
    // level, and the walk goes on from it.
    lViewerNodes = {a, b};
    const std::unique_ptr<Node> copyA = copyOf(a);
    const std::unique_ptr<Node> copyB = copyOf(b);
    const auto *namesA = dynamic_cast<const NodeNames *>(copyA.get());
    const auto *namesB = dynamic_cast<const NodeNames *>(copyB.get());
    if (!namesA || !namesB || !QFileInfo::exists(namesA->strPath) || !QFileInfo::exists(namesB->strPath)) {
        pDlgFileView->clearData();
        return;
    }
    fillFileView({a, b}, *namesA, digestsOf(a), *namesB, digestsOf(b));
}

void BinFolderResultView::slotDlgFileViewConnect()
{
    FileViewDialog *d = pDlgFileView;
    if (!d)
        return;
    // The overload is named because the base class also has a slotRenameNode, taking a Node.
    connect(d, &FileViewDialog::sig_renameNode, this, qOverload<void *, QString>(&BinFolderResultView::slotRenameNode));
    connect(d, &FileViewDialog::sig_renameNodeList, this, &BinFolderResultView::slotRenameNodeList);
    connect(d, &FileViewDialog::sig_deleteFile, this, &BinFolderResultView::slotDeleteFile);
    connect(d, &FileViewDialog::sig_renameFile, this, &BinFolderResultView::slotRenameFile);
    connect(d, &FileViewDialog::sig_renameFileAll, this, &BinFolderResultView::slotRenameFileAll);
    connect(d, &FileViewDialog::sig_moveFileList, this, &BinFolderResultView::slotMoveFileList);
    connect(d, &FileViewDialog::sig_returnDeleteNode, this, &BinFolderResultView::slotDlgFileViewReturnDeleteNode);
    connect(d, &FileViewDialog::sig_returnLvUp, this, &BinFolderResultView::slotDlgFileViewReturnLvUp);
    connect(d, &FileViewDialog::sig_returnLvDown, this, &BinFolderResultView::slotDlgFileViewReturnLvDown);
    connect(d, &FileViewDialog::sig_returnIgnore, this, &BinFolderResultView::slotDlgFileViewReturnIgnore);
    connect(d, &FileViewDialog::sig_returnClose, this, &BinFolderResultView::slotDlgFileViewReturnClose);
}

void BinFolderResultView::slotDlgFileViewDisConnect()
{
    // Null for signal and slot drops every connection from the window to this view, but none to
    // other receivers.
    if (pDlgFileView)
        disconnect(pDlgFileView, nullptr, this, nullptr);
}

bool BinFolderResultView::walkAccepts(const PairRow &row)
{
    if (!IniMng::getBool(HIDE_FILE_VIEW_DIFF_SIM_VAL))
        return true;
    // Within one kind: "1:1:1", "1:1:0", "1:0", "0:1", "0:0".
    const QString prev = strFileViewSim;
    // Three characters tell "1:0", "0:1" and "0:0" apart, but "1:1:1" and "1:1:0" share "1:1" and
    // need five. From "1:1:1" a "1:1:0" row passes the first test and fails the last; from "1:0"
    // another "1:0" row is accepted at once.
    const QString next = QString::fromUtf8(row.baSim);
    if (prev.left(3) != next.left(3))
        return false;
    return !next.startsWith(QLatin1String("1:1")) || prev.left(5) == next.left(5);
}

void BinFolderResultView::viewerPairLeft()
{
    if (pDlgFileView)
        pDlgFileView->clearData();
}

void BinFolderResultView::slotDlgFileViewReturnIgnore()
{
    if (pDlgFileView)
        pDlgFileView->hide();
    if (isBusy() || nViewerRow < 0)
        return;
    flushPendingRows();
    // The row is looked up by its pair, since the flush or a level change may have moved or
    // removed it. With the pair now at row 7 the search starts at 8; with no row left the walk
    // ends.
    const int row = lViewerNodes.size() == 2 ? pModel->rowOfPair(lViewerNodes.at(0), lViewerNodes.at(1)) : -1;
    if (row < 0) {
        nViewerRow = -1;
        return;
    }
    showNextShowableRow(row + 1, false);
}

// Shared by level up (+1) and down (-1). The walk goes on even if the pair has no edge to change.
void BinFolderResultView::stepFileViewLevel(int step)
{
    if (pDlgFileView)
        pDlgFileView->hide();
    if (isBusy() || nViewerRow < 0 || lViewerNodes.size() != 2)
        return;
    Node *a = heldItem(lViewerNodes.at(0));
    Node *b = heldItem(lViewerNodes.at(1));
    if (a && b)
        if (Edge *e = bin()->findEdge(a, b))
            changeEdgeLevels({e}, true, step, 0); // marks the collection modified
    slotDlgFileViewReturnIgnore();
}

void BinFolderResultView::slotDlgFileViewReturnLvUp() { stepFileViewLevel(+1); }

void BinFolderResultView::slotDlgFileViewReturnLvDown() { stepFileViewLevel(-1); }

void BinFolderResultView::slotDlgFileViewReturnDeleteNode(void *item)
{
    if (pDlgFileView)
        pDlgFileView->hide();
    Node *n = heldItem(item);
    flushPendingRows();
    // Asked after the flush, as an item can still be in the collection while no row shows it.
    if (isBusy() || !n || !pModel->showsNode(n))
        return;
    deleteAndShowNext(n);
}

void BinFolderResultView::slotDlgFileViewReturnClose()
{
    if (pDlgFileView)
        pDlgFileView->hide();
    // With the row at -1 and the list empty, a late request from the hidden window finds no item,
    // and followItems has no pair to follow.
    nViewerRow = -1;
    lViewerNodes.clear();
}

void BinFolderResultView::showSubWindow()
{
    if (bFileViewWasVisible && pDlgFileView) {
        pDlgFileView->show();
        pDlgFileView->raise();
    }
    DlgImageViewer *viewer = DlgImageViewer::instance();
    if (bViewerWasVisible) {
        viewer->show();
        viewer->raise();
    }
    // Reset so that another show without a hide before it does not reopen windows the user has
    // closed since.
    bFileViewWasVisible = bViewerWasVisible = false;
    // The viewer's own delete and level buttons belong to the file views.
    viewer->setCommandButtonsEnabled(false);
}

// Records what was open for showSubWindow to bring back. Two hides in a row would lose that, as
// the second finds both windows already hidden.
void BinFolderResultView::hideSubWindow()
{
    bFileViewWasVisible = pDlgFileView && pDlgFileView->isVisible();
    if (bFileViewWasVisible)
        pDlgFileView->hide();
    DlgImageViewer *viewer = DlgImageViewer::instance();
    bViewerWasVisible = viewer->isVisible();
    if (bViewerWasVisible)
        viewer->hide();
}

// Brings the window back with what it last held; unlike showViewerPair it neither makes nor
// refills it.
void BinFolderResultView::slotWindowFileView()
{
    if (!pDlgFileView)
        return;
    pDlgFileView->show();
    pDlgFileView->raise();
    pDlgFileView->activateWindow();
}

void BinFolderResultView::slotWindowImageView()
{
    // The image viewer is opened through the file view, so nothing happens until a pair has been
    // opened once.
    if (pDlgFileView)
        pDlgFileView->slotPopupDlgImageViewer();
}
