// The edits of the single-file views (the byte file view BF, the colour
// file view CF and the local-feature file view OpenCVF, one case row each) end to end on a temporary folder: renames
// and deletes from the view, each undone and redone, leave the disk
// (contents by digest), the dust folder, the collection (levels included)
// and the rows exactly as before; an undone delete whose name was taken
// meanwhile comes back as name(1); a failed move changes nothing and is not
// kept; a command acts on the view that made it; levels stay within 0 to 255. The image
// viewer: deletes and level steps from it act on the pair this view showed
// there and move on to the next row; Open Explorer; the byte view's property
// box.
//
// The pictures: equal colours give byte-equal files, so both views pair the
// same files (x, x, y red; q, r blue, far below the colour link threshold).
#include "ViewRun.h"
#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxFile.h"
#include "app/IniMng.h"
#include "commands/CmdMng.h"
#include "commands/UndoTargets.h"
#include "dialogs/DlgImageViewer.h"
#include "platform/Desktop.h"
#include "app/AuxPath.h"
#include "core/Edge.h"
#include "platform/FileSystem.h"
#include "EditSnapshot.h"
#include "ImageTree.h"
#include "core/NodeBinFile.h"
#include "core/NodeFactory.h"
#include "views/bin/FrmBinFileResultBase.h"
#include "views/color/FrmColorFileResultBase.h"
#include "views/localfeature/FrmOpenCVFileResultBase.h"
#include "features/ImgFeatureOpenCV.h"
#include "support/StepWait.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

namespace {

using namespace EditCheck;

class Fixture : public TreeFixture
{
public:
    // Pictures with keypoints in place of the flat colours, for the
    // local-feature view.
    static inline bool textured = false;

    Fixture()
    {
        for (const QString &f : QStringList{"/a/x.png", "/b/x.png", "/c/y.png"})
            textured ? ImageTree::writeBytes(root + f, ImageTree::texturedPng(1)) : ImageTree::writePng(root + f, Qt::red);
        for (const QString &f : QStringList{"/a/q.png", "/d/r.png"})
            textured ? ImageTree::writeBytes(root + f, ImageTree::texturedPng(2)) : ImageTree::writePng(root + f, Qt::blue);
    }
};

// The local-feature file view with the detector of the default File mode.
class OpenCVFileView : public FrmOpenCVFileResultBase
{
public:
    OpenCVFileView() { features()->setImgFeature(ImgFeatureOpenCV::ofParameterSet(2).release()); }
};

// The view with its information box recorded.
class View : public FrmBinFileResultBase
{
public:
    QStringList shown;

protected:
    void showInfo(const QString &title, const QString &text) override { shown << title + "|" + text; }
};


QString viewerPair()
{
    DlgImageViewer *v = DlgImageViewer::instance();
    return v->isVisible() ? v->imagePath(0) + "|" + v->imagePath(1) : QString("hidden");
}

} // namespace

class TestFileEdit : public QObject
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

    void cleanup()
    {
        releaseUndoTargets();
        DlgImageViewer::destroyInstance();
        Platform::setLaunchHook(nullptr);
    }

    void editUndoRedo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expectPath");
        for (const char *kind : {"BF", "CF", "OpenCVF"}) {
            kindRow(kind, "rename") << "rename" << "/a/w.png" << "/a/w.png";
            kindRow(kind, "rename onto a taken name") << "rename" << "/a/q.png" << "/a/q(1).png";
            kindRow(kind, "delete into the dust") << "delete" << QString() << QString();
        }
    }
    void editUndoRedo() { forKind(&TestFileEdit::editUndoRedoCase<FrmBinFileResultBase>,
                                  &TestFileEdit::editUndoRedoCase<FrmColorFileResultBase>,
                                  &TestFileEdit::editUndoRedoCase<OpenCVFileView>); }
    void undoneDeleteOntoTakenName_data() { kinds(); }
    void undoneDeleteOntoTakenName() { forKind(&TestFileEdit::undoneDeleteOntoTakenNameCase<FrmBinFileResultBase>,
                                               &TestFileEdit::undoneDeleteOntoTakenNameCase<FrmColorFileResultBase>,
                                               &TestFileEdit::undoneDeleteOntoTakenNameCase<OpenCVFileView>); }
    void failedMoveChangesNothing_data() { kinds(); }
    void failedMoveChangesNothing() { forKind(&TestFileEdit::failedMoveChangesNothingCase<FrmBinFileResultBase>,
                                              &TestFileEdit::failedMoveChangesNothingCase<FrmColorFileResultBase>,
                                              &TestFileEdit::failedMoveChangesNothingCase<OpenCVFileView>); }
    void commandActsOnItsView_data() { kinds(); }
    void commandActsOnItsView() { forKind(&TestFileEdit::commandActsOnItsViewCase<FrmBinFileResultBase>,
                                          &TestFileEdit::commandActsOnItsViewCase<FrmColorFileResultBase>,
                                          &TestFileEdit::commandActsOnItsViewCase<OpenCVFileView>); }
    void levelsStayInRange_data() { kinds(); }
    void levelsStayInRange() { forKind(&TestFileEdit::levelsStayInRangeCase<FrmBinFileResultBase>,
                                       &TestFileEdit::levelsStayInRangeCase<FrmColorFileResultBase>,
                                       &TestFileEdit::levelsStayInRangeCase<OpenCVFileView>); }

    void viewerDelete_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("side");
        for (const char *kind : {"BF", "CF"})
            for (int row = 0; row < 4; ++row)
                for (int side = 0; side < 2; ++side)
                    kindRow(kind, QString("row %1 side %2").arg(row).arg(side)) << row << side;
    }
    void viewerDelete() { forKind(&TestFileEdit::viewerDeleteCase<FrmBinFileResultBase>,
                                  &TestFileEdit::viewerDeleteCase<FrmColorFileResultBase>,
                                  &TestFileEdit::viewerDeleteCase<OpenCVFileView>); }

    void viewerLevelSteps_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("vanishNext");
        for (const char *kind : {"BF", "CF", "OpenCVF"}) {
            kindRow(kind, "up, first row") << 0 << true << false;
            kindRow(kind, "down, middle row") << 1 << false << false;
            kindRow(kind, "up, last row") << 3 << true << false;
            kindRow(kind, "next row's file gone") << 0 << true << true;
        }
    }
    void viewerLevelSteps() { forKind(&TestFileEdit::viewerLevelStepsCase<FrmBinFileResultBase>,
                                      &TestFileEdit::viewerLevelStepsCase<FrmColorFileResultBase>,
                                      &TestFileEdit::viewerLevelStepsCase<OpenCVFileView>); }
    void viewerRequestsOnlyForOwnPair_data() { kinds(); }
    void viewerRequestsOnlyForOwnPair() { forKind(&TestFileEdit::viewerRequestsOnlyForOwnPairCase<FrmBinFileResultBase>,
                                                  &TestFileEdit::viewerRequestsOnlyForOwnPairCase<FrmColorFileResultBase>,
                                                  &TestFileEdit::viewerRequestsOnlyForOwnPairCase<OpenCVFileView>); }
    void viewerAfterClearAndLoad_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("onScreen");
        for (const char *kind : {"BF", "CF", "OpenCVF"}) {
            kindRow(kind, "on screen") << true;
            kindRow(kind, "off screen") << false;
        }
    }
    void viewerAfterClearAndLoad() { forKind(&TestFileEdit::viewerAfterClearAndLoadCase<FrmBinFileResultBase>,
                                             &TestFileEdit::viewerAfterClearAndLoadCase<FrmColorFileResultBase>,
                                             &TestFileEdit::viewerAfterClearAndLoadCase<OpenCVFileView>); }
    void viewerComesBackWithItsPair_data() { kinds(); }
    void viewerComesBackWithItsPair() { forKind(&TestFileEdit::viewerComesBackWithItsPairCase<FrmBinFileResultBase>,
                                                &TestFileEdit::viewerComesBackWithItsPairCase<FrmColorFileResultBase>,
                                                &TestFileEdit::viewerComesBackWithItsPairCase<OpenCVFileView>); }
    void viewerFollowsARename_data() { kinds(); }
    void viewerFollowsARename() { forKind(&TestFileEdit::viewerFollowsARenameCase<FrmBinFileResultBase>,
                                          &TestFileEdit::viewerFollowsARenameCase<FrmColorFileResultBase>,
                                          &TestFileEdit::viewerFollowsARenameCase<OpenCVFileView>); }
    void viewerEntry_data() { kinds(); }
    void viewerEntry() { forKind(&TestFileEdit::viewerEntryCase<FrmBinFileResultBase>,
                                 &TestFileEdit::viewerEntryCase<FrmColorFileResultBase>,
                                 &TestFileEdit::viewerEntryCase<OpenCVFileView>); }
    void windowImageView_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shown");
        for (const char *kind : {"BF", "CF", "OpenCVF"}) {
            kindRow(kind, "viewer shown") << true;
            kindRow(kind, "viewer hidden") << false;
        }
    }
    void windowImageView() { forKind(&TestFileEdit::windowImageViewCase<FrmBinFileResultBase>,
                                     &TestFileEdit::windowImageViewCase<FrmColorFileResultBase>,
                                     &TestFileEdit::windowImageViewCase<OpenCVFileView>); }
    void openExplorer_data() { kinds(); }
    void openExplorer() { forKind(&TestFileEdit::openExplorerCase<FrmBinFileResultBase>,
                                  &TestFileEdit::openExplorerCase<FrmColorFileResultBase>,
                                  &TestFileEdit::openExplorerCase<OpenCVFileView>); }

    // The byte view's property box.
    void property_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("title");
        QTest::newRow("A cell") << int(COL_THUMB_A) << "Node Info";
        QTest::newRow("B level cell") << int(COL_LEVEL_B) << "Node Info";
        QTest::newRow("Sim cell") << int(COL_SIM) << "Edge Info";
    }

    void property()
    {
        QFETCH(int, column);
        QFETCH(QString, title);
        Fixture fx;
        View view;
        search(view, fx.root);
        view.slotPopupProperty();
        QVERIFY(view.shown.isEmpty());
        const QModelIndex cell = view.model()->index(1, column);
        view.table()->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
        view.table()->setCurrentIndex(cell);
        view.slotPopupProperty();
        const PairRow &row = view.model()->pairAt(1);
        QString text;
        if (column == COL_SIM) {
            Edge *e = view.binData()->findEdge(row.pNode[0], row.pNode[1]);
            text = QString("id:%1\nsimVal:%2\nlevel:1").arg(e->nId).arg(QString(view.binData()->pairText(e)));
        } else {
            NodeBinFile c;
            view.binData()->copyNode(row.pNode[column < COL_THUMB_B ? 0 : 1], &c);
            text = QString("id:%1\npath:%2\nlevel:1\nfeature:%3").arg(c.nId).arg(c.strPath).arg(QString(AuxFile::md5(c.strPath).toHex()));
        }
        QCOMPARE(view.shown, QStringList({title + "|" + text}));
    }

private:
    static void kinds()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("BF") << QString("BF");
        QTest::newRow("CF") << QString("CF");
        QTest::newRow("OpenCVF") << QString("OpenCVF");
    }
    static QTestData &kindRow(const char *kind, const QString &tag)
    {
        return QTest::newRow(qPrintable(QString("%1 %2").arg(kind, tag))) << QString(kind);
    }
    // Runs the case for the row's view kind.
    void forKind(void (TestFileEdit::*bin)(), void (TestFileEdit::*color)(), void (TestFileEdit::*openCV)())
    {
        QFETCH(QString, kind);
        Fixture::textured = kind == "OpenCVF";
        (this->*(kind == "CF" ? color : kind == "OpenCVF" ? openCV : bin))();
    }

    template <class V>
    void editUndoRedoCase()
    {
        QFETCH(QString, edit);
        QFETCH(QString, target);
        QFETCH(QString, expectPath);
        Fixture fx;
        V view;
        search(view, fx.root);
        QCOMPARE(view.model()->rowCount(), 4);
        // Levels the user set come back with an undone delete.
        Node *x = nodeAt(view, fx.root + "/a/x.png");
        QVERIFY(x);
        setLevel(view, x, 7);
        view.fileData()->findEdge(x, nodeAt(view, fx.root + "/b/x.png"))->cLevel = 9;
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
        QVERIFY(!(after == before));
        QVERIFY(StepWait::undo(1));
        QCOMPARE(snap(view, fx), before);
        QVERIFY(StepWait::redo(1));
        QCOMPARE(snap(view, fx), after);
        QVERIFY(StepWait::undo(1));
        QCOMPARE(snap(view, fx), before);
    }

    template <class V>
    void undoneDeleteOntoTakenNameCase()
    {
        Fixture fx;
        V view;
        search(view, fx.root);
        selectNode(view, nodeAt(view, fx.root + "/c/y.png"));
        view.slotDelete();
        writeFile(fx.root + "/c/y.png", "new");
        QVERIFY(StepWait::undo(1));
        QCOMPARE(AuxFile::md5(fx.root + "/c/y(1).png"), AuxFile::md5(fx.root + "/b/x.png"));
        QCOMPARE(AuxFile::md5(fx.root + "/c/y.png"), bytesMd5("new"));
        QVERIFY(nodeAt(view, fx.root + "/c/y(1).png"));
        // The redo sends the restored file, under its new name, to the dust.
        QVERIFY(StepWait::redo(1));
        QVERIFY(!QFileInfo::exists(fx.root + "/c/y(1).png"));
        QVERIFY(QFileInfo::exists(fx.root + "/c/y.png"));
    }

    template <class V>
    void failedMoveChangesNothingCase()
    {
        Fixture fx;
        V view;
        search(view, fx.root);
        const Snapshot before = snap(view, fx);
        QSignalSpy failed(CmdMng::instance(), &CmdMng::sig_commandFailed);
        Platform::injectRenameError(EACCES);
        selectNode(view, nodeAt(view, fx.root + "/a/x.png"));
        view.slotDelete();
        view.slotRenameNode(nodeAt(view, fx.root + "/b/x.png"), fx.root + "/b/w.png");
        Platform::injectRenameError(0);
        QCOMPARE(failed.count(), 2);
        // The local-feature file commands bear the colour file texts.
        const QString kind = QTest::currentDataTag() == QStringLiteral("OpenCVF") ? "CF" : QTest::currentDataTag();
        QVERIFY(failed.at(0).at(0).toString().startsWith(kind + " Node Delete " + fx.root + "/a/x.png"));
        QCOMPARE(CmdMng::undoCount(), 0);
        QCOMPARE(snap(view, fx), before);
    }

    // Two file views of a kind: the second holds the slot, yet the first
    // view's command undoes and redoes on the first view.
    template <class V>
    void commandActsOnItsViewCase()
    {
        Fixture fx1, fx2;
        V first;
        search(first, fx1.root);
        V second;
        search(second, fx2.root);
        IniMng::instance()->setString(DUST_PATH, fx1.dust);
        const Snapshot before1 = snap(first, fx1);
        const Snapshot before2 = snap(second, fx2);
        selectNode(first, nodeAt(first, fx1.root + "/a/x.png"));
        first.slotDelete();
        QVERIFY(!QFileInfo::exists(fx1.root + "/a/x.png"));
        QVERIFY(StepWait::undo(1));
        QCOMPARE(snap(first, fx1), before1);
        QCOMPARE(snap(second, fx2), before2);
    }

    template <class V>
    void levelsStayInRangeCase()
    {
        Fixture fx;
        V view;
        search(view, fx.root);
        view.fileData()->setModified();
        Node *x = nodeAt(view, fx.root + "/a/x.png");
        setLevel(view, x, 255);
        selectNode(view, x);
        view.slotLevelPlus();
        QCOMPARE(int(copyOf(view, x)->cLevel), 255);
        view.slotLevelMinus();
        QCOMPARE(int(copyOf(view, x)->cLevel), 254);
        const PairRow &row = view.model()->pairAt(view.model()->rowsOf(x).first());
        QCOMPARE(row.nLevel[row.pNode[0] == x ? 0 : 1], 254);
        // With nothing selected every pair's level goes down, not below 0.
        view.table()->clearSelection();
        for (Edge *e : view.fileData()->edgeList(SetS))
            e->cLevel = 0;
        view.slotPopupEdgeLevelMinus();
        for (Edge *e : view.fileData()->edgeList(SetS))
            QCOMPARE(int(quint8(e->cLevel)), 0);
        view.slotPopupEdgeLevelPlus();
        for (Edge *e : view.fileData()->edgeList(SetS))
            QCOMPARE(int(quint8(e->cLevel)), 1);
        QVERIFY(view.slotIsEdit());
    }

    // The viewer's delete of one side: every row of that file goes, and the
    // first surviving row after the old one is shown (its index is the old
    // index less the removed rows above it), or the last row.
    template <class V>
    void viewerDeleteCase()
    {
        QFETCH(int, row);
        QFETCH(int, side);
        Fixture fx;
        V view;
        search(view, fx.root);
        view.showSubWindow();
        QCOMPARE(view.model()->rowCount(), 4);
        view.on_table_cellDoubleClicked(row, 0);
        const QStringList rows = rowPairs(view);
        QCOMPARE(viewerPair(), rows.at(row));
        const QString gone = rows.at(row).split("|").at(side);
        QStringList left;
        int above = 0;
        for (int r = 0; r < rows.size(); ++r) {
            if (rows.at(r).split("|").contains(gone))
                above += r < row ? 1 : 0;
            else
                left << rows.at(r);
        }
        emit DlgImageViewer::instance()->sigDeleteFile(side);
        QVERIFY(!QFileInfo::exists(gone));
        QCOMPARE(CmdMng::undoCount(), 1);
        QCOMPARE(rowPairs(view), left);
        const QString next = left.isEmpty() ? QString("hidden") : left.at(qMin(row - above, int(left.size()) - 1));
        QCOMPARE(viewerPair(), next);
        if (!left.isEmpty())
            QCOMPARE(view.table()->currentIndex().row(), left.indexOf(next));
    }

    // The viewer's level steps: the shown pair's level, the collection
    // marked modified, then the next row; past the last row the viewer
    // stays hidden. A row whose file vanished outside is dropped silently.
    template <class V>
    void viewerLevelStepsCase()
    {
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(bool, vanishNext);
        Fixture fx;
        V view;
        search(view, fx.root);
        QVERIFY(saveAndWait(&view, fx.dir.filePath("levels")));
        QVERIFY(!view.slotIsEdit());
        view.showSubWindow();
        view.on_table_cellDoubleClicked(row, 0);
        const PairRow shown = view.model()->pairAt(row);
        Edge *e = view.fileData()->findEdge(shown.pNode[0], shown.pNode[1]);
        const int level = e->cLevel;
        QStringList rows = rowPairs(view);
        if (vanishNext) {
            // A file of the next row that the shown pair does not hold.
            const QStringList next = rows.at(row + 1).split("|");
            const QString victim = rows.at(row).split("|").contains(next.at(1)) ? next.at(0) : next.at(1);
            QVERIFY(QFile::remove(victim));
            for (int r = rows.size() - 1; r >= 0; --r)
                if (rows.at(r).split("|").contains(victim))
                    rows.removeAt(r);
        }
        if (up)
            emit DlgImageViewer::instance()->sigEdgeLvUp();
        else
            emit DlgImageViewer::instance()->sigEdgeLvDown();
        QCOMPARE(int(e->cLevel), level + (up ? 1 : -1));
        QVERIFY(view.slotIsEdit());
        QCOMPARE(view.model()->pairAt(view.model()->rowOfPair(shown.pNode[0], shown.pNode[1])).nEdgeLevel,
                 int(e->cLevel));
        QCOMPARE(rowPairs(view), rows);
        const int at = rows.indexOf(shown.strPath[0] + "|" + shown.strPath[1]);
        QCOMPARE(viewerPair(), at + 1 < rows.size() ? rows.at(at + 1) : QString("hidden"));
        QCOMPARE(CmdMng::undoCount(), 0);
    }

    // The viewer's requests reach only the view whose pair it shows, only
    // while that view is current, and never once that pair's item left.
    template <class V>
    void viewerRequestsOnlyForOwnPairCase()
    {
        Fixture fx1, fx2;
        V first;
        search(first, fx1.root);
        V second;
        search(second, fx2.root);
        first.showSubWindow();
        second.showSubWindow();
        first.on_table_cellDoubleClicked(0, 0);
        second.on_table_cellDoubleClicked(0, 0);
        const Snapshot before1 = snap(first, fx1);
        emit DlgImageViewer::instance()->sigDeleteFile(0);
        QCOMPARE(snap(first, fx1), before1);
        QCOMPARE(CmdMng::undoCount(), 1);
        QVERIFY(StepWait::undo(1));

        // Not current: no request arrives.
        second.hideSubWindow();
        second.on_table_cellDoubleClicked(0, 0);
        const Snapshot before2 = snap(second, fx2);
        emit DlgImageViewer::instance()->sigDeleteFile(1);
        emit DlgImageViewer::instance()->sigEdgeLvUp();
        QCOMPARE(snap(second, fx2), before2);

        // The shown pair's item left through the popup: the viewer still
        // shows its files, but the request is not taken.
        second.showSubWindow();
        second.on_table_cellDoubleClicked(0, 0);
        const PairRow shown = second.model()->pairAt(0);
        selectNode(second, shown.pNode[0]);
        second.slotPopupNodeDelete();
        QCOMPARE(DlgImageViewer::instance()->imagePath(1), shown.strPath[1]);
        emit DlgImageViewer::instance()->sigDeleteFile(1);
        QVERIFY(QFileInfo::exists(shown.strPath[1]));
        QCOMPARE(CmdMng::undoCount(), 1);
    }

    // File > Clear hides the view's windows and empties it; a load and a
    // double click later the viewer shows a pair of the view on screen
    // (the window's current one), and its Delete button deletes that file.
    // A view off screen gets no requests: the viewer shows no buttons.
    template <class V>
    void viewerAfterClearAndLoadCase()
    {
        QFETCH(bool, onScreen);
        IniMng::instance()->setBool(VIEW_COMMAND_BUTTON, true);
        Fixture fx;
        V view;
        if (onScreen)
            view.show();
        search(view, fx.root);
        const QString file = fx.dir.filePath("pairs");
        QVERIFY(saveAndWait(&view, file));
        view.showSubWindow();
        view.on_table_cellDoubleClicked(0, 0);
        view.hideSubWindow();
        view.slotInit();
        QCOMPARE(view.model()->rowCount(), 0);
        QVERIFY(loadAndWait(&view, file));
        view.slotReView(); // as the window does after a load
        QCOMPARE(view.model()->rowCount(), 4);
        // The pair it showed went with the clear: the viewer stays hidden
        // when the view's windows come back (as a load that switches to
        // the view brings them).
        view.showSubWindow();
        QCOMPARE(viewerPair(), QString("hidden"));
        view.hideSubWindow(); // off screen again: a view that is not current
        view.on_table_cellDoubleClicked(1, 0);
        const QStringList rows = rowPairs(view);
        QCOMPARE(viewerPair(), rows.at(1));
        DlgImageViewer *viewer = DlgImageViewer::instance();
        QCOMPARE(viewer->findChild<QWidget *>("frmButton")->isVisible(), onScreen);
        const QString gone = rows.at(1).split("|").at(0);
        viewer->findChild<QPushButton *>("btnDeleteLeft")->click();
        QCOMPARE(QFileInfo::exists(gone), !onScreen);
        QCOMPARE(CmdMng::undoCount(), onScreen ? 1 : 0);
        QCOMPARE(rowPairs(view).join(",").contains(gone), !onScreen);
    }

    // The viewer hidden when its view stopped being current comes back with
    // the view's pair, pictures and facts, not empty.
    template <class V>
    void viewerComesBackWithItsPairCase()
    {
        Fixture fx;
        V view;
        view.show();
        search(view, fx.root);
        view.showSubWindow();
        view.on_table_cellDoubleClicked(2, 0);
        const QString pair = rowPairs(view).at(2);
        QCOMPARE(viewerPair(), pair);
        view.hideSubWindow();
        QCOMPARE(viewerPair(), QString("hidden"));
        view.showSubWindow();
        QCOMPARE(viewerPair(), pair);
        DlgImageViewer *viewer = DlgImageViewer::instance();
        QTRY_VERIFY_WITH_TIMEOUT(!viewer->isBusy(), 30000);
        QVERIFY(!viewer->findChild<QLabel *>("labelA")->pixmap().isNull());
        const QTableWidgetItem *path = viewer->findChild<QTableWidget *>("infoTable")->item(0, 1);
        QVERIFY(path);
        QCOMPARE(path->text(), pair.section('|', 1));
    }

    // A shown file renamed (and the rename undone): the viewer shows it
    // under its new path, and its requests still act on the pair.
    template <class V>
    void viewerFollowsARenameCase()
    {
        Fixture fx;
        V view;
        search(view, fx.root);
        view.showSubWindow();
        view.on_table_cellDoubleClicked(0, 0);
        const PairRow shown = view.model()->pairAt(0);
        const QString renamed = parentPath(shown.strPath[0]) + "/renamed.png";
        view.slotRenameNode(shown.pNode[0], renamed);
        QCOMPARE(viewerPair(), renamed + "|" + shown.strPath[1]);
        QVERIFY(StepWait::undo(1));
        QCOMPARE(viewerPair(), shown.strPath[0] + "|" + shown.strPath[1]);
        const int level = view.fileData()->findEdge(shown.pNode[0], shown.pNode[1])->cLevel;
        emit DlgImageViewer::instance()->sigEdgeLvUp();
        QCOMPARE(int(view.fileData()->findEdge(shown.pNode[0], shown.pNode[1])->cLevel), level + 1);
    }

    // The popup entry shows the current row's pair or hides the viewer.
    template <class V>
    void viewerEntryCase()
    {
        Fixture fx;
        V view;
        search(view, fx.root);
        QAction *entry = nullptr;
        for (QAction *a : view.popupMenu()->actions())
            if (a->text() == "DlgImageViewer")
                entry = a;
        QVERIFY(entry && entry->isCheckable() && entry->isEnabled());
        entry->trigger();
        QCOMPARE(viewerPair(), rowPairs(view).at(0));
        view.table()->setCurrentIndex(view.model()->index(2, COL_NAME_B));
        entry->trigger();
        QCOMPARE(viewerPair(), QString("hidden"));
        entry->trigger();
        QCOMPARE(viewerPair(), rowPairs(view).at(2));
    }

    // Window > ImageView: a shown viewer behind another window comes to the
    // front with its pair; a hidden one stays hidden.
    template <class V>
    void windowImageViewCase()
    {
        QFETCH(bool, shown);
        Fixture fx;
        V view;
        view.show();
        search(view, fx.root);
        view.on_table_cellDoubleClicked(1, 0);
        const QString pair = rowPairs(view).at(1);
        QCOMPARE(viewerPair(), pair);
        DlgImageViewer *viewer = DlgImageViewer::instance();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        if (!shown)
            viewer->hide();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        view.slotWindowImageView();
        if (shown) {
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(viewer));
            QCOMPARE(viewerPair(), pair);
        } else {
            // A show or an activation asked for meanwhile is delivered now.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QCOMPARE(viewerPair(), QString("hidden"));
            QCOMPARE(QApplication::activeWindow(), &other);
        }
    }

    // One explorer per selected item, with the file's folder as its one
    // argument, "/" kept; nothing when EXPLORER_PATH names no file.
    template <class V>
    void openExplorerCase()
    {
        Fixture fx;
        const QString program = fx.dir.filePath("explorer");
        writeFile(program, "#!/bin/sh\n");
        IniMng::instance()->setString(EXPLORER_PATH, program);
        V view;
        search(view, fx.root);
        QStringList launched;
        Platform::setLaunchHook([&](const QString &p, const QStringList &args) {
            launched << p + " " + args.join(",");
            return true;
        });
        QAction *entry = nullptr;
        for (QAction *a : view.popupMenu()->actions())
            if (a->text() == "Open Explorer")
                entry = a;
        QVERIFY(entry && entry->isEnabled());
        const PairRow row = view.model()->pairAt(0);
        QItemSelectionModel *sel = view.table()->selectionModel();
        sel->select(view.model()->index(0, COL_NAME_A), QItemSelectionModel::ClearAndSelect);
        sel->select(view.model()->index(0, COL_LEVEL_B), QItemSelectionModel::Select);
        sel->select(view.model()->index(0, COL_SIM), QItemSelectionModel::Select);
        entry->trigger();
        QCOMPARE(launched, QStringList({program + " " + parentPath(row.strPath[0]),
                                        program + " " + parentPath(row.strPath[1])}));
        launched.clear();
        QFile::remove(program);
        entry->trigger();
        QVERIFY(launched.isEmpty());
    }
};

QTEST_MAIN(TestFileEdit)
#include "test_fileedit.moc"
