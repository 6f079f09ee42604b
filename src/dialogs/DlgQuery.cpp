/*
 * Keeps a list of image paths and a table in step and hands chosen paths on for a search. The file
 * dialog and drops both lead to addFile(), which extends listPath and the table together, and
 * removeFile() shortens both. Other methods use a table row as an index into listPath, so neither
 * may be changed alone. Thumbnails take a detour: requestThumbnail() gives a path to the loader,
 * and setThumbnail() finds the row again by that path when the picture arrives. Geometry and
 * header state are restored on showing and saved on hiding.
 */
#include "dialogs/DlgQuery.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "dialogs/WindowGeometry.h"
#include "tableview/TableState.h"
#include "tableview/ThreadFrmImage.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QSet>
#include <QUrl>

namespace {

// The order must match the header texts in setupTable(), and ColumnCount has to stay last because
// it serves as the number of columns.
enum Column { ColThumb, ColName, ColPath, ColumnCount };

const GeometryKeys kGeometry{DLG_QUERY_X, DLG_QUERY_Y, DLG_QUERY_W, DLG_QUERY_H};

} // namespace

DlgQuery *DlgQuery::s_instance = nullptr;

DlgQuery *DlgQuery::instance()
{
    if (!s_instance)
        s_instance = new DlgQuery();
    return s_instance;
}

// A later instance() call makes a new dialog with an empty list. Without a dialog this does
// nothing, as deleting null is harmless.
void DlgQuery::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

DlgQuery::DlgQuery(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    askFiles = [](QWidget *owner, const QString &caption, const QString &filter) {
        return QFileDialog::getOpenFileNames(owner, caption, QString(), filter);
    };
    setupTable();
}

// The loader has no parent that would delete it, so it is stopped here. Clearing s_instance covers
// a deletion that does not come through destroyInstance(); instance() would otherwise return a
// dangling pointer.
DlgQuery::~DlgQuery()
{
    stopThumbnails();
    if (s_instance == this)
        s_instance = nullptr;
}

void DlgQuery::setupTable()
{
    QTableWidget *t = ui.table;
    t->clear();
    t->setColumnCount(ColumnCount);
    const QString headers[] = {tr("Thumb"), tr("Name"), tr("Path")};
    for (int c = 0; c < ColumnCount; ++c)
        t->setHorizontalHeaderItem(c, new QTableWidgetItem(headers[c]));
    t->setAlternatingRowColors(true);
    // Sorting would move rows without moving the entries of listPath, and selectedPaths() and
    // requestThumbnail() would then pick the wrong paths.
    t->setSortingEnabled(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setSectionsMovable(true);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->setVisible(true);

    const bool thumb = IniMng::getBool(DLG_QUERY_THUMB);
    // The box's slot stores the value it finds, so it runs only after the
    // stored value is in the box.
    ui.chkThumbnail->blockSignals(true);
    ui.chkThumbnail->setChecked(thumb);
    ui.chkThumbnail->blockSignals(false);
    // The slot that normally hides or shows the column was blocked above, so the column is set by
    // hand.
    t->setColumnHidden(ColThumb, !thumb);
    restoreDialogState();
    setAcceptDrops(true);
}

void DlgQuery::on_chkThumbnail_stateChanged(int)
{
    const bool on = ui.chkThumbnail->isChecked();
    IniMng::instance()->setBool(DLG_QUERY_THUMB, on);
    QTableWidget *t = ui.table;
    t->setColumnHidden(ColThumb, !on);
    if (!on)
        return;
    // Asks for every row, since files added while the column was hidden got no request. Rows that
    // already have a picture are skipped by requestThumbnail().
    for (int row = 0; row < listPath.size(); ++row)
        requestThumbnail(row);
}

bool DlgQuery::addFile(const QString &path)
{
    // A query search decodes every listed file: folders, other files and
    // names of nothing are not queries.
    if (listPath.contains(path) || !isImageFile(path) || !QFileInfo(path).isFile())
        return false;
    // The path is appended before requestThumbnail(row) below reads listPath.at(row). The new row
    // goes to the end of the table, so it gets the same index as the new entry.
    listPath.append(path);
    QTableWidget *t = ui.table;
    const int row = t->rowCount();
    t->insertRow(row);
    t->setItem(row, ColName, new QTableWidgetItem(lastPathComponent(path)));
    auto *item = new QTableWidgetItem(path);
    item->setToolTip(path);
    t->setItem(row, ColPath, item);
    t->resizeColumnToContents(ColName);
    t->resizeRowToContents(row);
    if (!t->isColumnHidden(ColThumb))
        requestThumbnail(row);
    return true;
}

// An unlisted path is ignored. A picture still being loaded for the removed path needs no
// cancelling, because setThumbnail() will no longer find it.
void DlgQuery::removeFile(const QString &path)
{
    const int index = listPath.indexOf(path);
    if (index < 0)
        return;
    listPath.removeAt(index);
    for (QTableWidgetItem *item : ui.table->findItems(path, Qt::MatchExactly | Qt::MatchCaseSensitive)) {
        // findItems() searches all columns, so a match counts only in the Path column. Removing
        // the row deletes its items, which may include others in this result, so the loop has to
        // end here.
        if (item->column() == ColPath) {
            ui.table->removeRow(item->row());
            break;
        }
    }
}

QStringList DlgQuery::selectedPaths() const
{
    QStringList out;
    QSet<int> taken;
    // Indexes, not items: the Thumb cell of a row may hold no item.
    for (const QModelIndex &index : ui.table->selectionModel()->selectedIndexes()) {
        const int row = index.row();
        // A row with three selected cells turns up three times in the selection but gives one
        // path.
        if (taken.contains(row) || row >= listPath.size())
            continue;
        taken.insert(row);
        out.append(listPath.at(row));
    }
    return out;
}

void DlgQuery::on_btnAdd_clicked(bool)
{
    const QStringList chosen = askFiles(this, tr("Select Query File"),
                                        tr("Images (*.jpg *.jpeg *.png *.gif *.bmp);;All (*.*)"));
    // A cancelled dialog returns an empty list, and nothing is added.
    for (const QString &path : chosen)
        addFile(path);
}

void DlgQuery::on_btnRemove_clicked(bool)
{
    // The paths are collected before anything is removed, because each removal shifts the rows
    // below it and changes the selection.
    const QStringList paths = selectedPaths();
    if (paths.isEmpty()) {
        QMessageBox::warning(this, tr("Warning"), tr("No selected table row/cell"), QMessageBox::Ok);
        return;
    }
    for (const QString &path : paths)
        removeFile(path);
}

void DlgQuery::on_btnAllRemove_clicked(bool)
{
    // Looping over a copy is needed, as removeFile() takes entries out of listPath while the loop
    // runs.
    const QStringList paths = listPath;
    for (const QString &path : paths)
        removeFile(path);
    if (pThumbLoader)
        pThumbLoader->clearRequested();
}

// Searches for the selected rows, or for the whole list once the user agrees. Cancel and Escape
// emit nothing; Ok with nothing listed emits an empty list.
void DlgQuery::on_btnSearch_clicked(bool)
{
    QStringList paths = selectedPaths();
    if (paths.isEmpty()) {
        QMessageBox box(QMessageBox::Information, tr("Select All ?"),
                        tr("No selected table row/cell.\nDose select all item ?"),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        if (box.exec() != QMessageBox::Ok)
            return;
        paths = listPath;
    }
    emit sig_search(paths);
}

void DlgQuery::on_buttonBox_clicked(QAbstractButton *button)
{
    if (ui.buttonBox->standardButton(button) != QDialogButtonBox::Close)
        return;
    saveDialogState();
    done(1);
}

void DlgQuery::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void DlgQuery::dragMoveEvent(QDragMoveEvent *event)
{
    // Link drags and drags without URLs are not accepted here, so Qt does not offer them as a
    // drop.
    const Qt::DropAction action = event->proposedAction();
    if (event->mimeData()->hasUrls() && (action == Qt::CopyAction || action == Qt::MoveAction))
        event->acceptProposedAction();
}

void DlgQuery::dropEvent(QDropEvent *event)
{
    if (event->mimeData()->hasUrls() && event->proposedAction() != Qt::LinkAction) {
        event->acceptProposedAction();
        addDroppedFiles(event);
    } else {
        event->ignore();
    }
}

void DlgQuery::addDroppedFiles(QDropEvent *event)
{
    for (const QUrl &url : event->mimeData()->urls()) {
        const QString local = url.toLocalFile();
        // A URL of no local file names nothing here (not the current folder).
        if (!local.isEmpty())
            addFile(absoluteCleanPath(local));
    }
}

void DlgQuery::saveDialogState()
{
    saveWindowGeometry(this, kGeometry);
    IniMng::instance()->setString(DLG_QUERY_TABLE_STATE,
                                  TableState::fromHeader(ui.table->horizontalHeader(), ColumnCount));
}

// Runs from setupTable() and again at each showing. The columns must exist by then, since the
// saved state is applied to the table's header. Without a saved state the header stays as it is.
void DlgQuery::restoreDialogState()
{
    restoreWindowGeometry(this, kGeometry);
    const QString text = IniMng::getString(DLG_QUERY_TABLE_STATE);
    if (text.isEmpty())
        return;
    TableState state = TableState::parse(text, ColumnCount);
    // A hidden column is saved with width 0; taken back, it would stay
    // invisible once shown again.
    for (int &width : state.lWidth)
        if (width == 0)
            width = -1;
    state.applyTo(ui.table->horizontalHeader());
}

void DlgQuery::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    restoreDialogState();
}

void DlgQuery::hideEvent(QHideEvent *event)
{
    saveDialogState();
    QDialog::hideEvent(event);
}

void DlgQuery::closeEvent(QCloseEvent *event)
{
    saveDialogState();
    QDialog::closeEvent(event);
}

// The row must be a valid index of listPath. The loader is made on the first request and takes the
// thumbnail size from the settings then; a size changed later does not reach a loader already
// running.
void DlgQuery::requestThumbnail(int row)
{
    const QTableWidgetItem *item = ui.table->item(row, ColThumb);
    if (item && !item->data(Qt::DecorationRole).isNull())
        return;
    if (!pThumbLoader) {
        pThumbLoader = new ThreadFrmImage(IniMng::getInt(VIEW_THUMBNAIL_SIZE_W), IniMng::getInt(VIEW_THUMBNAIL_SIZE_H));
        // Connected before the thread starts, so no finished picture can be missed.
        connect(pThumbLoader, &ThreadFrmImage::sig_image, this, &DlgQuery::setThumbnail);
        pThumbLoader->start(QThread::LowPriority);
    }
    pThumbLoader->addPath(listPath.at(row));
}

// A picture for a path no longer listed is dropped.
void DlgQuery::setThumbnail(const QString &path, const QImage &image)
{
    // Rows may have been removed since the request, so the row is looked up by path and not
    // remembered. A null image leaves the cell without a picture, and switching the column on
    // again repeats the request.
    const int row = listPath.indexOf(path);
    if (row < 0 || image.isNull())
        return;
    auto *item = new QTableWidgetItem();
    item->setData(Qt::DecorationRole, QPixmap::fromImage(image));
    ui.table->setItem(row, ColThumb, item);
    ui.table->resizeRowToContents(row);
    // Wide enough for the picture; a wider column the user chose stays.
    if (ui.table->columnWidth(ColThumb) < image.width() + 4)
        ui.table->setColumnWidth(ColThumb, image.width() + 4);
}

void DlgQuery::stopThumbnails()
{
    if (!pThumbLoader)
        return;
    disconnect(pThumbLoader, nullptr, this, nullptr);
    delete pThumbLoader; // stops and waits
    // Reset so that a second call does nothing and a new request would make a new loader.
    pThumbLoader = nullptr;
}
