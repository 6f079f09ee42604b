// The query list as a user drives it: files dropped on it and chosen in the
// file dialog (only existing image files, each once), removing selected rows
// and all rows, the paths the Search button sends, the Thumb column and its
// pictures, and the window state kept in the settings across hiding and a
// restart.
#include "app/IniMng.h"
#include "dialogs/DlgQuery.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QtTest>

namespace {

// Answers the next modal message box with button and remembers
// "title|text"; when no box comes, nothing is answered.
void answerNextBox(QMessageBox::StandardButton button, QString *seen)
{
    // The click that opens a message box does not return until the box is closed, so the answer
    // has to be queued before that click. The zero timer then fires inside the box's own event
    // loop, when the box is the active modal widget. The string behind seen must live until the
    // timer has fired.
    QTimer::singleShot(0, [button, seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *seen = box->windowTitle() + QLatin1Char('|') + box->text();
        // The texts are read before this click, because it closes the box and lets the blocked
        // caller go on. The button must be one the box really has, since the pointer is used
        // unchecked.
        box->button(button)->click();
    });
}

// "@" stands for the test folder.
QStringList at(const QString &dir, const QStringList &list)
{
    // The list is const, so each entry is copied before replace() changes it in place. With a test
    // folder /tmp/x, "@/sub/d.gif" becomes "/tmp/x/sub/d.gif".
    QStringList out;
    for (const QString &s : list)
        out.append(QString(s).replace(QLatin1Char('@'), dir));
    return out;
}

using Cells = QList<QPair<int, int>>;

} // namespace

// Qt Test runs init() and cleanup() around each test function and each of its data rows, so every
// row works on a new dialog. The files in the test folder are written once by initTestCase() and
// shared, so a test must not change or delete them.
class TestQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAndTable();
    void dropAddsImageFiles_data();
    void dropAddsImageFiles();
    void dropActions_data();
    void dropActions();
    void dragAccepts_data();
    void dragAccepts();
    void addByFileDialog_data();
    void addByFileDialog();
    void dropAndAddGiveOneRow();
    void removeSelected_data();
    void removeSelected();
    void removeWithNothingSelectedWarns();
    void removeAll();
    void searchSendsSelectedRows_data();
    void searchSendsSelectedRows();
    void searchWithNothingSelectedAsks_data();
    void searchWithNothingSelectedAsks();
    void thumbnailSwitch();
    void thumbnailPictures();
    void closeButtonSavesAndHides();
    void stateSurvivesHideAndRestart();
    void stateTextFromSettings_data();
    void stateTextFromSettings();
    void japaneseTexts();

private:
    // Sends one drop event to the dialog and returns after it was handled. The result in accepted
    // is written only when a pointer is given.
    void drop(const QStringList &paths, Qt::DropAction action = Qt::CopyAction, bool *accepted = nullptr);
    // Straight to the dialog's handlers: the application passes drag
    // events only while a drag of its own runs.
    void deliver(QEvent *event) { static_cast<QObject *>(dlg)->event(event); }
    // Goes the user's way through the Add button, with the file dialog replaced by a function that
    // returns the given paths.
    void addAll(const QStringList &paths);
    void selectCells(const Cells &cells);
    // Finds a button by its object name in the form. An unknown name gives a null pointer, and the
    // callers use the result unchecked, so renaming a button in the form means renaming it here.
    QPushButton *button(const char *name) const { return dlg->findChild<QPushButton *>(QLatin1String(name)); }
    void writeImage(const QString &name);

    QTemporaryDir dir;
    QString d;
    // Points to the single instance that DlgQuery keeps. After destroyInstance() it dangles until
    // it is fetched again with instance(), and so does every child widget pointer taken from it.
    DlgQuery *dlg = nullptr;
};

void TestQuery::writeImage(const QString &name)
{
    // The data is PNG whatever the name says, so "b.jpg" and "sub/d.gif" hold PNG too. The size of
    // 8 x 6 and the single colour are what thumbnailPictures() later computes with and compares.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 10));
    QVERIFY(image.save(dir.filePath(name), "PNG"));
}

void TestQuery::initTestCase()
{
    QVERIFY(dir.isValid());
    d = dir.path();
    for (const char *name : {"a.png", "b.jpg", "c.png", "A.png", "sub/d.gif"}) {
        // Only "sub/d.gif" needs this, since saving an image does not create its folder. For the
        // other names the folder is already there.
        QDir(d).mkpath(QFileInfo(dir.filePath(QLatin1String(name))).path());
        writeImage(QLatin1String(name));
    }
    QFile text(dir.filePath("notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // A folder with an image suffix: it exists and its name fits, so only a check for a real file
    // keeps it out of the list.
    QDir(d).mkdir("folder.png");
}

void TestQuery::init()
{
    // The settings are reset before the dialog is made, because the dialog takes its size, column
    // order, widths and Thumb switch from them at that moment. In the other order a test would
    // start with the state left by the one before.
    IniMng::destroy();
    dlg = DlgQuery::instance();
    dlg->askFiles = nullptr;
}

void TestQuery::cleanup()
{
    // Works on the current instance, so tests that destroyed the dialog and made another need no
    // cleanup of their own. The dialog goes before the settings it stores its state in.
    DlgQuery::destroyInstance();
    dlg = nullptr;
    IniMng::destroy();
}

void TestQuery::drop(const QStringList &paths, Qt::DropAction action, bool *accepted)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls.append(p.contains(QLatin1String("://")) ? QUrl(p) : QUrl::fromLocalFile(p));
    mime.setUrls(urls);
    // The proposed action is the one a drag with only that action offers.
    QDropEvent event(QPointF(10, 10), action, &mime, Qt::LeftButton, Qt::NoModifier);
    // The accept flag is cleared first, so that a set flag afterwards can only come from the
    // handling of the event.
    event.ignore();
    deliver(&event);
    if (accepted)
        *accepted = event.isAccepted();
}

void TestQuery::addAll(const QStringList &paths)
{
    // The list is captured by value because the function stays in the dialog after this helper has
    // returned, until another one replaces it or the dialog is destroyed.
    dlg->askFiles = [paths](QWidget *, const QString &, const QString &) { return paths; };
    button("btnAdd")->click();
}

void TestQuery::selectCells(const Cells &cells)
{
    // The cells are selected through the model and not through table items, because a Thumb cell
    // has no item while no picture was loaded. The plain Select flag adds to the selection, so
    // cells are selected one after another in the given order, which the search tests depend on.
    QTableWidget *t = dlg->table();
    t->clearSelection();
    for (const auto &cell : cells)
        t->selectionModel()->select(t->model()->index(cell.first, cell.second), QItemSelectionModel::Select);
}

void TestQuery::formAndTable()
{
    QCOMPARE(dlg->windowTitle(), QString("DlgQuery"));
    QCOMPARE(dlg->size(), QSize(400, 300));
    QVERIFY(!dlg->parent());
    QVERIFY(dlg->acceptDrops());
    QCOMPARE(DlgQuery::instance(), dlg);
    QCOMPARE(button("btnRemove")->toolTip(), QString("Remove Seleted Item"));
    QCOMPARE(button("btnAllRemove")->text(), QString("All Remove"));
    QCOMPARE(button("btnAllRemove")->toolTip(), QString("Remove All Item"));
    QCOMPARE(dlg->findChild<QCheckBox *>("chkThumbnail")->text(), QString("Thumbnail"));
    auto *box = dlg->findChild<QDialogButtonBox *>("buttonBox");
    QCOMPARE(box->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Close));

    QTableWidget *t = dlg->table();
    QCOMPARE(t->columnCount(), 3);
    QStringList headers;
    for (int c = 0; c < 3; ++c)
        headers << t->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, QStringList({"Thumb", "Name", "Path"}));
    QVERIFY(t->isColumnHidden(0));
    QVERIFY(t->horizontalHeader()->sectionsMovable());
    QVERIFY(t->horizontalHeader()->stretchLastSection());
    // Sorting by the table would move rows without moving the dialog's path list, and other tests
    // compare row n with entry n of that list.
    QVERIFY(!t->isSortingEnabled());
    QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);

    drop({d + "/sub/d.gif"});
    QCOMPARE(t->rowCount(), 1);
    QCOMPARE(t->item(0, 1)->text(), QString("d.gif"));
    QCOMPARE(t->item(0, 2)->text(), d + "/sub/d.gif");
    QCOMPARE(t->item(0, 2)->toolTip(), d + "/sub/d.gif");
    // No picture is loaded while the Thumb column is hidden, so its cell has no item at all. Code
    // that walks over selected cells must cope with that, as the rows with column 0 in the remove
    // and search tests check.
    QVERIFY(!t->item(0, 0));
}

void TestQuery::dropAddsImageFiles_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("images in order") << QStringList{"@/b.jpg", "@/a.png"} << QStringList{"@/b.jpg", "@/a.png"};
    QTest::newRow("twice the same") << QStringList{"@/a.png", "@/a.png"} << QStringList{"@/a.png"};
    // "@/sub/../a.png" is reduced to "@/a.png", which is listed already and falls out. "@/./b.jpg"
    // is new and is listed in its reduced form "@/b.jpg".
    QTest::newRow("cleaned before the duplicate check")
        << QStringList{"@/a.png", "@/sub/../a.png", "@/./b.jpg"} << QStringList{"@/a.png", "@/b.jpg"};
    QTest::newRow("letter case makes another file") << QStringList{"@/a.png", "@/A.png"}
                                                    << QStringList{"@/a.png", "@/A.png"};
    QTest::newRow("no text file") << QStringList{"@/notes.txt", "@/c.png"} << QStringList{"@/c.png"};
    QTest::newRow("no folder, even one named like an image") << QStringList{"@/sub", "@/folder.png"}
                                                             << QStringList{};
    QTest::newRow("no missing file") << QStringList{"@/gone.png", "@/a.png"} << QStringList{"@/a.png"};
    QTest::newRow("no remote url") << QStringList{"http://example.com/a.png", "@/b.jpg"}
                                   << QStringList{"@/b.jpg"};
}

void TestQuery::dropAddsImageFiles()
{
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, listed);
    drop(at(d, dropped));
    QCOMPARE(dlg->paths(), at(d, listed));
    QTableWidget *t = dlg->table();
    QCOMPARE(t->rowCount(), listed.size());
    // The path list and the table are filled side by side, so equal counts are not enough: each
    // row must show the path at the same index.
    for (int row = 0; row < t->rowCount(); ++row)
        QCOMPARE(t->item(row, 2)->text(), dlg->paths().at(row));
}

void TestQuery::dropActions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("added");
    QTest::newRow("copy") << int(Qt::CopyAction) << true;
    QTest::newRow("move") << int(Qt::MoveAction) << true;
    // A refused action must do both: leave the event unaccepted and add nothing. That is why one
    // column serves for both comparisons.
    QTest::newRow("link") << int(Qt::LinkAction) << false;
}

void TestQuery::dropActions()
{
    QFETCH(int, action);
    QFETCH(bool, added);
    bool accepted = false;
    drop({d + "/a.png"}, Qt::DropAction(action), &accepted);
    QCOMPARE(accepted, added);
    QCOMPARE(dlg->paths().size(), added ? 1 : 0);
}

void TestQuery::dragAccepts_data()
{
    QTest::addColumn<bool>("urls");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("files, copy") << true << int(Qt::CopyAction) << true;
    QTest::newRow("files, move") << true << int(Qt::MoveAction) << true;
    QTest::newRow("files, link") << true << int(Qt::LinkAction) << false;
    QTest::newRow("text, copy") << false << int(Qt::CopyAction) << false;
}

void TestQuery::dragAccepts()
{
    QFETCH(bool, urls);
    QFETCH(int, action);
    QFETCH(bool, accepted);
    QMimeData mime;
    // The text names an image but carries no URL, so a name alone must not make the drag
    // acceptable.
    if (urls)
        mime.setUrls({QUrl::fromLocalFile(d + "/a.png")});
    else
        mime.setText("a.png");
    QDragEnterEvent enter(QPoint(5, 5), Qt::DropAction(action), &mime, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    deliver(&enter);
    QCOMPARE(enter.isAccepted(), accepted);
    // The move event is judged separately from the enter event. If only one of them were accepted,
    // the user could not complete the drop.
    QDragMoveEvent move(QPoint(5, 5), Qt::DropAction(action), &mime, Qt::LeftButton, Qt::NoModifier);
    move.ignore();
    deliver(&move);
    QCOMPARE(move.isAccepted(), accepted);
    // Dragging over the dialog must not list anything; only the drop does.
    QVERIFY(dlg->paths().isEmpty());
}

void TestQuery::addByFileDialog_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("in the order chosen") << QStringList{"@/c.png", "@/a.png"} << QStringList{"@/c.png", "@/a.png"};
    // The repeated path keeps its first place: a, b, a gives a, b.
    QTest::newRow("a listed one again") << QStringList{"@/a.png", "@/b.jpg", "@/a.png"}
                                        << QStringList{"@/a.png", "@/b.jpg"};
    QTest::newRow("no other file (the All filter)") << QStringList{"@/notes.txt"} << QStringList{};
    // An empty list is also what Qt's file dialog returns when the user cancels.
    QTest::newRow("nothing chosen") << QStringList{} << QStringList{};
}

void TestQuery::addByFileDialog()
{
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, listed);
    QString caption, filter;
    const QStringList answer = at(d, chosen);
    // The locals are captured by reference, which holds because the function is called only during
    // the click below.
    dlg->askFiles = [&](QWidget *parent, const QString &c, const QString &f) {
        caption = c;
        filter = f;
        // With a wrong parent the answer is empty, so the mistake shows up as missing files in the
        // rows that expect some.
        return parent == dlg ? answer : QStringList();
    };
    button("btnAdd")->click();
    QCOMPARE(caption, QString("Select Query File"));
    QCOMPARE(filter, QString("Images (*.jpg *.jpeg *.png *.gif *.bmp);;All (*.*)"));
    QCOMPARE(dlg->paths(), at(d, listed));
    QCOMPARE(dlg->table()->rowCount(), listed.size());
}

void TestQuery::dropAndAddGiveOneRow()
{
    // All three steps go against one list: the drop adds a, the file dialog adds only b, and the
    // last drop finds b already there.
    drop({d + "/a.png"});
    addAll({d + "/a.png", d + "/b.jpg"});
    drop({d + "/b.jpg"});
    QCOMPARE(dlg->paths(), QStringList({d + "/a.png", d + "/b.jpg"}));
    QCOMPARE(dlg->table()->rowCount(), 2);
}

void TestQuery::removeSelected_data()
{
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("the middle row by its path") << Cells{{1, 2}} << QStringList{"@/a.png", "@/c.png"};
    QTest::newRow("two cells of one row") << Cells{{0, 1}, {0, 2}} << QStringList{"@/b.jpg", "@/c.png"};
    // The cells are selected last row first. If rows were removed one by one from the top,
    // removing row 0 would move c from row 2 to row 1, and the second removal would miss it. Only
    // b may remain.
    QTest::newRow("first and last") << Cells{{2, 1}, {0, 2}} << QStringList{"@/b.jpg"};
    QTest::newRow("the empty thumb cell") << Cells{{2, 0}} << QStringList{"@/a.png", "@/b.jpg"};
}

void TestQuery::removeSelected()
{
    QFETCH(Cells, cells);
    QFETCH(QStringList, left);
    addAll(at(d, {"@/a.png", "@/b.jpg", "@/c.png"}));
    selectCells(cells);
    button("btnRemove")->click();
    QCOMPARE(dlg->paths(), at(d, left));
    QTableWidget *t = dlg->table();
    QCOMPARE(t->rowCount(), left.size());
    for (int row = 0; row < t->rowCount(); ++row) {
        QCOMPARE(t->item(row, 2)->text(), dlg->paths().at(row));
        QCOMPARE(t->item(row, 1)->text(), QFileInfo(dlg->paths().at(row)).fileName());
    }
}

void TestQuery::removeWithNothingSelectedWarns()
{
    addAll({d + "/a.png"});
    dlg->table()->clearSelection();
    QString seen;
    answerNextBox(QMessageBox::Ok, &seen);
    button("btnRemove")->click();
    QCOMPARE(seen, QString("Warning|No selected table row/cell"));
    QCOMPARE(dlg->paths(), QStringList({d + "/a.png"}));
    QCOMPARE(dlg->table()->rowCount(), 1);
}

void TestQuery::removeAll()
{
    QString seen;
    // Used here as a probe: on an empty list no box is expected. If one came, it would be answered
    // and leave its text in seen.
    answerNextBox(QMessageBox::Ok, &seen);
    button("btnAllRemove")->click();
    // Lets the queued timer run now. Otherwise seen would be checked before the probe had looked,
    // and the timer would still be pending in the steps below.
    QCoreApplication::processEvents();
    QVERIFY(seen.isEmpty());

    addAll(at(d, {"@/a.png", "@/b.jpg", "@/c.png"}));
    button("btnAllRemove")->click();
    QVERIFY(dlg->paths().isEmpty());
    QCOMPARE(dlg->table()->rowCount(), 0);
    // The list takes the same files again afterwards.
    addAll({d + "/b.jpg"});
    QCOMPARE(dlg->paths(), QStringList({d + "/b.jpg"}));
}

void TestQuery::searchSendsSelectedRows_data()
{
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("three cells of one row and one of another")
        << Cells{{0, 0}, {0, 1}, {0, 2}, {2, 1}} << QStringList{"@/a.png", "@/c.png"};
    // The paths follow the order of selection and not the order of rows: row 2 was selected first,
    // so c comes before b.
    QTest::newRow("in the order selected") << Cells{{2, 2}, {1, 1}} << QStringList{"@/c.png", "@/b.jpg"};
    QTest::newRow("one cell") << Cells{{1, 2}} << QStringList{"@/b.jpg"};
}

void TestQuery::searchSendsSelectedRows()
{
    QFETCH(Cells, cells);
    QFETCH(QStringList, sent);
    addAll(at(d, {"@/a.png", "@/b.jpg", "@/c.png"}));
    selectCells(cells);
    QSignalSpy spy(dlg, &DlgQuery::sig_search);
    button("btnSearch")->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toStringList(), at(d, sent));
}

void TestQuery::searchWithNothingSelectedAsks_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("emitted");
    QTest::newRow("OK sends all") << QStringList{"@/a.png", "@/b.jpg"} << int(QMessageBox::Ok) << 1;
    QTest::newRow("Cancel sends nothing") << QStringList{"@/a.png"} << int(QMessageBox::Cancel) << 0;
    // The signal is sent even without a single path, so whoever receives it must expect an empty
    // list.
    QTest::newRow("OK on an empty list sends an empty list") << QStringList{} << int(QMessageBox::Ok) << 1;
}

void TestQuery::searchWithNothingSelectedAsks()
{
    QFETCH(QStringList, listed);
    QFETCH(int, answer);
    QFETCH(int, emitted);
    addAll(at(d, listed));
    dlg->table()->clearSelection();
    QSignalSpy spy(dlg, &DlgQuery::sig_search);
    QString seen;
    bool okDefault = false, cancelOnEscape = false;
    // Like answerNextBox(), but it also reads which buttons Enter and Escape press, and that has
    // to happen while the box still exists.
    QTimer::singleShot(0, [&, answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = box->windowTitle() + QLatin1Char('|') + box->text();
        okDefault = box->defaultButton() == box->button(QMessageBox::Ok);
        cancelOnEscape = box->escapeButton() == box->button(QMessageBox::Cancel);
        box->button(QMessageBox::StandardButton(answer))->click();
    });
    button("btnSearch")->click();
    QCOMPARE(seen, QString("Select All ?|No selected table row/cell.\nDose select all item ?"));
    QVERIFY(okDefault);
    QVERIFY(cancelOnEscape);
    QCOMPARE(spy.size(), emitted);
    // The recorded signal is read only when one is expected, since the spy is empty after Cancel.
    if (emitted)
        QCOMPARE(spy.at(0).at(0).toStringList(), at(d, listed));
}

void TestQuery::thumbnailSwitch()
{
    auto *box = dlg->findChild<QCheckBox *>("chkThumbnail");
    QVERIFY(!box->isChecked());
    box->setChecked(true);
    QVERIFY(IniMng::getBool(DLG_QUERY_THUMB));
    QVERIFY(!dlg->table()->isColumnHidden(0));
    box->setChecked(false);
    QVERIFY(!IniMng::getBool(DLG_QUERY_THUMB));
    QVERIFY(dlg->table()->isColumnHidden(0));

    // The next start shows the column as stored.
    box->setChecked(true);
    // This deletes the check box that box points to, so it is looked up again in the new dialog.
    // The settings object stays, and it carries the switch over.
    DlgQuery::destroyInstance();
    dlg = DlgQuery::instance();
    QVERIFY(dlg->findChild<QCheckBox *>("chkThumbnail")->isChecked());
    QVERIFY(!dlg->table()->isColumnHidden(0));
    dlg->findChild<QCheckBox *>("chkThumbnail")->setChecked(false);
    DlgQuery::destroyInstance();
    dlg = DlgQuery::instance();
    QVERIFY(!dlg->findChild<QCheckBox *>("chkThumbnail")->isChecked());
    QVERIFY(dlg->table()->isColumnHidden(0));
}

void TestQuery::thumbnailPictures()
{
    IniMng::instance()->setInt(VIEW_THUMBNAIL_SIZE_W, 128);
    IniMng::instance()->setInt(VIEW_THUMBNAIL_SIZE_H, 128);
    addAll(at(d, {"@/a.png", "@/b.jpg"}));
    QVERIFY(!dlg->table()->item(0, 0));
    dlg->findChild<QCheckBox *>("chkThumbnail")->setChecked(true);
    QTableWidget *t = dlg->table();
    // The pictures arrive later through the event loop, so the test waits until both cells have an
    // item.
    QTRY_VERIFY(t->item(0, 0) && t->item(1, 0));
    const QPixmap picture = t->item(0, 0)->data(Qt::DecorationRole).value<QPixmap>();
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() <= IniMng::getInt(VIEW_THUMBNAIL_SIZE_W));
    // The image has one colour, so scaling cannot change the corner pixel. Its 8 x 6 grows to the
    // full width of 128, and 128 * 6 / 8 gives the height of 96.
    QCOMPARE(picture.toImage().pixelColor(0, 0), QColor(200, 40, 10));
    // The column and the rows make room for the whole picture.
    QCOMPARE(picture.size(), QSize(128, 96));
    QVERIFY(t->columnWidth(0) >= 128);
    QVERIFY(t->rowHeight(0) >= 96);
    // A row added while the column is shown gets its picture too, in its own row.
    addAll({d + "/c.png"});
    QTRY_VERIFY(t->item(2, 0));
    QCOMPARE(t->item(2, 2)->text(), d + "/c.png");
    // Removing a row keeps the pictures with their rows.
    selectCells(Cells{{0, 2}});
    button("btnRemove")->click();
    // Checked without waiting, so the items must have moved up with their rows; pictures loaded
    // anew would not be there yet.
    QVERIFY(t->item(0, 0) && t->item(1, 0));
    QCOMPARE(t->item(0, 2)->text(), d + "/b.jpg");
}

void TestQuery::closeButtonSavesAndHides()
{
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    dlg->resize(420, 330);
    dlg->table()->setColumnWidth(1, 77);
    auto *box = dlg->findChild<QDialogButtonBox *>("buttonBox");
    box->button(QDialogButtonBox::Close)->click();
    QVERIFY(!dlg->isVisible());
    QCOMPARE(IniMng::getInt(DLG_QUERY_W), 420);
    QCOMPARE(IniMng::getInt(DLG_QUERY_H), 330);
    // The part before "//" gives the visual place of each column, the part after it the widths,
    // both in logical column order. The hidden Thumb column counts 0. The Path column stretches
    // with the window, so its width is left out of the comparison.
    QVERIFY(IniMng::getString(DLG_QUERY_TABLE_STATE).startsWith("0,1,2//0,77,"));
}

void TestQuery::stateSurvivesHideAndRestart()
{
    addAll({d + "/a.png"});
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    dlg->resize(450, 320);
    dlg->move(60, 70);
    QHeaderView *header = dlg->table()->horizontalHeader();
    dlg->findChild<QCheckBox *>("chkThumbnail")->setChecked(true);
    header->moveSection(header->visualIndex(1), 0); // Name first
    dlg->table()->setColumnWidth(0, 44);
    dlg->table()->setColumnWidth(1, 90);
    dlg->hide();
    const QString saved = IniMng::getString(DLG_QUERY_TABLE_STATE);
    QVERIFY2(saved.startsWith("1,0,2//44,90,"), qPrintable(saved));
    QCOMPARE(IniMng::getInt(DLG_QUERY_W), 450);
    QCOMPARE(IniMng::getInt(DLG_QUERY_H), 320);
    // The position is taken from the settings and not expected to be 60, 70, because the window
    // system may place the window elsewhere.
    const int x = IniMng::getInt(DLG_QUERY_X), y = IniMng::getInt(DLG_QUERY_Y);

    // Changes while hidden are undone by the next showing; the list stays.
    header->moveSection(header->visualIndex(0), 2);
    dlg->table()->setColumnWidth(1, 150);
    dlg->show();
    QCOMPARE(header->visualIndex(1), 0);
    QCOMPARE(header->visualIndex(0), 1);
    QCOMPARE(dlg->table()->columnWidth(1), 90);
    QCOMPARE(dlg->paths(), QStringList({d + "/a.png"}));
    // Hiding stores the state, so the new dialog below starts from the restored layout and not
    // from the changes made while hidden.
    dlg->hide();

    // A restart: a new dialog from the same settings.
    DlgQuery::destroyInstance();
    dlg = DlgQuery::instance();
    header = dlg->table()->horizontalHeader();
    QCOMPARE(header->visualIndex(1), 0);
    QCOMPARE(header->visualIndex(2), 2);
    QCOMPARE(dlg->table()->columnWidth(0), 44);
    QCOMPARE(dlg->table()->columnWidth(1), 90);
    QCOMPARE(dlg->size(), QSize(450, 320));
    QCOMPARE(dlg->pos(), QPoint(x, y));
    // The listed files are not part of the stored state, unlike size, position and columns.
    QVERIFY(dlg->paths().isEmpty());
}

void TestQuery::stateTextFromSettings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QList<int>>("widths"); // -1: the default width
    QTest::newRow("order and widths") << "2,0,1//50,60,70" << QList<int>{2, 0, 1} << QList<int>{50, 60, 70};
    // The order reads as 1, 0, 0. Moving columns 0, 1 and 2 in turn to these places gives first 1
    // 0 2, then no change, then 2 1 0 from left to right, so column 0 ends at place 2 and column 2
    // at place 0.
    QTest::newRow("missing order entries count 0")
        << "1//50,60" << QList<int>{2, 1, 0} << QList<int>{50, 60, -1};
    QTest::newRow("no widths part") << "0,2,1" << QList<int>{0, 2, 1} << QList<int>{-1, -1, -1};
    QTest::newRow("not numbers leave the width") << "0,1,2//x,y,z" << QList<int>{0, 1, 2}
                                                 << QList<int>{-1, -1, -1};
    // Saved while the Thumb column was hidden: shown later, it has a width.
    QTest::newRow("a hidden column's zero width") << "0,1,2//0,80,100" << QList<int>{0, 1, 2}
                                                  << QList<int>{-1, 80, -1};
}

void TestQuery::stateTextFromSettings()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, widths);
    // The dialog made by init() has already read the settings, so it is destroyed before the text
    // is stored, and a new one reads it.
    DlgQuery::destroyInstance();
    IniMng::instance()->setString(DLG_QUERY_TABLE_STATE, text);
    IniMng::instance()->setBool(DLG_QUERY_THUMB, false);
    dlg = DlgQuery::instance();
    QHeaderView *header = dlg->table()->horizontalHeader();
    for (int c = 0; c < 3; ++c)
        QCOMPARE(header->visualIndex(c), order.at(c));
    dlg->findChild<QCheckBox *>("chkThumbnail")->setChecked(true);
    // The last visual column stretches; the others have the stored width.
    for (int c = 0; c < 3; ++c) {
        // For "1//50,60" this skips column 0, which ends up last, so its 50 is not compared.
        // Column 1 must have 60, and column 2 the default width.
        if (header->visualIndex(c) == 2)
            continue;
        const int expected = widths.at(c) < 0 ? header->defaultSectionSize() : widths.at(c);
        QCOMPARE(dlg->table()->columnWidth(c), expected);
    }
}

// Both contexts, the form's and the dialog's own, are in the translation.
void TestQuery::japaneseTexts()
{
    const QString qm = QFileInfo(qEnvironmentVariable("KIVO_BIN")).dir().filePath("kivo_ja.qm");
    if (!QFile::exists(qm))
        QSKIP("the program's translations are not built next to it");
    // The dialog takes its texts when it is made, so the one from init() has to go and a new one
    // be made with the translator installed.
    DlgQuery::destroyInstance();
    QTranslator translator;
    QVERIFY(translator.load(qm));
    QCoreApplication::installTranslator(&translator);
    dlg = DlgQuery::instance();
    QString seen;
    answerNextBox(QMessageBox::Ok, &seen);
    button("btnRemove")->click();
    // The texts compared below are already stored in the widgets and in seen, so they no longer
    // need the translator.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(button("btnAllRemove")->text(), QString::fromUtf8("全て削除"));
    QCOMPARE(dlg->table()->horizontalHeaderItem(2)->text(), QString::fromUtf8("パス"));
    QCOMPARE(seen, QString::fromUtf8("警告|表の行/セルが選択されていません"));
}

// Creates the QApplication that widgets need and runs the tests. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestQuery)
#include "test_query.moc"
