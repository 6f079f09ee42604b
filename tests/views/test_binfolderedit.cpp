// The item edits of the byte folder (full and plain check) and group views end
// to end on temporary folders: folder (and archive) renames and deletes from
// the views, each undone and redone, leave the disk (contents by digest), the
// dust folder, the collection (levels included) and the rows exactly as
// before; an undone delete whose name was taken meanwhile comes back as
// name(1); typed names stay one path component; a failed disk step (the move
// refused, the target held, the item or its dust copy gone) changes nothing,
// is not kept and is reported. The views register as their mode's undo
// target and withdraw when destroyed.
#include "EditSnapshot.h"
#include "FolderViews.h"
#include "ImageTree.h"
#include "ViewRun.h"
#include "ViewSettings.h"
#include "app/AuxDir.h"
#include "app/AuxFile.h"
#include "app/AuxPath.h"
#include "app/AuxZip.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "commands/CmdMng.h"
#include "commands/CmdPush.h"
#include "commands/UndoTargets.h"
#include "core/Edge.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinGroup.h"
#include "platform/FileSystem.h"
#include "support/FaultRules.h"
#include "support/StepWait.h"

#include <QInputDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <memory>

#include <sys/stat.h>

namespace {

using EditCheck::Snapshot;
using EditCheck::treeDigests;
using ImageTree::png;

void writeBytes(const QString &path, const QByteArray &bytes) { QVERIFY(ImageTree::writeBytes(path, bytes)); }

// Folders a, b and f/a hold the same two images (a and f/a of one name, a
// pair of another kind than with b), c one of them, d and e share an image
// in different places; groups: z.zip packs a copy of a.
class Fixture
{
public:
    explicit Fixture(bool zip)
    {
        root = dir.path() + "/data";
        dust = dir.path() + "/dust";
        writeBytes(root + "/a/p1.png", png(1));
        writeBytes(root + "/a/p2.png", png(2));
        writeBytes(root + "/b/p1.png", png(1));
        writeBytes(root + "/b/p2.png", png(2));
        writeBytes(root + "/c/q1.png", png(1));
        writeBytes(root + "/d/r.png", png(3));
        writeBytes(root + "/d/sub/s.png", png(4));
        writeBytes(root + "/e/r.png", png(3));
        writeBytes(root + "/f/a/p1.png", png(1));
        writeBytes(root + "/f/a/p2.png", png(2));
        if (zip) {
            writeBytes(dir.path() + "/pack/z/p1.png", png(1));
            writeBytes(dir.path() + "/pack/z/p2.png", png(2));
            QString archive;
            testCreate(dir.path() + "/pack/z", &archive);
            QVERIFY(moveFile(archive, root + "/z.zip"));
        }
        prepareProgramDir(dust);
        IniMng::instance()->setString(DUST_PATH, dust);
    }

    QTemporaryDir dir;
    QString root;
    QString dust;
};

bool searchAndWait(BinFolderResultView *v, const QString &root) { return ::searchAndWait(v, {root}); }

// Everything the user could see change: files with their digests (an
// archive as one file), the dust folder, the items with their levels, names
// and digests, the pairs and the rows with texts and levels.
Snapshot snap(BinFolderResultView *v, const Fixture &fx)
{
    return EditCheck::snap(*v, fx.root, fx.dust, [](const Node &c) {
        const auto *dir = dynamic_cast<const NodeBinDir *>(&c);
        const QList<QByteArray> keys = dir ? dir->lMd5s : static_cast<const NodeBinGroup &>(c).lMd5s;
        QStringList md5s;
        for (const QByteArray &m : keys)
            md5s << m.toHex();
        return md5s.join(";");
    });
}

void selectNode(BinFolderResultView *v, Node *n) { EditCheck::selectNode(*v, n); }

// Gives the item a level and its first pair another, so that a restore must
// bring both back.
void raiseLevels(BinFolderResultView *v, Node *n)
{
    EditCheck::setLevel(*v, n, 7);
    const QList<Edge *> pairs = v->getData()->edgesOfNodes({n}, SetS);
    QVERIFY(!pairs.isEmpty());
    pairs.first()->cLevel = 9;
    v->slotReView();
}

// Answers the text input boxes in turn; records their titles.
class InputAnswers : public QObject
{
public:
    explicit InputAnswers(QStringList answers) : lAnswers(std::move(answers))
    {
        connect(&tPoll, &QTimer::timeout, this, [this] {
            auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            lTitles << d->windowTitle();
            if (lAnswers.isEmpty()) {
                d->reject();
                return;
            }
            d->setTextValue(lAnswers.takeFirst());
            d->accept();
        });
        tPoll.start(10);
    }
    QStringList lTitles;

private:
    QStringList lAnswers;
    QTimer tPoll;
};

} // namespace

class TestBinFolderEdit : public QObject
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
    }

    void registersAsUndoTarget_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("BDP") << 2;
        QTest::newRow("BDF") << 3;
        QTest::newRow("BG") << 17;
    }
    void registersAsUndoTarget()
    {
        QFETCH(int, mode);
        std::unique_ptr<BinFolderResultView> first(makeFolderView(mode));
        QCOMPARE(undoTarget(mode), first.get());
        std::unique_ptr<BinFolderResultView> second(makeFolderView(mode));
        QCOMPARE(undoTarget(mode), second.get());
        for (QAction *a : second->popupMenu()->actions())
            if (a->text() == "Node rename" || a->text() == "Node delete")
                QVERIFY(a->isEnabled());
        second.reset();
        QCOMPARE(undoTarget(mode), nullptr);
    }

    // Two views of one mode over two trees: the second holds the slot, yet
    // the first one's delete (from its popup entry) is undone and redone on
    // the first view, and the second is left alone.
    void commandActsOnItsView_data() { registersAsUndoTarget_data(); }
    void commandActsOnItsView()
    {
        QFETCH(int, mode);
        Fixture fx1(false), fx2(false);
        std::unique_ptr<BinFolderResultView> first(makeFolderView(mode));
        QVERIFY(searchAndWait(first.get(), fx1.root));
        std::unique_ptr<BinFolderResultView> second(makeFolderView(mode));
        QVERIFY(searchAndWait(second.get(), fx2.root));
        IniMng::instance()->setString(DUST_PATH, fx1.dust);
        const Snapshot before1 = snap(first.get(), fx1);
        const Snapshot before2 = snap(second.get(), fx2);
        selectNode(first.get(), first->getData()->nodeByPath(fx1.root + "/a"));
        for (QAction *a : first->popupMenu()->actions())
            if (a->text() == "Node delete")
                a->trigger();
        QVERIFY(!QFileInfo::exists(fx1.root + "/a"));
        const Snapshot after1 = snap(first.get(), fx1);
        EditCheck::undoRedoRoundTrip([&] { return snap(first.get(), fx1); }, before1, after1);
        QCOMPARE(snap(second.get(), fx2), before2);
    }

    void editUndoRedo_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("target");   // typed path, relative to the root
        QTest::addColumn<QString>("expected"); // where the item lands
        for (int mode : {2, 3, 17}) {
            const QByteArray code = mode == 2 ? "BDP" : mode == 3 ? "BDF" : "BG";
            QTest::newRow(code + " rename") << mode << "/a" << "rename" << "/w" << "/w";
            QTest::newRow(code + " rename onto a taken name") << mode << "/a" << "rename" << "/c" << "/c(1)";
            QTest::newRow(code + " delete") << mode << "/a" << "delete" << QString() << QString();
            QTest::newRow(code + " delete with a sub-folder") << mode << "/d" << "delete" << QString() << QString();
        }
        QTest::newRow("BG archive rename") << 17 << "/z.zip" << "rename" << "/y.zip" << "/y.zip";
        QTest::newRow("BG archive rename onto a taken name")
            << 17 << "/z.zip" << "rename" << "/b.zip" << "/b.zip";
        QTest::newRow("BG archive delete") << 17 << "/z.zip" << "delete" << QString() << QString();
    }
    void editUndoRedo()
    {
        QFETCH(int, mode);
        QFETCH(QString, item);
        QFETCH(QString, edit);
        QFETCH(QString, target);
        QFETCH(QString, expected);
        Fixture fx(mode == 17);
        if (target == "/b.zip") {
            writeBytes(fx.root + "/b.zip", "taken");
            expected = "/b(1).zip";
        }
        std::unique_ptr<BinFolderResultView> view(makeFolderView(mode));
        QVERIFY(searchAndWait(view.get(), fx.root));
        Node *n = view->getData()->nodeByPath(fx.root + item);
        QVERIFY(n);
        raiseLevels(view.get(), n);
        const Snapshot before = snap(view.get(), fx);
        QVERIFY(!before.rows.isEmpty());

        if (edit == "rename") {
            view->slotRenameNode(n, fx.root + target);
            QVERIFY(QFileInfo::exists(fx.root + expected));
            QVERIFY(view->getData()->nodeByPath(fx.root + expected));
        } else {
            selectNode(view.get(), n);
            view->slotDelete();
            QVERIFY(!QFileInfo::exists(fx.root + item));
            QVERIFY(!view->getData()->nodeByPath(fx.root + item));
        }
        QVERIFY(!QFileInfo::exists(fx.root + item));
        QCOMPARE(CmdMng::undoCount(), 1);
        const Snapshot after = snap(view.get(), fx);
        EditCheck::undoRedoRoundTrip([&] { return snap(view.get(), fx); }, before, after);
    }

    // A dust folder on another file system: the folder (or archive) is
    // copied there whole and removed, and copied back by the undo, with the
    // same result as a rename.
    void deleteAcrossFileSystems_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("item");
        QTest::newRow("BDP") << 2 << "/d";
        QTest::newRow("BDF") << 3 << "/d";
        QTest::newRow("BG folder") << 17 << "/d";
        QTest::newRow("BG archive") << 17 << "/z.zip";
    }
    void deleteAcrossFileSystems()
    {
        QFETCH(int, mode);
        QFETCH(QString, item);
        Fixture fx(mode == 17);
        std::unique_ptr<BinFolderResultView> view(makeFolderView(mode));
        QVERIFY(searchAndWait(view.get(), fx.root));
        Node *n = view->getData()->nodeByPath(fx.root + item);
        QVERIFY(n);
        raiseLevels(view.get(), n);
        const Snapshot before = snap(view.get(), fx);
        Platform::injectRenameError(EXDEV);
        selectNode(view.get(), n);
        view->slotDelete();
        QVERIFY(!QFileInfo::exists(fx.root + item));
        QCOMPARE(CmdMng::undoCount(), 1);
        const Snapshot after = snap(view.get(), fx);
        EditCheck::undoRedoRoundTrip([&] { return snap(view.get(), fx); }, before, after);
        Platform::injectRenameError(0);
    }

    // An item whose folder holds no image any more (only other files): its
    // delete sends the folder into the dust, and the undo brings the folder
    // back although no item can be made of it; the redo then finds no item
    // and fails, leaving the folder.
    void undoneDeleteWithoutImages()
    {
        Fixture fx(false);
        FrmBinDirFullResultBase view;
        QVERIFY(searchAndWait(&view, fx.root));
        QVERIFY(QFile::remove(fx.root + "/c/q1.png"));
        writeBytes(fx.root + "/c/notes.txt", "n");
        QVERIFY(pushCmdDirDelete(3, fx.root + "/c", &view));
        QVERIFY(!QFileInfo::exists(fx.root + "/c"));
        QVERIFY(StepWait::undo(1));
        QCOMPARE(treeDigests(fx.root + "/c"), QStringList{"/notes.txt=" + bytesMd5("n").toHex()});
        QVERIFY(!view.getData()->nodeByPath(fx.root + "/c"));
        QVERIFY(!StepWait::redo(1));
        QVERIFY(QFileInfo::exists(fx.root + "/c/notes.txt"));
        QCOMPARE(CmdMng::redoCount(), 1);
    }

    // Delete, a new folder (or archive) of the same name, undo: the old one
    // comes back beside it as name(1), with its files; redo sends that one
    // to the dust again and leaves the new one.
    void undoneDeleteOntoTakenName_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("restored");
        QTest::newRow("BDP") << 2 << "/c" << "/c(1)";
        QTest::newRow("BDF") << 3 << "/c" << "/c(1)";
        QTest::newRow("BG folder") << 17 << "/c" << "/c(1)";
        QTest::newRow("BG archive") << 17 << "/z.zip" << "/z(1).zip";
    }
    void undoneDeleteOntoTakenName()
    {
        QFETCH(int, mode);
        QFETCH(QString, item);
        QFETCH(QString, restored);
        Fixture fx(mode == 17);
        std::unique_ptr<BinFolderResultView> view(makeFolderView(mode));
        QVERIFY(searchAndWait(view.get(), fx.root));
        const QStringList contents = treeDigests(fx.root + item);
        const QByteArray archive = AuxFile::md5(fx.root + item);
        selectNode(view.get(), view->getData()->nodeByPath(fx.root + item));
        view->slotDelete();
        QVERIFY(!QFileInfo::exists(fx.root + item));
        if (item.endsWith(".zip"))
            writeBytes(fx.root + item, "new");
        else
            writeBytes(fx.root + item + "/new.txt", "new");
        QVERIFY(StepWait::undo(1));
        if (item.endsWith(".zip")) {
            QCOMPARE(AuxFile::md5(fx.root + restored), archive);
            QCOMPARE(AuxFile::md5(fx.root + item), bytesMd5("new"));
        } else {
            QCOMPARE(treeDigests(fx.root + restored), contents);
        }
        QVERIFY(QFileInfo::exists(fx.root + item));
        Node *back = view->getData()->nodeByPath(fx.root + restored);
        QVERIFY(back);
        QVERIFY(!view->model()->rowsOf(back).isEmpty());
        QVERIFY(StepWait::redo(1));
        QVERIFY(!QFileInfo::exists(fx.root + restored));
        QVERIFY(QFileInfo::exists(fx.root + item));
        QVERIFY(!view->getData()->nodeByPath(fx.root + restored));
    }

    // The popup rename: a taken name is asked again under "Rename(overlap)";
    // a name that is not one path component is refused; an archive keeps its
    // ".zip".
    void popupRename_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("titles");
        const QStringList once = {"Rename"};
        const QStringList twice = {"Rename", "Rename(overlap)"};
        QTest::newRow("BDF plain name") << 3 << "/a" << QStringList{" w "} << "/w" << once;
        QTest::newRow("BDP taken, then free") << 2 << "/a" << QStringList{"b", "w"} << "/w" << twice;
        QTest::newRow("BG folder") << 17 << "/a" << QStringList{"w"} << "/w" << once;
        QTest::newRow("BG archive without suffix") << 17 << "/z.zip" << QStringList{"y"} << "/y.zip" << once;
        QTest::newRow("BG archive upper-case suffix") << 17 << "/z.zip" << QStringList{"y.ZIP"} << "/y.ZIP" << once;
        QTest::newRow("BG own name") << 17 << "/a" << QStringList{"a"} << "/a" << once;
        QTest::newRow("cancelled") << 3 << "/a" << QStringList{} << "/a" << once;
    }
    void popupRename()
    {
        QFETCH(int, mode);
        QFETCH(QString, item);
        QFETCH(QStringList, answers);
        QFETCH(QString, expected);
        QFETCH(QStringList, titles);
        Fixture fx(mode == 17);
        std::unique_ptr<BinFolderResultView> view(makeFolderView(mode));
        QVERIFY(searchAndWait(view.get(), fx.root));
        Node *n = view->getData()->nodeByPath(fx.root + item);
        selectNode(view.get(), n);
        InputAnswers input(answers);
        view->slotPopupNodeRename();
        QCOMPARE(input.lTitles, titles);
        QVERIFY(QFileInfo::exists(fx.root + expected));
        QCOMPARE(view->getData()->nodeByPath(fx.root + expected), n);
        QCOMPARE(CmdMng::undoCount(), expected == item ? 0 : 1);
    }

    // An undone rename whose old name was taken meanwhile comes back beside
    // it as name(1); the redo moves that folder to the new name again.
    void undoneRenameOntoTakenName_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("BDP") << 2;
        QTest::newRow("BDF") << 3;
        QTest::newRow("BG") << 17;
    }
    void undoneRenameOntoTakenName()
    {
        QFETCH(int, mode);
        Fixture fx(false);
        std::unique_ptr<BinFolderResultView> view(makeFolderView(mode));
        QVERIFY(searchAndWait(view.get(), fx.root));
        Node *a = view->getData()->nodeByPath(fx.root + "/a");
        const QStringList contents = treeDigests(fx.root + "/a");
        view->slotRenameNode(a, fx.root + "/w");
        writeBytes(fx.root + "/a/new.txt", "new");
        QVERIFY(StepWait::undo(1));
        QCOMPARE(treeDigests(fx.root + "/a(1)"), contents);
        QCOMPARE(view->getData()->nodeByPath(fx.root + "/a(1)"), a);
        QVERIFY(!view->model()->rowsOf(a).isEmpty());
        QVERIFY(StepWait::redo(1));
        QCOMPARE(treeDigests(fx.root + "/w"), contents);
        QVERIFY(!QFileInfo::exists(fx.root + "/a(1)"));
        QCOMPARE(treeDigests(fx.root + "/a"), QStringList{"/new.txt=" + bytesMd5("new").toHex()});
    }

    // An item whose folder vanished outside the program leaves at once, rows
    // and all, when it is to be renamed or deleted: no question, no command,
    // nothing on disk touched.
    void vanishedItemLeavesWithoutCommand_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("edit");
        for (int mode : {2, 3, 17}) {
            const QByteArray code = mode == 2 ? "BDP" : mode == 3 ? "BDF" : "BG";
            QTest::newRow(code + " rename") << mode << "rename";
            QTest::newRow(code + " popup delete") << mode << "popup delete";
            QTest::newRow(code + " delete shortcut") << mode << "delete shortcut";
        }
    }
    void vanishedItemLeavesWithoutCommand()
    {
        QFETCH(int, mode);
        QFETCH(QString, edit);
        Fixture fx(false);
        std::unique_ptr<BinFolderResultView> view(makeFolderView(mode));
        QVERIFY(searchAndWait(view.get(), fx.root));
        Node *c = view->getData()->nodeByPath(fx.root + "/c");
        QVERIFY(c);
        QVERIFY(QDir(fx.root + "/c").removeRecursively());
        const QStringList disk = treeDigests(fx.root);
        const QStringList dust = treeDigests(fx.dust);
        selectNode(view.get(), c);
        InputAnswers input({"w"});
        if (edit == "rename")
            view->slotPopupNodeRename();
        else if (edit == "popup delete")
            view->slotPopupNodeDelete();
        else
            view->slotDelete();
        view->flushPendingRows();
        QVERIFY(input.lTitles.isEmpty());
        QVERIFY(!view->getData()->nodeByPath(fx.root + "/c"));
        QVERIFY(view->model()->rowsOf(c).isEmpty());
        QCOMPARE(CmdMng::undoCount(), 0);
        QCOMPARE(treeDigests(fx.root), disk);
        QCOMPARE(treeDigests(fx.dust), dust);
    }

    // Both items of one row selected: "Node delete" spares the partner of the
    // first, the delete shortcut takes both.
    void popupDeleteSparesThePartner_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("shortcut");
        for (int mode : {2, 3, 17}) {
            const QByteArray code = mode == 2 ? "BDP" : mode == 3 ? "BDF" : "BG";
            QTest::newRow(code + " popup") << mode << false;
            QTest::newRow(code + " shortcut") << mode << true;
        }
    }
    void popupDeleteSparesThePartner()
    {
        QFETCH(int, mode);
        QFETCH(bool, shortcut);
        Fixture fx(false);
        std::unique_ptr<BinFolderResultView> view(makeFolderView(mode));
        QVERIFY(searchAndWait(view.get(), fx.root));
        Node *d = view->getData()->nodeByPath(fx.root + "/d");
        const int row = view->model()->rowsOf(d).first();
        view->table()->selectionModel()->select(view->model()->index(row, COL_NAME_A),
                                                QItemSelectionModel::ClearAndSelect);
        view->table()->selectionModel()->select(view->model()->index(row, COL_NAME_B), QItemSelectionModel::Select);
        if (shortcut)
            view->slotDelete();
        else
            view->slotPopupNodeDelete();
        const int left = int(QFileInfo::exists(fx.root + "/d")) + int(QFileInfo::exists(fx.root + "/e"));
        QCOMPARE(left, shortcut ? 0 : 1);
        QCOMPARE(CmdMng::undoCount(), shortcut ? 2 : 1);
        QVERIFY(StepWait::undo(-1));
        QVERIFY(QFileInfo::exists(fx.root + "/d") && QFileInfo::exists(fx.root + "/e"));
    }

    // A Sim or Lv (Sim) cell stands for no item: no question, no command.
    void popupRenameOnPairCell_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("Sim") << int(COL_SIM);
        QTest::newRow("Lv (Sim)") << int(COL_LEVEL_SIM);
    }
    void popupRenameOnPairCell()
    {
        QFETCH(int, column);
        Fixture fx(false);
        FrmBinDirFullResultBase view;
        QVERIFY(searchAndWait(&view, fx.root));
        view.table()->setCurrentIndex(view.model()->index(0, column));
        InputAnswers input({"w"});
        view.slotPopupNodeRename();
        QVERIFY(input.lTitles.isEmpty());
        QCOMPARE(CmdMng::undoCount(), 0);
    }

    // Names that would leave the item's folder are refused before any
    // command is made.
    void renameKeepsToOneComponent_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("other folder") << "/d/sub/a";
        QTest::newRow("dot-dot") << "/../a";
        QTest::newRow("empty name") << "/";
        QTest::newRow("dot") << "/.";
        QTest::newRow("outside") << "/../../elsewhere";
    }
    void renameKeepsToOneComponent()
    {
        QFETCH(QString, target);
        Fixture fx(false);
        FrmBinDirFullResultBase view;
        QVERIFY(searchAndWait(&view, fx.root));
        const Snapshot before = snap(&view, fx);
        view.slotRenameNode(view.getData()->nodeByPath(fx.root + "/a"), fx.root + target);
        QCOMPARE(CmdMng::undoCount(), 0);
        QCOMPARE(snap(&view, fx), before);
    }

    // A failed disk step changes nothing (disk, dust, collection, rows), the
    // command is not kept (or stays where it was) and the user is told.
    void failuresChangeNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("why"); // what the message names besides the edit
        const QStringList refused{"cannot move ", qt_error_string(EACCES)};
        for (int mode : {2, 3, 17}) {
            const QByteArray code = mode == 2 ? "BDP" : mode == 3 ? "BDF" : "BG";
            QTest::newRow(code + " rename refused") << mode << "rename refused" << refused;
            QTest::newRow(code + " delete refused") << mode << "delete refused" << refused;
            QTest::newRow(code + " target held") << mode << "target held" << QStringList();
            QTest::newRow(code + " item vanished") << mode << "item vanished" << QStringList();
            QTest::newRow(code + " dust copy gone") << mode << "dust copy gone" << QStringList();
            QTest::newRow(code + " restore refused") << mode << "restore refused" << refused;
            // The dust on another file system: the move runs on a worker.
            QTest::newRow(code + " delete across file systems refused")
                << mode << "delete across refused" << QStringList{"/a/pipe", "FIFO"};
            // Through the file-fault layer, on any machine.
            QTest::newRow(code + " delete across file systems refused, injected EXDEV")
                << mode << "injected across refused" << QStringList{"/a/pipe", "FIFO"};
            QTest::newRow(code + " dust refuses the item (EACCES)") << mode << "dust refuses" << refused;
            QTest::newRow(code + " dust on another file system runs full")
                << mode << "dust full" << QStringList{"cannot write the copy of ", qt_error_string(ENOSPC)};
            QTest::newRow(code + " source stays after its copy (EIO)")
                << mode << "source stays" << QStringList{"cannot remove ", qt_error_string(EIO), "stays as it was"};
        }
        QTest::newRow("BG archive delete refused") << 17 << "archive delete refused" << refused;
    }
    void failuresChangeNothing()
    {
        QFETCH(int, mode);
        QFETCH(QString, failure);
        QFETCH(QStringList, why);
        Fixture fx(mode == 17);
        std::unique_ptr<QTemporaryDir> otherFs;
        if (failure == "delete across refused") {
            otherFs = std::make_unique<QTemporaryDir>("/dev/shm/kivo-test-XXXXXX");
            if (!otherFs->isValid() || Platform::sameDrive(otherFs->path(), fx.root))
                QSKIP("no second file system at /dev/shm");
            fx.dust = otherFs->filePath("dust");
            QVERIFY(prepareProgramDir(fx.dust));
            IniMng::instance()->setString(DUST_PATH, fx.dust);
        }
        std::unique_ptr<BinFolderResultView> view(makeFolderView(mode));
        QVERIFY(searchAndWait(view.get(), fx.root));
        Node *a = view->getData()->nodeByPath(fx.root + "/a");
        QVERIFY(a);
        QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
        int undoCount = 0;
        Snapshot before;

        FaultRules faults;
        if (failure == "injected across refused" || failure == "dust full" || failure == "source stays")
            faults.otherFileSystem(fx.dust); // the delete runs on a worker, as across real ones
        if (failure == "dust full")
            faults.add(Platform::FileOp::Write, fx.dust, FaultRules::Match::Under, ENOSPC);
        if (failure == "source stays")
            // The source (set aside beside itself by then) after a removal, never the copy.
            faults.add(Platform::FileOp::Remove, [&fx](const QString &p) {
                return p.startsWith(fx.root + "/") && !p.startsWith(fx.dust + "/");
            }, EIO, 2);
        if (failure == "dust refuses") // the item's move, into the dust only
            faults.add(Platform::FileOp::Move, fx.dust, FaultRules::Match::Under, EACCES, 1, 0, FaultRules::Side::To);
        if (failure == "dust full" || failure == "source stays" || failure == "dust refuses") {
            before = snap(view.get(), fx);
            selectNode(view.get(), a);
            view->slotDelete();
            QTRY_VERIFY(!view->isWorking());
            QVERIFY(faults.allMet());
        } else if (failure == "delete across refused" || failure == "injected across refused") {
            // A FIFO cannot be carried to another file system.
            QVERIFY(::mkfifo(QFile::encodeName(fx.root + "/a/pipe").constData(), 0600) == 0);
            before = snap(view.get(), fx);
            selectNode(view.get(), a);
            view->slotDelete();
            QTRY_VERIFY(!view->isWorking());
        } else if (failure == "rename refused" || failure == "delete refused" || failure == "archive delete refused") {
            // An unwritable parent folder (the rename itself refused: the
            // tests run as root, whom permissions do not stop).
            before = snap(view.get(), fx);
            Platform::injectRenameError(EACCES);
            if (failure == "rename refused") {
                view->slotRenameNode(a, fx.root + "/w");
            } else {
                selectNode(view.get(), view->getData()->nodeByPath(fx.root + (failure.startsWith("archive") ? "/z.zip" : "/a")));
                view->slotDelete();
            }
            Platform::injectRenameError(0);
        } else if (failure == "target held") {
            // Another item holds the path (its folder vanished outside the
            // program): the rename would give this folder that item's place.
            QVERIFY(QDir(fx.root + "/e").removeRecursively());
            before = snap(view.get(), fx);
            view->slotRenameNode(a, fx.root + "/e");
        } else if (failure == "item vanished") {
            // Renamed and undone, then the folder goes outside the program:
            // the redo finds nothing to rename.
            view->slotRenameNode(a, fx.root + "/w");
            QVERIFY(StepWait::undo(1));
            QVERIFY(QDir(fx.root + "/a").removeRecursively());
            before = snap(view.get(), fx);
            QVERIFY(!StepWait::redo(1));
            undoCount = 0;
        } else if (failure == "dust copy gone" || failure == "restore refused") {
            selectNode(view.get(), a);
            view->slotDelete();
            QCOMPARE(CmdMng::undoCount(), 1);
            if (failure == "dust copy gone")
                QVERIFY(removeDirRecursive(fx.dust) && QDir().mkpath(fx.dust));
            before = snap(view.get(), fx);
            Platform::injectRenameError(EACCES);
            QVERIFY(!StepWait::undo(1));
            Platform::injectRenameError(0);
            undoCount = 1; // the failed undo stays on the undo side
        }
        QCOMPARE(failed.count(), 1);
        const QString message = failed.first().first().toString();
        for (const QString &part : std::as_const(why))
            QVERIFY2(message.contains(part), qPrintable(message));
        QCOMPARE(CmdMng::undoCount(), undoCount);
        QCOMPARE(snap(view.get(), fx), before);
    }
};

QTEST_MAIN(TestBinFolderEdit)
#include "test_binfolderedit.moc"
