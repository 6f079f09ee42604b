// The single-file views and the shared image viewer: showing a row's pair,
// the viewer's delete and level requests and the walk to the next row.
//
// The viewer is shared by every view and file-view dialog: a request is
// taken only while the viewer still shows the files of the pair this view
// put into it (lViewerNodes, emptied when one of its items leaves); the
// viewer forgets its pictures when hidden, so the check comes first.
#include "views/FileResultView.h"

#include "app/AuxPath.h"
#include "bin/DataBinFile.h"
#include "color/DataColorFile.h"
#include "localfeature/DataOpenCVFile.h"
#include "core/Edge.h"
#include "dialogs/DlgImageViewer.h"
#include "views/bin/BinResultView.h"
#include "views/color/ColorResultView.h"
#include "views/localfeature/OpenCVResultView.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>

#include <utility>

template <class Family, class FileData>
void FileResultView<Family, FileData>::showViewerPair(const QString &pathA, const QString &pathB)
{
    DlgImageViewer *viewer = DlgImageViewer::instance();
    // A view on screen is the window's current one, also after File > Clear
    // hid its windows and let go of the viewer: it takes the viewer back
    // with its pair. A view off screen gets no requests, so the viewer then
    // offers no buttons for them.
    if (this->isVisible())
        connectViewer();
    viewer->setCommandButtonsEnabled(bViewerConnected);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::connectViewer()
{
    if (bViewerConnected)
        return;
    bViewerConnected = true;
    DlgImageViewer *viewer = DlgImageViewer::instance();
    this->connect(viewer, &DlgImageViewer::sigDeleteFile, this, &FileResultView::slotIVDeleteFile);
    this->connect(viewer, &DlgImageViewer::sigEdgeLvUp, this, &FileResultView::slotIVEdgeLvUp);
    this->connect(viewer, &DlgImageViewer::sigEdgeLvDown, this, &FileResultView::slotIVEdgeLvDown);
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::viewerPairRenamed()
{
    if (this->lViewerNodes.size() != 2 || !DlgImageViewer::instance()->isVisible())
        return;
    showViewerPair(this->copyOf(this->lViewerNodes.at(0))->strPath, this->copyOf(this->lViewerNodes.at(1))->strPath);
}

template <class Family, class FileData>
bool FileResultView<Family, FileData>::viewerShown() const
{
    return DlgImageViewer::instance()->isVisible();
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::slotPopupDlgImageViewer()
{
    if (!this->viewerAction()->isChecked()) {
        DlgImageViewer::instance()->hide();
        return;
    }
    this->flushPendingRows();
    if (this->pModel->rowCount() == 0)
        return;
    const QModelIndex current = this->table()->currentIndex();
    this->on_table_cellDoubleClicked(current.isValid() ? current.row() : 0, 0);
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::slotWindowImageView()
{
    DlgImageViewer *viewer = DlgImageViewer::instance();
    if (!viewer->isVisible())
        return;
    viewer->raise();
    viewer->activateWindow();
}

template <class Family, class FileData>
bool FileResultView<Family, FileData>::viewerShowsOwnPair() const
{
    if (this->lViewerNodes.size() != 2)
        return false;
    const DlgImageViewer *viewer = DlgImageViewer::instance();
    for (int side = 0; side < 2; ++side) {
        Node *n = this->lViewerNodes.at(side);
        if (!fileData()->holdsNode(n, 0) || viewer->isZipImage(side))
            return false;
        if (viewer->imagePath(side) != this->copyOf(n)->strPath)
            return false;
    }
    return true;
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::slotIVDeleteFile(int side)
{
    // Not this view's pair: the request is another receiver's.
    if (this->isBusy() || side < 0 || side > 1 || !viewerShowsOwnPair())
        return;
    DlgImageViewer::instance()->hide();
    this->deleteAndShowNext(this->lViewerNodes.at(side));
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::stepViewerEdgeLevel(int step)
{
    if (this->isBusy() || !viewerShowsOwnPair())
        return;
    DlgImageViewer::instance()->hide();
    Node *a = this->lViewerNodes.at(0);
    Node *b = this->lViewerNodes.at(1);
    if (Edge *e = fileData()->findEdge(a, b))
        this->changeEdgeLevels({e}, true, step, 0);
    // The row is found again by its items: a table sorted by level may
    // have moved it.
    const int row = this->pModel->rowOfPair(a, b);
    if (row < 0) {
        this->nViewerRow = -1;
        return;
    }
    this->showNextShowableRow(row + 1, false);
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::slotIVEdgeLvUp() { stepViewerEdgeLevel(+1); }

template <class Family, class FileData>
void FileResultView<Family, FileData>::slotIVEdgeLvDown() { stepViewerEdgeLevel(-1); }

template <class Family, class FileData>
void FileResultView<Family, FileData>::showSubWindow()
{
    DlgImageViewer *viewer = DlgImageViewer::instance();
    connectViewer();
    viewer->setCommandButtonsEnabled(true);
    // The viewer forgot its pictures when it was hidden: it comes back with
    // this view's pair, or stays hidden once that pair is gone (File > Clear,
    // a load), rather than show an empty pair whose buttons reach nothing.
    if (!std::exchange(bViewerWasVisible, false) || this->lViewerNodes.size() != 2)
        return;
    Node *a = this->lViewerNodes.at(0);
    Node *b = this->lViewerNodes.at(1);
    if (fileData()->holdsNode(a, 0) && fileData()->holdsNode(b, 0))
        showViewerPair(this->copyOf(a)->strPath, this->copyOf(b)->strPath);
}

template <class Family, class FileData>
void FileResultView<Family, FileData>::hideSubWindow()
{
    DlgImageViewer *viewer = DlgImageViewer::instance();
    bViewerWasVisible = viewer->isVisible();
    if (bViewerWasVisible)
        viewer->hide();
    if (bViewerConnected) {
        bViewerConnected = false;
        this->disconnect(viewer, nullptr, this, nullptr);
    }
}


// The members above for the three instances (the class itself is instantiated
// with the edits, FileResultEdit.cpp).
#define KIVO_FILE_VIEWER_MEMBERS(...)                                                          \
    template void FileResultView<__VA_ARGS__>::showViewerPair(const QString &, const QString &); \
    template void FileResultView<__VA_ARGS__>::connectViewer();                                 \
    template void FileResultView<__VA_ARGS__>::viewerPairRenamed();                             \
    template bool FileResultView<__VA_ARGS__>::viewerShown() const;                            \
    template void FileResultView<__VA_ARGS__>::slotPopupDlgImageViewer();                       \
    template void FileResultView<__VA_ARGS__>::slotWindowImageView();                           \
    template bool FileResultView<__VA_ARGS__>::viewerShowsOwnPair() const;                      \
    template void FileResultView<__VA_ARGS__>::slotIVDeleteFile(int);                           \
    template void FileResultView<__VA_ARGS__>::stepViewerEdgeLevel(int);                        \
    template void FileResultView<__VA_ARGS__>::slotIVEdgeLvUp();                                \
    template void FileResultView<__VA_ARGS__>::slotIVEdgeLvDown();                              \
    template void FileResultView<__VA_ARGS__>::showSubWindow();                                 \
    template void FileResultView<__VA_ARGS__>::hideSubWindow();
KIVO_FILE_VIEWER_MEMBERS(BinResultView, DataBinFile)
KIVO_FILE_VIEWER_MEMBERS(ColorResultView, DataColorFile)
KIVO_FILE_VIEWER_MEMBERS(OpenCVResultView, DataOpenCVFile)
#undef KIVO_FILE_VIEWER_MEMBERS
