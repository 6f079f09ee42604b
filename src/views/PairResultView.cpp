/*
 * Drives the table of item pairs: its columns, its sorting and the thumbnails of the rows on
 * screen. setupTable wires the table once; applyViewSetting and resetTable bring it in line with
 * the stored settings. Scroll bar releases, growth of the viewport, sorting and moves of the
 * current cell lead to slotTableVScrollValueChanged, which asks a loader thread for the thumbnails
 * still missing on screen. The images come back through slotTrFrmImageSetImage into the model. For
 * thread runs, sorting can be locked, switched off and restored from remembered state.
 */
#include "views/PairResultView.h"

#include "app/IniMng.h"
#include "core/Data.h"
#include "tableview/ShownSectionWidths.h"
#include "tableview/TableState.h"
#include "tableview/ThreadFrmImage.h"
#include "views/CellBrushDelegate.h"
#include "views/ResultVScrollBar.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTableView>
#include <QTimer>

namespace {

// The visibility setting of each column, indexed by column number, so the order here must stay
// that of the COL_ constants.
const int kColumnSetting[RESULT_COLUMNS] = {VIEW_COL_THUMB_A, VIEW_COL_NAME_A, VIEW_COL_LEVEL_A,
                                            VIEW_COL_THUMB_B, VIEW_COL_NAME_B, VIEW_COL_LEVEL_B,
                                            VIEW_COL_SIM_VAL, VIEW_COL_SIM_LV};

} // namespace

PairResultView::PairResultView(QWidget *parent) : Frm(parent)
{
    ui.setupUi(this);
    pModel = new PairTableModel(this);
    ui.table->setModel(pModel);
}

PairResultView::~PairResultView()
{
    // The loader is created without a Qt parent, so no child cleanup would end it.
    finishThread(pThreadFrmImage);
}

// To be called once, before applyViewSetting, which hands on the pShownWidths made here. A second
// call would double the connections.
void PairResultView::setupTable(const QStringList &headers, SimKindStyleFn kindStyle,
                                ResultVScrollBar *bar)
{
    QTableView *t = ui.table;
    pModel->setHeaderLabels(headers);
    pModel->setKindStyle(kindStyle);
    QHeaderView *h = t->horizontalHeader();
    h->setSectionsMovable(true);
    pShownWidths = new ShownSectionWidths(h);
    if (IniMng::getBool(OPT_AUTO_RESIZE_RC))
        slotViewResizeRC(true);
    t->setAlternatingRowColors(true);
    t->setSortingEnabled(IniMng::getBool(TABLE_SORT));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setItemDelegate(new CellBrushDelegate(t));
    // Rows are of one height (the thumbnail size): names stay on one line.
    t->setWordWrap(false);
    connect(h, &QHeaderView::sortIndicatorChanged, this,
            &PairResultView::slotTableHeaderSortIndicatorChanged);
    // The selection model came with setModel in the constructor; another setModel would give the
    // table a new one and lose this connection.
    connect(t->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { slotTableVScrollValueChanged(0); });
    pVScrollBar = bar;
    t->setVerticalScrollBar(bar);
    connect(bar, &ResultVScrollBar::sig_mouseRelease, this, &PairResultView::slotTableVScrollReleased);
    pResizeThumbs = new QTimer(this);
    pResizeThumbs->setSingleShot(true);
    // Each start() begins the interval again: growth at 0, 20 and 40 ms gives one pass at about 90
    // ms.
    pResizeThumbs->setInterval(50);
    connect(pResizeThumbs, &QTimer::timeout, this, [this] { slotTableVScrollValueChanged(0); });
    t->viewport()->installEventFilter(this);
}

// Only growth matters, as shrinking uncovers no new rows. The event is only watched, and the base
// class decides whether it goes on to the viewport.
bool PairResultView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == ui.table->viewport() && pResizeThumbs) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        // A drag of the window's edge resizes many times: one pass when it
        // rests.
        if (resize->size().height() > resize->oldSize().height() || resize->size().width() > resize->oldSize().width())
            pResizeThumbs->start();
    }
    return Frm::eventFilter(watched, event);
}

bool PairResultView::slotIsEdit()
{
    Data *d = getData();
    // Without a collection the answer is true, as if there were changes.
    return d ? d->isModified() : true;
}

void PairResultView::slotSelectAll() { ui.table->selectAll(); }

void PairResultView::slotViewResizeRC(bool bforce)
{
    if (!bforce && !IniMng::getBool(OPT_AUTO_RESIZE_RC))
        return;
    ui.table->resizeColumnsToContents();
    // Only the rows on screen: a table of many thousands of rows would
    // measure every cell.
    int first, last;
    visibleRows(&first, &last);
    // An empty table gives first = -1, so the loop does not run.
    for (int r = first; r >= 0 && r <= last; ++r)
        ui.table->resizeRowToContents(r);
}

void PairResultView::applyViewSetting()
{
    bThumb = IniMng::getBool(VIEW_THUMBNAIL);
    QTableView *t = ui.table;
    for (int c = 0; c < RESULT_COLUMNS; ++c) {
        // A thumbnail column needs both its own setting and VIEW_THUMBNAIL; the other columns need
        // only their own.
        bool shown = IniMng::getBool(kColumnSetting[c]);
        if (c == COL_THUMB_A || c == COL_THUMB_B)
            shown = shown && bThumb;
        t->setColumnHidden(c, !shown);
    }
    const QString state = IniMng::getString(TABLE_STATE);
    if (!state.isEmpty()) {
        TableState::parse(state, RESULT_COLUMNS).applyTo(t->horizontalHeader(), pShownWidths);
        // A thumbnail column that should be visible can come out of the saved state with no width;
        // it gets the header's default so that it can be seen.
        if (bThumb)
            for (int c : {int(COL_THUMB_A), int(COL_THUMB_B)})
                if (IniMng::getBool(kColumnSetting[c]) && t->horizontalHeader()->sectionSize(c) <= 0)
                    t->horizontalHeader()->resizeSection(c, t->horizontalHeader()->defaultSectionSize());
    }
    t->setSortingEnabled(IniMng::getBool(TABLE_SORT));
    slotViewThumbSize(0, 0);
}

void PairResultView::saveTableState()
{
    IniMng::instance()->setString(TABLE_STATE,
                                  TableState::fromHeader(ui.table->horizontalHeader(), RESULT_COLUMNS, pShownWidths));
}

void PairResultView::resetTable()
{
    const bool thumb = IniMng::getBool(VIEW_THUMBNAIL);
    // Off while the table is emptied, so that signals raised by the clearing start no thumbnail
    // pass. slotViewThumb below reads the setting again.
    bThumb = false;
    if (pThreadFrmImage)
        pThreadFrmImage->clearRequested();
    // Taken over before slotViewThumbSize runs, which then finds old and new size equal and does
    // not clear the thumbnails a second time.
    nThumbW = IniMng::getInt(VIEW_THUMBNAIL_SIZE_W);
    nThumbH = IniMng::getInt(VIEW_THUMBNAIL_SIZE_H);
    pModel->clear();
    pModel->clearThumbnails();
    bThumb = thumb;
    bSortLocked = false;
    slotViewThumb(true);
    slotViewThumbSize(0, 0);
}

void PairResultView::visibleRows(int *first, int *last) const
{
    *first = *last = -1;
    // Both results stay -1 for an empty table, which callers use to skip their loops.
    const int rows = pModel->rowCount();
    if (rows == 0)
        return;
    QTableView *t = ui.table;
    *first = qMax(0, t->rowAt(0));
    *last = t->rowAt(t->viewport()->height());
    // rowAt gives -1 below the last row: with 3 rows in a tall viewport, last becomes 2.
    if (*last < 0)
        *last = rows - 1;
}

// ---- sorting across thread runs ----

void PairResultView::slotPopupTableSortable(bool on)
{
    // While sorting is locked, neither the stored setting nor the table changes.
    if (bSortLocked)
        return;
    IniMng::instance()->setBool(TABLE_SORT, on);
    ui.table->setSortingEnabled(on);
}

// Keeps the user from changing the sorting, but leaves the table's sorting as it is;
// setTableSortingDisable switches that off.
void PairResultView::lockTableSortForThread()
{
    if (actSortable)
        actSortable->setEnabled(false);
    bSortLocked = true;
}

// Sets only what setTableSortingEnable will restore: the stored setting instead of the state
// setTableSortingDisable found. The lock itself is lifted in setTableSortingEnable.
void PairResultView::unlockTableSortForThread() { bSortOn = IniMng::getBool(TABLE_SORT); }

// Remembers whether, by which column and in which order the table sorts, for
// setTableSortingEnable. A second call before that one would find sorting off and remember this
// instead.
void PairResultView::setTableSortingDisable()
{
    QTableView *t = ui.table;
    bSortOn = t->isSortingEnabled();
    nSortSection = t->horizontalHeader()->sortIndicatorSection();
    nSortOrder = t->horizontalHeader()->sortIndicatorOrder();
    if (bSortOn)
        t->setSortingEnabled(false);
}

void PairResultView::setTableSortingEnable()
{
    QTableView *t = ui.table;
    if (bSortOn) {
        // The indicator goes first because switching sorting on sorts at once by the indicator's
        // column and order; the other way round the table could be sorted twice.
        t->horizontalHeader()->setSortIndicator(nSortSection, nSortOrder);
        t->setSortingEnabled(true);
    }
    bSortLocked = false;
    if (actSortable)
        actSortable->setEnabled(true);
}

// ---- columns ----

void PairResultView::setColumnShown(int column, int settingKey, bool on)
{
    IniMng::instance()->setBool(settingKey, on);
    ui.table->setColumnHidden(column, !on);
    // A column that has no width even once unhidden would remain invisible.
    if (on && ui.table->columnWidth(column) <= 0)
        ui.table->setColumnWidth(column, 100);
}

// The common thumbnail setting follows only when both columns agree. With both shown, hiding A
// leaves it on; hiding B as well turns it off.
void PairResultView::afterThumbToggle()
{
    const bool a = !ui.table->isColumnHidden(COL_THUMB_A);
    const bool b = !ui.table->isColumnHidden(COL_THUMB_B);
    if (a != b)
        return;
    bThumb = a;
    // Stored before the call below, since slotViewThumb ignores its argument and reads this
    // setting.
    IniMng::instance()->setBool(VIEW_THUMBNAIL, a);
    slotViewThumb(a);
}

void PairResultView::slotPopupViewColumnThumbNA(bool v)
{
    setColumnShown(COL_THUMB_A, VIEW_COL_THUMB_A, v);
    afterThumbToggle();
}
void PairResultView::slotPopupViewColumnNameNA(bool v) { setColumnShown(COL_NAME_A, VIEW_COL_NAME_A, v); }
void PairResultView::slotPopupViewColumnLevelNA(bool v) { setColumnShown(COL_LEVEL_A, VIEW_COL_LEVEL_A, v); }
void PairResultView::slotPopupViewColumnThumbNB(bool v)
{
    setColumnShown(COL_THUMB_B, VIEW_COL_THUMB_B, v);
    afterThumbToggle();
}
void PairResultView::slotPopupViewColumnNameNB(bool v) { setColumnShown(COL_NAME_B, VIEW_COL_NAME_B, v); }
void PairResultView::slotPopupViewColumnLevelNB(bool v) { setColumnShown(COL_LEVEL_B, VIEW_COL_LEVEL_B, v); }
void PairResultView::slotPopupViewColumnNameE(bool v) { setColumnShown(COL_SIM, VIEW_COL_SIM_VAL, v); }
void PairResultView::slotPopupViewColumnLevelE(bool v) { setColumnShown(COL_LEVEL_SIM, VIEW_COL_SIM_LV, v); }

// ---- thumbnails ----

ThreadFrmImage *PairResultView::getThreadFrmImage()
{
    // Created on first need with the current size, and again after slotTrFrmImageEnd has deleted
    // one that ended.
    if (!pThreadFrmImage) {
        pThreadFrmImage = new ThreadFrmImage(nThumbW, nThumbH);
        connect(pThreadFrmImage, &QThread::finished, this, &PairResultView::slotTrFrmImageEnd);
        connect(pThreadFrmImage, &ThreadFrmImage::sig_image, this,
                &PairResultView::slotTrFrmImageSetImage);
        pThreadFrmImage->start(QThread::InheritPriority);
    }
    return pThreadFrmImage;
}

void PairResultView::slotTrFrmImageEnd()
{
    // Only a loader that has stopped may be deleted; one still running is left alone.
    if (!pThreadFrmImage || pThreadFrmImage->isRunning())
        return;
    pThreadFrmImage->disconnect(this);
    delete pThreadFrmImage;
    pThreadFrmImage = nullptr;
}

// By default an item's own path is what is loaded, and a missing file asks for nothing.
// ModeResultView overrides this together with thumbnailOwner, which leads from an image's key back
// to its item.
void PairResultView::requestThumbnail(ThreadFrmImage *loader, const PairRow &row, int side)
{
    if (QFileInfo::exists(row.strPath[side]))
        loader->addPath(row.strPath[side]);
}

void PairResultView::slotTableVScrollValueChanged(int)
{
    // A pass refused here is not remembered, so thumbnails appear only with the next call after
    // the view is no longer busy.
    if (!bThumb || bBusy || pModel->rowCount() == 0)
        return;
    int first, last;
    visibleRows(&first, &last);
    ThreadFrmImage *loader = getThreadFrmImage();
    // What the last pass asked for and is still waiting is no longer on
    // screen first: the rows now visible go to the front.
    loader->clearRequested();
    const bool shown[2] = {!ui.table->isColumnHidden(COL_THUMB_A), !ui.table->isColumnHidden(COL_THUMB_B)};
    for (int r = first; r >= 0 && r <= last; ++r) {
        const PairRow &row = pModel->pairAt(r);
        // With rows 10 to 29 on screen and both columns shown, at most 40 requests go out; sides
        // whose thumbnail the model already has are left out.
        for (int side = 0; side < 2; ++side)
            if (shown[side] && !pModel->hasThumbnail(row.strPath[side]))
                requestThumbnail(loader, row, side);
    }
}

void PairResultView::slotTableVScrollReleased() { slotTableVScrollValueChanged(0); }

void PairResultView::slotTableHeaderSortIndicatorChanged(int, Qt::SortOrder)
{
    if (!bThumb)
        return;
    ui.table->viewport()->update();
    // The table sorts in its own slot of the same signal, connected again
    // each time sorting is switched on and so called after this one: ask for
    // the rows on screen once the sort has put them there.
    QTimer::singleShot(0, this, [this] { slotTableVScrollValueChanged(0); });
}

void PairResultView::slotTrFrmImageSetImage(QString key, QImage image)
{
    if (image.isNull())
        return;
    const QString owner = thumbnailOwner(key);
    // The conversion happens here because a QPixmap belongs to the GUI thread, while a QImage may
    // cross threads. An image without an owner is dropped.
    if (!owner.isEmpty())
        pModel->setThumbnail(owner, QPixmap::fromImage(image));
}

// With the model's thumbnails gone, the rows on screen are requested again at once, the others
// when a later pass finds them visible.
void PairResultView::slotReThumb()
{
    pModel->clearThumbnails();
    slotTableVScrollValueChanged(0);
}

// Reads bThumb and nThumbH, so callers set these first. With a font height of 16 and thumbnails 96
// high, rows are max(22, 100) = 100 high, or 22 without thumbnails.
void PairResultView::applyRowHeight()
{
    QHeaderView *v = ui.table->verticalHeader();
    const int text = ui.table->fontMetrics().height() + 6;
    v->setDefaultSectionSize(bThumb ? qMax(text, nThumbH + 4) : text);
}

// The argument is ignored: VIEW_THUMBNAIL decides, so it must be stored before the call.
void PairResultView::slotViewThumb(bool)
{
    bThumb = IniMng::getBool(VIEW_THUMBNAIL);
    QTableView *t = ui.table;
    if (!bThumb) {
        t->setColumnHidden(COL_THUMB_A, true);
        t->setColumnHidden(COL_THUMB_B, true);
    } else {
        for (int c : {int(COL_THUMB_A), int(COL_THUMB_B)}) {
            const bool on = IniMng::getBool(kColumnSetting[c]);
            t->setColumnHidden(c, !on);
            if (on && t->columnWidth(c) <= 0)
                t->setColumnWidth(c, t->horizontalHeader()->defaultSectionSize());
        }
    }
    applyRowHeight();
    slotTableVScrollValueChanged(0);
}

// The arguments are ignored and the size comes from the settings, which must be stored first.
void PairResultView::slotViewThumbSize(int, int)
{
    const int oldW = nThumbW, oldH = nThumbH;
    nThumbW = IniMng::getInt(VIEW_THUMBNAIL_SIZE_W);
    nThumbH = IniMng::getInt(VIEW_THUMBNAIL_SIZE_H);
    ui.table->setIconSize(QSize(nThumbW, nThumbH));
    // A running loader learns the new size before the requests below are made.
    if (pThreadFrmImage)
        pThreadFrmImage->setSize(nThumbW, nThumbH);
    applyRowHeight();
    // Growth in either direction reloads the thumbnails: 100 x 100 to 120 x 80 does, to 80 x 80
    // keeps those already loaded.
    if (nThumbW > oldW || nThumbH > oldH)
        slotReThumb();
    else
        slotTableVScrollValueChanged(0);
}
