// The long steps of the result views: one at a time per view, its work on a
// worker (a function, or a load or save thread), its result applied by a
// slot on the GUI thread. No step waits in an event loop: the window learns
// of it through sig_workStarted / sig_workEnded and holds back meanwhile what
// would delete the view or empty the undo history.
#include "views/ModeResultView.h"

#include "app/AuxDir.h"
#include "commands/CmdMng.h"
#include "platform/FileSystem.h"

#include <memory>


bool ModeResultView::isWorking() const { return bWorking || isThreadRunning(); }

void ModeResultView::beginWork(bool lock, bool busy)
{
    bStop = false;
    if (busy)
        setBusy(true);
    if (lock && !bWorkLocked) {
        bWorkLocked = true;
        emit sig_MWMenuLock_addTarget();
    }
    if (!bWorking) {
        bWorking = true;
        emit sig_workStarted();
    }
}

void ModeResultView::endWork(bool done, const QString &why)
{
    setBusy(false);
    // The step's apply ran while the view was busy, which keeps the
    // information line as it was: it follows the step's end here.
    updateAlwaysDataInfo();
    const bool locked = bWorkLocked;
    bWorkLocked = false;
    bWorking = false;
    if (locked)
        emit sig_MWMenuUnlock_addTarget();
    emit sig_workEnded(done, why);
}

bool ModeResultView::startWork(std::function<void()> work, std::function<void()> apply, bool lock)
{
    if (bWorking || isThreadRunning())
        return false;
    beginWork(lock);
    continueWork(std::move(work), std::move(apply));
    return true;
}

void ModeResultView::continueWork(std::function<void()> work, std::function<void()> apply)
{
    workStep.start(std::move(work), std::move(apply));
}

bool ModeResultView::runEditStep(const QString &from, const QString &to, const QString &text,
                                 std::function<void()> work, std::function<bool()> apply)
{
    // A move on one file system is a rename: it is done at once. So is a
    // step that no undo walk can wait for (called outside the manager).
    if (Platform::sameDrive(from, to) || !CmdMng::canDeferStep()) {
        work();
        return apply();
    }
    return deferEditStep(text, std::move(work), std::move(apply));
}

bool ModeResultView::runReadingStep(const QString &text, std::function<void()> work, std::function<bool()> apply)
{
    if (!CmdMng::canDeferStep()) {
        work();
        return apply();
    }
    return deferEditStep(text, std::move(work), std::move(apply));
}

bool ModeResultView::deferEditStep(const QString &text, std::function<void()> work, std::function<bool()> apply)
{
    if (isWorking())
        return false;
    CmdMng::deferStep();
    bEditStepPending = true;
    emit sig_StatusProgressStart(text);
    emit sig_StatusProgressRange(0, 0);
    // Why a move of the worker failed goes with the failure's message.
    auto why = std::make_shared<QString>();
    auto moving = [work = std::move(work), why, data = pData.get()] {
        // What the worker reaches of the collection is not freed under it.
        const DataHold hold(data);
        clearMoveFailure();
        work();
        *why = lastMoveFailure();
    };
    startWork(std::move(moving), [this, apply, why] {
        const bool done = apply();
        bEditStepPending = false;
        emit sig_StatusProgressEnd(QString());
        endWork(done);
        CmdMng::finishStep(done, *why);
    });
    return true;
}

void ModeResultView::startDataThread(QThread *thread, bool save, const QString &path, bool bCompData)
{
    pDataThread.reset(thread);
    dataStep = {save, bCompData, path, QString()};
    connect(thread, &QThread::finished, this, &ModeResultView::dataThreadEnded);
    thread->start(QThread::InheritPriority);
}
