// The re-target of a byte file view whose pictures are all gone: a data
// file of items in groups of eleven of one digest (five pairs per item:
// 220,000 items give 1,100,000 pairs) is saved, loaded into the view, then
// re-targeted. Prints the seconds of the load (the reference), of the
// re-target's first phase (the vanished items leave) and of the whole
// re-target, their ratio to the load, the longest stall of the event loop
// meanwhile, how long an event posted when the first items had left (a
// close) waited, the longest time the first phase's bar stood still with
// the share it ended at, and the end text's seconds against the wall time.
//
//   bench_retarget [items]     (default 50,000; the reviewers' size is 220,000)
//
// Targets: no stall over a few hundred ms; the re-target within seconds;
// the bar moving all through the first phase.
#include "app/IniMng.h"
#include "core/NodeBinFile.h"
#include "core/ThreadDataSave.h"
#include "views/bin/FrmBinFileResultBase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

constexpr int kGroup = 11;

// Items of missing files in groups of one digest, every two of a group paired.
bool writeDataFile(const QString &root, int items, const QString &file)
{
    DataBinFile d;
    d.setDirBase(root);
    QList<Node *> group;
    for (int i = 0; i < items; ++i) {
        const QByteArray md5 = QByteArray::number(i / kGroup).rightJustified(16, '0');
        auto *n = new NodeBinFile(d.newNodeId(), QString("%1/gone/d%2/f%3.png").arg(root).arg(i % 97).arg(i), md5, 1);
        if (!d.addNode(n, 1)) {
            delete n;
            continue;
        }
        for (Node *m : std::as_const(group))
            d.compareAndLink(n, m, false);
        group << n;
        if (group.size() == kGroup)
            group.clear();
    }
    std::printf("%d items, %d pairs\n", d.nodeCount(SetS), d.edgeCount(SetS));
    ThreadDataSave save(&d, file, true);
    save.start();
    save.wait();
    return save.outcome().isDone();
}

// CPU milliseconds of the calling thread: on a busy machine a stall's wall
// time says more about the other programs than about this one.
qint64 threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

struct Stall
{
    qint64 wallMs = 0;
    qint64 cpuMs = 0;
};

// Runs the event loop until done, noting the longest gap between turns.
Stall turnUntil(const std::function<bool()> &done)
{
    Stall longest;
    QElapsedTimer gap;
    gap.start();
    qint64 cpu = threadCpuMs();
    auto note = [&] {
        const qint64 now = threadCpuMs();
        longest.wallMs = qMax(longest.wallMs, gap.restart());
        longest.cpuMs = qMax(longest.cpuMs, now - cpu);
        cpu = now;
    };
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, note);
    tick.start();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    note();
    return longest;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    IniMng *ini = IniMng::instance();
    ini->setDefaults();
    ini->setBool(VIEW_THUMBNAIL, false);
    ini->setInt(COMP_TYPE, 1);
    const int items = argc > 1 ? QString(argv[1]).toInt() : 50000;
    QTemporaryDir tmp;
    const QString root = tmp.filePath("base");
    QDir().mkpath(root);
    const QString file = tmp.filePath("gone.kivo");
    if (!writeDataFile(root, items, file)) {
        std::fprintf(stderr, "the data file could not be written\n");
        return 2;
    }

    FrmBinFileResultBase view;
    view.resize(900, 600);
    view.show();
    QElapsedTimer t;
    int loaded = 0;
    QObject::connect(&view, &Frm::sig_workEnded, [&] { ++loaded; });
    t.start();
    if (!view.slotLoadAdd(file)) {
        std::fprintf(stderr, "the load was refused\n");
        return 2;
    }
    turnUntil([&] { return loaded > 0; });
    view.slotReView();
    const double load = t.elapsed() / 1000.0;
    std::printf("load and review: %.2f s, %d rows\n", load, view.model()->rowCount());

    int unlocked = 0;
    QObject::connect(&view, &Frm::sig_MWMenuUnlock_addTarget, [&] { ++unlocked; });
    // A close sent once the first items have left: when does the window get
    // to it?
    qint64 sent = -1, handled = -1;
    const int before = view.getData()->nodeCount(SetS);
    // The first phase's bar: the longest time its share stood still, and
    // the share it ended at.
    bool inPhase1 = false;
    int barMax = 0, barShare = -1;
    qint64 shareSince = 0, longestStill = 0;
    auto noteShare = [&](int share) {
        const qint64 now = t.elapsed();
        if (share != barShare) {
            longestStill = qMax(longestStill, now - shareSince);
            shareSince = now;
            barShare = share;
        }
    };
    QObject::connect(&view, &Frm::sig_StatusProgressStart, [&](const QString &title) {
        inPhase1 = title.startsWith("Phase 1/2");
        shareSince = t.elapsed();
    });
    QObject::connect(&view, &Frm::sig_StatusProgressRange, [&](int, int max) { barMax = max; });
    QObject::connect(&view, &Frm::sig_StatusProgressSetVal, [&](int value) {
        if (inPhase1 && barMax > 0)
            noteShare(int(qint64(value) * 100 / barMax));
        if (sent >= 0 || view.getData()->nodeCount(SetS) >= before)
            return;
        sent = t.elapsed();
        QTimer::singleShot(0, &view, [&] { handled = t.elapsed(); });
    });
    double phase1 = 0;
    QString endText;
    QObject::connect(&view, &Frm::sig_StatusProgressEnd, [&](const QString &text) {
        if (text.startsWith("Phase 1/2") && phase1 == 0) {
            phase1 = t.elapsed() / 1000.0;
            longestStill = qMax(longestStill, t.elapsed() - shareSince);
            inPhase1 = false;
        }
        endText = text;
    });
    t.restart();
    view.slotReTarget();
    const Stall longest = turnUntil([&] { return unlocked > 0 && !view.isWorking(); });
    const double whole = t.elapsed() / 1000.0;
    const QRegularExpressionMatch said = QRegularExpression("([0-9.e+-]+) \\[sec\\]").match(endText);
    std::printf("re-target: phase 1 %.2f s, whole %.2f s (ratio to the load %.2f), %d items left, "
                "longest stall %lld ms (%lld ms of CPU), a close sent at %lld ms handled after %lld ms\n",
                phase1, whole, whole / load, view.getData()->nodeCount(SetS), longest.wallMs, longest.cpuMs, sent,
                handled < 0 ? -1 : handled - sent);
    // Targets: the bar never stands still for long and ends full; the end
    // text's time is the whole re-target's (ratio 1).
    std::printf("phase 1 bar: longest still %lld ms (%.0f %% of the phase), ended at %d %%; "
                "end text %s s of %.2f s wall (ratio %.2f)\n",
                longestStill, phase1 > 0 ? longestStill / (10.0 * phase1) : 0.0, barShare,
                said.hasMatch() ? qPrintable(said.captured(1)) : "?", whole,
                said.hasMatch() ? said.captured(1).toDouble() / whole : 0.0);
    return view.getData()->nodeCount(SetS) == 0 ? 0 : 1;
}
