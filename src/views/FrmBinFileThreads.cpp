// The long operations of the byte file view: the search over new targets,
// the item recheck, the pair rebuild, the re-search of the base folder, stop
// and clear. Each runs on its thread; the menus stay locked until the thread
// has really finished.
#include "views/FrmBinFileResultBase.h"

#include "app/AuxMemory.h"
#include "app/AuxPath.h"
#include "app/AuxValue.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "bin/ThreadBinFile.h"
#include "bin/ThreadBinFileReNode.h"
#include "bin/ThreadBinReEdge.h"
#include "core/NodeBinFile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>

// Common start of all three kinds of run. The caller must already have stored the thread in its
// member, since isThreadRunning() and endRun() find it there. What is locked and disabled here is
// undone by endRun(), so each start needs exactly one end.
void FrmBinFileResultBase::startRun(RunKind kind, PipelineMaster *thread, const QString &startText)
{
    emit sig_MWMenuLock_addTarget();
    lockTableSortForThread();
    // All connections are made before start(), so no early report is lost. The signals come from
    // the worker thread while the view lives in its own, so Qt queues the calls and the slots
    // touch the table only on the view's thread.
    connect(thread, &PipelineMaster::sig_newEdge, this, &FrmBinFileResultBase::slotAddNewEdge);
    connect(thread, &PipelineMaster::sig_updateEdge, this, &FrmBinFileResultBase::slotUpdateEdge);
    connect(thread, &PipelineMaster::sig_deleteNode, this, &FrmBinFileResultBase::slotDeleteNode);
    connect(thread, &PipelineMaster::sig_progRange, this, &Frm::sig_StatusProgressRange);
    connect(thread, &PipelineMaster::sig_progVal, this, &Frm::sig_StatusProgressSetVal);
    switch (kind) {
    case RunKind::Search:
        // Only a search asks for a pair to be looked at again; slotUpdateEdgeView() then drops the
        // row and the pair if the two items no longer compare as a match.
        connect(thread, &PipelineMaster::sig_updateEdgeView, this,
                &FrmBinFileResultBase::slotUpdateEdgeView);
        connect(thread, &QThread::finished, this, &FrmBinFileResultBase::slotAddNewEdgeEnd);
        break;
    case RunKind::ReEdge:
        connect(thread, &QThread::finished, this, &FrmBinFileResultBase::slotReEdgeEnd);
        break;
    case RunKind::ReNode:
        connect(thread, &QThread::finished, this, &FrmBinFileResultBase::slotReNodeEnd);
        break;
    }
    setTableSortingDisable();
    emit sig_StatusProgressStart(startText);
    // No total is known yet; the range stays 0 to 0 until the thread reports one through
    // sig_progRange.
    emit sig_StatusProgressRange(0, 0);
    thread->start(QThread::InheritPriority);
}

void FrmBinFileResultBase::endRun(RunKind kind)
{
    // The pairs the thread reported last go into the table in paced turns
    // too: the run (its thread, the menu lock, the end text) ends once the
    // last of them has its row.
    if (pendingCount() > 0) {
        if (!tFlush.isActive())
            tFlush.start(0);
        // Look again in 5 ms instead of blocking, so the event loop can run the flush turns. With
        // 1300 rows waiting and slices of 512, that takes at most three turns (512 + 512 + 276).
        // The thread member stays set meanwhile, so isThreadRunning() still refuses a new run.
        // With this as context, the call is dropped if the view is destroyed first.
        QTimer::singleShot(5, this, [this, kind] { endRun(kind); });
        return;
    }
    PipelineMaster *thread = nullptr;
    // Take the pointer out of its member first: from here on isThreadRunning() no longer counts
    // this run.
    switch (kind) {
    case RunKind::Search: thread = pThreadSearch; pThreadSearch = nullptr; break;
    case RunKind::ReEdge: thread = pThreadReEdge; pThreadReEdge = nullptr; break;
    case RunKind::ReNode: thread = pThreadReNode; pThreadReNode = nullptr; break;
    }
    // Only a search is asked how it ended; the other two kinds keep these values and get the
    // normal end text.
    bool completed = true;
    int reason = 0;
    if (thread) {
        // finished() comes from the thread's last moment: wait for its end
        // before the object goes.
        thread->wait();
        if (kind == RunKind::Search) {
            completed = thread->completed();
            reason = thread->abortReason();
        }
        delete thread;
    }
    // The flush has no time limit and also takes out the rows of removed items. Only then may the
    // retired items be freed, because those rows still pointed at them.
    flushPendingRows();
    data.freeRetired();
    unlockTableSortForThread();
    setTableSortingEnable();
    emit sig_MWMenuUnlock_addTarget();
    slotTableVScrollValueChanged(0);
    slotViewResizeRC(false);
    updateAlwaysDataInfo();
    // Read after the table work, so the time includes putting in the last rows and not just the
    // thread's own work.
    const double sec = stopWatchSec();

    if (kind == RunKind::Search && IniMng::getBool(B_LOG)) {
        qint64 growth = 0;
        const qint64 now = memoryGrowth(&growth);
        LogMng::info(QString("  mem:%1 (%2)").arg(now).arg(growth));
        LogMng::info(QString("  time:%1").arg(sec));
        const int type = IniMng::getInt(COMP_TYPE);
        const int rows = pModel->rowCount();
        // Mode 1 compares one set with itself; mode 2 has a second set, and its pairs are counted
        // under SetQ. These are the counts of strViewInfo(), with separators.
        if (type == 1)
            LogMng::info(QString("  N:%1 / E:%2 / V:%3")
                             .arg(numberWithSeparators(data.nodeCount(SetS)),
                                  numberWithSeparators(data.edgeCount(SetS)), numberWithSeparators(rows)));
        else if (type == 2)
            LogMng::info(QString("  N:%1 / N:%2 / E:%3 / V:%4")
                             .arg(numberWithSeparators(data.nodeCount(SetS)),
                                  numberWithSeparators(data.nodeCount(SetQ)),
                                  numberWithSeparators(data.edgeCount(SetQ)), numberWithSeparators(rows)));
    }

    QString text;
    // A completed run shows, for example, "N:100 / E:40 / V:40 / 12.3457 [sec]", the time with six
    // significant digits, and without the counts if ALWAYS_VIEW_DATA_INFO is on. An incomplete run
    // that ended for neither of the two reasons below sends an empty text.
    if (completed) {
        if (!IniMng::getBool(ALWAYS_VIEW_DATA_INFO))
            text = strViewInfo() + " / ";
        text += tr("%1 [sec]").arg(QString::number(sec, 'g', 6));
    } else if (reason == PipelineMaster::ABORT_STAGE_DIED) {
        text = tr("abnormal end");
        LogMng::error("Abnormal End");
    } else if (reason == PipelineMaster::ABORT_MEMORY) {
        // The shift by 20 turns bytes into MB: 2147483648 >> 20 gives 2048.
        text = tr("app max size(%1 MB) end").arg(IniMng::getUInt64(APP_MAX_SIZE) >> 20);
        LogMng::error("App Max Size End");
    }
    emit sig_StatusProgressEnd(text);
}

// True from the moment a thread object is stored until endRun() takes it out, so it also covers
// the time after the thread has finished while its last rows are still being put in.
bool FrmBinFileResultBase::isThreadRunning() const
{
    return pThreadSearch || pThreadReEdge || pThreadReNode;
}

void FrmBinFileResultBase::slotAddTarget(QStringList fdpathList)
{
    // Only the first folder is remembered, and only while none is set: for a list of one file
    // followed by folders X and Y it is X. Plain files are passed over.
    if (strDataPath.isEmpty())
        for (const QString &p : fdpathList)
            if (isDir(p)) {
                strDataPath = p;
                break;
            }
    slotAddTarget_modoless(fdpathList);
}

void FrmBinFileResultBase::slotAddTarget_modoless(QStringList fdpathList)
{
    // One run of a kind at a time: a second start while one runs is refused
    // (the window's menu lock should already keep it from coming).
    if (isBusy() || isThreadRunning())
        return;
    if (IniMng::getBool(B_LOG)) {
        LogMng::info(QString("AddTarget %1").arg(fdpathList.value(0)));
        LogMng::info(QString("  mem:%1").arg(memoryBaseline()));
    }
    stopWatchStart();
    // The thread works directly on the view's collection. That is why slotInit() and
    // slotClearCache() refuse to act while the member is set.
    pThreadSearch = new ThreadBinFile(&data, fdpathList, false);
    startRun(RunKind::Search, pThreadSearch, tr("add target..."));
}

void FrmBinFileResultBase::slotAddNewEdgeEnd() { endRun(RunKind::Search); }
void FrmBinFileResultBase::slotReEdgeEnd() { endRun(RunKind::ReEdge); }
void FrmBinFileResultBase::slotReNodeEnd() { endRun(RunKind::ReNode); }

// An item selected through several cells or rows appears once, in the order first met. The pair's
// own columns name no item, so selecting only those gives an empty list, which slotReNode() takes
// to mean every item.
QList<Node *> FrmBinFileResultBase::selectedNodes() const
{
    QList<Node *> out;
    const QModelIndexList cells = table()->selectionModel()->selectedIndexes();
    for (const QModelIndex &i : cells) {
        if (i.column() == COL_SIM || i.column() == COL_LEVEL_SIM)
            continue;
        // Cells left of ThumbB belong to side A, so "Lv (FileA)" gives pNode[0] and "FileB" gives
        // pNode[1].
        Node *n = pModel->pairAt(i.row()).pNode[i.column() < COL_THUMB_B ? 0 : 1];
        if (!out.contains(n))
            out << n;
    }
    return out;
}

// Any cell selects its whole row here, including the Sim columns. Three selected rows with the
// same digest give one key.
QList<QByteArray> FrmBinFileResultBase::selectedKeys()
{
    QList<int> rows;
    for (const QModelIndex &i : table()->selectionModel()->selectedIndexes())
        if (!rows.contains(i.row()))
            rows << i.row();
    QList<QByteArray> keys;
    for (int r : rows) {
        const PairRow &row = pModel->pairAt(r);
        // A row whose pair the collection does not find adds no key.
        Edge *e = data.findEdge(row.pNode[0], row.pNode[1]);
        if (!e)
            continue;
        QList<Node *> two;
        data.nodesOfEdge(e, two);
        if (two.isEmpty())
            continue;
        // The digest of the pair's first item stands for the pair.
        NodeBinFile copy;
        data.copyNode(two.first(), &copy);
        if (!keys.contains(copy.baMd5))
            keys << copy.baMd5;
    }
    return keys;
}

void FrmBinFileResultBase::slotReEdge()
{
    if (isBusy() || isThreadRunning())
        return;
    stopWatchStart();
    // Used only to see whether there is anything to do and to give the dialog its upper bound; the
    // thread is handed the selected keys, not this list.
    const QList<QByteArray> all = data.uniqueKeys();
    if (all.isEmpty())
        return;
    // Flush before reading the selection: the flush can add, remove or sort rows, and the
    // selection should be read from the settled table.
    flushPendingRows();
    const QList<QByteArray> keys = selectedKeys();
    int skip = 0;
    // Nothing selected means a run over everything, so the user may choose where to begin. With a
    // selection, skip stays 0.
    if (keys.isEmpty()) {
        const int n = all.size();
        // The dialog runs its own event loop: the view is busy meanwhile.
        setBusy(true);
        bool ok = false;
        skip = QInputDialog::getInt(this, tr("ReEdge Skip Index"), tr("Skip [0 ~ %1] = ").arg(n), 0, 0,
                                    n, 1, &ok);
        setBusy(false);
        // Cancel leaves ok false. The thread check is repeated because events were handled while
        // the dialog was open.
        if (!ok || isThreadRunning())
            return;
    }
    pThreadReEdge = new ThreadBinReEdge(&data, keys, skip);
    startRun(RunKind::ReEdge, pThreadReEdge, tr("ReEdge..."));
}

void FrmBinFileResultBase::slotReNode()
{
    if (isBusy() || isThreadRunning())
        return;
    stopWatchStart();
    if (data.nodeCount(SetAll) == 0)
        return;
    flushPendingRows();
    // An empty list asks for all items, as the dialog text below says; only then is a skip value
    // asked for.
    const QList<Node *> items = selectedNodes();
    const bool repair = IniMng::getBool(B_RENODE_REPAIR);
    int skip = 0;
    if (items.isEmpty()) {
        const int n = data.nodeCount(SetS);
        setBusy(true);
        bool ok = false;
        skip = QInputDialog::getInt(this, tr("Update All Node / Skip Index"),
                                    tr("No Selected, Update All Node.\nSkip [0 ~ %1] = ").arg(n), 0, 0, n,
                                    1, &ok);
        setBusy(false);
        if (!ok || isThreadRunning())
            return;
    }
    pThreadReNode = new ThreadBinFileReNode(&data, items, skip, repair);
    startRun(RunKind::ReNode, pThreadReNode, tr("ReNode..."));
}

void FrmBinFileResultBase::slotReTarget()
{
    if (isBusy() || isThreadRunning())
        return;
    if (data.dirBase().isEmpty())
        data.setDirBase(IniMng::getString(BIN_DIR));
    flushPendingRows();
    // Clear an earlier stop request, or the loop below would end at its first item.
    bStop = false;
    int counter = 0;
    emit sig_StatusProgressStart(tr("Phase 1/2 Check Exist..."));
    emit sig_StatusProgressRange(0, data.nodeCount(SetS));
    // This phase runs on the view's own thread. The count is read anew each round and i moves on
    // only past a file that exists, because a removal shortens the list under the index.
    for (int i = 0; i < data.nodeCount(SetS);) {
        Node *n = data.nodeAt(i, SetS);
        NodeBinFile copy;
        data.copyNode(n, &copy);
        emit sig_StatusProgressSetVal(++counter);
        if (bStop)
            break;
        if (!QFileInfo::exists(copy.strPath)) {
            // The order matters: the table row still points at the item until the flush after the
            // loop, so the item is only retired here and freed after that flush.
            dropRowsOf(n);
            data.removeNode(n);
            data.retireNode(n);
            // Keeps value and range in step. With five items and the third file gone, the counter
            // goes 1, 2, 3, back to 2, then 3, 4, and the range shrinks from 5 to 4.
            --counter;
            emit sig_StatusProgressRange(0, data.nodeCount(SetS));
            continue;
        }
        ++i;
    }
    flushPendingRows();
    data.freeRetired();
    emit sig_StatusProgressEnd(tr("Phase 1/2 Check Exist end"));

    // Restarted here, so the time shown at the end covers only the second phase.
    stopWatchStart();
    pThreadSearch = new ThreadBinFile(&data, QStringList{data.dirBase()}, true);
    startRun(RunKind::Search, pThreadSearch, tr("Phage 2/2 Update Node..."));
}

// Only asks for a stop and returns without waiting. The thread members stay set until endRun()
// clears them; bStop is for the loop in slotReTarget(), which has no thread.
void FrmBinFileResultBase::slotProgressStop(bool)
{
    bStop = true;
    if (pThreadSearch) {
        pThreadSearch->slotStop();
        LogMng::info("STOP AddTarget");
        emit sig_StatusProgressEnd(tr("add target stop"));
    }
    if (pThreadReEdge) {
        pThreadReEdge->slotStop();
        LogMng::info("STOP ReEdge");
        emit sig_StatusProgressEnd(tr("ReEdge stop"));
    }
    if (pThreadReNode) {
        pThreadReNode->slotStop();
        LogMng::info("STOP ReNode");
        emit sig_StatusProgressEnd(tr("ReNode stop"));
    }
    emit sig_ProgressStop();
    // The menus unlock when the stopped thread has finished (its end slot),
    // never before: another run must not start on a collection still in use.
    if (!isThreadRunning() && !isBusy()) {
        // With nothing running no end slot will follow, so the refresh that endRun() would do
        // happens here.
        slotTableVScrollValueChanged(0);
        updateAlwaysDataInfo();
    }
}

void FrmBinFileResultBase::slotInit()
{
    if (isBusy() || isThreadRunning())
        return;
    // Refused above during a run, because the reset clears the collection the thread is using.
    resetView();
    updateAlwaysDataInfo();
}

void FrmBinFileResultBase::slotClearCache()
{
    if (isBusy() || isThreadRunning())
        return;
    data.clearCache();
    resetView();
    updateAlwaysDataInfo();
}

void FrmBinFileResultBase::slotBaseDir()
{
    if (isBusy())
        return;
    const QString dir = QFileDialog::getExistingDirectory(this, tr("Select dir base"), data.dirBase(),
                                                          QFileDialog::ShowDirsOnly);
    // A cancelled dialog returns an empty path and leaves the base folder as it was.
    if (!dir.isEmpty() && QFileInfo(dir).isDir())
        data.setDirBase(dir);
    // updateNodeRows() with no list goes over every shown item and hands the model the current
    // base folder through applyNameDisplay().
    if (IniMng::getInt(VIEW_NODE_NAME) == 2)
        updateNodeRows(nullptr);
}
