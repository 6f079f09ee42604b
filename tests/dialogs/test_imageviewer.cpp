// The image viewer as a user drives it: pairs from files and zip entries,
// zoom rates, turns and mirrors of the shown pictures, the difference row and
// its cell steps, the failure texts, the command signals and the facts table.
#include "app/AuxMemory.h"
#include "app/AuxZip.h"
#include "app/IniMng.h"
#include "dialogs/DlgImageViewer.h"
#include "dialogs/ImageDiff.h"
#include "dialogs/ViewerImage.h"
#include "dialogs/ViewerRenderer.h"
#include "support/StandInFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// A picture whose quadrants differ, so every turn and mirror is visible.
QImage quadrants(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    const int hw = size.width() / 2, hh = size.height() / 2;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x < hw ? (y < hh ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                        : (y < hh ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
    return image;
}

QImage shown(QLabel *label) { return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }

// While alive, runs check on the first popup or modal widget that opens,
// then closes it.
class WhenOpened
{
public:
    explicit WhenOpened(std::function<void(QWidget *)> check)
    {
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, check] {
            QWidget *w = QApplication::activePopupWidget();
            if (!w)
                w = QApplication::activeModalWidget();
            if (!w)
                return;
            timer.stop();
            check(w);
            w->close();
        });
        timer.start(10);
    }

private:
    QTimer timer;
};

} // namespace

// The viewer decodes and draws on workers and shows the pair when ready.
#define SETTLE() QTRY_VERIFY_WITH_TIMEOUT(!viewer->isBusy(), 60000)
// A menu command, and what it shows once drawn.
#define TRIGGER(...)                                                                                                   \
    do {                                                                                                               \
        QAction *triggered = action(__VA_ARGS__);                                                                      \
        QVERIFY(triggered);                                                                                            \
        triggered->trigger();                                                                                          \
        SETTLE();                                                                                                      \
    } while (false)

class TestImageViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsPair_data();
    void showsPair();
    void zoomRates_data();
    void zoomRates();
    void turnAndMirror_data();
    void turnAndMirror();
    void differentSizesOnCanvas();
    void diffMarksTheOneCellAndStepsToIt_data();
    void diffMarksTheOneCellAndStepsToIt();
    void decodesEachPictureOnce_data();
    void decodesEachPictureOnce();
    void replacedWhileDecoding_data();
    void replacedWhileDecoding();
    void picturesMadeOffTheGuiThread_data();
    void picturesMadeOffTheGuiThread();
    void newerRequestReplacesOlder_data();
    void newerRequestReplacesOlder();
    void differenceOfTurnedPicture_data();
    void differenceOfTurnedPicture();
    void failureTexts_data();
    void failureTexts();
    void saysReadingWhileDecoding_data();
    void saysReadingWhileDecoding();
    void vanishedFileOnRedraw();
    void standInShowsAsMissing();
    void memoryTexts();
    void largePicture_data();
    void largePicture();
    void commandSignals();
    void deleteFileItem_data();
    void deleteFileItem();
    void commandButtonsEnabled();
    void factsTable();
    void hideEmptiesAndKeepsGeometry();
    void screenshot();

private:
    DlgImageViewer *openViewer();
    QLabel *label(const char *name) const { return viewer->findChild<QLabel *>(QLatin1String(name)); }
    QScrollArea *area(const char *name) const { return viewer->findChild<QScrollArea *>(QLatin1String(name)); }
    QAction *action(const QStringList &path) const;
    QString write(const QString &name, const QImage &image);
    QString largePath();

    QTemporaryDir dir;
    QString pathA, pathB, zipPath;
    QList<ZipEntry> entries;
    DlgImageViewer *viewer = nullptr;
};

void TestImageViewer::initTestCase()
{
    QVERIFY(dir.isValid());
    pathA = write(QStringLiteral("a.png"), quadrants(QSize(40, 24)));
    QImage b = quadrants(QSize(40, 24));
    b.setPixel(30, 20, qRgb(1, 2, 3));
    pathB = write(QStringLiteral("b.png"), b);

    QDir(dir.path()).mkdir(QStringLiteral("zip"));
    quadrants(QSize(40, 24)).save(dir.filePath(QStringLiteral("zip/e1.png")));
    quadrants(QSize(24, 40)).save(dir.filePath(QStringLiteral("zip/e2")), "PNG");
    QVERIFY(testCreate(dir.filePath(QStringLiteral("zip")), &zipPath));
    QVERIFY(zipEntryList(zipPath, &entries, true, true));
    QCOMPARE(entries.size(), 2);
}

QString TestImageViewer::write(const QString &name, const QImage &image)
{
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

void TestImageViewer::init()
{
    IniMng::destroy();
    IniMng::instance()->setBool(VIEW_COMMAND_BUTTON, true);
    IniMng::instance()->setBool(VIEW_FILE_INFO, true);
    viewer = openViewer();
}

void TestImageViewer::cleanup()
{
    DlgImageViewer::destroyInstance();
    viewer = nullptr;
    ViewerImage::setAllocationLimit(0);
}

DlgImageViewer *TestImageViewer::openViewer()
{
    DlgImageViewer *v = DlgImageViewer::instance();
    v->resize(500, 420);
    v->show();
    if (!QTest::qWaitForWindowExposed(v))
        return nullptr;
    return v;
}

QAction *TestImageViewer::action(const QStringList &path) const
{
    QMenu *menu = viewer->findChild<QMenu *>(QStringLiteral("menuPopup"));
    for (int i = 0; menu && i < path.size(); ++i) {
        const QList<QAction *> actions = menu->actions();
        const auto found = std::find_if(actions.begin(), actions.end(), [&](QAction *a) {
            return a->text() == path[i];
        });
        if (found == actions.end())
            return nullptr;
        if (i == path.size() - 1)
            return *found;
        menu = (*found)->menu();
    }
    return nullptr;
}

void TestImageViewer::showsPair_data()
{
    QTest::addColumn<bool>("fromZip");
    QTest::newRow("files") << false;
    QTest::newRow("zip entries") << true;
}

// A file pair and an entry pair (one entry without a suffix) both show as
// they are stored, and the viewer says where each picture comes from.
void TestImageViewer::showsPair()
{
    QFETCH(bool, fromZip);
    QVERIFY(viewer);
    if (fromZip)
        viewer->setImages(QStringLiteral("x.zip:e1.png"), QStringLiteral("x.zip:e2"), entries[0], entries[1]);
    else
        viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
    SETTLE();
    const QImage a = shown(label("labelA"));
    QCOMPARE(a.size(), QSize(40, fromZip ? 40 : 24));
    QCOMPARE(a.pixel(35, 2), qRgb(0, 0, 255));
    QCOMPARE(shown(label("labelB")).size(), QSize(40, 40 - (fromZip ? 0 : 16)));
    QCOMPARE(viewer->isZipImage(0), fromZip);
    QCOMPARE(viewer->isZipImage(1), fromZip);
    QCOMPARE(label("labelA")->toolTip(), viewer->imagePath(0));
}

void TestImageViewer::zoomRates_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("x1/8") << "x1/8" << QSize(5, 3);
    QTest::newRow("x1/4") << "x1/4" << QSize(10, 6);
    QTest::newRow("x1/2") << "x1/2" << QSize(20, 12);
    QTest::newRow("x1") << "x1" << QSize(40, 24);
    QTest::newRow("x2") << "x2" << QSize(80, 48);
    QTest::newRow("x4") << "x4" << QSize(160, 96);
    QTest::newRow("x8") << "x8" << QSize(320, 192);
}

void TestImageViewer::zoomRates()
{
    QFETCH(QString, item);
    QFETCH(QSize, expected);
    viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
    SETTLE();
    TRIGGER({QStringLiteral("Zoom Mode"), item});
    const QImage a = shown(label("labelA"));
    QCOMPARE(a.size(), expected);
    QCOMPARE(shown(label("labelB")).size(), expected);
    // The bottom-right quadrant stays where it was, scaled.
    QCOMPARE(a.pixel(expected.width() - 1, expected.height() - 1), qRgb(255, 255, 0));
    // Fit Window Size ignores the rate and fits each picture into its area.
    TRIGGER({QStringLiteral("Zoom Mode"), QStringLiteral("Fit Window Size")});
    const QSize room = area("scrollAreaA")->size() - QSize(2, 2);
    const QSize fitted = shown(label("labelA")).size();
    QVERIFY(fitted.width() == room.width() || fitted.height() == room.height());
}

void TestImageViewer::turnAndMirror_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("rot");
    QTest::addColumn<bool>("lr");
    QTest::addColumn<bool>("ud");
    QTest::newRow("rotate 90") << QStringList{"Rotate 90"} << 90 << false << false;
    QTest::newRow("rotate 270 mirror LR") << QStringList{"Rotate 270", "Mirror LR"} << 270 << true << false;
    QTest::newRow("mirror UD") << QStringList{"Mirror UD"} << 0 << false << true;
    QTest::newRow("both mirrors") << QStringList{"Mirror LR", "Mirror UD"} << 0 << true << true;
    QTest::newRow("reset") << QStringList{"Rotate 180", "Mirror LR", "Reset"} << 0 << false << false;
}

// A's picture is the stored one turned and mirrored once, however often it
// is redrawn; B stays as stored.
void TestImageViewer::turnAndMirror()
{
    QFETCH(QStringList, items);
    QFETCH(int, rot);
    QFETCH(bool, lr);
    QFETCH(bool, ud);
    const QImage square = quadrants(QSize(32, 32));
    const QString path = write(QStringLiteral("square.png"), square);
    viewer->setImages(path, path, ZipEntry(), ZipEntry());
    SETTLE();
    for (const QString &item : items)
        TRIGGER({QStringLiteral("ImageA"), item});
    TRIGGER({QStringLiteral("Redraw")});
    TRIGGER({QStringLiteral("Redraw")});
    QCOMPARE(shown(label("labelA")), ViewerImage::transformedImage(square, rot, lr, ud));
    QCOMPARE(shown(label("labelA")),
             square.transformed(ViewerImage::viewerTransform(rot, lr, ud)).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(shown(label("labelB")), square);
}

// A turned 40 x 24 picture beside an upright one: both are shown at 40 x 40,
// and what the picture does not cover is the canvas colour.
void TestImageViewer::differentSizesOnCanvas()
{
    viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
    SETTLE();
    TRIGGER({QStringLiteral("ImageA"), QStringLiteral("Rotate 90")});
    const QImage a = shown(label("labelA")), b = shown(label("labelB"));
    QCOMPARE(a.size(), QSize(40, 40));
    QCOMPARE(b.size(), QSize(40, 40));
    const QRgb canvas = ViewerImage::canvasColor().rgb();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            if (x >= 24 && a.pixel(x, y) != canvas)
                QFAIL("A's canvas is not painted");
            if (y >= 24 && b.pixel(x, y) != canvas)
                QFAIL("B's canvas is not painted");
        }
    // The difference of the two canvases is deterministic: equal canvas
    // corners give black.
    TRIGGER({QStringLiteral("CompImage")});
    QCOMPARE(shown(label("labelC")).pixel(39, 39), qRgb(0, 0, 0));
}

void TestImageViewer::diffMarksTheOneCellAndStepsToIt_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<double>("zoom");
    QTest::newRow("x1") << "x1" << 1.0;
    QTest::newRow("x2") << "x2" << 2.0;
}

// Two 400 x 400 pictures differing in one pixel: the difference is black but
// in that pixel's cell, and a double click marks that cell in all three
// pictures and scrolls it to the middle, every time.
void TestImageViewer::diffMarksTheOneCellAndStepsToIt()
{
    QFETCH(QString, rate);
    QFETCH(double, zoom);
    QImage a(400, 400, QImage::Format_RGB32);
    a.fill(qRgb(90, 120, 200));
    QImage b = a;
    b.setPixel(245, 325, qRgb(90, 121, 200));
    const QString pa = write(QStringLiteral("big-a.png"), a), pb = write(QStringLiteral("big-b.png"), b);
    TRIGGER({QStringLiteral("Zoom Mode"), rate});
    TRIGGER({QStringLiteral("CompImage")});
    TRIGGER({QStringLiteral("Diff Mode"), QStringLiteral("Xor x8")});
    viewer->setImages(pa, pb, ZipEntry(), ZipEntry());
    SETTLE();

    const QImage diff = shown(label("labelC"));
    QCOMPARE(diff.size(), QSize(400, 400) * zoom);
    const QRect cell(QPoint(240, 320) * zoom, QSize(8, 8) * zoom);
    for (int y = 0; y < diff.height(); ++y)
        for (int x = 0; x < diff.width(); ++x) {
            const bool lit = (diff.pixel(x, y) & 0xFFFFFF) != 0;
            const bool changed = QRect(QPoint(245, 325) * zoom, QSize(1, 1) * zoom).contains(x, y);
            if (lit != changed)
                QFAIL(qPrintable(QStringLiteral("difference at %1,%2").arg(x).arg(y)));
        }

    for (int step = 0; step < 2; ++step) {
        QTest::mouseDClick(area("scrollAreaA")->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        SETTLE();
        for (const char *name : {"labelA", "labelB", "labelC"}) {
            const QImage marked = shown(label(name));
            // The outline runs just outside the cell, in the inverse of the
            // colour at the cell's corner; the cell itself is untouched.
            const QRgb corner = marked.pixel(cell.topLeft());
            const QRgb inverse = qRgb(255 - qRed(corner), 255 - qGreen(corner), 255 - qBlue(corner));
            QVERIFY2(marked.pixel(cell.topLeft() - QPoint(1, 1)) == inverse, name);
            QVERIFY2(marked.pixel(cell.bottomRight() + QPoint(1, 1)) == inverse, name);
            QVERIFY2(marked.pixel(cell.center()) != inverse, name);
            QVERIFY2(marked.pixel(cell.topLeft() - QPoint(3, 3)) != inverse, name);
        }
        for (const char *name : {"scrollAreaA", "scrollAreaB", "scrollAreaC"}) {
            QScrollBar *h = area(name)->horizontalScrollBar();
            QScrollBar *v = area(name)->verticalScrollBar();
            QCOMPARE(h->value(), qBound(h->minimum(), cell.x() - area("scrollAreaA")->horizontalScrollBar()->pageStep() / 2, h->maximum()));
            QCOMPARE(v->value(), qBound(v->minimum(), cell.y() - area("scrollAreaA")->verticalScrollBar()->pageStep() / 2, v->maximum()));
            QVERIFY(h->value() > 0 && v->value() > 0);
        }
    }
}

void TestImageViewer::decodesEachPictureOnce_data()
{
    QTest::addColumn<QList<QStringList>>("commands");
    QTest::newRow("zoom rates")
        << QList<QStringList>{{"Zoom Mode", "x2"}, {"Zoom Mode", "x1/4"}, {"Zoom Mode", "x8"}, {"Zoom Mode", "x1"}};
    QTest::newRow("zoom modes")
        << QList<QStringList>{{"Zoom Mode", "Fit Window Size"}, {"Zoom Mode", "Fit ImageA Size"},
                              {"Zoom Mode", "Fit ImageB Size"}, {"Zoom Mode", "Normal"}};
    QTest::newRow("turns and mirrors")
        << QList<QStringList>{{"ImageA", "Rotate 90"}, {"ImageB", "Mirror LR"}, {"ImageA", "Mirror UD"},
                              {"ImageB", "Rotate 270"}, {"ImageA", "Reset"}, {"ImageB", "Reset"}};
    QTest::newRow("difference row")
        << QList<QStringList>{{"CompImage"}, {"Diff Mode", "Xor x4"}, {"Zoom Mode", "x2"}, {"CompImage"}};
    QTest::newRow("facts and buttons") << QList<QStringList>{{"File Info"}, {"Command Buttons"}, {"File Info"}};
}

// The pair is decoded once, each picture on its own; every later redraw,
// zoom, turn, mirror, difference, resize and cell step works on the decoded
// copies, and the pictures shown follow the commands all the same. Only a
// replaced side is decoded again.
void TestImageViewer::decodesEachPictureOnce()
{
    QFETCH(QList<QStringList>, commands);
    const quint64 before = ViewerImage::decodeCount();
    viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
    // The call returns before the pictures are there: they come later.
    QVERIFY(viewer->isDecoding());
    QVERIFY(label("labelA")->pixmap().isNull());
    SETTLE();
    QCOMPARE(ViewerImage::decodeCount() - before, quint64(2));
    for (const QStringList &command : commands) {
        TRIGGER(command);
        QVERIFY(!viewer->isDecoding());
        QVERIFY(!label("labelA")->pixmap().isNull());
    }
    TRIGGER({QStringLiteral("CompImage")});
    viewer->resize(viewer->size() + QSize(40, 30));
    SETTLE();
    QTest::mouseDClick(area("scrollAreaA")->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    SETTLE();
    QCOMPARE(ViewerImage::decodeCount() - before, quint64(2));
    QCOMPARE(shown(label("labelC")).size(), shown(label("labelA")).size());
    TRIGGER({QStringLiteral("CompImage")});
    QCOMPARE(ViewerImage::decodeCount() - before, quint64(2));
    // The turns act on the decoded copy: A shown as the command says.
    TRIGGER({QStringLiteral("Zoom Mode"), QStringLiteral("x1")});
    TRIGGER({QStringLiteral("Zoom Mode"), QStringLiteral("Normal")});
    TRIGGER({QStringLiteral("ImageA"), QStringLiteral("Rotate 180")});
    QCOMPARE(shown(label("labelA")).pixel(0, 0), qRgb(255, 255, 0));
    TRIGGER({QStringLiteral("ImageA"), QStringLiteral("Reset")});
    QCOMPARE(ViewerImage::decodeCount() - before, quint64(2));

    viewer->setImageB(pathA, ZipEntry());
    SETTLE();
    QCOMPARE(ViewerImage::decodeCount() - before, quint64(3));
    QCOMPARE(shown(label("labelB")), shown(label("labelA")));
}

void TestImageViewer::replacedWhileDecoding_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("another pair") << "pair";
    QTest::newRow("another B") << "side";
    QTest::newRow("hidden") << "hide";
}

// A pair replaced or put away before its decodes end: what those decodes
// bring is dropped, the viewer shows what it was given last.
void TestImageViewer::replacedWhileDecoding()
{
    QFETCH(QString, how);
    const QString square = write(QStringLiteral("square-r.png"), quadrants(QSize(32, 32)));
    viewer->setImages(square, square, ZipEntry(), ZipEntry());
    QVERIFY(viewer->isDecoding());
    if (how == "pair")
        viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
    else if (how == "side")
        viewer->setImageB(pathB, ZipEntry());
    else
        viewer->hide();
    if (how == "hide") {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(!viewer->isDecoding());
        QVERIFY(label("labelA")->pixmap().isNull());
        QCOMPARE(viewer->imagePath(0), QString());
        return;
    }
    SETTLE();
    QCOMPARE(shown(label("labelA")).size(), how == "pair" ? QSize(40, 24) : QSize(40, 32));
    QCOMPARE(shown(label("labelB")).size(), how == "pair" ? QSize(40, 24) : QSize(40, 32));
    const QTableWidget *table = viewer->findChild<QTableWidget *>(QStringLiteral("infoTable"));
    QCOMPARE(table->item(0, 1)->text(), pathB);
    QCOMPARE(table->item(4, 1)->text(), QStringLiteral("40 x 24"));
}

void TestImageViewer::picturesMadeOffTheGuiThread_data()
{
    QTest::addColumn<QList<QStringList>>("commands");
    QTest::newRow("turn and mirror A") << QList<QStringList>{{"ImageA", "Rotate 90"}, {"ImageA", "Mirror LR"}};
    QTest::newRow("turn B with the difference")
        << QList<QStringList>{{"CompImage"}, {"ImageB", "Rotate 180"}, {"ImageB", "Mirror UD"}};
    QTest::newRow("difference modes")
        << QList<QStringList>{{"CompImage"}, {"Diff Mode", "Xor x4"}, {"Diff Mode", "Xor x8"}};
    QTest::newRow("zooms with the difference")
        << QList<QStringList>{{"CompImage"}, {"Zoom Mode", "x1/8"}, {"Zoom Mode", "x2"},
                              {"Zoom Mode", "Fit Window Size"}, {"Zoom Mode", "Fit ImageB Size"}};
    QTest::newRow("redraw with the difference") << QList<QStringList>{{"CompImage"}, {"Redraw"}};
}

// Turns, mirrors, size matching, zooms, the difference and its overview, a
// resize and a double click's marked cell: the pictures are all made on
// workers, none on the GUI thread, and they are shown.
void TestImageViewer::picturesMadeOffTheGuiThread()
{
    QFETCH(QList<QStringList>, commands);
    const ViewerImage::PictureWork before = ViewerImage::pictureWork();
    viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
    SETTLE();
    for (const QStringList &command : commands)
        TRIGGER(command);
    viewer->resize(viewer->size() + QSize(160, 240));
    SETTLE();
    QTest::mouseDClick(area("scrollAreaA")->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    SETTLE();
    const ViewerImage::PictureWork after = ViewerImage::pictureWork();
    QVERIFY(after.all > before.all + commands.size());
    QCOMPARE(after.guiThread, before.guiThread);
    QVERIFY(!label("labelA")->pixmap().isNull());
    QVERIFY(!label("labelB")->pixmap().isNull());
    if (commands.first() == QStringList{"CompImage"}) {
        QVERIFY(!label("labelC")->pixmap().isNull());
        // The overview fills the room it has after the resize.
        const QSize room = ViewerImage::zoomedSize(area("scrollAreaA")->size() + area("scrollAreaD")->size(), 0.5);
        const QSize overview = label("labelD")->pixmap().size();
        QVERIFY2(overview.width() == room.width() || overview.height() == room.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(overview.width()).arg(overview.height())));
    }
}

void TestImageViewer::newerRequestReplacesOlder_data()
{
    QTest::addColumn<QString>("then"); // what follows a turn before its frame is shown
    QTest::newRow("more turns") << "turns";
    QTest::newRow("another pair") << "pair";
    QTest::newRow("hidden, then another pair") << "hide";
}

// Commands given while a frame is being made: only the frame of the last one
// is ever shown. Frames are made one at a time, so the frame shown last
// comes after every earlier render has ended.
void TestImageViewer::newerRequestReplacesOlder()
{
    QFETCH(QString, then);
    const QImage square = quadrants(QSize(32, 32));
    const QString path = write(QStringLiteral("square-n.png"), square);
    viewer->setImages(path, path, ZipEntry(), ZipEntry());
    SETTLE();
    auto *renderer = viewer->findChild<ViewerRenderer *>(QStringLiteral("renderer"));
    QVERIFY(renderer);
    QList<QPair<int, QSize>> frames; // A's turn and size in each frame shown
    QObject receiver;
    connect(renderer, &ViewerRenderer::frameReady, &receiver, [&](const ViewerRender::Frame &frame) {
        frames.append({frame.request.a.rotation, frame.request.a.loaded.size()});
    });

    action({QStringLiteral("ImageA"), QStringLiteral("Rotate 90")})->trigger();
    QVERIFY(viewer->isBusy());
    if (then == "turns") {
        action({QStringLiteral("ImageA"), QStringLiteral("Rotate 180")})->trigger();
        action({QStringLiteral("ImageA"), QStringLiteral("Rotate 270")})->trigger();
        SETTLE();
        QCOMPARE(frames, (QList<QPair<int, QSize>>{{270, QSize(32, 32)}}));
        QCOMPARE(shown(label("labelA")), ViewerImage::transformedImage(square, 270, false, false));
        return;
    }
    if (then == "hide") {
        viewer->hide();
        QVERIFY(!viewer->isBusy());
        viewer->show();
    }
    viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
    SETTLE();
    QCOMPARE(frames, (QList<QPair<int, QSize>>{{90, QSize(40, 24)}}));
    QCOMPARE(shown(label("labelA")).size(), QSize(40, 40));
    QCOMPARE(shown(label("labelA")).pixel(0, 0), qRgb(0, 255, 0)); // the bottom-left quadrant, turned
}

void TestImageViewer::differenceOfTurnedPicture_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("rot");
    QTest::addColumn<bool>("lr");
    QTest::addColumn<bool>("ud");
    QTest::addColumn<QString>("modeItem");
    QTest::addColumn<int>("mode");
    QTest::newRow("rotate 180, Xor") << QStringList{"Rotate 180"} << 180 << false << false << "Xor" << 1;
    QTest::newRow("mirror LR, Xor x4") << QStringList{"Mirror LR"} << 0 << true << false << "Xor x4" << 3;
    QTest::newRow("rotate 90 mirror UD, Xor x2")
        << QStringList{"Rotate 90", "Mirror UD"} << 90 << false << true << "Xor x2" << 2;
}

// The difference row compares A as turned and mirrored with B, in the mode
// chosen, pixel for pixel; a new mode and a new zoom change what they
// should and keep the rest.
void TestImageViewer::differenceOfTurnedPicture()
{
    QFETCH(QStringList, items);
    QFETCH(int, rot);
    QFETCH(bool, lr);
    QFETCH(bool, ud);
    QFETCH(QString, modeItem);
    QFETCH(int, mode);
    const QImage a = quadrants(QSize(32, 32));
    QImage b = a;
    b.setPixel(3, 29, qRgb(200, 0, 0));
    const QString pa = write(QStringLiteral("turn-a.png"), a), pb = write(QStringLiteral("turn-b.png"), b);
    viewer->setImages(pa, pb, ZipEntry(), ZipEntry());
    SETTLE();
    TRIGGER({QStringLiteral("CompImage")});
    for (const QString &item : items)
        TRIGGER({QStringLiteral("ImageA"), item});
    const QImage turned = ViewerImage::transformedImage(a, rot, lr, ud);
    QCOMPARE(shown(label("labelA")), turned);
    QCOMPARE(shown(label("labelC")), ImageDiff::makeDiff(turned, b, DiffMode::Xor));
    TRIGGER({QStringLiteral("Diff Mode"), modeItem});
    const QImage diff = ImageDiff::makeDiff(turned, b, DiffMode(mode));
    QCOMPARE(shown(label("labelC")), diff);
    QCOMPARE(shown(label("labelA")), turned);
    QVERIFY(!label("labelD")->pixmap().isNull());
    TRIGGER({QStringLiteral("Zoom Mode"), QStringLiteral("x2")});
    QCOMPARE(shown(label("labelC")), diff.scaled(QSize(64, 64), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    QCOMPARE(shown(label("labelA")), turned.scaled(QSize(64, 64), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void TestImageViewer::failureTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("expected");   // empty: any error text
    QTest::newRow("missing") << "missing.png" << QByteArray() << "File Not Found";
    QTest::newRow("undecodable") << "broken.png" << QByteArray("not a picture at all") << QString();
    QTest::newRow("truncated png") << "cut.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QString();
}

// A picture that cannot be had says why in its label and never shows the
// picture that was there before; the other side is shown as usual.
void TestImageViewer::failureTexts()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    const QString path = dir.filePath(name);
    if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
    SETTLE();
    QVERIFY(!label("labelA")->pixmap().isNull());
    viewer->setImages(path, pathB, ZipEntry(), ZipEntry());
    SETTLE();
    QVERIFY(label("labelA")->pixmap().isNull());
    if (expected.isEmpty())
        QVERIFY(!label("labelA")->text().isEmpty());
    else
        QCOMPARE(label("labelA")->text(), expected);
    QCOMPARE(shown(label("labelB")).size(), QSize(40, 24));

    // The same from a zip entry whose bytes do not decode.
    if (!content.isEmpty()) {
        ZipEntry entry;
        entry.strName = name;
        entry.baData = content;
        viewer->setImages(name, pathB, entry, ZipEntry());
        SETTLE();
        QVERIFY(label("labelA")->pixmap().isNull());
        QVERIFY(!label("labelA")->text().isEmpty());
    }
}

void TestImageViewer::saysReadingWhileDecoding_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("whileA");
    QTest::addColumn<QString>("whileB");
    QTest::addColumn<QString>("afterA"); // empty: the picture is shown
    const QString reading = QStringLiteral("Reading ...");
    QTest::newRow("file pair") << "files" << reading << reading << QString();
    QTest::newRow("zip entries") << "zip" << reading << reading << QString();
    QTest::newRow("missing A keeps its text") << "missing" << "File Not Found" << reading << "File Not Found";
    QTest::newRow("B replaced: A stays shown") << "side" << QString() << reading << QString();
}

// A decode of a large pair takes seconds: each side being read says so
// until its picture (or why there is none) comes.
void TestImageViewer::saysReadingWhileDecoding()
{
    QFETCH(QString, how);
    QFETCH(QString, whileA);
    QFETCH(QString, whileB);
    QFETCH(QString, afterA);
    if (how == "files") {
        viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
    } else if (how == "zip") {
        viewer->setImages(zipPath, zipPath, entries.at(0), entries.at(1));
    } else if (how == "missing") {
        viewer->setImages(dir.filePath(QStringLiteral("none.png")), pathB, ZipEntry(), ZipEntry());
    } else {
        viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
        SETTLE();
        viewer->setImageB(pathA, ZipEntry());
    }
    // Before the event loop runs, the decodes cannot have been taken in.
    QVERIFY(viewer->isDecoding());
    QCOMPARE(label("labelA")->text(), whileA);
    QCOMPARE(label("labelB")->text(), whileB);
    if (how == "files")
        viewer->grab().save(QDir::temp().filePath(QStringLiteral("kivo-viewer-reading.png")));
    SETTLE();
    QCOMPARE(label("labelA")->text(), afterA);
    QCOMPARE(label("labelA")->pixmap().isNull(), !afterA.isEmpty());
    QCOMPARE(label("labelB")->text(), QString());
    QVERIFY(!label("labelB")->pixmap().isNull());
}

// A file that disappears while shown is not turned once more from the kept
// copy: the redraw says it is gone.
void TestImageViewer::vanishedFileOnRedraw()
{
    const QString path = write(QStringLiteral("gone.png"), quadrants(QSize(40, 24)));
    viewer->setImages(path, pathB, ZipEntry(), ZipEntry());
    SETTLE();
    TRIGGER({QStringLiteral("ImageA"), QStringLiteral("Rotate 90")});
    QVERIFY(QFile::remove(path));
    TRIGGER({QStringLiteral("Redraw")});
    QVERIFY(label("labelA")->pixmap().isNull());
    QCOMPARE(label("labelA")->text(), QStringLiteral("File Not Found"));
    QCOMPARE(shown(label("labelB")).size(), QSize(40, 24));
}

// A stand-in path names no file: it shows as a missing file does (its
// text, no picture, no size or date), never as the real "\uFFFD.png" that
// Qt would open for it, which shows as usual beside it.
void TestImageViewer::standInShowsAsMissing()
{
    auto pngOf = [](const QImage &image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    const StandInFile odd(dir.path(), QStringLiteral(".png"), pngOf(quadrants(QSize(40, 30))),
                          pngOf(quadrants(QSize(40, 24))));
    QVERIFY(odd.isValid());
    const ViewerImage::Loaded standIn = ViewerImage::loadImage(odd.standInPath, ZipEntry());
    QVERIFY(standIn.image.isNull());
    QCOMPARE(standIn.error, QStringLiteral("File Not Found"));
    QCOMPARE(ViewerImage::loadImage(odd.realPath, ZipEntry()).image.size(), QSize(40, 30));

    viewer->setImages(odd.standInPath, odd.realPath, ZipEntry(), ZipEntry());
    SETTLE();
    QVERIFY(label("labelA")->pixmap().isNull());
    QCOMPARE(label("labelA")->text(), QStringLiteral("File Not Found"));
    QCOMPARE(shown(label("labelB")).size(), QSize(40, 30));
    const QTableWidget *table = viewer->findChild<QTableWidget *>(QStringLiteral("infoTable"));
    QCOMPARE(table->item(2, 0)->text(), QString());
    QCOMPARE(table->item(3, 0)->text(), QStringLiteral("0"));
    QCOMPARE(table->item(4, 0)->text(), QStringLiteral("0 x 0"));
    QCOMPARE(table->item(3, 1)->text(), QLocale::c().toString(QFileInfo(odd.realPath).size()).replace(' ', ','));

    // One side replaced by the stand-in loses its picture, as it does for a
    // missing file.
    QStringList texts;
    for (const QString &path : {dir.filePath(QStringLiteral("missing.png")), odd.standInPath}) {
        viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
        SETTLE();
        const quint64 decodes = ViewerImage::decodeCount();
        viewer->setImageA(path, ZipEntry());
        // No thread is sent to read a path that is not there.
        QVERIFY(!viewer->isDecoding());
        SETTLE();
        QCOMPARE(ViewerImage::decodeCount(), decodes);
        QVERIFY(label("labelA")->pixmap().isNull());
        QCOMPARE(shown(label("labelB")).size(), QSize(40, 24));
        texts << label("labelA")->text();
    }
    QCOMPARE(texts.at(1), texts.at(0));
}

void TestImageViewer::memoryTexts()
{
    TRIGGER({QStringLiteral("CompImage")});
    // Room for the 40 x 24 pictures and their difference, not for more.
    ViewerImage::setAllocationLimit(40 * 24 * 4);
    viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
    SETTLE();
    QCOMPARE(shown(label("labelA")).size(), QSize(40, 24));
    QCOMPARE(shown(label("labelC")).size(), QSize(40, 24));
    QCOMPARE(label("labelD")->text(), QStringLiteral("Low Memory"));
    TRIGGER({QStringLiteral("Zoom Mode"), QStringLiteral("x2")});
    QCOMPARE(label("labelA")->text(), QStringLiteral("Out of memory: 80 x 48"));
    QCOMPARE(label("labelB")->text(), QStringLiteral("Out of memory: 80 x 48"));
    QCOMPARE(label("labelC")->text(), QStringLiteral("Out of memory: 80 x 48"));
    QVERIFY(label("labelA")->pixmap().isNull());
}

// A 6000 x 6000 picture takes 144 MB decoded, above Qt's own reader limit:
// it is shown when its share of the viewer's bound (half of APP_MAX_SIZE for
// all the pictures it holds) has room, and refused undecoded when only the
// whole bound would.
QString TestImageViewer::largePath()
{
    const QString path = dir.filePath(QStringLiteral("large.png"));
    if (!QFile::exists(path)) {
        QImage big(6000, 6000, QImage::Format_RGB32);
        big.fill(qRgb(20, 140, 60));
        big.save(path);
    }
    return path;
}

void TestImageViewer::largePicture_data()
{
    QTest::addColumn<quint64>("appMaxMiB");
    QTest::addColumn<bool>("shows");
    QTest::newRow("share of 512 MiB") << quint64(8192) << true;
    QTest::newRow("bound of 1 GiB, share of 128 MiB") << quint64(2048) << false;
}

void TestImageViewer::largePicture()
{
    QFETCH(quint64, appMaxMiB);
    QFETCH(bool, shows);
    IniMng::instance()->setUInt64(APP_MAX_SIZE, appMaxMiB << 20);
    applyPictureMemoryBound(); // as start-up does with the settings read
    viewer->setImages(largePath(), pathB, ZipEntry(), ZipEntry());
    SETTLE();
    if (shows) {
        QCOMPARE(shown(label("labelA")).size(), QSize(6000, 6000));
        QCOMPARE(shown(label("labelA")).pixel(2999, 2999), qRgb(20, 140, 60));
    } else {
        QVERIFY(label("labelA")->pixmap().isNull());
        QCOMPARE(label("labelA")->text(), QStringLiteral("Out of memory: 6000 x 6000"));
        QCOMPARE(shown(label("labelB")).size(), QSize(40, 24));
    }
    // The facts name the picture's real size, shown or not.
    const QTableWidget *table = viewer->findChild<QTableWidget *>(QStringLiteral("infoTable"));
    QCOMPARE(table->item(4, 0)->text(), QStringLiteral("6000 x 6000"));
    QCOMPARE(table->item(4, 0)->background().color(), QColor(QStringLiteral("#a0a0ff")));
    viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry()); // the large pictures go
    SETTLE();
}

// The buttons emit their commands; the path of a deleted side is the one the
// viewer shows, also after the caller moved on to another pair.
void TestImageViewer::commandSignals()
{
    QSignalSpy del(viewer, &DlgImageViewer::sigDeleteFile);
    QSignalSpy up(viewer, &DlgImageViewer::sigEdgeLvUp);
    QSignalSpy down(viewer, &DlgImageViewer::sigEdgeLvDown);
    viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
    SETTLE();
    QTest::mouseClick(viewer->findChild<QPushButton *>(QStringLiteral("btnDeleteLeft")), Qt::LeftButton);
    QTest::mouseClick(viewer->findChild<QPushButton *>(QStringLiteral("btnDeleteRight")), Qt::LeftButton);
    QTest::mouseClick(viewer->findChild<QPushButton *>(QStringLiteral("btnEdgeLvUp")), Qt::LeftButton);
    QTest::mouseClick(viewer->findChild<QPushButton *>(QStringLiteral("btnEdgeLvDown")), Qt::LeftButton);
    QCOMPARE(del.size(), 2);
    QCOMPARE(del.at(0).at(0).toInt(), 0);
    QCOMPARE(del.at(1).at(0).toInt(), 1);
    QCOMPARE(up.size(), 1);
    QCOMPARE(down.size(), 1);
    QCOMPARE(viewer->imagePath(0), pathA);
    QCOMPARE(viewer->imagePath(1), pathB);
    viewer->setImageB(pathA, ZipEntry());
    SETTLE();
    QCOMPARE(viewer->imagePath(1), pathA);
    QCOMPARE(viewer->imagePath(2), QString());
}

void TestImageViewer::deleteFileItem_data()
{
    QTest::addColumn<bool>("fromZip");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("emitted"); // -1: nothing, the "Invalid Action" box
    QTest::newRow("over A") << false << "labelA" << 0;
    QTest::newRow("over B") << false << "labelB" << 1;
    QTest::newRow("over the buttons") << false << "btnEdgeLvUp" << -1;
    QTest::newRow("over a zip picture") << true << "labelA" << -2; // -2: item disabled
}

void TestImageViewer::deleteFileItem()
{
    QFETCH(bool, fromZip);
    QFETCH(QString, where);
    QFETCH(int, emitted);
    if (fromZip)
        viewer->setImages(QStringLiteral("x.zip:e1.png"), QStringLiteral("x.zip:e2"), entries[0], entries[1]);
    else
        viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
    SETTLE();
    QWidget *target = viewer->findChild<QWidget *>(where);
    QVERIFY(target);
    const QPoint pos = target->mapTo(viewer, QPoint(3, 3));
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewer->mapToGlobal(pos));
    bool enabled = false;
    {
        WhenOpened menu([&](QWidget *) { enabled = action({QStringLiteral("Delete File")})->isEnabled(); });
        QApplication::sendEvent(viewer, &event);
    }
    QCOMPARE(enabled, emitted != -2);
    if (!enabled)
        return;

    QSignalSpy del(viewer, &DlgImageViewer::sigDeleteFile);
    QString box;
    WhenOpened boxOpened([&](QWidget *w) {
        if (auto *m = qobject_cast<QMessageBox *>(w))
            box = m->windowTitle() + "|" + m->text();
    });
    action({QStringLiteral("Delete File")})->trigger();
    if (emitted < 0) {
        QCOMPARE(box, QStringLiteral("Invalid Action|Please Select Menu on ImageA or ImageB."));
        QCOMPARE(del.size(), 0);
    } else {
        QCOMPARE(del.size(), 1);
        QCOMPARE(del.at(0).at(0).toInt(), emitted);
    }
}

void TestImageViewer::commandButtonsEnabled()
{
    QWidget *buttons = viewer->findChild<QWidget *>(QStringLiteral("frmButton"));
    QVERIFY(buttons->isVisible());
    viewer->setCommandButtonsEnabled(false);
    QVERIFY(!buttons->isVisible());
    viewer->setCommandButtonsEnabled(true);
    QVERIFY(buttons->isVisible());
    TRIGGER({QStringLiteral("Command Buttons")}); // unchecked: off and stored
    QVERIFY(!buttons->isVisible());
    QCOMPARE(IniMng::getBool(VIEW_COMMAND_BUTTON), false);
    viewer->setCommandButtonsEnabled(true);
    QVERIFY(!buttons->isVisible());
}

// Name, date, file size and pixel count: the smaller side red, the larger
// blue, equal ones white; the path row keeps the table's colours.
void TestImageViewer::factsTable()
{
    const QString older = write(QStringLiteral("m-old.png"), quadrants(QSize(40, 24)));
    const QString newer = write(QStringLiteral("n-new.png"), quadrants(QSize(40, 30)));
    const QDateTime t(QDate(2020, 1, 2), QTime(3, 4, 5));
    for (const auto &[path, time] : {std::pair{older, t}, std::pair{newer, t.addDays(1)}}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
    }
    viewer->setImages(older, newer, ZipEntry(), ZipEntry());
    SETTLE();
    const QTableWidget *table = viewer->findChild<QTableWidget *>(QStringLiteral("infoTable"));
    QCOMPARE(table->item(0, 0)->text(), older);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("n-new.png"));
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("2020/01/02 03:04:05"));
    QCOMPARE(table->item(4, 1)->text(), QStringLiteral("40 x 30"));
    QCOMPARE(table->item(3, 0)->text(), QLocale::c().toString(QFileInfo(older).size()).replace(' ', ','));
    const QColor red(QStringLiteral("#ffa0a0")), blue(QStringLiteral("#a0a0ff")), white(QStringLiteral("#ffffff"));
    for (int row : {1, 2, 4}) {
        QCOMPARE(table->item(row, 0)->background().color(), red);
        QCOMPARE(table->item(row, 1)->background().color(), blue);
    }
    QCOMPARE(table->item(0, 0)->background().style(), Qt::NoBrush);

    viewer->setImages(pathA, pathA, ZipEntry(), ZipEntry());
    SETTLE();
    for (int row = 1; row < 5; ++row)
        QCOMPARE(table->item(row, 0)->background().color(), white);
}

void TestImageViewer::hideEmptiesAndKeepsGeometry()
{
    viewer->setImages(pathA, pathB, ZipEntry(), ZipEntry());
    SETTLE();
    viewer->resize(431, 377);
    viewer->hide();
    QCOMPARE(viewer->imagePath(0), QString());
    QVERIFY(label("labelA")->pixmap().isNull());
    QCOMPARE(IniMng::getInt(DLG_IMAGE_VIEWER_WIDTH), 431);
    QCOMPARE(IniMng::getInt(DLG_IMAGE_VIEWER_HEIGHT), 377);
    IniMng::instance()->setInt(DLG_IMAGE_VIEWER_WIDTH, 455);
    viewer->show();
    QCOMPARE(viewer->size(), QSize(455, 377));
    QVERIFY(label("labelA")->pixmap().isNull());
    // a stored size beyond the screens (a hand-edited file) is bounded by them
    viewer->hide();
    IniMng::instance()->setInt(DLG_IMAGE_VIEWER_HEIGHT, 2147483647);
    viewer->show();
    QCOMPARE(viewer->height(), QGuiApplication::primaryScreen()->availableVirtualSize().height());
    QCOMPARE(viewer->width(), 455);
}

// With KIVO_VIEWER_SHOT naming two pictures and an output file
// ("a.png;b.png;out.png"), grabs the viewer on them with the difference row,
// the facts table and the buttons, for a look at it as a user sees it.
void TestImageViewer::screenshot()
{
    const QStringList shot = qEnvironmentVariable("KIVO_VIEWER_SHOT").split(';');
    if (shot.size() != 3)
        QSKIP("KIVO_VIEWER_SHOT not set");
    viewer->resize(900, 700);
    TRIGGER({QStringLiteral("CompImage")});
    viewer->setImages(shot[0], shot[1], ZipEntry(), ZipEntry());
    SETTLE();
    TRIGGER({QStringLiteral("File Info")});
    TRIGGER({QStringLiteral("File Info")});
    QTest::qWait(200);
    SETTLE();
    QTest::mouseDClick(area("scrollAreaA")->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    SETTLE();
    QTest::qWait(200);
    QVERIFY(viewer->grab().save(shot[2]));
}

QTEST_MAIN(TestImageViewer)
#include "test_imageviewer.moc"
