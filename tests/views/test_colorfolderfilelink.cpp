// The file view of the colour folder views (CDP, CDF), end to end on
// temporary folders: the window opened on a row is the colour folder file
// view, its two lists paired by colour; edits made in it (rename a file,
// renumber, delete a file, move files across, swap the folder names) reach
// the view as undo commands, each undone and redone leaving the disk
// (contents by digest), the dust folder, the collection, the rows and the
// window exactly as before; a failed disk step changes nothing and keeps no
// command; the answers walk from row to row (the level steps marking the
// collection modified); Close forgets the row, so that a stale window's
// delete takes nothing.
#include "FolderLinkCheck.h"
#include "ViewRun.h"
#include "ViewSettings.h"
#include "commands/CmdMng.h"
#include "commands/UndoTargets.h"
#include "dialogs/DlgImageViewer.h"
#include "fileview/DlgFileViewColorDirFull.h"
#include "platform/FileSystem.h"
#include "views/color/FrmColorDirFullResultBase.h"
#include "views/color/FrmColorDirPlainResultBase.h"
#include "support/StepWait.h"

#include <QLineEdit>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <memory>

using namespace FolderLinkCheck;

namespace {

std::unique_ptr<ColorDirResultView> makeView(int mode)
{
    if (mode == 5)
        return std::make_unique<FrmColorDirPlainResultBase>();
    return std::make_unique<FrmColorDirFullResultBase>();
}

} // namespace

class TestColorFolderFileLink : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        releaseUndoTargets();
        resultViewDefaults();
        IniMng::instance()->setBool(B_UNION_DUST, true);
    }
    void cleanup()
    {
        Platform::injectRenameError(0);
        releaseUndoTargets();
        DlgImageViewer::destroyInstance();
    }

    void editUndoRedo_data() { addEditRows({{6, "CDF"}, {5, "CDP"}}); }
    void editUndoRedo()
    {
        QFETCH(int, mode);
        QFETCH(QString, edit);
        QFETCH(QStringList, expect);
        Fixture fx;
        auto v = makeView(mode);
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b");
        QVERIFY(w);
        QVERIFY(qobject_cast<DlgFileViewColorDirFull *>(w));
        QVERIFY(w->isVisible());
        const int sideA = sideOf(w, v.get(), fx.root + "/a");
        // Every file of both folders is listed (the plain view completes its
        // histograms first), x and y paired with their twins.
        QCOMPARE(tableNames(sideA == 0 ? w->tableA : w->tableB), QStringList({"x.png", "y.png", "z.png"}));
        QCOMPARE(tableNames(sideA == 0 ? w->tableB : w->tableA), QStringList({"x.png", "y.png"}));
        DFVBTableWidget *ta = sideA == 0 ? w->tableA : w->tableB;
        w->waitForFill(); // the pairs are made on the window's worker
        QCOMPARE(ta->item(0, FileViewDialog::ColAnother)->text(), QString("x.png"));
        QCOMPARE(ta->item(0, FileViewDialog::ColSimV)->text(), QString("1.00"));
        QCOMPARE(ta->item(2, FileViewDialog::ColSimV)->text(), QString("--"));
        w->hide();
        checkEditUndoRedo(v.get(), fx, edit, expect);
    }

    // An undo that refills the window shows the lists at once; the pairs
    // are made on the window's worker while the window answers.
    void anUndoRefillsThePairsFromTheWorker_data() { answers_data(); }
    void anUndoRefillsThePairsFromTheWorker()
    {
        QFETCH(int, mode);
        Fixture fx;
        auto v = makeView(mode);
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b");
        QVERIFY(w);
        w->waitForFill();
        const int sideA = sideOf(w, v.get(), fx.root + "/a");
        runEdit("move", w, sideA);
        w->waitForFill();
        DFVBTableWidget *ta = sideA == 0 ? w->tableA : w->tableB;
        QCOMPARE(tableNames(ta), QStringList{"x.png"});
        QSemaphore gate;
        QThread *ranOn = nullptr;
        w->beforeFillStep = [&] {
            ranOn = QThread::currentThread();
            gate.acquire();
        };
        QVERIFY(StepWait::undo(1));
        QCOMPARE(tableNames(ta), QStringList({"x.png", "y.png", "z.png"}));
        QVERIFY(w->fillPending());
        QVERIFY(!ta->item(0, FileViewDialog::ColSimV));
        bool answered = false;
        QTimer::singleShot(0, w, [&] { answered = true; });
        QCoreApplication::processEvents();
        QVERIFY(answered);
        gate.release();
        w->waitForFill();
        w->beforeFillStep = nullptr;
        QVERIFY(ranOn && ranOn != QThread::currentThread());
        QCOMPARE(ta->item(0, FileViewDialog::ColAnother)->text(), QString("x.png"));
        QCOMPARE(ta->item(0, FileViewDialog::ColSimV)->text(), QString("1.00"));
    }

    void failedDiskStepChangesNothing_data() { addFailedRows({6, 5}); }
    void failedDiskStepChangesNothing()
    {
        QFETCH(int, mode);
        QFETCH(QString, edit);
        Fixture fx;
        auto v = makeView(mode);
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        checkFailedDiskStep(v.get(), fx, edit);
    }

    // The answers: Ignore and the level steps go to the next row (past the
    // last one the window stays hidden), Delete sends a folder to the dust
    // through its command and shows the row that moved into place, Close
    // forgets the row.
    void answers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("CDF") << 6;
        QTest::newRow("CDP") << 5;
    }
    void answers()
    {
        QFETCH(int, mode);
        Fixture fx;
        auto v = makeView(mode);
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        checkAnswers(v.get(), fx);
    }

    // The popup entry opens the window whatever the selection; after a
    // Clear and a load its answers still act on the pair it shows.
    void viewerEntry_data() { answers_data(); }
    void viewerEntry()
    {
        QFETCH(int, mode);
        Fixture fx;
        auto v = makeView(mode);
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        checkViewerEntry(v.get(), fx.dir.filePath("pairs"));
    }

    // A folder renamed from the window: the window shows it under its new
    // path, and again under the old one when the rename is undone.
    void windowFollowsAFolderRename_data() { answers_data(); }
    void windowFollowsAFolderRename()
    {
        QFETCH(int, mode);
        Fixture fx;
        auto v = makeView(mode);
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b");
        QVERIFY(w);
        const int sideA = sideOf(w, v.get(), fx.root + "/a");
        auto *field = w->findChild<QLineEdit *>(sideA == 0 ? "editDpathOrgA" : "editDpathOrgB");
        QVERIFY(field);
        QCOMPARE(field->text(), fx.root + "/a");
        emit w->sig_renameNode(v->getData()->nodeByPath(fx.root + "/a"), fx.root + "/e");
        QCOMPARE(CmdMng::undoCount(), 1);
        QVERIFY(QFileInfo::exists(fx.root + "/e/z.png"));
        QCOMPARE(field->text(), fx.root + "/e");
        QCOMPARE(tableNames(sideA == 0 ? w->tableA : w->tableB), QStringList({"x.png", "y.png", "z.png"}));
        QVERIFY(StepWait::undo(1));
        QCOMPARE(field->text(), fx.root + "/a");
    }

    // A swap of folders with different parents whose new name is taken in
    // one of them: p/a becomes p/b, q/b becomes q/a(1) (q/a holds no
    // picture, so it is no item), and the undo moves both back.
    void swapAcrossParents_data() { answers_data(); }
    void swapAcrossParents()
    {
        QFETCH(int, mode);
        Fixture fx;
        for (const QString &f : QStringList{"/p/a", "/q/b"}) {
            writeBytes(fx.root + f + "/m.png", png(6));
            writeBytes(fx.root + f + "/n.png", png(7));
        }
        writeBytes(fx.root + "/q/a/readme.txt", "text");
        auto v = makeView(mode);
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        Node *a = v->getData()->nodeByPath(fx.root + "/p/a");
        Node *b = v->getData()->nodeByPath(fx.root + "/q/b");
        QVERIFY(a && b);
        FileViewDialog *w = openOn(v.get(), fx.root + "/p/a", fx.root + "/q/b");
        QVERIFY(w);
        const Snapshot before = snap(v.get(), fx);
        runEdit("swap", w, sideOf(w, v.get(), fx.root + "/p/a"));
        QCOMPARE(CmdMng::undoCount(), 1);
        QCOMPARE(pathOf(v.get(), a), fx.root + "/p/b");
        QCOMPARE(pathOf(v.get(), b), fx.root + "/q/a(1)");
        QVERIFY(QFileInfo::exists(fx.root + "/q/a/readme.txt"));
        QVERIFY(QFileInfo::exists(fx.root + "/q/a(1)/m.png"));
        const Snapshot after = snap(v.get(), fx);
        QVERIFY(StepWait::undo(1));
        QCOMPARE(snap(v.get(), fx), before);
        QVERIFY(StepWait::redo(1));
        QCOMPARE(snap(v.get(), fx), after);
    }
};

QTEST_MAIN(TestColorFolderFileLink)
#include "test_colorfolderfilelink.moc"
