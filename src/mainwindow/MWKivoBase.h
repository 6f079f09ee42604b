#pragma once
// The program's main window: one result view per FRM_MODE_LIST entry (the
// window owns them; they are not its children), one of them current and in
// the centre; the menus, toolbars and status bar; the mode switch; the menu
// state that follows the settings and the current view; and the close
// sequence that ends the run (it stores the window state, saves the
// settings, clears the dust, writes the end lines, deletes the views and
// destroys the process singletons, settings last).
//
// Views talk to the window only through their signals, connected by
// signature when the views are made. Menu commands reach their handlers
// through the command registry of MainMenus.

#include "app/BatchCommands.h"

#include <QList>
#include <QMainWindow>
#include <QMutex>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class Frm;
class MainMenus;
class MainToolBars;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class StatusNotice;
class StatusProgress;
class UndoKeys;
class ThreadDataTr;

class MWKivoBase : public QMainWindow, public BatchTarget
{
    Q_OBJECT

public:
    // Builds the window completely: menus, toolbars, status bar, the views,
    // the settings applied, the menus refreshed. main shows it.
    explicit MWKivoBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // Frees the window only: it saves nothing and destroys no singleton.
    ~MWKivoBase() override;

    // Reopens the first recent data file (when INIT_AUTO_LOAD is set).
    void loadFirstRecentFile();

    // Stores the current view's table state and the window geometry and
    // state in the settings (in memory only).
    void saveWindowState();

    // Switches to the view the data file at path belongs to
    // (viewForDataFile: its suffix and the mode its magic names); nothing
    // when none fits or the current view does.
    void changeModeBySuffix(const QString &path);

    // Builds the views and mode entries from FRM_MODE_LIST.
    void createFrm();
    // Applies the settings to the window and makes the stored mode current.
    void applySetting();
    // The full menu refresh; nothing before the settings were applied once.
    void updateMenu();

    // The view to make for a mode code; null when that mode has no view yet.
    // Tests put their own views in.
    using FrmFactory = std::function<Frm *(int code)>;
    static void setFrmFactory(const FrmFactory &factory);

    // What the other window parts and the tests read.
    MainMenus *menus() const { return pMenus; }
    MainToolBars *toolBars() const { return pToolBars; }
    StatusProgress *statusProgress() const { return pStatus; }
    Frm *currentFrm() const;
    int currentIndex() const { return iMode; }
    const QList<Frm *> &frmList() const { return lFrm; }
    const QList<QAction *> &modeActions() const { return lModeAction; }
    const QList<int> &modeIds() const { return lModeId; }
    const QStringList &dataSuffixes() const { return lDataSuffix; }
    // The menu lock: a view's work or a report holds it, or a view works.
    bool isMenuLocked() const { return bMenuLock || isAnyViewWorking(); }
    // A view runs a long step, a mode conversion runs, or an undo step waits
    // for its worker: what deletes views, switches modes or empties the undo
    // history is held back meanwhile, and a close waits for the end.
    bool isAnyViewWorking() const;
    // A close was asked while work ran: the window closes when it ends.
    bool isCloseWaiting() const { return bCloseWaiting; }

public slots:
    void slotSearchMode(QAction *qAction);
    void slotMatchModeGroup(QAction *qAction);
    void slotExit();
    void slotTBDMenuMatchMode();
    void slotTBDMenuViewSimType();
    void slotUpdateMenuEdit();
    // Edit > Undo / Redo: one step of the undo history, when there is one.
    void slotEditUndo();
    void slotEditRedo();

    void slotMWMenuLock_addTarget();
    void slotMWMenuUnlock_addTarget();
    // A view's long step started / ended (Frm::sig_workStarted, sig_workEnded).
    void slotWorkStarted();
    void slotWorkEnded();
    void slotStatusDataInfo(const QString &mess);
    void slotStatusProgressStart(const QString &mess);
    void slotStatusProgressRange(int min, int max);
    void slotStatusProgressSetVal(int val);
    void slotStatusProgressEnd(const QString &mess, int time = 180000);
    void slotStatusMessage(const QString &mess, int time = 180000);

    // ---- Edit, View and Window commands, options, reports, help ----
    // (MWKivoBaseEdit.cpp, MWKivoBaseView.cpp, MWKivoBaseOptions.cpp,
    // MWKivoBaseDust.cpp, MWKivoBaseReport.cpp, MWKivoBaseHelp.cpp)
    void slotEditSelectAll();
    void slotEditReThumb();
    void slotEditReView();
    void slotEditReEdge();
    void slotEditReNode();
    void slotEditReTarget();
    void slotEditBaseDir();
    void slotEditReNodeRepair(bool b);
    void slotEditNodeLevelPlus();
    void slotEditNodeLevelMinus();
    void slotEditNodeLevelCustom();
    void slotEditEdgeLevelPlus();
    void slotEditEdgeLevelMinus();
    void slotEditEdgeLevelCustom();
    void slotEditNodeZip();
    void slotViewResizeTableRowCol();
    void slotWinFileView();
    void slotWinImageView();

    void slotViewSimType(QAction *qAction);
    void slotViewGrpSimType(QAction *qAction);
    void slotViewSimValLimitView();
    void slotViewSimValLimitEdge();
    void slotViewEdgeLevelFilter(QAction *qAction);
    void slotViewEdgeLevelFilterThreshold();
    void slotViewEdgeLimit(QAction *qAction);
    void slotViewNodeCompInverse();
    void slotViewNodeComp(QAction *qAction);
    void slotViewNodeName(QAction *qAction);
    void slotViewNodeLevelFilter(QAction *qAction);
    void slotViewNodeLevelFilterThreshold();
    void slotViewColumnThumbNA(bool b);
    void slotViewColumnNameNA(bool b);
    void slotViewColumnLevelNA(bool b);
    void slotViewColumnThumbNB(bool b);
    void slotViewColumnNameNB(bool b);
    void slotViewColumnLevelNB(bool b);
    void slotViewColumnNameE(bool b);
    void slotViewColumnLevelE(bool b);
    void slotViewThumb(bool b);
    void slotViewThumbSize(QAction *qAction);
    void slotViewInfo(bool b);

    void slotOptNNEMax();
    void slotOptSetUnionDust(bool b);
    void slotOptSetDustPath();
    // Empties the dust folder(s); ask false clears without the question.
    void slotOptClearDust(bool ask = true);
    void slotOptLimitMem(bool b);
    void slotOptAppSize();
    void slotOptCacheMemory();
    void slotOptCachePath();
    void slotOptCacheAppSize();
    void slotOptCacheBlockNum();
    void slotOptNThread();
    void slotOptAutoResizeTableRC();
    void slotOptFont();
    void slotOptSave();
    void slotOptDefault();

    void slotFileSimResult();
    void slotFileJudgeSim();

    void slotHelpDocHtml();
    void slotHelpDocLicenseOpenCV();
    void slotHelpDocLicenseLGPL();
    void slotHelpVersion();
    void slotSearchTarget(QAction *qAction);
    void slotSearchQuery(const QStringList &pathList);

private:
    // Asks for a whole number in [min, max]; false when cancelled.
    bool askInt(const QString &title, const QString &label, int value, int min, int max, int *answer);
    void askByteSize(int key, const QString &title, const char *logLine);
    void askLevelThreshold(int key, const QString &title);
    void storeViewColumn(int key, bool b, void (Frm::*apply)(bool));
    void storeSimLimit(int key, int listKey, double v);
    void openHelpFile(const QString &name);
    // Shows and raises the query dialog, connected once to slotSearchQuery.
    void showQuery();
    // True, after telling the user under title, while a view works or the
    // menus are locked: the command that would delete views or empty the
    // history is not run.
    bool refuseWhileWorking(const QString &title);
    void clearAllViewData();
    // Files in the dust can no longer be restored: the undo history goes.
    void clearUndoHistory();
    // ---- end of the command block ----

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createMenu();
    void clearModeEntries();
    void addModeView(Frm *view, QAction *action, int code, const QString &suffix);
    void connectFrm(Frm *view, bool categoriser);
    void bringStorageInLine(Frm *view);
    void keepSimTypeInRange(int code);
    void copyPerViewSettings(int index);
    void logMode(const char *prefix, int index);
    void restoreWindowGeometry();
    void applyEnabling();
    // The entries the cache setting enables and disables.
    void enableByCache();
    // After the end of a step: the menus as refreshed, a waiting close.
    void afterWork();
    void applyFont();
    // The close question: asked when any view holds unsaved data.
    bool confirmClose();
    void shutDown();
    void clearDustAtEnd();
    void deleteViews();

    MainMenus *pMenus = nullptr;
    MainToolBars *pToolBars = nullptr;
    StatusProgress *pStatus = nullptr;
    // Owned by the status bar.
    StatusNotice *pNotice = nullptr;
    UndoKeys *pUndoKeys = nullptr;
    QMenu *pContextMenu = nullptr;

    QList<Frm *> lFrm;
    QList<QAction *> lModeAction;
    QStringList lModeTitle;
    QList<int> lModeId;
    QStringList lDataSuffix;
    Frm *pFrmDirCategory = nullptr;
    int iMode = 0;
    QString strLastDir;
    QStringList lLastTarget;
    // The stored size and the size it was bounded to by the screens: an
    // untouched bounded window saves the stored size back (a batch run on
    // a small virtual screen must not shrink the user's window).
    QSize szStored;
    QSize szApplied;
    bool bMenuLock = false;
    QMutex mutexStatus;
    bool bShutDown = false;
    bool bCloseWaiting = false;
    // False until applySetting has run once: updateMenu does nothing before.
    bool bSettingApplied = false;

    // ---- File commands, batch handlers and mode conversion ----
public:
    // Puts path at the front of RECENT_FILE_LIST, trimmed to RECENT_FILE_MAX.
    void addRecentFile(const QString &path);
    // The batch handlers: a handler that starts a view's step reports the
    // command pending; its end comes when the step has ended.
    void scriptChangeMode(int index) override;
    void scriptAddData(const QString &path) override;
    void scriptLoad(const QString &path) override;
    void scriptSave(const QString &path) override;
    void scriptSaveComp(const QString &path) override;
    void scriptSaveCache(const QString &path) override;
    void scriptClearFileHist() override;
    void scriptClear() override;
    void scriptCacheAppSize(int mb) override;
    void scriptCacheBlockNum(int n) override;
    void scriptNThread(int n) override;
    bool batchStepPending() const override { return bBatchPending; }
    QString batchStepFailure() const override { return strBatchFailure; }
    // Runs fn now when no view works, else once the work has ended.
    void whenIdle(std::function<void()> fn);
    // The batch's "exit": the close sequence without the unsaved-data
    // question (nobody is there to answer it).
    void closeForBatch();
    // Whether a mode conversion runs.
    bool isConverting() const { return pThreadDataTr != nullptr; }

public slots:
    void slotFileLoad();
    void slotFileSave();
    void slotFileSaveAsName(bool askName = true, bool confirm = true, int type = 0);
    void slotFileSaveAsComp();
    void slotFileSaveAsUseCache();
    void slotFileRecentFile(QAction *action);
    void slotFileClearRecentFiles();
    void slotFileAdd();
    void slotFileClear();
    void slotFileClearAll();
    void slotFileClearCache();
    void slotFileClearCacheAll();
    void slotSearchConvert();
    void slotModeConvert();
    void slotModeConvertEnd();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Starts a view's step (start: whether it began) and runs then(done,
    // why) once it has ended: at its sig_workEnded, or at once when start
    // began nothing or the view's operations end within their calls.
    void afterViewStep(Frm *view, const std::function<bool()> &start,
                       std::function<void(bool, const QString &)> then);
    using StepEnd = std::function<void(bool, const QString &)>;
    // The current view loads path (added to its data) and rebuilds its table
    // when the load has ended; then then.
    void loadIntoCurrent(const QString &path, StepEnd then = nullptr);
    // Puts path first in RECENT_FILE_LIST (trimmed to RECENT_FILE_MAX with
    // trim), then loads it into the current view; a load that is refused or
    // fails takes path off the list again.
    void loadAsRecentFile(const QString &path, bool trim, StepEnd then = nullptr);
    void putFirstInRecentFiles(const QString &path, bool trim);
    // Save type 0 default, 1 complete, 2 with the cache. The path enters the
    // recent files only when the save succeeded; then then.
    void saveCurrent(const QString &path, int type, StepEnd then = nullptr);
    // The batch command's state: begun (no failure), failed, waiting for its
    // step, ended (reported to the runner).
    void batchStepBegins();
    void batchStepFails(const QString &why);
    void batchStepWaits();
    void batchStepEnds(bool done, const QString &why);
    void scriptSaveAs(QString path, int type);
    void clearViews(const char *tag, bool all, bool cache);
    void takeDroppedPaths(const QStringList &paths);
    QString dataFileFilter() const;
    // path ending in the view's data-file suffix: as given when it does,
    // else with the suffix appended (saves and batch loads).
    static QString withDataSuffix(const QString &path, const QString &suffix);
    // The view indexes a conversion from view cur may go to, in view order.
    QList<int> convertCandidates(int cur) const;
    // Stops a running conversion and waits for its end (before the views go).
    void stopConversion();

    ThreadDataTr *pThreadDataTr = nullptr;
    Frm *pConvertTarget = nullptr;
    bool bBatchExit = false;
    bool bBatchPending = false;
    QString strBatchFailure;
    QList<std::function<void()>> lWhenIdle;
    // ---- end of file commands, batch handlers and mode conversion ----
};
