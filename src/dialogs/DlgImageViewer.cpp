/*
 * Shows a pair of pictures, from files or zip entries, in linked scroll areas, with further areas
 * for their comparison and an overview. setImages() empties the viewer, notes sources and facts
 * and starts one pooled decode per side; sideDecoded() takes the results on the GUI thread, and
 * the last one calls redraw(). Finished frames come back from the renderer through frameReady to
 * showFrame(). Each side carries a generation number that rises whenever its pictures are dropped,
 * so late results are recognised. Hiding or closing empties the viewer and saves its place.
 */
#include "dialogs/DlgImageViewer.h"

#include "app/IniMng.h"
#include "dialogs/OffThreadRelease.h"
#include "dialogs/ViewerScrollArea.h"
#include "dialogs/ViewerTexts.h"
#include "dialogs/WindowGeometry.h"
#include "tableview/PictureFile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QFutureWatcher>
#include <QScrollBar>
#include <QSplitter>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <utility>

namespace {

const GeometryKeys kGeometry{DLG_IMAGE_VIEWER_X, DLG_IMAGE_VIEWER_Y, DLG_IMAGE_VIEWER_WIDTH,
                             DLG_IMAGE_VIEWER_HEIGHT};

} // namespace

DlgImageViewer *DlgImageViewer::s_instance = nullptr;
int DlgImageViewer::s_nStep = 0;

// Made at the first call, without a parent, so destroyInstance() has to delete it. After that a
// further call makes a new viewer.
DlgImageViewer *DlgImageViewer::instance()
{
    if (!s_instance)
        s_instance = new DlgImageViewer();
    return s_instance;
}

void DlgImageViewer::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// The order matters: the form must exist before its scroll areas are replaced, and initState()
// comes last because it uses the areas, the info table and the menu's actions.
DlgImageViewer::DlgImageViewer(QWidget *parent) : QDialog(parent), renderer(this)
{
    renderer.setObjectName(QStringLiteral("renderer"));
    ui.setupUi(this);
    uiA.label = ui.labelA;
    uiB.label = ui.labelB;
    replaceScrollAreas();
    buildSplitter();
    buildMenu();
    connect(&renderer, &ViewerRenderer::frameReady, this, &DlgImageViewer::showFrame);
    restoreWindowGeometry();
    // Changing the flags of a visible window hides it; here it has not been shown yet.
    setWindowFlags(windowFlags() | Qt::Tool);
    initState();
}

DlgImageViewer::~DlgImageViewer()
{
    // Keeps instance() from returning a dead pointer when the viewer is deleted by other means
    // than destroyInstance().
    if (s_instance == this)
        s_instance = nullptr;
}

// The form's plain scroll areas become the viewer's own, in the same cells.
void DlgImageViewer::replaceScrollAreas()
{
    QPalette gray;
    gray.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::gray, Qt::SolidPattern));
    // Pointers to the form's own fields: each is redirected to the new area at the end of its
    // round, so ui.scrollAreaA and the others name the replacements from then on.
    QScrollArea **designer[] = {&ui.scrollAreaA, &ui.scrollAreaB, &ui.scrollAreaC, &ui.scrollAreaD};
    for (int i = 0; i < 4; ++i) {
        QScrollArea *old = *designer[i];
        QScrollArea *area = nullptr;
        if (i < 3) {
            area = new ScrollArea2(this);
        } else {
            saD = new ScrollArea3(this);
            // The fourth area has no scroll bars of its own to show; it reports moves through
            // sigScrollStep instead.
            saD->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            saD->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area = saD;
        }
        area->setObjectName(old->objectName());
        area->setWidgetResizable(true);
        area->setSizePolicy(old->sizePolicy());
        // The contents with their label must be taken out before old is deleted, as a scroll area
        // deletes the widget it holds.
        area->setWidget(old->takeWidget());
        area->setPalette(gray);
        area->setBackgroundRole(QPalette::Window);
        area->viewport()->setBackgroundRole(QPalette::Window);
        int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
        // The cell has to be read while old is still in the grid; deleting a widget takes it out
        // of its layout.
        ui.gridLayout->getItemPosition(ui.gridLayout->indexOf(old), &row, &column, &rowSpan, &columnSpan);
        delete old;
        ui.gridLayout->addWidget(area, row, column, rowSpan, columnSpan);
        *designer[i] = area;
    }
    // The casts hold because the loop above made the first three areas as ScrollArea2.
    uiA.area = static_cast<ScrollArea2 *>(ui.scrollAreaA);
    uiB.area = static_cast<ScrollArea2 *>(ui.scrollAreaB);
    saC = static_cast<ScrollArea2 *>(ui.scrollAreaC);
    // Pictures start at the top left corner of their labels, so equal scroll values show the same
    // place even where a label is larger than its picture.
    for (QLabel *label : {ui.labelA, ui.labelB, ui.labelC, ui.labelD})
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    saD->setLink(saC);
    // eventFilter() uses these to learn of size changes of the two areas.
    saC->installEventFilter(this);
    saD->installEventFilter(this);
    connect(saD, &ScrollArea3::sigScrollStep, this, &DlgImageViewer::slotScrollStep);
    for (QScrollArea *area : {ui.scrollAreaA, ui.scrollAreaB, ui.scrollAreaC}) {
        connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, &DlgImageViewer::slot_slider_H);
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &DlgImageViewer::slot_slider_V);
    }
}

// Puts pictures and info table into a splitter. The button frame is taken out and added again
// after it, since otherwise the splitter would land below the buttons.
void DlgImageViewer::buildSplitter()
{
    splitter = new QSplitter(Qt::Vertical, this);
    ui.verticalLayout->removeWidget(ui.imageFrame);
    ui.verticalLayout->removeWidget(ui.infoTable);
    ui.verticalLayout->removeWidget(ui.frmButton);
    splitter->addWidget(ui.imageFrame);
    splitter->addWidget(ui.infoTable);
    ui.verticalLayout->addWidget(splitter);
    ui.verticalLayout->addWidget(ui.frmButton);
}

// Brings the viewer to its starting state: nothing shown, both optional frames as saved, zoom 1:1
// and both sides reset.
void DlgImageViewer::initState()
{
    setCompImageVisible(false);
    clearImages();
    actFileInfo->setChecked(IniMng::getBool(VIEW_FILE_INFO));
    ui.infoTable->setVisible(actFileInfo->isChecked());
    actCmdButton->setChecked(IniMng::getBool(VIEW_COMMAND_BUTTON));
    ui.frmButton->setVisible(actCmdButton->isChecked());
    dZoom = 1.0;
    nZoomMode = ZoomMode::Normal;
    nZoomRate = 1;
    resetSide(sideA);
    resetSide(sideB);
}

// The leading :: picks the free function. Without it the name would find this member, which takes
// no arguments.
void DlgImageViewer::restoreWindowGeometry()
{
    ::restoreWindowGeometry(this, kGeometry);
}

void DlgImageViewer::saveWindowGeometry()
{
    ::saveWindowGeometry(this, kGeometry);
}

// Sources, pictures, running decodes and frames and the facts of the pair
// go; turns, mirrors and zoom stay for the next pair. A viewer shown again
// before the next pair shows nothing of the last one.
void DlgImageViewer::clearImages()
{
    // The labels come first: they must let go of the shown pictures before frameShown is released
    // below.
    for (QLabel *label : {ui.labelA, ui.labelB, ui.labelC, ui.labelD})
        label->clear();
    ui.infoTable->clearContents();
    for (Side *side : {&sideA, &sideB}) {
        side->strPath.clear();
        side->ze = ZipEntry();
        side->bZip = false;
        dropSidePictures(*side);
    }
    dropFrames();
    releaseOffThread(frameShown); // the labels hold none of its pictures now
    bScrollToFirstCell = false;
    // A decode dropped here returns early from sideDecoded() and never reaches its unsetCursor(),
    // so the busy cursor has to be taken away now.
    unsetCursor();
    dropDiffPictures();
}

// The side's pictures go, and a decode still running for it is dropped
// when it ends.
void DlgImageViewer::dropSidePictures(Side &side)
{
    releaseOffThread(side.imgLoaded);
    releaseOffThread(side.img);
    side.bDecoding = false;
    // Marks running work as outdated without stopping it: a decode that carries 5 finds 6 when it
    // ends and its picture is thrown away.
    ++side.nGeneration;
}

// These are made from both sides, so a change of either one makes them invalid.
void DlgImageViewer::dropDiffPictures()
{
    releaseOffThread(imgDiff);
    releaseOffThread(imgDiffKeep);
    releaseOffThread(imgOverview);
    lDiffCell.clear();
}

bool DlgImageViewer::isDecoding() const { return sideA.bDecoding || sideB.bDecoding; }

// Decoding and drawing are separate stages: after the last decode the renderer may still be at
// work.
bool DlgImageViewer::isBusy() const { return isDecoding() || renderer.isBusy(); }

void DlgImageViewer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    restoreWindowGeometry();
}

void DlgImageViewer::hideEvent(QHideEvent *event)
{
    clearImages();
    saveWindowGeometry();
    QDialog::hideEvent(event);
}

// Saves while the window is still visible. The hide that follows runs the same two steps again,
// which does no harm on an emptied viewer.
void DlgImageViewer::closeEvent(QCloseEvent *event)
{
    clearImages();
    saveWindowGeometry();
    QDialog::closeEvent(event);
}

void DlgImageViewer::resizeEvent(QResizeEvent *event)
{
    updateOverview();
    QDialog::resizeEvent(event);
}

// Catches size changes of the areas that come without one of the window, such as a moved splitter.
// The event is only watched and goes on to its area.
bool DlgImageViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == saD)
            updateOverview();
        else if (watched == saC && bCompImage)
            drawViewRect();
    }
    return QDialog::eventFilter(watched, event);
}

QString DlgImageViewer::imagePath(int side) const
{
    return side == 0 ? sideA.strPath : side == 1 ? sideB.strPath : QString();
}

bool DlgImageViewer::isZipImage(int side) const
{
    // Reads as side 0 gives A, side 1 gives B, and another number gives false.
    return side == 0 ? sideA.bZip : side == 1 && sideB.bZip;
}

void DlgImageViewer::trace(int marker)
{
    std::printf("  src\\DlgImageViewer %d\n", marker);
    // Flushed at once, so the marker is visible even if the program stops right after it or the
    // output goes to a file.
    std::fflush(stdout);
}

// An entry with a name makes the side a zip picture. Without one the entry is reset, so nothing of
// an earlier entry remains.
void DlgImageViewer::setSource(Side &side, const QString &path, const ZipEntry &entry)
{
    side.strPath = path;
    side.bZip = !entry.strName.isEmpty();
    side.ze = side.bZip ? entry : ZipEntry();
}

// Starts the decodes of the sides asked for; the last one to end shows the
// pair.
void DlgImageViewer::decodeSides(bool a, bool b, bool scrollToFirstCell)
{
    // Kept until the redraw after the last decode; true for a new pair, false when one side is
    // exchanged.
    bScrollToFirstCell = scrollToFirstCell;
    // Results arrive through the event loop, so sideDecoded() cannot run between these calls. Both
    // sides are marked as decoding before the first result is looked at, and the pair is not drawn
    // half done.
    if (a)
        decodeSide(0);
    if (b)
        decodeSide(1);
    if (isDecoding())
        setCursor(Qt::BusyCursor);
}

void DlgImageViewer::decodeSide(int index)
{
    Side &side = index == 0 ? sideA : sideB;
    // Must come before the generation is read below, since it raises the number. It also outdates
    // a decode still running for this side.
    dropSidePictures(side);
    dropFrames(); // made of the picture that goes
    side.bDecoding = true;
    // A large picture takes seconds: the side says so instead of staying
    // grey. A missing file keeps its own text.
    if (side.bZip || PictureFile::isThere(side.strPath))
        (index == 0 ? ui.labelA : ui.labelB)->setText(ViewerTexts::reading());
    // The worker gets copies, because the side may be given another source while it reads.
    const quint64 generation = side.nGeneration;
    const QString path = side.strPath;
    const ZipEntry entry = side.ze;
    // One watcher per decode, deleted after its result is taken. As a child of the viewer it goes
    // with it, and then no result is delivered.
    auto *watcher = new QFutureWatcher<ViewerImage::Loaded>(this);
    // Connected before setFuture(), so that a decode that ends at once is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, index, generation] {
        watcher->deleteLater();
        sideDecoded(index, generation, watcher->future().takeResult());
    });
    // The worker's function holds only path and entry, not the viewer, so it can run on after the
    // viewer is gone.
    watcher->setFuture(QtConcurrent::run([path, entry] { return ViewerImage::loadImage(path, entry); }));
}

// Keeps the decoded picture; a failure leaves it empty and says why in the
// label, so the label never keeps an earlier picture.
void DlgImageViewer::sideDecoded(int index, quint64 generation, ViewerImage::Loaded loaded)
{
    Side &side = index == 0 ? sideA : sideB;
    // The flag alone is not enough: after a second setImageA() it is true again while the first
    // decode still runs, and only the number tells the two apart.
    if (!side.bDecoding || generation != side.nGeneration) {
        releaseOffThread(loaded.image);
        return; // another source, or the viewer was emptied meanwhile
    }
    side.bDecoding = false;
    side.imgLoaded = loaded.image;
    // The facts table names the real size, also of a picture too large to show.
    side.sizeImg = loaded.size;
    // Replaces the reading text with the reason. On success the text stays until the new frame is
    // shown.
    if (side.imgLoaded.isNull())
        (index == 0 ? ui.labelA : ui.labelB)->setText(loaded.error);
    trace(index == 0 ? 862 : 876);
    // The two sides end in either order. The first one stops here, and the second draws the pair.
    // With a single side exchanged and the other one ready, its result goes straight on.
    if (isDecoding())
        return;
    unsetCursor();
    trace(906);
    redraw(); // its frame scrolls to the first differing cell of a new pair
    trace(910);
    trace(943);
}

// Takes size and time of a zip picture from its entry, so the archive need not be opened here.
void DlgImageViewer::readFacts(Side &side)
{
    if (side.bZip) {
        side.nFileSize = side.ze.uSize;
        side.dt = side.ze.dtTime;
    } else if (PictureFile::isThere(side.strPath)) {
        const QFileInfo info(side.strPath);
        side.nFileSize = info.size();
        side.dt = info.lastModified();
    } else { // the facts of a missing file, also for a stand-in
        side.nFileSize = 0;
        side.dt = QDateTime();
    }
}

void DlgImageViewer::setImages(const QString &pathA, const QString &pathB, const ZipEntry &entryA,
                               const ZipEntry &entryB)
{
    trace(781);
    // Has to come before setSource(), as it also clears both paths and entries.
    clearImages();
    trace(799);
    setSource(sideA, pathA, entryA);
    setSource(sideB, pathB, entryB);
    // decodeSide() writes the reading text only for a zip entry or a file that exists, so this
    // message is not overwritten when the decode starts.
    if (!sideA.bZip && !PictureFile::isThere(pathA))
        ui.labelA->setText(ViewerTexts::fileNotFound());
    if (!sideB.bZip && !PictureFile::isThere(pathB))
        ui.labelB->setText(ViewerTexts::fileNotFound());
    trace(841);
    readFacts(sideA);
    readFacts(sideB);
    trace(sideA.bZip ? 853 : 846);
    // Both sides are decoded even when a file is missing, so each one reports back and the pair
    // gets drawn.
    decodeSides(true, true, true);
}

void DlgImageViewer::setImageA(const QString &path, const ZipEntry &entry) { setImageSide(0, path, entry); }

void DlgImageViewer::setImageB(const QString &path, const ZipEntry &entry) { setImageSide(1, path, entry); }

// Exchanges one side and keeps the other side's decoded picture. The labels C and D are cleared
// too, because what they show depends on both sides.
void DlgImageViewer::setImageSide(int index, const QString &path, const ZipEntry &entry)
{
    Side &side = index == 0 ? sideA : sideB;
    QLabel *label = index == 0 ? ui.labelA : ui.labelB;
    for (QLabel *l : {label, ui.labelC, ui.labelD})
        l->clear();
    forgetShownSide(index);
    dropSidePictures(side);
    dropFrames();
    dropDiffPictures();
    setSource(side, path, entry);
    if (!side.bZip && !PictureFile::isThere(path))
        return;
    readFacts(side);
    // Only the exchanged side is decoded, and the view does not jump to the first differing cell.
    decodeSides(index == 0, index == 1, false);
}

// The scroll areas take their new ranges now rather than on the next pass
// of the event loop, so a scroll position set right after a redraw holds.
void DlgImageViewer::refreshScrollRange()
{
    for (QScrollArea *area : {ui.scrollAreaA, ui.scrollAreaB, ui.scrollAreaC, ui.scrollAreaD}) {
        // sendEvent() delivers at once, where a posted request would wait for the event loop. It
        // does not take ownership, so the event may live on the stack.
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(area, &request);
    }
}

// Brings the point of the zoomed pictures to the middle of the three areas.
void DlgImageViewer::scrollAllTo(const QPoint &p)
{
    // The page step is the visible length: for x = 500 and 300 visible pixels the value is 350,
    // which shows 350 to 650 with the point in the middle. Near the edge the bar clamps: x = 100
    // gives -50, which becomes 0.
    const int h = p.x() - uiA.area->horizontalScrollBar()->pageStep() / 2;
    const int v = p.y() - uiA.area->verticalScrollBar()->pageStep() / 2;
    for (QScrollArea *area : {ui.scrollAreaA, ui.scrollAreaB, ui.scrollAreaC}) {
        area->horizontalScrollBar()->setValue(h);
        area->verticalScrollBar()->setValue(v);
    }
}

// Passes a move of one area on to the other two. Their bars call this slot again, but a bar whose
// value does not change emits nothing, and that ends the chain.
void DlgImageViewer::slot_slider_H(int value)
{
    for (QScrollArea *area : {ui.scrollAreaA, ui.scrollAreaB, ui.scrollAreaC})
        area->horizontalScrollBar()->setValue(value);
    // The marked part of the overview follows the scroll position, but only while the comparison
    // is shown.
    if (bCompImage)
        drawViewRect();
}

void DlgImageViewer::slot_slider_V(int value)
{
    for (QScrollArea *area : {ui.scrollAreaA, ui.scrollAreaB, ui.scrollAreaC})
        area->verticalScrollBar()->setValue(value);
    if (bCompImage)
        drawViewRect();
}

// Carries a move made in area D to the others. A and B are left out when pictures are fitted to
// the window; C is moved in each zoom mode.
void DlgImageViewer::slotScrollStep(int h, int v)
{
    if (nZoomMode != ZoomMode::FitWindow) {
        for (QScrollArea *area : {ui.scrollAreaA, ui.scrollAreaB}) {
            area->horizontalScrollBar()->setValue(h);
            area->verticalScrollBar()->setValue(v);
        }
    }
    saC->horizontalScrollBar()->setValue(h);
    saC->verticalScrollBar()->setValue(v);
}
