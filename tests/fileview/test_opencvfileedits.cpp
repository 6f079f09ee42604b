// The edits of the local-feature folder file view carried out on disk: the
// dialog's requests go to the local-feature folder collection, as the result
// view passes them on, and the dialog is filled again from the collection.
// Each edit ends with disk and collection in agreement; a refused name makes
// no request, a taken name is asked again, and a failed disk step (an
// injected rename error) leaves disk and collection as they were.
#include "FileViewFixture.h"

#include "dialogs/DlgImageViewer.h"
#include "features/ImgFeatureOpenCV.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/DlgFileRenameDetailBase.h"
#include "fileview/DlgFileViewOpenCV.h"
#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/OpenCVFixture.h"
#include "platform/FileSystem.h"
#include "support/TreeListing.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

using namespace fileviewtest;

namespace {

// The files below dir, relative, sorted.
QStringList filesBelow(const QString &dir)
{
    QStringList out;
    // Entries ending in a slash are folders and are skipped. For the rest, the first character is
    // dropped and the text is cut at the first equals sign, which leaves a bare path such as
    // p/A/a.png. A file name with an equals sign in it would come out shortened. Nothing is sorted
    // here; the order is the one entriesUnder gives.
    for (const QString &entry : TreeListing::entriesUnder(dir))
        if (!entry.endsWith('/'))
            out << entry.mid(1).section('=', 0, 0);
    return out;
}

// The dialog's requests carried out by the collection (no undo history),
// the dialog filled again after each, as a result view does.
struct Link
{
    // data is declared before dlg, so the dialog is destroyed first, while the nodes it was given
    // still belong to a living collection.
    DataOpenCVDirFull data;
    Node *itemA = nullptr;
    Node *itemB = nullptr;
    DlgFileViewOpenCV dlg;
    // One entry per request that reached the collection, in order; a refused or cancelled edit
    // adds none.
    QList<bool> results;

    QStringList namesOf(Node *item)
    {
        NodeOpenCVDir copy;
        data.copyNode(item, &copy);
        return copy.lFileNames;
    }
    QString pathOf(Node *item)
    {
        NodeOpenCVDir copy;
        data.copyNode(item, &copy);
        return copy.strPath;
    }
    // Reads both nodes afresh, since one edit can change the names on both sides, as a move does.
    // Waiting for the fill lets the caller use the tables at once.
    void fill()
    {
        NodeOpenCVDir a, b;
        data.copyNode(itemA, &a);
        data.copyNode(itemB, &b);
        dlg.setData({itemA, itemB}, a.strPath, a.lFileNames, a.lFeatures, b.strPath, b.lFileNames, b.lFeatures);
        dlg.waitForFill();
    }
    // To be called once per Link: a second call would carry out every request twice. The lambdas
    // hold this pointer and run directly inside the dialog's emit, so the result is recorded and
    // the dialog refilled before the emit returns.
    void connectAll()
    {
        auto node = [](void *p) { return static_cast<Node *>(p); };
        QObject::connect(&dlg, &FileViewDialog::sig_renameFile, [=](void *n, QString oldName, QString newName) {
            results << data.renameFile(node(n), oldName, newName);
            fill();
        });
        QObject::connect(&dlg, &FileViewDialog::sig_renameFileAll, [=](void *n, QStringList newNames) {
            // The signal brings only the new names; the old ones are read from the collection
            // before the rename starts.
            results << data.renameFileList(node(n), namesOf(node(n)), newNames);
            fill();
        });
        QObject::connect(&dlg, &FileViewDialog::sig_deleteFile, [=](void *n, QString name) {
            // The string is not looked at afterwards; the deleted file is checked on disk, as
            // dust/a.png.
            QString dust;
            results << data.deleteFile(node(n), name, dust);
            fill();
        });
        QObject::connect(&dlg, &FileViewDialog::sig_moveFileList, [=](void *from, QStringList names, void *to) {
            QStringList used = names; // the names wanted in the destination
            results << data.moveFilesBetweenNodes(node(from), node(to), names, used);
            fill();
        });
        QObject::connect(&dlg, &FileViewDialog::sig_renameNode, [=](void *n, QString path) {
            results << data.renameNode(node(n), path);
            fill();
        });
    }
};

} // namespace

class TestOpenCVFileEdits : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row, so no row depends on the settings or
    // viewer of the row before it.
    void init() { OpenCVFixture::useSettings(); }
    void cleanup()
    {
        // Needed as well as the reset inside edits(), because QFAIL returns from there early and
        // would leave the error switched on for the next row.
        Platform::injectRenameError(0);
        DlgImageViewer::destroyInstance();
    }

    void edits_data()
    {
        QTest::addColumn<QString>("op");
        // Taken by position, one per prompt; a prompt beyond the end of the list gets an empty
        // answer and so counts as cancelled.
        QTest::addColumn<QStringList>("answers"); // "" cancels
        QTest::addColumn<bool>("failRenames");
        QTest::addColumn<QStringList>("titles");  // of the name prompts
        QTest::addColumn<int>("refused");
        QTest::addColumn<QList<bool>>("results"); // of the requests, in order
        QTest::addColumn<QStringList>("files");   // below the root after the edit

        // The empty dust folder does not show, as only files are listed. Expected lists must be
        // written in sorted order because they are compared element by element.
        const QStringList before{"p/A/a.png", "p/A/b.png", "q/B/a.png", "q/B/q.png"};
        QTest::newRow("rename a file") << "renameA" << QStringList{"c.png"} << false << QStringList{"Rename"} << 0
                                       << QList<bool>{true}
                                       << QStringList{"p/A/b.png", "p/A/c.png", "q/B/a.png", "q/B/q.png"};
        QTest::newRow("rename onto a taken name asks again, blanks trimmed")
            << "renameA" << QStringList{"b.png", " d.png "} << false << QStringList{"Rename", "Rename(overlap)"} << 0
            << QList<bool>{true} << QStringList{"p/A/b.png", "p/A/d.png", "q/B/a.png", "q/B/q.png"};
        QTest::newRow("rename cancelled at the overlap prompt")
            << "renameA" << QStringList{"b.png", ""} << false << QStringList{"Rename", "Rename(overlap)"} << 0
            << QList<bool>{} << before;
        // The refusal brings the plain Rename prompt up again, not the overlap one, and the empty
        // second answer ends it: two titles, one refusal, no request.
        QTest::newRow("escaping name refused") << "renameA" << QStringList{"../x.png", ""} << false
                                               << QStringList{"Rename", "Rename"} << 1 << QList<bool>{} << before;
        // Unlike a refusal, the request is made here and comes back false.
        QTest::newRow("rename fails on disk: nothing changes")
            << "renameA" << QStringList{"c.png"} << true << QStringList{"Rename"} << 0 << QList<bool>{false} << before;
        QTest::newRow("delete into the dust") << "deleteA" << QStringList{} << false << QStringList{} << 0
                                              << QList<bool>{true}
                                              << QStringList{"dust/a.png", "p/A/b.png", "q/B/a.png", "q/B/q.png"};
        // a.png exists in both folders, so the moved one becomes a(1).png. It is listed before
        // a.png because the bracket sorts before the dot.
        QTest::newRow("move onto a taken name in B") << "moveRight" << QStringList{} << false << QStringList{} << 0
                                                     << QList<bool>{true}
                                                     << QStringList{"p/A/b.png", "q/B/a(1).png", "q/B/a.png", "q/B/q.png"};
        QTest::newRow("move fails on disk: nothing changes")
            << "moveRight" << QStringList{} << true << QStringList{} << 0 << QList<bool>{false} << before;
        QTest::newRow("renumber by name") << "renumberA" << QStringList{} << false << QStringList{} << 0
                                          << QList<bool>{true}
                                          << QStringList{"p/A/n1.png", "p/A/n2.png", "q/B/a.png", "q/B/q.png"};
        QTest::newRow("renumber fails on disk: nothing changes")
            << "renumberA" << QStringList{} << true << QStringList{} << 0 << QList<bool>{false} << before;
        // p/A becomes p/p, and both files move along with it.
        QTest::newRow("folder takes its parent's name") << "setParentA" << QStringList{} << false << QStringList{}
                                                        << 0 << QList<bool>{true}
                                                        << QStringList{"p/p/a.png", "p/p/b.png", "q/B/a.png", "q/B/q.png"};
        QTest::newRow("folder name escaping refused") << "applyA:../x" << QStringList{} << false << QStringList{}
                                                      << 1 << QList<bool>{} << before;
        // The text after the colon is two blanks, which counts as no name.
        QTest::newRow("folder name empty refused")
            << "applyA:  " << QStringList{} << false << QStringList{} << 1 << QList<bool>{} << before;
        QTest::newRow("folder rename fails on disk: nothing changes")
            << "applyA:C" << QStringList{} << true << QStringList{} << 0 << QList<bool>{false} << before;
        // Whether the emptied folder p remains is not checked, since the list holds files only.
        QTest::newRow("folder moved next to B") << "moveDirRight" << QStringList{} << false << QStringList{} << 0
                                                << QList<bool>{true}
                                                << QStringList{"q/A/a.png", "q/A/b.png", "q/B/a.png", "q/B/q.png"};
    }

    void edits()
    {
        QFETCH(QString, op);
        QFETCH(QStringList, answers);
        QFETCH(bool, failRenames);
        QFETCH(QStringList, titles);
        QFETCH(int, refused);
        QFETCH(QList<bool>, results);
        QFETCH(QStringList, files);

        // Declared before link, so the folder is removed only after the dialog and the collection
        // are gone.
        QTemporaryDir tmp;
        const QString root = tmp.path();
        // The dust lies below root so that a deleted file appears in the same listing as the
        // others.
        IniMng::instance()->setString(DUST_PATH, root + "/dust");
        QVERIFY(QDir().mkpath(root + "/dust"));
        // The two a.png files have the same picture as well as the same name; b.png and q.png
        // differ from it and from each other.
        makeFolder(root + "/p/A", {"a.png", "b.png"}, {pngPicture(31), pngPicture(32)});
        makeFolder(root + "/q/B", {"a.png", "q.png"}, {pngPicture(31), pngPicture(33)});

        // Taken after the folders are made and before the edit, as the state a refused or failed
        // edit must leave.
        const QStringList entriesBefore = TreeListing::entriesUnder(root);

        auto link = std::make_unique<Link>();
        auto *config = new ImgFeatureOpenCV();
        QVERIFY(config->createDetector({"FAST", "20"}, {}));
        link->data.setImgFeature(config);
        link->itemA = link->data.makeNode(root + "/p/A");
        link->itemB = link->data.makeNode(root + "/q/B");
        QVERIFY(link->itemA && link->itemB);
        link->connectAll();
        link->fill();
        DlgFileViewOpenCV &dlg = link->dlg;

        QStringList asked;
        // Stands in for the name prompt. The title is recorded first, so the size less one is this
        // prompt's position: the second prompt makes the size 2 and takes answer 1.
        dlg.askName = [&](QWidget *, const QString &title, const QString &, const QString &, bool *ok) {
            asked << title;
            const QString answer = answers.value(asked.size() - 1);
            *ok = !answer.isEmpty();
            return answer;
        };
        // Sets the renumber dialog without showing it and returns 1, the value of
        // QDialog::Accepted. The slots are called by hand because setText does not emit
        // editingFinished and no button is really pressed. Prefix n, one digit and start 1 turn
        // a.png and b.png into n1.png and n2.png.
        dlg.runRenumber = [](DlgFileRenameDetailBase &d) {
            d.on_sortTypeButtonGroup_buttonPressed(d.ui.sortTypeAsciiRadio);
            d.ui.prefixLineEdit->setText("n");
            d.on_prefixLineEdit_editingFinished();
            d.ui.digitSpin->setValue(1);
            d.ui.startSpin->setValue(1);
            return 1;
        };
        QSignalSpy refusals(&dlg, &FileViewDialog::sig_editRefused);
        // Switched on only now, so that making the folders and nodes and the first fill run
        // without the error.
        Platform::injectRenameError(failRenames ? EACCES : 0);

        // Row 0 must be a.png, the file the expected lists see renamed, deleted or moved.
        dlg.tableA->setCurrentCell(0, DlgFileViewOpenCV::ColName);
        dlg.tableA->selectRow(0);
        if (op == "renameA")
            dlg.tableA->actRename->trigger();
        else if (op == "deleteA")
            dlg.tableA->actDelete->trigger();
        else if (op == "renumberA")
            dlg.tableA->actRenumber->trigger();
        else if (op == "moveRight")
            dlg.ui.moveFileRight->click();
        else if (op == "setParentA")
            dlg.ui.setDirAButton->click();
        else if (op == "moveDirRight")
            dlg.ui.moveDirRight->click();
        else if (op.startsWith("applyA:")) {
            // The prefix applyA: has 7 characters, so applyA:../x puts ../x into the edit field.
            dlg.ui.editDname2A->setText(op.mid(7));
            dlg.ui.renameDirA2Button->click();
        } else
            QFAIL("unknown op");
        Platform::injectRenameError(0);
        // Closes message boxes the edit may have left open under the dialog, before any check can
        // return early.
        for (QMessageBox *box : dlg.findChildren<QMessageBox *>())
            box->close();

        QCOMPARE(asked, titles);
        QCOMPARE(refusals.count(), refused);
        QCOMPARE(link->results, results);
        QCOMPARE(filesBelow(root), files);
        // refused or failed: every file and folder as it was, contents too
        if (!link->results.contains(true))
            QCOMPARE(TreeListing::entriesUnder(root), entriesBefore);
        // the collection lists what the disk holds, and the dialog shows it
        for (Node *item : {link->itemA, link->itemB}) {
            // The path is asked from the collection after the edit, so a renamed or moved folder
            // is looked up in its new place.
            QStringList onDisk = filesBelow(link->pathOf(item));
            QStringList held = link->namesOf(item);
            // Only this copy is sorted, to match the disk listing; the node may keep its names in
            // another order.
            held.sort();
            QCOMPARE(held, onDisk);
        }
        QStringList shown;
        for (int row = 0; row < dlg.tableA->rowCount(); ++row)
            shown << dlg.tableA->item(row, DlgFileViewOpenCV::ColName)->text();
        // Compared unsorted: the rows of table A must follow the collection's own order.
        QCOMPARE(shown, link->namesOf(link->itemA));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestOpenCVFileEdits)
#include "test_opencvfileedits.moc"
