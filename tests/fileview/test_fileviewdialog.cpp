// The byte folder file view as a user drives it: the form, the marks of a
// fill, and every edit leaving as one request (a stub receiver records the
// signals); typed names are checked before anything is asked for.
#include "FileViewFixture.h"

#include "app/IniMng.h"
#include "dialogs/DlgImageViewer.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/DlgFileRenameDetailBase.h"
#include "fileview/DlgFileViewBinDirFull.h"
#include "support/StandInFile.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace fileviewtest;

namespace {

// Two real folders with the names, digests and node addresses a fill needs. fill() hands the
// dialog pointers to these members, so the tests declare the Pair before the dialog and it is
// destroyed after it.
struct Pair
{
    QTemporaryDir tmp;
    QString dirA, dirB;
    QStringList namesA, namesB;
    QList<QByteArray> md5A, md5B;
    // Only the addresses matter: they serve as the node handles that the tests look for in the
    // signals.
    int nodeA = 1, nodeB = 2;

    Pair(const QString &a, const QStringList &na, const QList<QByteArray> &ca, const QString &b,
         const QStringList &nb, const QList<QByteArray> &cb)
    {
        dirA = tmp.path() + "/" + a;
        dirB = tmp.path() + "/" + b;
        // makeFolder() creates a folder only as a side effect of writing a file, so a side with no
        // names would otherwise have no folder.
        QDir().mkpath(dirA);
        QDir().mkpath(dirB);
        namesA = na;
        namesB = nb;
        // The digests are those of the contents given, in the order of the names, so equal
        // contents on both sides make twins.
        md5A = makeFolder(dirA, na, ca);
        md5B = makeFolder(dirB, nb, cb);
    }
    QList<void *> nodes() { return {&nodeA, &nodeB}; }
    void fill(DlgFileViewBinDirFull &dlg) { dlg.setData(nodes(), dirA, &namesA, &md5A, dirB, &namesB, &md5B); }
};

// Null when the cell has no item, so a test that expects an empty cell must check before using the
// result.
QTableWidgetItem *cell(QTableWidget *t, int row, int col) { return t->item(row, col); }

} // namespace

// Qt Test runs the slots in the order declared, and they share the settings of IniMng and the one
// image viewer. A slot that changes either affects the ones after it unless it puts things back.
class TestFileViewDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { IniMng::instance(); }
    // Done here, while the application object still exists, because a widget must not outlive it.
    void cleanupTestCase() { DlgImageViewer::destroyInstance(); }

    void form()
    {
        DlgFileViewBinDirFull dlg;
        QCOMPARE(dlg.objectName(), QString("DlgFileViewBase"));
        QCOMPARE(dlg.windowTitle(), QString("DlgFileView"));
        QVERIFY(dlg.windowFlags() & Qt::Tool);
        // isHidden() and not isVisible(): the dialog is not shown here, so isVisible() would be
        // false for every child.
        QVERIFY(dlg.ui.dialogButton->isHidden());
        QVERIFY(!dlg.findChild<QTableWidget *>("tableFnameA"));
        QCOMPARE(dlg.tableA->columnCount(), 6);
        QCOMPARE(dlg.tableA->horizontalHeaderItem(5)->text(), QString("Another"));
        QVERIFY(dlg.ui.editDpathOrgA->isReadOnly());
        QVERIFY(!dlg.ui.editDname2A->isReadOnly());
        QCOMPARE(dlg.ui.addDirAEButton->toolTip(), QString("insert parent dir-name at start"));
        QCOMPARE(dlg.ui.rnDirASButton->toolTip(), QString("insert DirB name at end (B2A)"));
        QCOMPARE(dlg.ui.btnEdgeLvUp->toolTip(), QString("Edge Level Up"));
        QCOMPARE(dlg.ui.moveFileLeft->toolTip(), QString("move file other folder"));
        QStringList menu;
        for (QAction *a : dlg.tableA->menuPopup->actions())
            menu << a->text();
        // The empty texts are the separators of the menu.
        QCOMPARE(menu, (QStringList{"View", "", "Rename ...", "Delete", "", "ReNumber ..."}));
    }

    void fillMarks()
    {
        // x007.jpg shares its content "1" with both files of B, while notes.txt and x008.jpg have
        // no twin. This gives one left file against two right ones, and two rows found on the left
        // only.
        Pair p("x/A", {"notes.txt", "x007.jpg", "x008.jpg"}, {"n", "1", "2"}, "y/B",
               {"b1.jpg", "b2.jpg"}, {"1", "1"});
        DlgFileViewBinDirFull dlg;
        p.fill(dlg);
        QTableWidgetItem *notes = cell(dlg.tableA, 0, 1);
        QCOMPARE(notes->background().color(), QColor("#556b2f"));
        QCOMPARE(notes->foreground().color(), QColor("#ffffff"));
        QCOMPARE(notes->toolTip(), QString("Not sequence number"));
        QCOMPARE(cell(dlg.tableA, 1, 1)->background().color(), QColor("#00ffff"));
        QCOMPARE(cell(dlg.tableA, 1, 1)->toolTip(), QString("Sequence number start 7"));
        // 8 follows 7, so only the first file of the run carries the sequence mark.
        QVERIFY(cell(dlg.tableA, 2, 1)->toolTip().isEmpty());
        // the digest of x007.jpg twice in B
        QCOMPARE(cell(dlg.tableA, 1, 4)->toolTip(), QString("Left : Right = 1 : 2"));
        QCOMPARE(cell(dlg.tableA, 1, 4)->background().color(), QColor("#8a2be2"));
        // Of the two equal files the first one is named, while both rows of B name x007.jpg.
        QCOMPARE(cell(dlg.tableA, 1, 5)->text(), QString("b1.jpg"));
        QCOMPARE(cell(dlg.tableB, 1, 4)->toolTip(), QString("Left : Right = 1 : 2"));
        QCOMPARE(cell(dlg.tableB, 1, 5)->text(), QString("x007.jpg"));
        QCOMPARE(cell(dlg.tableA, 2, 4)->text(), QString("--"));
        QCOMPARE(cell(dlg.tableA, 2, 4)->toolTip(), QString("Exist only left side"));
        // The cell shows KB and gives 1 for a file of a single byte; the label below counts the
        // exact bytes.
        QCOMPARE(cell(dlg.tableA, 0, 2)->text(), QString("1"));
        QCOMPARE(dlg.ui.lblFileListA->text(), QString("FileListA : 3 file(s), 3 byte"));
        QCOMPARE(dlg.ui.lblFileListB->text(), QString("FileListB : 2 file(s), 2 byte"));
        QCOMPARE(dlg.ui.lblFileListA->palette().color(QPalette::Window), QColor("#ff8080"));
        QCOMPARE(dlg.ui.editDpathOrgA->text(), p.dirA);
        // The parent's name and the folder's own name stand in separate fields: x/A is split into
        // x and A.
        QCOMPARE(dlg.ui.editDnamePA->text(), QString("x"));
        QCOMPARE(dlg.ui.editDname2B->text(), QString("B"));
        QCOMPARE(dlg.ui.editDnameA->palette().color(QPalette::Base), QColor("#ffff80"));
    }

    // A twin that is the same file (a link to it, a second hard link) is
    // said to be one; a real copy is a twin as ever.
    void twinThatIsTheSameFileSaysSo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("simV");
        QTest::newRow("symbolic link") << "link" << "same file";
        QTest::newRow("hard link") << "hard" << "same file";
        QTest::newRow("real copy") << "copy" << "1";
    }

    void twinThatIsTheSameFileSaysSo()
    {
        QFETCH(QString, how);
        QFETCH(QString, simV);
        Pair p("A", {"p1.jpg", "p2.jpg"}, {"1", "2"}, "B", {"p1.jpg", "q.jpg"}, {"1", "q"});
        const QString original = p.dirA + "/p1.jpg";
        const QString twin = p.dirB + "/p1.jpg";
        if (how != "copy") {
            // The name must be free before a link can take it. The digest taken from the copy
            // stays right, because the linked file holds the same content "1".
            QVERIFY(QFile::remove(twin));
            QVERIFY(how == "link" ? QFile::link(original, twin)
                                  : ::link(QFile::encodeName(original).constData(),
                                           QFile::encodeName(twin).constData()) == 0);
        }
        DlgFileViewBinDirFull dlg;
        p.fill(dlg);
        // Both tables are checked, since the note has to appear on either side; the second rows
        // differ in content and stay unpaired.
        for (QTableWidget *t : {dlg.tableA, dlg.tableB}) {
            QCOMPARE(cell(t, 0, 4)->text(), simV);
            QCOMPARE(cell(t, 0, 5)->text(), QString("p1.jpg"));
            QCOMPARE(cell(t, 1, 4)->text(), QString("--"));
        }
    }

    // A stand-in row names no file: like a missing file's, it shows no size
    // and no date (not those of the real file its name would be encoded
    // into), and adds nothing to the folder's byte total.
    void standInRowShowsNoFacts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("size"); // in KB, at least 1 for a file that is there
        QTest::addColumn<bool>("date");
        QTest::newRow("stand-in") << 0 << "" << false;
        // 5000 bytes are 4.88 KB and show as 4, so the value is cut and not rounded.
        QTest::newRow("the real file beside it") << 1 << "4" << true;
        QTest::newRow("missing file") << 2 << "" << false;
    }
    void standInRowShowsNoFacts()
    {
        QFETCH(int, row);
        QFETCH(QString, size);
        QFETCH(bool, date);
        // Side A starts empty because its names are known only once StandInFile has made its
        // files.
        Pair p("x/A", {}, {}, "y/B", {"b1.jpg"}, {"1"});
        const StandInFile odd(p.dirA, ".jpg", QByteArray(5000, 'r'), QByteArray(3000, 's'));
        QVERIFY(odd.isValid());
        p.namesA = {QFileInfo(odd.standInPath).fileName(), QFileInfo(odd.realPath).fileName(), "gone.jpg"};
        // Made-up digests, different from each other and from B's, so that no row pairs.
        p.md5A = {"s", "r", "g"};
        DlgFileViewBinDirFull dlg;
        p.fill(dlg);
        QCOMPARE(dlg.tableA->rowCount(), 3);
        // A cell left empty may have no item at all.
        auto text = [&](int col) {
            const QTableWidgetItem *c = cell(dlg.tableA, row, col);
            return c ? c->text() : QString();
        };
        QCOMPARE(text(FileViewDialog::ColSize), size);
        QCOMPARE(!text(FileViewDialog::ColDate).isEmpty(), date);
        // Three rows are counted but only the 5000 bytes of the real file; adding the 3000 as well
        // would show 8,000.
        QCOMPARE(dlg.ui.lblFileListA->text(), QString("FileListA : 3 file(s), 5,000 byte"));
    }

    void folderButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typedA");
        QTest::addColumn<QString>("taken");
        // Which node the request must name: 1 is A, 2 is B. 0 means that nothing is sent, -1 that
        // the edit is refused.
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("expected"); // relative to the temporary folder; "" = nothing
        // A is photos/Trip/001 and B is x/set2, so putting the parent's name at the start of A
        // gives Trip + "_" + 001.
        QTest::newRow("parent at start") << "addDirAEButton" << "" << "" << 1 << "photos/Trip/Trip_001";
        QTest::newRow("parent at start, taken")
            << "addDirAEButton" << "" << "photos/Trip/Trip_001" << 1 << "photos/Trip/Trip_001(1)";
        QTest::newRow("set parent") << "setDirAButton" << "" << "" << 1 << "photos/Trip/Trip";
        QTest::newRow("parent at end") << "addDirASButton" << "" << "" << 1 << "photos/Trip/001_Trip";
        // The text typed into A's field is used, not the name of A's folder on disk: Tokyo goes in
        // front of set2.
        QTest::newRow("A name before B") << "rnDirBEButton" << "Tokyo" << "" << 2 << "x/Tokyo_set2";
        QTest::newRow("A name after B") << "rnDirBSButton" << "Tokyo" << "" << 2 << "x/set2_Tokyo";
        QTest::newRow("B name after A") << "rnDirASButton" << "" << "" << 1 << "photos/Trip/001_set2";
        QTest::newRow("apply typed") << "renameDirA2Button" << "new" << "" << 1 << "photos/Trip/new";
        QTest::newRow("apply unchanged") << "renameDirA2Button" << "001" << "" << 0 << "";
        QTest::newRow("apply emptied is refused") << "renameDirA2Button" << "  " << "" << -1 << "";
        QTest::newRow("apply with a slash is refused") << "renameDirA2Button" << "../up" << "" << -1 << "";
        QTest::newRow("apply dot-dot is refused") << "renameDirA2Button" << ".." << "" << -1 << "";
        QTest::newRow("rn with a slash is refused") << "rnDirBEButton" << "a/b" << "" << -1 << "";
        // Only the parent changes: A keeps its name 001 and goes into B's parent x.
        QTest::newRow("move A next to B") << "moveDirRight" << "" << "" << 1 << "x/001";
        QTest::newRow("move B next to A") << "moveDirLeft" << "" << "" << 2 << "photos/Trip/set2";
    }
    void folderButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, typedA);
        QFETCH(QString, taken);
        QFETCH(int, node);
        QFETCH(QString, expected);
        Pair p("photos/Trip/001", {"a.jpg"}, {"a"}, "x/set2", {"a.jpg"}, {"a"});
        // Occupies the target name, so the dialog has to find the free one with "(1)" added.
        if (!taken.isEmpty())
            QDir().mkpath(p.tmp.path() + "/" + taken);
        DlgFileViewBinDirFull dlg;
        p.fill(dlg);
        // Without typed text the field keeps what the fill put there, which is 001.
        if (!typedA.isEmpty())
            dlg.ui.editDname2A->setText(typedA);
        QSignalSpy rename(&dlg, &FileViewDialog::sig_renameNode);
        QSignalSpy refused(&dlg, &FileViewDialog::sig_editRefused);
        dlg.findChild<QPushButton *>(button)->click();
        // A refusal and an unchanged name both send no rename; they differ in sig_editRefused,
        // sent once for the first and not at all for the second.
        if (node <= 0) {
            QCOMPARE(rename.count(), 0);
            QCOMPARE(refused.count(), node < 0 ? 1 : 0);
            if (node == 0)
                QCOMPARE(dlg.ui.editDname2A->text(), QString("001"));
            // Nothing was recorded, so rename.at(0) below must not be reached.
            return;
        }
        QCOMPARE(rename.count(), 1);
        QCOMPARE(rename.at(0).at(0).value<void *>(), node == 1 ? (void *)&p.nodeA : (void *)&p.nodeB);
        QCOMPARE(rename.at(0).at(1).toString(), p.tmp.path() + "/" + expected);
    }

    // The folder name has a blank at each end and two in the middle. If the dialog trimmed or
    // simplified it before comparing, an untouched field would look like a rename.
    void applyKeepsBlanksOfAnUnchangedName()
    {
        Pair p("p/ two  blanks ", {"a.jpg"}, {"a"}, "p/B", {"a.jpg"}, {"a"});
        DlgFileViewBinDirFull dlg;
        p.fill(dlg);
        QCOMPARE(dlg.ui.editDname2A->text(), QString(" two  blanks "));
        QSignalSpy rename(&dlg, &FileViewDialog::sig_renameNode);
        dlg.ui.renameDirA2Button->click();
        QCOMPARE(rename.count(), 0);
        dlg.ui.rnDirBSButton->click(); // the raw name goes across
        QCOMPARE(rename.count(), 1);
        QCOMPARE(rename.at(0).at(1).toString(), p.dirB + "_ two  blanks ");
    }

    void swapAndDelete()
    {
        Pair p("p/A", {"a.jpg"}, {"a"}, "p/B", {"b.jpg"}, {"b"});
        DlgFileViewBinDirFull dlg;
        p.fill(dlg);
        QSignalSpy swap(&dlg, &FileViewDialog::sig_renameNodeList);
        QSignalSpy move(&dlg, &FileViewDialog::sig_renameNode);
        dlg.ui.swapNameButton->click();
        QCOMPARE(swap.count(), 1);
        // The new paths follow the order of the nodes: A receives B's path and B receives A's.
        QCOMPARE(swap.at(0).at(1).toStringList(), (QStringList{p.dirB, p.dirA}));
        // Both folders lie in p, so moving A next to B would give it the path it already has.
        dlg.ui.moveDirRight->click(); // same parent: nothing
        QCOMPARE(move.count(), 0);

        QSignalSpy del(&dlg, &FileViewDialog::sig_returnDeleteNode);
        dlg.ui.deleteDirBButton->click();
        QCOMPARE(del.count(), 1);
        QCOMPARE(del.at(0).at(0).value<void *>(), (void *)&p.nodeB);
        // Once the delete is asked for, the dialog is disabled, so no second edit can be clicked
        // for the folder.
        QVERIFY(!dlg.isEnabled());
    }

    void renameFile_data()
    {
        QTest::addColumn<QStringList>("answers"); // typed one after the other; "!" cancels
        QTest::addColumn<QString>("expected");    // "" = no request
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("free name") << QStringList{"c.jpg"} << "c.jpg" << QStringList{"Rename"};
        // b.jpg exists in A, so the dialog asks again under the overlap title; the blanks around
        // the second answer are trimmed.
        QTest::newRow("taken, then free") << QStringList{"b.jpg", " d.jpg "} << "d.jpg"
                                          << QStringList{"Rename", "Rename(overlap)"};
        QTest::newRow("cancel") << QStringList{"!"} << "" << QStringList{"Rename"};
        // A refused name is asked for again under the plain title, unlike a taken one.
        QTest::newRow("slash refused, then free") << QStringList{"../x.jpg", "e.jpg"} << "e.jpg"
                                                  << QStringList{"Rename", "Rename"};
        QTest::newRow("empty refused, then cancel") << QStringList{"", "!"} << ""
                                                    << QStringList{"Rename", "Rename"};
    }
    void renameFile()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, expected);
        QFETCH(QStringList, titles);
        Pair p("A", {"a.jpg", "b.jpg"}, {"a", "b"}, "B", {"a.jpg"}, {"a"});
        DlgFileViewBinDirFull dlg;
        p.fill(dlg);
        QStringList asked;
        // Replaces the modal input box, which would block the test, and records the title of each
        // question.
        dlg.askName = [&](QWidget *, const QString &title, const QString &, const QString &, bool *ok) {
            asked << title;
            // When the answers run out it cancels, so a dialog that asks once too often ends with
            // a wrong title list instead of looping.
            const QString a = answers.isEmpty() ? "!" : answers.takeFirst();
            *ok = a != "!";
            return a;
        };
        // The action works on the current row, here a.jpg.
        dlg.tableA->setCurrentCell(0, 1);
        QSignalSpy spy(&dlg, &FileViewDialog::sig_renameFile);
        dlg.tableA->actRename->trigger();
        QCOMPARE(asked, titles);
        QCOMPARE(spy.count(), expected.isEmpty() ? 0 : 1);
        if (!expected.isEmpty()) {
            // Argument 1 is the old name and argument 2 the new one.
            QCOMPARE(spy.at(0).at(1).toString(), QString("a.jpg"));
            QCOMPARE(spy.at(0).at(2).toString(), expected);
        }
    }

    void renumberFollowsNodeOrder()
    {
        // The node lists b.jpg before a.jpg on purpose, so that the sorted order and the node's
        // order differ.
        Pair p("A", {"b.jpg", "a.jpg"}, {"b", "a"}, "B", {"a.jpg"}, {"a"});
        DlgFileViewBinDirFull dlg;
        p.fill(dlg);
        // Stands in for running the modal renumber dialog: 1 accepts it, 0 cancels it.
        dlg.runRenumber = [](DlgFileRenameDetailBase &d) {
            // The slot is called directly because there is no real click on the radio button.
            d.on_sortTypeButtonGroup_buttonPressed(d.ui.sortTypeAsciiRadio);
            return 1;
        };
        QSignalSpy spy(&dlg, &FileViewDialog::sig_renameFileAll);
        dlg.tableA->actRenumber->trigger();
        QCOMPARE(spy.count(), 1);
        // a.jpg sorted first gets 001; the list follows the node's order
        QCOMPARE(spy.at(0).at(1).toStringList(), (QStringList{"002.jpg", "001.jpg"}));

        dlg.runRenumber = [](DlgFileRenameDetailBase &d) {
            d.ui.prefixLineEdit->setText("../");
            // setText() does not emit editingFinished, so the slot is called by hand to make the
            // prefix count.
            d.on_prefixLineEdit_editingFinished();
            return 1;
        };
        QSignalSpy refused(&dlg, &FileViewDialog::sig_editRefused);
        dlg.tableA->actRenumber->trigger();
        // The spy goes on counting from the first request, so 1 means that the refused prefix sent
        // nothing.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(refused.count(), 1);

        // A cancelled dialog must not send the names it holds.
        dlg.runRenumber = [](DlgFileRenameDetailBase &) { return 0; };
        dlg.tableA->actRenumber->trigger();
        QCOMPARE(spy.count(), 1);
    }

    void moveFilesAndDelete()
    {
        Pair p("A", {"a.jpg", "b.jpg", "c.jpg"}, {"a", "b", "c"}, "B", {"a.jpg"}, {"a"});
        DlgFileViewBinDirFull dlg;
        p.fill(dlg);
        QSignalSpy move(&dlg, &FileViewDialog::sig_moveFileList);
        dlg.ui.moveFileRight->click();
        // With nothing selected the request still goes out, with an empty list, so a receiver has
        // to cope with that.
        QCOMPARE(move.at(0).at(1).toStringList(), QStringList());
        // Selected from the bottom up and with a row left out between them, to show that the
        // selection is taken and not a range.
        dlg.tableA->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 5), true);
        dlg.tableA->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 5), true);
        dlg.ui.moveFileRight->click();
        QCOMPARE(move.count(), 2);
        QCOMPARE(move.at(1).at(0).value<void *>(), (void *)&p.nodeA);
        QStringList names = move.at(1).at(1).toStringList();
        // Sorted because the order of the names within the request is not part of what is tested.
        names.sort();
        QCOMPARE(names, (QStringList{"a.jpg", "c.jpg"}));
        QCOMPARE(move.at(1).at(2).value<void *>(), (void *)&p.nodeB);

        QSignalSpy del(&dlg, &FileViewDialog::sig_deleteFile);
        // Delete follows the current row, so b.jpg goes although the earlier selection was rows 0
        // and 2.
        dlg.tableA->setCurrentCell(1, 1);
        dlg.tableA->actDelete->trigger();
        QCOMPARE(del.count(), 1);
        QCOMPARE(del.at(0).at(1).toString(), QString("b.jpg"));
    }

    void viewerDeleteOnce()
    {
        Pair p("A", {"a.jpg", "b.jpg"}, {"a", "b"}, "B", {"x.jpg", "y.jpg"}, {"a", "b"});
        DlgFileViewBinDirFull dlg, other;
        p.fill(dlg);
        // Both dialogs hold the same nodes and names, so a wrong sender can be told only by which
        // spy counts.
        p.fill(other);
        QSignalSpy del(&dlg, &FileViewDialog::sig_deleteFile);
        QSignalSpy delOther(&other, &FileViewDialog::sig_deleteFile);
        dlg.slotViewActIndexA(1, 1); // Same Index: both rows 1
        QCOMPARE(DlgImageViewer::instance()->imagePath(1), p.dirB + "/y.jpg");
        // Emitted in place of the viewer's own delete; index 1 is the second picture, which is the
        // file of B.
        emit DlgImageViewer::instance()->sigDeleteFile(1);
        QCOMPARE(del.count(), 1);
        QCOMPARE(del.at(0).at(0).value<void *>(), (void *)&p.nodeB);
        QCOMPARE(del.at(0).at(1).toString(), QString("y.jpg"));
        QCOMPARE(delOther.count(), 0); // only the dialog whose pair is shown
        // A second signal for the same picture must not ask for the same file again, so the count
        // stays at 1.
        emit DlgImageViewer::instance()->sigDeleteFile(1);
        QCOMPARE(del.count(), 1);
        // The viewer is shared by all the tests, so it is not left open for the next one.
        DlgImageViewer::instance()->hide();
    }

    void doubleClickModes()
    {
        QStringList a, b;
        QList<QByteArray> ca, cb;
        // The contents are 0 to 9 on one side and 100 to 104 on the other, so no digest repeats
        // and no row has a twin.
        for (int i = 0; i < 10; ++i)
            a << QString("a%1.jpg").arg(i), ca << QByteArray::number(i);
        for (int i = 0; i < 5; ++i)
            b << QString("b%1.jpg").arg(i), cb << QByteArray::number(i + 100);
        Pair p("A", a, ca, "B", b, cb);
        DlgFileViewBinDirFull dlg;
        p.fill(dlg);
        // Row 9 has no counterpart among the five rows of B, so Same Index has to end on B's last
        // row, 4, and make it current.
        dlg.slotViewActIndexA(9, 1);
        QCOMPARE(DlgImageViewer::instance()->imagePath(1), p.dirB + "/b4.jpg");
        QCOMPARE(dlg.tableB->currentRow(), 4);
        QAction *pair = nullptr;
        // The action is found by its menu text, so renaming the entry breaks this test at the
        // check below.
        for (QAction *act : dlg.findChildren<QAction *>())
            if (act->text() == "Pair Index")
                pair = act;
        QVERIFY(pair);
        pair->trigger();
        dlg.slotViewActIndexA(3, 1); // no twin: B's first file
        QCOMPARE(DlgImageViewer::instance()->imagePath(1), p.dirB + "/b0.jpg");
        // Triggering the action stores the mode at once. It stays at 2 after this test, until
        // storedModeOutOfRange brings it back to 1.
        QCOMPARE(IniMng::getInt(IMG_VIEW_MODE_ENUM), 2);
        DlgImageViewer::instance()->hide();
    }

    void settingsSurviveHiding()
    {
        {
            // The inner block destroys this dialog before the next one is built, so the second can
            // only know the layout from the settings.
            DlgFileViewBinDirFull dlg;
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            // moveSection() takes visual positions, while resizeSection() below takes the logical
            // column, so 3 is the same column before and after the move.
            dlg.tableA->horizontalHeader()->moveSection(5, 1); // Another before Name
            dlg.tableA->horizontalHeader()->resizeSection(3, 151); // Name itself is fitted to its contents
            dlg.resize(520, 450);
            dlg.hide();
        }
        QCOMPARE(IniMng::getInt(DLG_FILE_VIEW_WIDTH), 520);
        DlgFileViewBinDirFull again;
        // Only table A was changed, yet both tables must come up with the new order and width.
        for (QTableWidget *t : {(QTableWidget *)again.tableA, (QTableWidget *)again.tableB}) {
            QCOMPARE(t->horizontalHeader()->visualIndex(5), 1);
            QCOMPARE(t->horizontalHeader()->sectionSize(3), 151);
        }
        QCOMPARE(again.size(), QSize(520, 450));
        // The settings outlive the dialogs, so they are reset here; otherwise later tests would
        // open with the moved column and this size.
        IniMng::instance()->setString(DLG_FILE_VIEW_TABLE_STATE, QString());
        IniMng::instance()->setInt(DLG_FILE_VIEW_WIDTH, -1);
        IniMng::instance()->setInt(DLG_FILE_VIEW_HEIGHT, -1);
    }

    void storedModeOutOfRange()
    {
        // The modes the tests meet are 1 and 2, so 7 has to be rejected when the dialog is built.
        IniMng::instance()->setInt(IMG_VIEW_MODE_ENUM, 7);
        // Holds a column beyond the six, negative numbers and parts that are not numbers, so each
        // entry must be checked before it reaches a header.
        IniMng::instance()->setString(DLG_FILE_VIEW_TABLE_STATE, "9,-3,x//-5,abc");
        DlgFileViewBinDirFull dlg; // must not crash; falls back to Same Index
        // Nothing but the constructor has run, so it must have written the corrected mode back
        // itself.
        QCOMPARE(IniMng::getInt(IMG_VIEW_MODE_ENUM), 1);
        IniMng::instance()->setString(DLG_FILE_VIEW_TABLE_STATE, QString());
    }

    void screenshot()
    {
        // The folders mix the cases worth seeing: a file without a number, a gap from x008 to
        // x010, one file with two twins and one plain pair.
        Pair p("photos/Trip/001", {"notes.txt", "x007.jpg", "x008.jpg", "x010.jpg"}, {"n", "1", "2", "3"},
               "x/set2", {"b1.jpg", "b2.jpg", "b3.jpg"}, {"1", "1", "3"});
        DlgFileViewBinDirFull dlg;
        p.fill(dlg);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QString out = qEnvironmentVariable("KIVO_GRAB_DIR");
        // The picture is saved only when the environment names a folder; in other runs the test
        // just checks that the filled dialog can be shown.
        if (!out.isEmpty())
            dlg.grab().save(out + "/dlgfileview.png");
        dlg.hide();
    }
};

QTEST_MAIN(TestFileViewDialog)
#include "test_fileviewdialog.moc"
