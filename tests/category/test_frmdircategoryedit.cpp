// Edits of the categoriser's plan: renames on disk, groups, destinations,
// the folder-name editor's walk and the double-click dispatch.
#include "category/CategoryFixture.h"
#include "category/CategoryViewFixture.h"
#include "dialogs/DlgDirEdit.h"
#include "dialogs/DlgImageList.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QtTest>

using CategoryFixture::makeTree;

namespace {

// True only if the file opened and took the whole text. Old content is truncated, and the bytes
// are on disk once the local QFile closes on return, so a view may read the file straight after
// the call.
bool writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

// QtTest runs init() and cleanup() around each test, and around each data row, so every case edits
// a fresh plan on a fresh disk tree. Tests queue answers in the fixture (texts, files,
// chosenGroups) before calling a slot, then compare four things that must agree after an edit: the
// disk, the plan keyed by source path, the leaf rows keyed the same way, and the row texts.
class TestFrmDirCategoryEdit : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Root of the temporary tree; expected paths are built from it by appending text.
    QString r;
    std::unique_ptr<CategoryViewFixture> f;

private slots:
    // A plan with categories: t/ab/{x,y}, t/abc/z, t/m/n/deep; groups G, H.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        r = dir->path();
        // The move-to folder and both groups exist beforehand, so loading has no folder to ask
        // about and no confirm answer is queued.
        QVERIFY(makeTree(r, {"t/ab/x/1.png", "t/ab/y/1.png", "t/abc/z/1.png", "t/m/n/deep/1.png", "to/G/", "to/H/"}));
        // The first line names the move-to folder, the others are pattern,group pairs.
        QVERIFY(writeFile(r + "/c.ctg", (r + "/to").toUtf8() + "\n/ab,G\n/m/,H\n"));
        f = std::make_unique<CategoryViewFixture>();
        f->files << r + "/c.ctg";
        f->view->slotLoadCategoryFile();
        QVERIFY(f->addTargets({r + "/t"}));
        // "/ab" also matches inside "/abc", so x, y and z are planned into G, and "/m/" sends deep
        // to H: three and one make four.
        QCOMPARE(f->view->plannedMoves().size(), 4);
        // Fixes the row order as ab, abc, m, with x before y. The editor walk relies on it: y
        // follows x, and deep is the last leaf.
        f->view->treeWidget()->sortByColumn(0, Qt::AscendingOrder);
        // Loading has already logged its own box; clearing it lets a test compare the whole list
        // with what its own steps caused.
        f->boxes.clear();
    }
    void cleanup()
    {
        // The view goes first, while the folders it refers to still exist; resetting dir then
        // removes them from the disk.
        f.reset();
        dir.reset();
    }

    // Renaming t/ab rewrites what lies below it, not t/abc (same letters).
    void renameIntermediateFolder()
    {
        // This pointer is read again after the rename, so the row must be relabelled in place and
        // not rebuilt.
        QTreeWidgetItem *ab = f->row({"ab"});
        const QString zTo = f->view->plannedMoves().value(r + "/t/abc/z");
        const QString xToText = f->row({"ab", "x"})->text(2);
        f->view->treeWidget()->setCurrentItem(ab);
        // The blanks around the answer are trimmed: the folder on disk becomes "renamed".
        f->texts << "  renamed  ";
        f->view->slotEditName();
        QCOMPARE(f->boxes, QStringList{"ask Rename Dir: ab"});
        QVERIFY(QFile::exists(r + "/t/renamed/x/1.png"));
        QCOMPARE(ab->text(0), QString("renamed"));
        const QMap<QString, QString> &plan = f->view->plannedMoves();
        QVERIFY(plan.contains(r + "/t/renamed/x") && plan.contains(r + "/t/renamed/y"));
        QVERIFY(!plan.contains(r + "/t/ab/x"));
        QCOMPARE(plan.value(r + "/t/abc/z"), zTo);
        // The leaf rows need the same new keys as the plan, and must still point at the rows in
        // the tree.
        QCOMPARE(f->view->leafRows().value(r + "/t/renamed/x"), f->row({"renamed", "x"}));
        QCOMPARE(f->view->leafRows().value(r + "/t/abc/z"), f->row({"abc", "z"}));
        // The To texts stay as they were.
        QCOMPARE(f->row({"renamed", "x"})->text(2), xToText);
        QCOMPARE(f->dialogsLog->calls, QStringList{"hide"});
    }

    // t/abc is already there, so the answer "abc" is neither refused nor merged into it: the
    // folder becomes abc(1), and the plan's keys use that final name, not the typed one.
    void renameToTakenNameGetsNumber()
    {
        f->view->treeWidget()->setCurrentItem(f->row({"ab"}));
        f->texts << "abc";
        f->view->slotEditName();
        QVERIFY(QFile::exists(r + "/t/abc(1)/x/1.png"));
        QCOMPARE(f->row({"abc(1)"}) != nullptr, true);
        QVERIFY(f->view->plannedMoves().contains(r + "/t/abc(1)/y"));
    }

    void renameRefusesPathsAndKeepsPlanOnFailure_data()
    {
        // Taken as paths from t, the first answer would end at r/out (x, back to t, up to r, then
        // out) and the second at r itself. A folder name must not move the folder elsewhere.
        QTest::addColumn<QString>("answer");
        QTest::newRow("a path") << "x/../../out";
        QTest::newRow("dot-dot") << "..";
    }
    void renameRefusesPathsAndKeepsPlanOnFailure()
    {
        QFETCH(QString, answer);
        // A copy taken before the edit, so the comparison at the end covers all four moves and not
        // just those below ab.
        const QMap<QString, QString> plan = f->view->plannedMoves();
        f->view->treeWidget()->setCurrentItem(f->row({"ab"}));
        f->texts << answer;
        f->view->slotEditName();
        QVERIFY(f->boxes.last().startsWith("inform Rename Dir: "));
        QVERIFY(QFile::exists(r + "/t/ab/x/1.png"));
        QCOMPARE(f->view->plannedMoves(), plan);
    }

    void changeGroup_data()
    {
        // The accepted flag decides before the group text does: an empty group removes the plans
        // when accepted and changes nothing when cancelled. "--" is what the Group column shows
        // for a row without a group, so it must not be taken as a group's name.
        QTest::addColumn<QList<bool>>("chose");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("xTo");    // planned destination of t/ab/x, "" for none
        QTest::addColumn<QString>("xGroup"); // its Group text
        QTest::newRow("another group") << QList<bool>{true} << "H" << "/to/H/x" << "H";
        QTest::newRow("(NULL) removes the plans") << QList<bool>{true} << "" << "" << "--";
        QTest::newRow("cancelled or Escape changes nothing") << QList<bool>{false} << "" << "/to/G/x" << "G";
        QTest::newRow("\"--\" is no group") << QList<bool>{true} << "--" << "/to/G/x" << "G";
        QTest::newRow("Cancel's marker") << QList<bool>{true} << "--99--" << "/to/G/x" << "G";
    }
    void changeGroup()
    {
        QFETCH(QList<bool>, chose);
        QFETCH(QString, group);
        QFETCH(QString, xTo);
        QFETCH(QString, xGroup);
        f->dialogsLog->chooseResults = chose;
        f->dialogsLog->chosenGroups = {group};
        // An intermediate row: every leaf below it changes.
        f->view->treeWidget()->setCurrentItem(f->row({"ab"}));
        f->view->slotChangeGroup();
        // The chooser is offered the group the rows have now.
        QCOMPARE(f->dialogsLog->preselected, QString("G"));
        // QMap::value() gives an empty string for a missing key, which is how a removed plan shows
        // here.
        QCOMPARE(f->view->plannedMoves().value(r + "/t/ab/x"), xTo.isEmpty() ? QString() : r + xTo);
        QCOMPARE(f->row({"ab", "x"})->text(1), xGroup);
        QCOMPARE(f->row({"ab", "y"})->text(1), xGroup);
        // mid(4) drops the leading "/to/", so "/to/H/x" is expected as "H/x" in the row.
        if (xTo.isEmpty())
            QVERIFY(f->row({"ab", "x"})->text(2).isEmpty());
        else
            QCOMPARE(f->row({"ab", "x"})->text(2), xTo.mid(4)); // relative to the move-to folder
        // z is in G too but lies under abc, outside the chosen row, so it keeps its plan.
        QCOMPARE(f->view->plannedMoves().value(r + "/t/abc/z"), r + "/to/G/z");
    }

    void sameNameSameGroupGetsNumber()
    {
        // Gives the tree a second leaf named x. It is made after init() planned, so the plan has
        // to be built again before the new row exists.
        QVERIFY(makeTree(r, {"t/abc/x/1.png"}));
        QVERIFY(f->run([&] { f->view->slotReCategorize(); }));
        // The order decides who gets the number: ab/x takes H/x first, then abc/x finds it taken.
        // Nothing named x is in to/H on disk, so the numbering must count planned destinations as
        // well as existing folders.
        for (const char *folder : {"ab", "abc"}) {
            f->dialogsLog->chooseResults = {true};
            f->dialogsLog->chosenGroups = {"H"};
            f->view->treeWidget()->setCurrentItem(f->row({folder}));
            f->view->slotChangeGroup();
        }
        QCOMPARE(f->view->plannedMoves().value(r + "/t/ab/x"), r + "/to/H/x");
        QCOMPARE(f->view->plannedMoves().value(r + "/t/abc/x"), r + "/to/H/x(1)");
        QCOMPARE(f->row({"abc", "x"})->text(2), QString("H/x(1)"));
    }

    void editTo_data()
    {
        // QtTest calls a data function before init(), so r does not yet hold this row's path.
        // Expected paths are therefore given relative to it, and "ABS" is swapped for a full path
        // in the test body.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("planned"); // relative to r; "" = unchanged
        QTest::newRow("relative is inside the move-to folder") << "Other/x" << "/to/Other/x";
        QTest::newRow("relative cleaned") << "./H//x" << "/to/H/x";
        QTest::newRow("absolute") << "ABS" << "/abs/x";
        // to/G was made by init(), so planning x onto it would collide and the result is G(1).
        QTest::newRow("taken on disk gets a number") << "G" << "/to/G(1)";
    }
    void editTo()
    {
        QFETCH(QString, answer);
        QFETCH(QString, planned);
        QVERIFY(makeTree(r, {"abs/"}));
        if (answer == "ABS")
            answer = r + "/abs/x";
        f->view->treeWidget()->setCurrentItem(f->row({"ab", "x"}));
        f->texts << answer;
        f->view->slotEditTo();
        // The question offers the full planned path, although the row shows only "G/x" at this
        // point.
        QCOMPARE(f->boxes, QStringList{"ask Rename ToPath: " + r + "/to/G/x"});
        QCOMPARE(f->view->plannedMoves().value(r + "/t/ab/x"), r + planned);
        // The full path, not the relative text of categorising.
        QCOMPARE(f->row({"ab", "x"})->text(2), r + planned);
        // Editing the destination leaves the Group text alone, even when the new place is outside
        // that group's folder.
        QCOMPARE(f->row({"ab", "x"})->text(1), QString("G"));
    }

    void editToRefusesInsideTheSourceAndRowsWithoutFolder()
    {
        f->view->treeWidget()->setCurrentItem(f->row({"ab", "x"}));
        // A folder cannot be moved into itself, so the answer is refused and the old destination
        // stays.
        f->texts << r + "/t/ab/x/inside";
        f->view->slotEditTo();
        QVERIFY(f->boxes.last().startsWith("inform Rename ToPath: "));
        QCOMPARE(f->view->plannedMoves().value(r + "/t/ab/x"), r + "/to/G/x");
        // ab only holds other folders and has no planned move of its own, so there is no
        // destination to edit.
        f->view->treeWidget()->setCurrentItem(f->row({"ab"}));
        f->view->slotEditTo();
        QCOMPARE(f->boxes.last(), QString("inform Re-Select: please select term cell"));
    }

    // A relative answer names a place below the folder the To texts start
    // from: one that leads out of it, or onto it, is refused.
    void editToRefusesLeavingTheBase_data()
    {
        // With the base r/to, these lead to a place above r, to r/x, to r, and to r/to itself. The
        // second begins with a valid group name, so only the path with its ".." steps resolved
        // shows where it ends.
        QTest::addColumn<QString>("answer");
        QTest::newRow("out of both folders") << "../../outside_y";
        QTest::newRow("out after a name") << "G/../../x";
        QTest::newRow("the base's parent") << "..";
        QTest::newRow("the base itself") << "G/..";
    }
    void editToRefusesLeavingTheBase()
    {
        QFETCH(QString, answer);
        QTreeWidgetItem *x = f->row({"ab", "x"});
        const QString text = x->text(2);
        f->view->treeWidget()->setCurrentItem(x);
        f->texts << answer;
        f->view->slotEditTo();
        QVERIFY2(f->boxes.last().startsWith("inform Rename ToPath: "), qPrintable(f->boxes.last()));
        QCOMPARE(f->view->plannedMoves().value(r + "/t/ab/x"), r + "/to/G/x");
        QCOMPARE(x->text(2), text);
    }

    // Renaming the top row renames the common folder; a move-to folder
    // inside it moves along, and what is planned later goes where it is now.
    void renameTopRowMovesTheMoveToFolderAlong()
    {
        QVERIFY(makeTree(r, {"t/Sorted/G/"}));
        QVERIFY(writeFile(r + "/in.ctg", (r + "/t/Sorted").toUtf8() + "\n/ab,G\n"));
        // Loading with a target already added plans again at once: x now goes to t/Sorted/G,
        // inside the target itself.
        f->files << r + "/in.ctg";
        QVERIFY(f->run([&] { f->view->slotLoadCategoryFile(); }));
        QCOMPARE(f->view->plannedMoves().value(r + "/t/ab/x"), r + "/t/Sorted/G/x");
        QTreeWidget *tree = f->view->treeWidget();
        tree->setCurrentItem(tree->topLevelItem(0));
        f->texts << "t2";
        f->view->slotEditName();
        QVERIFY(QFileInfo(r + "/t2/Sorted/G").isDir());
        QCOMPARE(f->view->moveToDir(), r + "/t2/Sorted");
        QCOMPARE(f->view->findChild<QLineEdit *>("editTargetDPathTo")->text(), r + "/t2/Sorted");
        // Source and destination both lay below t, so both sides of the entry change, unlike a
        // rename of t/ab, whose destinations are outside it.
        QCOMPARE(f->view->plannedMoves().value(r + "/t2/ab/x"), r + "/t2/Sorted/G/x");
        // A relative destination is taken in the renamed folder.
        tree->setCurrentItem(f->row({"ab", "y"}));
        f->texts << "G/new";
        f->view->slotEditTo();
        QCOMPARE(f->view->plannedMoves().value(r + "/t2/ab/y"), r + "/t2/Sorted/G/new");
        // Planning again starts from the stored target and move-to folder; if either still named
        // r/t, which is gone, these plans would not come out.
        QVERIFY(f->run([&] { f->view->slotReCategorize(); }));
        QCOMPARE(f->view->plannedMoves().value(r + "/t2/ab/x"), r + "/t2/Sorted/G/x");
        QCOMPARE(f->view->plannedMoves().value(r + "/t2/abc/z"), r + "/t2/Sorted/G/z");
    }

    // A target that is itself the only leaf folder is the top row: renamed
    // through the editor, the next categorising looks where it is now.
    void editorRenameOfTheOnlyLeafMovesTheTargetAlong()
    {
        QVERIFY(makeTree(r, {"one/1.png"}));
        // Drops the plan from init(), so that r/one becomes the only target and its row the top
        // one.
        f->view->slotInit();
        QVERIFY(f->addTargets({r + "/one"}));
        QVERIFY(f->view->leafRows().contains(r + "/one"));
        f->view->slotDlgDirEditRename(r + "/one", r + "/one2");
        QVERIFY(QFile::exists(r + "/one2/1.png"));
        QCOMPARE(f->view->findChild<QLineEdit *>("editTargetDPathFrom")->text(), r + "/one2");
        QVERIFY(f->run([&] { f->view->slotReCategorize(); }));
        // Comparing all the keys also shows that the old path was not kept beside the new one.
        QCOMPARE(f->view->leafRows().keys(), QStringList{r + "/one2"});
        QCOMPARE(f->view->treeWidget()->topLevelItem(0)->text(0), QString("one2"));
    }

    void editorRenamePlansIntoTheCommonFolder()
    {
        const QString old = r + "/t/ab/x";
        f->view->slotDlgDirEditRename(old, r + "/t/ab/x2");
        QVERIFY(QFile::exists(r + "/t/ab/x2/1.png"));
        QVERIFY(!f->view->plannedMoves().contains(old));
        // Unlike a rename in the tree, which keeps the destination, one from the editor plans the
        // leaf directly into the common folder: to/G/x becomes t/x2. The Group text still says G.
        QCOMPARE(f->view->plannedMoves().value(r + "/t/ab/x2"), r + "/t/x2");
        QTreeWidgetItem *row = f->row({"ab", "x2"});
        QVERIFY(row);
        QCOMPARE(row->text(1), QString("G"));
        QCOMPARE(row->text(2), QString("x2"));
        // The editor is opened again on the new path. Its second argument is the common folder
        // with "/.." appended, compared as plain text and not resolved.
        QCOMPARE(f->dialogsLog->calls.last(), "edit " + r + "/t/ab/x2 " + r + "/t/..");
        // A path that is no row of this plan (the editor is shared) is left alone.
        QVERIFY(makeTree(r, {"elsewhere/"}));
        // The folder exists, so the rename is held back by the missing row and not by a missing
        // source.
        f->view->slotDlgDirEditRename(r + "/elsewhere", r + "/elsewhere2");
        QVERIFY(QFile::exists(r + "/elsewhere"));
    }

    void editorWalk()
    {
        QTreeWidget *tree = f->view->treeWidget();
        tree->setCurrentItem(f->row({"ab", "x"}));
        f->view->slotDlgDirEditReturnNext();
        QCOMPARE(tree->currentItem(), f->row({"ab", "y"}));
        QCOMPARE(f->dialogsLog->calls, QStringList({"hide", "edit " + r + "/t/ab/y " + r + "/t/.."}));
        // Up from the first leaf row: through the rows with children to the top.
        tree->setCurrentItem(f->row({"ab", "x"}));
        // Unchecked on purpose: rows start checked, so only this shows that stepping back checks
        // the row again.
        f->row({"ab", "x"})->setCheckState(0, Qt::Unchecked);
        f->view->slotDlgDirEditReturnPrev();
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QCOMPARE(f->row({"ab", "x"})->checkState(0), Qt::Checked);
        // Next on the last leaf row stays.
        QTreeWidgetItem *last = f->row({"m", "n", "deep"});
        tree->setCurrentItem(last);
        f->view->slotDlgDirEditReturnNext();
        QCOMPARE(tree->currentItem(), last);
    }

    void doubleClick()
    {
        QTreeWidgetItem *x = f->row({"ab", "x"});
        // The slot is called directly, so the row that a real click would make current is set by
        // hand.
        f->view->treeWidget()->setCurrentItem(x);
        f->view->on_tree_itemDoubleClicked(x, 0);
        QCOMPARE(f->dialogsLog->calls.last(), "edit " + r + "/t/ab/x " + r + "/t/..");
        IniMng::instance()->setInt(FRM_DIRCATE_DC_ACT_MODE, 2);
        // The new mode takes effect with the reset, which also empties the tree. The target is
        // therefore added again and x looked up anew, as the old pointer is no longer valid.
        f->view->slotInit();
        QVERIFY(f->addTargets({r + "/t"}));
        x = f->row({"ab", "x"});
        f->view->treeWidget()->setCurrentItem(x);
        f->view->on_tree_itemDoubleClicked(x, 0);
        QCOMPARE(f->dialogsLog->calls.last(), "list " + r + "/t/ab/x");
        // An intermediate row's Name asks for a name even in image-list mode;
        // its other columns do nothing.
        QTreeWidgetItem *ab = f->row({"ab"});
        f->view->treeWidget()->setCurrentItem(ab);
        f->view->on_tree_itemDoubleClicked(ab, 1);
        f->view->on_tree_itemDoubleClicked(ab, 2);
        QVERIFY(f->boxes.isEmpty());
        f->view->on_tree_itemDoubleClicked(ab, 0);
        QCOMPARE(f->boxes, QStringList{"ask Rename Dir: ab"});
    }
    // With the program's own windows: a double click opens the shared
    // folder-name editor on the row, its rename reaches the view and the
    // disk, and in image-list mode the browser opens on the folder.
    void realWindowsOpenOnTheRow()
    {
        // Replaces the fixture's recording dialogs, so from here the results are read from the
        // windows themselves.
        f->view->setDialogs(makeSharedCategoryDialogs());
        QTreeWidgetItem *x = f->row({"ab", "x"});
        f->view->treeWidget()->setCurrentItem(x);
        f->view->on_tree_itemDoubleClicked(x, 0);
        DlgDirEdit *editor = DlgDirEdit::instance();
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->path(), r + "/t/ab/x");
        // Stands in for a name typed by the user; the view has handled the signal by the time emit
        // returns, so the disk can be checked at once.
        emit editor->sig_renamePath(r + "/t/ab/x", r + "/t/ab/x3");
        QVERIFY(QFile::exists(r + "/t/ab/x3/1.png"));
        QVERIFY(f->view->plannedMoves().contains(r + "/t/ab/x3"));
        editor->hide();

        IniMng::instance()->setInt(FRM_DIRCATE_DC_ACT_MODE, 2);
        f->view->slotInit();
        QVERIFY(f->addTargets({r + "/t"}));
        x = f->row({"ab", "y"});
        f->view->treeWidget()->setCurrentItem(x);
        f->view->on_tree_itemDoubleClicked(x, 0);
        DlgImageList *list = DlgImageList::instance();
        QVERIFY(list->isVisible());
        QCOMPARE(list->folder(), r + "/t/ab/y");
        list->hide();
        // Both windows are shared single instances that outlive the view; destroying them keeps
        // their state out of later tests.
        DlgImageList::destroyInstance();
        DlgDirEdit::destroyInstance();
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFrmDirCategoryEdit)
#include "test_frmdircategoryedit.moc"
