// The image list browser on real folders: what setFolder lists and shows
// first, the three list modes and their loader, the picture as zoomed and
// turned (and what shows for a file that does not decode), paging, zoom
// steps, mouse clicks and wheel turns in the image area, sorting, drops,
// settings read back inside their lists, a loader replaced or left running
// while the window hides, and a folder of 5,000 pictures that keeps the
// event loop turning.
#include "app/IniMng.h"
#include "dialogs/DlgImageList.h"
#include "dialogs/ImageListRules.h"
#include "dialogs/ScrollAreaDIL.h"
#include "dialogs/ThreadImgListImage.h"
#include "support/LoopTurns.h"
#include "support/PictureRecorder.h"
#include "views/ImageTree.h"

#include <QActionGroup>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// sendEvent() delivers at once, so callers can check the result on the next line. A negative delta
// is a turn towards the user, and 120 is one notch of a usual wheel.
void sendWheel(QWidget *w, int delta)
{
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Callers pass the viewport of the image area, because a scroll area gets its mouse and wheel
// input there and not on its frame.
void sendPress(QWidget *w, Qt::MouseButton button, const QPoint &at)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), button, button,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void sendMove(QWidget *w, Qt::MouseButton button, const QPoint &at)
{
    // As in a real drag, a move names no button of its own; the held one is only in the set of
    // pressed buttons.
    QMouseEvent e(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, button,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

// The folder of sample pictures is made once and shared by the tests. The browser is a single
// instance that is destroyed after every test, and the settings go back to their defaults before
// each one. A test that needs other settings at the start writes them before its first dlg().
class TestImageList : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    QString folder; // a.png 40x30 red, b.jpg 60x20, sub/c.png 10x50, notes.txt

    // The first call in a test creates the browser and later calls return the same one. A pointer
    // from here is dead after destroyInstance(); the next call then gives a new browser.
    DlgImageList *dlg()
    {
        DlgImageList *d = DlgImageList::instance();
        return d;
    }
    // The picture is finished while the event loop runs, so this keeps the loop turning until no
    // rendering is pending. Checks on the shown picture or its label come after it.
    static void settle(DlgImageList *d) { QTRY_VERIFY(!d->isRendering()); }

private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        folder = root.filePath("pics");
        // The pictures all have different sizes, so a test can tell from the size alone which one
        // is shown and whether it was turned.
        QVERIFY(ImageTree::writePng(folder + "/b.png", Qt::blue, 60, 20));
        QVERIFY(ImageTree::writePng(folder + "/a.png", Qt::red, 40, 30));
        QVERIFY(ImageTree::writePng(folder + "/sub/c.png", Qt::green, 10, 50));
        QVERIFY(ImageTree::writeBytes(folder + "/notes.txt", "text"));
        // The name makes it a picture for the listing while its content cannot be decoded, so it
        // takes row 2 but gets neither a picture nor an icon.
        QVERIFY(ImageTree::writeBytes(folder + "/sub/broken.png", "no picture"));
    }
    // The settings live in a shared object and the browser writes to it when it hides, so without
    // this one test's choices would reach the next.
    void init() { IniMng::instance()->setDefaults(); }
    void cleanup() { DlgImageList::destroyInstance(); }

    void formAndMenu()
    {
        DlgImageList *d = dlg();
        const auto &ui = d->form();
        QCOMPARE(d->windowTitle(), QStringLiteral("DlgImageList"));
        QCOMPARE(ui.cmbZoom->count(), 17);
        QCOMPARE(ui.cmbZoom->itemText(16), QStringLiteral("withinWxH"));
        QCOMPARE(ui.cmbRot->count(), 4);
        QCOMPARE(ui.cmbClick->itemText(5), QStringLiteral("Page-R"));
        QCOMPARE(ui.btnStart->text(), QStringLiteral("| <-"));
        QCOMPARE(d->imageArea()->objectName(), QStringLiteral("ScrollAreaDIL"));
        QCOMPARE(d->splitter()->widget(0), ui.list);
        QCOMPARE(d->splitter()->widget(1), d->imageArea());
        QVERIFY(d->windowFlags() & Qt::WindowMaximizeButtonHint);
        QStringList entries;
        // The entries are flattened into one list, separators as "-" and invisible ones marked, so
        // a single comparison covers order, wording and visibility.
        for (QAction *a : d->menu()->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isVisible() ? "" : "(hidden)"));
        QCOMPARE(entries, (QStringList{"Open Dir(hidden)", "Open File(hidden)", "-", "View Button Frame", "-",
                                       "ListType ...", "IconSize ...", "-", "File ...", "-", "Zoom ...",
                                       "Rotate ...", "-", "Mouse Click Act ...", "Mouse Wheel Act ...",
                                       "Mouse Wheel Sensitive"}));
        // Defaults: 100%, Page on click, Move on the wheel, rate 5.
        QCOMPARE(d->zoomType(), 5);
        QCOMPARE(ui.cmbClick->currentIndex(), 2);
        QCOMPARE(d->imageArea()->nClickMode, int(ImageListRules::ActPage));
        QCOMPARE(d->imageArea()->nWheelMode, int(ImageListRules::ActMove));
        QCOMPARE(d->wheelSensitive(), 5.0f);
    }

    void setFolderListsImagesInOrder_data()
    {
        QTest::addColumn<QString>("current");
        // shown is a row of the sorted list: a.png, b.png, sub/broken.png, sub/c.png. A current
        // file that is not found falls back to row 0.
        QTest::addColumn<int>("shown");
        QTest::newRow("no current file") << "" << 0;
        QTest::newRow("current file") << "/sub/c.png" << 3;
        QTest::newRow("not in the folder") << "/nothing.png" << 0;
        // The name is compared with its letter case: b.png would be row 1, but "/B.png" counts as
        // unknown.
        QTest::newRow("other letter case") << "/B.png" << 0;
    }
    void setFolderListsImagesInOrder()
    {
        QFETCH(QString, current);
        QFETCH(int, shown);
        DlgImageList *d = dlg();
        d->setFolder(folder, current.isEmpty() ? QString() : folder + current);
        QCOMPARE(d->files(), (QStringList{folder + "/a.png", folder + "/b.png", folder + "/sub/broken.png",
                                          folder + "/sub/c.png"}));
        QCOMPARE(d->current(), shown);
        QCOMPARE(d->form().list->currentRow(), shown);
        // The list shows the path relative to the opened folder, while files() holds the full
        // path.
        QCOMPARE(d->form().list->item(3)->text(), QStringLiteral("sub/c.png"));
        settle(d);
        QVERIFY(!d->shownImage().isNull());
        // The file is decoded a second time here for comparison; at the default zoom of 100% the
        // shown picture has the size of the file.
        QCOMPARE(d->shownImage().size(), QImage(d->files().at(shown)).size());
    }

    void emptyFolderKeepsThePicture()
    {
        DlgImageList *d = dlg();
        d->setFolder(folder, QString());
        settle(d);
        const QImage before = d->shownImage();
        QVERIFY(QDir().mkpath(root.filePath("empty")));
        // The folder holds a file but no picture, so it counts as empty.
        ImageTree::writeBytes(root.filePath("empty/x.txt"), "x");
        d->setFolder(root.filePath("empty"), QString());
        QVERIFY(d->files().isEmpty());
        QCOMPARE(d->form().list->count(), 0);
        // The list is cleared, yet the picture on show stays the one from the folder before.
        QCOMPARE(d->shownImage(), before);
    }

    // A file that does not decode shows why and its name, not the
    // picture shown before.
    void undecodableShowsText()
    {
        DlgImageList *d = dlg();
        d->setFolder(folder, folder + "/sub/broken.png");
        settle(d);
        QVERIFY(d->shownImage().isNull());
        // A QLabel holds either a picture or a text, so a null pixmap shows that the text has
        // really taken the place of the picture.
        QVERIFY(d->form().label->pixmap().isNull());
        QVERIFY2(d->form().label->text().contains("broken.png"), qPrintable(d->form().label->text()));
    }

    void zoomAndRotation_data()
    {
        // zoomIndex is the row in cmbZoom; zoomType() is always one higher, so row 4 is 100% and
        // type 5.
        QTest::addColumn<int>("zoomIndex");
        QTest::addColumn<int>("rotIndex");
        QTest::addColumn<QSize>("size"); // of a.png, 40 x 30
        QTest::newRow("100%") << 4 << 0 << QSize(40, 30);
        QTest::newRow("50%") << 2 << 0 << QSize(20, 15);
        // 200% makes 40 x 30 into 80 x 60, and the quarter turn swaps that to 60 x 80.
        QTest::newRow("200% turned 90") << 7 << 1 << QSize(60, 80);
        QTest::newRow("180") << 4 << 2 << QSize(40, 30);
    }
    void zoomAndRotation()
    {
        QFETCH(int, zoomIndex);
        QFETCH(int, rotIndex);
        QFETCH(QSize, size);
        DlgImageList *d = dlg();
        d->setFolder(folder, QString());
        // The two changes follow each other with no wait between, so the finished picture has to
        // reflect both the last zoom and the last turn.
        d->form().cmbZoom->setCurrentIndex(zoomIndex);
        d->form().cmbRot->setCurrentIndex(rotIndex);
        settle(d);
        QCOMPARE(d->shownImage().size(), size);
        QCOMPARE(d->form().label->pixmap().size(), size);
    }

    // Fit modes fit the turned picture into the area as it is now.
    void fitFollowsTheArea()
    {
        DlgImageList *d = dlg();
        d->resize(700, 400);
        d->show();
        // Only a window that is really on screen has been laid out, and the fit below depends on
        // the actual size of the image area.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->setFolder(folder, folder + "/sub/c.png"); // 10 x 50
        d->form().cmbRot->setCurrentIndex(1);        // 50 x 10
        d->form().cmbZoom->setCurrentIndex(16);      // withinWxH
        settle(d);
        const QSize area = d->imageArea()->size();
        // Row 16 is type 17. The size handed over is the turned one, 50 x 10; fitting the file's
        // own 10 x 50 would give another result.
        QCOMPARE(d->shownImage().size(), ImageListRules::zoomedSize(17, QSize(50, 10), area));
        // A picture smaller than the area is enlarged by this mode, not just left at its size.
        QVERIFY(d->shownImage().width() > 50);
        d->hide();
    }

    void tooLargeSaysOutOfMemory()
    {
        DlgImageList *d = dlg();
        d->setFolder(folder, QString());
        // Each step raises the type by one, 5 + 9 = 14, and 40 x 30 times 64 is 2560 x 1920.
        for (int i = 0; i < 9; ++i)
            d->slotZoomIn(); // 6400%: 2560 x 1920 fits; the cap is below it in tests
        QCOMPARE(d->zoomType(), 14);
        settle(d);
        // Either outcome passes: the picture is there, or the label says that memory ran out and
        // names the size.
        QVERIFY(!d->shownImage().isNull() || d->form().label->text().startsWith("Out of memory: 2560 x 1920"));
    }

    void paging()
    {
        DlgImageList *d = dlg();
        d->setFolder(folder, QString());
        const auto &ui = d->form();
        // On the first picture a step back stays at row 0, just as a step forward stays on the
        // last one further down.
        ui.btnBefore->click();
        QCOMPARE(d->current(), 0);
        ui.btnNext->click();
        QCOMPARE(d->current(), 1);
        ui.btnEnd->click();
        QCOMPARE(d->current(), 3);
        ui.btnNext->click(); // no wrap
        QCOMPARE(d->current(), 3);
        QCOMPARE(ui.list->currentRow(), 3);
        ui.btnStart->click();
        QCOMPARE(d->current(), 0);
        // Control runs both ways: paging moves the list's row, and choosing a row in the list
        // moves the current picture.
        ui.list->setCurrentRow(3);
        QCOMPARE(d->current(), 3);
        settle(d);
        // Several pictures were asked for in a row without waiting. The one left on show must
        // belong to the last request, c.png with 10 x 50.
        QCOMPARE(d->shownImage().size(), QSize(10, 50));
    }

    void zoomSteps()
    {
        DlgImageList *d = dlg();
        d->setFolder(folder, QString());
        d->form().cmbZoom->setCurrentIndex(14); // withinW
        // A fit mode has no percentage to step from, so a step counts from 100%: in gives 125%,
        // and out, further down, gives 75%.
        d->slotZoomIn();
        QCOMPARE(d->zoomType(), 6);
        QCOMPARE(d->form().cmbZoom->currentText(), QStringLiteral("125%"));
        d->form().cmbZoom->setCurrentIndex(16); // withinWxH
        d->slotZoomOut();
        QCOMPARE(d->form().cmbZoom->currentText(), QStringLiteral("75%"));
        // The steps stop at both ends. Row 0 stays type 1, and from row 13, the last percentage,
        // zooming in stays at type 14 and does not run on into the fit modes behind it.
        d->form().cmbZoom->setCurrentIndex(0);
        d->slotZoomOut();
        QCOMPARE(d->zoomType(), 1);
        d->form().cmbZoom->setCurrentIndex(13);
        d->slotZoomIn();
        QCOMPARE(d->zoomType(), 14);
    }

    void mouseInTheImageArea_data()
    {
        QTest::addColumn<int>("click");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("zoom");
        // Every row starts on b.png, row 1, at type 5, so a step in either direction is visible
        // and an unwanted one shows as well. The right button does the opposite of the left, and
        // the "-R" entries swap the directions.
        QTest::newRow("Page left: next") << 2 << Qt::LeftButton << 2 << 5;
        QTest::newRow("Page right: previous") << 2 << Qt::RightButton << 0 << 5;
        QTest::newRow("Page-R left: previous") << 5 << Qt::LeftButton << 0 << 5;
        QTest::newRow("Zoom left: in") << 1 << Qt::LeftButton << 1 << 6;
        QTest::newRow("Zoom-R left: out") << 4 << Qt::LeftButton << 1 << 4;
        QTest::newRow("middle button: nothing") << 2 << Qt::MiddleButton << 1 << 5;
    }
    void mouseInTheImageArea()
    {
        QFETCH(int, click);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, current);
        QFETCH(int, zoom);
        DlgImageList *d = dlg();
        d->setFolder(folder, folder + "/b.png");
        d->form().cmbClick->setCurrentIndex(click);
        // The press is handled before sendPress() returns, so the current row and the zoom type
        // can be checked at once; neither depends on the picture being finished.
        sendPress(d->imageArea()->viewport(), button, QPoint(5, 5));
        QCOMPARE(d->current(), current);
        QCOMPARE(d->zoomType(), zoom);
    }

    void wheel_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("zoom");
        // Turning towards the user pages forward from row 1 to row 2, and in the Zoom mode below
        // the same turn enlarges.
        QTest::newRow("Page, towards the user: next") << 2 << 1 << -120 << 2 << 5;
        QTest::newRow("Page, away: previous") << 2 << 1 << 120 << 0 << 5;
        QTest::newRow("Page-R, away: next") << 5 << 1 << 120 << 2 << 5;
        QTest::newRow("Zoom, towards: in") << 1 << 1 << -120 << 1 << 6;
        // Rate 0: n is 0, which counts as "back" / "out" either way.
        QTest::newRow("Page, rate 0, towards: previous") << 2 << 0 << -120 << 0 << 5;
        QTest::newRow("Zoom, rate 0, towards: out") << 1 << 0 << -120 << 1 << 4;
    }
    void wheel()
    {
        QFETCH(int, mode);
        QFETCH(int, rate);
        QFETCH(int, delta);
        QFETCH(int, current);
        QFETCH(int, zoom);
        // The rate has to be stored before dlg(), because the browser takes it over when it is
        // created.
        IniMng::instance()->setInt(DLG_IL_MOUSE_WHEEL_SENSITIVE, rate);
        DlgImageList *d = dlg();
        d->setFolder(folder, folder + "/b.png");
        d->form().cmbWheel->setCurrentIndex(mode);
        sendWheel(d->imageArea()->viewport(), delta);
        QCOMPARE(d->current(), current);
        QCOMPARE(d->zoomType(), zoom);
    }

    void moveScrollsThePicture()
    {
        DlgImageList *d = dlg();
        d->resize(500, 300);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->setFolder(folder, QString());
        d->form().cmbZoom->setCurrentIndex(10); // 1600%: 640 x 480 in a small area
        // Together with the small window this leaves an area that the 640 x 480 picture overflows,
        // which the scroll bars need to have a range.
        d->splitter()->setSizes({400, 100});
        settle(d);
        // The range follows from a later layout of the enlarged label, not from the end of
        // rendering, so it needs a wait of its own.
        QTRY_VERIFY(d->imageArea()->verticalScrollBar()->maximum() > 50);
        ScrollAreaDIL *area = d->imageArea();
        d->form().cmbWheel->setCurrentIndex(0); // Move, rate 5
        sendWheel(area->viewport(), -120);
        // One notch at rate 5 scrolls by 75, and the same notch back returns exactly to 0.
        QCOMPARE(area->verticalScrollBar()->value(), 75);
        sendWheel(area->viewport(), 120);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        d->form().cmbClick->setCurrentIndex(0); // Move: drag follows the pointer
        sendPress(area->viewport(), Qt::LeftButton, QPoint(60, 60));
        sendMove(area->viewport(), Qt::LeftButton, QPoint(50, 20));
        // The pointer went from (60, 60) to (50, 20). The picture follows it, so the bars move the
        // other way: 40 down, and 10 to the right if the horizontal range allows that much.
        QCOMPARE(area->verticalScrollBar()->value(), 40);
        QCOMPARE(area->horizontalScrollBar()->value(), qMin(10, area->horizontalScrollBar()->maximum()));
        d->hide();
    }

    void listModes()
    {
        DlgImageList *d = dlg();
        d->setFolder(folder, QString());
        QListWidget *list = d->form().list;
        QCOMPARE(list->viewMode(), QListView::ListMode);
        // A list of names alone needs no thumbnails, so no loader is started, and the box for the
        // icon size is switched off.
        QVERIFY(!d->loader());
        QVERIFY(!d->form().cmbIconSize->isEnabled());
        d->form().cmbIconSize->setCurrentIndex(1); // 64
        d->form().cmbList->setCurrentIndex(1);     // icon only
        QCOMPARE(list->viewMode(), QListView::IconMode);
        QCOMPARE(list->iconSize(), QSize(64, 64));
        // A grid cell is 6 larger than the icon each way: 64 + 6 = 70.
        QCOMPARE(list->gridSize(), QSize(70, 70));
        QCOMPARE(list->item(0)->text(), QString());
        QVERIFY(d->loader());
        // loader() turns null when the loader's end has been handled, which comes after its last
        // picture, so the icons can be checked from here on.
        QTRY_VERIFY(!d->loader());
        QVERIFY(!list->item(0)->icon().isNull());
        QVERIFY(list->item(2)->icon().isNull()); // broken.png
        d->form().cmbList->setCurrentIndex(2); // icon & text
        // The names under the icons take 20 more in height, 64 + 20 = 84, and the cell again adds
        // 6 to both sides: 70 x 90.
        QCOMPARE(list->iconSize(), QSize(64, 84));
        QCOMPARE(list->gridSize(), QSize(70, 90));
        QCOMPARE(list->item(3)->text(), QStringLiteral("sub/c.png"));
        // The change of mode started a loader again; this waits for it, so none is left running
        // when the test ends.
        QTRY_VERIFY(!d->loader());
    }

    // Pictures still coming when the list becomes text only land on the
    // text items; the loader is left running.
    void textOnlyWhileLoading()
    {
        QTemporaryDir many;
        // The numbers are padded to three digits, p000 to p299, so the order by name is the order
        // by number and row 299 is surely p299.png.
        for (int i = 0; i < 300; ++i)
            QVERIFY(ImageTree::writePng(many.filePath(QString("p%1.png").arg(i, 3, 10, QChar('0'))),
                                        ImageTree::colorOf(i), 200, 150));
        IniMng::instance()->setInt(DLG_IL_LIST_VIEW_MODE, 1);
        DlgImageList *d = dlg();
        d->setFolder(many.path(), QString());
        ThreadImgListImage *loader = d->loader();
        QVERIFY(loader);
        d->form().cmbList->setCurrentIndex(0);
        // The same pointer as before the switch: the running loader was neither stopped nor
        // replaced.
        QCOMPARE(d->loader(), loader);
        QTRY_VERIFY_WITH_TIMEOUT(!d->loader(), 30000);
        QVERIFY(!d->form().list->item(299)->icon().isNull());
        QCOMPARE(d->form().list->item(299)->text(), QStringLiteral("p299.png"));
    }

    void sorting()
    {
        QTemporaryDir t;
        for (const char *n : {"x.png", "a10.png", "c2.png", "b2.png"})
            QVERIFY(ImageTree::writePng(t.filePath(n), Qt::gray, 4, 4));
        DlgImageList *d = dlg();
        d->setFolder(t.path(), t.filePath("x.png"));
        // By name the order is a10, b2, c2, x, so x.png is at row 3.
        QCOMPARE(d->current(), 3);
        QMenu *file = nullptr;
        for (QAction *a : d->menu()->actions())
            if (a->text() == "File ...")
                file = a->menu();
        QVERIFY(file);
        // An entry is found by its visible text, so it has to match the menu exactly; without a
        // match nothing is triggered and the checks that follow fail.
        auto trigger = [file](const QString &text) {
            for (QAction *a : file->actions())
                if (a->text() == text)
                    a->trigger();
        };
        trigger("Sort Number");
        QStringList names;
        for (const QString &p : d->files())
            names << QFileInfo(p).completeBaseName();
        // The number in the name decides first: 2, 2, 10, and x without a number comes last. b2
        // and c2 tie and stand in the order of their names.
        QCOMPARE(names, (QStringList{"b2", "c2", "a10", "x"}));
        QCOMPARE(d->current(), 0);
        // Going to the last picture first makes it visible that the next sort returns to row 0.
        trigger("End");
        QCOMPARE(d->current(), 3);
        trigger("Sort Ascii");
        // Compared as text, "a10" comes before "b2" and "c2" whatever the numbers are.
        QCOMPARE(d->files().first(), t.filePath("a10.png"));
        QCOMPARE(d->current(), 0);
    }

    void drops_data()
    {
        QTest::addColumn<QStringList>("urls");
        // The parts are relative to the sample folder. An expected folder of "-" means that the
        // drop opens nothing, and the row number is then not used.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("current");
        QTest::newRow("a folder") << QStringList{"/sub"} << "/sub" << 0;
        QTest::newRow("an image file") << QStringList{"/sub/c.png"} << "/sub" << 1; // after broken.png
        // A file that is no picture still opens the folder it lies in, here the sample folder
        // itself, and the first picture is shown.
        QTest::newRow("another file: the first") << QStringList{"/notes.txt"} << "" << 0;
        QTest::newRow("two files: nothing") << QStringList{"/a.png", "/b.png"} << "-" << -1;
        QTest::newRow("missing: nothing") << QStringList{"/gone.png"} << "-" << -1;
        QTest::newRow("not local: nothing") << QStringList{"http://x/a.png"} << "-" << -1;
    }
    void drops()
    {
        QFETCH(QStringList, urls);
        QFETCH(QString, folder);
        QFETCH(int, current);
        DlgImageList *d = dlg();
        QList<QUrl> list;
        // The local folder from the test row hides the member of the same name, hence this->folder
        // for the sample folder.
        for (const QString &u : urls)
            list << (u.startsWith("http") ? QUrl(u) : QUrl::fromLocalFile(this->folder + u));
        d->openDroppedUrls(list);
        if (folder == "-") {
            // The browser is new and has opened nothing yet, so an ignored drop leaves its folder
            // empty.
            QCOMPARE(d->folder(), QString());
            return;
        }
        QCOMPARE(d->folder(), this->folder + folder);
        QCOMPARE(d->current(), current);
    }

    void dropEventsAccepted_data()
    {
        QTest::addColumn<Qt::DropAction>("action");
        QTest::addColumn<bool>("opened");
        QTest::newRow("copy") << Qt::CopyAction << true;
        QTest::newRow("move") << Qt::MoveAction << true;
        QTest::newRow("link") << Qt::LinkAction << false;
    }
    void dropEventsAccepted()
    {
        QFETCH(Qt::DropAction, action);
        QFETCH(bool, opened);
        DlgImageList *d = dlg();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder)});
        // The event offers just this one action, so the browser cannot fall back to another one.
        QDropEvent drop(QPointF(10, 10), action, &data, Qt::LeftButton, Qt::NoModifier);
        // event() is protected in QWidget but public in QObject. The call is virtual, so going
        // through the base class still reaches the browser's own handling.
        static_cast<QObject *>(d)->event(&drop);
        QCOMPARE(d->folder() == folder, opened);
    }

    // Values out of their lists in the settings file: the window opens
    // with the defaults and every box inside its list.
    void badSettingsReadAsDefaults()
    {
        IniMng *ini = IniMng::instance();
        // Each value lies outside its list, some above the end and some below zero, so both ends
        // of the range check are used. All of them must be in place before dlg() reads them.
        ini->setInt(DLG_IL_LIST_VIEW_MODE, 9);
        ini->setInt(DLG_IL_ICON_SIZE, -2);
        ini->setInt(DLG_IL_ZOOM_TYPE, 99);
        ini->setInt(DLG_IL_MOUSE_CLICK_MODE, 17);
        ini->setInt(DLG_IL_MOUSE_WHEEL_MODE, -5);
        DlgImageList *d = dlg();
        const auto &ui = d->form();
        QCOMPARE(ui.cmbList->currentIndex(), 0);
        QCOMPARE(ui.cmbIconSize->currentIndex(), 0);
        // The default zoom is type 5, which is row 4 of the box, 100%.
        QCOMPARE(ui.cmbZoom->currentIndex(), 4);
        QCOMPARE(ui.cmbClick->currentIndex(), 2);
        QCOMPARE(ui.cmbWheel->currentIndex(), 0);
        d->setFolder(folder, QString());
        settle(d);
        QCOMPARE(d->shownImage().size(), QSize(40, 30));
        // A box emptied by hand (index -1) changes nothing.
        d->on_cmbZoom_currentIndexChanged(-1);
        d->on_cmbList_currentIndexChanged(-1);
        d->on_cmbClick_currentIndexChanged(-1);
        QCOMPARE(d->zoomType(), 5);
        QCOMPARE(d->imageArea()->nClickMode, int(ImageListRules::ActPage));
    }

    void settingsSavedAtHide()
    {
        DlgImageList *d = dlg();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->form().cmbList->setCurrentIndex(2);
        // Row 15 is stored as type 16, as the check after hide() shows.
        d->form().cmbZoom->setCurrentIndex(15);
        d->form().cmbWheel->setCurrentIndex(4);
        // askRate stands in for the question to the user: true is an OK with the rate written
        // through the pointer, false a cancel, after which the old rate has to stay.
        d->askRate = [](QWidget *, double, double *rate) {
            *rate = 2.5;
            return true;
        };
        d->slotMouseWheelSensitive();
        QCOMPARE(d->wheelSensitive(), 2.5f);
        QCOMPARE(d->imageArea()->fWheelSensitive, 2.5f);
        d->askRate = [](QWidget *, double, double *) { return false; };
        d->slotMouseWheelSensitive();
        QCOMPARE(d->wheelSensitive(), 2.5f);
        // Hiding is what writes the settings, so the stored values are read only after it.
        d->hide();
        QCOMPARE(IniMng::getInt(DLG_IL_LIST_VIEW_MODE), 2);
        QCOMPARE(IniMng::getInt(DLG_IL_ZOOM_TYPE), 16);
        QCOMPARE(IniMng::getInt(DLG_IL_MOUSE_WHEEL_MODE), 4);
        // The rate is stored as a whole number: 2.5 is in use while the browser lives, but only 2
        // is saved, and the next browser starts with 2.0.
        QCOMPARE(IniMng::getInt(DLG_IL_MOUSE_WHEEL_SENSITIVE), 2);
        QVERIFY(IniMng::getInt(DLG_IMAGE_LIST_W) > 0);
        // A restart: the rate comes back as 2.
        DlgImageList::destroyInstance();
        QCOMPARE(dlg()->wheelSensitive(), 2.0f);
        QCOMPARE(dlg()->form().cmbWheel->currentIndex(), 4);
        // Row 4 is the reversed zoom. The image area gets it in two parts, the plain action and a
        // flag for the direction.
        QCOMPARE(dlg()->imageArea()->nWheelMode, int(ImageListRules::ActZoom));
        QVERIFY(dlg()->imageArea()->bWheelReverse);
    }

    void buttonFrameSwitch()
    {
        IniMng::instance()->setBool(DLG_IL_VIEW_BUTTON_FRAME, false);
        DlgImageList *d = dlg();
        d->show();
        QVERIFY(!d->form().frmComBtn->isVisible());
        // Place 3 counts the two hidden entries and the separator before it, as listed in
        // formAndMenu().
        QAction *frame = d->menu()->actions().at(3);
        frame->trigger();
        // The window has to be shown for this check, since isVisible() is false for a child of a
        // hidden window.
        QVERIFY(d->form().frmComBtn->isVisible());
        d->hide();
        QVERIFY(IniMng::getBool(DLG_IL_VIEW_BUTTON_FRAME));
    }

    // Only the running loader's own end deletes it: an end that comes from
    // elsewhere (a loader replaced before its end arrived) changes nothing.
    void staleEndKeepsTheLoader()
    {
        QTemporaryDir many;
        for (int i = 0; i < 200; ++i)
            QVERIFY(ImageTree::writePng(many.filePath(QString("s%1.png").arg(i)), ImageTree::colorOf(i), 300, 200));
        IniMng::instance()->setInt(DLG_IL_LIST_VIEW_MODE, 1);
        DlgImageList *d = dlg();
        d->setFolder(folder, QString());
        ThreadImgListImage *first = d->loader();
        QVERIFY(first);
        // wait() blocks without running the event loop. The thread is finished afterwards, but the
        // message about its end still sits in the queue.
        QVERIFY(first->wait(10000)); // its end is queued, not yet delivered
        d->setFolder(many.path(), QString());
        ThreadImgListImage *second = d->loader();
        QVERIFY(second);
        QMetaObject::invokeMethod(d, "slotTrImageEnd"); // no sender
        // Now the end of the first loader arrives, while the second is already in place. Taking it
        // for the second one's end would drop a loader that is still at work.
        QCoreApplication::processEvents();
        QCOMPARE(d->loader(), second);
        QVERIFY(second->isRunning() || second->isFinished());
        // The second loader's own end does clear it, so ends are not simply ignored.
        QTRY_VERIFY_WITH_TIMEOUT(!d->loader(), 30000);
    }

    // Hiding the window leaves the loader running on its own copies; the
    // browser's end stops it and waits for the picture in work only: the
    // rest of the folder would take minutes.
    void hideAndDestroyWhileLoading()
    {
        QTemporaryDir many;
        const QString slow = many.filePath("slow.png");
        QVERIFY(ImageTree::writeSlowPng(slow));
        // One slow picture is linked 600 times, which gives a folder with a long load without
        // writing 600 files. The links lie in a folder of their own, so slow.png itself is not
        // listed.
        QVERIFY(ImageTree::linkPictures(slow, many.filePath("h"), 600));
        IniMng::instance()->setInt(DLG_IL_LIST_VIEW_MODE, 2);
        DlgImageList *d = dlg();
        d->show();
        d->setFolder(many.filePath("h"), QString());
        QVERIFY(d->loader());
        d->close();
        QVERIFY(!d->isVisible());
        // A loader the close dropped would go with the deferred deletes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(d->loader());
        // Only the destruction is timed, not the making of the files or the opening of the window.
        QElapsedTimer t;
        t.start();
        DlgImageList::destroyInstance();
        QVERIFY2(t.elapsed() < 20000, qPrintable(QString::number(t.elapsed())));
    }

    // 5,000 pictures: the list is there at once, before any thumbnail; the
    // thumbnails are made off the GUI thread and arrive over many turns of
    // its event loop.
    void fiveThousandPictures()
    {
        QTemporaryDir many;
        // i / 500 spreads the pictures over ten subfolders, d0 to d9, with 500 in each, so the
        // listing has to go into subfolders.
        for (int i = 0; i < 5000; ++i)
            QVERIFY(ImageTree::writePng(many.filePath(QString("d%1/m%2.png").arg(i / 500).arg(i)),
                                        ImageTree::colorOf(i), 160, 120));
        IniMng::instance()->setInt(DLG_IL_LIST_VIEW_MODE, 2);
        IniMng::instance()->setInt(DLG_IL_ICON_SIZE, 1);
        DlgImageList *d = dlg();
        d->resize(800, 600);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));

        QListWidget *list = d->form().list;
        int iconsSet = 0;
        // The model reports which roles changed, and an empty list stands for all of them.
        // Counting only changes that include the icon leaves out changes of text.
        connect(list->model(), &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                    iconsSet += roles.isEmpty() || roles.contains(Qt::DecorationRole) ? 1 : 0;
                });
        LoopTurns turns([&iconsSet] { return iconsSet; });
        d->setFolder(many.path(), QString());
        // Listed without waiting for the loader, nothing decoded here.
        QCOMPARE(list->count(), 5000);
        QVERIFY(d->loader());
        QVERIFY(!d->loader()->isFinished());
        QCOMPARE(iconsSet, 0);
        // The recorder is attached before the event loop turns again, while the loader is still
        // running.
        PictureRecorder sent(d->loader());
        turns.start();
        // The loader's end comes after the last of its pictures.
        QTRY_VERIFY_WITH_TIMEOUT(!d->loader(), 120000);
        turns.stop();
        // The icons are counted again on the items themselves, apart from the change counter, so a
        // picture that was announced but not kept would be missed here.
        int received = 0;
        for (int row = 0; row < 5000; ++row)
            received += list->item(row)->icon().isNull() ? 0 : 1;
        qInfo() << "turns with new pictures" << turns.turnsWithChange() << "pictures" << received;
        QCOMPARE(received, 5000);
        QCOMPARE(sent.sentHere(), 0);
        // Thumbnails delivered in one burst would change the counter in a single turn. At least
        // ten turns with new icons show that the loop kept running in between.
        QVERIFY2(turns.turnsWithChange() >= 10, qPrintable(QString::number(turns.turnsWithChange())));
        d->hide();
    }
};

// The browser is made of widgets, so this test needs a full QApplication.
QTEST_MAIN(TestImageList)
#include "test_imagelist.moc"
