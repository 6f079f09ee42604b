#pragma once
// The folder categoriser: a view of the main window that plans moves of
// image folders (leaf folders: folders that directly hold an image file)
// into group folders by a category file, or into one base folder without
// one, shows the plan as a checkable tree Name / Group / To, lets the user
// edit it, and moves the checked folders.
//
// The folder walk and plan, and the moves with the clean-up of emptied
// folders, run on a worker; the view emits sig_workStarted / sig_workEnded
// around them and ignores further commands meanwhile. Tree edits and
// renames run on the GUI thread (a rename is one step on one file system).
//
// Safety: plans and clean-ups need a common target folder that is neither
// "" nor "/"; clean-ups touch only empty folders inside the targets; every
// move goes through moveDirUnique and a failed one is reported with its path.
#include "category/CategoryDialogs.h"
#include "category/CategoryPrompts.h"
#include "category/CategoryTable.h"
#include "category/FrmDirCategoryBaseForm.h"
#include "views/Frm.h"
#include "views/WorkStep.h"

#include <QMap>
#include <QMutex>
#include <QRegExp>
#include <QSet>

#include <atomic>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QTreeWidgetItem;
struct FolderMove;
struct MovePlan;

class FrmDirCategoryBase : public Frm
{
    Q_OBJECT

public:
    explicit FrmDirCategoryBase(QWidget *parent = nullptr);
    ~FrmDirCategoryBase() override;

    bool isWorking() const override;

    // Replaces the shared windows (image list, folder-name editor, group
    // chooser) this view opens; connects the editor to this view.
    void setDialogs(std::unique_ptr<CategoryDialogs> dialogs);
    // What the view asks the user; tests answer here.
    CategoryPrompts prompts;

    // Read access for the window's tests and the screenshots.
    QTreeWidget *treeWidget() const { return ui.tree; }
    const QMap<QString, QString> &plannedMoves() const { return mDirTo; }
    const QMap<QString, QTreeWidgetItem *> &leafRows() const { return mDirItem; }
    QStringList targetDirs() const { return slTargetDir; }
    QString commonTargetDir() const { return strDirTarget; }
    QString moveToDir() const { return strDirTo; }
    QString categoryFile() const { return strCtgFile; }
    int leafCount() const { return nDir; }
    const CategoryTable &categoryTable() const { return table; }
    QString dataInfoText() const;

    // The status signals are Frm's (sig_StatusDataInfo ... sig_StatusMessage,
    // the last never emitted); there are no menu-lock signals.

public slots:
    bool slotIsEdit() override;
    void slotInit() override;
    void slotAddTarget(QStringList paths) override;
    void slotViewResizeRC(bool bforce = false) override;
    void updateAlwaysDataInfo() override;
    void slotPreView();
    void slotEditName();
    void slotDlgDirEditRename(QString oldPath, QString newPath);
    void slotDlgDirEditReturnPrev();
    void slotDlgDirEditReturnNext();
    void slotDlgDirEditReturnClose();
    void renameMidDir(QTreeWidgetItem *row, QString name);
    void slotChangeGroup();
    void slotEditTo();
    void slotReCategorize();
    void slotLoadCategoryFile();
    bool loadCategoryFile(QString path);
    void slotEditCategoryFile();
    void slotSetTarget();
    void slotAddTarget();
    void slotChangeToBase();
    void slotTreeSort(bool on);
    void slotDelEmpDir();
    void slotExeMove(bool confirm);
    void slotExeMove();
    void slotGroupDblCkActMode(QAction *action);
    void slotProgressStop(bool) override;
    void on_grpSetBox_clicked(bool on);
    void on_chkCategoryFile_clicked(bool on);
    void on_btnCategoryFPath_clicked(bool);
    void on_btnTargetDPathFrom_clicked(bool);
    void on_editTargetDPathTo_editingFinished();
    void on_btnTargetDPathTo_clicked(bool);
    void on_btnCategorize_clicked(bool);
    void on_btnMoveDir_clicked(bool);
    void on_tree_itemDoubleClicked(QTreeWidgetItem *row, int column);
    void on_tree_itemChanged(QTreeWidgetItem *row, int column);
    void on_tree_itemCollapsed(QTreeWidgetItem *row);
    void on_tree_itemExpanded(QTreeWidgetItem *row);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenu();
    void initData();
    // Phases 1 and 2 on a worker, the tree when they end.
    void categorize();
    void showPlan(const QStringList &leaves, bool useCategories);
    QTreeWidgetItem *makeRow(QTreeWidgetItem *parent, const QString &name);
    // Moves and clean-up on a worker, initData when they end.
    void startMoves(const QList<FolderMove> &moves);
    void startCleanUp(const QStringList &failedMoves);
    void finishCleanUp(const QStringList &failedMoves, const QStringList &removeErrors);
    void removeMovedRow(const QString &source);
    // A worker step; apply runs on the GUI thread when it has ended.
    bool startWork(std::function<void()> work, std::function<void()> apply);
    void endWork(bool done, const QString &why);
    // Progress calls from the worker, passed on from the GUI thread.
    std::function<void(int)> progressRelay();

    // Tree-edit helpers.
    QString leafPathOf(QTreeWidgetItem *row) const;
    bool hasExistingFolder(QTreeWidgetItem *row) const;
    QSet<QString> plannedDestinations() const;
    void openDirEditor(const QString &path);
    void walkLeafRows(bool up);
    // After a folder of the plan was renamed on disk: the targets, the
    // common folder, the move-to folder, the To base and the planned
    // destinations that lay in it now name its new path.
    void followRename(const QString &oldPath, const QString &newPath);

    Ui::FrmDirCategoryBase ui;
    QStringList slTargetDir;
    QString strDirTarget;
    QString strDirTargetUp;
    int nDir = 0;
    QMap<QString, QString> mDirTo;
    QMap<QString, QTreeWidgetItem *> mDirItem;
    QString strCtgFile;
    QString strDirTo;
    QString strDirToSel;
    QString strToBase; // the base of the To texts of the tree shown
    CategoryTable table;
    std::atomic_bool bStop{false};
    QMutex mutex;
    QMenu *menuPopup = nullptr;
    QAction *actPreView = nullptr;
    QAction *actEditName = nullptr;
    QAction *actChangeGroup = nullptr;
    QAction *actEditTo = nullptr;
    QActionGroup *groupDcActMode = nullptr;
    QAction *actDcDirEdit = nullptr;
    QAction *actDcImageList = nullptr;
    QAction *actTreeSort = nullptr;
    int nDcActMode = 1;

    std::unique_ptr<CategoryDialogs> pDialogs;
    WorkStep workStep;
    bool bWorking = false;
    bool bWaitCursor = false; // categorize set the wait cursor
};
