// The byte file view's edits end to end on a temporary folder: renames and
// deletes from the view, each undone and redone, leave the disk (contents by
// digest), the dust folder, the collection (levels included) and the rows
// exactly as before; an undone delete whose name was taken meanwhile comes
// back as name(1); a failed move changes nothing and is not kept; a command
// acts on the view that made it; levels stay within 0 to 255.
#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "commands/CmdMng.h"
#include "commands/UndoTargets.h"
#include "core/Edge.h"
#include "platform/FileSystem.h"
#include "views/FrmBinFileResultBase.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

namespace {

// A failed check in here returns from this helper only, so the calling case goes on. The parent
// folder is made first, because opening a file for writing does not create it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Everything the user could see change: files with their digests, the dust
// folder, the collection's items and pairs with levels, the rows.
struct Snapshot
{
    // Paths are stored relative to the fixture's folders, and each list is sorted, so two
    // snapshots differ only when the content does.
    QStringList disk, dust, items, pairs, rows;
    bool operator==(const Snapshot &o) const
    {
        return disk == o.disk && dust == o.dust && items == o.items && pairs == o.pairs && rows == o.rows;
    }
};

// QCOMPARE picks this overload up to print both snapshots when they differ, one line per list. It
// frees the text with delete[], which matches the new[] inside qstrdup.
char *toString(const Snapshot &s)
{
    return qstrdup(QStringList({s.disk.join(","), s.dust.join(","), s.items.join(","), s.pairs.join(","),
                                s.rows.join(",")})
                       .join("\n")
                       .toUtf8());
}

// Three files hold "one" and two hold "two", so a search finds 3 + 1 = 4 pairs. The dust path is a
// global setting: with two fixtures alive, the one made last decides it.
class Fixture
{
public:
    Fixture()
    {
        root = dir.path() + "/imgs";
        dust = dir.path() + "/dust";
        writeFile(root + "/a/x.png", "one");
        writeFile(root + "/b/x.png", "one");
        writeFile(root + "/c/y.png", "one");
        writeFile(root + "/a/q.png", "two");
        writeFile(root + "/d/r.png", "two");
        QDir().mkpath(dust);
        IniMng::instance()->setBool(B_UNION_DUST, true);
        IniMng::instance()->setString(DUST_PATH, dust);
        prepareDustDir(dust);
    }

    QTemporaryDir dir;
    QString root;
    QString dust;
};

// The search runs in a thread while QTRY keeps the event loop turning. Rows still pending at its
// end are flushed, so that callers can count them at once.
void search(FrmBinFileResultBase &view, const QString &root)
{
    view.slotAddTarget({root});
    QTRY_VERIFY_WITH_TIMEOUT(!view.isThreadRunning(), 20000);
    view.flushPendingRows();
}

// Reads the disk, the collection and the table separately, so an edit that updates one and forgets
// another shows up as a difference.
Snapshot snap(FrmBinFileResultBase &view, const Fixture &fx)
{
    Snapshot s;
    QStringList files;
    fileList(fx.root, &files, true, true);
    for (const QString &f : std::as_const(files))
        s.disk << f.mid(fx.root.size()) + "=" + AuxFile::md5(f).toHex();
    fileList(fx.dust, &s.dust, true, true);
    for (QString &d : s.dust)
        d = d.mid(fx.dust.size()) + "=" + AuxFile::md5(d).toHex();
    DataBinFile *data = view.binData();
    for (int i = 0; i < data->nodeCount(SetS); ++i) {
        NodeBinFile c;
        data->copyNode(data->nodeAt(i, SetS), &c);
        s.items << c.strPath + "|" + QString::number(c.cLevel);
    }
    for (Edge *e : data->edgeList(SetS)) {
        QList<Node *> two;
        data->nodesOfEdge(e, two);
        QStringList ends;
        for (Node *n : std::as_const(two)) {
            NodeBinFile c;
            data->copyNode(n, &c);
            ends << c.strPath;
        }
        // The ends of a pair are sorted too: a pair counts as the same whichever item comes first,
        // as when an undo links the two in the other order.
        ends.sort();
        // The cast makes the level print as a number from 0 to 255, not as a character or a
        // negative value.
        s.pairs << ends.join("&") + "|" + data->pairText(e) + "|" + QString::number(quint8(e->cLevel));
    }
    // The rows carry their own copy of the value and the level, so they are compared apart from
    // the pairs above.
    view.flushPendingRows();
    for (int r = 0; r < view.model()->rowCount(); ++r) {
        const PairRow &row = view.model()->pairAt(r);
        QStringList ends{row.strPath[0], row.strPath[1]};
        ends.sort();
        s.rows << ends.join("&") + "|" + row.baSim + "|" + QString::number(row.nEdgeLevel);
    }
    for (QStringList *l : {&s.disk, &s.dust, &s.items, &s.pairs, &s.rows})
        l->sort();
    return s;
}

Node *nodeAt(FrmBinFileResultBase &view, const QString &path) { return view.binData()->nodeByPath(path); }

// Selects the name cell of the item's first row.
void selectNode(FrmBinFileResultBase &view, Node *n)
{
    // An item has one row per pair it is in, and may stand on either side of it, so the side is
    // looked up before the name column is chosen.
    const QList<int> rows = view.model()->rowsOf(n);
    QVERIFY(!rows.isEmpty());
    const int side = view.model()->pairAt(rows.first()).pNode[0] == n ? 0 : 1;
    const QModelIndex cell = view.model()->index(rows.first(), side == 0 ? COL_NAME_A : COL_NAME_B);
    view.table()->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
    view.table()->setCurrentIndex(cell);
}

} // namespace

// Each case builds its own folders and view, but the settings and the command list are shared by
// the whole program, so they must not leak from one case to the next.
class TestBinFileEdit : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The cases compare undoCount with fixed numbers, which holds only if no command of an
        // earlier case is left. cleanup repeats the release after the case's views are gone.
        releaseUndoTargets();
        IniMng *ini = IniMng::instance();
        ini->setDefaults();
        ini->setInt(COMP_TYPE, 1);
        ini->setBool(VIEW_THUMBNAIL, false);
    }
    void cleanup() { releaseUndoTargets(); }

    // target is the name asked for and expectPath the one the file must get: /a/q.png is taken, so
    // that rename ends at /a/q(1).png. The delete row uses neither.
    void editUndoRedo_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expectPath");
        QTest::newRow("rename") << "rename" << "/a/w.png" << "/a/w.png";
        QTest::newRow("rename onto a taken name") << "rename" << "/a/q.png" << "/a/q(1).png";
        QTest::newRow("delete into the dust") << "delete" << QString() << QString();
    }
    void editUndoRedo()
    {
        QFETCH(QString, edit);
        QFETCH(QString, target);
        QFETCH(QString, expectPath);
        Fixture fx;
        FrmBinFileResultBase view;
        search(view, fx.root);
        QCOMPARE(view.model()->rowCount(), 4);
        // Levels the user set come back with an undone delete.
        Node *x = nodeAt(view, fx.root + "/a/x.png");
        QVERIFY(x);
        NodeBinFile c;
        view.binData()->copyNode(x, &c);
        // Levels 7 and 9 differ from each other and from the default of 1, so a restore that
        // resets or mixes them up fails the comparison.
        c.cLevel = 7;
        view.binData()->updateNode(x, &c);
        view.binData()->findEdge(x, nodeAt(view, fx.root + "/b/x.png"))->cLevel = 9;
        // The levels were written straight into the collection; the rows are made again so that
        // the first snapshot shows them as well.
        view.slotReView();
        const Snapshot before = snap(view, fx);

        if (edit == "rename") {
            view.slotRenameNode(x, fx.root + target);
            QVERIFY(QFileInfo::exists(fx.root + expectPath));
        } else {
            selectNode(view, x);
            view.slotDelete();
            QVERIFY(!QFileInfo::exists(fx.root + "/a/x.png"));
        }
        QCOMPARE(CmdMng::undoCount(), 1);
        const Snapshot after = snap(view, fx);
        // Without this check an edit that did nothing would pass all the comparisons that follow.
        QVERIFY(!(after == before));
        QVERIFY(CmdMng::undo(1));
        QCOMPARE(snap(view, fx), before);
        QVERIFY(CmdMng::redo(1));
        QCOMPARE(snap(view, fx), after);
        // The second undo shows that a redone command can still be taken back.
        QVERIFY(CmdMng::undo(1));
        QCOMPARE(snap(view, fx), before);
    }

    void undoneDeleteOntoTakenName()
    {
        Fixture fx;
        FrmBinFileResultBase view;
        search(view, fx.root);
        selectNode(view, nodeAt(view, fx.root + "/c/y.png"));
        view.slotDelete();
        writeFile(fx.root + "/c/y.png", "new");
        QVERIFY(CmdMng::undo(1));
        // Both files held "one", so an equal digest proves that the deleted content came back and
        // not the new file's.
        QCOMPARE(AuxFile::md5(fx.root + "/c/y(1).png"), AuxFile::md5(fx.root + "/b/x.png"));
        QCOMPARE(AuxFile::md5(fx.root + "/c/y.png"), bytesMd5("new"));
        QVERIFY(nodeAt(view, fx.root + "/c/y(1).png"));
        // The redo sends the restored file, under its new name, to the dust.
        QVERIFY(CmdMng::redo(1));
        QVERIFY(!QFileInfo::exists(fx.root + "/c/y(1).png"));
        QVERIFY(QFileInfo::exists(fx.root + "/c/y.png"));
    }

    void failedMoveChangesNothing()
    {
        Fixture fx;
        FrmBinFileResultBase view;
        search(view, fx.root);
        const Snapshot before = snap(view, fx);
        QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
        // Every rename fails from here until the error is set back to 0, so the delete and the
        // rename below must each report a failure.
        Platform::injectRenameError(EACCES);
        selectNode(view, nodeAt(view, fx.root + "/a/x.png"));
        view.slotDelete();
        view.slotRenameNode(nodeAt(view, fx.root + "/b/x.png"), fx.root + "/b/w.png");
        // Cleared before the checks, since a failing check leaves the case at once and the error
        // would stay on for the later ones.
        Platform::injectRenameError(0);
        QCOMPARE(failed.count(), 2);
        QVERIFY(failed.at(0).at(0).toString().startsWith("BF Node Delete " + fx.root + "/a/x.png"));
        QCOMPARE(CmdMng::undoCount(), 0);
        QCOMPARE(snap(view, fx), before);
    }

    // Two byte file views: the second holds the slot, yet the first view's
    // command undoes and redoes on the first view.
    void commandActsOnItsView()
    {
        Fixture fx1, fx2;
        FrmBinFileResultBase first;
        search(first, fx1.root);
        FrmBinFileResultBase second;
        search(second, fx2.root);
        // The second fixture has just pointed the setting at its own dust folder. It is put back
        // so that the first view's delete goes where the first snapshot looks.
        IniMng::instance()->setString(DUST_PATH, fx1.dust);
        const Snapshot before1 = snap(first, fx1);
        const Snapshot before2 = snap(second, fx2);
        selectNode(first, nodeAt(first, fx1.root + "/a/x.png"));
        first.slotDelete();
        QVERIFY(!QFileInfo::exists(fx1.root + "/a/x.png"));
        QVERIFY(CmdMng::undo(1));
        QCOMPARE(snap(first, fx1), before1);
        // The second view's files, dust, items, pairs and rows must all be untouched by the first
        // view's delete and undo.
        QCOMPARE(snap(second, fx2), before2);
    }

    void levelsStayInRange()
    {
        Fixture fx;
        FrmBinFileResultBase view;
        search(view, fx.root);
        view.binData()->setModified();
        Node *x = nodeAt(view, fx.root + "/a/x.png");
        NodeBinFile c;
        view.binData()->copyNode(x, &c);
        // 255 is the highest level a byte holds; one more would wrap to 0.
        c.cLevel = 255;
        view.binData()->updateNode(x, &c);
        selectNode(view, x);
        view.slotLevelPlus();
        view.binData()->copyNode(x, &c);
        QCOMPARE(int(c.cLevel), 255);
        // Going to 254 at the first step down also shows that the refused step up was not
        // remembered.
        view.slotLevelMinus();
        view.binData()->copyNode(x, &c);
        QCOMPARE(int(c.cLevel), 254);
        const PairRow &row = view.model()->pairAt(view.model()->rowsOf(x).first());
        // A row keeps a level for each side, so the side x stands on is found first.
        QCOMPARE(row.nLevel[row.pNode[0] == x ? 0 : 1], 254);
        // With nothing selected every pair's level goes down, not below 0.
        view.table()->clearSelection();
        for (Edge *e : view.binData()->edgeList(SetS))
            e->cLevel = 0;
        view.slotPopupEdgeLevelMinus();
        // Read as a byte, a level that had gone below 0 would show as 255 here.
        for (Edge *e : view.binData()->edgeList(SetS))
            QCOMPARE(int(quint8(e->cLevel)), 0);
        view.slotPopupEdgeLevelPlus();
        // One step up from 0 gives 1 for each pair, so the slot acts on all of them when nothing
        // is selected.
        for (Edge *e : view.binData()->edgeList(SetS))
            QCOMPARE(int(quint8(e->cLevel)), 1);
        QVERIFY(view.slotIsEdit());
    }
};

// The views are widgets and need the application object this main function creates. The moc file
// is included below because the test class is declared in this source file.
QTEST_MAIN(TestBinFileEdit)
#include "test_binfileedit.moc"
