// What the window's thread reads while a view converts a group or carries
// out an edit, its undo or its redo: every file hashed and every picture
// decoded for a fingerprint is counted by the thread that does it
// (FingerprintReads). On each path the reading happens, and none of it on
// the window's thread; what comes out (pairs, rows, the undo history) is
// what the path gives when all of it runs at once.
#include "AnsweredGroupViews.h"
#include "EditSnapshot.h"
#include "FolderLinkCheck.h"
#include "ImageTree.h"
#include "ViewRun.h"
#include "ViewSettings.h"
#include "app/FingerprintReads.h"
#include "core/NodeColorDir.h"
#include "commands/CmdPush.h"
#include "commands/UndoTargets.h"
#include "dialogs/DlgImageViewer.h"
#include "support/StepWait.h"
#include "views/color/FrmColorDirFullResultBase.h"
#include "views/color/FrmColorDirPlainResultBase.h"
#include "views/localfeature/FrmOpenCVFileResultBase.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// The reads made meanwhile, by thread.
struct ReadCount
{
    std::atomic<int> gui{0};
    std::atomic<int> worker{0};
    ReadCount()
    {
        FingerprintReads::setHook([this] {
            ++(QThread::currentThread() == QCoreApplication::instance()->thread() ? gui : worker);
        });
    }
    ~ReadCount() { FingerprintReads::setHook({}); }
};

using AnsweredGroupViews::BinGroupView;
using AnsweredGroupViews::OpenCVGroupView;

class OpenCVFileView : public FrmOpenCVFileResultBase
{
public:
    OpenCVFileView() { features()->setImgFeature(ImgFeatureOpenCV::ofParameterSet(2).release()); }
};

std::unique_ptr<ModeResultView> makeView(const QString &kind)
{
    if (kind == "byte group")
        return std::make_unique<BinGroupView>();
    if (kind == "local-feature group")
        return std::make_unique<OpenCVGroupView>();
    if (kind == "local-feature file")
        return std::make_unique<OpenCVFileView>();
    if (kind == "colour full-check")
        return std::make_unique<FrmColorDirFullResultBase>();
    return std::make_unique<FrmColorDirPlainResultBase>();
}

// The pictures of a case: groups gA and gB alike and gC apart, or the
// folder pairs of the folder file views, or single files (a/x, b/x alike).
void writeTree(const QString &kind, const QString &root)
{
    if (kind.endsWith("group")) {
        for (const char *g : {"gA", "gB"})
            for (int i = 0; i < 3; ++i)
                ImageTree::writeBytes(root + "/" + g + QString("/p%1.png").arg(i), ImageTree::texturedPng(i));
        ImageTree::writeBytes(root + "/gC/q.png", ImageTree::texturedPng(7));
    } else if (kind == "local-feature file") {
        ImageTree::writeBytes(root + "/a/x.png", ImageTree::texturedPng(1));
        ImageTree::writeBytes(root + "/b/x.png", ImageTree::texturedPng(1));
        ImageTree::writeBytes(root + "/c/y.png", ImageTree::texturedPng(2));
    }
    // The folder views take FolderLinkCheck::Fixture's pictures.
}

// The pairs of the view and its rows, paths relative to root.
QStringList pairsOf(ModeResultView *v, const QString &root)
{
    const EditCheck::Snapshot s = EditCheck::snap(*v, root, root);
    QStringList out = s.pairs + s.rows;
    out.replaceInStrings(root, "");
    return out;
}

// The plain folder keeps its first picture's histogram only, as a data file
// of a search whose first pictures decided holds it.
void keepFirstOnly(Data *data, Node *n)
{
    NodeColorDir copy;
    data->copyNode(n, &copy);
    copy.lFeatures = copy.lFeatures.mid(0, 1);
    data->updateNode(n, &copy);
}

} // namespace

class TestGuiThreadReads : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        releaseUndoTargets();
        folderViewDefaults();
        // Groups and plain folders hold the first picture's fingerprint
        // only: a comparison or an edit completes them from disk.
        IniMng *ini = IniMng::instance();
        ini->setInt(GRP_SIM_TYPE, FRIST);
        ini->setInt(GRP_SIM_TYPE_DEF, FRIST);
        ini->setIntList(GRP_SIM_TYPE_LIST, {1, 1, 1, 1, 1, 1});
        // The plain folders' first pictures decide their pairs.
        ini->setBool(DP_SIM_VAL_SINGLE, true);
    }
    void cleanup()
    {
        FingerprintReads::setHook({});
        releaseUndoTargets();
        DlgImageViewer::destroyInstance();
    }

    void noReadsOnGuiThread_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("step");
        QTest::newRow("byte group, convert") << "byte group" << "convert";
        QTest::newRow("local-feature group, convert") << "local-feature group" << "convert";
        QTest::newRow("byte group, undo an item delete") << "byte group" << "undo delete";
        QTest::newRow("local-feature group, undo an item delete") << "local-feature group" << "undo delete";
        QTest::newRow("local-feature file, undo a delete") << "local-feature file" << "undo delete";
        QTest::newRow("colour full-check, undo a file delete") << "colour full-check" << "undo file delete";
        QTest::newRow("colour plain-check, open the file view") << "colour plain-check" << "open";
        QTest::newRow("colour plain-check, move files across") << "colour plain-check" << "move";
    }
    void noReadsOnGuiThread()
    {
        QFETCH(QString, kind);
        QFETCH(QString, step);
        FolderLinkCheck::Fixture fx; // writes the folder views' pairs
        const QString root = fx.root;
        writeTree(kind, root);
        std::unique_ptr<ModeResultView> v = makeView(kind);
        QVERIFY(searchAndWait(v.get(), {root}));
        Data *data = v->getData();
        const QString itemA = kind.endsWith("group") ? root + "/gA" : kind == "local-feature file" ? root + "/a/x.png"
                                                                                                   : root + "/a";
        Node *a = data->nodeByPath(itemA);
        QVERIFY(a);
        const EditCheck::Snapshot before = EditCheck::snap(*v, root, fx.dust);
        // The edit before the step counted, where the step is its undo.
        if (step == "undo delete") {
            EditCheck::selectNode(*v, a);
            v->slotPopupNodeDelete();
            QVERIFY(StepWait::stepsEnded());
            QVERIFY(!data->nodeByPath(itemA));
        } else if (step == "undo file delete") {
            QVERIFY(pushCmdFileDelete(v->modeCode(), itemA, "y.png", v.get()));
            QVERIFY(StepWait::stepsEnded());
        } else if (kind == "colour plain-check") {
            keepFirstOnly(data, a);
            keepFirstOnly(data, data->nodeByPath(root + "/b"));
        }
        QCOMPARE(CmdMng::undoCount(), step.startsWith("undo") ? 1 : 0);

        ReadCount reads;
        if (step == "convert") {
            selectItem(v.get(), a);
            // Shown as running as a search is: the menus locked and a
            // status bar progress, each ended once.
            QSignalSpy locked(v.get(), &Frm::sig_MWMenuLock_addTarget);
            QSignalSpy unlocked(v.get(), &Frm::sig_MWMenuUnlock_addTarget);
            QSignalSpy shown(v.get(), &Frm::sig_StatusProgressStart);
            QSignalSpy ended(v.get(), &Frm::sig_StatusProgressEnd);
            QVERIFY(stepAndWait(v.get(), [&] {
                v->slotPopupFileZip();
                return v->isWorking();
            }));
            QCOMPARE(locked.count(), 1);
            QCOMPARE(unlocked.count(), 1);
            QCOMPARE(shown.count(), 1);
            QCOMPARE(ended.count(), 1);
        } else if (step.startsWith("undo")) {
            QVERIFY(StepWait::undo(1));
        } else if (step == "open") {
            auto *plain = static_cast<FrmColorDirPlainResultBase *>(v.get());
            FileViewDialog *w = FolderLinkCheck::openOn(plain, root + "/a", root + "/b");
            QVERIFY(w);
            const int sideA = FolderLinkCheck::sideOf(w, v.get(), root + "/a");
            // Every file of both folders is listed once their histograms are
            // made.
            QTRY_COMPARE(FolderLinkCheck::tableNames(sideA == 0 ? w->tableA : w->tableB),
                         QStringList({"x.png", "y.png", "z.png"}));
            QCOMPARE(FolderLinkCheck::tableNames(sideA == 0 ? w->tableB : w->tableA), QStringList({"x.png", "y.png"}));
        } else if (step == "move") {
            QVERIFY(pushCmdFileMoveBetweenDir(v->modeCode(), itemA, root + "/b", {"y.png", "z.png"}, v.get()));
            QVERIFY(StepWait::stepsEnded());
        }
        const int onGui = reads.gui, onWorker = reads.worker;
        FingerprintReads::setHook({});
        QVERIFY2(onGui + onWorker > 0, "the step reads nothing");
        QCOMPARE(onGui, 0);

        if (step == "convert") {
            // The pairs of the new group are those a search over the
            // converted tree finds.
            QVERIFY(data->nodeByPath(root + "/gA.zip"));
            std::unique_ptr<ModeResultView> fresh = makeView(kind);
            QVERIFY(searchAndWait(fresh.get(), {root}));
            QCOMPARE(pairsOf(v.get(), root), pairsOf(fresh.get(), root));
            QVERIFY(pairsOf(v.get(), root).join(",").contains("gA.zip"));
        } else if (step.startsWith("undo")) {
            // Everything is as before the edit, pairs, levels and rows; the
            // command waits for its redo.
            QCOMPARE(EditCheck::snap(*v, root, fx.dust), before);
            QCOMPARE(CmdMng::undoCount(), 0);
            QCOMPARE(CmdMng::redoCount(), 1);
        } else if (step == "move") {
            QCOMPARE(CmdMng::undoCount(), 1);
            QVERIFY(QFileInfo::exists(root + "/b/y(1).png") && QFileInfo::exists(root + "/b/z.png"));
            // What the move changed goes back with its undo.
            QVERIFY(StepWait::undo(1));
            QCOMPARE(EditCheck::snap(*v, root, fx.dust), before);
        }
    }
};

QTEST_MAIN(TestGuiThreadReads)
#include "test_guithreadreads.moc"
