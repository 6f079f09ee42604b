#pragma once
// The face of every view the main window can put in its centre: the result
// views of the eleven match modes and the folder categoriser.
//
// The window owns one view per configured mode, keeps one current and drives
// it only through these operations; a view answers only through the signals
// below. Frm holds no data and does nothing itself: each operation has a
// do-nothing default (the bool ones report success, slotIsEdit reports
// unsaved changes), so a view overrides what it supports.
//
// Calling order the window keeps:
// - a view is made without parent; its collection (getData) gets the view's
//   index as cache number before anything else is called;
// - switching: old hideSubWindow, saveTableState, parent cleared; new
//   applyViewSetting, updateAlwaysDataInfo, central widget, showSubWindow;
// - a load is slotLoadAdd(path), then slotReView() once it has ended;
// - Clear: hideSubWindow, slotInit; Clear Cache: hideSubWindow,
//   slotClearCache; Add: showSubWindow, slotAddTarget({folder});
// - close: slotIsEdit on every view and saveTableState on the current one;
//   once no view works, every view is deleted through the virtual
//   destructor.
// Views emit from the GUI thread only (worker signals reach the view first).
//
// Long work: a view's long steps (a search, recheck or rebuild, a load, a
// save, a re-target, the disk part of an edit that crosses file systems)
// run on workers and never in a nested event loop. Each begins with
// sig_workStarted and ends with sig_workEnded; in between isWorking() is
// true, and the window holds back what would delete views, switch modes or
// empty the undo history (a close waits for the end). slotLoad, slotLoadAdd
// and the saves return whether their step started (or, for a step that
// needs no work, was done); how it came out arrives with sig_workEnded.
#include <QFrame>
#include <QString>
#include <QStringList>

#include <functional>

class Data;
class Edge;
class Node;

class Frm : public QFrame
{
    Q_OBJECT

public:
    explicit Frm(QWidget *parent = nullptr);
    ~Frm() override;

    // 1-5: plain operations.
    // The view's collection, or null (the categoriser has none).
    virtual Data *getData();
    // The view becomes current: thumbnail flag, column visibility, header.
    virtual void applyViewSetting();
    // The view stops being current, and at close: store TABLE_STATE.
    virtual void saveTableState();
    // Re-show the floating windows hideSubWindow hid.
    virtual void showSubWindow();
    // Hide the floating windows, remembering which were shown.
    virtual void hideSubWindow();
    // Whether a long step of the view runs (see above).
    virtual bool isWorking() const;
    // What the window gives the view's own windows (a file view): its undo
    // and redo keys. Set by the window, asked when such a window is made.
    void setWindowKeys(std::function<void(QWidget *)> attach) { fnWindowKeys = std::move(attach); }
    void attachWindowKeys(QWidget *window) const
    {
        if (fnWindowKeys)
            fnWindowKeys(window);
    }

public slots:
    // 6-60, in this order.
    // Unsaved changes (asked at close and by File > Load).
    virtual bool slotIsEdit();
    // The data file last loaded or saved (or the base folder); "" if none.
    virtual QString slotGetDataPath();
    virtual void slotInit();
    virtual void slotClearCache();
    // Load in place of the current data (not called by the window).
    virtual bool slotLoad(QString fpath);
    // Every load the window starts; always followed by slotReView().
    virtual bool slotLoadAdd(QString fpath);
    // The view's default save.
    virtual bool slotSave(QString fpath);
    // slotSave(fpath, true).
    virtual bool slotSaveAsComp(QString fpath);
    // slotSave(fpath, false).
    virtual bool slotSaveAsUseCache(QString fpath);
    // The saving worker: bCompData true writes complete data, false leaves
    // the paged blocks in the cache folder. An overload, not a default.
    virtual bool slotSave(QString fpath, bool bCompData);
    // Query images (COMP_TYPE 2); no view uses it, the list is dropped.
    virtual void slotSearchQuery(QStringList pathList);
    // Add folders or files as targets and start the search.
    virtual void slotAddTarget(QStringList fdpathList);
    virtual void slotSelectAll();
    virtual void slotReThumb();
    // Rebuild the table from the collection with the current filters.
    virtual void slotReView();
    virtual void slotReEdge();
    virtual void slotReNode();
    virtual void slotReTarget();
    virtual void slotBaseDir();
    // Resize rows and columns to their contents when forced or when
    // OPT_AUTO_RESIZE_RC is set. Connectable with or without its argument.
    virtual void slotViewResizeRC(bool bforce = false);
    virtual void slotViewNodeComp();
    virtual void slotViewNodeName();
    virtual void slotViewThumb(bool bval);
    virtual void slotViewThumbSize(int sizeW, int sizeH);
    // The data-information text (counts of items, pairs and rows).
    virtual QString strViewInfo();
    virtual void slotViewInfo();
    // Emit sig_StatusDataInfo with strViewInfo().
    virtual void updateAlwaysDataInfo();
    virtual void slotWindowFileView();
    virtual void slotWindowImageView();
    // 35-37: never called, no view overrides them.
    virtual void slotPopupDelete();
    virtual void slotPopupRename();
    virtual void slotDlgPlainFileView();
    virtual void slotPopupNodeLevelPlus();
    virtual void slotPopupNodeLevelMinus();
    virtual void slotPopupNodeLevelCustom();
    virtual void slotPopupEdgeLevelPlus();
    virtual void slotPopupEdgeLevelMinus();
    virtual void slotPopupEdgeLevelCustom();
    // Folder to zip archive and back (group views only).
    virtual void slotPopupFileZip();
    virtual void slotPopupViewColumnThumbNA(bool bval);
    virtual void slotPopupViewColumnNameNA(bool bval);
    virtual void slotPopupViewColumnLevelNA(bool bval);
    virtual void slotPopupViewColumnThumbNB(bool bval);
    virtual void slotPopupViewColumnNameNB(bool bval);
    virtual void slotPopupViewColumnLevelNB(bool bval);
    virtual void slotPopupViewColumnNameE(bool bval);
    virtual void slotPopupViewColumnLevelE(bool bval);
    // The view's own shortcuts (not called by the window).
    virtual void slotLevelPlus();
    virtual void slotLevelMinus();
    // The status bar's Stop button, connected to every view: each stops only
    // what it runs and changes nothing when it runs nothing.
    virtual void slotProgressStop(bool);
    // Mode conversion: sorting is locked while its thread adds rows.
    virtual void lockTableSortForThread();
    virtual void unlockTableSortForThread();
    virtual void setTableSortingDisable();
    virtual void setTableSortingEnable();
    // Load the thumbnails of the rows now visible (0 after a conversion).
    virtual void slotTableVScrollValueChanged(int);

    // The row slots of every result view, which the mode conversion connects
    // to its thread: a new pair of the collection, a changed pair, a removed
    // item. The defaults (categoriser) ignore them.
    virtual void slotAddNewEdge(Edge *e);
    virtual void slotUpdateEdge(Edge *e);
    virtual void slotDeleteNode(Node *n);

signals:
    // Work that changes the data started / ended (the window locks and
    // unlocks its menus in between).
    void sig_MWMenuLock_addTarget();
    void sig_MWMenuUnlock_addTarget();
    // A long step started / ended; done: it ran to its end and did what it
    // was asked, else why says what went wrong (the user's text).
    void sig_workStarted();
    void sig_workEnded(bool done, QString why);
    // The six status signals (the only ones the categoriser emits).
    void sig_StatusDataInfo(QString mess);
    void sig_StatusProgressStart(QString mess);
    void sig_StatusProgressRange(int min, int max);
    void sig_StatusProgressSetVal(int val);
    void sig_StatusProgressEnd(QString mess);
    void sig_StatusMessage(QString mess);
    // Not connected by the window: a view joins it to the slotStop() of the
    // load or save thread it started and emits it from slotProgressStop.
    void sig_ProgressStop();

private:
    std::function<void(QWidget *)> fnWindowKeys;
};
