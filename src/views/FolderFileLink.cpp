// The folder views and their file view: opening the window on a row,
// filling it, and its answers (delete an item, pair level up or down,
// ignore, close), after which it walks on to the next row the family's walk
// accepts.
//
// The window is the view's "viewer": it shows the pair of nViewerRow
// (lViewerNodes). Its pointers come back in every request and are checked
// against the collection first; when one of its items leaves the collection
// the window is cleared.
#include "views/FolderResultView.h"

#include "bin/DataBinKeyed.h"
#include "color/DataColorDir.h"
#include "localfeature/DataOpenCVDir.h"
#include "core/NodeNames.h"
#include "dialogs/DlgImageViewer.h"
#include "fileview/FileViewDialog.h"
#include "views/bin/BinResultView.h"
#include "views/color/ColorResultView.h"
#include "views/localfeature/FrmOpenCVGroupResultBase.h"
#include "views/localfeature/OpenCVResultView.h"

#include <QFileInfo>
#include <QTableView>

// Ties one file view window to one table row at a time. The window is created and connected on
// first use, belongs to the view and is deleted with it. Opening a row sets nViewerRow, from which
// slotDlgFileViewSet selects the row, records its two items in lViewerNodes and fills the window.
// An answer from the window hides it first, then acts on the recorded pair, and all but a close go
// on to a following row. When the view leaves the screen, two flags remember which windows to
// bring back.
template <class Family, class FolderData>
FolderResultView<Family, FolderData>::~FolderResultView()
{
    delete pDlgFileView;
}

template <class Family, class FolderData>
Node *FolderResultView<Family, FolderData>::heldItem(void *item) const
{
    // Only the pair the window shows now: a pointer it kept from before may
    // name a freed item, or another item at the same address.
    Node *n = static_cast<Node *>(item);
    // The contains test compares addresses only, so a stale pointer is turned away without being
    // dereferenced. With nViewerRow at -1 no item is accepted at all.
    return n && this->nViewerRow >= 0 && this->lViewerNodes.contains(n) && folderData()->holdsNode(n, 0) ? n : nullptr;
}

// The item must still be held by the collection. The path is returned by value, so it outlives the
// temporary copy it is read from.
template <class Family, class FolderData>
QString FolderResultView<Family, FolderData>::pathOf(Node *n) const { return this->copyOf(n)->strPath; }

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotDlgFileView() { slotDlgFileView_modoless(); }

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotDlgFileView_modoless()
{
    if (this->refusedAsBusy())
        return;
    // Waiting rows go into the table first; otherwise a table whose rows are all still pending
    // would count as empty and nothing would open.
    this->flushPendingRows();
    if (this->pModel->rowCount() == 0)
        return;
    const QModelIndex current = this->table()->currentIndex();
    // Without a usable current cell the window starts on the first row.
    const int row = current.isValid() && current.row() < this->pModel->rowCount() ? current.row() : 0;
    // A new start: the kind of this row is the one the walk keeps to.
    strFileViewSim = QString::fromUtf8(this->pModel->pairAt(row).baSim);
    this->on_table_cellDoubleClicked(row, current.isValid() ? current.column() : 0);
}

// Ignores the two paths and works from nViewerRow, which must already be a valid row: pairAt is
// called on it here without a range check.
template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::showViewerPair(const QString &, const QString &)
{
    // Connecting happens only together with creation, so that reopening the window does not
    // connect the same signals again.
    if (!pDlgFileView) {
        pDlgFileView = newFileView();
        this->attachWindowKeys(pDlgFileView);
        slotDlgFileViewConnect();
    }
    strFileViewSim = QString::fromUtf8(this->pModel->pairAt(this->nViewerRow).baSim);
    this->table()->scrollTo(this->pModel->index(this->nViewerRow, COL_SIM));
    slotDlgFileViewSet();
    pDlgFileView->show();
    pDlgFileView->raise();
    pDlgFileView->activateWindow();
}

template <class Family, class FolderData>
bool FolderResultView<Family, FolderData>::viewerShown() const
{
    return pDlgFileView && pDlgFileView->isVisible();
}

// Refills the window from nViewerRow, both when a row is opened and after an edit has changed the
// rows. If there is no row, or its items cannot be shown, the window is emptied instead but not
// hidden.
template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotDlgFileViewSet()
{
    if (!pDlgFileView)
        return;
    this->flushPendingRows();
    // Rows may have gone since the window was filled: with 5 rows left, a remembered row 5 is past
    // the last index 4 and becomes -1, which empties the window just below.
    if (this->nViewerRow >= this->pModel->rowCount())
        this->nViewerRow = -1;
    if (this->nViewerRow < 0) {
        pDlgFileView->clearData();
        return;
    }
    const QModelIndex sim = this->pModel->index(this->nViewerRow, COL_SIM);
    this->table()->scrollTo(sim);
    this->table()->clearSelection();
    this->table()->selectionModel()->setCurrentIndex(sim, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const PairRow &row = this->pModel->pairAt(this->nViewerRow);
    Node *a = row.pNode[0];
    Node *b = row.pNode[1];
    // Checked before the items are copied, because a row's pointers are only usable while the
    // collection still holds both items.
    if (!folderData()->holdsNode(a, 0) || !folderData()->holdsNode(b, 0)) {
        pDlgFileView->clearData();
        return;
    }
    // From here on heldItem accepts requests for these two items. They stay recorded even if the
    // checks below empty the window.
    this->lViewerNodes = {a, b};
    const std::unique_ptr<Node> copyA = this->copyOf(a);
    const std::unique_ptr<Node> copyB = this->copyOf(b);
    const auto *namesA = dynamic_cast<const NodeNames *>(copyA.get());
    const auto *namesB = dynamic_cast<const NodeNames *>(copyB.get());
    // Both items must carry a list of file names and still exist on disk; if either one fails,
    // neither is shown.
    if (!namesA || !namesB || !QFileInfo::exists(namesA->strPath) || !QFileInfo::exists(namesB->strPath)) {
        pDlgFileView->clearData();
        return;
    }
    fillFileView({a, b}, a, b);
}

// To be called once per window: these are plain connections, so a second call would make each
// signal run its slot twice.
template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotDlgFileViewConnect()
{
    FileViewDialog *d = pDlgFileView;
    if (!d)
        return;
    // The cast selects slotRenameNode by its exact signature.
    this->connect(d, &FileViewDialog::sig_renameNode, this,
                  static_cast<void (FolderResultView::*)(void *, QString)>(&FolderResultView::slotRenameNode));
    this->connect(d, &FileViewDialog::sig_renameNodeList, this, &FolderResultView::slotRenameNodeList);
    this->connect(d, &FileViewDialog::sig_deleteFile, this, &FolderResultView::slotDeleteFile);
    this->connect(d, &FileViewDialog::sig_renameFile, this, &FolderResultView::slotRenameFile);
    this->connect(d, &FileViewDialog::sig_renameFileAll, this, &FolderResultView::slotRenameFileAll);
    this->connect(d, &FileViewDialog::sig_moveFileList, this, &FolderResultView::slotMoveFileList);
    this->connect(d, &FileViewDialog::sig_returnDeleteNode, this, &FolderResultView::slotDlgFileViewReturnDeleteNode);
    this->connect(d, &FileViewDialog::sig_returnLvUp, this, &FolderResultView::slotDlgFileViewReturnLvUp);
    this->connect(d, &FileViewDialog::sig_returnLvDown, this, &FolderResultView::slotDlgFileViewReturnLvDown);
    this->connect(d, &FileViewDialog::sig_returnIgnore, this, &FolderResultView::slotDlgFileViewReturnIgnore);
    this->connect(d, &FileViewDialog::sig_returnClose, this, &FolderResultView::slotDlgFileViewReturnClose);
}

// Cuts every connection from the window to this view; the window itself stays alive and keeps its
// contents.
template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotDlgFileViewDisConnect()
{
    if (pDlgFileView)
        this->disconnect(pDlgFileView, nullptr, this, nullptr);
}

// Empties the window only; nViewerRow and lViewerNodes are left as they are here.
template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::viewerPairLeft()
{
    if (pDlgFileView)
        pDlgFileView->clearData();
}

// Moves on without changing the pair, and also serves as the last part of a level change. The
// window is hidden even when the view is busy and the request goes no further.
template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotDlgFileViewReturnIgnore()
{
    if (pDlgFileView)
        pDlgFileView->hide();
    if (this->refusedAsBusy() || this->nViewerRow < 0)
        return;
    this->flushPendingRows();
    // The row is looked up by its items, because flushed rows or a changed level may have moved
    // it. A pair now found at row 4 continues the search at row 5; a pair no longer in the table
    // ends the walk.
    const int row = this->lViewerNodes.size() == 2 ? this->pModel->rowOfPair(this->lViewerNodes.at(0), this->lViewerNodes.at(1)) : -1;
    if (row < 0) {
        this->nViewerRow = -1;
        return;
    }
    this->showNextShowableRow(row + 1, false);
}

// Raises or lowers the level of the shown pair by step, then leaves the walk to the ignore answer.
template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::stepFileViewLevel(int step)
{
    if (pDlgFileView)
        pDlgFileView->hide();
    if (this->refusedAsBusy() || this->nViewerRow < 0 || this->lViewerNodes.size() != 2)
        return;
    Node *a = heldItem(this->lViewerNodes.at(0));
    Node *b = heldItem(this->lViewerNodes.at(1));
    if (a && b)
        if (Edge *e = folderData()->findEdge(a, b))
            this->changeEdgeLevels({e}, true, step, 0); // marks the collection modified
    // Reached even if an item is no longer held or the pair has no edge: the level then stays
    // unchanged, but the walk still goes on.
    slotDlgFileViewReturnIgnore();
}

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotDlgFileViewReturnLvUp() { stepFileViewLevel(+1); }

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotDlgFileViewReturnLvDown() { stepFileViewLevel(-1); }

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotDlgFileViewReturnDeleteNode(void *item)
{
    if (pDlgFileView)
        pDlgFileView->hide();
    Node *n = heldItem(item);
    this->flushPendingRows();
    // The item must belong to the window's pair and still appear in some row; otherwise nothing is
    // deleted and the window just stays hidden.
    if (this->refusedAsBusy() || !n || !this->pModel->showsNode(n))
        return;
    this->deleteAndShowNext(n);
}

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotDlgFileViewReturnClose()
{
    if (pDlgFileView)
        pDlgFileView->hide();
    // Forgetting the row and the pair makes heldItem refuse whatever the window may still send,
    // until another row is opened.
    this->nViewerRow = -1;
    this->lViewerNodes.clear();
}

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::showSubWindow()
{
    // Relies on the flags set by hideSubWindow; a window that was hidden at that time is not
    // brought back.
    if (bFileViewWasVisible && pDlgFileView) {
        pDlgFileView->show();
        pDlgFileView->raise();
    }
    DlgImageViewer *viewer = DlgImageViewer::instance();
    // The viewer forgot its pictures when it was hidden: the file view shows
    // its pair in it again while it still has one (not after File > Clear).
    if (bViewerWasVisible && pDlgFileView && this->nViewerRow >= 0)
        pDlgFileView->showViewerPair();
    // The flags count for one return only, so showing the view again without a hide in between
    // does not reopen windows the user has closed.
    bFileViewWasVisible = bViewerWasVisible = false;
    // The viewer's own delete and level buttons belong to the file views.
    viewer->setCommandButtonsEnabled(false);
}

template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::hideSubWindow()
{
    // Visibility has to be read before hiding, as it would be false afterwards.
    bFileViewWasVisible = pDlgFileView && pDlgFileView->isVisible();
    if (bFileViewWasVisible)
        pDlgFileView->hide();
    DlgImageViewer *viewer = DlgImageViewer::instance();
    bViewerWasVisible = viewer->isVisible();
    if (bViewerWasVisible)
        viewer->hide();
}

// Brings back a hidden window too, with the contents it has; if no row was ever opened there is no
// window, and none is created.
template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotWindowFileView()
{
    if (!pDlgFileView)
        return;
    pDlgFileView->show();
    pDlgFileView->raise();
    pDlgFileView->activateWindow();
}

// The request goes through the file view, so it does nothing until that window has been created.
template <class Family, class FolderData>
void FolderResultView<Family, FolderData>::slotWindowImageView()
{
    if (pDlgFileView)
        pDlgFileView->slotPopupDlgImageViewer();
}

// The edit members are instantiated separately by the macro list in FolderFileEdits.cpp, so
// another family has to be added there as well.
template class FolderResultView<BinResultView, DataBinKeyed>;
template class FolderResultView<ColorResultView, DataColorDir>;
template class FolderResultView<OpenCVGroupFamily, DataOpenCVGroup>;
template class FolderResultView<OpenCVResultView, DataOpenCVDir>;
