// The long operations of the result views: the search over new targets,
// the item recheck, the pair rebuild, the re-search of the base folder, stop
// and clear. Each runs on its thread; the menus stay locked until the thread
// has really finished.
#include "views/ModeResultView.h"

#include "app/AuxMemory.h"
#include "app/AuxPath.h"
#include "app/AuxValue.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "pipeline/FolderFiles.h"
#include "pipeline/PipelineMaster.h"
#include "pipeline/SearchMaster.h"
#include "views/ReTargetCheck.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// One turn of the re-target's removal of vanished items lasts about this
// long; the window answers between turns. While the check runs, a turn
// comes this often.
const int kReTargetSliceMs = 40;
const int kReTargetTurnMs = 50;

} // namespace

void ModeResultView::startRun(RunKind kind, PipelineMaster *thread, const QString &startText)
{
    // The view stays usable while a run adds rows: working, not busy.
    beginWork(true, false);
    lockTableSortForThread();
    connect(thread, &PipelineMaster::sig_newEdge, this, &ModeResultView::slotAddNewEdge);
    connect(thread, &PipelineMaster::sig_updateEdge, this, &ModeResultView::slotUpdateEdge);
    connect(thread, &PipelineMaster::sig_deleteNode, this, &ModeResultView::slotDeleteNode);
    connect(thread, &PipelineMaster::sig_progRange, this, &Frm::sig_StatusProgressRange);
    connect(thread, &PipelineMaster::sig_progVal, this, &Frm::sig_StatusProgressSetVal);
    // A rebuild or recheck that finds a shown pair no longer similar asks
    // the view about it just as a search does, or its row keeps the old text.
    connect(thread, &PipelineMaster::sig_updateEdgeView, this, &ModeResultView::slotUpdateEdgeView);
    switch (kind) {
    case RunKind::Search:
        connect(thread, &QThread::finished, this, &ModeResultView::slotAddNewEdgeEnd);
        break;
    case RunKind::ReEdge:
        connect(thread, &QThread::finished, this, &ModeResultView::slotReEdgeEnd);
        break;
    case RunKind::ReNode:
        connect(thread, &QThread::finished, this, &ModeResultView::slotReNodeEnd);
        break;
    }
    setTableSortingDisable();
    emit sig_StatusProgressStart(startText);
    emit sig_StatusProgressRange(0, 0);
    thread->start(QThread::InheritPriority);
}

void ModeResultView::endRun(RunKind kind)
{
    // The pairs the thread reported last go into the table in paced turns
    // too: the run (its thread, the menu lock, the end text) ends once the
    // last of them has its row.
    if (pendingCount() > 0) {
        // At once, not when the pace of a running search comes round: that
        // kept every run's end (and a batch's next command) waiting for up
        // to its 40 ms.
        // The turn that puts the last row in ends the run (endRunsDue); a
        // look 5 ms on ends it also where the rows left another way.
        lEndsDue.append(kind);
        tFlush.start(0);
        QTimer::singleShot(5, this, [this, kind] {
            if (lEndsDue.removeOne(kind))
                endRun(kind);
        });
        return;
    }
    PipelineMaster *thread = nullptr;
    switch (kind) {
    case RunKind::Search: thread = pThreadSearch; pThreadSearch = nullptr; break;
    case RunKind::ReEdge: thread = pThreadReEdge; pThreadReEdge = nullptr; break;
    case RunKind::ReNode: thread = pThreadReNode; pThreadReNode = nullptr; break;
    }
    bool completed = true;
    int reason = 0;
    int passedOver = 0;
    int noFingerprint = 0;
    NoFingerprint fingerless;
    PassedOver unmatched;
    int reRead = -1;
    if (thread) {
        // finished() comes from the thread's last moment: wait for its end
        // before the object goes.
        thread->wait();
        if (kind == RunKind::Search) {
            completed = thread->completed();
            reason = thread->abortReason();
            if (const auto *search = qobject_cast<SearchMaster *>(thread)) {
                passedOver = search->passedOver();
                noFingerprint = search->noFingerprint();
                fingerless = search->noFingerprintNamed();
                unmatched = search->passedOverNamed();
                reRead = search->reRead();
            }
        }
        // A whole run's bar ends full, also where its last steps were
        // counted short, before the end text replaces it; a stopped one
        // keeps where it stopped.
        if (completed && !bStop) {
            const int range = qMax(thread->progRange(), 1);
            emit sig_StatusProgressRange(0, range);
            emit sig_StatusProgressSetVal(range);
        }
        delete thread;
    }
    flushPendingRows();
    pData->freeRetired();
    // A search may have moved the base folder the relative names start from.
    applyNameDisplay();
    unlockTableSortForThread();
    setTableSortingEnable();
    slotTableVScrollValueChanged(0);
    slotViewResizeRC(false);
    updateAlwaysDataInfo();
    const double sec = stopWatchSec();

    if (kind == RunKind::Search && IniMng::getBool(B_LOG)) {
        qint64 growth = 0;
        const qint64 now = memoryGrowth(&growth);
        LogMng::info(QString("  mem:%1 (%2)").arg(now).arg(growth));
        LogMng::info(QString("  time:%1").arg(sec));
        const int type = IniMng::getInt(COMP_TYPE);
        const int rows = pModel->rowCount();
        if (type == 1)
            LogMng::info(QString("  N:%1 / E:%2 / V:%3")
                             .arg(numberWithSeparators(pData->nodeCount(SetS)),
                                  numberWithSeparators(pData->edgeCount(SetS)), numberWithSeparators(rows)));
        else if (type == 2)
            LogMng::info(QString("  N:%1 / N:%2 / E:%3 / V:%4")
                             .arg(numberWithSeparators(pData->nodeCount(SetS)),
                                  numberWithSeparators(pData->nodeCount(SetQ)),
                                  numberWithSeparators(pData->edgeCount(SetQ)), numberWithSeparators(rows)));
    }

    QString text;
    if (completed) {
        if (!IniMng::getBool(ALWAYS_VIEW_DATA_INFO))
            text = strViewInfo() + " / ";
        text += binText("%1 [sec]").arg(QString::number(sec, 'g', 6));
    } else if (reason == PipelineMaster::ABORT_STAGE_DIED) {
        text = binText("abnormal end");
        LogMng::error("Abnormal End");
    } else if (reason == PipelineMaster::ABORT_MEMORY) {
        text = binText("app max size(%1 MB) end").arg(IniMng::getUInt64(APP_MAX_SIZE) >> 20);
        LogMng::error("App Max Size End");
    }
    // The results lack these entries and pictures; the error stream alone
    // may go unseen.
    QStringList notes;
    if (kind == RunKind::Search && nReTargetDropped >= 0) {
        notes << reTargetText(nReTargetDropped, reRead, qMax<qint64>(0, pData->nodeCount(SetAll) - nReTargetHeld));
        nReTargetDropped = -1;
    }
    if (passedOver > 0)
        notes << binText("entries passed over: %1").arg(passedOver);
    if (noFingerprint > 0)
        notes << noFingerprintText(noFingerprint, fingerless);
    // Read, but matching nothing: named as the pictures are, a member
    // with its group's name.
    const struct { PassedOver::Kind kind; const char *text; int parts; } readButUnmatched[] = {
        {PassedOver::Unreadable, QT_TR_NOOP("unreadable files: %1"), 1},
        {PassedOver::NoKeypoints, QT_TR_NOOP("members without keypoints: %1"), 2},
    };
    for (const auto &r : readButUnmatched) {
        const QList<QByteArray> &paths = unmatched.paths[r.kind];
        if (paths.isEmpty())
            continue;
        QStringList shown;
        for (qsizetype i = 0; i < qMin<qsizetype>(kNamedInEndText, paths.size()); ++i)
            shown << FolderFiles::escapedPath(paths.at(i)).section(QLatin1Char('/'), -r.parts);
        notes << withNames(binText(r.text).arg(paths.size()), int(paths.size()), shown);
    }
    if (!notes.isEmpty())
        text = text.isEmpty() ? notes.join(" / ") : text + " / " + notes.join(" / ");
    emit sig_StatusProgressEnd(text);
    endWork(completed, completed ? QString() : text);
}

bool ModeResultView::renodeRepair() { return IniMng::getBool(B_RENODE_REPAIR); }

bool ModeResultView::isThreadRunning() const
{
    return pThreadSearch || pThreadReEdge || pThreadReNode;
}

void ModeResultView::slotAddTarget(QStringList fdpathList)
{
    if (strDataPath.isEmpty())
        for (const QString &p : fdpathList)
            if (isDir(p)) {
                strDataPath = p;
                break;
            }
    slotAddTarget_modoless(fdpathList);
}

void ModeResultView::slotAddTarget_modoless(QStringList fdpathList)
{
    // One run of a kind at a time: a second start while one runs is refused
    // (the window's menu lock should already keep it from coming).
    if (isBusy() || isWorking())
        return;
    if (IniMng::getBool(B_LOG)) {
        LogMng::info(QString("AddTarget %1").arg(fdpathList.value(0)));
        logSearchSettings();
        LogMng::info(QString("  mem:%1").arg(memoryBaseline()));
    }
    stopWatchStart();
    pThreadSearch = fnSearch(fdpathList, false);
    startRun(RunKind::Search, pThreadSearch, binText("add target..."));
}

void ModeResultView::endRunsDue()
{
    if (lEndsDue.isEmpty() || pendingCount() > 0)
        return;
    // After the flush that called it has returned: the end flushes, sorts
    // and redraws the table itself.
    QTimer::singleShot(0, this, [this] {
        for (const RunKind kind : std::exchange(lEndsDue, {}))
            endRun(kind);
    });
}

// An end signal counts only from the job thread it belongs to (a direct
// call has no sender): an end from any other object would delete the
// running thread under its own feet.
void ModeResultView::slotAddNewEdgeEnd()
{
    if (!endFromOther(pThreadSearch))
        endRun(RunKind::Search);
}
void ModeResultView::slotReEdgeEnd()
{
    if (!endFromOther(pThreadReEdge))
        endRun(RunKind::ReEdge);
}
void ModeResultView::slotReNodeEnd()
{
    if (!endFromOther(pThreadReNode))
        endRun(RunKind::ReNode);
}

bool ModeResultView::endFromOther(const QObject *job) const
{
    const QObject *from = sender();
    return from && from != job;
}

QList<Node *> ModeResultView::selectedNodes() const
{
    QList<Node *> out;
    const QModelIndexList cells = table()->selectionModel()->selectedIndexes();
    for (const QModelIndex &i : cells) {
        if (i.column() == COL_SIM || i.column() == COL_LEVEL_SIM)
            continue;
        Node *n = pModel->pairAt(i.row()).pNode[i.column() < COL_THUMB_B ? 0 : 1];
        if (!out.contains(n))
            out << n;
    }
    return out;
}

QList<Edge *> ModeResultView::selectedEdges() const
{
    QList<Edge *> edges;
    QList<int> rows;
    getSelectedRowEdges(edges, rows);
    return edges;
}

void ModeResultView::slotReEdge()
{
    if (isBusy() || isWorking())
        return;
    stopWatchStart();
    flushPendingRows();
    const ReEdgeStart start = reEdgeStart();
    if (!start.make)
        return;
    int skip = 0;
    if (start.ask) {
        const int n = start.max;
        // The dialog runs its own event loop: the view is busy meanwhile.
        setBusy(true);
        bool ok = false;
        skip = QInputDialog::getInt(this, binText("ReEdge Skip Index"), binText("Skip [0 ~ %1] = ").arg(n), 0, 0,
                                    n, 1, &ok);
        setBusy(false);
        if (!ok || isThreadRunning())
            return;
    }
    pThreadReEdge = start.make(skip);
    startRun(RunKind::ReEdge, pThreadReEdge, binText("ReEdge..."));
}

void ModeResultView::slotReNode()
{
    if (isBusy() || isWorking())
        return;
    stopWatchStart();
    if (pData->nodeCount(SetAll) == 0)
        return;
    flushPendingRows();
    const QList<Node *> items = selectedNodes();
    int skip = 0;
    if (items.isEmpty()) {
        const int n = reNodeSkipMax();
        setBusy(true);
        bool ok = false;
        skip = QInputDialog::getInt(this, binText("Update All Node / Skip Index"),
                                    binText("No Selected, Update All Node.\nSkip [0 ~ %1] = ").arg(n), 0, 0, n,
                                    1, &ok);
        setBusy(false);
        if (!ok || isThreadRunning())
            return;
    }
    pThreadReNode = fnReNode(items, skip);
    startRun(RunKind::ReNode, pThreadReNode, binText("ReNode..."));
}

void ModeResultView::slotReTarget()
{
    if (isBusy() || isWorking())
        return;
    // The end text's time covers both phases.
    stopWatchStart();
    if (pData->dirBase().isEmpty())
        pData->setDirBase(IniMng::getString(BIN_DIR));
    flushPendingRows();
    // Phase 1: the paths are read here (the items stay the collection's);
    // the existence tests run on a worker, the view busy meanwhile, so a
    // long walk keeps the window live and Stop reachable. The items found
    // gone leave in turns of the event loop while the check goes on.
    QList<Node *> items;
    QStringList paths;
    for (int i = 0; i < pData->nodeCount(SetS); ++i) {
        Node *n = pData->nodeAt(i, SetS);
        items << n;
        paths << copyOf(n)->strPath;
    }
    auto check = std::make_shared<ReTargetCheck>(items, paths);
    auto *turns = new QTimer(this);
    connect(turns, &QTimer::timeout, this, [this, check] { removeVanished(check); });
    auto work = [this, check] { check->run(bStop); };
    auto apply = [this, check, turns] {
        turns->stop();
        turns->deleteLater();
        check->endCheck();
        removeVanished(check);
    };
    if (!startWork(work, apply, true)) {
        delete turns;
        return;
    }
    // The item and pair lists close their gaps once, at the end, instead of
    // walking the lists at each of the many removals.
    pData->beginBulkRemoval();
    emit sig_StatusProgressStart(binText("Phase 1/2 Check Exist..."));
    emit sig_StatusProgressRange(0, check->size());
    emit sig_StatusProgressSetVal(0);
    turns->start(kReTargetTurnMs);
}

void ModeResultView::removeVanished(const std::shared_ptr<ReTargetCheck> &check)
{
    QElapsedTimer clock;
    clock.start();
    check->takeChecked();
    int removed = 0;
    while (check->hasGone() && !bStop) {
        Node *n = check->nextGone();
        dropRowsOf(n);
        pData->removeNode(n);
        pData->retireNode(n);
        if ((++removed & 31) == 0 && clock.elapsed() >= kReTargetSliceMs)
            break;
    }
    emit sig_StatusProgressSetVal(check->done());
    // The slice's rows go now, so that its items and pairs can be freed
    // with it: freeing them all in the last turn would stall the window.
    flushPendingRows();
    pData->freeRetired();
    // While the check runs its timer brings the next turn.
    if (!check->checkEnded())
        return;
    if (check->hasGone() && !bStop) {
        QTimer::singleShot(0, this, [this, check] { removeVanished(check); });
        return;
    }
    // Closing the lists' gaps is a turn of its own.
    pData->endBulkRemoval();
    QTimer::singleShot(0, this, [this, dropped = check->gone()] { reTargetRemoved(dropped); });
}

QString ModeResultView::withNames(const QString &counted, int count, QStringList shown) const
{
    if (shown.isEmpty())
        return counted;
    if (count > shown.size())
        shown << QStringLiteral("...");
    // The report at the run's end lists them: every one in the log, else
    // the first five of each kind on the error stream.
    const QString where = IniMng::getBool(B_LOG) ? binText("the log names them all")
                                                  : binText("the error stream names the first five of each reason");
    return counted + QStringLiteral(" (") + shown.join(QStringLiteral(", ")) + QStringLiteral("; ") + where
           + QLatin1Char(')');
}

QString ModeResultView::noFingerprintText(int count, const NoFingerprint &named) const
{
    const char *reasons[NoFingerprint::kKinds] = {QT_TR_NOOP("too large to decode"), QT_TR_NOOP("no keypoints"),
                                                  QT_TR_NOOP("not decodable")};
    QStringList shown;
    for (int k = 0; k < NoFingerprint::kKinds; ++k)
        for (const QByteArray &path : named.paths[k])
            if (shown.size() < kNamedInEndText)
                shown << binText("%1: %2").arg(lastPathComponent(FolderFiles::escapedPath(path)), binText(reasons[k]));
    return withNames(binText("pictures without a fingerprint: %1").arg(count), count, shown);
}

QString ModeResultView::reTargetText(int dropped, int reRead, qint64 added) const
{
    QString text = binText("dropped as gone: %1").arg(dropped);
    if (reRead >= 0)
        text += QStringLiteral(" / ") + binText("re-read: %1").arg(reRead) + QStringLiteral(" / ")
                + binText("added: %1").arg(added);
    return text;
}

void ModeResultView::reTargetRemoved(int dropped)
{
    flushPendingRows();
    pData->freeRetired();
    if (bStop) {
        // Stopped in phase 1: the re-search is not started.
        const QString text = binText("Phase 1/2 Check Exist end") + QStringLiteral(" / ") + reTargetText(dropped, -1);
        emit sig_StatusProgressEnd(text);
        setBusy(false);
        updateAlwaysDataInfo();
        endWork(false, text);
        return;
    }
    emit sig_StatusProgressEnd(binText("Phase 1/2 Check Exist end"));
    setBusy(false);
    nReTargetDropped = dropped;
    nReTargetHeld = pData->nodeCount(SetAll);
    // Phase 2 goes on as the same step: still working, the menus locked;
    // the stopwatch runs on from phase 1.
    pThreadSearch = fnSearch(QStringList{pData->dirBase()}, true);
    startRun(RunKind::Search, pThreadSearch, binText("Phage 2/2 Update Node..."));
}

void ModeResultView::slotProgressStop(bool)
{
    bStop = true;
    if (pThreadSearch) {
        pThreadSearch->slotStop();
        LogMng::info("STOP AddTarget");
        emit sig_StatusProgressEnd(binText("add target stop"));
    }
    if (pThreadReEdge) {
        pThreadReEdge->slotStop();
        if (logsRecheckStop())
            LogMng::info("STOP ReEdge");
        emit sig_StatusProgressEnd(binText("ReEdge stop"));
    }
    if (pThreadReNode) {
        pThreadReNode->slotStop();
        if (logsRecheckStop())
            LogMng::info("STOP ReNode");
        emit sig_StatusProgressEnd(binText("ReNode stop"));
    }
    emit sig_ProgressStop();
    // The menus unlock when the stopped thread has finished (its end slot),
    // never before: another run must not start on a collection still in use.
    if (!isWorking() && !isBusy()) {
        slotTableVScrollValueChanged(0);
        updateAlwaysDataInfo();
    }
}

void ModeResultView::slotInit()
{
    if (isBusy() || isWorking())
        return;
    resetView();
    updateAlwaysDataInfo();
}

void ModeResultView::slotClearCache()
{
    if (isBusy() || isWorking())
        return;
    pData->clearCache();
    resetView();
    updateAlwaysDataInfo();
}

void ModeResultView::slotBaseDir()
{
    if (isBusy())
        return;
    const QString dir = QFileDialog::getExistingDirectory(this, binText("Select dir base"), pData->dirBase(),
                                                          QFileDialog::ShowDirsOnly);
    if (!dir.isEmpty() && QFileInfo(dir).isDir())
        pData->setDirBase(dir);
    if (IniMng::getInt(VIEW_NODE_NAME) == 2)
        updateNodeRows(nullptr);
}
