#pragma once
// What the folder file view tests of the byte and colour folder views share:
// a tree of two folder pairs, everything the user could see change (disk,
// dust, collection, rows, the window's lists), opening the window on a pair
// and running one edit from it.
#include "ImageTree.h"
#include "ViewRun.h"
#include "ViewSettings.h"
#include "app/AuxDir.h"
#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "commands/CmdMng.h"
#include "core/DataModeBase.h"
#include "core/Edge.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/DlgFileRenameDetailBase.h"
#include "fileview/FileViewDialog.h"
#include "platform/FileSystem.h"
#include "support/TreeListing.h"
#include "views/ModeResultView.h"
#include "support/StepWait.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <initializer_list>
#include <utility>
#include <memory>

namespace FolderLinkCheck {

using ImageTree::png;
using ImageTree::writeBytes;

// Two pairs of sibling folders: a & b share x.png and y.png (a has z.png
// besides), c & d share p.png (d has q.png besides). picture(n) gives the
// bytes of picture n (flat colours unless the mode needs keypoints).
struct Fixture : DustFixture
{
    QByteArray (*picture)(int);
    explicit Fixture(QByteArray (*pictureOf)(int) = png) : picture(pictureOf)
    {
        writeBytes(root + "/a/x.png", picture(1));
        writeBytes(root + "/a/y.png", picture(2));
        writeBytes(root + "/a/z.png", picture(5));
        writeBytes(root + "/b/x.png", picture(1));
        writeBytes(root + "/b/y.png", picture(2));
        writeBytes(root + "/c/p.png", picture(3));
        writeBytes(root + "/d/p.png", picture(3));
        writeBytes(root + "/d/q.png", picture(4));
    }
};

inline QString pathOf(ModeResultView *v, Node *n)
{
    std::unique_ptr<Node> c(v->getData()->newNode());
    v->getData()->copyNode(n, c.get());
    return c->strPath;
}

inline QStringList tableNames(DFVBTableWidget *t)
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

inline char *toString(const Snapshot &s)
{
    QStringList parts;
    for (const QStringList *l : {&s.disk, &s.dust, &s.items, &s.pairs, &s.rows, &s.window})
        parts << l->join(", ");
    return qstrdup(parts.join("\n").toUtf8());
}

// Every entry below folder, dot-files and empty folders included.
inline QStringList digestsUnder(const QString &folder) { return TreeListing::entriesUnder(folder); }

template <class V>
Snapshot snap(V *v, const Fixture &fx)
{
    Snapshot s;
    s.disk = digestsUnder(fx.root);
    s.dust = digestsUnder(fx.dust);
    auto *d = static_cast<DataModeBase *>(v->getData());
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
template <class V>
FileViewDialog *openOn(V *v, const QString &a, const QString &b)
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
inline int sideOf(FileViewDialog *w, ModeResultView *v, const QString &path)
{
    Q_UNUSED(w);
    const QModelIndex cur = v->table()->currentIndex();
    return v->model()->pairAt(cur.row()).strPath[0] == path ? 0 : 1;
}

inline void selectFiles(DFVBTableWidget *t, const QStringList &names)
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
inline void runEdit(const QString &edit, FileViewDialog *w, int sideA)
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
    } else if (edit == "renameDir") {
        // a takes its parent's name: data/a becomes data/data.
        w->findChild<QPushButton *>(sideA == 0 ? "setDirAButton" : "setDirBButton")->click();
    } else if (edit == "deleteDir") {
        w->findChild<QPushButton *>(sideA == 0 ? "deleteDirAButton" : "deleteDirBButton")->click();
    }
    // A file edit reads on a worker: its command is kept once it has ended.
    QVERIFY(StepWait::stepsEnded());
}

// The edits of runEdit on the views of the modes (mode, row name): mode,
// edit, the files under root after the edit.
inline void addEditRows(std::initializer_list<std::pair<int, const char *>> modes)
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("expect");
    for (const auto &[mode, name] : modes) {
        const QString m(name);
        QTest::newRow(qPrintable(m + ", rename a file"))
            << mode << "rename" << QStringList{"/a/w.png", "/a/y.png", "/a/z.png"};
        QTest::newRow(qPrintable(m + ", renumber"))
            << mode << "renumber" << QStringList{"/a/001.png", "/a/002.png", "/a/003.png"};
        QTest::newRow(qPrintable(m + ", delete a file")) << mode << "delete" << QStringList{"/a/x.png", "/a/z.png"};
        QTest::newRow(qPrintable(m + ", move files across"))
            << mode << "move" << QStringList{"/b/y(1).png", "/b/z.png", "/a/x.png"};
        QTest::newRow(qPrintable(m + ", swap the folder names")) << mode << "swap" << QStringList{};
        QTest::newRow(qPrintable(m + ", rename a folder"))
            << mode << "renameDir" << QStringList{"/data/x.png", "/data/y.png", "/data/z.png"};
        QTest::newRow(qPrintable(m + ", delete a folder")) << mode << "deleteDir" << QStringList{"/b/x.png"};
    }
}

// Every edit of runEdit on the views of the modes: mode, edit.
inline void addFailedRows(std::initializer_list<int> modes)
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("edit");
    for (int mode : modes)
        for (const char *edit : {"rename", "renumber", "delete", "move", "swap", "renameDir", "deleteDir"})
            QTest::newRow(qPrintable(QString("%1 %2").arg(mode).arg(edit))) << mode << QString(edit);
}

// One edit from the window on the pair of a and b, undone, redone and
// undone again: each step leaves everything as before or as after.
template <class V>
void checkEditUndoRedo(V *v, const Fixture &fx, const QString &edit, const QStringList &expect)
{
    FileViewDialog *w = openOn(v, fx.root + "/a", fx.root + "/b");
    QVERIFY(w);
    QVERIFY(w->isVisible());
    const int sideA = sideOf(w, v, fx.root + "/a");
    Node *a = v->getData()->nodeByPath(fx.root + "/a");
    Node *b = v->getData()->nodeByPath(fx.root + "/b");
    const Snapshot before = snap(v, fx);

    runEdit(edit, w, sideA);
    QCOMPARE(CmdMng::undoCount(), 1);
    for (const QString &f : expect)
        QVERIFY2(QFileInfo::exists(fx.root + f), qPrintable(f));
    if (edit == "swap") {
        // Each folder bears the other's name, its files with it.
        QCOMPARE(pathOf(v, a), fx.root + "/b");
        QCOMPARE(pathOf(v, b), fx.root + "/a");
        QVERIFY(QFileInfo::exists(fx.root + "/b/z.png"));
        QVERIFY(!QFileInfo::exists(fx.root + "/a/z.png"));
        QVERIFY(!QFileInfo::exists(fx.root + "/b_"));
    }
    if (edit == "deleteDir") {
        QVERIFY(!QFileInfo::exists(fx.root + "/a"));
        QCOMPARE(digestsUnder(fx.dust).filter(".png=").size(), 3);
    }
    // A deleted folder's pair is gone: the window walked on to the next row,
    // and the undo does not bring it back there.
    auto seen = [&](Snapshot s) {
        if (edit == "deleteDir")
            s.window.clear();
        return s;
    };
    const Snapshot start = seen(before);
    const Snapshot after = seen(snap(v, fx));
    QVERIFY(!(after == start));
    if (edit != "deleteDir") {
        // The window shows the edited pair.
        QVERIFY(w->isVisible());
        QCOMPARE(after.window.at(sideA + 1), tableNames(sideA == 0 ? w->tableA : w->tableB).join(";"));
    }

    QVERIFY(StepWait::undo(1));
    QCOMPARE(seen(snap(v, fx)), start);
    QVERIFY(StepWait::redo(1));
    QCOMPARE(seen(snap(v, fx)), after);
    QVERIFY(StepWait::undo(1));
    QCOMPARE(seen(snap(v, fx)), start);
}

// One edit from the window whose disk step fails: nothing changes and no
// command is kept.
template <class V>
void checkFailedDiskStep(V *v, const Fixture &fx, const QString &edit)
{
    FileViewDialog *w = openOn(v, fx.root + "/a", fx.root + "/b");
    QVERIFY(w);
    const Snapshot before = snap(v, fx);
    QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
    Platform::injectRenameError(EACCES);
    runEdit(edit, w, sideOf(w, v, fx.root + "/a"));
    Platform::injectRenameError(0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(CmdMng::undoCount(), 0);
    QCOMPARE(snap(v, fx), before);
}

// An undo whose disk step fails stays undoable and changes nothing; the
// next undo works.
template <class V>
void checkFailedUndo(V *v, const Fixture &fx)
{
    FileViewDialog *w = openOn(v, fx.root + "/a", fx.root + "/b");
    QVERIFY(w);
    runEdit("move", w, sideOf(w, v, fx.root + "/a"));
    const Snapshot after = snap(v, fx);
    Platform::injectRenameError(EACCES);
    QVERIFY(!StepWait::undo(1));
    Platform::injectRenameError(0);
    QCOMPARE(CmdMng::undoCount(), 1);
    QCOMPARE(snap(v, fx), after);
    QVERIFY(StepWait::undo(1));
    QVERIFY(QFileInfo::exists(fx.root + "/a/y.png"));
    QVERIFY(QFileInfo::exists(fx.root + "/a/z.png"));
    QVERIFY(!QFileInfo::exists(fx.root + "/b/y(1).png"));
}

// Requests naming an item the collection does not hold (a stale window, a
// foreign pointer), items outside the shown pair, and any request after
// Close do nothing.
template <class V>
void checkStaleItemsIgnored(V *v, const Fixture &fx)
{
    FileViewDialog *w = openOn(v, fx.root + "/a", fx.root + "/b");
    QVERIFY(w);
    const Snapshot before = snap(v, fx);
    int foreign = 0;
    emit w->sig_deleteFile(&foreign, "x.png");
    emit w->sig_renameFile(&foreign, "x.png", "w.png");
    emit w->sig_renameNode(&foreign, fx.root + "/e");
    emit w->sig_renameNodeList({&foreign, &foreign}, {});
    emit w->sig_moveFileList(&foreign, {"x.png"}, &foreign);
    emit w->sig_returnDeleteNode(&foreign);
    Node *c = v->getData()->nodeByPath(fx.root + "/c");
    Node *a = v->getData()->nodeByPath(fx.root + "/a");
    QVERIFY(a && c);
    emit w->sig_deleteFile(c, "p.png");
    emit w->sig_moveFileList(a, {"z.png"}, c);
    w->findChild<QPushButton *>("btnClose")->click();
    emit w->sig_deleteFile(a, "x.png");
    emit w->sig_renameNode(a, fx.root + "/e");
    QCOMPARE(CmdMng::undoCount(), 0);
    // The delete answer hid the window; nothing else changed.
    Snapshot now = snap(v, fx);
    now.window[0] = before.window.at(0);
    QCOMPARE(now, before);
}

// A swap whose second move is refused (the name is another item's, its
// folder gone meanwhile) takes its first move back: nothing changes. make
// gives the view of the tree once it is laid out.
template <class Make>
void checkSwapFailingMidway(const Fixture &fx, Make make)
{
    writeBytes(fx.root + "/q/f/x.png", fx.picture(1));
    writeBytes(fx.root + "/q/f/y.png", fx.picture(2));
    writeBytes(fx.root + "/f/k.png", fx.picture(7)); // a's parent holds an item "f"
    QVERIFY(removeDirRecursive(fx.root + "/b"));
    auto v = make();
    QVERIFY(searchAndWait(v.get(), {fx.root}));
    QVERIFY(v->getData()->nodeByPath(fx.root + "/f"));
    QVERIFY(removeDirRecursive(fx.root + "/f"));
    FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/q/f");
    QVERIFY(w);
    const Snapshot before = snap(v.get(), fx);
    QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
    runEdit("swap", w, sideOf(w, v.get(), fx.root + "/a"));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(CmdMng::undoCount(), 0);
    QVERIFY(!QFileInfo::exists(fx.root + "/q/a"));
    QCOMPARE(snap(v.get(), fx), before);
}

// The answers: Ignore and the level steps go to the next row (past the last
// one the window stays hidden), Delete sends a folder to the dust through
// its command and shows the row that moved into place, Close forgets the
// row. The view holds the two pairs of the fixture.
template <class V>
void checkAnswers(V *v, const Fixture &fx)
{
    QCOMPARE(v->model()->rowCount(), 2);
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
    const int level = v->getData()->edgeBetween(a, b, SetAll)->cLevel;
    QVERIFY(saveAndWait(v, fx.dir.filePath("levels")));
    QVERIFY(!v->getData()->isModified());
    w->findChild<QPushButton *>("btnEdgeLvUp")->click();
    QCOMPARE(int(v->getData()->edgeBetween(a, b, SetAll)->cLevel), level + 1);
    QVERIFY(v->getData()->isModified());
    QCOMPARE(shownRow(), -1);

    // Delete of a side of row 0: the folder goes to the dust, the other
    // row moves into place and is shown.
    v->table()->setCurrentIndex(v->model()->index(0, COL_NAME_A));
    v->slotDlgFileView();
    QCOMPARE(shownRow(), 0);
    const PairRow first = v->model()->pairAt(0);
    const PairRow second = v->model()->pairAt(1);
    const QString gone = pathOf(v, first.pNode[1]);
    emit w->sig_returnDeleteNode(first.pNode[1]);
    QVERIFY(!QFileInfo::exists(gone));
    QCOMPARE(CmdMng::undoCount(), 1);
    QCOMPARE(v->model()->rowCount(), 1);
    QCOMPARE(shownRow(), 0);
    QCOMPARE(v->model()->pairAt(0).strPath[0], second.strPath[0]);
    w->findChild<QPushButton *>("btnClose")->click();
    QVERIFY(!w->isVisible());
    QVERIFY(StepWait::undo(1));
    QVERIFY(QFileInfo::exists(gone));
    QCOMPARE(v->model()->rowCount(), 2);
    // Closed, the window shown again still holds its last pair: its
    // delete answer takes nothing.
    v->slotWindowFileView();
    emit w->sig_returnDeleteNode(second.pNode[0]);
    QVERIFY(QFileInfo::exists(second.strPath[0]));
    QCOMPARE(CmdMng::undoCount(), 0);
}

// The popup's "DlgFileView" entry can be chosen whatever the selection and
// opens the window as a double click does: on the current row, row 0
// without one. After File > Clear (the view's windows hidden, the view
// emptied) and a load, the entry opens the window again and its Delete acts
// on the pair it shows. The view holds at least two rows.
template <class V>
void checkViewerEntry(V *v, const QString &dataFile)
{
    auto entry = [v]() -> QAction * {
        for (QAction *a : v->popupMenu()->actions())
            if (a->text() == "DlgFileView")
                return a;
        return nullptr;
    };
    auto shownRow = [v] { return v->fileView() && v->fileView()->isVisible() ? v->table()->currentIndex().row() : -1; };
    QVERIFY(entry() && entry()->isEnabled());
    v->table()->clearSelection();
    v->table()->setCurrentIndex(QModelIndex());
    entry()->trigger();
    QCOMPARE(shownRow(), 0);
    v->fileView()->hide();
    v->table()->setCurrentIndex(v->model()->index(1, COL_LEVEL_B));
    v->table()->selectRow(1);
    QVERIFY(entry()->isEnabled());
    entry()->trigger();
    QCOMPARE(shownRow(), 1);

    QVERIFY(saveAndWait(v, dataFile));
    v->hideSubWindow();
    v->slotInit();
    QCOMPARE(v->model()->rowCount(), 0);
    QVERIFY(loadAndWait(v, dataFile));
    v->slotReView(); // as the window does after a load
    QVERIFY(v->model()->rowCount() >= 2);
    v->table()->setCurrentIndex(v->model()->index(0, COL_NAME_A));
    QVERIFY(entry()->isEnabled());
    entry()->trigger();
    QCOMPARE(shownRow(), 0);
    const int rows = v->model()->rowCount();
    const QString gone = pathOf(v, v->model()->pairAt(0).pNode[1]);
    v->fileView()->template findChild<QPushButton *>("deleteDirBButton")->click();
    QVERIFY(!QFileInfo::exists(gone));
    QCOMPARE(CmdMng::undoCount(), 1);
    QVERIFY(v->model()->rowCount() < rows);
}

} // namespace FolderLinkCheck
