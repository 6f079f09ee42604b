#pragma once
// Runs a search of a result view over the targets and waits for its end;
// the rows it made are in the table after. Runs a view's step (a load, a
// save, a conversion) and waits for its end the same way.
#include "views/ModeResultView.h"
#include "views/PairTableModel.h"
#include "views/ResultTableForm.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <QSignalSpy>
#include <QTest>

#include <functional>

inline bool searchAndWait(ModeResultView *v, const QStringList &targets)
{
    QSignalSpy unlock(v, &Frm::sig_MWMenuUnlock_addTarget);
    v->slotAddTarget(targets);
    if (!QTest::qWaitFor([&] { return unlock.count() >= 1; }, 20000))
        return false;
    v->flushPendingRows();
    return !v->isThreadRunning();
}

// start begins the step; true when it began and ended done (why: the text
// of a step that did not).
inline bool stepAndWait(Frm *v, const std::function<bool()> &start, QString *why = nullptr)
{
    QSignalSpy ended(v, &Frm::sig_workEnded);
    if (!start())
        return false;
    if (!QTest::qWaitFor([&] { return ended.count() >= 1; }, 60000))
        return false;
    if (why)
        *why = ended.first().at(1).toString();
    return ended.first().at(0).toBool() && !v->isWorking();
}

inline bool saveAndWait(ModeResultView *v, const QString &file)
{
    return stepAndWait(v, [&] { return v->slotSaveAsComp(file); });
}

inline bool loadAndWait(ModeResultView *v, const QString &file, QString *why = nullptr)
{
    return stepAndWait(v, [&] { return v->slotLoadAdd(file); }, why);
}

// Selects the name cells of the item only, as a user's click on its rows.
inline void selectItem(ModeResultView *v, Node *item)
{
    v->table()->clearSelection();
    for (int r = 0; r < v->model()->rowCount(); ++r)
        for (int side = 0; side < 2; ++side)
            if (v->model()->pairAt(r).pNode[side] == item)
                v->table()->selectionModel()->select(v->model()->index(r, side ? COL_NAME_B : COL_NAME_A),
                                                     QItemSelectionModel::Select);
}
