// The file view of the byte folder (full and plain check) and group views,
// end to end on temporary folders: edits made in the window (rename a file,
// renumber, delete a file, move files across, swap the folder names) reach
// the view as undo commands; each undone and redone leaves the disk
// (contents by digest), the dust folder, the collection, the rows and the
// window exactly as before. A failed disk step changes nothing and keeps no
// command; an archive side refuses file edits; requests naming items the
// collection no longer holds are ignored. The window's answers walk from
// row to row within one match kind.
#include "FolderLinkCheck.h"
#include "FolderViews.h"
#include "ImageTree.h"
#include "ViewRun.h"
#include "ViewSettings.h"
#include "app/AuxDir.h"
#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "bin/DataBinKeyed.h"
#include "commands/CmdMng.h"
#include "commands/UndoTargets.h"
#include "core/Edge.h"
#include "core/NodeNames.h"
#include "dialogs/DlgImageViewer.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/DlgFileRenameDetailBase.h"
#include "fileview/DlgFileViewBinDirFull.h"
#include "platform/FileSystem.h"
#include "views/bin/FrmBinDirFullResultBase.h"
#include "views/bin/FrmBinDirPlainResultBase.h"
#include "views/bin/FrmBinGroupResultBase.h"
#include "support/StepWait.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

namespace {

using namespace FolderLinkCheck;

DataBinKeyed *keyedOf(BinFolderResultView *v) { return static_cast<DataBinKeyed *>(v->getData()); }

} // namespace

class TestBinFolderFileLink : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        releaseUndoTargets();
        folderViewDefaults();
    }
    void cleanup()
    {
        Platform::injectRenameError(0);
        releaseUndoTargets();
        DlgImageViewer::destroyInstance();
    }

    void editUndoRedo_data() { addEditRows({{3, "full"}, {2, "plain"}, {17, "group"}}); }
    void editUndoRedo()
    {
        QFETCH(int, mode);
        QFETCH(QString, edit);
        QFETCH(QStringList, expect);
        Fixture fx;
        std::unique_ptr<BinFolderResultView> v(makeFolderView(mode));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        checkEditUndoRedo(v.get(), fx, edit, expect);
    }

    void failedDiskStepChangesNothing_data() { addFailedRows({3, 17}); }
    void failedDiskStepChangesNothing()
    {
        QFETCH(int, mode);
        QFETCH(QString, edit);
        Fixture fx;
        std::unique_ptr<BinFolderResultView> v(makeFolderView(mode));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        checkFailedDiskStep(v.get(), fx, edit);
    }

    // An undo whose disk step fails stays undoable and changes nothing.
    void failedUndoStaysDone()
    {
        Fixture fx;
        std::unique_ptr<BinFolderResultView> v(makeFolderView(3));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        checkFailedUndo(v.get(), fx);
    }

    // A group whose side is an archive: the view takes no file edit of it,
    // even when asked directly; the user is told.
    void archiveSideRefusesFileEdits()
    {
        Fixture fx;
        QVERIFY(!ImageTree::makeZip(fx.root + "/b").isEmpty());
        QVERIFY(removeDirRecursive(fx.root + "/b"));
        std::unique_ptr<BinFolderResultView> v(makeFolderView(17));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        Node *zip = keyedOf(v.get())->nodeByPath(fx.root + "/b.zip");
        Node *a = keyedOf(v.get())->nodeByPath(fx.root + "/a");
        QVERIFY(zip && a);
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b.zip");
        QVERIFY(w);
        const Snapshot before = snap(v.get(), fx);
        QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
        emit w->sig_deleteFile(zip, "x.png");
        emit w->sig_renameFile(zip, "x.png", "w.png");
        emit w->sig_renameFileAll(zip, {"1.png", "2.png"});
        emit w->sig_moveFileList(a, {"z.png"}, zip);
        emit w->sig_moveFileList(zip, {"x.png"}, a);
        QCOMPARE(failed.count(), 5);
        QCOMPARE(CmdMng::undoCount(), 0);
        QCOMPARE(snap(v.get(), fx), before);
    }

    // Requests naming an item the collection does not hold (a stale window,
    // a foreign pointer) do nothing.
    void staleItemsAreIgnored()
    {
        Fixture fx;
        std::unique_ptr<BinFolderResultView> v(makeFolderView(3));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        checkStaleItemsIgnored(v.get(), fx);
    }

    // The answers walk on from row to row: Ignore and the level answers to
    // the next row, within one match kind while HIDE_FILE_VIEW_DIFF_SIM_VAL
    // is on; past the last row, or at a kind change, the window stays
    // hidden. Rows sorted by Sim: three "0:1" rows, then a "1:0" row.
    void walk_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("sameKindOnly");
        for (int mode : {3, 2, 17}) {
            QTest::newRow(qPrintable(QString("%1 same kind only").arg(mode))) << mode << true;
            QTest::newRow(qPrintable(QString("%1 every kind").arg(mode))) << mode << false;
        }
    }
    void walk()
    {
        QFETCH(int, mode);
        QFETCH(bool, sameKindOnly);
        IniMng::instance()->setBool(HIDE_FILE_VIEW_DIFF_SIM_VAL, sameKindOnly);
        Fixture fx;
        writeBytes(fx.root + "/e/k.png", png(3));
        std::unique_ptr<BinFolderResultView> v(makeFolderView(mode));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        v->model()->sort(COL_SIM, Qt::AscendingOrder);
        QCOMPARE(v->model()->rowCount(), 4);
        QVERIFY(v->model()->pairAt(2).baSim.startsWith("0:1"));
        QVERIFY(v->model()->pairAt(3).baSim.startsWith("1:0"));
        auto shownRow = [&] { return v->fileView()->isVisible() ? v->table()->currentIndex().row() : -1; };

        v->table()->setCurrentIndex(QModelIndex());
        v->slotDlgFileView(); // no current cell: row 0
        FileViewDialog *w = v->fileView();
        QVERIFY(w);
        QCOMPARE(shownRow(), 0);
        w->findChild<QPushButton *>("btnIgnore")->click();
        QCOMPARE(shownRow(), 1);
        Node *a = v->model()->pairAt(1).pNode[0];
        Node *b = v->model()->pairAt(1).pNode[1];
        const int level = keyedOf(v.get())->findEdge(a, b)->cLevel;
        QVERIFY(saveAndWait(v.get(), fx.dir.filePath("levels")));
        QVERIFY(!v->getData()->isModified());
        w->findChild<QPushButton *>("btnEdgeLvUp")->click();
        QCOMPARE(int(keyedOf(v.get())->findEdge(a, b)->cLevel), level + 1);
        QVERIFY(v->getData()->isModified()); // not lost at close
        QCOMPARE(shownRow(), 2);
        QCOMPARE(v->fileView(), w); // one window for the view's life
        w->findChild<QPushButton *>("btnIgnore")->click();
        QCOMPARE(shownRow(), sameKindOnly ? -1 : 3);
        if (!sameKindOnly) {
            w->findChild<QPushButton *>("btnEdgeLvDown")->click();
            QCOMPARE(shownRow(), -1);
        }
        // Opened again on a row, then closed.
        v->table()->setCurrentIndex(v->model()->index(2, COL_NAME_B));
        v->slotDlgFileView();
        QCOMPARE(shownRow(), 2);
        w->findChild<QPushButton *>("btnClose")->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(CmdMng::undoCount(), 0);
    }

    // The popup entry opens the window whatever the selection; after a
    // Clear and a load its answers still act on the pair it shows.
    void viewerEntry_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode : {3, 2, 17})
            QTest::newRow(qPrintable(QString::number(mode))) << mode;
    }
    void viewerEntry()
    {
        QFETCH(int, mode);
        Fixture fx;
        std::unique_ptr<BinFolderResultView> v(makeFolderView(mode));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        checkViewerEntry(v.get(), fx.dir.filePath("pairs"));
    }

    // A folder found gone on the way leaves with its rows, without a
    // command; the window shows the row that moved into its place. An item
    // of the shown pair that leaves clears the window.
    void vanishedFoldersLeave()
    {
        Fixture fx;
        writeBytes(fx.root + "/e/k.png", png(3));
        std::unique_ptr<BinFolderResultView> v(makeFolderView(3));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        v->model()->sort(COL_SIM, Qt::AscendingOrder);
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b");
        QVERIFY(w && w->isVisible());
        const int row = v->table()->currentIndex().row();
        Node *b = keyedOf(v.get())->nodeByPath(fx.root + "/b");
        QVERIFY(removeDirRecursive(fx.root + "/b"));
        emit w->sig_returnDeleteNode(b);
        QVERIFY(!keyedOf(v.get())->nodeByPath(fx.root + "/b"));
        QCOMPARE(v->model()->rowCount(), 3);
        QCOMPARE(CmdMng::undoCount(), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(v->table()->currentIndex().row(), qMin(row, 2));
        QVERIFY(tableNames(w->tableA).size() > 0);

        // The shown pair loses an item by another way: the window is empty.
        const PairRow shown = v->model()->pairAt(v->table()->currentIndex().row());
        QVERIFY(removeDirRecursive(pathOf(v.get(), shown.pNode[0])));
        v->on_table_cellDoubleClicked(v->table()->currentIndex().row(), 0);
        QVERIFY(tableNames(w->tableA).isEmpty());
        QVERIFY(tableNames(w->tableB).isEmpty());
    }

    // An undone file delete whose name was taken meanwhile comes back under
    // a free name, and the redo sends that file to the dust.
    void undoneDeleteOntoTakenName()
    {
        Fixture fx;
        std::unique_ptr<BinFolderResultView> v(makeFolderView(3));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b");
        runEdit("delete", w, sideOf(w, v.get(), fx.root + "/a"));
        QVERIFY(!QFileInfo::exists(fx.root + "/a/y.png"));
        writeBytes(fx.root + "/a/y.png", png(9));
        QVERIFY(StepWait::undo(1));
        QCOMPARE(AuxFile::md5(fx.root + "/a/y(1).png"), AuxFile::md5(fx.root + "/b/y.png"));
        QCOMPARE(AuxFile::md5(fx.root + "/a/y.png"), bytesMd5(png(9)));
        std::unique_ptr<Node> c(v->getData()->newNode());
        v->getData()->copyNode(keyedOf(v.get())->nodeByPath(fx.root + "/a"), c.get());
        QVERIFY(c->fileNames().contains("y(1).png"));
        QVERIFY(StepWait::redo(1));
        QVERIFY(!QFileInfo::exists(fx.root + "/a/y(1).png"));
        QVERIFY(QFileInfo::exists(fx.root + "/a/y.png"));
    }

    // Two views of one mode: the first view's command undoes on the first
    // view, whichever view took the mode's slot last.
    void commandActsOnItsView()
    {
        Fixture fx1, fx2;
        std::unique_ptr<BinFolderResultView> first(makeFolderView(3));
        QVERIFY(searchAndWait(first.get(), {fx1.root}));
        std::unique_ptr<BinFolderResultView> second(makeFolderView(3));
        QVERIFY(searchAndWait(second.get(), {fx2.root}));
        setUndoTarget(3, second.get());
        IniMng::instance()->setString(DUST_PATH, fx1.dust);
        FileViewDialog *w = openOn(first.get(), fx1.root + "/a", fx1.root + "/b");
        const Snapshot before1 = snap(first.get(), fx1);
        const Snapshot before2 = snap(second.get(), fx2);
        runEdit("move", w, sideOf(w, first.get(), fx1.root + "/a"));
        QVERIFY(QFileInfo::exists(fx1.root + "/b/z.png"));
        QCOMPARE(snap(second.get(), fx2), before2);
        QVERIFY(StepWait::undo(1));
        QCOMPARE(snap(first.get(), fx1), before1);
        QCOMPARE(snap(second.get(), fx2), before2);
    }

    // Leaving the view hides its window; coming back shows it again, and
    // the image viewer it showed comes back with the file view's pair. After
    // File > Clear the viewer stays hidden: its pair is gone.
    void windowFollowsTheView()
    {
        Fixture fx;
        std::unique_ptr<BinFolderResultView> v(makeFolderView(17));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        v->showSubWindow(); // nothing hidden yet: nothing shown
        QVERIFY(!v->fileView());
        FileViewDialog *w = openOn(v.get(), fx.root + "/c", fx.root + "/d");
        QVERIFY(w && w->isVisible());
        DlgImageViewer::instance()->show();
        v->hideSubWindow();
        QVERIFY(!w->isVisible());
        QVERIFY(!DlgImageViewer::instance()->isVisible());
        v->showSubWindow();
        QVERIFY(w->isVisible());
        QVERIFY(DlgImageViewer::instance()->isVisible());
        QCOMPARE(parentPath(DlgImageViewer::instance()->imagePath(0)), fx.root + "/c");
        QCOMPARE(parentPath(DlgImageViewer::instance()->imagePath(1)), fx.root + "/d");
        v->hideSubWindow();
        v->slotInit();
        v->showSubWindow();
        QVERIFY(!DlgImageViewer::instance()->isVisible());
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        w = openOn(v.get(), fx.root + "/c", fx.root + "/d");
        QVERIFY(w && w->isVisible());
        DlgImageViewer::instance()->hide();
        w->hide();
        v->hideSubWindow();
        v->showSubWindow();
        QVERIFY(!w->isVisible());
        v->slotWindowFileView();
        QVERIFY(w->isVisible());
    }
    // A group swap of a folder and an archive: the archive takes the
    // folder's name with ".zip", the folder the archive's name without it;
    // undone, both are back.
    void groupSwapWithArchive()
    {
        Fixture fx;
        QVERIFY(!ImageTree::makeZip(fx.root + "/b").isEmpty());
        QVERIFY(removeDirRecursive(fx.root + "/b"));
        std::unique_ptr<BinFolderResultView> v(makeFolderView(17));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        Node *a = keyedOf(v.get())->nodeByPath(fx.root + "/a");
        Node *zip = keyedOf(v.get())->nodeByPath(fx.root + "/b.zip");
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b.zip");
        QVERIFY(w);
        const Snapshot before = snap(v.get(), fx);
        runEdit("swap", w, sideOf(w, v.get(), fx.root + "/a"));
        QCOMPARE(CmdMng::undoCount(), 1);
        QCOMPARE(pathOf(v.get(), a), fx.root + "/b");
        QCOMPARE(pathOf(v.get(), zip), fx.root + "/a.zip");
        QVERIFY(QFileInfo(fx.root + "/b").isDir());
        QVERIFY(QFileInfo(fx.root + "/a.zip").isFile());
        const Snapshot after = snap(v.get(), fx);
        QVERIFY(StepWait::undo(1));
        QCOMPARE(snap(v.get(), fx), before);
        QVERIFY(StepWait::redo(1));
        QCOMPARE(snap(v.get(), fx), after);
    }
    // ">>" moves folder A next to B (into B's parent) under its own name;
    // undone, it is back. A rename request anywhere else is refused.
    void moveFolderNextToTheOther_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode : {3, 2, 17})
            QTest::newRow(qPrintable(QString::number(mode))) << mode;
    }
    void moveFolderNextToTheOther()
    {
        QFETCH(int, mode);
        Fixture fx;
        writeBytes(fx.root + "/sub/f/x.png", png(1));
        writeBytes(fx.root + "/sub/f/y.png", png(2));
        QVERIFY(removeDirRecursive(fx.root + "/b"));
        std::unique_ptr<BinFolderResultView> v(makeFolderView(mode));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/sub/f");
        QVERIFY(w);
        Node *a = keyedOf(v.get())->nodeByPath(fx.root + "/a");
        const Snapshot before = snap(v.get(), fx);
        emit w->sig_renameNode(a, fx.dir.path() + "/a");
        emit w->sig_renameNode(a, fx.root + "/sub/f/a");
        QCOMPARE(CmdMng::undoCount(), 0);
        const int sideA = sideOf(w, v.get(), fx.root + "/a");
        w->findChild<QPushButton *>(sideA == 0 ? "moveDirRight" : "moveDirLeft")->click();
        QCOMPARE(CmdMng::undoCount(), 1);
        QCOMPARE(pathOf(v.get(), a), fx.root + "/sub/a");
        QVERIFY(QFileInfo::exists(fx.root + "/sub/a/z.png"));
        const Snapshot after = snap(v.get(), fx);
        QVERIFY(StepWait::undo(1));
        QCOMPARE(snap(v.get(), fx), before);
        QVERIFY(StepWait::redo(1));
        QCOMPARE(snap(v.get(), fx), after);
    }
    // A swap whose second move is refused (the name is another item's, its
    // folder gone meanwhile) takes its first move back: nothing changes.
    void swapFailingMidwayTakesItsStepBack_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode : {3, 2, 17})
            QTest::newRow(qPrintable(QString::number(mode))) << mode;
    }
    void swapFailingMidwayTakesItsStepBack()
    {
        QFETCH(int, mode);
        Fixture fx;
        checkSwapFailingMidway(fx, [mode] { return std::unique_ptr<BinFolderResultView>(makeFolderView(mode)); });
    }

    // "Delete" of a folder in the window on the last row: the folder goes
    // into the dust through a command, and the new last row is shown.
    void deleteOnTheLastRow()
    {
        IniMng::instance()->setBool(HIDE_FILE_VIEW_DIFF_SIM_VAL, false);
        Fixture fx;
        writeBytes(fx.root + "/e/k.png", png(3));
        std::unique_ptr<BinFolderResultView> v(makeFolderView(3));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        v->model()->sort(COL_SIM, Qt::AscendingOrder);
        QCOMPARE(v->model()->rowCount(), 4);
        v->table()->setCurrentIndex(v->model()->index(3, COL_NAME_A));
        v->slotDlgFileView();
        FileViewDialog *w = v->fileView();
        QVERIFY(w && w->isVisible());
        const PairRow last = v->model()->pairAt(3);
        // Side A of the last row: "1:0", c & e; either leaves one other row.
        w->findChild<QPushButton *>("deleteDirAButton")->click();
        QCOMPARE(CmdMng::undoCount(), 1);
        QVERIFY(!QFileInfo::exists(last.strPath[0]));
        QVERIFY(v->model()->rowCount() < 4);
        QVERIFY(w->isVisible());
        QCOMPARE(v->table()->currentIndex().row(), v->model()->rowCount() - 1);
        QVERIFY(StepWait::undo(1));
        QVERIFY(QFileInfo::exists(last.strPath[0]));
        QCOMPARE(v->model()->rowCount(), 4);
    }
};

QTEST_MAIN(TestBinFolderFileLink)
#include "test_binfolderfilelink.moc"
