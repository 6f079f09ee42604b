// The file view of the byte folder (full and plain check) and group views,
// end to end on temporary folders: edits made in the window (rename a file,
// renumber, delete a file, move files across, swap the folder names) reach
// the view as undo commands; each undone and redone leaves the disk
// (contents by digest), the dust folder, the collection, the rows and the
// window exactly as before. A failed disk step changes nothing and keeps no
// command; an archive side refuses file edits; requests naming items the
// collection no longer holds are ignored. The window's answers walk from
// row to row within one match kind.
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
#include "views/FrmBinDirFullResultBase.h"
#include "views/FrmBinDirPlainResultBase.h"
#include "views/FrmBinGroupResultBase.h"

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

using ImageTree::png;
using ImageTree::writeBytes;

// Two pairs of sibling folders: a & b share x.png and y.png (a has z.png
// besides), c & d share p.png (d has q.png besides).
struct Fixture
{
    QTemporaryDir dir;
    QString root = dir.path() + "/data";
    QString dust = dir.path() + "/dust";
    Fixture()
    {
        prepareProgramDir(dust);
        IniMng::instance()->setString(DUST_PATH, dust);
        writeBytes(root + "/a/x.png", png(1));
        writeBytes(root + "/a/y.png", png(2));
        writeBytes(root + "/a/z.png", png(5));
        writeBytes(root + "/b/x.png", png(1));
        writeBytes(root + "/b/y.png", png(2));
        writeBytes(root + "/c/p.png", png(3));
        writeBytes(root + "/d/p.png", png(3));
        writeBytes(root + "/d/q.png", png(4));
    }
};

DataBinKeyed *keyedOf(BinFolderResultView *v) { return static_cast<DataBinKeyed *>(v->getData()); }

QString pathOf(BinFolderResultView *v, Node *n)
{
    std::unique_ptr<Node> c(v->getData()->newNode());
    v->getData()->copyNode(n, c.get());
    return c->strPath;
}

QStringList tableNames(DFVBTableWidget *t)
{
    QStringList names;
    for (int r = 0; r < t->rowCount(); ++r)
        if (QTableWidgetItem *item = t->item(r, FileViewDialog::ColName))
            names << item->text();
    return names;
}

// Everything the user could see change.
struct Snapshot
{
    QStringList disk, dust, items, pairs, rows, window;
    bool operator==(const Snapshot &o) const
    {
        return disk == o.disk && dust == o.dust && items == o.items && pairs == o.pairs && rows == o.rows
            && window == o.window;
    }
};

char *toString(const Snapshot &s)
{
    QStringList parts;
    for (const QStringList *l : {&s.disk, &s.dust, &s.items, &s.pairs, &s.rows, &s.window})
        parts << l->join(", ");
    return qstrdup(parts.join("\n").toUtf8());
}

QStringList digestsUnder(const QString &folder)
{
    QStringList out, files;
    fileList(folder, &files, true, true);
    for (const QString &f : std::as_const(files))
        out << f.mid(folder.size()) + "=" + AuxFile::md5(f).toHex();
    out.sort();
    return out;
}

Snapshot snap(BinFolderResultView *v, const Fixture &fx)
{
    Snapshot s;
    s.disk = digestsUnder(fx.root);
    s.dust = digestsUnder(fx.dust);
    DataModeBase *d = keyedOf(v);
    for (int i = 0; i < d->nodeCount(SetS); ++i) {
        std::unique_ptr<Node> c(d->newNode());
        d->copyNode(d->nodeAt(i, SetS), c.get());
        s.items << c->strPath + "|" + QString::number(c->cLevel) + "|" + c->fileNames().join(";");
    }
    for (Edge *e : d->edgeList(SetS)) {
        QList<Node *> two;
        d->nodesOfEdge(e, two);
        QStringList ends;
        for (Node *n : std::as_const(two))
            ends << pathOf(v, n);
        ends.sort();
        s.pairs << ends.join("&") + "|" + d->pairText(e) + "|" + QString::number(quint8(e->cLevel));
    }
    v->flushPendingRows();
    for (int r = 0; r < v->model()->rowCount(); ++r) {
        const PairRow &row = v->model()->pairAt(r);
        s.rows << row.strPath[0] + "&" + row.strPath[1] + "|" + row.baSim + "|" + QString::number(row.nEdgeLevel);
    }
    s.items.sort();
    s.pairs.sort();
    s.rows.sort();
    if (FileViewDialog *w = v->fileView())
        s.window << (w->isVisible() ? "shown" : "hidden") << tableNames(w->tableA).join(";")
                 << tableNames(w->tableB).join(";");
    return s;
}

// Opens the window on the row of the pair of folders a and b.
FileViewDialog *openOn(BinFolderResultView *v, const QString &a, const QString &b)
{
    v->flushPendingRows();
    for (int r = 0; r < v->model()->rowCount(); ++r) {
        const PairRow &row = v->model()->pairAt(r);
        if ((row.strPath[0] == a && row.strPath[1] == b) || (row.strPath[0] == b && row.strPath[1] == a)) {
            v->table()->setCurrentIndex(v->model()->index(r, COL_NAME_A));
            v->slotDlgFileView();
            return v->fileView();
        }
    }
    return nullptr;
}

// The window's side showing folder path.
int sideOf(FileViewDialog *w, BinFolderResultView *v, const QString &path)
{
    Q_UNUSED(w);
    const QModelIndex cur = v->table()->currentIndex();
    return v->model()->pairAt(cur.row()).strPath[0] == path ? 0 : 1;
}

void selectFiles(DFVBTableWidget *t, const QStringList &names)
{
    t->clearSelection();
    bool first = true;
    for (int r = 0; r < t->rowCount(); ++r)
        if (names.contains(t->item(r, FileViewDialog::ColName)->text())) {
            if (first)
                t->setCurrentCell(r, FileViewDialog::ColName);
            first = false;
            t->setRangeSelected(QTableWidgetSelectionRange(r, 0, r, FileViewDialog::ColumnCount - 1), true);
        }
}

// Runs one edit from the window on folder a (side of a, the other side b).
void runEdit(const QString &edit, FileViewDialog *w, int sideA)
{
    DFVBTableWidget *ta = sideA == 0 ? w->tableA : w->tableB;
    w->askName = [](QWidget *, const QString &, const QString &, const QString &, bool *ok) {
        *ok = true;
        return QString("w.png");
    };
    w->runRenumber = [](DlgFileRenameDetailBase &d) {
        d.on_sortTypeButtonGroup_buttonPressed(d.ui.sortTypeAsciiRadio);
        return 1;
    };
    if (edit == "rename") {
        selectFiles(ta, {"x.png"});
        ta->actRename->trigger();
    } else if (edit == "renumber") {
        ta->actRenumber->trigger();
    } else if (edit == "delete") {
        selectFiles(ta, {"y.png"});
        ta->actDelete->trigger();
    } else if (edit == "move") {
        // b holds a y.png already: the moved file takes a free name there.
        selectFiles(ta, {"y.png", "z.png"});
        w->findChild<QPushButton *>(sideA == 0 ? "moveFileRight" : "moveFileLeft")->click();
    } else if (edit == "swap") {
        w->findChild<QPushButton *>("swapNameButton")->click();
    }
}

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

    void editUndoRedo_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("expect"); // files under root after the edit
        for (int mode : {3, 2, 17}) {
            const QString m = mode == 3 ? "full" : mode == 2 ? "plain" : "group";
            QTest::newRow(qPrintable(m + ", rename a file"))
                << mode << "rename" << QStringList{"/a/w.png", "/a/y.png", "/a/z.png"};
            QTest::newRow(qPrintable(m + ", renumber")) << mode << "renumber" << QStringList{"/a/001.png", "/a/002.png", "/a/003.png"};
            QTest::newRow(qPrintable(m + ", delete a file")) << mode << "delete" << QStringList{"/a/x.png", "/a/z.png"};
            QTest::newRow(qPrintable(m + ", move files across"))
                << mode << "move" << QStringList{"/b/y(1).png", "/b/z.png", "/a/x.png"};
            QTest::newRow(qPrintable(m + ", swap the folder names")) << mode << "swap" << QStringList{};
        }
    }
    void editUndoRedo()
    {
        QFETCH(int, mode);
        QFETCH(QString, edit);
        QFETCH(QStringList, expect);
        Fixture fx;
        std::unique_ptr<BinFolderResultView> v(makeFolderView(mode));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b");
        QVERIFY(w);
        QVERIFY(w->isVisible());
        const int sideA = sideOf(w, v.get(), fx.root + "/a");
        Node *a = keyedOf(v.get())->nodeByPath(fx.root + "/a");
        Node *b = keyedOf(v.get())->nodeByPath(fx.root + "/b");
        const Snapshot before = snap(v.get(), fx);

        runEdit(edit, w, sideA);
        QCOMPARE(CmdMng::undoCount(), 1);
        for (const QString &f : expect)
            QVERIFY2(QFileInfo::exists(fx.root + f), qPrintable(f));
        if (edit == "swap") {
            // Each folder bears the other's name, its files with it.
            QCOMPARE(pathOf(v.get(), a), fx.root + "/b");
            QCOMPARE(pathOf(v.get(), b), fx.root + "/a");
            QVERIFY(QFileInfo::exists(fx.root + "/b/z.png"));
            QVERIFY(!QFileInfo::exists(fx.root + "/a/z.png"));
            QVERIFY(!QFileInfo::exists(fx.root + "/b_"));
        }
        const Snapshot after = snap(v.get(), fx);
        QVERIFY(!(after == before));
        // The window shows the edited pair.
        QVERIFY(w->isVisible());
        QCOMPARE(after.window.at(sideA + 1), tableNames(sideA == 0 ? w->tableA : w->tableB).join(";"));

        QVERIFY(CmdMng::undo(1));
        QCOMPARE(snap(v.get(), fx), before);
        QVERIFY(CmdMng::redo(1));
        QCOMPARE(snap(v.get(), fx), after);
        QVERIFY(CmdMng::undo(1));
        QCOMPARE(snap(v.get(), fx), before);
    }

    void failedDiskStepChangesNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("edit");
        for (int mode : {3, 17})
            for (const char *edit : {"rename", "renumber", "delete", "move", "swap"})
                QTest::newRow(qPrintable(QString("%1 %2").arg(mode).arg(edit))) << mode << QString(edit);
    }
    void failedDiskStepChangesNothing()
    {
        QFETCH(int, mode);
        QFETCH(QString, edit);
        Fixture fx;
        std::unique_ptr<BinFolderResultView> v(makeFolderView(mode));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b");
        QVERIFY(w);
        const Snapshot before = snap(v.get(), fx);
        QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
        Platform::injectRenameError(EACCES);
        runEdit(edit, w, sideOf(w, v.get(), fx.root + "/a"));
        Platform::injectRenameError(0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(CmdMng::undoCount(), 0);
        QCOMPARE(snap(v.get(), fx), before);
    }

    // An undo whose disk step fails stays undoable and changes nothing.
    void failedUndoStaysDone()
    {
        Fixture fx;
        std::unique_ptr<BinFolderResultView> v(makeFolderView(3));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b");
        runEdit("move", w, sideOf(w, v.get(), fx.root + "/a"));
        const Snapshot after = snap(v.get(), fx);
        Platform::injectRenameError(EACCES);
        QVERIFY(!CmdMng::undo(1));
        Platform::injectRenameError(0);
        QCOMPARE(CmdMng::undoCount(), 1);
        QCOMPARE(snap(v.get(), fx), after);
        QVERIFY(CmdMng::undo(1));
        QVERIFY(QFileInfo::exists(fx.root + "/a/y.png"));
        QVERIFY(QFileInfo::exists(fx.root + "/a/z.png"));
        QVERIFY(!QFileInfo::exists(fx.root + "/b/y(1).png"));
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
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b");
        const Snapshot before = snap(v.get(), fx);
        int foreign = 0;
        emit w->sig_deleteFile(&foreign, "x.png");
        emit w->sig_renameFile(&foreign, "x.png", "w.png");
        emit w->sig_renameNode(&foreign, fx.root + "/e");
        emit w->sig_renameNodeList({&foreign, &foreign}, {});
        emit w->sig_moveFileList(&foreign, {"x.png"}, &foreign);
        emit w->sig_returnDeleteNode(&foreign);
        // Items of the collection outside the shown pair, and any request
        // after Close.
        Node *c = keyedOf(v.get())->nodeByPath(fx.root + "/c");
        Node *a = keyedOf(v.get())->nodeByPath(fx.root + "/a");
        emit w->sig_deleteFile(c, "p.png");
        emit w->sig_moveFileList(a, {"z.png"}, c);
        w->findChild<QPushButton *>("btnClose")->click();
        emit w->sig_deleteFile(a, "x.png");
        emit w->sig_renameNode(a, fx.root + "/e");
        QCOMPARE(CmdMng::undoCount(), 0);
        // The delete answer hid the window; nothing else changed.
        Snapshot now = snap(v.get(), fx);
        now.window[0] = before.window.at(0);
        QCOMPARE(now, before);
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
        QVERIFY(v->slotSaveAsComp(fx.dir.filePath("levels")));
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
        QVERIFY(CmdMng::undo(1));
        QCOMPARE(AuxFile::md5(fx.root + "/a/y(1).png"), AuxFile::md5(fx.root + "/b/y.png"));
        QCOMPARE(AuxFile::md5(fx.root + "/a/y.png"), bytesMd5(png(9)));
        std::unique_ptr<Node> c(v->getData()->newNode());
        v->getData()->copyNode(keyedOf(v.get())->nodeByPath(fx.root + "/a"), c.get());
        QVERIFY(c->fileNames().contains("y(1).png"));
        QVERIFY(CmdMng::redo(1));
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
        QVERIFY(CmdMng::undo(1));
        QCOMPARE(snap(first.get(), fx1), before1);
        QCOMPARE(snap(second.get(), fx2), before2);
    }

    // Leaving the view hides its window; coming back shows it again.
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
        QVERIFY(CmdMng::undo(1));
        QCOMPARE(snap(v.get(), fx), before);
        QVERIFY(CmdMng::redo(1));
        QCOMPARE(snap(v.get(), fx), after);
    }
};

QTEST_MAIN(TestBinFolderFileLink)
#include "test_binfolderfilelink.moc"
