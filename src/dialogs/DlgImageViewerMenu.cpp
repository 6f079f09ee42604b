// The viewer's context menu, its slots and the command buttons.
#include "dialogs/DlgImageViewer.h"

#include "app/IniMng.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>

namespace {

// Checkable actions of one exclusive group, each carrying its code.
QActionGroup *addGroup(QMenu *menu, QObject *owner, const QList<QPair<QString, int>> &items)
{
    // The group is owned by the dialog while its actions belong to the menu, so the codes stay
    // reachable through the group for checkCode() and the slots.
    auto *group = new QActionGroup(owner);
    group->setExclusive(true);
    for (const auto &item : items) {
        QAction *action = menu->addAction(item.first);
        action->setCheckable(true);
        action->setData(item.second);
        group->addAction(action);
    }
    return group;
}

// Moves the check mark to the action with this code; the exclusive group unchecks the former one
// itself. A code that no action carries leaves the mark where it was. setChecked() does not emit
// triggered(), so syncing the menu this way starts no slot and no redraw.
void checkCode(QActionGroup *group, int code)
{
    for (QAction *action : group->actions())
        if (action->data().toInt() == code)
            action->setChecked(true);
}

// Negative rates are divisors and positive ones multipliers, so one int can carry both directions:
// -8 gives -1.0 / -8 = 0.125, 1 gives 1.0 and 4 gives 4.0.
double zoomFactor(int rate) { return rate < 0 ? -1.0 / rate : double(rate); }

} // namespace

// Builds the same submenu for either side and stores its actions in sideUi, where
// contextMenuEvent() finds them to set the checks. The slots come as SLOT() strings, which are
// matched at run time: renaming a slot or changing its signature still compiles, but the
// connection then fails with just a warning.
QMenu *DlgImageViewer::buildSideMenu(const QString &title, SideUi &sideUi, const char *rotSlot,
                                     const char *lrSlot, const char *udSlot, const char *resetSlot)
{
    QMenu *menu = menuPopup->addMenu(title);
    sideUi.grpRot = addGroup(menu, this,
                             {{tr("Rotate 0"), 0}, {tr("Rotate 90"), 90}, {tr("Rotate 180"), 180}, {tr("Rotate 270"), 270}});
    connect(sideUi.grpRot, SIGNAL(triggered(QAction *)), this, rotSlot);
    menu->addSeparator();
    sideUi.actMirrLR = menu->addAction(tr("Mirror LR"));
    sideUi.actMirrLR->setCheckable(true);
    connect(sideUi.actMirrLR, SIGNAL(triggered(bool)), this, lrSlot);
    sideUi.actMirrUD = menu->addAction(tr("Mirror UD"));
    sideUi.actMirrUD->setCheckable(true);
    connect(sideUi.actMirrUD, SIGNAL(triggered(bool)), this, udSlot);
    menu->addSeparator();
    connect(menu->addAction(tr("Reset")), SIGNAL(triggered()), this, resetSlot);
    return menu;
}

// Must have run before the first context menu, since contextMenuEvent() uses the groups and
// actions made here without testing them. The connections use triggered(), not toggled(), so that
// checks set by code do not run the slots.
void DlgImageViewer::buildMenu()
{
    menuPopup = new QMenu(tr("Context Menu"), this);
    menuPopup->setObjectName(QStringLiteral("menuPopup"));
    connect(menuPopup->addAction(tr("Redraw")), &QAction::triggered, this, &DlgImageViewer::slotPopupMenuRedraw);

    QMenu *zoom = menuPopup->addMenu(tr("Zoom Mode"));
    grpZoomMode = addGroup(zoom, this,
                           {{tr("Normal"), int(ZoomMode::Normal)},
                            {tr("Fit Window Size"), int(ZoomMode::FitWindow)},
                            {tr("Fit ImageA Size"), int(ZoomMode::FitImageA)},
                            {tr("Fit ImageB Size"), int(ZoomMode::FitImageB)}});
    connect(grpZoomMode, &QActionGroup::triggered, this, &DlgImageViewer::slotPopupMenuZoomActGroup);
    zoom->addSeparator();
    // These codes are what zoomFactor() turns into a factor and what nZoomRate holds, so a new
    // rate needs just an entry here in the same notation.
    grpZoomRate = addGroup(zoom, this,
                           {{tr("x1/8"), -8}, {tr("x1/4"), -4}, {tr("x1/2"), -2}, {tr("x1"), 1},
                            {tr("x2"), 2}, {tr("x4"), 4}, {tr("x8"), 8}});
    connect(grpZoomRate, &QActionGroup::triggered, this, &DlgImageViewer::slotPopupMenuZoomRateGroup);

    buildSideMenu(tr("ImageA"), uiA, SLOT(slotPopupMenuImageARotGroup(QAction *)),
                  SLOT(slotPopupImageAMirrLR(bool)), SLOT(slotPopupImageAMirrUD(bool)),
                  SLOT(slotPopupImageAReset()));
    buildSideMenu(tr("ImageB"), uiB, SLOT(slotPopupMenuImageBRotGroup(QAction *)),
                  SLOT(slotPopupImageBMirrLR(bool)), SLOT(slotPopupImageBMirrUD(bool)),
                  SLOT(slotPopupImageBReset()));
    menuPopup->addSeparator();

    actCompImage = menuPopup->addAction(tr("CompImage"));
    actCompImage->setCheckable(true);
    connect(actCompImage, &QAction::triggered, this, &DlgImageViewer::slotPopupCompImage);
    QMenu *diff = menuPopup->addMenu(tr("Diff Mode"));
    grpDiffMode = addGroup(diff, this,
                           {{tr("Xor"), int(DiffMode::Xor)}, {tr("Xor x2"), int(DiffMode::Xor2)},
                            {tr("Xor x4"), int(DiffMode::Xor4)}, {tr("Xor x8"), int(DiffMode::Xor8)}});
    connect(grpDiffMode, &QActionGroup::triggered, this, &DlgImageViewer::slotPopupMenuDiffModeGroup);
    menuPopup->addSeparator();

    actDeleteFile = menuPopup->addAction(tr("Delete File"));
    connect(actDeleteFile, &QAction::triggered, this, &DlgImageViewer::slotPopupDeleteFile);
    menuPopup->addSeparator();

    actFileInfo = menuPopup->addAction(tr("File Info"));
    actFileInfo->setCheckable(true);
    connect(actFileInfo, &QAction::triggered, this, &DlgImageViewer::slotPopupFileInfo);
    actCmdButton = menuPopup->addAction(tr("Command Buttons"));
    actCmdButton->setCheckable(true);
    connect(actCmdButton, &QAction::triggered, this, &DlgImageViewer::slotPopupCmdButton);
}

// The deepest widget of the picture grid under a point of the dialog.
QWidget *DlgImageViewer::frameWidgetAt(const QPoint &dialogPos) const
{
    return ui.imageFrame->childAt(ui.imageFrame->mapFrom(this, dialogPos));
}

// Nothing keeps the check marks in step while the menu is closed; they are set from the viewer's
// state here, each time before it opens. The state is the master and the menu just a view of it,
// so code that changes a turn, mirror or mode need not touch the actions.
void DlgImageViewer::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    checkCode(grpZoomMode, int(nZoomMode));
    // A rate cannot be chosen while the pictures are fitted to the window; the other three zoom
    // modes leave the rates enabled. The current rate is still checked below, so it shows greyed.
    grpZoomRate->setEnabled(nZoomMode != ZoomMode::FitWindow);
    checkCode(grpZoomRate, nZoomRate);
    checkCode(uiA.grpRot, sideA.nRot);
    checkCode(uiB.grpRot, sideB.nRot);
    uiA.actMirrLR->setChecked(sideA.bMirrLR);
    uiA.actMirrUD->setChecked(sideA.bMirrUD);
    uiB.actMirrLR->setChecked(sideB.bMirrLR);
    uiB.actMirrUD->setChecked(sideB.bMirrUD);
    checkCode(grpDiffMode, int(nDiffMode));

    // Kept for slotPopupDeleteFile(): when that slot runs, the mouse is over the menu entry and no
    // longer over the picture that was meant.
    ptMenu = event->pos();
    QWidget *under = frameWidgetAt(ptMenu);
    if (under == ui.labelA)
        actDeleteFile->setEnabled(!sideA.bZip);
    else if (under == ui.labelB)
        actDeleteFile->setEnabled(!sideB.bZip);
    menuPopup->exec(event->globalPos());
}

// The one command that reads the shown pictures' sources again (a file
// changed or gone since); every other redraw uses the decoded copies.
void DlgImageViewer::slotPopupMenuRedraw()
{
    // Only sides that hold a decoded picture are asked for again: with A loaded and B empty the
    // call is decodeSides(true, false, false). With both empty there is nothing to read, and a
    // plain redraw is enough.
    const bool a = !sideA.imgLoaded.isNull(), b = !sideB.imgLoaded.isNull();
    if (a || b)
        decodeSides(a, b, false);
    else
        redraw();
}

void DlgImageViewer::slotPopupMenuZoomActGroup(QAction *action)
{
    const int code = action->data().toInt();
    // The check takes Normal as the lowest and FitImageB as the highest mode; a mode added to the
    // enum outside these two would be ignored here.
    if (code < int(ZoomMode::Normal) || code > int(ZoomMode::FitImageB))
        return;
    nZoomMode = ZoomMode(code);
    redraw();
}

void DlgImageViewer::slotPopupMenuZoomRateGroup(QAction *action)
{
    // The code and the factor must change together: the menu's check mark is set from nZoomRate,
    // while stateRequest() sends dZoom. Choosing x1/2 stores -2 and 0.5.
    nZoomRate = action->data().toInt();
    dZoom = zoomFactor(nZoomRate);
    redraw();
}

// The turn is stored in degrees as the menu's codes give it. If a decode is running, redraw()
// returns at once, but the value stays in the side and is used when the pair is shown.
void DlgImageViewer::setRotation(Side &side, QAction *action)
{
    side.nRot = action->data().toInt();
    redraw();
}

// Changes the state alone, so the caller has to redraw. The zoom and the decoded picture are left
// as they are.
void DlgImageViewer::resetSide(Side &side)
{
    side.nRot = 0;
    side.bMirrLR = false;
    side.bMirrUD = false;
}

void DlgImageViewer::slotPopupMenuImageARotGroup(QAction *action) { setRotation(sideA, action); }
void DlgImageViewer::slotPopupMenuImageBRotGroup(QAction *action) { setRotation(sideB, action); }

// The reference points at the flag inside the side itself, so it must be set before redraw(),
// which copies the flags into its request.
void DlgImageViewer::setMirror(bool &mirror, bool on)
{
    mirror = on;
    redraw();
}

void DlgImageViewer::slotPopupImageAMirrLR(bool on) { setMirror(sideA.bMirrLR, on); }
void DlgImageViewer::slotPopupImageAMirrUD(bool on) { setMirror(sideA.bMirrUD, on); }
void DlgImageViewer::slotPopupImageBMirrLR(bool on) { setMirror(sideB.bMirrLR, on); }
void DlgImageViewer::slotPopupImageBMirrUD(bool on) { setMirror(sideB.bMirrUD, on); }

void DlgImageViewer::slotPopupImageAReset()
{
    resetSide(sideA);
    redraw();
}

void DlgImageViewer::slotPopupImageBReset()
{
    resetSide(sideB);
    redraw();
}

// The action has already toggled when triggered() arrives, so isChecked() is the new state. It
// goes into bCompImage before redraw(), because stateRequest() reads the flag to decide whether a
// difference is wanted.
void DlgImageViewer::slotPopupCompImage()
{
    bCompImage = actCompImage->isChecked();
    setCompImageVisible(bCompImage);
    redraw();
}

void DlgImageViewer::slotPopupMenuDiffModeGroup(QAction *action)
{
    const int code = action->data().toInt();
    if (code < int(DiffMode::Xor) || code > int(DiffMode::Xor8))
        return;
    nDiffMode = DiffMode(code);
    // Without the comparison the mode is just stored, and the next full redraw picks it up. With
    // it, showDiffImage() repeats the last request with the new mode, which keeps that request's
    // turns and zoom.
    if (bCompImage)
        showDiffImage();
}

// Deletes nothing itself: it emits the side's index, 0 for A and 1 for B, and leaves the work to
// the receiver. The side is the picture label under the point where the menu was opened; a point
// on neither label gets a message instead.
void DlgImageViewer::slotPopupDeleteFile()
{
    QWidget *under = frameWidgetAt(ptMenu);
    if (under == ui.labelA) {
        emit sigDeleteFile(0);
    } else if (under == ui.labelB) {
        emit sigDeleteFile(1);
    } else {
        QMessageBox::information(this, tr("Invalid Action"), tr("Please Select Menu on ImageA or ImageB."),
                                 QMessageBox::Ok);
    }
}

// The button itself names the side, so no menu position is looked up here.
void DlgImageViewer::on_btnDeleteLeft_clicked(bool) { emit sigDeleteFile(0); }
void DlgImageViewer::on_btnDeleteRight_clicked(bool) { emit sigDeleteFile(1); }
void DlgImageViewer::on_btnEdgeLvUp_clicked(bool) { emit sigEdgeLvUp(); }
void DlgImageViewer::on_btnEdgeLvDown_clicked(bool) { emit sigEdgeLvDown(); }

void DlgImageViewer::slotPopupFileInfo(bool on)
{
    ui.infoTable->setVisible(on);
    IniMng::instance()->setBool(VIEW_FILE_INFO, on);
    if (on) {
        ui.infoTable->resizeRowsToContents();
        // The two columns share what is left beside the row header and 32 spare pixels: a table
        // 632 wide with a header of 40 gives (632 - 40 - 32) / 2 = 280 each.
        const int column = (ui.infoTable->width() - ui.infoTable->verticalHeader()->width() - 32) / 2;
        ui.infoTable->setColumnWidth(0, column);
        ui.infoTable->setColumnWidth(1, column);
        const QList<int> sizes = splitter->sizes();
        // The splitter's total is kept and just divided anew. The table gets 130 where there is
        // that much, otherwise half: 600 becomes 470 and 130, 100 becomes 50 and 50. value()
        // yields 0 for a missing entry, so a short list does no harm.
        const int total = sizes.value(0) + sizes.value(1);
        const int table = total >= 130 ? 130 : total / 2;
        splitter->setSizes({total - table, table});
    }
    // Showing or hiding the table can change the room of the picture areas, which stateRequest()
    // measures, so pictures fitted to the window need a new frame.
    if (nZoomMode == ZoomMode::FitWindow)
        redraw();
}

// Runs for the user's click and also from setCommandButtonsEnabled(), which passes the check
// mark's state; the setting is then written again with that state.
void DlgImageViewer::slotPopupCmdButton(bool on)
{
    ui.frmButton->setVisible(on);
    IniMng::instance()->setBool(VIEW_COMMAND_BUTTON, on);
    if (nZoomMode == ZoomMode::FitWindow)
        redraw();
}

// Disabling hides the buttons directly and not through slotPopupCmdButton(false), which would
// store the hidden state as the user's choice. The check mark thus survives and decides, on
// enabling, whether the buttons come back. While actCmdButton is null the call does nothing.
void DlgImageViewer::setCommandButtonsEnabled(bool enable)
{
    if (!actCmdButton)
        return;
    actCmdButton->setEnabled(enable);
    if (enable)
        slotPopupCmdButton(actCmdButton->isChecked());
    else
        ui.frmButton->setVisible(false);
}
