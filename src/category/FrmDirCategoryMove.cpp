// Moving the checked planned folders and removing emptied folders, on a
// worker; the view is reset when both have ended.
#include "category/FrmDirCategoryBase.h"

#include "category/CategoryPlan.h"
#include "category/FolderMoves.h"

#include <QTreeWidgetItem>

#include <memory>

namespace {

// At most this many paths in a failure box, then " ... and more".
constexpr int kListedFailures = 10;

// Twelve paths give ten lines and the closing note; exactly ten give no note.
QString failureList(const QStringList &paths)
{
    QStringList shown = paths.mid(0, kListedFailures);
    if (paths.size() > kListedFailures)
        shown.append(QStringLiteral(" ... and more"));
    return shown.join(QLatin1Char('\n'));
}

} // namespace

void FrmDirCategoryBase::slotExeMove() { slotExeMove(true); }

// Moves the leaves that have a destination and a checked row. An empty selection still goes on to
// the clean-up of empty folders.
void FrmDirCategoryBase::slotExeMove(bool confirm)
{
    if (isWorking())
        return;
    QList<FolderMove> moves;
    for (auto it = mDirTo.cbegin(); it != mDirTo.cend(); ++it) {
        // A planned leaf may have no row, because filling the tree can be stopped midway; such a
        // leaf is not moved.
        QTreeWidgetItem *row = mDirItem.value(it.key());
        if (row && row->checkState(0) == Qt::Checked)
            moves.append({it.key(), it.value()});
    }
    if (confirm
        && !prompts.confirm(this, tr("Move Dir"),
                            tr("Move Dir, OK ?") + QLatin1Char('\n') + tr("%n folder(s) will move.", nullptr, moves.size())))
        return;
    startMoves(moves);
}

void FrmDirCategoryBase::startMoves(const QList<FolderMove> &moves)
{
    emit sig_StatusProgressStart(QStringLiteral("Move Dir..."));
    emit sig_StatusProgressRange(0, moves.size());
    bStop = false;
    // Shared by both callbacks: the worker fills the report and the second callback reads it after
    // the work, when this function has long returned.
    auto report = std::make_shared<FolderMoveReport>();
    const std::function<void(int)> progress = progressRelay();
    startWork([this, moves, report, progress] { *report = moveFolders(moves, &bStop, progress); },
              [this, report] {
                  for (const QString &source : std::as_const(report->moved))
                      removeMovedRow(source);
                  emit sig_StatusProgressEnd(QStringLiteral("Move Dir End"));
                  // endWork has not been called yet, so bWorking stays set and other commands
                  // remain refused between the move and the clean-up.
                  startCleanUp(report->failed); // the same step goes on
              });
}

void FrmDirCategoryBase::removeMovedRow(const QString &source)
{
    mDirTo.remove(source);
    // The row leaves the map before it is deleted, so mDirItem keeps no dangling pointer.
    QTreeWidgetItem *row = mDirItem.take(source);
    // Emptied ancestors go too, never the top-level row.
    while (row && row->parent() && row->childCount() == 0) {
        // The parent is read before the delete, which also detaches the row and so lowers the
        // parent's child count. If "trip" was the only row in "2020", both go and the row above is
        // tested next.
        QTreeWidgetItem *parent = row->parent();
        delete row;
        row = parent;
    }
}

void FrmDirCategoryBase::slotDelEmpDir()
{
    if (isWorking())
        return;
    startCleanUp({});
}

// Runs either as the second half of a move, with bWorking set, or alone from slotDelEmpDir with an
// empty failure list.
void FrmDirCategoryBase::startCleanUp(const QStringList &failedMoves)
{
    // Only inside the targets, and never below "" (the current folder) or "/".
    if (slTargetDir.isEmpty() || !isUsableCommonFolder(strDirTarget)) {
        // After a move the step has to be closed here too, or bWorking would stay set and each
        // later command would be refused.
        if (bWorking) {
            initData();
            endWork(false, tr("No target folder"));
        }
        if (!failedMoves.isEmpty())
            prompts.inform(this, tr("Failed Move Dir"), tr("Failed Move Dir,\n") + failureList(failedMoves));
        else
            prompts.inform(this, tr("Delete Empty Dir"), tr("No target folder is set: nothing was deleted."));
        return;
    }
    const QStringList roots = cleanUpRoots(slTargetDir);
    emit sig_StatusProgressStart(QStringLiteral("Del Dir..."));
    emit sig_StatusProgressRange(0, roots.size());
    bStop = false;
    auto errors = std::make_shared<QStringList>();
    const std::function<void(int)> progress = progressRelay();
    auto work = [this, roots, errors, progress] { *errors = removeEmptyFoldersIn(roots, &bStop, progress); };
    auto apply = [this, failedMoves, errors] { finishCleanUp(failedMoves, *errors); };
    // startWork refuses while bWorking is set, so the continuation of a move goes to workStep
    // directly; sig_workStarted is then emitted once for the whole step.
    if (bWorking)
        workStep.start(work, apply); // the same step goes on
    else
        startWork(work, apply);
}

void FrmDirCategoryBase::finishCleanUp(const QStringList &failedMoves, const QStringList &removeErrors)
{
    Q_UNUSED(removeErrors); // a folder that stays is no loss
    emit sig_StatusProgressEnd(QStringLiteral("Del Dir End"));
    initData();
    const bool done = failedMoves.isEmpty();
    // The step is closed before the message box, so bWorking is already clear while the box is
    // shown. Success depends on the moves alone.
    endWork(done, done ? QString() : tr("Failed Move Dir"));
    if (!done)
        prompts.inform(this, tr("Failed Move Dir"), tr("Failed Move Dir,\n") + failureList(failedMoves));
}
