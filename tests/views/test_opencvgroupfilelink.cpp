// The file view of the local-feature group view, end to end on temporary
// folders with the checks every folder view shares: each edit made in the
// window reaches the view as an undo command of its mode, undone and redone
// it leaves disk, dust, collection, rows and window as before or after; a
// failed disk step changes nothing and keeps no command. The window's level
// answers mark the collection modified; requests naming items the
// collection no longer holds are ignored.
#include "FolderLinkCheck.h"
#include "OpenCVGroupViews.h"
#include "ViewRun.h"
#include "ViewSettings.h"
#include "commands/CmdMng.h"
#include "commands/UndoTargets.h"
#include "core/Edge.h"
#include "dialogs/DlgImageViewer.h"
#include "fileview/DlgFileViewOpenCV2.h"
#include "platform/FileSystem.h"

#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace FolderLinkCheck;
using OpenCVGroupViews::PictureFixture;

class TestOpenCVGroupFileLink : public QObject
{
    Q_OBJECT

    std::unique_ptr<FrmOpenCVGroupResultBase> searched(const PictureFixture &fx)
    {
        auto v = std::make_unique<FrmOpenCVGroupResultBase>(OpenCVGroupViews::fastConfig());
        if (!searchAndWait(v.get(), {fx.root}))
            return nullptr;
        return v;
    }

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

    void searchPairsTheSharingFolders()
    {
        PictureFixture fx;
        auto v = searched(fx);
        QVERIFY(v);
        QCOMPARE(v->modeCode(), 19);
        QStringList rows;
        for (int r = 0; r < v->model()->rowCount(); ++r) {
            const PairRow &row = v->model()->pairAt(r);
            rows << QFileInfo(row.strPath[0]).fileName() + QFileInfo(row.strPath[1]).fileName();
            // The three ratios, the matched one not 0.
            const QList<QByteArray> parts = row.baSim.split('/');
            QCOMPARE(parts.size(), 3);
            QVERIFY2(parts.at(0).toFloat() > 0, row.baSim.constData());
        }
        rows.sort();
        QCOMPARE(rows, QStringList({"ab", "cd"}));
        QVERIFY(qobject_cast<DlgFileViewOpenCV2 *>(openOn(v.get(), fx.root + "/a", fx.root + "/b")));
    }

    // The popup entry opens the window whatever the selection; after a
    // Clear and a load its answers still act on the pair it shows.
    void viewerEntry()
    {
        PictureFixture fx;
        auto v = searched(fx);
        QVERIFY(v);
        checkViewerEntry(v.get(), fx.dir.filePath("pairs"));
    }

    void editUndoRedo_data() { addEditRows({{19, "group"}}); }
    void editUndoRedo()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, expect);
        PictureFixture fx;
        auto v = searched(fx);
        QVERIFY(v);
        checkEditUndoRedo(v.get(), fx, edit, expect);
    }

    void failedDiskStepChangesNothing_data() { addFailedRows({19}); }
    void failedDiskStepChangesNothing()
    {
        QFETCH(QString, edit);
        PictureFixture fx;
        auto v = searched(fx);
        QVERIFY(v);
        checkFailedDiskStep(v.get(), fx, edit);
    }

    // The window's level answers change the shown pair's level within 0 to
    // 255, mark the collection modified and walk on.
    void levelAnswersMarkModified_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("level");
        QTest::newRow("up") << 10 << true << 11;
        QTest::newRow("up at 255 stays") << 255 << true << 255;
        QTest::newRow("down") << 10 << false << 9;
        QTest::newRow("down at 0 stays") << 0 << false << 0;
    }
    void levelAnswersMarkModified()
    {
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(int, level);
        PictureFixture fx;
        auto v = searched(fx);
        QVERIFY(v);
        auto *d = v->histograms();
        Node *a = d->nodeByPath(fx.root + "/a");
        Node *b = d->nodeByPath(fx.root + "/b");
        Edge *e = d->findEdge(a, b);
        QVERIFY(e);
        QVERIFY(d->setEdgeLevel(e, quint8(start)));
        // A save leaves the collection unmodified.
        QVERIFY(saveAndWait(v.get(), fx.dir.filePath("saved.kvo")));
        QVERIFY(!d->isModified());
        QVERIFY(openOn(v.get(), fx.root + "/a", fx.root + "/b"));
        if (up)
            v->slotDlgFileViewReturnLvUp();
        else
            v->slotDlgFileViewReturnLvDown();
        QCOMPARE(int(quint8(e->cLevel)), level);
        QVERIFY(d->isModified());
    }

    // The file callbacks: a file below a sub-folder goes into the dust under
    // its last name (a free variant), inside the dust folder, and comes back
    // on undo; a path no item has, or a name the item does not hold, is
    // refused and changes nothing.
    void fileDeleteCallbacks_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("done");
        QTest::newRow("file in a sub-folder") << "/a" << "sub/x.png" << true;
        QTest::newRow("no such item") << "/nowhere" << "x.png" << false;
        QTest::newRow("name not held") << "/a" << "missing.png" << false;
    }
    void fileDeleteCallbacks()
    {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(bool, done);
        PictureFixture fx;
        QVERIFY(OpenCVGroupViews::writePicture(fx.root + "/a/sub/x.png", 11));
        QVERIFY(OpenCVGroupViews::writePicture(fx.dust + "/x.png", 99)); // the plain name is taken
        auto v = searched(fx);
        QVERIFY(v);
        const Snapshot before = snap(v.get(), fx);
        QString path = fx.root + item, file = name, dust;
        QCOMPARE(v->redoFileDelete(path, file, dust), done);
        if (!done) {
            QVERIFY(dust.isEmpty());
            QCOMPARE(snap(v.get(), fx), before);
            return;
        }
        QCOMPARE(QFileInfo(dust).absolutePath(), QFileInfo(fx.dust).absoluteFilePath());
        QVERIFY(QFileInfo(dust).fileName() != "x.png");
        QVERIFY(QFileInfo::exists(dust));
        QVERIFY(!QFileInfo::exists(fx.root + "/a/sub/x.png"));
        QVERIFY(v->undoFileDelete(path, file, dust));
        QVERIFY(QFileInfo::exists(fx.root + "/a/sub/x.png"));
        QCOMPARE(snap(v.get(), fx), before);
    }

    // A request naming an item that left the collection (a delete while the
    // window showed it) changes nothing and does not crash.
    void requestsOfLeftItemsIgnored()
    {
        PictureFixture fx;
        auto v = searched(fx);
        QVERIFY(v);
        FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b");
        QVERIFY(w);
        Node *a = v->getData()->nodeByPath(fx.root + "/a");
        Node *b = v->getData()->nodeByPath(fx.root + "/b");
        QVERIFY(a && b);
        v->table()->clearSelection();
        v->slotDlgFileViewReturnDeleteNode(a); // into the dust, undoable
        QCOMPARE(CmdMng::undoCount(), 1);
        QVERIFY(!v->histograms()->holdsNode(a, 0));
        const Snapshot before = snap(v.get(), fx);
        v->slotDeleteFile(a, "x.png");
        v->slotRenameFile(a, "x.png", "w.png");
        v->slotMoveFileList(a, {"y.png"}, b);
        v->slotRenameNode(static_cast<void *>(a), fx.root + "/e");
        QCOMPARE(CmdMng::undoCount(), 1);
        QCOMPARE(snap(v.get(), fx), before);
        // The window's own delete answer lets it go; nothing else changes.
        v->slotDlgFileViewReturnDeleteNode(a);
        Snapshot now = snap(v.get(), fx), expected = before;
        now.window.clear();
        expected.window.clear();
        QCOMPARE(now, expected);
        QCOMPARE(CmdMng::undoCount(), 1);
    }
};

QTEST_MAIN(TestOpenCVGroupFileLink)
#include "test_opencvgroupfilelink.moc"
