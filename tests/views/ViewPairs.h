#pragma once
// A result view's pairs and rows as sorted lists of path pairs, for tests
// that compare what a run left with what it should have; an answer of 0 to
// the skip-index question of a recheck or rebuild of every item; and such a
// run started through the view until its end.
#include "core/Data.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "views/ModeResultView.h"
#include "views/PairTableModel.h"

#include <QApplication>
#include <QInputDialog>
#include <QList>
#include <QPair>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

using PathPair = QPair<QString, QString>;

inline PathPair ordered(const QString &a, const QString &b) { return a < b ? PathPair(a, b) : PathPair(b, a); }

// The pairs of the own set by their items' paths.
inline QList<PathPair> pairsOf(ModeResultView *v)
{
    QList<PathPair> out;
    Data *d = v->getData();
    for (Edge *e : d->edgeList(SetS)) {
        QList<Node *> two;
        d->edgeNodes(e, two);
        if (two.size() != 2)
            continue;
        Node a, b;
        d->copyNode(two.at(0), &a);
        d->copyNode(two.at(1), &b);
        out << ordered(a.strPath, b.strPath);
    }
    std::sort(out.begin(), out.end());
    return out;
}

inline QList<PathPair> rowsOf(ModeResultView *v)
{
    QList<PathPair> out;
    for (int r = 0; r < v->model()->rowCount(); ++r)
        out << ordered(v->model()->pairAt(r).strPath[0], v->model()->pairAt(r).strPath[1]);
    std::sort(out.begin(), out.end());
    return out;
}

// Answers the skip-index question of a recheck or rebuild of every item
// with 0 (all items) while it is alive.
class SkipAnswer : public QObject
{
public:
    SkipAnswer()
    {
        connect(&timer, &QTimer::timeout, this, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QInputDialog *>(w); d && d->isVisible()) {
                    d->setIntValue(0);
                    d->accept();
                }
        });
        timer.start(10);
    }

private:
    QTimer timer;
};

// run: "recheck", "rebuild" or "retarget" of every item; true when it ended
// (menus unlocked, no thread running) within the time.
inline bool runAndWait(ModeResultView *v, const QString &run, int timeoutMs)
{
    QSignalSpy unlock(v, &Frm::sig_MWMenuUnlock_addTarget);
    const SkipAnswer answer;
    if (run == "recheck")
        v->slotReNode();
    else if (run == "rebuild")
        v->slotReEdge();
    else
        v->slotReTarget();
    return QTest::qWaitFor([&] { return unlock.count() >= 1 && !v->isThreadRunning(); }, timeoutMs);
}
