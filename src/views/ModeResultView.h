#pragma once
// What every result view of a match mode shares, whatever its family (the
// byte views, BinResultView.h; the colour and local-feature views,
// HistogramResultView.h): a
// collection of the mode owned for the view's whole life, its rows, the
// searches, rechecks, pair rebuilds and re-target on their threads, loads
// and saves while the view waits, item and pair levels, the popup menu and
// the shortcuts. A family says how its pairs are filtered and reviewed,
// when a pair no longer holds and how a pair rebuild starts; a view says its
// collection and item class (by mode code), its search and recheck threads,
// its texts, which side is A, its thumbnails and the popup entries of its
// own.
//
// Rows: pairs arriving from a running thread are checked at once (still in
// the collection, filters, A/B order) and put in the table together every
// few tens of milliseconds; removed items are dropped the same way. Every
// read of an item goes through a copy (Data::copyNode).
//
// The view holds no lock of its own: everything here runs on the GUI thread.
// Its long steps (load, save, the existence check of a re-target, the disk
// part of an edit that crosses file systems, the reading and pairing an edit
// or undo needs) run on a worker and end in a
// slot here (ModeResultWork.cpp); meanwhile the view is busy
// (PairResultView::isBusy) and working (Frm::isWorking), and refuses what
// would read the collection. An edit's step that goes to a worker tells the
// undo manager that its result comes later (CmdMng::deferStep).
//
// Texts: binText looks a text up in the context of the view's own class
// first (so a catalogue may word a view's texts apart), then in the contexts
// of its bases up to this one: the texts of the byte views are kept under
// "BinResultView", those of the byte folder views under "BinFolderResultView".
//
// Edits: item and pair levels are the same in every view and live here
// (within 0 to 255; every level edit marks the collection modified). What a
// cell stands for: columns 0 to 2 side A's item, 3 to 5 side B's, 6 and 7 the
// row's pair. Renames and deletes of items are shared too
// (ModeResultItemEdit.cpp): they go through the undo commands of the mode,
// which a view pushes (pushItemRename, pushItemDelete) and whose callbacks
// run the item steps here over the family's moves (moveItem, dustItem); their
// popup entries stay disabled until the view enables them
// (setItemEditsEnabled).
//
// The main window creates a view with no parent; the destructor stops and
// waits for every thread the view runs and empties the collection.
#include "core/DataModeBase.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "views/PairResultView.h"
#include "views/PairRules.h"
#include "views/WorkStep.h"

#include <QHash>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>

class PipelineMaster;
struct NoFingerprint;
class QMenu;
class ReTargetCheck;
class QShortcut;

class ModeResultView : public PairResultView
{
    Q_OBJECT
public:
    ~ModeResultView() override;

    Data *getData() override { return pData.get(); }
    int modeCode() const { return nMode; }
    QMenu *popupMenu() const { return pPopup; }
    QList<QShortcut *> shortcuts() const { return lShortcuts; }
    // Whether a search, recheck or rebuild of this view runs.
    bool isThreadRunning() const;
    // The program ends once the view is gone: its destructor leaves the
    // collection's items and pairs to the end of the process instead of
    // freeing them one by one (what the collection keeps on disk for this
    // run still goes).
    void endWithProcess() { bEndsWithProcess = true; }
    // A search, recheck, rebuild, load, save, re-target or disk step runs.
    bool isWorking() const override;
    // Puts the rows waiting for the table in it now (tests, the end of runs).
    void flushPendingRows();
    // One turn of the paced flush: checks waiting pairs for at most budgetMs
    // (all when negative) and puts rows in the table sliceRows at a time;
    // true when some are left for the next turn.
    bool flushPending(int budgetMs, int sliceRows);
    // Pairs and rows still waiting for the table.
    int pendingCount() const { return int(lPendingEdges.size() + lPendingRows.size()); }
    // The text in the view's context, else in its bases' up to this one.
    QString binText(const char *source) const;
    static QString viewText(const QMetaObject *view, const char *source);

public slots:
    QString slotGetDataPath() override;
    void slotInit() override;
    void slotClearCache() override;
    bool slotLoad(QString fpath) override;
    bool slotLoadAdd(QString fpath) override;
    bool slotSave(QString fpath) override;
    bool slotSaveAsComp(QString fpath) override;
    bool slotSaveAsUseCache(QString fpath) override;
    bool slotSave(QString fpath, bool bCompData) override;
    void slotAddTarget(QStringList fdpathList) override;
    virtual void slotAddTarget_modoless(QStringList fdpathList);
    virtual void slotAddNewEdgeEnd();
    void slotAddNewEdge(Edge *e) override;
    void slotUpdateEdge(Edge *e) override;
    void slotDeleteNode(Node *n) override;
    void slotUpdateEdgeView(Node *a, Node *b);
    void slotReView() override;
    void slotReEdge() override;
    void slotReEdgeEnd();
    void slotReNode() override;
    void slotReNodeEnd();
    void slotReTarget() override;
    void slotBaseDir() override;
    void slotViewNodeComp() override;
    void slotViewNodeName() override;
    QString strViewInfo() override;
    void slotViewInfo() override;
    void updateAlwaysDataInfo() override;
    void slotProgressStop(bool) override;
    // Item levels of the selection, or of every own item when none.
    void slotPopupNodeLevelPlus() override;
    void slotPopupNodeLevelMinus() override;
    void slotPopupNodeLevelCustom() override;
    // Pair levels of the selected rows, or of every pair of the COMP_TYPE set.
    void slotPopupEdgeLevelPlus() override;
    void slotPopupEdgeLevelMinus() override;
    void slotPopupEdgeLevelCustom() override;
    // The selected cells' items and pairs; nothing when nothing is selected.
    void slotLevelPlus() override;
    void slotLevelMinus() override;
    // An information box on the current cell's item, or on the first
    // selected pair when the current cell is a Sim cell.
    virtual void slotPopupProperty();
    // EXPLORER_PATH (an existing program) started once per selected item,
    // with the item's folder as its one argument (no shell).
    void slotPopupOpenExplorer();
    virtual void slotDoubleClick();
    void on_table_cellDoubleClicked(int row, int column);
    // Asks for a new name of the current cell's item (one path component;
    // again under "Rename(overlap)" while the name is taken), then
    // slotRenameNode.
    virtual void slotPopupNodeRename();
    // A rename command from the item's current path to newPath; refused
    // unless newPath is a plain name in the item's own folder.
    virtual void slotRenameNode(Node *node, QString newPath);
    // The selected items, one item of each group of paired items.
    virtual void slotPopupNodeDelete();
    // Every selected item, then the pair that moved into the current row is
    // opened.
    virtual void slotDelete();

protected:
    // Popup entries a view adds to the shared ones.
    struct PopupShape
    {
        bool bProperty = false;   // "Property" first (shown while ZUD is on)
        bool bZip = false;        // "Zip ..." after the pair levels
        const char *viewerEntry;  // the entry that opens the compare window
    };

    // The collection is the view's, given by the subclass; call setupView
    // once from the subclass's constructor (it needs the virtuals below).
    ModeResultView(std::unique_ptr<DataModeBase> data, int mode, QWidget *parent);
    void setupView(const QStringList &headers, SimKindStyleFn kindStyle, ResultVScrollBar *bar,
                   const PopupShape &popup);
    DataModeBase *modeData() const { return pData.get(); }

    // ---- what the views differ in ----
    // The search and recheck thread classes of the mode, constructed on the
    // view's collection: (Data*, targets, updateKnown) and (Data*, items,
    // skip), with B_RENODE_REPAIR where the recheck takes a repair flag.
    template <class Search, class ReNode>
    void useThreads()
    {
        fnSearch = [this](const QStringList &targets, bool updateKnown) -> PipelineMaster * {
            return new Search(pData.get(), targets, updateKnown);
        };
        fnReNode = [this](const QList<Node *> &items, int skip) -> PipelineMaster * {
            if constexpr (std::is_constructible_v<ReNode, Data *, QList<Node *>, int, bool>)
                return new ReNode(pData.get(), items, skip, renodeRepair());
            else
                return new ReNode(pData.get(), items, skip);
        };
    }
    // The family's filter of a similarity text (VIEW_SIM_TYPE is the kind)
    // for a row made while a thread runs (review false) or by a review over
    // reviewRange.
    virtual bool passesKind(int kind, const QByteArray &text, bool review) const = 0;
    // [begin, end) of the sorted pair list of the set (1 sEs, 2 sEq) that a
    // review walks.
    virtual void reviewRange(const PairFilterSettings &f, int set, int &begin, int &end) = 0;
    // Whether the shown pair of the two items still holds when a thread
    // asks (sig_updateEdgeView); else its row and the pair go.
    virtual bool pairStillLinks(Node *a, Node *b) = 0;
    // How a pair rebuild starts: make builds the thread from a skip index;
    // ask: nothing usable is selected, so the user is asked for the skip
    // index up to max. No make: nothing to rebuild.
    struct ReEdgeStart
    {
        std::function<PipelineMaster *(int skip)> make;
        bool ask = false;
        int max = 0;
    };
    virtual ReEdgeStart reEdgeStart() = 0;
    // The upper end of the skip index of a recheck of every item.
    virtual int reNodeSkipMax() const;
    // Log lines of the family after "AddTarget %1" (B_LOG on).
    virtual void logSearchSettings() const {}
    // A count of the info line.
    virtual QString infoCount(qint64 n) const { return QString::number(n); }
    // Whether the sides of a new row change places (A/B order); slotViewNodeComp
    // uses the plain order (swapSides) for every view.
    virtual bool swapNewRow(const PairFilterSettings &f, const PairSide &a, const PairSide &b) const;
    // A pair of two items with one path: nothing by default.
    virtual void sameTwinInReview(Node *second);
    // Whether a stop of a rebuild or recheck is written to the log.
    virtual bool logsRecheckStop() const { return true; }
    void requestThumbnail(ThreadFrmImage *loader, const PairRow &row, int side) override;
    QString thumbnailOwner(const QString &key) const override;

    // ---- hooks of the edits (the undo commands fill them) ----
    // Popup "Node rename", popup "Node delete", the KB_DELETE shortcut:
    // nothing by default; a view with item commands runs the item slots.
    virtual void editNodeRename() {}
    virtual void editNodeDelete() {}
    virtual void editDelete() {}
    // requestNodeDelete of an item whose file or folder is there: the view's
    // undoable delete (pushItemDelete).
    virtual void pushNodeDelete(Node *n);
    void setItemEditsEnabled(bool on);
    // A request of the user (a popup entry, a key, a file view's edit) that
    // must wait for the running step: true, with a word in the status line,
    // while the view is busy (or, alsoWhileWorking, works at all). No
    // request goes without an answer.
    bool refusedAsBusy(bool alsoWhileWorking = false);
    // Whether the window that opening a row shows (the image viewer, a
    // folder view's file view) is on screen: a delete by key opens the next
    // pair only in a window the user kept open.
    virtual bool viewerShown() const { return false; }

    // ---- item renames and deletes (ModeResultItemEdit.cpp) ----
    // Push the mode's rename and delete commands of an item, made by this
    // view (nothing by default).
    virtual void pushItemRename(const QString &, const QString &) {}
    virtual void pushItemDelete(const QString &) {}
    // The path a typed name gives the item (its folder + "/" + name).
    virtual QString typedItemPath(const QString &oldPath, const QString &name) const;
    // Whether the item's own file or folder is there.
    virtual bool itemOnDisk(const QString &path) const;
    // The collection's moves of an item: to the free form of newPath (the
    // path used written back), or into the dust (where, written back; the
    // item taken out). False, nothing changed, when the move failed.
    virtual bool moveItem(Node *, QString &) { return false; }
    virtual bool dustItem(Node *, QString &) { return false; }
    // The item's pairs after it was renamed (their texts may follow the
    // name): nothing by default.
    virtual void itemRenamed(Node *) {}
    // The window showing the viewer pair shows an item under its new path
    // (a rename step): nothing by default.
    virtual void viewerPairRenamed() {}
    // The callbacks' steps. Rename: the item at from moves to to (cleaned; a
    // taken name gets a free "(n)" variant, written back); its rows follow.
    // Delete: the item's file or folder goes into the dust (where, written
    // back), the item and its rows leave, its level and its pairs' levels
    // are kept. Restore: the dust path comes back to path (a free variant
    // when taken, written back) and the item is rebuilt as a search makes
    // it, with a new id, its kept level and its pairs' kept levels. False,
    // nothing changed, when the item or its file or folder is not there or
    // the move failed.
    bool renameItemStep(const QString &from, QString &to);
    bool deleteItemStep(const QString &path, QString &dustPath);
    bool restoreItemStep(QString &path, const QString &dustPath);
    // The compare-window entry was chosen (checked: its new state).
    virtual void viewerEntryTriggered(bool) {}
    // A row was opened (on_table_cellDoubleClicked): both files are there
    // and lViewerNodes names the pair; the view shows it in its window.
    virtual void showViewerPair(const QString &, const QString &) {}
    QAction *viewerAction() const { return actViewer; }
    // Opens the first row from start on whose two items are there (a row
    // with a vanished item loses that item, without a command) and which
    // walkAccepts; past the last row: the last row when clamp, else none
    // (nViewerRow -1, the window stays hidden).
    void showNextShowableRow(int start, bool clamp);
    // Deletes the item of the shown pair (requestNodeDelete), then opens the
    // row that moved into the shown one's place (or the last row).
    void deleteAndShowNext(Node *n);
    // Whether the walk to the next row may open this one.
    virtual bool walkAccepts(const PairRow &) { return true; }
    // An item of the shown pair left (its rows are dropped): the window must
    // let go of it.
    virtual void viewerPairLeft() {}
    // The property box's texts, and the box itself.
    virtual QString propertyText(Node *n) const;
    static QString edgeInfoText(const Edge &pair, const QByteArray &text);
    virtual void showInfo(const QString &title, const QString &text);
    // What Open Explorer opens for the item: its own path by default.
    virtual QString explorerFolderOf(Node *n) const;

    // An item's copy by the mode's class, read through the collection.
    std::unique_ptr<Node> copyOf(Node *n) const;
    // Deletes the item through the view's undo command (pushNodeDelete); an
    // item whose file or folder is gone leaves at once, rows and all,
    // without one.
    void requestNodeDelete(Node *n);
    // The rows of the item leave the table at the next flush.
    void dropRowsOf(Node *n);
    // Adds a row for the pair when it passes the filters (pending).
    void addEdge_unlock(Edge *e, const PairFilterSettings &f);
    // Rewrites the name and level cells of the items (all shown when null).
    void updateNodeRows(const QList<Node *> *nodes);
    // The Lv (Sim) cell of every row that shows one of the pairs (found by
    // the pair's items, not by a row index taken earlier).
    void setEdgeLevelCells(const QList<Edge *> &edges);
    // The distinct items behind the selected cells by the column rule, in
    // selection order (the Sim cells give none).
    QList<Node *> selectedNodes() const;
    // The pairs of the selected rows, each once, in selection order.
    QList<Edge *> selectedEdges() const;
    // Each distinct selected row once (rows) and its pair once when found.
    void getSelectedRowEdges(QList<Edge *> &edges, QList<int> &rows) const;
    // A and B cells give their items, Sim cells their row's pair and row.
    void getSelectedNodesAndEdges(QList<Node *> &items, QList<Edge *> &edges, QList<int> &rows) const;
    // Of items joined by a pair of the COMP_TYPE set only the first is kept.
    QList<Node *> thinnedByPairs(QList<Node *> items) const;
    // step +1 or -1 within 0..255, or (step 0) the value; rows follow and the
    // collection is marked modified. byRows false: every row is reviewed.
    void changeNodeLevels(const QList<Node *> &items, int step, int value);
    void changeEdgeLevels(const QList<Edge *> &edges, bool byRows, int step, int value);
    // ---- long steps (ModeResultWork.cpp) ----
    // Starts a step: work runs on a worker, then apply on the GUI thread,
    // which ends the step with endWork. The view is busy and working from
    // here on (sig_workStarted; lock: the menus too). False, nothing done,
    // when another step runs.
    bool startWork(std::function<void()> work, std::function<void()> apply, bool lock = false);
    // Runs the next worker of the step already begun (beginWork).
    void continueWork(std::function<void()> work, std::function<void()> apply);
    // The step begins: working, sig_workStarted (once per step), busy unless
    // the step adds rows as it goes (a search), the menus locked (once) when
    // lock.
    void beginWork(bool lock, bool busy = true);
    // The step ends (apply has run): busy and working off, the information
    // line rewritten, the menus unlocked when they were locked,
    // sig_workEnded(done, why).
    void endWork(bool done, const QString &why = QString());
    // An edit's disk step that may cross file systems: work and apply run at
    // once when from and to lie on one file system (a rename), or when no
    // undo step can wait for them; else as a step of their own, and the undo
    // manager waits for finish (CmdMng::finishStep) with the step's result.
    // The result of the edit when done at once; true when it went to a worker.
    bool runEditStep(const QString &from, const QString &to, const QString &text,
                     std::function<void()> work, std::function<bool()> apply);
    // An edit's step that reads or fingerprints files (a restore, a file
    // edit that completes items or adds files): work runs on a worker
    // whenever the undo manager can wait for it, on one file system too;
    // at once only when no undo step can wait.
    bool runReadingStep(const QString &text, std::function<void()> work, std::function<bool()> apply);
    // On a worker: links the item with each candidate it has no pair with
    // yet, each partner once, ordered by address as the search's pair stage
    // does (the comparisons complete what they need). The pairs made, for
    // the GUI thread to show.
    QList<Edge *> linkWithCandidates(Node *n);
    bool stopRequested() const { return bStop; }

    void contextMenuEvent(QContextMenuEvent *event) override;

    QAction *actProperty = nullptr;
    QAction *actZip = nullptr;
    // The pair the image viewer shows and its row, -1 none; an item that
    // leaves empties it.
    int nViewerRow = -1;
    QList<Node *> lViewerNodes;

private:
    enum class RunKind { Search, ReEdge, ReNode };

    void resetView();
    void buildPopup(const PopupShape &shape);
    void buildShortcuts();
    bool makeRow(Edge *e, const PairFilterSettings &f, bool review, PairRow *out);
    void flushSlice();
    void applyNameDisplay();
    void startRun(RunKind kind, PipelineMaster *thread, const QString &startText);
    // The end slot was reached by a signal of an object other than job.
    bool endFromOther(const QObject *job) const;
    void endRun(RunKind kind);
    // The runs whose thread has ended and whose last rows are still going
    // into the table; they end once none waits (endRunsDue), or when
    // endRun looks again.
    QList<RunKind> lEndsDue;
    void endRunsDue();
    // Starts a load or save thread (Stop connected), working, the menus
    // locked; ended by dataThreadEnded.
    void startDataThread(QThread *thread, bool save, const QString &path, bool bCompData);
    void dataThreadEnded();
    // One turn of the re-target's first phase: takes in what the check
    // found, removes the vanished items for a slice of time (the event loop
    // turns between slices) and shows the items done; once the check has
    // ended and nothing is left, goes on with the second phase.
    void removeVanished(const std::shared_ptr<ReTargetCheck> &check);
    void reTargetRemoved(int dropped);
    // The re-target's part of the end text: the items dropped as gone, the
    // known items its search read again and the new ones it added (reRead
    // < 0: not searched, nothing added).
    QString reTargetText(int dropped, int reRead, qint64 added = 0) const;
    // The end text's count of pictures without a fingerprint, with the first
    // few by name and reason and where the others are listed.
    QString noFingerprintText(int count, const NoFingerprint &named) const;
    // counted, then the first names of the count shown and where all of
    // them are listed; counted alone when none is named.
    QString withNames(const QString &counted, int count, QStringList shown) const;
    static constexpr int kNamedInEndText = 3;
    // The worker part of runEditStep and runReadingStep.
    bool deferEditStep(const QString &text, std::function<void()> work, std::function<bool()> apply);
    QList<Node *> selectedOrAllNodes() const;
    QList<Edge *> allEdgesOfCompType() const;
    void stepSelectedEdgeLevels(int step);
    void stepShortcutLevels(int step);

    static bool renodeRepair();

    std::unique_ptr<DataModeBase> pData;
    bool bEndsWithProcess = false;
    int nMode;
    std::function<PipelineMaster *(const QStringList &, bool)> fnSearch;
    std::function<PipelineMaster *(const QList<Node *> &, int)> fnReNode;
    QString strDataPath;
    std::atomic_bool bStop{false};
    // The items phase 1 of the running re-target dropped; -1 when no
    // re-target runs.
    int nReTargetDropped = -1;
    qint64 nReTargetHeld = 0; // the items its second phase began with
    // The running step: its worker (a function or a load or save thread),
    // what applies its result, whether it locked the menus.
    bool bWorking = false;
    bool bWorkLocked = false;
    bool bEditStepPending = false; // the undo manager waits for the step
    WorkStep workStep;
    std::unique_ptr<QThread> pDataThread;
    struct DataStep
    {
        bool bSave = false;
        bool bCompData = false;
        QString strPath;
        QString strEndText; // the thread's own end text
    } dataStep;
    QTimer tWorkProgress;
    PipelineMaster *pThreadSearch = nullptr;
    PipelineMaster *pThreadReEdge = nullptr;
    PipelineMaster *pThreadReNode = nullptr;
    QMenu *pPopup = nullptr;
    QList<QShortcut *> lShortcuts;
    QAction *actNodeRename = nullptr;
    QAction *actNodeDelete = nullptr;
    bool bItemEditsOn = false; // setItemEditsEnabled; the popup greys them while busy
    // The entry of the compare window; the explorer entry when one is set.
    QAction *actViewer = nullptr;
    QAction *actOpenExplorer = nullptr;

    // What a delete took along, by the dust path: the item's level and its
    // pairs' levels by partner path, given back by the undo.
    struct DeletedLevels
    {
        int nNode = -1;
        QHash<QString, int> mEdge;
    };
    QHash<QString, DeletedLevels> mDeletedLevels;
    // A restored item joins with its kept levels and the pairs made for it
    // (linkWithCandidates).
    void adoptRestoredItem(Node *n, const QList<Edge *> &pairs, const DeletedLevels &levels);
    Node *currentCellNode() const;

    // Pairs, rows and removals waiting for the next flush.
    QList<Edge *> lPendingEdges;
    QList<PairRow> lPendingRows;
    QSet<Node *> sPendingDelete;
    QTimer tFlush;
};
