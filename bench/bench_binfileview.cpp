// The byte file view under load: rows arriving from a running thread for a
// collection of 100,000 items and 200,000 pairs, with VIEW_LIMIT_EDGE -1 and
// 1,000, and with -1 sorted by name while they arrive (seconds to the last
// row, the longest stall of the event loop up to it, then the seconds of a
// full review), and the thumbnail loader's pictures per
// second as a ratio to QImageReader decode-and-scale of the same files alone.
//
//   bench_binfileview [items] [images]
//
// Targets: no stall over 100 ms while rows arrive; the loader ratio near 1.
#include "app/IniMng.h"
#include "core/Edge.h"
#include "core/NodeBinFile.h"
#include "tableview/ThreadFrmImage.h"
#include "views/bin/FrmBinFileResultBase.h"

#include <QApplication>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QImageReader>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

// Builds groups of five files of one digest (ten pairs each) on its thread
// and reports every pair as a search does.
class PairFeeder : public QThread
{
    Q_OBJECT
public:
    PairFeeder(DataBinFile *d, int items) : pData(d), nItems(items) {}
signals:
    void sig_newEdge(Edge *e);

protected:
    void run() override
    {
        QList<Node *> group;
        for (int i = 0; i < nItems; ++i) {
            const QByteArray md5 = QByteArray::number(i / 5).rightJustified(16, '0');
            auto *n = new NodeBinFile(pData->newNodeId(), QString("/bench/d%1/f%2.png").arg(i % 97).arg(i), md5, 1);
            if (!pData->addNode(n, 1)) {
                delete n;
                continue;
            }
            for (Node *m : group)
                if (Edge *e = pData->compareAndLink(n, m, false))
                    emit sig_newEdge(e);
            group << n;
            if (group.size() == 5)
                group.clear();
        }
    }

private:
    DataBinFile *pData;
    int nItems;
};

// With sortByName the user switches sorting by FileA on once the first rows
// are in, so that the table sorts after every slice of rows that comes.
void fillRun(int items, int limit, bool sortByName)
{
    IniMng::instance()->setInt(VIEW_LIMIT_EDGE, limit);
    FrmBinFileResultBase view;
    view.resize(900, 600);
    view.show();
    view.lockTableSortForThread();
    view.setTableSortingDisable();
    PairFeeder feeder(view.binData(), items);
    QObject::connect(&feeder, &PairFeeder::sig_newEdge, &view, &FrmBinFileResultBase::slotAddNewEdge);
    qint64 longest = 0;
    QElapsedTimer gap, total;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] { longest = qMax(longest, gap.restart()); });
    bool done = false;
    // Queued behind the feeder's last pair.
    QObject::connect(&feeder, &QThread::finished, &view, [&] { done = true; });
    total.start();
    gap.start();
    tick.start();
    feeder.start();
    bool sorting = false;
    while (!done || view.pendingCount() > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (sortByName && !sorting && view.model()->rowCount() > 0) {
            view.table()->horizontalHeader()->setSortIndicator(COL_NAME_A, Qt::AscendingOrder);
            view.slotPopupTableSortable(true);
            sorting = true;
        }
    }
    // What a run's end puts in at once counts as a stall too.
    QElapsedTimer last;
    last.start();
    view.flushPendingRows();
    longest = qMax(longest, last.elapsed() + gap.elapsed());
    const double fill = total.elapsed() / 1000.0;
    tick.stop();
    // The end of a run switches sorting back on: one sort of all rows.
    QElapsedTimer sort;
    sort.start();
    view.unlockTableSortForThread();
    view.setTableSortingEnable();
    const double sorted = sort.elapsed() / 1000.0;
    QElapsedTimer review;
    review.start();
    view.slotReView();
    std::printf("limit %7d%s: %7d rows of %d pairs, last row after %.2f s, longest stall %lld ms, "
                "sort at the end %.2f s, review %.2f s\n",
                limit, sortByName ? ", sorted by FileA" : "", view.model()->rowCount(),
                view.binData()->edgeCount(SetS), fill, longest, sorted, review.elapsed() / 1000.0);
}

void thumbnails(int images)
{
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < images; ++i) {
        QImage img(640, 480, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(i % 360, 200, 200));
        paths << dir.filePath(QString("i%1.jpg").arg(i));
        img.save(paths.last(), "JPG");
    }
    QElapsedTimer t;
    t.start();
    for (const QString &p : paths) {
        QImageReader r(p);
        r.setDecideFormatFromContent(true);
        const QImage img = r.read().scaled(100, 100, Qt::KeepAspectRatio, Qt::FastTransformation);
        if (img.isNull())
            std::printf("unreadable %s\n", qPrintable(p));
    }
    const double alone = t.elapsed() / 1000.0;

    ThreadFrmImage loader(100, 100);
    int got = 0;
    QObject::connect(&loader, &ThreadFrmImage::sig_image, [&got](QString, QImage) { ++got; });
    t.restart();
    for (const QString &p : paths)
        loader.addPath(p);
    loader.start();
    while (got < images)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const double withLoader = t.elapsed() / 1000.0;
    std::printf("thumbnails: %d pictures, loader %.0f/s, QImageReader alone %.0f/s, time ratio %.2f\n", images,
                images / withLoader, images / alone, withLoader / alone);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    IniMng::instance()->setBool(VIEW_THUMBNAIL, false);
    IniMng::instance()->setInt(COMP_TYPE, 1);
    const int items = argc > 1 ? QString(argv[1]).toInt() : 100000;
    const int images = argc > 2 ? QString(argv[2]).toInt() : 500;
    fillRun(items, -1, false);
    fillRun(items, 1000, false);
    fillRun(items, -1, true);
    thumbnails(images);
    return 0;
}

#include "bench_binfileview.moc"
