// Thumbnails, the shared image viewer and the double-click view modes of the
// folder file views.
#include "fileview/FileViewDialog.h"

#include "app/IniMng.h"
#include "app/ThumbnailSize.h"
#include "dialogs/DlgImageViewer.h"
#include "fileview/DFVBTableWidget.h"
#include "tableview/ThreadFrmImage.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QThread>

void FileViewDialog::slotPopupViewThumb(bool on)
{
    bViewThumb = on;
    for (DFVBTableWidget *t : {tableA, tableB}) {
        if (on) {
            t->horizontalHeader()->show();
            t->setColumnHidden(ColThumb, false);
        } else {
            t->setColumnHidden(ColThumb, true);
            // The header also serves the file details, so it goes only when those are off too.
            if (!actFileInfoDetail->isChecked())
                t->horizontalHeader()->hide();
        }
    }
    // Needed when switching off as well: the cells are replaced by empty ones, which drops the
    // icons, and no new pictures are requested because bViewThumb is already false.
    slotReThumb();
}

// Starts the thumbnails afresh. setItem deletes the old cell, so the null-icon test in
// slotTableVScrollValueChanged holds again and the visible rows are requested anew.
void FileViewDialog::slotReThumb()
{
    for (DFVBTableWidget *t : {tableA, tableB}) {
        for (int row = 0; row < t->rowCount(); ++row)
            t->setItem(row, ColThumb, new QTableWidgetItem());
        // Row heights must be settled before the scroll slot runs, as it finds the visible rows
        // with rowAt.
        t->resizeRowsToContents();
    }
    slotTableVScrollValueChanged(0);
    tableA->resizeColumnToContents(ColThumb);
    tableB->resizeColumnToContents(ColThumb);
}

// Hands a regular file to the loader thread and skips folders and vanished files. row must be a
// valid index of the side's names. The picture comes back through slotTrFrmImageSetImage.
void FileViewDialog::requestThumb(int side, int row)
{
    const QString path = dirOf(side) + QLatin1Char('/') + namesOf(side).at(row);
    if (QFileInfo(path).isFile())
        getThreadFrmImage()->addPath(path);
}

// Requests pictures for the rows on screen. The argument is ignored, so other methods pass 0 to
// refresh. A row is asked for again at each scroll until its icon is set.
void FileViewDialog::slotTableVScrollValueChanged(int)
{
    if (!bViewThumb)
        return;
    for (int side = 0; side < 2; ++side) {
        if (dirOf(side).isEmpty()) // emptied: the rows name no folder
            continue;
        DFVBTableWidget *t = tableOf(side);
        // The table can have more rows than there are names, and requestThumb reads the names with
        // at().
        const int rows = qMin(t->rowCount(), int(namesOf(side).size()));
        int first = t->rowAt(0);
        if (first < 0)
            first = 0;
        // rowAt gives -1 below the last row, as in a table that is not filled; the last row is
        // taken then. Without rows, last becomes -1 and the loop does not run.
        int last = t->rowAt(t->height());
        if (last < 0 || last >= rows)
            last = rows - 1;
        for (int row = first; row <= last; ++row) {
            QTableWidgetItem *thumb = t->item(row, ColThumb);
            if (!thumb) {
                thumb = new QTableWidgetItem();
                t->setItem(row, ColThumb, thumb);
            }
            if (thumb->icon().isNull())
                requestThumb(side, row);
        }
    }
}

// Creates and starts the loader on first need. Once stopThreadFrmImage has cleared the pointer,
// the next call makes a new one with the current sizeThumb.
ThreadFrmImage *FileViewDialog::getThreadFrmImage()
{
    if (!pThreadFrmImage) {
        pThreadFrmImage = new ThreadFrmImage(sizeThumb.width(), sizeThumb.height());
        // Connected before start, so no early picture is missed.
        connect(pThreadFrmImage, &QThread::finished, this, &FileViewDialog::slotTrFrmImageEnd);
        connect(pThreadFrmImage, &ThreadFrmImage::sig_image, this,
                &FileViewDialog::slotTrFrmImageSetImage);
        pThreadFrmImage->start(QThread::InheritPriority);
    }
    return pThreadFrmImage;
}

void FileViewDialog::stopThreadFrmImage()
{
    if (!pThreadFrmImage)
        return;
    // Disconnected before the wait: a finished signal emitted meanwhile would be queued and later
    // stop the loader created next.
    disconnect(pThreadFrmImage, nullptr, this, nullptr);
    pThreadFrmImage->slotStop();
    // The thread must have ended before the delete, since destroying a running QThread aborts the
    // program.
    pThreadFrmImage->wait();
    delete pThreadFrmImage;
    pThreadFrmImage = nullptr;
}

void FileViewDialog::slotTrFrmImageEnd()
{
    QMutexLocker lock(&mutex);
    stopThreadFrmImage();
}

// Finds the row by name, not by number, so a late picture still lands on its file after the rows
// changed order. A picture from a folder no longer shown fails the prefix test and is dropped.
void FileViewDialog::slotTrFrmImageSetImage(QString key, QImage image)
{
    QMutexLocker lock(&mutex);
    // Every side the key lies under: when one folder lies inside the other
    // (A and A/sub), a file of the inner one is a row of either table.
    for (int side = 0; side < 2; ++side) {
        // The slash keeps "/a/b" from matching files of "/a/bc". An empty folder would give the
        // prefix "/", which fits any absolute Unix path, hence the test for it below.
        const QString prefix = dirOf(side) + QLatin1Char('/');
        if (dirOf(side).isEmpty() || !key.startsWith(prefix))
            continue;
        DFVBTableWidget *t = tableOf(side);
        for (QTableWidgetItem *item : t->findItems(key.mid(prefix.size()), Qt::MatchExactly)) {
            // findItems searches all columns, and the Another column can hold the same name.
            if (item->column() != ColName)
                continue;
            QTableWidgetItem *thumb = t->item(item->row(), ColThumb);
            if (!thumb) {
                thumb = new QTableWidgetItem();
                t->setItem(item->row(), ColThumb, thumb);
            }
            if (thumb->icon().isNull())
                thumb->setIcon(QIcon(QPixmap::fromImage(image)));
            t->resizeRowToContents(item->row());
        }
    }
}

void FileViewDialog::slotViewThumbSize(QAction *action)
{
    const QSize old = sizeThumb;
    // Stays the old width when the input is cancelled or the action is none of the four.
    int n = old.width();
    if (action == actThumbSize1)
        n = IniMng::getInt(VIEW_THUMBNAIL_SIZE1);
    else if (action == actThumbSize2)
        n = IniMng::getInt(VIEW_THUMBNAIL_SIZE2);
    else if (action == actThumbSize3)
        n = IniMng::getInt(VIEW_THUMBNAIL_SIZE3);
    else if (action == actThumbSizeCustom) {
        bool ok = false;
        // bounded: a huge size would ask the loader for giant pictures
        const int v = QInputDialog::getInt(this, trText("Thumbnail Size"), trText("val="),
                                           old.width(), 16, kMaxThumbnailSize, 1, &ok);
        if (ok)
            n = v;
    }
    sizeThumb = QSize(n, n);
    tableA->setIconSize(sizeThumb);
    tableB->setIconSize(sizeThumb);
    // The loader must know the new size before the rows are requested again below.
    if (pThreadFrmImage)
        pThreadFrmImage->setSize(n, n);
    // Going from 128 to 64 keeps the loaded icons and requests only missing ones; going from 64 to
    // 128 empties the cells and loads again.
    if (old.width() >= n && old.height() >= n)
        slotTableVScrollValueChanged(0);
    else
        slotReThumb();
}

// Builds the path the viewer loads for a row. A row without a name cell falls back to row 0, and
// an empty string is returned when that has none either.
QString FileViewDialog::viewSource(int side, int row, ZipEntry *entry)
{
    *entry = ZipEntry();
    DFVBTableWidget *t = tableOf(side);
    QTableWidgetItem *item = t->item(row, ColName);
    if (!item)
        item = t->item(0, ColName);
    if (!item)
        return QString();
    return dirOf(side) + QLatin1Char('/') + item->text();
}

// Loads rows nViewRowA and nViewRowB into the viewer and records the two paths and this dialog as
// owner, which slotIVDeleteFile checks before it accepts a delete.
void FileViewDialog::showViewerPair()
{
    DlgImageViewer *viewer = DlgImageViewer::instance();
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    ZipEntry entryA, entryB;
    const QString a = viewSource(0, nViewRowA, &entryA);
    const QString b = viewSource(1, nViewRowB, &entryB);
    listViewPath = QStringList{a, b};
    s_viewerOwner = this;
    viewer->setImages(a, b, entryA, entryB);
}

// Follows the check state of the action, so code that calls it sets the state first.
void FileViewDialog::slotPopupDlgImageViewer()
{
    if (actDlgImageViewer->isChecked())
        showViewerPair();
    else
        DlgImageViewer::instance()->hide();
}

void FileViewDialog::hideDlgImageViewer()
{
    actDlgImageViewer->setChecked(false);
    slotPopupDlgImageViewer();
}

// While the action is unchecked, this opens the viewer with the stored pair of rows and ignores
// side. After that it replaces one side's picture with the file of the current row.
void FileViewDialog::popupViewFile(int side)
{
    if (!actDlgImageViewer->isChecked()) {
        actDlgImageViewer->setChecked(true);
        slotPopupDlgImageViewer();
        return;
    }
    QTableWidgetItem *cur = tableOf(side)->currentItem();
    if (!cur || cur->row() >= namesOf(side).size())
        return;
    ZipEntry entry;
    const QString source = viewSource(side, cur->row(), &entry);
    DlgImageViewer *viewer = DlgImageViewer::instance();
    if (side == 0)
        viewer->setImageA(source, entry);
    else
        viewer->setImageB(source, entry);
    // slotIVDeleteFile empties the list, and the write by index below needs two entries. A side
    // left blank matches no folder prefix there, so it cannot be deleted.
    if (listViewPath.size() != 2)
        listViewPath = QStringList{QString(), QString()};
    listViewPath[side] = source;
    s_viewerOwner = this;
}

void FileViewDialog::slotPopupViewFileA() { popupViewFile(0); }
void FileViewDialog::slotPopupViewFileB() { popupViewFile(1); }

// Picks the two rows to view from one activated row, selects them and shows the viewer. Mode 1
// takes the same row on the other side, mode 2 the row named in the Another cell; otherwise the
// other side keeps the row it had in the viewer.
void FileViewDialog::viewActIndex(int side, int row)
{
    const int other = 1 - side;
    DFVBTableWidget *own = tableOf(side);
    DFVBTableWidget *oth = tableOf(other);
    int otherRow = row;
    // References to the members, so assigning them sets what showViewerPair reads.
    int &ownView = side == 0 ? nViewRowA : nViewRowB;
    int &otherView = side == 0 ? nViewRowB : nViewRowA;
    if (nDCViewMode == 1) {
        // Row 9 against a table of 6 rows gives row 5.
        if (row >= oth->rowCount())
            otherRow = qMax(0, oth->rowCount() - 1);
        ownView = row;
        otherView = otherRow;
    } else if (nDCViewMode == 2) {
        QTableWidgetItem *another = own->item(row, ColAnother);
        // A missing cell or a name not in the other list gives -1, and pairIndexFallback then
        // chooses the row.
        otherRow = another ? int(namesOf(other).indexOf(another->text())) : -1;
        if (otherRow < 0)
            otherRow = pairIndexFallback(row, namesOf(other).size());
        ownView = row;
        otherView = otherRow;
    } else {
        ownView = row;
    }
    // NoUpdate moves the current cell without changing the selection, which is set to whole rows
    // below.
    own->setCurrentCell(row, ColName, QItemSelectionModel::NoUpdate);
    oth->setCurrentCell(otherRow, ColName, QItemSelectionModel::NoUpdate);
    own->clearSelection();
    oth->clearSelection();
    own->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, ColumnCount - 1), true);
    oth->setRangeSelected(QTableWidgetSelectionRange(otherRow, 0, otherRow, ColumnCount - 1), true);
    actDlgImageViewer->setChecked(true);
    slotPopupDlgImageViewer();
}

void FileViewDialog::slotViewActIndexA(int row, int) { viewActIndex(0, row); }
void FileViewDialog::slotViewActIndexB(int row, int) { viewActIndex(1, row); }

void FileViewDialog::slotIVDeleteFile(int side)
{
    // Only the dialog whose pair the viewer shows, for the file it shows now,
    // and only a file listed in that side's folder.
    if (s_viewerOwner != this || listViewPath.size() != 2 || side < 0 || side > 1)
        return;
    const QString stored = listViewPath.at(side);
    // Cleared before the remaining checks, so a recorded pair yields at most one delete request
    // until a picture is loaded again.
    listViewPath.clear();
    if (isArchiveSide(side) || DlgImageViewer::instance()->imagePath(side) != stored)
        return;
    const QString prefix = dirOf(side) + QLatin1Char('/');
    if (dirOf(side).isEmpty() || !stored.startsWith(prefix))
        return;
    const QString name = stored.mid(prefix.size());
    if (!namesOf(side).contains(name))
        return;
    emit sig_deleteFile(nodeOf(side), name);
}
