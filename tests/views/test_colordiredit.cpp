// The folder edits of the colour folder views (CDP, CDF) end to end on a
// temporary folder: a folder renamed or deleted from the view, each undone
// and redone, leaves the disk (contents by digest), the dust folder, the
// collection (levels and file names included) and the rows exactly as
// before; a taken name gives name(1), also for an undone delete whose place
// was taken meanwhile; the restored item lists only the folder's images; a
// failed move changes nothing and is not kept; a folder deleted outside the
// program leaves with its rows and no command.
#include "EditSnapshot.h"
#include "ImageTree.h"
#include "app/AuxDust.h"
#include "app/IniMng.h"
#include "commands/CmdMng.h"
#include "commands/UndoTargets.h"
#include "platform/FileSystem.h"
#include "views/color/FrmColorDirFullResultBase.h"
#include "views/color/FrmColorDirPlainResultBase.h"
#include "support/StepWait.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

using namespace EditCheck;

namespace {

// p/a and p/b hold the same two pictures (one pair), q/c and q/d two others
// (a second pair, far from the first); p/a also holds a text file.
class Fixture : public TreeFixture
{
public:
    Fixture()
    {
        for (const QString &f : QStringList{"/p/a", "/p/b"}) {
            ImageTree::writePng(root + f + "/x.png", Qt::red);
            ImageTree::writePng(root + f + "/y.png", Qt::blue);
        }
        for (const QString &f : QStringList{"/q/c", "/q/d"}) {
            ImageTree::writePng(root + f + "/w.png", Qt::green);
            ImageTree::writePng(root + f + "/z.png", Qt::yellow);
        }
        writeFile(root + "/p/a/note.txt", "text");
    }
};

std::unique_ptr<ColorDirResultView> makeView(const QString &kind)
{
    if (kind == "CDP")
        return std::make_unique<FrmColorDirPlainResultBase>();
    return std::make_unique<FrmColorDirFullResultBase>();
}

void addKinds()
{
    QTest::addColumn<QString>("kind");
}

} // namespace

class TestColorDirEdit : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        releaseUndoTargets();
        IniMng *ini = IniMng::instance();
        ini->setDefaults();
        ini->setInt(COMP_TYPE, 1);
        ini->setBool(VIEW_THUMBNAIL, false);
    }
    void cleanup() { releaseUndoTargets(); }

    void editUndoRedo_data()
    {
        addKinds();
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expectPath");
        for (const char *kind : {"CDP", "CDF"}) {
            const QString k(kind);
            QTest::newRow(qPrintable(k + " rename")) << k << "rename" << "/p/e" << "/p/e";
            QTest::newRow(qPrintable(k + " rename onto a taken name")) << k << "rename" << "/p/b" << "/p/b(1)";
            QTest::newRow(qPrintable(k + " delete into the dust")) << k << "delete" << QString() << QString();
        }
    }
    void editUndoRedo()
    {
        QFETCH(QString, kind);
        QFETCH(QString, edit);
        QFETCH(QString, target);
        QFETCH(QString, expectPath);
        Fixture fx;
        auto view = makeView(kind);
        search(*view, fx.root);
        QCOMPARE(rowPairs(*view).size(), 2);
        // Levels the user set come back with an undone delete.
        Node *a = nodeAt(*view, fx.root + "/p/a");
        QVERIFY(a);
        QCOMPARE(copyOf(*view, a)->fileNames(), QStringList({"x.png", "y.png"}));
        setLevel(*view, a, 7);
        view->colors()->findEdge(a, nodeAt(*view, fx.root + "/p/b"))->cLevel = 9;
        view->slotReView();
        const Snapshot before = snap(*view, fx);

        if (edit == "rename") {
            view->slotRenameNode(a, fx.root + target);
            QVERIFY(QFileInfo::exists(fx.root + expectPath + "/note.txt"));
            QVERIFY(!QFileInfo::exists(fx.root + "/p/a"));
        } else {
            selectNode(*view, a);
            view->slotDelete();
            QVERIFY(!QFileInfo::exists(fx.root + "/p/a"));
            QVERIFY(QFileInfo::exists(fx.dust + "/a/note.txt"));
        }
        QCOMPARE(CmdMng::undoCount(), 1);
        const Snapshot after = snap(*view, fx);
        QVERIFY(!(after == before));
        QVERIFY(StepWait::undo(1));
        QCOMPARE(snap(*view, fx), before);
        QVERIFY(StepWait::redo(1));
        QCOMPARE(snap(*view, fx), after);
        QVERIFY(StepWait::undo(1));
        QCOMPARE(snap(*view, fx), before);
    }

    void undoneDeleteOntoTakenPath_data()
    {
        addKinds();
        QTest::newRow("CDP") << "CDP";
        QTest::newRow("CDF") << "CDF";
    }
    void undoneDeleteOntoTakenPath()
    {
        QFETCH(QString, kind);
        Fixture fx;
        auto view = makeView(kind);
        search(*view, fx.root);
        selectNode(*view, nodeAt(*view, fx.root + "/p/a"));
        view->slotDelete();
        writeFile(fx.root + "/p/a/other.txt", "new");
        QVERIFY(StepWait::undo(1));
        QVERIFY(QFileInfo::exists(fx.root + "/p/a(1)/note.txt"));
        QVERIFY(QFileInfo::exists(fx.root + "/p/a/other.txt"));
        Node *back = nodeAt(*view, fx.root + "/p/a(1)");
        QVERIFY(back);
        QVERIFY(view->colors()->findEdge(back, nodeAt(*view, fx.root + "/p/b")));
        QCOMPARE(rowPairs(*view).size(), 2);
        // The redo sends the restored folder, under its new name, to the dust.
        QVERIFY(StepWait::redo(1));
        QVERIFY(!QFileInfo::exists(fx.root + "/p/a(1)"));
        QVERIFY(QFileInfo::exists(fx.root + "/p/a/other.txt"));
        QVERIFY(!nodeAt(*view, fx.root + "/p/a(1)"));
    }

    void failedMoveChangesNothing_data() { undoneDeleteOntoTakenPath_data(); }
    void failedMoveChangesNothing()
    {
        QFETCH(QString, kind);
        Fixture fx;
        auto view = makeView(kind);
        search(*view, fx.root);
        const Snapshot before = snap(*view, fx);
        QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
        Platform::injectRenameError(EACCES);
        selectNode(*view, nodeAt(*view, fx.root + "/p/a"));
        view->slotDelete();
        view->slotRenameNode(nodeAt(*view, fx.root + "/q/c"), fx.root + "/q/e");
        Platform::injectRenameError(0);
        QCOMPARE(failed.count(), 2);
        QVERIFY(failed.at(0).at(0).toString().startsWith(kind + " Dir Delete " + fx.root + "/p/a"));
        QCOMPARE(CmdMng::undoCount(), 0);
        QCOMPARE(snap(*view, fx), before);
    }

    // A rename is refused unless the new path is a plain name in the
    // folder's own parent.
    void renameStaysInItsFolder_data() { undoneDeleteOntoTakenPath_data(); }
    void renameStaysInItsFolder()
    {
        QFETCH(QString, kind);
        Fixture fx;
        auto view = makeView(kind);
        search(*view, fx.root);
        const Snapshot before = snap(*view, fx);
        Node *a = nodeAt(*view, fx.root + "/p/a");
        view->slotRenameNode(a, fx.root + "/q/a");
        view->slotRenameNode(a, fx.root + "/p/..");
        QCOMPARE(CmdMng::undoCount(), 0);
        QCOMPARE(snap(*view, fx), before);
    }

    // A folder removed outside the program: the delete takes its item and
    // rows out at once, and no command is kept.
    void vanishedFolderLeaves_data() { undoneDeleteOntoTakenPath_data(); }
    void vanishedFolderLeaves()
    {
        QFETCH(QString, kind);
        Fixture fx;
        auto view = makeView(kind);
        search(*view, fx.root);
        Node *c = nodeAt(*view, fx.root + "/q/c");
        QVERIFY(QDir(fx.root + "/q/c").removeRecursively());
        selectNode(*view, c);
        view->slotPopupNodeDelete();
        QCOMPARE(CmdMng::undoCount(), 0);
        QVERIFY(!nodeAt(*view, fx.root + "/q/c"));
        QCOMPARE(rowPairs(*view), QStringList({fx.root + "/p/a|" + fx.root + "/p/b"}));
    }

    // Both folders of a pair selected: the popup delete takes the first
    // only, the shortcut both.
    void pairedSelection_data()
    {
        addKinds();
        QTest::addColumn<bool>("shortcut");
        for (const char *kind : {"CDP", "CDF"}) {
            QTest::newRow(qPrintable(QString(kind) + " popup")) << QString(kind) << false;
            QTest::newRow(qPrintable(QString(kind) + " shortcut")) << QString(kind) << true;
        }
    }
    void pairedSelection()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shortcut);
        Fixture fx;
        auto view = makeView(kind);
        search(*view, fx.root);
        Node *a = nodeAt(*view, fx.root + "/p/a");
        const int row = view->model()->rowsOf(a).first();
        QItemSelectionModel *sel = view->table()->selectionModel();
        sel->select(view->model()->index(row, COL_NAME_A), QItemSelectionModel::ClearAndSelect);
        sel->select(view->model()->index(row, COL_NAME_B), QItemSelectionModel::Select);
        const QString first = view->model()->pairAt(row).strPath[0];
        const QString second = view->model()->pairAt(row).strPath[1];
        if (shortcut)
            view->slotDelete();
        else
            view->slotPopupNodeDelete();
        QVERIFY(!QFileInfo::exists(first));
        QCOMPARE(QFileInfo::exists(second), !shortcut);
        QCOMPARE(CmdMng::undoCount(), shortcut ? 2 : 1);
        QCOMPARE(rowPairs(*view), QStringList({fx.root + "/q/c|" + fx.root + "/q/d"}));
    }
};

QTEST_MAIN(TestColorDirEdit)
#include "test_colordiredit.moc"
