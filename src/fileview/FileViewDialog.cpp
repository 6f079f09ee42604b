/*
 * Sets up and runs the shared frame of the folder file views: hooks, tables, menu, stored
 * settings, scroll linking and the lifetime of a fill's worker step. The constructor only fills in
 * the hooks; initDialog then builds tables, worker and menu before it reads the settings, because
 * those are applied to actions and headers that must exist by then. A slow job goes through
 * startFillStep to the worker and comes back as a function that updates the tables, while
 * clearData, Close and closeEvent stop it. The settings are read on each show and written on each
 * hide, so dialogs of this kind take over each other's layout.
 */
#include "fileview/FileViewDialog.h"

#include "app/IniMng.h"
#include "dialogs/DlgImageViewer.h"
#include "dialogs/WidgetColor.h"
#include "dialogs/WindowGeometry.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/DlgFileRenameDetailBase.h"
#include "fileview/FileViewForm.h"
#include "tableview/ThreadFrmImage.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QScrollBar>

// A QPointer turns null by itself when its dialog is destroyed, so the viewer's owner cannot be
// left dangling.
QPointer<FileViewDialog> FileViewDialog::s_viewerOwner;

namespace {
// One set of keys for each subclass: the position and size of the dialog saved last apply to the
// next one shown.
const GeometryKeys kGeometry{DLG_FILE_VIEW_X, DLG_FILE_VIEW_Y, DLG_FILE_VIEW_WIDTH, DLG_FILE_VIEW_HEIGHT};
} // namespace

// Creates no widgets: the form comes from the subclass, and trText is pure virtual and cannot be
// reached from here. Until initDialog has run, the tables, actions and pFillWork are null.
FileViewDialog::FileViewDialog(QWidget *parent) : QDialog(parent)
{
    askName = [](QWidget *p, const QString &title, const QString &label, const QString &text, bool *ok) {
        return QInputDialog::getText(p, title, label, QLineEdit::Normal, text, ok);
    };
    runRenumber = [](DlgFileRenameDetailBase &dialog) { return dialog.exec(); };
}

FileViewDialog::~FileViewDialog()
{
    // Its apply steps reach into the dialog: none may run from here on.
    if (pFillWork)
        pFillWork->stopAndWait();
    // Held while the thumbnail loader is stopped. QMutex is not recursive, so stopThreadFrmImage
    // must not lock it again. The lock ends with this body, before the mutex member is destroyed.
    QMutexLocker lock(&mutex);
    stopThreadFrmImage();
}

void FileViewDialog::buildTable(DFVBTableWidget *table)
{
    table->setColumnCount(ColumnCount);
    // Indexed by Column, so the texts must keep the order and number of that enum.
    const char *const headers[] = {"Thumb", "Name", "Size", "Date", "SimV", "Another"};
    for (int c = 0; c < ColumnCount; ++c) {
        auto *item = new QTableWidgetItem(QString::fromLatin1(headers[c]));
        if (c == ColSize)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setHorizontalHeaderItem(c, item);
    }
    // Dragging changes a section's visual position only; cells are still addressed by the logical
    // Column value.
    table->horizontalHeader()->setSectionsMovable(true);
    table->verticalHeader()->hide();
    table->setAlternatingRowColors(true);
    // Rows are referred to by number elsewhere (FilePair, nViewRowA, nViewRowB), so the table must
    // not reorder them by itself.
    table->setSortingEnabled(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// The order matters: the tables must exist before the connections and buildMenu before
// loadViewSettings, which uses the actions.
void FileViewDialog::initDialog(FileViewForm *form, DFVBTableWidget *a, DFVBTableWidget *b)
{
    pForm = form;
    form->dialogButton->setEnabled(false);
    form->dialogButton->hide();
    tableA = a;
    tableB = b;
    form->layoutFileListA->addWidget(tableA);
    form->layoutFileListB->addWidget(tableB);
    // The form's placeholder tables go once the replacements are in the layouts; the pointers are
    // nulled so that nothing keeps a deleted table.
    delete form->tableFnameA;
    delete form->tableFnameB;
    form->tableFnameA = form->tableFnameB = nullptr;
    buildTable(tableA);
    buildTable(tableB);

    colorCountDiff = QColor(QStringLiteral("#ff8080"));
    colorSeqStart0 = QColor(QStringLiteral("#90ee90"));
    colorSeqStartN = QColor(QStringLiteral("#00ffff"));
    colorSeqNotIncr = QColor(QStringLiteral("#32cd32"));
    colorSeqNone = QColor(QStringLiteral("#556b2f"));
    colorPathDiff = QColor(QStringLiteral("#ffff80"));
    colorOnlyOneSide = QColor(QStringLiteral("#c71585"));
    colorMultiTwin = QColor(QStringLiteral("#8a2be2"));
    colorText = QColor(QStringLiteral("#000000"));
    colorWhite = QColor(QStringLiteral("#ffffff"));

    // The popup signals do not say which table sent them, so each side gets its own slot. The
    // scroll slot connected here is separate from the linking in linkScrollBars and stays
    // connected in each double-click mode.
    for (int side = 0; side < 2; ++side) {
        DFVBTableWidget *t = tableOf(side);
        connect(t->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &FileViewDialog::slotTableVScrollValueChanged);
        connect(t, &DFVBTableWidget::sigPopupView, this,
                side == 0 ? &FileViewDialog::slotPopupViewFileA : &FileViewDialog::slotPopupViewFileB);
        connect(t, &DFVBTableWidget::sigPopupRename, this,
                side == 0 ? &FileViewDialog::slotPopupRenameFileA : &FileViewDialog::slotPopupRenameFileB);
        connect(t, &DFVBTableWidget::sigPopupDelete, this,
                side == 0 ? &FileViewDialog::slotPopupDeleteFileA : &FileViewDialog::slotPopupDeleteFileB);
        connect(t, &DFVBTableWidget::sigPopupRenumDetail, this,
                side == 0 ? &FileViewDialog::slotPopupRenumDetailA : &FileViewDialog::slotPopupRenumDetailB);
    }

    // Set by property name, so the code needs no knowledge of the field's widget class.
    for (int f : {FileViewForm::PathOrgA, FileViewForm::NamePA, FileViewForm::NameA,
                  FileViewForm::PathOrgB, FileViewForm::NamePB, FileViewForm::NameB})
        form->fields[f]->setProperty("readOnly", true);
    form->fields[FileViewForm::PathOrgA]->setToolTip(trText("full path"));
    form->fields[FileViewForm::PathOrgB]->setToolTip(trText("full path"));
    form->fields[FileViewForm::NamePA]->setToolTip(trText("parent dir name"));
    form->fields[FileViewForm::NamePB]->setToolTip(trText("parent dir name"));
    form->fields[FileViewForm::NameA]->setToolTip(trText("current dir name"));
    form->fields[FileViewForm::NameB]->setToolTip(trText("current dir name"));
    for (QPushButton *b : {form->addDirAEButton, form->addDirBEButton})
        b->setToolTip(trText("insert parent dir-name at start"));
    for (QPushButton *b : {form->setDirAButton, form->setDirBButton})
        b->setToolTip(trText("set parent dir-name"));
    for (QPushButton *b : {form->addDirASButton, form->addDirBSButton})
        b->setToolTip(trText("insert parent dir-name at end"));
    for (QPushButton *b : {form->deleteDirAButton, form->deleteDirBButton})
        b->setToolTip(trText("delete dir"));
    for (QPushButton *b : {form->moveDirRight, form->moveDirLeft})
        b->setToolTip(trText("move dir other folder"));
    for (QPushButton *b : {form->renameDirA2Button, form->renameDirB2Button})
        b->setToolTip(trText("rename dir-name"));
    form->rnDirBEButton->setToolTip(trText("insert DirA name at start (A2B)"));
    form->rnDirBSButton->setToolTip(trText("insert DirA name at end (A2B)"));
    form->swapNameButton->setToolTip(trText("swap dir-name"));
    form->rnDirAEButton->setToolTip(trText("insert DirB name at start (B2A)"));
    form->rnDirASButton->setToolTip(trText("insert DirB name at end (B2A)"));
    for (QPushButton *b : {form->moveFileRight, form->moveFileLeft})
        b->setToolTip(trText("move file other folder"));

    pFillWork = new FileViewWork(this);
    pFillBar = new QProgressBar(this);
    pFillBar->setObjectName(QStringLiteral("fillProgressBar"));
    pFillBar->setRange(0, 100);
    pFillBar->hide();
    form->rootLayout->addWidget(pFillBar);
    connect(pFillWork, &FileViewWork::progress, this, [this](qint64 done, qint64 total) {
        // The range is set again on each report because a busy phase leaves it at 0..0. For
        // example 2500 of 10000 gives 25; a total of 0 counts as finished and avoids a division by
        // zero.
        pFillBar->setRange(0, 100);
        pFillBar->setValue(total > 0 ? int(done * 100 / total) : 100);
    });
    // a part of unknown length (an archive read again) shows a moving bar
    connect(pFillWork, &FileViewWork::busy, this, [this] {
        pFillBar->setRange(0, 0);
        // Needed because startFillStep leaves the bar hidden for a step with few parts, and such a
        // step can still turn busy.
        pFillBar->show();
    });
    connect(pFillWork, &FileViewWork::applied, pFillBar, &QWidget::hide);

    buildMenu();
    connect(DlgImageViewer::instance(), &DlgImageViewer::sigDeleteFile, this,
            &FileViewDialog::slotIVDeleteFile);
    setWindowFlags(windowFlags() | Qt::Tool);

    // initView
    strDirA.clear();
    strDirB.clear();
    // Mode 1 and linked scroll bars must be in place together before the settings are loaded:
    // slotDCView changes the links only when the mode enters or leaves 1. A stored 2 then finds
    // links to remove, and a stored 1 finds them already made.
    nDCViewMode = 1;
    linkScrollBars(true);
    nViewRowA = nViewRowB = 0;
    bViewThumb = false;
    loadViewSettings();
    // Called directly because the action is still unchecked: setChecked(false) would change
    // nothing and so emit no toggled.
    slotPopupViewThumb(false);
    actViewThumb->setChecked(false);
    sizeThumb = QSize(IniMng::getInt(VIEW_THUMBNAIL_SIZE_W), IniMng::getInt(VIEW_THUMBNAIL_SIZE_H));
    tableA->setIconSize(sizeThumb);
    tableB->setIconSize(sizeThumb);
    // A size that is not square, such as 120 x 80, leaves the four size actions unchecked. A
    // square one that matches none of the three presets counts as custom.
    if (sizeThumb.width() == sizeThumb.height()) {
        const int w = sizeThumb.width();
        QAction *act = w == IniMng::getInt(VIEW_THUMBNAIL_SIZE1)   ? actThumbSize1
                       : w == IniMng::getInt(VIEW_THUMBNAIL_SIZE2) ? actThumbSize2
                       : w == IniMng::getInt(VIEW_THUMBNAIL_SIZE3) ? actThumbSize3
                                                                   : actThumbSizeCustom;
        // setChecked does not emit triggered, so slotViewThumbSize does not run for the restored
        // size.
        act->setChecked(true);
    }
    (nDCViewMode == 2 ? actDCPairIndex : nDCViewMode == 3 ? actDCFree : actDCSameIndex)->setChecked(true);
    connect(tableA, &QTableWidget::cellDoubleClicked, this, &FileViewDialog::slotViewActIndexA);
    connect(tableB, &QTableWidget::cellDoubleClicked, this, &FileViewDialog::slotViewActIndexB);
    setEnabled(true);
}

void FileViewDialog::buildMenu()
{
    menuPopup = new QMenu(this);
    menuPopup->addSeparator();
    actFileInfoDetail = menuPopup->addAction(trText("File Info Detail"));
    actFileInfoDetail->setCheckable(true);
    actFileInfoDetail->setChecked(true);
    // Connected to triggered, which setChecked does not emit: loadViewSettings can set the check
    // mark without running the slot and calls it itself at its end. The thumbnail action below
    // uses toggled and does react to setChecked.
    connect(actFileInfoDetail, &QAction::triggered, this, &FileViewDialog::slotPopupFileInfoDetail);
    actViewThumb = menuPopup->addAction(trText("View Thumbnail"));
    actViewThumb->setCheckable(true);
    connect(actViewThumb, &QAction::toggled, this, &FileViewDialog::slotPopupViewThumb);

    menuThumbSize = menuPopup->addMenu(trText("Thumbnail Size"));
    groupThumbSize = new QActionGroup(this);
    groupThumbSize->setExclusive(true);
    // The single arg fills both markers, so a setting of 96 reads "96 x 96". The text is fixed
    // when the menu is built.
    auto sizeAction = [this](int key) {
        const int n = IniMng::getInt(key);
        QAction *a = menuThumbSize->addAction(trText("%1 x %1").arg(n));
        a->setStatusTip(a->text());
        a->setCheckable(true);
        groupThumbSize->addAction(a);
        return a;
    };
    actThumbSize1 = sizeAction(VIEW_THUMBNAIL_SIZE1);
    actThumbSize2 = sizeAction(VIEW_THUMBNAIL_SIZE2);
    actThumbSize3 = sizeAction(VIEW_THUMBNAIL_SIZE3);
    menuThumbSize->addSeparator();
    actThumbSizeCustom = menuThumbSize->addAction(trText("Custom Size ..."));
    actThumbSizeCustom->setStatusTip(trText("Set Custom Size"));
    actThumbSizeCustom->setCheckable(true);
    groupThumbSize->addAction(actThumbSizeCustom);
    // Choosing the entry that is already checked still emits triggered, so Custom Size can be
    // picked twice in a row.
    connect(groupThumbSize, &QActionGroup::triggered, this, &FileViewDialog::slotViewThumbSize);

    menuPopup->addSeparator();
    actDlgImageViewer = menuPopup->addAction(trText("DlgImageViewer"));
    actDlgImageViewer->setCheckable(true);
    connect(actDlgImageViewer, &QAction::triggered, this, &FileViewDialog::slotPopupDlgImageViewer);
    menuDCView = menuPopup->addMenu(trText("Double Click View"));
    groupDCView = new QActionGroup(this);
    groupDCView->setExclusive(true);
    auto dcAction = [this](const char *text) {
        QAction *a = menuDCView->addAction(trText(text));
        a->setCheckable(true);
        groupDCView->addAction(a);
        return a;
    };
    actDCSameIndex = dcAction("Same Index");
    actDCPairIndex = dcAction("Pair Index");
    actDCFree = dcAction("Free");
    connect(groupDCView, &QActionGroup::triggered, this, &FileViewDialog::slotDCView);
}

// Can be repeated without harm: UniqueConnection refuses a second identical connection, which
// would otherwise run the slot twice per scroll. Unlinking names the two slider slots, so other
// connections of the same scroll bars survive.
void FileViewDialog::linkScrollBars(bool link)
{
    for (DFVBTableWidget *t : {tableA, tableB}) {
        if (link) {
            connect(t->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                    &FileViewDialog::slot_slider_H, Qt::UniqueConnection);
            connect(t->verticalScrollBar(), &QScrollBar::valueChanged, this,
                    &FileViewDialog::slot_slider_V, Qt::UniqueConnection);
        } else {
            disconnect(t->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                       &FileViewDialog::slot_slider_H);
            disconnect(t->verticalScrollBar(), &QScrollBar::valueChanged, this,
                       &FileViewDialog::slot_slider_V);
        }
    }
}

void FileViewDialog::loadViewSettings()
{
    ::restoreWindowGeometry(this, kGeometry);
    actFileInfoDetail->setChecked(IniMng::getBool(VIEW_FILE_INFO_DETAIL));
    // an out-of-range stored mode falls back to Same Index
    const int m = IniMng::getInt(IMG_VIEW_MODE_ENUM);
    QAction *act = m == 2 ? actDCPairIndex : m == 3 ? actDCFree : actDCSameIndex;
    // Also writes the mode back, so a stored 7 becomes mode 1 here and in the settings. The
    // setChecked below does not run the slot, hence the direct call.
    slotDCView(act);
    act->setChecked(true);

    const QString state = IniMng::getString(DLG_FILE_VIEW_TABLE_STATE);
    // The format is visual positions, then widths, both listed by logical column, such as
    // "1,0,2,3,4,5//200,80,60,120,50,50". An empty text or one without exactly two parts leaves
    // the headers as they are.
    const QStringList parts = state.split(QStringLiteral("//"));
    if (!state.isEmpty() && parts.size() == 2) {
        const QStringList order = parts.at(0).split(QLatin1Char(','));
        const QStringList sizes = parts.at(1).split(QLatin1Char(','));
        for (DFVBTableWidget *t : {tableA, tableB}) {
            QHeaderView *h = t->horizontalHeader();
            for (int c = 0; c < ColumnCount; ++c) {
                // A missing or unreadable number becomes 0 and one that is too large becomes the
                // last position, so moveSection gets a valid target.
                const int pos = qBound(0, order.value(c).toInt(), ColumnCount - 1);
                // moveSection takes visual indexes, and each move shifts other sections, so the
                // column's present place is looked up anew every time.
                h->moveSection(h->visualIndex(c), pos);
            }
            // Fewer stored widths than columns leave the rest unchanged; surplus ones are ignored.
            for (int i = 0; i < qMin(int(sizes.size()), int(ColumnCount)); ++i)
                h->resizeSection(i, qMax(0, sizes.at(i).toInt()));
        }
    }
    // Must come last: it hides or shows the detail columns and, with details on, fits the name
    // column to its contents in place of the stored width.
    slotPopupFileInfoDetail();
}

// Takes the column layout from table A alone; loadViewSettings gives it to both tables, so a
// layout changed only in B is not kept.
void FileViewDialog::saveViewSettings()
{
    IniMng *ini = IniMng::instance();
    ::saveWindowGeometry(this, kGeometry);
    ini->setBool(VIEW_FILE_INFO_DETAIL, actFileInfoDetail->isChecked());
    QStringList order, sizes;
    QHeaderView *h = tableA->horizontalHeader();
    // With Name dragged in front of Thumb the order part starts "1,0": Thumb stands at position 1
    // and Name at 0.
    for (int c = 0; c < ColumnCount; ++c) {
        order << QString::number(h->visualIndex(c));
        sizes << QString::number(h->sectionSize(c));
    }
    ini->setString(DLG_FILE_VIEW_TABLE_STATE,
                   order.join(QLatin1Char(',')) + QStringLiteral("//") + sizes.join(QLatin1Char(',')));
    ini->setInt(IMG_VIEW_MODE_ENUM, nDCViewMode);
}

void FileViewDialog::slotPopupFileInfoDetail()
{
    bFileInfoDetail = actFileInfoDetail->isChecked();
    for (DFVBTableWidget *t : {tableA, tableB}) {
        QHeaderView *h = t->horizontalHeader();
        if (bFileInfoDetail) {
            h->show();
            // Must precede the fitting of the name column: in Stretch mode, which the other branch
            // sets, section sizes cannot be changed by the user or by code.
            h->resizeSections(QHeaderView::Interactive);
            for (int c : {ColSize, ColDate, ColSimV, ColAnother})
                t->setColumnHidden(c, false);
            t->resizeColumnToContents(ColName);
        } else {
            // With thumbnails on, the header stays visible even without the detail columns.
            if (!bViewThumb)
                h->hide();
            for (int c : {ColSize, ColDate, ColSimV, ColAnother})
                t->setColumnHidden(c, true);
            // The columns still visible share the table's width.
            h->resizeSections(QHeaderView::Stretch);
        }
    }
    IniMng::instance()->setBool(VIEW_FILE_INFO_DETAIL, bFileInfoDetail);
}

// Turns the chosen action into mode 1, 2 or 3; an action that is none of the three keeps the
// present mode.
void FileViewDialog::slotDCView(QAction *action)
{
    const int old = nDCViewMode;
    if (action == actDCSameIndex)
        nDCViewMode = 1;
    else if (action == actDCPairIndex)
        nDCViewMode = 2;
    else if (action == actDCFree)
        nDCViewMode = 3;
    // Acts only on entering or leaving mode 1, the mode in which the tables scroll together. Going
    // from 1 to 3 unlinks them; going from 2 to 3 changes nothing.
    if (nDCViewMode == 1 && old != 1)
        linkScrollBars(true);
    else if (nDCViewMode != 1 && old == 1)
        linkScrollBars(false);
    IniMng::instance()->setInt(IMG_VIEW_MODE_ENUM, nDCViewMode);
}

// Serves both tables, so it also sets the bar that sent the signal. The mutual calls end because
// setValue emits nothing when the value stays the same.
void FileViewDialog::slot_slider_H(int value)
{
    tableA->horizontalScrollBar()->setValue(value);
    tableB->horizontalScrollBar()->setValue(value);
}

void FileViewDialog::slot_slider_V(int value)
{
    tableA->verticalScrollBar()->setValue(value);
    tableB->verticalScrollBar()->setValue(value);
}

// fitButtonWidths gets its buttons through this virtual call, so an override decides which ones
// are refitted.
QList<QPushButton *> FileViewDialog::smallButtons() const
{
    return {pForm->addDirASButton, pForm->setDirAButton, pForm->addDirAEButton,
            pForm->addDirBSButton, pForm->setDirBButton, pForm->addDirBEButton,
            pForm->moveDirRight,   pForm->moveDirLeft,   pForm->rnDirAEButton,
            pForm->rnDirASButton,  pForm->swapNameButton, pForm->rnDirBEButton,
            pForm->rnDirBSButton,  pForm->moveFileRight, pForm->moveFileLeft};
}

void FileViewDialog::fitButtonWidths()
{
    const QFontMetrics fm(QApplication::font());
    for (QPushButton *b : smallButtons()) {
        const int w = fm.horizontalAdvance(b->text());
        const int m = b->maximumWidth();
        // Keeps a maximum width that suits the text and replaces one that is too tight or too
        // loose. For a text 20 pixels wide, limits from 28 to 44 stay and others become 34, which
        // lies inside that range, so a second run changes nothing.
        if (w * 1.2 + 4 > m || m > 2 * w + 4)
            b->setMaximumWidth(int(w * 1.5 + 4));
    }
}

bool FileViewDialog::fillPending() const { return pFillWork && pFillWork->isPending(); }

void FileViewDialog::waitForFill()
{
    // A loop rather than a single wait, so a step started while a result is being applied is
    // waited for too.
    while (fillPending())
        pFillWork->waitAndApply();
}

void FileViewDialog::startFillStep(FileViewWork::Job job, qint64 parts)
{
    pFillBar->setRange(0, 100);
    pFillBar->setValue(0);
    // With the limit of 10000, a fill of 100 x 100 pairs shows the bar and one of 99 x 100 does
    // not.
    pFillBar->setVisible(parts >= kFillBarFrom);
    // The hook is copied on the GUI thread, so the worker does not read the dialog's member, and a
    // later change of beforeFillStep affects only later steps.
    pFillWork->start([hook = beforeFillStep, job = std::move(job)](FileViewWork::Control &control) {
        if (hook)
            hook();
        return job(control);
    });
}

// Wraps pair as a worker job and its result as a showFilePairs call. The number of parts is
// computed in 64 bits because nA * nB can exceed an int: 50000 x 50000 is 2.5 billion.
void FileViewDialog::startPairing(std::function<QList<FilePair>(const PairingGoing &going)> pair, int nA, int nB)
{
    startFillStep(
        [this, pair = std::move(pair), nA, nB](FileViewWork::Control &control) -> FileViewWork::Apply {
            // Joins progress and stopping in one callback. greedyFilePairs asks it before each row
            // of A, so a stop takes effect at the next row and the pairing returns an empty list.
            const QList<FilePair> pairs = pair([&control](qint64 done, qint64 total) {
                control.setProgress(done, total);
                return !control.stopRequested();
            });
            // The worker only passes the dialog pointer on; the widgets are touched when this
            // returned function runs. It holds its own copy of the pairs.
            return [this, pairs, nA, nB] { showFilePairs(pairs, nA, nB); };
        },
        qint64(nA) * nB);
}

// Hides the bar itself rather than rely on the applied signal, which belongs to a step whose
// result is used.
void FileViewDialog::stopFillStep()
{
    pFillWork->stop();
    pFillBar->hide();
}

void FileViewDialog::clearData()
{
    // Comes first, so that a late result is not written into the emptied tables.
    stopFillStep();
    strDirA.clear();
    strDirB.clear();
    nViewRowA = nViewRowB = 0;
    clearFields();
    // clearContents removes the cells but keeps the rows and the headers.
    tableA->clearContents();
    tableB->clearContents();
    pForm->lblFileListA->setText(trText("FileListA :"));
    pForm->lblFileListB->setText(trText("FileListB :"));
    disableForDelete();
}

void FileViewDialog::disableForDelete()
{
    // Disabling comes before processEvents, so clicks already waiting for the dialog are ignored.
    // Other queued events and signals may still run there, so callers should bring their state in
    // order first, as clearData does.
    setEnabled(false);
    repaint();
    QApplication::processEvents();
    hideDlgImageViewer();
}

void FileViewDialog::on_btnEdgeLvUp_clicked(bool)
{
    // The signal goes out before the dialog ends. A modal dialog then closes with result 1, as for
    // the other two buttons below; a modeless one stays open and can be filled again.
    emit sig_returnLvUp();
    if (isModal())
        done(1);
}

void FileViewDialog::on_btnEdgeLvDown_clicked(bool)
{
    emit sig_returnLvDown();
    if (isModal())
        done(1);
}

void FileViewDialog::on_btnIgnore_clicked(bool)
{
    emit sig_returnIgnore();
    if (isModal())
        done(1);
}

void FileViewDialog::on_btnClose_clicked(bool)
{
    // done() hides the dialog without running closeEvent, so the step has to be stopped here as
    // well. A modeless dialog is not hidden here; that is left to the receiver of sig_returnClose.
    stopFillStep();
    emit sig_returnClose();
    if (isModal())
        done(0);
}

void FileViewDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Read again on each show, because another dialog using the same keys may have saved since.
    loadViewSettings();
}

void FileViewDialog::hideEvent(QHideEvent *event)
{
    saveViewSettings();
    QDialog::hideEvent(event);
}

void FileViewDialog::closeEvent(QCloseEvent *event)
{
    stopFillStep();
    hideDlgImageViewer();
    // Hiding after an accepted close runs hideEvent, which saves the same values once more.
    saveViewSettings();
    QDialog::closeEvent(event);
}

void FileViewDialog::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    // The viewer is shared and can be shown or hidden without this menu, so the check mark is
    // refreshed each time. setChecked does not emit triggered, so the viewer itself is not
    // switched.
    actDlgImageViewer->setChecked(DlgImageViewer::instance()->isVisible());
    menuPopup->exec(event->globalPos());
}

// Returns at once: open() does not wait for an answer, and the box deletes itself when closed. A
// caller must therefore leave its edit by itself after calling this. The signal is sent before the
// box appears.
void FileViewDialog::refuse(const QString &reason)
{
    emit sig_editRefused(reason);
    auto *box = new QMessageBox(QMessageBox::Warning, windowTitle(), reason, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
