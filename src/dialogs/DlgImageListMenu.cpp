// The image list's context menu, drops, choosers and settings.
#include "dialogs/DlgImageList.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "dialogs/ImageListRules.h"
#include "dialogs/ScrollAreaDIL.h"
#include "dialogs/WindowGeometry.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QSplitter>
#include <QUrl>

using namespace ImageListRules;

namespace {

const GeometryKeys kGeometry{DLG_IMAGE_LIST_X, DLG_IMAGE_LIST_Y, DLG_IMAGE_LIST_W, DLG_IMAGE_LIST_H};

// Checks the action at index of the group; an index outside it checks none.
void checkAt(QActionGroup *group, int index)
{
    // setChecked() emits toggled() but not triggered(), so marking an action here does not run the
    // group's slot.
    const QList<QAction *> actions = group->actions();
    if (index >= 0 && index < actions.size())
        actions.at(index)->setChecked(true);
}

// Sets the box's index; its slot runs as for a choice of the user.
void chooseIndex(QComboBox *box, QActionGroup *group, QAction *action)
{
    // An action's position in its group is taken as the row in the box, so both must be filled in
    // the same order. Choosing the row already set changes nothing, because the box then emits no
    // signal.
    const int index = int(group->actions().indexOf(action));
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

// Fills menu with one action per text and sends them all to one slot, which gets the chosen
// action. A checkable group is exclusive, so one mark replaces the other. tips may be shorter than
// texts or empty; the actions beyond its end get no status tip.
QActionGroup *DlgImageList::addGroup(QMenu *menu, const QStringList &texts, const QStringList &tips, bool checkable,
                                     void (DlgImageList::*slot)(QAction *))
{
    auto *group = new QActionGroup(this);
    group->setExclusive(checkable);
    for (int i = 0; i < texts.size(); ++i) {
        QAction *a = menu->addAction(texts.at(i));
        a->setCheckable(checkable);
        if (i < tips.size())
            a->setStatusTip(tips.at(i));
        group->addAction(a);
    }
    connect(group, &QActionGroup::triggered, this, slot);
    return group;
}

// Reads listIconSize, listZoomText and listRotText, so these must be filled before. It must itself
// run before loadSettings(), which uses actViewButtonFrame, and before contextMenuEvent(), which
// uses the groups.
void DlgImageList::buildMenu()
{
    pMenu = new QMenu(this);
    QAction *openDir = pMenu->addAction(tr("Open Dir"), this, &DlgImageList::slotOpenDir);
    openDir->setStatusTip(tr("Open Directory"));
    // The entry is made but not shown; its slot can still be called from code.
    openDir->setVisible(false);
    QAction *openFile = pMenu->addAction(tr("Open File"), this, &DlgImageList::slotOpenFile);
    openFile->setStatusTip(tr("Open File"));
    openFile->setVisible(false);
    pMenu->addSeparator();
    actViewButtonFrame = pMenu->addAction(tr("View Button Frame"), this, &DlgImageList::slotViewButtonFrame);
    actViewButtonFrame->setCheckable(true);
    // Only a starting value: loadSettings() puts the saved state in its place.
    actViewButtonFrame->setChecked(true);
    actViewButtonFrame->setStatusTip(tr("ON/OFF Button Frame"));
    pMenu->addSeparator();

    grpListType = addGroup(pMenu->addMenu(tr("ListType ...")), {tr("text only"), tr("icon only"), tr("icon & text")},
                           {tr("filename only"), tr("file image only"), tr("filename and file image")}, true,
                           &DlgImageList::slotListTypeGroup);
    QStringList sizes;
    for (int s : listIconSize)
        sizes.append(QString::number(s));
    grpIconSize = addGroup(pMenu->addMenu(tr("IconSize ...")), sizes, {}, true, &DlgImageList::slotIconSizeGroup);
    pMenu->addSeparator();

    QMenu *file = pMenu->addMenu(tr("File ..."));
    // These are commands rather than choices, so the group is not exclusive and its actions carry
    // no check mark. It serves only to bring them to one slot.
    auto *fileGroup = new QActionGroup(this);
    fileGroup->setExclusive(false);
    // The order is fixed: slotFileGroup() picks the command by position, 0 for Start up to 5 for
    // Sort Number. A new entry needs a matching case there and a tip at the same position.
    const QStringList texts{tr("Start"), tr("Prev"), tr("Next"), tr("End"), tr("Sort Ascii"), tr("Sort Number")};
    const QStringList tips{tr("Start Page"), tr("Prave Page"), tr("Next Page"), tr("End Page"),
                           tr("Sort FileName with ASCII"), tr("Sort FileName with NUMBER")};
    for (int i = 0; i < texts.size(); ++i) {
        // Parts the paging commands from the sorting ones. The separator is not put into
        // lFileActions, so the positions after it do not shift.
        if (i == 4)
            file->addSeparator();
        QAction *a = file->addAction(texts.at(i));
        a->setStatusTip(tips.at(i));
        fileGroup->addAction(a);
        lFileActions.append(a);
    }
    connect(fileGroup, &QActionGroup::triggered, this, &DlgImageList::slotFileGroup);
    pMenu->addSeparator();

    grpZoom = addGroup(pMenu->addMenu(tr("Zoom ...")), listZoomText, {}, true, &DlgImageList::slotZoomGroup);
    grpRot = addGroup(pMenu->addMenu(tr("Rotate ...")), listRotText, {}, true, &DlgImageList::slotRotGroup);
    pMenu->addSeparator();
    grpClick = addGroup(pMenu->addMenu(tr("Mouse Click Act ...")), mouseTexts(), {}, true,
                        &DlgImageList::slotMouseClickActGroup);
    grpWheel = addGroup(pMenu->addMenu(tr("Mouse Wheel Act ...")), mouseTexts(), {}, true,
                        &DlgImageList::slotMouseWheelActGroup);
    QAction *rate = pMenu->addAction(tr("Mouse Wheel Sensitive"), this, &DlgImageList::slotMouseWheelSensitive);
    rate->setStatusTip(tr("Set Mouse Wheel Sensitive"));

    // Assigned here, so a replacement has to be set after this method has run. The dialog limits
    // the rate to 0..1000 with two decimals, and *out is written only on OK, which leaves the
    // caller's value alone on cancel.
    askRate = [](QWidget *owner, double current, double *out) {
        bool ok = false;
        const double v = QInputDialog::getDouble(owner, tr("Mouse Wheel Sensitive"), tr("Rate="), current, 0, 1000,
                                                 2, &ok);
        if (ok)
            *out = v;
        return ok;
    };
}

// Brings the check marks up to date just before the menu opens, so they are right however a value
// was changed, by box, by menu or by the saved settings.
void DlgImageList::contextMenuEvent(QContextMenuEvent *event)
{
    checkAt(grpListType, nListViewMode);
    checkAt(grpIconSize, nIconSizeIndex);
    checkAt(grpZoom, ui.cmbZoom->currentIndex());
    checkAt(grpRot, ui.cmbRot->currentIndex());
    checkAt(grpClick, ui.cmbClick->currentIndex());
    checkAt(grpWheel, ui.cmbWheel->currentIndex());
    event->accept();
    // No menu opens over the image area. The event is accepted before this test, so it does not
    // travel on to a parent either. The position is in the dialog's coordinates and must be mapped
    // to the area's own before the comparison.
    if (pScrollArea->rect().contains(pScrollArea->mapFrom(this, event->pos())))
        return;
    // Not exec(): no nested event loop while the menu is up.
    pMenu->popup(event->globalPos());
}

// A checkable action has already flipped when triggered() arrives, so isChecked() gives the new
// state.
void DlgImageList::slotViewButtonFrame() { ui.frmComBtn->setVisible(actViewButtonFrame->isChecked()); }

// The menu changes a value only through its box: the box's slot then does the work, and box and
// menu cannot disagree.
void DlgImageList::slotListTypeGroup(QAction *action) { chooseIndex(ui.cmbList, grpListType, action); }

void DlgImageList::slotIconSizeGroup(QAction *action) { chooseIndex(ui.cmbIconSize, grpIconSize, action); }

void DlgImageList::slotZoomGroup(QAction *action) { chooseIndex(ui.cmbZoom, grpZoom, action); }

void DlgImageList::slotRotGroup(QAction *action) { chooseIndex(ui.cmbRot, grpRot, action); }

void DlgImageList::slotMouseClickActGroup(QAction *action) { chooseIndex(ui.cmbClick, grpClick, action); }

void DlgImageList::slotMouseWheelActGroup(QAction *action) { chooseIndex(ui.cmbWheel, grpWheel, action); }

// Start and End go through the button slots, Prev and Next through the paging slots. An action
// that is not in lFileActions gives -1 and does nothing.
void DlgImageList::slotFileGroup(QAction *action)
{
    switch (lFileActions.indexOf(action)) {
    case 0:
        on_btnStart_clicked(false);
        break;
    case 1:
        slotPrevPage();
        break;
    case 2:
        slotNextPage();
        break;
    case 3:
        on_btnEnd_clicked(false);
        break;
    case 4:
        sortFiles(false);
        break;
    case 5:
        sortFiles(true);
        break;
    default:
        break;
    }
}

void DlgImageList::on_cmbClick_currentIndexChanged(int index) { setClickMode(index); }

void DlgImageList::on_cmbWheel_currentIndexChanged(int index) { setWheelMode(index); }

// Passes the image area's own fields by reference, so the area has the new action and direction at
// once without being told.
void DlgImageList::setClickMode(int index)
{
    setMouseMode(index, nMouseClickMode, pScrollArea->nClickMode, pScrollArea->bClickReverse);
}

void DlgImageList::setWheelMode(int index)
{
    setMouseMode(index, nMouseWheelMode, pScrollArea->nWheelMode, pScrollArea->bWheelReverse);
}

void DlgImageList::setMouseMode(int index, int &stored, int &action, bool &reverse)
{
    // A box without a current row reports -1; the earlier mode then stays in force.
    if (index < 0 || index >= kMouseModeCount)
        return;
    // The row itself is kept for saveSettings(), while the area gets what mouseMode() makes of it,
    // an action and a direction.
    stored = index;
    const MouseMode m = mouseMode(index);
    action = m.nAction;
    reverse = m.bReverse;
}

// rate starts as the current value, so an askRate that returns true without writing it changes
// nothing.
void DlgImageList::slotMouseWheelSensitive()
{
    double rate = fWheelSensitive;
    if (!askRate(this, fWheelSensitive, &rate))
        return;
    // The bound also holds for a replaced askRate that has no limits of its own: 1500 becomes 1000
    // and -2 becomes 0.
    fWheelSensitive = float(qBound(0.0, rate, 1000.0));
    // The area keeps its own copy, which must follow each change of the member.
    pScrollArea->fWheelSensitive = fWheelSensitive;
}

// QDragEnterEvent derives from QDragMoveEvent, so one test decides for both.
void DlgImageList::dragEnterEvent(QDragEnterEvent *event) { dragMoveEvent(event); }

// Takes drags that carry URLs and would copy or move. What the URLs point to is looked at only
// after the drop, in openDroppedUrls().
void DlgImageList::dragMoveEvent(QDragMoveEvent *event)
{
    const Qt::DropAction action = event->proposedAction();
    if (event->mimeData()->hasUrls() && (action == Qt::CopyAction || action == Qt::MoveAction))
        event->acceptProposedAction();
}

void DlgImageList::dropEvent(QDropEvent *event)
{
    if (event->mimeData()->hasUrls() && event->proposedAction() != Qt::LinkAction) {
        event->acceptProposedAction();
        openDroppedUrls(event->mimeData()->urls());
    } else {
        event->ignore();
    }
}

void DlgImageList::openDroppedUrls(const QList<QUrl> &urls)
{
    // Exactly one URL is opened; with none or several the shown folder stays as it is.
    if (urls.size() != 1)
        return;
    // Empty for a URL that is not a local file, such as one with the http scheme.
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty())
        return;
    // A folder is opened without a chosen file; a file opens the folder it lies in and is itself
    // shown first. A path that is neither leaves the browser unchanged.
    if (isDir(path))
        setFolder(path, QString());
    else if (isFile(path))
        setFolder(parentPath(path), path);
}

void DlgImageList::slotOpenDir()
{
    // Starts in the shown folder while it still exists, otherwise, as before the first
    // setFolder(), in the program's working directory.
    const QString start = isDir(strDir) ? strDir : QDir::currentPath();
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Open Directory"), start);
    // A cancelled chooser returns an empty string.
    if (!chosen.isEmpty() && isDir(chosen))
        setFolder(chosen, QString());
}

void DlgImageList::slotOpenFile()
{
    const QString start = isDir(strDir) ? strDir : QDir::currentPath();
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Open File"), start, tr("All (*.*)"));
    if (!chosen.isEmpty() && isFile(chosen))
        setFolder(parentPath(chosen), chosen);
}

void DlgImageList::loadGeometry() { restoreWindowGeometry(this, kGeometry); }

// Needs the boxes filled and the menu, image area and splitter built. It also empties folder, list
// and picture, so the browser starts with nothing shown.
void DlgImageList::loadSettings()
{
    strDir.clear();
    listFile.clear();
    nCurrent = -1;
    const ViewSettings s = ViewSettings::read();
    actViewButtonFrame->setChecked(s.bViewButtonFrame);
    // setChecked() does not emit triggered(), so slotViewButtonFrame() does not run and the frame
    // must be set here.
    ui.frmComBtn->setVisible(s.bViewButtonFrame);
    bInitScrollAtRedraw = s.bInitScrollAtRedraw;
    fWheelSensitive = s.fWheelSensitive;
    pScrollArea->fWheelSensitive = fWheelSensitive;
    {
        // The list is empty: the boxes' own slots would rebuild nothing.
        const QSignalBlocker b1(ui.cmbList), b2(ui.cmbIconSize), b3(ui.cmbZoom);
        // With the signals blocked no slot sets these members or the enabled state, so each is set
        // by hand next to its box.
        nListViewMode = s.nListViewMode;
        ui.cmbList->setCurrentIndex(nListViewMode);
        // Mode 0 is "text only", where an icon size has no use.
        ui.cmbIconSize->setEnabled(nListViewMode != 0);
        nIconSizeIndex = s.nIconSizeIndex;
        ui.cmbIconSize->setCurrentIndex(nIconSizeIndex);
        nZoomType = s.nZoomType;
        // nZoomType holds an entry of listZoomType, not a row, so the row has to be looked up.
        ui.cmbZoom->setCurrentIndex(int(listZoomType.indexOf(nZoomType)));
    }
    // The mode is also set directly, because the box emits nothing when its index does not change:
    // with a saved 0 and the box already at row 0, the image area would otherwise never get its
    // action.
    ui.cmbClick->setCurrentIndex(s.nMouseClickMode);
    setClickMode(s.nMouseClickMode);
    ui.cmbWheel->setCurrentIndex(s.nMouseWheelMode);
    setWheelMode(s.nMouseWheelMode);
    pSplitter->setSizes({s.nSplit0, s.nSplit1});
    ui.list->clear();
    imgView = QImage();
    ui.label->clear();
}

// Writes the members rather than asking the boxes, so each change has to reach its member first.
// The turn of the picture is not among the saved values.
void DlgImageList::saveSettings()
{
    saveWindowGeometry(this, kGeometry);
    ViewSettings s;
    s.bViewButtonFrame = actViewButtonFrame->isChecked();
    s.nListViewMode = nListViewMode;
    s.nIconSizeIndex = nIconSizeIndex;
    s.nZoomType = nZoomType;
    s.nMouseClickMode = nMouseClickMode;
    s.nMouseWheelMode = nMouseWheelMode;
    s.fWheelSensitive = fWheelSensitive;
    s.bInitScrollAtRedraw = bInitScrollAtRedraw;
    const QList<int> sizes = pSplitter->sizes();
    // value() gives 0 should the splitter have fewer than two parts.
    s.nSplit0 = sizes.value(0);
    s.nSplit1 = sizes.value(1);
    s.write();
}

// Saves nothing itself: an accepted close hides the window, and hideEvent() does the saving.
void DlgImageList::closeEvent(QCloseEvent *event) { QDialog::closeEvent(event); }

// Puts the window back where the last hide left it, before the base class handles the event.
void DlgImageList::showEvent(QShowEvent *event)
{
    loadGeometry();
    QDialog::showEvent(event);
}

void DlgImageList::hideEvent(QHideEvent *event)
{
    saveSettings();
    QDialog::hideEvent(event);
}
