#pragma once
// The result view of the byte file mode (BF, mode code 1): one table row per
// pair of image files with the same MD5 digest ("1:1" same file name, green;
// "1:0" another name, yellow). It owns its DataBinFile for its whole life and
// runs the searches, rechecks and pair rebuilds of that collection on their
// threads, and its loads and saves while it waits.
//
// Rows: pairs arriving from a running thread are checked at once (still in
// the collection, filters, A/B order) and put in the table together every
// few tens of milliseconds; removed items are dropped the same way. Every
// read of an item goes through a copy (Data::copyNode).
//
// The view holds no lock of its own: everything here runs on the GUI thread.
// While it waits for a load or save it is busy (PairResultView::isBusy) and
// refuses what would read the collection.
//
// The main window creates it with no parent; the destructor stops and waits
// for every thread it runs and empties the collection.
#include "bin/DataBinFile.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "views/PairResultView.h"
#include "views/PairRules.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTimer>

class QMenu;
class QShortcut;
class ThreadBinFile;
class ThreadBinFileReNode;
class ThreadBinReEdge;
class PipelineMaster;

class FrmBinFileResultBase : public PairResultView
{
    Q_OBJECT
public:
    explicit FrmBinFileResultBase(QWidget *parent = nullptr);
    ~FrmBinFileResultBase() override;

    Data *getData() override { return &data; }
    DataBinFile *binData() { return &data; }
    QMenu *popupMenu() const { return pPopup; }
    QList<QShortcut *> shortcuts() const { return lShortcuts; }
    // Whether a search, recheck or rebuild of this view runs.
    bool isThreadRunning() const;
    // Puts the rows waiting for the table in it now (tests, the end of runs).
    void flushPendingRows();
    // One turn of the paced flush: checks waiting pairs for at most budgetMs
    // (all when negative) and puts rows in the table sliceRows at a time;
    // true when some are left for the next turn.
    bool flushPending(int budgetMs, int sliceRows);
    // Pairs and rows still waiting for the table.
    int pendingCount() const { return int(lPendingEdges.size() + lPendingRows.size()); }

    // The header texts, in column order.
    static QStringList headerLabels();
    static SimKindStyle binFileKind(const QByteArray &text);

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
    void slotWindowImageView() override;
    void slotProgressStop(bool) override;
    virtual void slotPopupProperty();
    virtual void slotDoubleClick();
    void on_table_cellDoubleClicked(int row, int column);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum class RunKind { Search, ReEdge, ReNode };

    void resetView();
    void buildPopup();
    void buildShortcuts();
    // A row for the pair when it passes; false when it gets none.
    bool makeRow(Edge *e, const PairFilterSettings &f, bool review, PairRow *out);
    void addEdge_unlock(Edge *e, const PairFilterSettings &f);
    void flushSlice();
    void dropRowsOf(Node *n);
    // Rewrites the name and level cells of the items (all shown when null).
    void updateNodeRows(const QList<Node *> *nodes);
    // The item's file is gone: its rows go and the collection forgets it.
    void requestNodeDelete(Node *n);
    void applyNameDisplay();
    // The start pattern of every thread run.
    void startRun(RunKind kind, PipelineMaster *thread, const QString &startText);
    void endRun(RunKind kind);
    // Waits for a load or save thread, busy, with Stop connected; false when
    // the thread has not finished by itself (stop).
    bool waitForDataThread(QThread *thread);
    QList<Node *> selectedNodes() const;
    QList<QByteArray> selectedKeys();

    DataBinFile data;
    QString strDataPath;
    bool bStop = false;
    ThreadBinFile *pThreadSearch = nullptr;
    ThreadBinReEdge *pThreadReEdge = nullptr;
    ThreadBinFileReNode *pThreadReNode = nullptr;
    int nViewerRow = -1;
    QList<Node *> lViewerNodes;
    QMenu *pPopup = nullptr;
    QAction *actProperty = nullptr;
    QAction *actNodeRename = nullptr;
    QAction *actNodeDelete = nullptr;
    QAction *actNodeLevelPlus = nullptr;
    QAction *actNodeLevelMinus = nullptr;
    QAction *actNodeLevelCustom = nullptr;
    QAction *actEdgeLevelPlus = nullptr;
    QAction *actEdgeLevelMinus = nullptr;
    QAction *actEdgeLevelCustom = nullptr;
    QAction *actDlgImageViewer = nullptr;
    QAction *actOpenExplorer = nullptr;
    QList<QShortcut *> lShortcuts;

    // Pairs, rows and removals waiting for the next flush.
    QList<Edge *> lPendingEdges;
    QList<PairRow> lPendingRows;
    QSet<Node *> sPendingDelete;
    QTimer tFlush;
};
