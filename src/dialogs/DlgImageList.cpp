/*
 * Lists the image files of a folder and shows the current one, with two kinds of background work.
 * A ThreadImgListImage loader supplies the list icons, matched to rows by path, and is replaced
 * whenever an icon list is rebuilt. The large picture is rendered through QtConcurrent one request
 * at a time, with a single waiting slot that newer requests overwrite. Selection, paging, zoom and
 * rotation all update members and end in showCurrentImage, while a change of files, order or list
 * mode goes through rebuildList first. Widgets and members are touched on the GUI thread only.
 */
#include "dialogs/DlgImageList.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "dialogs/ImageListRules.h"
#include "dialogs/ScrollAreaDIL.h"
#include "dialogs/ThreadImgListImage.h"

#include <QIcon>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QtConcurrent/QtConcurrentRun>

using namespace ImageListRules;

DlgImageList *DlgImageList::s_instance = nullptr;

DlgImageList *DlgImageList::instance()
{
    if (!s_instance)
        s_instance = new DlgImageList();
    return s_instance;
}

void DlgImageList::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

DlgImageList::DlgImageList() : QDialog(nullptr)
{
    ui.setupUi(this);
    // Read before a list mode changes them, so that text mode can restore the form's own sizes.
    sizeIconDefault = ui.list->iconSize();
    sizeGridDefault = ui.list->gridSize();

    listIconSize = iconSizes();
    listZoomType = zoomCodes();
    listZoomText = zoomTexts();
    listZoomStep = zoomLadder();
    // The angles and their texts are parallel lists: the box's index selects the angle, so index 1
    // means 90.
    listRotAngle = {0, 90, 180, 270};
    listRotText = {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")};
    {
        // The boxes' slots act on the dialog, which is not built yet.
        const QSignalBlocker b1(ui.cmbList), b2(ui.cmbIconSize), b3(ui.cmbZoom), b4(ui.cmbRot), b5(ui.cmbClick),
            b6(ui.cmbWheel);
        // The order of these entries is the meaning of nListViewMode: 0 text, 1 icons, 2 icons
        // with text.
        ui.cmbList->addItems({tr("text only"), tr("icon only"), tr("icon & text")});
        for (int size : listIconSize)
            ui.cmbIconSize->addItem(QString::number(size));
        ui.cmbZoom->addItems(listZoomText);
        ui.cmbRot->addItems(listRotText);
        ui.cmbClick->addItems(mouseTexts());
        ui.cmbWheel->addItems(mouseTexts());
    }

    // The image area takes the form's scroll area's place and contents.
    QWidget *contents = ui.scrollArea->takeWidget();
    pScrollArea = new ScrollAreaDIL(this);
    pScrollArea->setObjectName(QStringLiteral("ScrollAreaDIL"));
    pScrollArea->setWidgetResizable(true);
    pScrollArea->setWidget(contents);
    pScrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    contents->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The contents were taken out first; otherwise deleting the form's scroll area would delete
    // them too.
    delete ui.scrollArea;
    ui.scrollArea = nullptr;
    ui.hLayoutSplit->addWidget(pScrollArea);
    connect(pScrollArea, &ScrollAreaDIL::sig_zoomIn, this, &DlgImageList::slotZoomIn);
    connect(pScrollArea, &ScrollAreaDIL::sig_zoomOut, this, &DlgImageList::slotZoomOut);
    connect(pScrollArea, &ScrollAreaDIL::sig_nextPage, this, &DlgImageList::slotNextPage);
    connect(pScrollArea, &ScrollAreaDIL::sig_prevPage, this, &DlgImageList::slotPrevPage);
    ui.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    pSplitter = new QSplitter(Qt::Horizontal, this);
    // Adding the list and the area to the splitter gives them a new parent and takes them out of
    // the form's layout, so the splitter becomes what the layout arranges.
    pSplitter->addWidget(ui.list);
    pSplitter->addWidget(pScrollArea);
    ui.hLayoutSplit->addWidget(pSplitter);
    pSplitter->setSizes({50, 100});

    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    buildMenu();
    setAcceptDrops(true);
    connect(&wRender, &QFutureWatcher<ImageListPicture>::finished, this, &DlgImageList::renderDone);

    loadGeometry();
    loadSettings();
}

DlgImageList::~DlgImageList()
{
    // Nothing of this window is called after this: the loader can go now.
    if (pThread) {
        disconnect(pThread, nullptr, this, nullptr);
        delete pThread; // stops and waits
        pThread = nullptr;
    }
    // A running render cannot be interrupted, so the destructor waits for it, with no further
    // request left to start.
    bRenderPending = false;
    wRender.waitForFinished();
    if (s_instance == this)
        s_instance = nullptr;
}

// Blocks the GUI thread until the loader has ended. The signals are cut first, so that nothing the
// loader emits while stopping reaches this window.
void DlgImageList::stopLoader()
{
    if (!pThread)
        return;
    disconnect(pThread, nullptr, this, nullptr);
    pThread->slotStop();
    pThread->wait();
    // Deferred: an end signal of this loader still queued must find it
    // alive, so that no newer loader can sit at its address.
    pThread->deleteLater();
    pThread = nullptr;
}

// Replaces the running loader, so at most one is current. edge is passed as both dimensions of the
// icons.
void DlgImageList::startLoader(int edge)
{
    stopLoader();
    pThread = new ThreadImgListImage(listFile, edge, edge);
    connect(pThread, &QThread::finished, this, &DlgImageList::slotTrImageEnd);
    connect(pThread, &ThreadImgListImage::sig_image, this, &DlgImageList::slotTrImageSetImage);
    pThread->start(QThread::InheritPriority);
}

// A loader replaced by stopLoader is already due for deletion there, so its late end must leave
// the present one alone.
void DlgImageList::slotTrImageEnd()
{
    // Only the running loader's own end deletes it.
    if (!pThread || sender() != pThread)
        return;
    pThread->deleteLater();
    pThread = nullptr;
}

// The lookup goes by path because rows change when the list is sorted or refilled: an unknown path
// is dropped, a known one finds its present row. The loader sends a QImage, and the QPixmap is
// made here, since pixmaps belong to the GUI thread.
void DlgImageList::slotTrImageSetImage(const QString &path, const QImage &image)
{
    const int row = mRowOfPath.value(path, -1);
    QListWidgetItem *item = row >= 0 ? ui.list->item(row) : nullptr;
    if (item)
        item->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

void DlgImageList::setFolder(const QString &folder, const QString &currentFile)
{
    stopLoader();
    strDir = folder;
    {
        // Clearing would otherwise emit a selection change and run the display code with no
        // current row.
        const QSignalBlocker block(ui.list);
        ui.list->clear();
    }
    QStringList found;
    fileList(folder, &found, true, true);
    // Going backwards keeps the indexes still to be visited valid after a removal.
    for (qsizetype i = found.size() - 1; i >= 0; --i)
        if (!isImageFile(found.at(i)))
            found.removeAt(i);
    listFile = found;
    mRowOfPath.clear();
    if (listFile.isEmpty())
        return;
    // The match is an exact string comparison; a file that is not in the list selects the first
    // one.
    const int at = int(listFile.indexOf(currentFile));
    nCurrent = at >= 0 ? at : 0;
    rebuildList();
}

// Recreates the rows from listFile in the present mode, one row per file in the same order, which
// the path map and nCurrent rely on. Signals stay blocked until the rows are complete; the final
// showRow then selects the kept row and requests its picture.
void DlgImageList::rebuildList()
{
    const int keep = nCurrent;
    QListWidget *list = ui.list;
    {
        const QSignalBlocker block(list);
        list->clear();
        list->setResizeMode(QListView::Adjust);
        list->setMovement(QListView::Static);
        mRowOfPath.clear();
        for (int i = 0; i < listFile.size(); ++i)
            mRowOfPath.insert(listFile.at(i), i);
        // A stored index outside the list falls back to the first size. first() is evaluated
        // either way, so the list of sizes must not be empty.
        const int a = listIconSize.value(nIconSizeIndex, listIconSize.first());
        QStringList texts;
        if (nListViewMode == 0 || nListViewMode == 2) {
            texts.reserve(listFile.size());
            // In folder "/pics" the file "/pics/sub/b.png" is listed as "sub/b.png"; a path that
            // does not start with the folder is shown whole.
            const QString prefix = strDir + QLatin1Char('/');
            for (const QString &path : listFile)
                texts.append(path.startsWith(prefix) ? path.mid(prefix.size()) : path);
        }
        switch (nListViewMode) {
        case 0:
            list->setViewMode(QListView::ListMode);
            list->setIconSize(sizeIconDefault);
            list->setGridSize(sizeGridDefault);
            list->setSpacing(1);
            list->addItems(texts);
            break;
        case 1:
        case 2:
            list->setViewMode(QListView::IconMode);
            // For a size of 64, icons alone get 64x64 in a 70x70 cell, and icons with text 64x84
            // in a 70x90 cell.
            list->setIconSize(nListViewMode == 1 ? QSize(a, a) : QSize(a, a + 20));
            list->setGridSize(nListViewMode == 1 ? QSize(a + 6, a + 6) : QSize(a + 6, a + 26));
            if (!listFile.isEmpty()) {
                // Empty texts, one per file, still create the rows that the loader's icons are put
                // on.
                if (nListViewMode == 1)
                    texts = QStringList(listFile.size(), QString());
                list->addItems(texts);
                startLoader(a);
            }
            break;
        default:
            break;
        }
    }
    showRow(keep);
}

// The signal is blocked because on_list_itemSelectionChanged would request the same picture a
// second time.
void DlgImageList::showRow(int row)
{
    {
        const QSignalBlocker block(ui.list);
        ui.list->setCurrentRow(row);
    }
    nCurrent = row;
    showCurrentImage();
}

void DlgImageList::on_list_itemSelectionChanged()
{
    nCurrent = ui.list->currentRow();
    showCurrentImage();
}

// Takes a snapshot of file, rotation, zoom and area size as the waiting request. If A is being
// rendered while B and then C are asked for, C overwrites B, and A's result is discarded when it
// finishes. Fast paging thus costs at most one outdated render.
void DlgImageList::showCurrentImage()
{
    if (nCurrent < 0 || nCurrent >= listFile.size()) {
        resetScroll();
        return;
    }
    reqPending = {listFile.at(nCurrent), nRotAngle, nZoomType, pScrollArea->size()};
    bRenderPending = true;
    if (!bRendering)
        startRender();
}

void DlgImageList::startRender()
{
    bRenderPending = false;
    bRendering = true;
    // The worker gets its own copy, since reqPending may be overwritten while it runs.
    const RenderRequest r = reqPending;
    wRender.setFuture(QtConcurrent::run(
        [r] { return ImageListPicture::render(r.strPath, r.nRotation, r.nZoom, r.sizeArea); }));
}

bool DlgImageList::isRendering() const { return bRendering; }

// bRendering stays true while one render follows another, so showCurrentImage cannot start a
// second one in parallel.
void DlgImageList::renderDone()
{
    // A newer request replaces this picture before it is shown.
    if (bRenderPending) {
        startRender();
        return;
    }
    bRendering = false;
    const ImageListPicture shown = wRender.result();
    imgView = shown.image;
    // A QLabel holds either a text or a pixmap and the later call wins, so each branch clears the
    // other kind first and sets its own content last.
    if (imgView.isNull()) {
        ui.label->setPixmap(QPixmap());
        ui.label->setText(shown.text);
    } else {
        ui.label->setText(QString());
        ui.label->setPixmap(QPixmap::fromImage(imgView));
    }
    resetScroll();
}

// With the flag off, the scroll position is kept from one picture to the next.
void DlgImageList::resetScroll()
{
    if (!bInitScrollAtRedraw)
        return;
    pScrollArea->horizontalScrollBar()->setValue(0);
    pScrollArea->verticalScrollBar()->setValue(0);
}

void DlgImageList::on_cmbList_currentIndexChanged(int index)
{
    // Qt reports -1 when a box has no current entry, which must not become a mode.
    if (index < 0 || index >= kListModeCount)
        return;
    nListViewMode = index;
    ui.cmbIconSize->setEnabled(index != 0);
    rebuildList();
}

void DlgImageList::on_cmbIconSize_currentIndexChanged(int index)
{
    if (index < 0 || index >= listIconSize.size())
        return;
    nIconSizeIndex = index;
    // Text mode has no icons to resize; the stored index takes effect at the next switch to an
    // icon mode.
    if (nListViewMode != 0)
        rebuildList();
}

void DlgImageList::on_btnStart_clicked(bool)
{
    bool show = false;
    const int row = pageFirst(nCurrent, int(listFile.size()), &show);
    if (show)
        showRow(row);
}

void DlgImageList::on_btnBefore_clicked(bool) { slotPrevPage(); }

void DlgImageList::on_btnNext_clicked(bool) { slotNextPage(); }

void DlgImageList::on_btnEnd_clicked(bool)
{
    bool show = false;
    const int row = pageLast(nCurrent, int(listFile.size()), &show);
    if (show)
        showRow(row);
}

// pageNext decides both the row and whether to show it. Its row is stored even when show stays
// false, unlike in the start and end buttons, which leave nCurrent alone in that case.
void DlgImageList::slotNextPage()
{
    bool show = false;
    nCurrent = pageNext(nCurrent, int(listFile.size()), &show);
    if (show)
        showRow(nCurrent);
}

void DlgImageList::slotPrevPage()
{
    bool show = false;
    nCurrent = pagePrev(nCurrent, int(listFile.size()), &show);
    if (show)
        showRow(nCurrent);
}

void DlgImageList::on_cmbZoom_currentIndexChanged(int index)
{
    if (index < 0 || index >= listZoomType.size())
        return;
    // The box's position is translated into a zoom code through the parallel list; nZoomType holds
    // the code, not the index.
    nZoomType = listZoomType.at(index);
    showCurrentImage();
}

void DlgImageList::on_cmbRot_currentIndexChanged(int index)
{
    if (index < 0 || index >= listRotAngle.size())
        return;
    nRotAngle = listRotAngle.at(index);
    showCurrentImage();
}

void DlgImageList::slotZoomIn() { zoomStepBy(true); }

void DlgImageList::slotZoomOut() { zoomStepBy(false); }

// Steps the zoom code along the ladder and then moves the box to match. The box's signal is
// blocked so that one step makes one request. A code missing from the box's list gives index -1,
// which leaves the box without a selection while the zoom itself still applies.
void DlgImageList::zoomStepBy(bool in)
{
    bool changed = false;
    nZoomType = zoomStep(nZoomType, in, &changed);
    if (!changed)
        return;
    const QSignalBlocker block(ui.cmbZoom);
    ui.cmbZoom->setCurrentIndex(int(listZoomType.indexOf(nZoomType)));
    showCurrentImage();
}

// Sorting restarts at the first file instead of following the one shown. The rebuild is required,
// because rows and path map still reflect the old order until then.
void DlgImageList::sortFiles(bool byNumber)
{
    listFile = byNumber ? sortNumber(listFile) : sortAscii(listFile);
    nCurrent = 0;
    rebuildList();
}
