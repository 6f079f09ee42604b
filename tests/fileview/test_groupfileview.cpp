// The group file view: folder and zip sides, the archive's entries in
// natural order as a search names its item (listed, and hashed only when the
// stored names differ, on the fill's worker), the edits an
// archive side refuses, the archive-aware folder buttons, the escaped path
// fields and "Del A,B".
#include "FileViewFixture.h"

#include "app/AuxZip.h"
#include "core/ZipFixture.h"
#include "app/IniMng.h"
#include "dialogs/DlgImageViewer.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/DlgFileViewBin2.h"
#include "fileview/PushButtonExt.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

using namespace fileviewtest;

namespace {

// A zip at path with the given entries.
bool makeZip(const QString &path, const QStringList &names, const QList<QByteArray> &contents)
{
    QTemporaryDir src;
    makeFolder(src.path(), names, contents);
    // testCreate takes the archive name by pointer, so the name is compared afterwards: a zip
    // written under any other name counts as a failure. The source folder is gone once this
    // returns; only the archive stays.
    QString archive = path;
    return testCreate(src.path(), &archive) && archive == path;
}

// Gives the 16 raw bytes, not hex text, which is the form the dialog's digest lists hold.
QByteArray md5(const QByteArray &b) { return QCryptographicHash::hash(b, QCryptographicHash::Md5); }

// Makes viewSource callable from the test, so that an entry's bytes can be checked without opening
// the viewer.
struct ViewProbe : DlgFileViewBin2
{
    using DlgFileViewBin2::viewSource;
};

} // namespace

// Each data test builds its own temporary folders and archives, hands both sides to setData and
// calls waitForFill before it looks at the tables, because the listing is done on a worker thread.
// Side 0 is A and side 1 is B. The two ints a and b serve as node handles: the dialog gets their
// addresses and hands one back when it asks for a deletion. The settings and the image viewer are
// singletons shared by all tests, so a test that changes or shows one has to put it back.
class TestGroupFileView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { IniMng::instance(); }
    // The viewer is a widget, so it has to go while the application object still exists; this slot
    // runs before that object is destroyed.
    void cleanupTestCase() { DlgImageViewer::destroyInstance(); }

    void form()
    {
        DlgFileViewBin2 dlg;
        QCOMPARE(dlg.objectName(), QString("DlgFileView2Base"));
        QCOMPARE(dlg.ui.rootLayout->objectName(), QString("verticalLayout_5"));
        QVERIFY(dlg.ui.teditDpathOrgA->isReadOnly());
        QVERIFY(!dlg.ui.teditDname2B->isReadOnly());
        QCOMPARE(dlg.ui.teditDnameA->lineWrapMode(), QTextEdit::NoWrap);
        QCOMPARE(dlg.pDeleteABButton->text(), QString("Del A,B"));
        // The form's own button stays hidden and pDeleteABButton takes its place at the head of
        // the layout, since it has to tell the left mouse button from the right.
        QVERIFY(dlg.ui.deleteABButton->isHidden());
        QCOMPARE(dlg.ui.verticalLayout_2->itemAt(0)->widget(), dlg.pDeleteABButton);
        QCOMPARE(dlg.ui.deleteABButton->toolTip(), QString("Delete A at Left click, Delete B at Right click"));
        // Checks the concrete table class; the cast yields null for any other type.
        QVERIFY(qobject_cast<DFVBTableWidget22 *>(dlg.tableA));
    }

    void archiveListing_data()
    {
        QTest::addColumn<QStringList>("stored");
        // Tells whether the digests must come from the entries (true) or stay as they were passed
        // in (false).
        QTest::addColumn<bool>("hashed");
        // A search names an archive item by every entry, the text too.
        QTest::newRow("stored names match: digests kept")
            << QStringList{"img2.jpg", "img10.jpg", "readme.txt"} << false;
        QTest::newRow("stored without the text entry: entries hashed")
            << QStringList{"img2.jpg", "img10.jpg"} << true;
        QTest::newRow("stored names differ: entries hashed") << QStringList{"img10.jpg"} << true;
    }
    void archiveListing()
    {
        QFETCH(QStringList, stored);
        QFETCH(bool, hashed);
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/d/a.zip";
        QDir().mkpath(tmp.path() + "/d");
        // The entries are packed in an order that differs from the expected listing. Natural order
        // puts img2.jpg before img10.jpg, where a plain text sort would do the reverse.
        QVERIFY(makeZip(zip, {"readme.txt", "img10.jpg", "img2.jpg"}, {"text", "ten", "two"}));
        const QString dirB = tmp.path() + "/e/b";
        QList<QByteArray> md5B = makeFolder(dirB, {"x.jpg"}, {"ten"});
        QStringList namesB{"x.jpg"};
        QList<QByteArray> storedMd5;
        // Filler digests of sixteen equal letters, never the real ones of the contents. The
        // comparison of the digests below can therefore tell kept values from computed ones.
        for (int i = 0; i < stored.size(); ++i)
            storedMd5 << QByteArray(16, char('a' + i));
        int a = 1, b = 2;
        DlgFileViewBin2 dlg;
        dlg.setData({&a, &b}, zip, &stored, &storedMd5, dirB, &namesB, &md5B);
        dlg.waitForFill();
        QVERIFY(dlg.isZip(0));
        QVERIFY(!dlg.isZip(1));
        QCOMPARE(dlg.names(0), (QStringList{"img2.jpg", "img10.jpg", "readme.txt"}));
        QCOMPARE(dlg.tableA->rowCount(), 3);
        if (hashed) // the text carries no digest
            QCOMPARE(dlg.digests(0), (QList<QByteArray>{md5("two"), md5("ten"), QByteArray()}));
        else
            QCOMPARE(dlg.digests(0), storedMd5);
        // sizes and dates come from the entries
        QCOMPARE(dlg.tableA->item(1, 2)->text(), QString("1"));
        QVERIFY(!dlg.tableA->item(1, 3)->text().isEmpty());
        // an archive side offers only View, and no file moves
        QVERIFY(!dlg.ui.moveFileRight->isEnabled());
        QVERIFY(!dlg.ui.moveFileLeft->isEnabled());
        QVERIFY(!dlg.tableA->actRename->isEnabled());
        QVERIFY(!dlg.tableA->actDelete->isEnabled());
        QVERIFY(!dlg.tableA->actRenumber->isEnabled());
        QVERIFY(dlg.tableA->actView->isEnabled());
        QVERIFY(dlg.tableB->actRename->isEnabled());
        QSignalSpy move(&dlg, &FileViewDialog::sig_moveFileList);
        QSignalSpy del(&dlg, &FileViewDialog::sig_deleteFile);
        // Called directly because a click on the disabled button would never arrive: the slot has
        // to refuse by itself.
        dlg.on_moveFileRight_clicked(false);
        // Selects a row first, so that the missing delete request is due to the archive and not to
        // an empty selection.
        dlg.tableA->setCurrentCell(0, 1);
        dlg.slotPopupDeleteFileA();
        QCOMPARE(move.count(), 0);
        QCOMPARE(del.count(), 0);
        // the viewer gets the entry's bytes
        dlg.slotViewActIndexA(1, 1);
        // For an entry the viewer holds the bare entry name instead of a path on disk. Row 1 is
        // img10.jpg in the listed order.
        QCOMPARE(DlgImageViewer::instance()->imagePath(0), QString("img10.jpg"));
        QVERIFY(DlgImageViewer::instance()->isZipImage(0));
        // Plays a delete request coming from the viewer, which is a separate way into deletion and
        // must be refused for an archive as well.
        emit DlgImageViewer::instance()->sigDeleteFile(0); // archive side: no request
        QCOMPARE(del.count(), 0);
        DlgImageViewer::instance()->hide();
    }

    // The archive is listed, and hashed when it changed, on the fill's
    // worker: the window opens with what the collection holds.
    void rereadComesFromTheWorker()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/a.zip";
        QVERIFY(makeZip(zip, {"p1.jpg", "p2.jpg"}, {"one", "two"}));
        const QString dirB = tmp.path() + "/b";
        QList<QByteArray> md5B = makeFolder(dirB, {"x.jpg"}, {"two"});
        QStringList stored{"old.jpg"}, namesB{"x.jpg"};
        QList<QByteArray> storedMd5{md5("old")};
        int a = 1, b = 2;
        DlgFileViewBin2 dlg;
        // Starts at zero, so the worker blocks in the hook until the test releases it. Without
        // this the fill could finish before the checks of the initial state.
        QSemaphore gate;
        QThread *ranOn = nullptr;
        dlg.beforeFillStep = [&] {
            // Written on the worker and read only after waitForFill, so the two threads do not
            // touch it at the same time.
            ranOn = QThread::currentThread();
            gate.acquire();
        };
        dlg.setData({&a, &b}, zip, &stored, &storedMd5, dirB, &namesB, &md5B);
        dlg.show();
        // While the worker is held, the window shows the stored list, although old.jpg is not in
        // the archive.
        QCOMPARE(dlg.names(0), stored);
        QCOMPARE(dlg.tableA->item(0, 1)->text(), QString("old.jpg"));
        QVERIFY(dlg.fillPending());
        QVERIFY(answersEvents(&dlg));
        gate.release();
        dlg.waitForFill();
        QVERIFY(ranOn && ranOn != QThread::currentThread());
        QCOMPARE(dlg.names(0), (QStringList{"p1.jpg", "p2.jpg"}));
        QCOMPARE(dlg.digests(0), (QList<QByteArray>{md5("one"), md5("two")}));
        // Column 5 names the twin on the other side. p2.jpg and x.jpg both contain "two", which
        // can only be found after the entries were hashed, as the stored digest matches nothing in
        // B.
        QCOMPARE(dlg.tableA->item(1, 5)->text(), QString("x.jpg"));
        QCOMPARE(dlg.tableA->item(0, 4)->text(), QString("--"));
    }

    // An archive whose stored names match is listed without reading a
    // member; viewing one reads that member only.
    void archiveMembersReadWhenViewed()
    {
        // 200 MiB, that is 209715200 bytes: large enough for a single read of this member to stand
        // out in the peak memory.
        constexpr qint64 kBig = qint64(200) << 20;
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/a.zip";
        // Packed as c, a, b while the listing is a, b, c, so a row number is not the position in
        // the archive.
        QVERIFY(writeZip(zip, {{"c.jpg", "C"}, {"a.jpg", "A"}}));
        QVERIFY(appendZipZeros(zip, "b.jpg", kBig));
        const QString dirB = tmp.path() + "/b";
        QList<QByteArray> md5B = makeFolder(dirB, {"a.jpg"}, {"A"});
        QStringList namesA{"a.jpg", "b.jpg", "c.jpg"}, namesB{"a.jpg"};
        // The digest of b.jpg is filler. If the member were hashed after all, the comparison of
        // the digests below would fail too.
        const QList<QByteArray> md5A{md5("A"), QByteArray(16, 'b'), md5("C")};
        int a = 1, b = 2;
        // The peak is reset before the baseline is read; a high peak left by an earlier test would
        // otherwise hide the growth measured here.
        QVERIFY(resetPeakMemory());
        const qint64 before = peakMemory();
        QVERIFY(before > 0);
        ViewProbe dlg;
        dlg.setData({&a, &b}, zip, &namesA, &md5A, dirB, &namesB, &md5B);
        dlg.waitForFill();
        QCOMPARE(dlg.names(0), namesA);
        QCOMPARE(dlg.digests(0), md5A);
        // Everything but digits is removed, so that group separators do not matter: 209715200 /
        // 1024 gives 204800.
        QCOMPARE(dlg.tableA->item(1, 2)->text().remove(QRegularExpression("\\D")), QString::number(kBig / 1024)); // KB
        ZipEntry entry;
        // Row 2 is c.jpg, the first entry in the archive. Using the row as an archive index would
        // deliver b.jpg, the large one.
        QCOMPARE(dlg.viewSource(0, 2, &entry), QString("c.jpg"));
        QCOMPARE(entry.strName, QString("c.jpg"));
        QCOMPARE(entry.baData, QByteArray("C"));
        QCOMPARE(dlg.viewSource(0, 0, &entry), QString("a.jpg"));
        QCOMPARE(entry.baData, QByteArray("A"));
        // The limit is 50 MiB, a quarter of b.jpg. It covers listing, filling and both views, so
        // holding the large member in memory at any of these steps breaks it.
        QVERIFY2(peakMemory() - before < kBig / 4, qPrintable(QString::number(peakMemory() - before)));
    }

    void archiveButtons_data()
    {
        QTest::addColumn<QString>("button");
        // Text put into the name field before the click; empty leaves the field as the dialog
        // filled it.
        QTest::addColumn<QString>("typed");
        // A file created beforehand at this relative path, so that the wanted name is already in
        // use; empty creates none.
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("expected"); // relative to the temporary folder; "" = nothing
        // A typed name without a suffix gets .zip appended and stays in the archive's own folder.
        QTest::newRow("apply new") << "renameDirA2Button" << "new" << "" << "P/new.zip";
        // The suffix is recognised regardless of case and is kept as typed, not doubled to
        // new.ZIP.zip.
        QTest::newRow("apply keeps a typed suffix") << "renameDirA2Button" << "new.ZIP" << "" << "P/new.ZIP";
        QTest::newRow("apply unchanged") << "renameDirA2Button" << "x.zip" << "" << "";
        // The parent's name goes between the base name and the suffix: x, then _P, then .zip.
        QTest::newRow("parent at end") << "addDirASButton" << "" << "" << "P/x_P.zip";
        // With x_P.zip in use a counter is added, also before the suffix.
        QTest::newRow("parent at end, taken") << "addDirASButton" << "" << "P/x_P.zip" << "P/x_P(1).zip";
        // The parent's name is taken alone here, without .zip, although side A is an archive.
        QTest::newRow("set parent: bare name") << "setDirAButton" << "" << "" << "P/P";
        // The target is a folder, so A's name is added without its suffix: b and x.zip give b_x.
        QTest::newRow("A name after folder B") << "rnDirBSButton" << "" << "" << "e/b_x";
    }
    void archiveButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        QDir().mkpath(tmp.path() + "/P");
        const QString zip = tmp.path() + "/P/x.zip";
        QVERIFY(makeZip(zip, {"a.jpg"}, {"a"}));
        if (!taken.isEmpty())
            QVERIFY(writeFile(tmp.path() + "/" + taken, "z"));
        const QString dirB = tmp.path() + "/e/b";
        QList<QByteArray> md5B = makeFolder(dirB, {"a.jpg"}, {"a"});
        QStringList namesA{"a.jpg"}, namesB{"a.jpg"};
        QList<QByteArray> md5A = md5B;
        int a = 1, b = 2;
        DlgFileViewBin2 dlg;
        dlg.setData({&a, &b}, zip, &namesA, &md5A, dirB, &namesB, &md5B);
        dlg.waitForFill();
        if (!typed.isEmpty())
            dlg.ui.teditDname2A->setPlainText(typed);
        QSignalSpy spy(&dlg, &FileViewDialog::sig_renameNode);
        // The column holds object names, so these have to match the names of the buttons in the
        // dialog.
        dlg.findChild<QPushButton *>(button)->click();
        if (expected.isEmpty()) {
            QCOMPARE(spy.count(), 0);
            return;
        }
        QCOMPARE(spy.count(), 1);
        // Argument 1 of the signal is the full target path, not just the new name.
        QCOMPARE(spy.at(0).at(1).toString(), tmp.path() + "/" + expected);
    }

    void pathFieldsEscaped()
    {
        QTemporaryDir tmp;
        // Three things that rich text would change if the name were not escaped: a tag, an entity
        // that would turn into a plain ampersand, and two spaces that would collapse into one.
        const QString odd = "a<b>&amp;  c";
        // The parents aa and ab differ while the folders' own names are equal, so one test covers
        // both the emphasised and the plain fields.
        const QString dirA = tmp.path() + "/aa/" + odd;
        const QString dirB = tmp.path() + "/ab/" + odd;
        QStringList names{"a.jpg"};
        QList<QByteArray> md5A = makeFolder(dirA, names, {"a"});
        QList<QByteArray> md5B = makeFolder(dirB, names, {"a"});
        int a = 1, b = 2;
        DlgFileViewBin2 dlg;
        dlg.setData({&a, &b}, dirA, &names, &md5A, dirB, &names, &md5B);
        dlg.waitForFill();
        QCOMPARE(dlg.ui.teditDname2A->toPlainText(), odd);
        QCOMPARE(dlg.ui.teditDpathOrgA->toPlainText(), dirA);
        QCOMPARE(dlg.ui.teditDnamePB->toPlainText(), QString("ab"));
        // the parents differ: emphasised; the own names are equal: plain
        QVERIFY(dlg.ui.teditDnamePA->toHtml().contains("font-weight:700")
                || dlg.ui.teditDnamePA->toHtml().contains("font-weight:600"));
        QVERIFY(!dlg.ui.teditDnameA->toHtml().contains("font-weight:700"));
        QSignalSpy spy(&dlg, &FileViewDialog::sig_renameNode);
        dlg.ui.renameDirA2Button->click(); // unchanged name asks nothing
        QCOMPARE(spy.count(), 0);
        dlg.ui.rnDirBSButton->click(); // raw name of A after B's
        QCOMPARE(spy.count(), 1);
        // The request must carry the name as it is on disk; escaping is for display and must not
        // leak into the path.
        QCOMPARE(spy.at(0).at(1).toString(), dirB + "_" + odd);
    }

    void deleteAB_data()
    {
        QTest::addColumn<int>("button");
        // Matches the values of the ints a and b in the test, so the node that comes back shows
        // which side was meant.
        QTest::addColumn<int>("node"); // 0 = nothing
        QTest::newRow("left asks for A") << int(Qt::LeftButton) << 1;
        QTest::newRow("right asks for B") << int(Qt::RightButton) << 2;
        QTest::newRow("middle does nothing") << int(Qt::MiddleButton) << 0;
    }
    void deleteAB()
    {
        QFETCH(int, button);
        QFETCH(int, node);
        QTemporaryDir tmp;
        QStringList names{"a.jpg"};
        QList<QByteArray> md5A = makeFolder(tmp.path() + "/A", names, {"a"});
        QList<QByteArray> md5B = makeFolder(tmp.path() + "/B", names, {"a"});
        int a = 1, b = 2;
        DlgFileViewBin2 dlg;
        dlg.setData({&a, &b}, tmp.path() + "/A", &names, &md5A, tmp.path() + "/B", &names, &md5B);
        dlg.waitForFill();
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QSignalSpy spy(&dlg, &FileViewDialog::sig_returnDeleteNode);
        // The button handles the mouse itself, and clicked must stay silent. Otherwise code
        // connected to clicked would run besides the choice made by mouse button.
        QSignalSpy clicked(dlg.pDeleteABButton, &QPushButton::clicked);
        QTest::mousePress(dlg.pDeleteABButton, Qt::MouseButton(button));
        QTest::mouseRelease(dlg.pDeleteABButton, Qt::MouseButton(button));
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(spy.count(), node ? 1 : 0);
        if (node) {
            // The signal carries the node as a void pointer; reading the int behind it shows
            // whether A or B was asked for.
            QCOMPARE(*static_cast<int *>(spy.at(0).at(0).value<void *>()), node);
            // After asking, the dialog is disabled, so a second press cannot send another request
            // for the same pair.
            QVERIFY(!dlg.isEnabled());
        }
    }

    void rightClickOnDelABOpensNoMenu()
    {
        DlgFileViewBin2 dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        bool menuOpened = false;
        QTimer timer;
        // An open menu can hold sendEvent in an event loop of its own. The timer still fires
        // there, notes the popup and closes it, so the test can go on.
        connect(&timer, &QTimer::timeout, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                menuOpened = true;
                popup->close();
            }
        });
        timer.start(10);
        const QPoint pos = dlg.pDeleteABButton->geometry().center();
        // The event goes to the dialog with a position over the button, so the dialog has to
        // decide by the position and leave the event unaccepted.
        QContextMenuEvent onButton(QContextMenuEvent::Mouse, pos, dlg.mapToGlobal(pos));
        QApplication::sendEvent(&dlg, &onButton);
        QVERIFY(!onButton.isAccepted());
        QVERIFY(!menuOpened);
        // The counter-check near the bottom left corner: a menu does open there, which proves that
        // the timer would have noticed one over the button.
        const QPoint elsewhere(2, dlg.height() - 2);
        QContextMenuEvent other(QContextMenuEvent::Mouse, elsewhere, dlg.mapToGlobal(elsewhere));
        QApplication::sendEvent(&dlg, &other);
        QVERIFY(menuOpened);
    }

    void thumbnails()
    {
        QTemporaryDir tmp;
        // A real picture is needed, since an icon only appears for bytes that can be decoded.
        QImage red(40, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        {
            // The inner scope ends the buffer before png is used, so the array is complete and no
            // longer being written to.
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            red.save(&buf, "PNG");
        }
        const QString zip = tmp.path() + "/z.zip";
        QVERIFY(makeZip(zip, {"p1.png", "p2.png"}, {png, png}));
        // gone.png is listed for B but never written to the folder, which gives a row without a
        // file behind it.
        QStringList namesA{"p1.png", "p2.png"}, namesB{"q.png", "gone.png"};
        QList<QByteArray> md5A{md5(png), md5(png)};
        QList<QByteArray> md5B = makeFolder(tmp.path() + "/B", {"q.png"}, {png});
        int a = 1, b = 2;
        DlgFileViewBin2 dlg;
        dlg.setData({&a, &b}, zip, &namesA, &md5A, tmp.path() + "/B", &namesB, &md5B);
        dlg.waitForFill();
        dlg.resize(500, 500);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.slotPopupViewThumb(true);
        auto hasIcon = [](QTableWidget *t, int row) {
            return t->item(row, 0) && !t->item(row, 0)->icon().isNull();
        };
        // Icons arrive later through the event loop, so the check is retried until all three are
        // there. Only then does the look at the missing file mean anything.
        QTRY_VERIFY(hasIcon(dlg.tableA, 0) && hasIcon(dlg.tableA, 1) && hasIcon(dlg.tableB, 0));
        QVERIFY(!hasIcon(dlg.tableB, 1)); // a missing file is not asked for
        // Saves a picture of the window when the variable names a folder; the outcome of the test
        // does not depend on it.
        const QString out = qEnvironmentVariable("KIVO_GRAB_DIR");
        if (!out.isEmpty())
            dlg.grab().save(out + "/dlgfileview2.png");
    }

    void noDetail()
    {
        // Has to be set before setData, since the fill depends on it.
        IniMng::instance()->setBool(VIEW_FILE_INFO_DETAIL, false);
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/z.zip";
        QVERIFY(makeZip(zip, {"readme.txt", "p1.jpg"}, {"t", "p"}));
        // The stored names do not match the archive: old.jpg is not in it and readme.txt is
        // missing. With details on, this would lead to a new listing.
        QStringList stored{"p1.jpg", "old.jpg"}, namesB{"p1.jpg"};
        QList<QByteArray> md5A{md5("p"), md5("q")};
        QList<QByteArray> md5B = makeFolder(tmp.path() + "/B", namesB, {"p"});
        int a = 1, b = 2;
        DlgFileViewBin2 dlg;
        dlg.setData({&a, &b}, zip, &stored, &md5A, tmp.path() + "/B", &namesB, &md5B);
        dlg.waitForFill();
        // Restored before the first check of the results, because a failing check leaves the
        // function at once and would keep details off for the tests that follow.
        IniMng::instance()->setBool(VIEW_FILE_INFO_DETAIL, true);
        QCOMPARE(dlg.names(0), stored); // archive not read
        // Without details the size and twin cells are not created at all, so item returns null
        // instead of an empty cell.
        QVERIFY(!dlg.tableA->item(0, 2));
        QVERIFY(!dlg.tableA->item(0, 4));
        QCOMPARE(dlg.ui.lblFileListA->text(), QString("FileListA : 2 file(s)"));
        // the viewer finds the entry by its name
        dlg.slotViewActIndexA(0, 1);
        QVERIFY(DlgImageViewer::instance()->isZipImage(0));
        DlgImageViewer::instance()->hide();
    }
};

QTEST_MAIN(TestGroupFileView)
#include "test_groupfileview.moc"
