// The file view of the local-feature folder views (OpenCVDP, OpenCVDF), end
// to end on temporary folders of small pictures with keypoints: the window
// opened on a row is the local-feature folder file view; edits made in it
// (rename a file, renumber, delete a file, move files across, swap the
// folder names, rename and delete a folder) reach the view as undo
// commands, each undone and redone leaving the disk (contents by digest),
// the dust folder, the collection, the rows and the window exactly as
// before; a failed disk step changes nothing and keeps no command; Close
// forgets the row, so that a stale window's delete takes nothing.
#include "FolderLinkCheck.h"
#include "OpenCVViewFixture.h"
#include "ViewRun.h"
#include "commands/CmdMng.h"
#include "commands/UndoTargets.h"
#include "dialogs/DlgImageViewer.h"
#include "fileview/DlgFileViewOpenCV.h"
#include "platform/FileSystem.h"

#include <QtTest>

#include <memory>

using namespace FolderLinkCheck;

namespace {

// The plain view as it is used: items hold their first image's histogram
// until the window or a pair needs the rest.
std::unique_ptr<OpenCVDirResultView> makeView(int mode)
{
    IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, mode == 14);
    std::unique_ptr<OpenCVDirResultView> v(static_cast<OpenCVDirResultView *>(OpenCVViewFixture::makeView(mode).release()));
    return v;
}

} // namespace

class TestOpenCVFolderFileLink : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        releaseUndoTargets();
        OpenCVViewFixture::defaults();
        IniMng::instance()->setBool(B_UNION_DUST, true);
    }
    void cleanup()
    {
        Platform::injectRenameError(0);
        releaseUndoTargets();
        DlgImageViewer::destroyInstance();
    }

    void editUndoRedo_data() { addEditRows({{15, "OpenCVDF"}, {14, "OpenCVDP"}}); }
    void editUndoRedo()
    {
        QFETCH(int, mode);
        QFETCH(QString, edit);
        QFETCH(QStringList, expect);
        Fixture fx(ImageTree::texturedPng);
        auto v = makeView(mode);
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b");
        QVERIFY(w);
        QVERIFY(qobject_cast<DlgFileViewOpenCV *>(w));
        QVERIFY(w->isVisible());
        const int sideA = sideOf(w, v.get(), fx.root + "/a");
        // Every file of both folders is listed, x and y paired with their
        // twins.
        DFVBTableWidget *ta = sideA == 0 ? w->tableA : w->tableB;
        QCOMPARE(tableNames(ta), QStringList({"x.png", "y.png", "z.png"}));
        QCOMPARE(tableNames(sideA == 0 ? w->tableB : w->tableA), QStringList({"x.png", "y.png"}));
        w->waitForFill(); // the pairs are made on the window's worker
        QCOMPARE(ta->item(0, FileViewDialog::ColAnother)->text(), QString("x.png"));
        QCOMPARE(ta->item(0, FileViewDialog::ColSimV)->text(), QString("1.00"));
        QCOMPARE(ta->item(2, FileViewDialog::ColSimV)->text(), QString("--"));
        w->hide();
        checkEditUndoRedo(v.get(), fx, edit, expect);
    }

    void failedDiskStepChangesNothing_data() { addFailedRows({15, 14}); }
    void failedDiskStepChangesNothing()
    {
        QFETCH(int, mode);
        QFETCH(QString, edit);
        Fixture fx(ImageTree::texturedPng);
        auto v = makeView(mode);
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        checkFailedDiskStep(v.get(), fx, edit);
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("OpenCVDF") << 15;
        QTest::newRow("OpenCVDP") << 14;
    }

    // An undo whose disk step fails stays undoable and changes nothing.
    void failedUndoStaysDone_data() { modes_data(); }
    void failedUndoStaysDone()
    {
        QFETCH(int, mode);
        Fixture fx(ImageTree::texturedPng);
        auto v = makeView(mode);
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        checkFailedUndo(v.get(), fx);
    }

    // Requests for items the collection does not hold, outside the shown
    // pair, or after Close do nothing.
    void staleItemsAreIgnored_data() { modes_data(); }
    void staleItemsAreIgnored()
    {
        QFETCH(int, mode);
        Fixture fx(ImageTree::texturedPng);
        auto v = makeView(mode);
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        checkStaleItemsIgnored(v.get(), fx);
    }

    // The answers walk from row to row, Delete shows the row that moved
    // into place, Close forgets the row.
    void answers_data() { modes_data(); }
    void answers()
    {
        QFETCH(int, mode);
        Fixture fx(ImageTree::texturedPng);
        auto v = makeView(mode);
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        checkAnswers(v.get(), fx);
    }

    // The popup entry opens the window whatever the selection; after a
    // Clear and a load its answers still act on the pair it shows.
    void viewerEntry_data() { modes_data(); }
    void viewerEntry()
    {
        QFETCH(int, mode);
        Fixture fx(ImageTree::texturedPng);
        auto v = makeView(mode);
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        checkViewerEntry(v.get(), fx.dir.filePath("pairs"));
    }

    // A swap refused in the middle takes its first move back.
    void swapFailingMidwayTakesItsStepBack_data() { modes_data(); }
    void swapFailingMidwayTakesItsStepBack()
    {
        QFETCH(int, mode);
        Fixture fx(ImageTree::texturedPng);
        checkSwapFailingMidway(fx, [mode] { return makeView(mode); });
    }
};

QTEST_MAIN(TestOpenCVFolderFileLink)
#include "test_opencvfolderfilelink.moc"
