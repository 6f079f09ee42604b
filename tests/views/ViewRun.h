#pragma once
// Runs a search of a result view over the targets and waits for its end;
// the rows it made are in the table after.
#include "views/ModeResultView.h"

#include <QSignalSpy>
#include <QTest>

inline bool searchAndWait(ModeResultView *v, const QStringList &targets)
{
    QSignalSpy unlock(v, &Frm::sig_MWMenuUnlock_addTarget);
    v->slotAddTarget(targets);
    if (!QTest::qWaitFor([&] { return unlock.count() >= 1; }, 20000))
        return false;
    v->flushPendingRows();
    return !v->isThreadRunning();
}
