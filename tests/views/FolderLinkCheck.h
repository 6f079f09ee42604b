#pragma once
// What the folder file view tests of the byte and colour folder views share:
// a tree of two folder pairs, everything the user could see change (disk,
// dust, collection, rows, the window's lists), opening the window on a pair
// and running one edit from it.
#include "ImageTree.h"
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

    QVERIFY(CmdMng::undo(1));
    QCOMPARE(seen(snap(v, fx)), start);
    QVERIFY(CmdMng::redo(1));
    QCOMPARE(seen(snap(v, fx)), after);
    QVERIFY(CmdMng::undo(1));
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

} // namespace FolderLinkCheck
