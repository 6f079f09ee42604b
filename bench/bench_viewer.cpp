// The image viewer on a large pair: two generated PNGs are decoded once
// each (the reference, one after the other), then shown in the viewer.
// Prints the time until the pair is on screen, its ratio to the reference,
// the decodes the viewer made and the longest stall of the event loop while
// the pair came; then, for each command a user gives on the shown pair (a
// turn, a mirror of the turned picture, the difference row at 1/8, a
// difference mode, zoom 1 with the difference, a turn of B, Redraw), the
// time until its pictures are shown and the longest stall of the event loop
// meanwhile (the command's own call included), and the pictures the GUI
// thread made itself (turns, canvases, scalings, differences).
//
//   bench_viewer [width height]   (default 4000 x 3616, a quarter of the
//                                  reviewers' 16000 x 14464 in each side)
//
// Targets: the ratio close to 1 or below (the two decodes run side by side),
// 2 decodes, no stall beyond a few tens of ms while the pair comes nor
// through any command (the window answers within 100 ms), no picture made
// on the GUI thread. The
// viewer's own trace lines ("  src\DlgImageViewer ...") share standard
// output; `| grep -v DlgImageViewer` leaves the figures.
//
// Measured on an 8-core machine under load 12: 4000 x 3616 ratio 1.25,
// 8000 x 7232 ratio 1.03, 2 decodes, stalls of 4-12 ms. The commands, under
// load 18-20: 4000 x 3616 0.05-1.1 s each, longest stall 8 ms; 8000 x 7232
// 0.1-6 s, 24 ms; 16000 x 14464 0.3-40 s, 75 ms; no picture made on the GUI
// thread.
#include "app/AuxMemory.h"
#include "app/IniMng.h"
#include "dialogs/DlgImageViewer.h"
#include "dialogs/ViewerImage.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// A picture with some texture, so that PNG has work to do on both sides.
QImage texturedPicture(int w, int h, quint32 seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        const int row = int(rng.bounded(32));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x / 7 + row) & 255, (y / 5 + x / 64) & 255, ((x ^ y) >> 3) & 255);
    }
    return img;
}

double decodeOnce(const QString &path)
{
    QElapsedTimer t;
    t.start();
    QImageReader reader(path);
    const QImage img = reader.read();
    if (img.isNull())
        std::fprintf(stderr, "cannot decode %s: %s\n", qPrintable(path), qPrintable(reader.errorString()));
    return t.elapsed() / 1000.0;
}

// Runs the event loop until done, noting the longest gap between turns.
qint64 turnUntil(const std::function<bool()> &done)
{
    qint64 longest = 0;
    QElapsedTimer gap;
    gap.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = qMax(longest, gap.restart());
    });
    tick.start(0);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return qMax(longest, gap.elapsed());
}

QAction *menuAction(DlgImageViewer *viewer, const QStringList &path)
{
    QMenu *menu = viewer->findChild<QMenu *>(QStringLiteral("menuPopup"));
    for (int i = 0; menu && i < path.size(); ++i) {
        QAction *found = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == path[i])
                found = a;
        if (!found)
            return nullptr;
        if (i == path.size() - 1)
            return found;
        menu = found->menu();
    }
    return nullptr;
}

// Gives the command and runs the event loop until its pictures are shown.
// Prints its time and the longest stall; returns the stall in ms, -1 when
// the command is not in the menu.
qint64 timedCommand(DlgImageViewer *viewer, const char *title, const QStringList &path)
{
    QAction *action = menuAction(viewer, path);
    if (!action) {
        std::fprintf(stderr, "no menu item %s\n", qPrintable(path.join(" > ")));
        return -1;
    }
    QElapsedTimer t;
    t.start();
    action->trigger();
    const qint64 returned = t.elapsed();
    const qint64 stall = qMax(returned, turnUntil([viewer] { return !viewer->isBusy(); }));
    std::printf("%-34s %7.3f s  (returned after %lld ms, longest stall %lld ms)\n", title, t.elapsed() / 1000.0,
                static_cast<long long>(returned), static_cast<long long>(stall));
    return stall;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int w = argc > 2 ? QString(argv[1]).toInt() : 4000;
    const int h = argc > 2 ? QString(argv[2]).toInt() : 3616;
    if (w <= 0 || h <= 0) {
        std::fprintf(stderr, "usage: bench_viewer [width height]\n");
        return 1;
    }
    IniMng *ini = IniMng::instance();
    ini->setDefaults();
    // Room for the viewer's pictures of this size (8 held at 4 bytes a pixel).
    const quint64 need = quint64(w) * quint64(h) * 4 * 8;
    ini->setUInt64(APP_MAX_SIZE, qMax<quint64>(ini->getUInt64(APP_MAX_SIZE), need * 2));
    applyPictureMemoryBound();

    QTemporaryDir dir;
    const QString a = dir.filePath("a.png"), b = dir.filePath("b.png");
    QImage picture = texturedPicture(w, h, 1);
    picture.save(a);
    picture.setPixel(w / 2, h / 2, qRgb(1, 2, 3));
    picture.save(b);
    picture = QImage();
    std::printf("pair of %d x %d PNGs (%lld + %lld bytes)\n", w, h, qlonglong(QFileInfo(a).size()),
                qlonglong(QFileInfo(b).size()));

    const double reference = decodeOnce(a) + decodeOnce(b);

    DlgImageViewer *viewer = DlgImageViewer::instance();
    viewer->resize(900, 700);
    viewer->show();
    QCoreApplication::processEvents();
    const quint64 decodesBefore = ViewerImage::decodeCount();
    QElapsedTimer t;
    t.start();
    viewer->setImages(a, b, ZipEntry(), ZipEntry());
    const double returned = t.elapsed() / 1000.0;
    const qint64 stall = turnUntil([viewer] { return !viewer->isBusy(); });
    const double shown = t.elapsed() / 1000.0;
    const quint64 decodes = ViewerImage::decodeCount() - decodesBefore;

    std::printf("decode of each picture once: %.3f s (reference)\n", reference);
    std::printf("viewer, setImages returned:  %.3f s\n", returned);
    std::printf("viewer, pair shown:          %.3f s  ratio %.2f  (%llu decodes, longest stall %lld ms)\n", shown,
                reference > 0 ? shown / reference : 0.0, static_cast<unsigned long long>(decodes),
                static_cast<long long>(stall));

    const ViewerImage::PictureWork workBefore = ViewerImage::pictureWork();
    const struct
    {
        const char *title;
        QStringList path;
    } commands[] = {
        {"ImageA > Rotate 90:", {"ImageA", "Rotate 90"}},
        {"ImageA > Mirror LR (turned):", {"ImageA", "Mirror LR"}},
        {"zoom x1/8:", {"Zoom Mode", "x1/8"}},
        {"difference row on (at 1/8):", {"CompImage"}},
        {"Diff Mode > Xor x4:", {"Diff Mode", "Xor x4"}},
        {"zoom x1 with the difference:", {"Zoom Mode", "x1"}},
        {"ImageB > Rotate 180 (difference):", {"ImageB", "Rotate 180"}},
        {"Redraw (decodes again):", {"Redraw"}},
    };
    qint64 longest = 0;
    bool complete = true;
    for (const auto &command : commands) {
        const qint64 commandStall = timedCommand(viewer, command.title, command.path);
        complete = complete && commandStall >= 0;
        longest = qMax(longest, commandStall);
    }
    const ViewerImage::PictureWork workAfter = ViewerImage::pictureWork();
    std::printf("longest stall through the commands: %lld ms\n", static_cast<long long>(longest));
    std::printf("pictures made: %llu, on the GUI thread: %llu\n",
                static_cast<unsigned long long>(workAfter.all - workBefore.all),
                static_cast<unsigned long long>(workAfter.guiThread - workBefore.guiThread));
    std::printf("decodes after the commands:  %llu\n",
                static_cast<unsigned long long>(ViewerImage::decodeCount() - decodesBefore));
    DlgImageViewer::destroyInstance();
    return decodes == 2 && complete && workAfter.guiThread == workBefore.guiThread ? 0 : 1;
}
