// The categoriser view: plans from the disk, the tree, the data
// information, moves and the clean-up after them.
#include "category/CategoryFixture.h"
#include "category/CategoryViewFixture.h"
#include "category/CategoryTable.h"
#include "mainwindow/MWKivoBase.h"
#include "platform/FileSystem.h"
#include "support/OddFiles.h"
#include "support/TreeListing.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QtTest>

#include <cerrno>

using CategoryFixture::makeTree;

namespace {

bool writeCtg(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

QStringList rowTexts(QTreeWidgetItem *row)
{
    return row ? QStringList{row->text(0), row->text(1), row->text(2)} : QStringList();
}

} // namespace

class TestFrmDirCategory : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Platform::setCopyHook({});
        Platform::injectRenameError(0);
    }

    // Ten leaf folders, three category lines, eight planned moves.
    void planWithCategoryFile()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"t/trips/rome/x.png", "t/trips/paris/x.png", "t/trips/old/rome/x.jpg",
                             "t/sea/s1/x.png", "t/sea/s2/x.png", "t/Sea3/x.png", "t/y2010a/x.gif",
                             "t/y2010b/x.gif", "t/misc/m1/x.png", "t/misc/m2/x.png", "t/notes/readme.txt"}));
        QVERIFY(writeCtg(r + "/c.ctg", QByteArray("# sorted\n") + (r + "/to").toUtf8()
                                           + "\n;pattern,group\n/trips/,Travel\n/SEA,Sea\n/y2010?,Year\n"));
        CategoryViewFixture f;
        QSignalSpy info(f.view.get(), &Frm::sig_StatusDataInfo);
        f.files << r + "/c.ctg";
        f.confirms << true; // make the move-to folder
        f.view->slotLoadCategoryFile();
        QCOMPARE(f.boxes, QStringList({"open Category File", "confirm Make Dir: Make the move-to folder ?\n" + r + "/to"}));
        for (const char *group : {"Travel", "Sea", "Year"})
            QVERIFY(QFileInfo(r + "/to/" + group).isDir());
        QCOMPARE(f.view->categoryFile(), r + "/c.ctg");
        QCOMPARE(IniMng::getString(FRM_DIRCATE_CTFILE), r + "/c.ctg");

        QVERIFY(f.addTargets({r + "/t"}));
        QCOMPARE(f.view->leafCount(), 10);
        QCOMPARE(f.view->plannedMoves().size(), 8);
        QCOMPARE(f.view->dataInfoText(), QString("Category:3, TargetDir:10, MoveDir:8 "));
        QCOMPARE(info.last().first().toString(), QString("Category:3, TargetDir:10, MoveDir:8 "));

        QCOMPARE(f.view->treeWidget()->topLevelItemCount(), 1);
        QCOMPARE(f.view->treeWidget()->topLevelItem(0)->text(0), QString("t"));
        // Same name in one group: name, name(1).
        QCOMPARE(rowTexts(f.row({"trips", "old", "rome"})), QStringList({"rome", "Travel", "Travel/rome"}));
        QCOMPARE(rowTexts(f.row({"trips", "rome"})), QStringList({"rome", "Travel", "Travel/rome(1)"}));
        QCOMPARE(rowTexts(f.row({"Sea3"})), QStringList({"Sea3", "Sea", "Sea/Sea3"}));
        QCOMPARE(rowTexts(f.row({"y2010a"})), QStringList({"y2010a", "Year", "Year/y2010a"}));
        // No matching line: a row without a plan.
        QCOMPARE(rowTexts(f.row({"misc", "m1"})), QStringList({"m1", "--", ""}));
        QVERIFY(!f.row({"notes"}));
        QCOMPARE(f.view->plannedMoves().value(r + "/t/sea/s2"), r + "/to/Sea/s2");
        QVERIFY(f.row({"misc"})->isExpanded());
        QCOMPARE(f.row({"misc"})->checkState(0), Qt::Checked);
    }

    void groupFoldersThatCannotBeMade()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"to/"}));
        // Five groups inside folders that do not exist (one level is made).
        QVERIFY(writeCtg(r + "/c.ctg", (r + "/to").toUtf8() + "\na,n1/g\nb,n2/g\nc,n3/g\nd,n4/g\ne,n5/g\n"));
        CategoryViewFixture f;
        f.files << r + "/c.ctg";
        f.view->slotLoadCategoryFile();
        QCOMPARE(f.boxes.last(), QString("inform Failed Make SubDir: Failed Make Dir,\nn1/g\nn2/g\nn3/g\n ... and more"));
    }

    // A shared file may name any move-to folder and groups outside it.
    void loadShowsWhatItWouldMake()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(writeCtg(r + "/c.ctg", (r + "/to").toUtf8() + "\na,Good\nb,../escape\n"));
        CategoryViewFixture f;
        f.files << r + "/c.ctg";
        f.confirms << false; // do not make the move-to folder
        f.view->slotLoadCategoryFile();
        QCOMPARE(f.boxes, QStringList({"open Category File",
                                       "inform Refused Category Lines: These lines name a group outside the move-to "
                                       "folder and are not used:\nb,../escape",
                                       "confirm Make Dir: Make the move-to folder ?\n" + r + "/to"}));
        QVERIFY(!QFileInfo::exists(r + "/to"));
        QVERIFY(!QFileInfo::exists(r + "/escape"));
        QCOMPARE(f.view->categoryTable().slGroupList, QStringList{"Good"});
        // The file stays loaded and remembered.
        QCOMPARE(f.view->categoryFile(), r + "/c.ctg");
    }

    void planWithoutCategories()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"t/flat/x.png", "t/a/deep/x.png", "t/b/deep/x.png"}));
        CategoryViewFixture f;
        f.view->findChild<QCheckBox *>("chkCategoryFile")->click();
        QVERIFY(f.addTargets({r + "/t"}));
        // Folders already directly in the base count but get no row.
        QCOMPARE(f.view->leafCount(), 3);
        QCOMPARE(f.view->dataInfoText(), QString("TargetDir:3, MoveDir:2 "));
        QVERIFY(!f.row({"flat"}));
        QCOMPARE(rowTexts(f.row({"a", "deep"})), QStringList({"deep", "--", "deep"}));
        QCOMPARE(rowTexts(f.row({"b", "deep"})), QStringList({"deep", "--", "deep(1)"}));
        QCOMPARE(f.view->moveToDir(), r + "/t");
    }

    void singleLeafTarget()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"t/x.png", "t/below/y.png"}));
        CategoryViewFixture f;
        QVERIFY(f.addTargets({r + "/t"}));
        QCOMPARE(f.view->treeWidget()->topLevelItemCount(), 1);
        QTreeWidgetItem *top = f.view->treeWidget()->topLevelItem(0);
        QCOMPARE(top->text(0), QString("t"));
        QCOMPARE(top->text(1), QString("--"));
        QCOMPARE(top->childCount(), 0);
        QCOMPARE(f.view->leafRows().value(r + "/t"), top);
    }

    // "" (the current folder) or "/" as the common folder would plan into
    // and clean up outside the targets.
    void noCommonFolderIsRefused_data()
    {
        QTest::addColumn<QStringList>("targets");
        QTest::newRow("the root") << QStringList{"/"};
        QTest::newRow("different top-level folders") << QStringList{QDir::tempPath(), "/proc"};
    }
    void noCommonFolderIsRefused()
    {
        QFETCH(QStringList, targets);
        CategoryViewFixture f;
        QVERIFY(f.addTargets(targets));
        QVERIFY(f.view->plannedMoves().isEmpty());
        QCOMPARE(f.view->treeWidget()->topLevelItemCount(), 0);
        QVERIFY(f.boxes.last().startsWith("inform Categorize: "));
        // A clean-up now would have nothing inside targets to work on.
        QVERIFY(QDir().mkpath(QDir::currentPath() + "/emptyHere"));
        QVERIFY(f.run([&] { f.view->slotDelEmpDir(); }));
        QVERIFY(QFileInfo::exists(QDir::currentPath() + "/emptyHere"));
        QVERIFY(f.boxes.last().startsWith("inform Delete Empty Dir: "));
    }

    void deleteEmptyDirAfterReset()
    {
        CategoryViewFixture f;
        QVERIFY(QDir().mkpath(QDir::currentPath() + "/emptyHere"));
        f.view->slotInit();
        QVERIFY(f.run([&] { f.view->slotDelEmpDir(); }));
        QVERIFY(QFileInfo::exists(QDir::currentPath() + "/emptyHere"));
    }

    void exeMoveAsksWithTheCount()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"p/t/a/l1/x.png", "p/t/a/l2/x.png", "p/t/b/l3/x.png", "p/t/kept/", "p/outside/"}));
        CategoryViewFixture f;
        f.view->findChild<QCheckBox *>("chkCategoryFile")->click();
        QVERIFY(f.addTargets({r + "/p/t"}));
        QCOMPARE(f.view->plannedMoves().size(), 3);
        // Unchecking a row unchecks its subtree; the parent becomes partial.
        f.row({"b"})->setCheckState(0, Qt::Unchecked);
        QCOMPARE(f.row({"b", "l3"})->checkState(0), Qt::Unchecked);
        QCOMPARE(f.view->treeWidget()->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);
        const QStringList before = TreeListing::entriesUnder(r);
        f.confirms << false;
        QVERIFY(f.run([&] { f.view->slotExeMove(); }));
        QCOMPARE(f.boxes.last(), QString("confirm Move Dir: Move Dir, OK ?\n2 folder(s) will move."));
        QCOMPARE(TreeListing::entriesUnder(r), before);
        QCOMPARE(f.view->plannedMoves().size(), 3);

        f.confirms << true;
        QSignalSpy started(f.view.get(), &Frm::sig_workStarted);
        QVERIFY(f.run([&] { f.view->slotExeMove(); }));
        QCOMPARE(started.size(), 1);
        QVERIFY(QFile::exists(r + "/p/t/l1/x.png"));
        QVERIFY(QFile::exists(r + "/p/t/l2/x.png"));
        QVERIFY(QFile::exists(r + "/p/t/b/l3/x.png"));
        // Emptied and empty folders inside the target went, the rest stays.
        QVERIFY(!QFileInfo::exists(r + "/p/t/a"));
        QVERIFY(!QFileInfo::exists(r + "/p/t/kept"));
        QVERIFY(QFileInfo::exists(r + "/p/outside"));
        // The view is empty again.
        QVERIFY(f.view->targetDirs().isEmpty());
        QVERIFY(f.view->plannedMoves().isEmpty());
        QCOMPARE(f.view->treeWidget()->topLevelItemCount(), 0);
    }

    void moveButtonDoesNotAsk()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"t/a/l1/x.png"}));
        CategoryViewFixture f;
        f.view->findChild<QCheckBox *>("chkCategoryFile")->click();
        QVERIFY(f.addTargets({r + "/t"}));
        QVERIFY(f.run([&] { f.view->on_btnMoveDir_clicked(false); }));
        QVERIFY(f.boxes.isEmpty());
        QVERIFY(QFile::exists(r + "/t/l1/x.png"));
    }

    // "-frmredir" (FRM_RE_DIRE) adds the categoriser as the last mode entry.
    void windowOffersTheCategoriser()
    {
        IniMng::destroy();
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE"});
        IniMng::instance()->setBool(FRM_RE_DIRE, true);
        MWKivoBase window;
        QCOMPARE(window.frmList().size(), 2);
        auto *view = qobject_cast<FrmDirCategoryBase *>(window.frmList().last());
        QVERIFY(view);
        QCOMPARE(window.modeActions().last()->text(), QString("ReFolder"));
        window.scriptChangeMode(1);
        QCOMPARE(window.currentFrm(), view);
        QCOMPARE(window.centralWidget(), view);
        IniMng::instance()->setBool(FRM_RE_DIRE, false);
        MWKivoBase without;
        QCOMPARE(without.frmList().size(), 1);
    }

    void failedMoveIsReportedAndLosesNothing()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"t/a/l1/x.png", "t/a/l1/.dot", "t/b/l2/x.png", "t/c/l3/x.png"}));
        CategoryViewFixture f;
        f.view->findChild<QCheckBox *>("chkCategoryFile")->click();
        QVERIFY(f.addTargets({r + "/t"}));
        // Between planning and moving: l1's destination can no longer be
        // written (its parent is a file), l2 vanished.
        QVERIFY(writeCtg(r + "/t/file", "not a folder"));
        f.view->treeWidget()->setCurrentItem(f.row({"a", "l1"}));
        f.texts << r + "/t/file/l1";
        f.view->slotEditTo();
        QCOMPARE(f.view->plannedMoves().value(r + "/t/a/l1"), r + "/t/file/l1");
        QVERIFY(QDir(r + "/t/b/l2").removeRecursively());
        const QStringList l1Before = TreeListing::entriesUnder(r + "/t/a/l1");
        f.confirms << true;
        QSignalSpy ended(f.view.get(), &Frm::sig_workEnded);
        QVERIFY(f.run([&] { f.view->slotExeMove(); }));
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().at(0).toBool(), false);
        const QString box = f.boxes.last();
        QVERIFY2(box.startsWith("inform Failed Move Dir: Failed Move Dir,\n"), qPrintable(box));
        QVERIFY(box.contains(r + "/t/a/l1 -> " + r + "/t/file/l1"));
        QVERIFY(box.contains(r + "/t/b/l2 -> "));
        QCOMPARE(TreeListing::entriesUnder(r + "/t/a/l1"), l1Before);
        QVERIFY(QFile::exists(r + "/t/l3/x.png"));
    }

    // A stop while the first of three folders moves: that folder arrives
    // whole, the other two stay; the clean-up after the moves still runs in
    // full (the stop ends only the loop it came in) and the view is reset.
    void stopDuringTheMovesThenCleansUp()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"p/t/a/l1/x.png", "p/t/a/l1/.dot", "p/t/a/l1/sub/y.png", "p/t/b/l2/x.png",
                             "p/t/c/l3/x.png", "p/t/kept/empty/", "p/outside/"}));
        CategoryViewFixture f;
        f.view->findChild<QCheckBox *>("chkCategoryFile")->click();
        QVERIFY(f.addTargets({r + "/p/t"}));
        QCOMPARE(f.view->plannedMoves().size(), 3);
        const QStringList l1 = TreeListing::entriesUnder(r + "/p/t/a/l1");
        const QStringList l2 = TreeListing::entriesUnder(r + "/p/t/b/l2");
        const QStringList l3 = TreeListing::entriesUnder(r + "/p/t/c/l3");
        // Every move becomes a copy; the stop comes with its first block,
        // while the first folder is on its way.
        Platform::injectRenameError(EXDEV);
        std::atomic_int blocks{0};
        FrmDirCategoryBase *view = f.view.get();
        Platform::setCopyHook([&blocks, view](const QString &, qint64) {
            if (blocks++ == 0)
                view->slotProgressStop(true);
        });
        QSignalSpy ended(f.view.get(), &Frm::sig_workEnded);
        QVERIFY(f.run([&] { f.view->on_btnMoveDir_clicked(false); }));
        Platform::setCopyHook({});
        Platform::injectRenameError(0);
        QVERIFY(blocks > 0);
        QCOMPARE(TreeListing::entriesUnder(r + "/p/t/l1"), l1);
        QCOMPARE(TreeListing::entriesUnder(r + "/p/t/b/l2"), l2);
        QCOMPARE(TreeListing::entriesUnder(r + "/p/t/c/l3"), l3);
        for (const char *never : {"t/l2", "t/l3", "t/l2(1)", "t/l3(1)"})
            QVERIFY2(!QFileInfo::exists(r + "/p/" + never), never);
        // Emptied by the move or empty before: gone. Outside the target: kept.
        QVERIFY(!QFileInfo::exists(r + "/p/t/a"));
        QVERIFY(!QFileInfo::exists(r + "/p/t/kept"));
        QVERIFY(QFileInfo::exists(r + "/p/outside"));
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().at(0).toBool(), true);
        QVERIFY(f.boxes.isEmpty());
        QVERIFY(f.view->targetDirs().isEmpty());
        QVERIFY(f.view->plannedMoves().isEmpty());
        QCOMPARE(f.view->treeWidget()->topLevelItemCount(), 0);
    }

    // A planned source that is a link to a folder is not moved: the move
    // is reported with its path and the link and its folder stay as they are.
    void linkSourceIsReportedAndNotMoved_data()
    {
        QTest::addColumn<bool>("linkTarget"); // the target is the link; else a leaf becomes one after planning
        QTest::newRow("target is a link to a leaf folder") << true;
        QTest::newRow("leaf replaced by a link after planning") << false;
    }
    void linkSourceIsReportedAndNotMoved()
    {
        QFETCH(bool, linkTarget);
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"real/x.png", "real/.dot", "p/t/a/leaf/x.png", "to/"}));
        QString source = r + "/p/t/a/leaf";
        if (linkTarget) {
            source = r + "/p/link";
            QVERIFY(QFile::link(r + "/real", source));
        }
        CategoryViewFixture f;
        f.view->findChild<QCheckBox *>("chkCategoryFile")->click();
        f.view->findChild<QLineEdit *>("editTargetDPathTo")->setText(r + "/to");
        f.view->on_editTargetDPathTo_editingFinished();
        QVERIFY(f.addTargets({linkTarget ? source : r + "/p/t"}));
        const QString destination = f.view->plannedMoves().value(source);
        QCOMPARE(destination, r + "/to/" + source.mid(source.lastIndexOf('/') + 1));
        if (!linkTarget) {
            QVERIFY(QDir(source).removeRecursively());
            QVERIFY(QFile::link(r + "/real", source));
        }
        const QStringList realBefore = TreeListing::entriesUnder(r + "/real");
        QVERIFY(f.run([&] { f.view->on_btnMoveDir_clicked(false); }));
        QCOMPARE(f.boxes, QStringList{"inform Failed Move Dir: Failed Move Dir,\n" + source + " -> " + destination});
        QCOMPARE(QFileInfo(source).symLinkTarget(), r + "/real");
        QCOMPARE(TreeListing::entriesUnder(r + "/real"), realBefore);
        QVERIFY(TreeListing::entriesUnder(r + "/to").isEmpty());
    }

    // "Delete Empty Dir" stays inside the target: links in it that name
    // folders outside holding empty folders are neither followed nor removed.
    void deleteEmptyDirLeavesLinkedFoldersAlone()
    {
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"p/t/leaf/x.png", "p/t/a/", "p/t/gone/empty/", "p/out1/e/deeper/", "p/out2/e/"}));
        QVERIFY(QFile::link(r + "/p/out1", r + "/p/t/out1"));
        QVERIFY(QFile::link(r + "/p/out2", r + "/p/t/a/out2"));
        const QStringList outside = TreeListing::entriesUnder(r + "/p/out1") + TreeListing::entriesUnder(r + "/p/out2");
        CategoryViewFixture f;
        f.view->findChild<QCheckBox *>("chkCategoryFile")->click();
        QVERIFY(f.addTargets({r + "/p/t"}));
        QVERIFY(f.run([&] { f.view->slotDelEmpDir(); }));
        QVERIFY(!QFileInfo::exists(r + "/p/t/gone"));
        QCOMPARE(TreeListing::entriesUnder(r + "/p/out1") + TreeListing::entriesUnder(r + "/p/out2"), outside);
        QVERIFY(QFileInfo(r + "/p/t/out1").isSymLink());
        QVERIFY(QFileInfo(r + "/p/t/a/out2").isSymLink());
    }

    // Targets are kept in one clean absolute spelling, so each leaf is
    // planned once, whatever form the caller gave.
    void targetSpellingsPlanOnce_data()
    {
        QTest::addColumn<QStringList>("spellings");
        QTest::newRow("trailing slash") << QStringList{"/t/"};
        QTest::newRow("plain and trailing slash") << QStringList{"/t", "/t/"};
        QTest::newRow("dot and double slash") << QStringList{"/t/.", "//t//"};
    }
    void targetSpellingsPlanOnce()
    {
        QFETCH(QStringList, spellings);
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(makeTree(r, {"t/flat/x.png", "t/a/deep/x.png", "t/b/deep/x.png"}));
        QStringList targets;
        for (const QString &s : std::as_const(spellings))
            targets << r + s;
        CategoryViewFixture f;
        f.view->findChild<QCheckBox *>("chkCategoryFile")->click();
        QVERIFY(f.addTargets(targets));
        QCOMPARE(f.view->targetDirs(), QStringList{r + "/t"});
        QCOMPARE(f.view->leafCount(), 3);
        const QMap<QString, QString> expected{{r + "/t/a/deep", r + "/t/deep"}, {r + "/t/b/deep", r + "/t/deep(1)"}};
        QCOMPARE(f.view->plannedMoves(), expected);
    }

    // Only a folder is taken as the move-to path, typed or chosen; anything
    // else leaves it as it was.
    void moveToMustBeAFolder_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("typed folder") << "to" << true << true;
        QTest::newRow("typed file") << "file" << true << false;
        QTest::newRow("typed missing") << "none" << true << false;
        QTest::newRow("chosen folder") << "to" << false << true;
        QTest::newRow("chosen file") << "file" << false << false;
    }
    void moveToMustBeAFolder()
    {
        QFETCH(QString, entry);
        QFETCH(bool, typed);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QString r = dir.path();
        QVERIFY(QDir().mkpath(r + "/to"));
        QVERIFY(writeCtg(r + "/file", "not a folder"));
        CategoryViewFixture f;
        const QString before = f.view->moveToDir();
        const QString path = r + "/" + entry;
        if (typed) {
            f.view->findChild<QLineEdit *>("editTargetDPathTo")->setText(path);
            f.view->on_editTargetDPathTo_editingFinished();
        } else {
            f.files << path;
            f.view->slotChangeToBase();
        }
        QCOMPARE(f.view->moveToDir(), taken ? path : before);
    }

    // A category file that is no regular file within the bound, named by the
    // setting (start, reset) or chosen to load, is read as one that cannot
    // be opened: at once, nothing loaded, no folder made, the path kept.
    void oddCategoryFileLoadsNothing_data() { OddFiles::addRows(); }
    void oddCategoryFileLoadsNothing()
    {
        QFETCH(OddFiles::Kind, kind);
        QTemporaryDir dir;
        const QString r = dir.path();
        const QString path = OddFiles::made(kind, r, kMaxCategoryFileBytes, (r + "/to\nx,G\n").toUtf8());
        QVERIFY(!path.isEmpty());
        CategoryViewFixture f;
        IniMng::instance()->setString(FRM_DIRCATE_CTFILE, path);
        QVERIFY(OddFiles::endsByItself(path, [&] { f.view->slotInit(); }));
        QVERIFY(f.view->categoryTable().lRegExp.isEmpty());
        f.files << path;
        QVERIFY(OddFiles::endsByItself(path, [&] { f.view->slotLoadCategoryFile(); }));
        // Read as a file without a move-to folder: there is none to make.
        QCOMPARE(f.boxes, QStringList({"open Category File",
                                       "inform Failed Make Dir: Failed Make Dir which target dir move to it.\n"
                                       "Exe context menu,  \"Change To BaseDir\""}));
        QVERIFY(f.view->moveToDir().isEmpty());
        QVERIFY(f.view->categoryTable().slGroupList.isEmpty());
        QVERIFY(!QFileInfo::exists(r + "/to"));
        QCOMPARE(f.view->categoryFile(), path);
    }
};

QTEST_MAIN(TestFrmDirCategory)
#include "test_frmdircategory.moc"
