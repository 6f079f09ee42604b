// The local-feature result views running real work: a search of generated
// pictures with the FAST detector in a shown view (rows, thumbnails, the end
// text), saved and loaded back with the same pairs; a load or save that
// fails returns false and keeps the data path; older data files load; a second job asked for while
// one runs is refused and the running one ends normally; an item edit goes
// through undo and redo.
#include "OpenCVViewFixture.h"
#include "ViewRun.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "commands/CmdMng.h"
#include "fileview/DlgFileViewOpenCV.h"
#include "localfeature/OpenCVLegacyWriter.h"
#include "support/ImageFamilies.h"
#include "support/PairPaths.h"
#include "support/ReadGate.h"
#include "support/StepWait.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

using namespace OpenCVViewFixture;

namespace {

// Delivers what ended threads queued for this thread's objects: after it, a
// signal that was to come has come.
void deliverPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// File mode: three families of four pictures in two folders; folder modes:
// "one" and "two" hold copies of the same three pictures, "zother" an
// unrelated family. Returns the folder to search.
QString writeTree(const QTemporaryDir &tmp, int mode)
{
    const QString root = tmp.filePath("photos");
    if (mode == 13) {
        for (int f = 0; f < 3; ++f)
            if (ImageFamilies::writeFamily(root + (f % 2 ? "/odd" : "/even"), QString("f%1").arg(f), 300 + f, 200,
                                           150, "png")
                    .size()
                != 4)
                return QString();
        return root;
    }
    for (int f = 0; f < 3; ++f) {
        const QStringList p =
            ImageFamilies::writeFamily(tmp.filePath("src"), QString("f%1").arg(f), 400 + f, 200, 150, "png");
        if (p.size() != 4 || !QDir().mkpath(root + "/one") || !QDir().mkpath(root + "/two")
            || !QFile::copy(p[0], root + QString("/one/%1.png").arg(f))
            || !QFile::copy(p[0], root + QString("/two/%1.png").arg(f)))
            return QString();
    }
    ImageFamilies::writeFamily(root + "/zother", "x", 999, 200, 150, "png");
    return root;
}

QStringList simColumn(OpenCVResultView *v)
{
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r)
        out << cellText(v, r, COL_SIM);
    return out;
}

// The family of a picture, "f2" of ".../f2_half.png"; a folder's own name.
QString familyOf(const QString &path)
{
    const QString name = QFileInfo(path).completeBaseName();
    return name.section('_', 0, 0);
}

} // namespace

class TestOpenCVViewRuns : public QObject
{
    Q_OBJECT

private slots:
    void init() { defaults(); }

    void searchSaveAndReload_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode : kModes)
            QTest::newRow(modeName(mode)) << mode;
    }
    void searchSaveAndReload()
    {
        QFETCH(int, mode);
        QTemporaryDir tmp;
        const QString root = writeTree(tmp, mode);
        QVERIFY(!root.isEmpty());
        IniMng::instance()->setBool(VIEW_THUMBNAIL, true);
        const std::unique_ptr<OpenCVResultView> view = makeView(mode);
        QAbstractItemModelTester tester(view->model());
        view->resize(760, 420);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->applyViewSetting();
        QSignalSpy end(view.get(), &Frm::sig_StatusProgressEnd);
        QVERIFY(searchAndWait(view.get(), {root}));
        QVERIFY(QRegularExpression("^[0-9.e+-]+ \\[sec\\]$").match(end.last().at(0).toString()).hasMatch());
        QCOMPARE(view->slotGetDataPath(), root);
        const QSet<QString> pairs = pairPaths(*view->features(), false);
        if (mode == 13) {
            // Pairs join members of one family only, and every family pairs.
            QSet<QString> families;
            for (const QString &p : pairs) {
                const QStringList two = p.split('|');
                QCOMPARE(familyOf(two.at(0)), familyOf(two.at(1)));
                families << familyOf(two.at(0));
            }
            QCOMPARE(families.size(), 3);
        } else {
            QCOMPARE(pairs, QSet<QString>({root + "/one|" + root + "/two"}));
            QCOMPARE(QString(view->features()->pairText(view->features()->edgeList(SetS).first())),
                     QString("1.00/1.00"));
        }
        QCOMPARE(view->model()->rowCount(), int(pairs.size()));
        QVERIFY(view->slotIsEdit());
        QTRY_VERIFY_WITH_TIMEOUT(
            !view->model()->index(0, COL_THUMB_B).data(Qt::DecorationRole).value<QPixmap>().isNull(), 10000);
        view->grab().save(QDir::temp().filePath(QString("kivo-opencvview-%1.png").arg(modeName(mode))));

        const QString file = tmp.filePath(QString("result.%1.kivo").arg(modeName(mode)));
        QVERIFY(saveAndWait(view.get(), file));
        QCOMPARE(view->slotGetDataPath(), file);
        QVERIFY(!view->slotIsEdit());

        const std::unique_ptr<OpenCVResultView> other = makeView(mode);
        QVERIFY(loadAndWait(other.get(), file));
        other->slotReView();
        QCOMPARE(pairTexts(*other->features(), false), pairTexts(*view->features(), false));
        QCOMPARE(other->model()->rowCount(), view->model()->rowCount());
        QCOMPARE(other->slotGetDataPath(), file);
    }

    // Flat pictures and a file that is no picture give no item in the file
    // view; the text after the search says how many pictures gave no
    // fingerprint, names the first three with the reason and says where
    // the others are listed.
    void searchTellsOfPicturesWithoutFingerprint_data()
    {
        QTest::addColumn<QList<int>>("flats"); // grey levels of flat pictures
        QTest::addColumn<bool>("broken");      // a .png that is no picture
        QTest::addColumn<bool>("log");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two flat") << QList<int>{0, 255} << false << false
                                  << "pictures without a fingerprint: 2 (0.png: no keypoints, 255.png: no keypoints; "
                                     "the error stream names the first five of each reason)";
        QTest::newRow("three flat, one broken, logged")
            << QList<int>{0, 128, 255} << true << true
            << "pictures without a fingerprint: 4 (0.png: no keypoints, 128.png: no keypoints, 255.png: no keypoints, "
               "...; the log names them all)";
        QTest::newRow("one broken") << QList<int>{} << true << false
                                    << "pictures without a fingerprint: 1 (broken.png: not decodable; "
                                       "the error stream names the first five of each reason)";
    }
    void searchTellsOfPicturesWithoutFingerprint()
    {
        QFETCH(QList<int>, flats);
        QFETCH(bool, broken);
        QFETCH(bool, log);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        const QString root = writeTree(tmp, 13);
        QVERIFY(!root.isEmpty());
        QVERIFY(QDir().mkpath(root + "/flat"));
        for (int grey : flats) {
            QImage flat(200, 150, QImage::Format_RGB32);
            flat.fill(qRgb(grey, grey, grey));
            QVERIFY(flat.save(root + QString("/flat/%1.png").arg(grey)));
        }
        if (broken) {
            QFile f(root + "/flat/broken.png");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("no picture at all");
        }
        IniMng::instance()->setBool(B_LOG, log);
        if (log)
            LogMng::create(tmp.filePath("log.txt"));
        const std::unique_ptr<OpenCVResultView> view = makeView(13);
        QSignalSpy end(view.get(), &Frm::sig_StatusProgressEnd);
        QVERIFY(searchAndWait(view.get(), {root}));
        if (log)
            LogMng::destroy();
        IniMng::instance()->setBool(B_LOG, false);
        const QString text = end.last().at(0).toString();
        QVERIFY2(text.endsWith(" [sec] / " + expected), qPrintable(text));
    }

    // The folder views open their file view on the current row: a
    // DlgFileViewOpenCV, made once; Dir Plain makes the histograms an item
    // read by its first image lacks first.
    void folderFileView_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Dir Plain") << 14;
        QTest::newRow("Dir Full") << 15;
    }
    void folderFileView()
    {
        QFETCH(int, mode);
        IniMng::instance()->setBool(DP_SIM_VAL_SINGLE, true);
        QTemporaryDir tmp;
        const QString root = writeTree(tmp, mode);
        QVERIFY(!root.isEmpty());
        const std::unique_ptr<OpenCVResultView> view = makeView(mode);
        QVERIFY(searchAndWait(view.get(), {root}));
        QCOMPARE(view->model()->rowCount(), 1);
        Node *one = view->features()->nodeByPath(root + "/one");
        QVERIFY(one);
        NodeOpenCVDir before;
        view->features()->copyNode(one, &before);
        QCOMPARE(before.lFileNames.size(), 3);
        QCOMPARE(before.lFeatures.size(), 3);
        if (mode == 14) {
            // As a first-image read leaves it.
            before.lFeatures = before.lFeatures.mid(0, 1);
            view->features()->updateNode(one, &before);
        }
        auto *folders = dynamic_cast<OpenCVDirResultView *>(view.get());
        QVERIFY(folders);
        view->table()->setCurrentIndex(view->model()->index(0, COL_SIM));
        folders->slotDlgFileView();
        FileViewDialog *window = folders->fileView();
        QVERIFY(qobject_cast<DlgFileViewOpenCV *>(window));
        QVERIFY(window->isVisible());
        // The missing histograms are made on a worker.
        NodeOpenCVDir after;
        QTRY_VERIFY((view->features()->copyNode(one, &after), after.lFeatures.size() == 3));
        // Opened again: the same window.
        folders->slotDlgFileView();
        QCOMPARE(folders->fileView(), window);
        window->hide();
    }

    // A data file of an older version loads through the mode's older
    // reader: its pairs of items it holds become rows (a one-value folder
    // text is solid in Dir Plain), and it becomes the data path.
    void olderFileLoads_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("version");
        for (int mode : kModes)
            for (const char *v : {"4_0", "2_0", "1_0"})
                QTest::addRow("%s %s", modeName(mode), v) << mode << QString(v);
    }
    void olderFileLoads()
    {
        QFETCH(int, mode);
        QFETCH(QString, version);
        QTemporaryDir tmp;
        IniMng::instance()->setString(CACHE_MEM_PATH, tmp.filePath("cache"));
        namespace W = OpenCVLegacyWriter;
        W::File f = W::fileFor(W::magicOf(mode, version));
        const W::Hist a{{1, 0.5}, {2, 0.5}}, b{{1, 0.5}, {3, 0.5}}, c{{4, 1.0}};
        LegacyFileWriter::fillStandard(f, tmp.filePath("photos"), mode == 13 ? ".png" : "", {a, b, c}, b);
        const QString file = tmp.filePath("old.kivo");
        QVERIFY(f.save(file));
        const std::unique_ptr<OpenCVResultView> view = makeView(mode);
        QVERIFY(loadAndWait(view.get(), file));
        QCOMPARE(view->slotGetDataPath(), file);
        view->slotReView();
        // Pairs a-b "0.90" and b-c "0.80" (the view limit); the pair of a
        // and an item the file lacks is dropped.
        QCOMPARE(simColumn(view.get()), QStringList({"0.90", "0.80"}));
        const QBrush bg = view->model()->index(0, COL_SIM).data(Qt::BackgroundRole).value<QBrush>();
        QCOMPARE(bg.style(), mode == 15 ? Qt::LinearGradientPattern : Qt::SolidPattern);
    }

    // A load or save that fails reports false and leaves the data path and
    // the collection as they were.
    void failedLoadAndSave_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("step"); // "load junk", "load other mode", "save"
        for (int mode : kModes)
            for (const char *step : {"load junk", "load other mode", "save"})
                QTest::addRow("%s %s", modeName(mode), step) << mode << QString(step);
    }
    void failedLoadAndSave()
    {
        QFETCH(int, mode);
        QFETCH(QString, step);
        QTemporaryDir tmp;
        const std::unique_ptr<OpenCVResultView> view = makeView(mode);
        QVERIFY(addPair(view.get(), tmp.filePath("a"), tmp.filePath("b"), 0.9f));
        const QString good = tmp.filePath("good.kivo");
        QVERIFY(saveAndWait(view.get(), good));
        QVERIFY(addPair(view.get(), tmp.filePath("c"), tmp.filePath("d"), 0.9f));
        QVERIFY(view->slotIsEdit());
        const QMap<QString, QByteArray> before = pairTexts(*view->features(), false);
        QSignalSpy end(view.get(), &Frm::sig_StatusProgressEnd);
        QString why;
        if (step == "save") {
            QVERIFY(!stepAndWait(view.get(), [&] { return view->slotSaveAsComp(tmp.filePath("no/such/dir/x.kivo")); },
                                 &why));
            QVERIFY(view->slotIsEdit());
        } else {
            QString file = tmp.filePath("junk.kivo");
            if (step == "load junk") {
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("KIVO_OPENCVF_9_9 and nothing a reader knows");
            } else {
                // A file of another local-feature kind.
                const std::unique_ptr<OpenCVResultView> otherKind = makeView(mode == 13 ? 15 : 13);
                QVERIFY(addPair(otherKind.get(), tmp.filePath("x"), tmp.filePath("y"), 0.9f));
                file = tmp.filePath("other.kivo");
                QVERIFY(saveAndWait(otherKind.get(), file));
            }
            QVERIFY(!loadAndWait(view.get(), file, &why));
        }
        QVERIFY2(why.startsWith("ERR"), qPrintable(why));
        QVERIFY(end.last().at(0).toString().startsWith("ERR"));
        QCOMPARE(view->slotGetDataPath(), good);
        QCOMPARE(pairTexts(*view->features(), false), before);
        QVERIFY(!view->isWorking());
    }

    // While a search runs, another search, a rebuild, a recheck, a load and a
    // save are refused: the running thread is not replaced, and it ends
    // through its own end slot, once.
    void secondJobRefused_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode : kModes)
            QTest::newRow(modeName(mode)) << mode;
    }
    void secondJobRefused()
    {
        QFETCH(int, mode);
        QTemporaryDir tmp;
        const QString root = writeTree(tmp, mode);
        QVERIFY(!root.isEmpty());
        const std::unique_ptr<OpenCVResultView> view = makeView(mode);
        QSignalSpy lock(view.get(), &Frm::sig_MWMenuLock_addTarget);
        QSignalSpy unlock(view.get(), &Frm::sig_MWMenuUnlock_addTarget);
        QSignalSpy ended(view.get(), &Frm::sig_workEnded);
        view->slotAddTarget({root});
        QVERIFY(view->isThreadRunning());
        view->slotAddTarget({root});
        view->slotReEdge();
        view->slotReNode();
        QVERIFY(!view->slotLoadAdd(tmp.filePath("x.kivo")));
        QVERIFY(!view->slotSaveAsComp(tmp.filePath("x.kivo")));
        QCOMPARE(lock.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unlock.count(), 1, 30000);
        QVERIFY(!view->isThreadRunning());
        deliverPosted();
        QCOMPARE(unlock.count(), 1);
        QVERIFY(!QFile::exists(tmp.filePath("x.kivo")));
        QVERIFY(view->features()->edgeCount(SetS) > 0);
    }

    // An end signal of another thread than the running job's is ignored:
    // the job is not taken down with it, and it ends once, by its own.
    void foreignEndIgnored()
    {
        QTemporaryDir tmp;
        const QString root = writeTree(tmp, 13);
        QVERIFY(!root.isEmpty());
        const std::unique_ptr<OpenCVResultView> view = makeView(13);
        const std::unique_ptr<QThread> other(QThread::create([] {}));
        connect(other.get(), &QThread::finished, view.get(), &ModeResultView::slotAddNewEdgeEnd);
        other->start();
        QVERIFY(other->wait(5000));
        // Its end is queued for the view; the search starts before it
        // arrives.
        QSignalSpy unlock(view.get(), &Frm::sig_MWMenuUnlock_addTarget);
        QSignalSpy ended(view.get(), &Frm::sig_workEnded);
        view->slotAddTarget({root});
        QVERIFY(view->isThreadRunning());
        QCoreApplication::sendPostedEvents(view.get(), QEvent::MetaCall);
        QVERIFY(view->isThreadRunning());
        QTRY_COMPARE_WITH_TIMEOUT(unlock.count(), 1, 30000);
        QVERIFY(!view->isThreadRunning());
        deliverPosted();
        QCOMPARE(unlock.count(), 1);
        QCOMPARE(ended.count(), 1);
        QVERIFY(ended.first().at(0).toBool());
        QVERIFY(view->features()->edgeCount(SetS) > 0);
        QCOMPARE(view->model()->rowCount(), view->features()->edgeCount(SetS));
    }

    // A view destroyed while its search runs (its workers wait at their
    // first picture until then) stops and waits for it first: no picture is
    // read once the view is gone, and nothing the ended thread queued
    // reaches it (the sanitizer build shows a use of what the view freed).
    void destroyedWhileSearching()
    {
        QTemporaryDir tmp;
        const QString root = writeTree(tmp, 15);
        QVERIFY(!root.isEmpty());
        ReadGate gate;
        auto view = makeView(15);
        const auto opened = qScopeGuard([&] { gate.open(); }); // before the view waits for its threads
        view->slotAddTarget({root});
        QVERIFY(view->isThreadRunning());
        QTRY_VERIFY_WITH_TIMEOUT(gate.waiting() > 0, 30000);
        QVERIFY(view->isThreadRunning());
        gate.open();
        view.reset();
        const int readsAtEnd = gate.reads();
        deliverPosted();
        QCOMPARE(gate.reads(), readsAtEnd);
    }

    // A rename through the view's undo command: done on disk and in the
    // collection, undone, redone.
    void renameUndoRedo_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode : kModes)
            QTest::newRow(modeName(mode)) << mode;
    }
    void renameUndoRedo()
    {
        QFETCH(int, mode);
        QTemporaryDir tmp;
        const bool dirs = mode != 13;
        const QString a = tmp.filePath(dirs ? "a" : "a.png");
        const QString b = tmp.filePath(dirs ? "b" : "b.png");
        const QString renamed = tmp.filePath(dirs ? "c" : "c.png");
        for (const QString &p : {a, b}) {
            if (dirs) {
                QVERIFY(QDir().mkpath(p));
                QFile f(p + "/a.png");
                QVERIFY(f.open(QIODevice::WriteOnly));
            } else {
                QFile f(p);
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        }
        const std::unique_ptr<OpenCVResultView> view = makeView(mode);
        QVERIFY(addPair(view.get(), a, b, 0.9f));
        view->slotReView();
        QCOMPARE(view->model()->rowCount(), 1);
        Node *item = view->features()->nodeByPath(a);
        QVERIFY(item);
        view->slotRenameNode(item, renamed);
        QTRY_VERIFY(!view->isWorking());
        auto names = [&] { return cellText(view.get(), 0, COL_NAME_A) + "|" + cellText(view.get(), 0, COL_NAME_B); };
        QVERIFY(QFileInfo::exists(renamed) && !QFileInfo::exists(a));
        QVERIFY(view->features()->nodeByPath(renamed));
        QVERIFY(names().contains(renamed));
        QVERIFY(StepWait::undo(1));
        QTRY_VERIFY(!view->isWorking());
        QVERIFY(QFileInfo::exists(a) && !QFileInfo::exists(renamed));
        QVERIFY(view->features()->nodeByPath(a));
        QVERIFY(names().contains(a));
        QVERIFY(StepWait::redo(1));
        QTRY_VERIFY(!view->isWorking());
        QVERIFY(QFileInfo::exists(renamed) && !QFileInfo::exists(a));
        QVERIFY(names().contains(renamed));
        CmdMng::destroy();
    }
};

QTEST_MAIN(TestOpenCVViewRuns)
#include "test_opencvviewruns.moc"
