// Construction, reset, targets, the data information and the small
// handlers of the categoriser.
#include "category/FrmDirCategoryBase.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

// setupUi comes first as it creates the widgets, and buildMenu must run before initData, which
// ticks actTreeSort and one of the double-click actions.
FrmDirCategoryBase::FrmDirCategoryBase(QWidget *parent)
    : Frm(parent), prompts(CategoryPrompts::standard())
{
    ui.setupUi(this);
    ui.chkCategoryFile->setChecked(true);
    ui.tree->header()->setSectionsMovable(true);
    if (IniMng::getBool(OPT_AUTO_RESIZE_RC))
        slotViewResizeRC(true);
    ui.tree->setSortingEnabled(true);
    ui.tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui.tree->setExpandsOnDoubleClick(false);
    setAcceptDrops(true);
    buildMenu();
    setDialogs(makeCategoryDialogs());
    initData();
}

FrmDirCategoryBase::~FrmDirCategoryBase()
{
    // A worker still moving folders finishes its current step and ends.
    bStop = true;
    // The flag is raised before the wait, so a worker loop that polls it can end early instead of
    // running through its whole list while the view closes.
    workStep.waitAndDrop();
    // The override cursor belongs to the application, not to this view, and would stay after it.
    if (bWaitCursor)
        QApplication::restoreOverrideCursor();
}

void FrmDirCategoryBase::setDialogs(std::unique_ptr<CategoryDialogs> dialogs)
{
    // A null argument becomes NoCategoryDialogs, so pDialogs is usable without a null check; a new
    // object's editor needs its own connection.
    pDialogs = dialogs ? std::move(dialogs) : std::make_unique<NoCategoryDialogs>();
    pDialogs->connectEditor(this);
}

void FrmDirCategoryBase::buildMenu()
{
    menuPopup = new QMenu(this);
    // Slots come in as lambdas without arguments, which drops the checked flag of triggered and
    // picks the right one of overloaded slots such as slotAddTarget and slotExeMove. Passing this
    // as context ends the connection with the view.
    auto add = [this](const QString &text, const QString &tip, auto slot) {
        QAction *a = menuPopup->addAction(text);
        a->setStatusTip(tip);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    actPreView = add(tr("PreView"), tr("PerView Image files"), [this] { slotPreView(); });
    actEditName = add(tr("Edit Name"), tr("Edit Folder Name at current cell of Name column"), [this] { slotEditName(); });
    actChangeGroup = add(tr("Change Group"), tr("Change group at current cell of Group column"), [this] { slotChangeGroup(); });
    actEditTo = add(tr("Edit To"), tr("Edit to-path at current cell of To column"), [this] { slotEditTo(); });
    QMenu *dcMenu = menuPopup->addMenu(tr("DoubleClick Act Mode"));
    groupDcActMode = new QActionGroup(this);
    groupDcActMode->setExclusive(true);
    actDcDirEdit = dcMenu->addAction(tr("DlgDirEdit"));
    actDcImageList = dcMenu->addAction(tr("DlgImageList"));
    for (QAction *a : {actDcDirEdit, actDcImageList}) {
        a->setCheckable(true);
        groupDcActMode->addAction(a);
    }
    // triggered comes only from the user's choice; the setChecked in initData does not emit it and
    // so does not write the setting back.
    connect(groupDcActMode, &QActionGroup::triggered, this, &FrmDirCategoryBase::slotGroupDblCkActMode);
    menuPopup->addSeparator();
    add(tr("Categorize"), tr("Categorize folder in target, and remake tree"), [this] { slotReCategorize(); });
    add(tr("Load Category File"), tr("Load Category File, and re-categorize"), [this] { slotLoadCategoryFile(); });
    add(tr("Edit Category File"), tr("Open category file with notepad.exe"), [this] { slotEditCategoryFile(); });
    add(tr("Set Target"), tr("Set target path, and recategorize"), [this] { slotSetTarget(); });
    add(tr("Add Target"), tr("Add target path, and recategorize"), [this] { slotAddTarget(); });
    add(tr("Set TO Dir"), tr("Set TO path from directory dialog"), [this] { slotChangeToBase(); });
    menuPopup->addSeparator();
    actTreeSort = menuPopup->addAction(tr("Tree Sort"));
    actTreeSort->setStatusTip(tr("Set enable/disable tree column"));
    actTreeSort->setCheckable(true);
    actTreeSort->setChecked(true);
    connect(actTreeSort, &QAction::triggered, this, &FrmDirCategoryBase::slotTreeSort);
    menuPopup->addSeparator();
    add(tr("Init"), tr("Data Initiarize"), [this] { slotInit(); });
    add(tr("Delete Empty Dir"), tr("Delete empty folder in target dir"), [this] { slotDelEmpDir(); });
    menuPopup->addSeparator();
    add(tr("Exe Move"), tr("Exe to Move Dir"), [this] { slotExeMove(); });
}

// Settings are read again, so choices stored by the small handlers survive a reset, while targets,
// plan and tree do not.
void FrmDirCategoryBase::initData()
{
    const bool grouping = IniMng::getBool(FRM_DIRCATE_GROUPING);
    ui.grpSetBox->setChecked(grouping);
    ui.frmSettingInner->setVisible(grouping);
    const bool useFile = IniMng::getBool(FRM_DIRCATE_CTFILE_USE);
    // setChecked does not emit clicked, so on_chkCategoryFile_clicked does not run and the path
    // widgets are enabled by hand.
    ui.chkCategoryFile->setChecked(useFile);
    ui.editCategoryFPath->setEnabled(useFile);
    ui.btnCategoryFPath->setEnabled(useFile);
    updateAlwaysDataInfo();
    strCtgFile = IniMng::getString(FRM_DIRCATE_CTFILE);
    // A remembered file that no longer exists is forgotten, which also makes the move-to folder
    // fall back to strDirToSel below.
    if (!strCtgFile.isEmpty() && QFile::exists(strCtgFile))
        loadCategoryFile(strCtgFile);
    else
        strCtgFile.clear();
    ui.editCategoryFPath->setText(strCtgFile);
    const bool sort = IniMng::getBool(FRM_DIRCATE_TREE_SORT);
    ui.tree->setSortingEnabled(sort);
    actTreeSort->setChecked(sort);
    slTargetDir.clear();
    strDirTarget.clear();
    strDirTargetUp.clear();
    strToBase.clear();
    nDir = 0;
    mDirTo.clear();
    // Emptied before the tree: ui.tree->clear() deletes the rows these pointers name.
    mDirItem.clear();
    if (strCtgFile.isEmpty()) {
        strDirTo = strDirToSel;
        ui.editTargetDPathTo->setText(strDirTo);
    }
    const int mode = IniMng::getInt(FRM_DIRCATE_DC_ACT_MODE);
    // Any stored value but 2 gives mode 1, so one of the two actions is always ticked.
    nDcActMode = mode == 2 ? 2 : 1;
    (nDcActMode == 2 ? actDcImageList : actDcDirEdit)->setChecked(true);
    ui.editTargetDPathFrom->clear();
    ui.tree->clear();
}

bool FrmDirCategoryBase::slotIsEdit() { return false; }

void FrmDirCategoryBase::slotInit()
{
    if (isWorking())
        return;
    QMutexLocker lock(&mutex);
    initData();
    // initData sends the status text before it zeroes nDir and mDirTo; this second call shows the
    // cleared counts.
    updateAlwaysDataInfo();
}

void FrmDirCategoryBase::slotAddTarget(QStringList paths)
{
    if (isWorking())
        return;
    for (const QString &path : std::as_const(paths)) {
        // One spelling per folder: "t/" next to "t" would plan every leaf
        // twice, and the second move of a folder already moved fails.
        const QString clean = isDir(path) ? absoluteCleanPath(path) : QString();
        if (!clean.isEmpty() && !slTargetDir.contains(clean))
            slTargetDir.append(clean);
    }
    // The sorted order decides which target the From field shows, so it need not be the one just
    // added.
    slTargetDir.sort();
    if (!slTargetDir.isEmpty())
        ui.editTargetDPathFrom->setText(slTargetDir.first());
    // Runs even if no path was accepted, so a drop of plain files also plans the present targets
    // anew.
    categorize();
}

void FrmDirCategoryBase::slotSetTarget()
{
    if (isWorking())
        return;
    const QString answer = prompts.askFolder(this, tr("Select Target Dir"), slTargetDir.value(0));
    if (answer.isEmpty() || !QFile::exists(answer))
        return;
    // The old targets go only once a folder was chosen; a cancelled dialog leaves them and the
    // plan as they were.
    slTargetDir.clear();
    slotAddTarget(QStringList{answer});
}

void FrmDirCategoryBase::slotAddTarget()
{
    if (isWorking())
        return;
    const QString answer = prompts.askFolder(this, tr("Select Target Dir"), slTargetDir.value(0));
    if (!answer.isEmpty() && QFile::exists(answer))
        slotAddTarget(QStringList{answer});
}

void FrmDirCategoryBase::slotViewResizeRC(bool bforce)
{
    if (!bforce && !IniMng::getBool(OPT_AUTO_RESIZE_RC))
        return;
    for (int c = 0; c < 3; ++c)
        ui.tree->resizeColumnToContents(c);
}

QString FrmDirCategoryBase::dataInfoText() const
{
    // The category count appears only with the box ticked: two matchers, five leaf folders and
    // three planned moves give "Category:2, TargetDir:5, MoveDir:3 ".
    const QString text = ui.chkCategoryFile->isChecked()
                             ? QStringLiteral("Category:%1, TargetDir:%2, MoveDir:%3")
                                   .arg(table.lRegExp.size())
                                   .arg(nDir)
                                   .arg(mDirTo.size())
                             : QStringLiteral("TargetDir:%1, MoveDir:%2").arg(nDir).arg(mDirTo.size());
    return text + QLatin1Char(' ');
}

void FrmDirCategoryBase::updateAlwaysDataInfo() { emit sig_StatusDataInfo(dataInfoText()); }

void FrmDirCategoryBase::slotChangeToBase()
{
    if (isWorking())
        return;
    const QString answer = prompts.askFolder(this, tr("Set TO Dir"), strDirTo);
    // The move-to path must be a folder: folders moved "under" a file all fail.
    if (answer.isEmpty() || !isDir(answer))
        return;
    // Remembered even when it equals strDirTo, because initData uses strDirToSel when no category
    // file is loaded.
    strDirToSel = answer;
    ui.editTargetDPathTo->setText(answer);
    if (answer != strDirTo) {
        strDirTo = answer;
        // Existing destinations were built on the old folder and must be planned again; with none
        // there is nothing to correct.
        if (!mDirTo.isEmpty())
            categorize();
    }
}

void FrmDirCategoryBase::on_editTargetDPathTo_editingFinished()
{
    if (isWorking())
        return;
    const QString typed = ui.editTargetDPathTo->text();
    // Text that names no folder is not taken over; the folder dialog asks instead.
    if (typed.isEmpty() || !isDir(typed)) {
        slotChangeToBase();
        return;
    }
    // Cleaned before the comparison, so typing "/to/" for "/to" does not set off a new plan.
    const QString path = absoluteCleanPath(typed);
    ui.editTargetDPathTo->setText(path);
    strDirToSel = path;
    if (path != strDirTo) {
        strDirTo = path;
        if (!mDirTo.isEmpty())
            categorize();
    }
}

void FrmDirCategoryBase::slotTreeSort(bool on)
{
    ui.tree->setSortingEnabled(on);
    IniMng::instance()->setBool(FRM_DIRCATE_TREE_SORT, on);
}

void FrmDirCategoryBase::slotGroupDblCkActMode(QAction *action)
{
    if (action == actDcDirEdit)
        nDcActMode = 1;
    else if (action == actDcImageList)
        nDcActMode = 2;
    IniMng::instance()->setInt(FRM_DIRCATE_DC_ACT_MODE, nDcActMode);
}

// Only raises the flag and returns; unlike the destructor it does not wait for the worker.
void FrmDirCategoryBase::slotProgressStop(bool) { bStop = true; }

void FrmDirCategoryBase::on_grpSetBox_clicked(bool on)
{
    ui.frmSettingInner->setVisible(on);
    IniMng::instance()->setBool(FRM_DIRCATE_GROUPING, on);
}

// Changes the setting and the status text, not the plan: the tree keeps its rows until the next
// categorize.
void FrmDirCategoryBase::on_chkCategoryFile_clicked(bool on)
{
    ui.editCategoryFPath->setEnabled(on);
    ui.btnCategoryFPath->setEnabled(on);
    IniMng::instance()->setBool(FRM_DIRCATE_CTFILE_USE, on);
    updateAlwaysDataInfo();
}

void FrmDirCategoryBase::on_btnCategoryFPath_clicked(bool) { slotLoadCategoryFile(); }
void FrmDirCategoryBase::on_btnTargetDPathFrom_clicked(bool) { slotSetTarget(); }
void FrmDirCategoryBase::on_btnTargetDPathTo_clicked(bool) { slotChangeToBase(); }
void FrmDirCategoryBase::on_btnCategorize_clicked(bool) { categorize(); }
// false is the fixed confirm argument, not the button's checked state.
void FrmDirCategoryBase::on_btnMoveDir_clicked(bool) { slotExeMove(false); }
void FrmDirCategoryBase::slotReCategorize() { categorize(); }

void FrmDirCategoryBase::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    menuPopup->exec(event->globalPos());
}

// QDragEnterEvent derives from QDragMoveEvent, so one test serves both; without an accepted enter
// no drop would follow.
void FrmDirCategoryBase::dragEnterEvent(QDragEnterEvent *event) { dragMoveEvent(event); }

void FrmDirCategoryBase::dragMoveEvent(QDragMoveEvent *event)
{
    const Qt::DropAction action = event->proposedAction();
    if (event->mimeData()->hasUrls() && (action == Qt::CopyAction || action == Qt::MoveAction))
        event->acceptProposedAction();
}

void FrmDirCategoryBase::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls() || event->proposedAction() == Qt::LinkAction)
        return;
    event->acceptProposedAction();
    QStringList paths;
    // A URL that is not local gives an empty string here, and slotAddTarget keeps only paths for
    // which isDir holds.
    for (const QUrl &url : event->mimeData()->urls())
        paths.append(url.toLocalFile());
    // A lone file with this suffix stops here, before slotAddTarget, so the current plan stays as
    // it is.
    if (paths.size() == 1 && isFile(paths.first()) && hasSuffix(paths.first(), QStringLiteral("kivo")))
        return;
    slotAddTarget(paths);
}
