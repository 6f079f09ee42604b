// The local-feature group file view: an archive side lists its entries as a
// search names its item and makes its histograms again (on the fill's
// worker) only when they differ from the stored names, identical pictures of an archive and a folder are paired, and an
// archive side requests no edit of single files.
#include "FileViewFixture.h"

#include "app/IniMng.h"
#include "core/Sampling.h"
#include "core/ZipFixture.h"
#include "dialogs/DlgImageViewer.h"
#include "features/ImgFeatureOpenCV.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/DlgFileRenameDetailBase.h"
#include "fileview/DlgFileViewOpenCV2.h"

#include <QMutex>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace fileviewtest;

namespace {

FeatureOpenCV histogramOf(const QByteArray &bytes, const ImgFeatureOpenCV &config)
{
    FeatureOpenCV f;
    ImgFeatureOpenCV::getFeatureFromBytes(QStringLiteral("x.png"), bytes, config, &f);
    return f;
}

FeatureOpenCV marker(int k)
{
    FeatureOpenCV f;
    f.mHist[k] = 1.0f;
    return f;
}

QString cellText(QTableWidget *t, int row, int col)
{
    QTableWidgetItem *item = t->item(row, col);
    return item ? item->text() : QString();
}

} // namespace

class TestOpenCVGroupFileView : public QObject
{
    Q_OBJECT

    ImgFeatureOpenCV config;
    QByteArray pic1, pic2, pic3;

private slots:
    void initTestCase()
    {
        IniMng::instance();
        QVERIFY(config.createDetector({"FAST", "20"}, {}));
        pic1 = pngPicture(21);
        pic2 = pngPicture(22);
        pic3 = pngPicture(23);
    }
    void cleanupTestCase() { DlgImageViewer::destroyInstance(); }

    void archiveSide_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("remade");
        // A search names an archive item by every entry, the text too.
        QTest::newRow("stored names match: histograms kept")
            << QStringList{"img2.png", "img10.png", "img11.png", "readme.txt"} << false;
        QTest::newRow("stored without the text entry: histograms made from the entries")
            << QStringList{"img2.png", "img10.png", "img11.png"} << true;
        QTest::newRow("stored names differ: histograms made from the entries")
            << QStringList{"img10.png", "gone.png"} << true;
    }
    void archiveSide()
    {
        QFETCH(QStringList, stored);
        QFETCH(bool, remade);
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/y/a.zip";
        QDir().mkpath(tmp.path() + "/y");
        // a text entry and three pictures; natural order puts img2 first;
        // img11 is no picture at all
        QVERIFY(writeZip(zip, {{"readme.txt", "text"}, {"img10.png", pic1}, {"img2.png", pic2},
                               {"img11.png", "broken"}}));
        const QString dirB = tmp.path() + "/z/b";
        const QStringList namesB{"copy1.png", "copy2.png", "other.png"};
        makeFolder(dirB, namesB, {pic1, pic2, pic3});
        const QList<FeatureOpenCV> fb{histogramOf(pic1, config), histogramOf(pic2, config),
                                      histogramOf(pic3, config)};
        QList<FeatureOpenCV> storedA;
        for (int i = 0; i < stored.size(); ++i)
            storedA << marker(100 + i);
        int a = 1, b = 2;

        DlgFileViewOpenCV2 dlg;
        QVERIFY(qobject_cast<DFVOpenCVTableWidget2 *>(dlg.tableA));
        dlg.setData({&a, &b}, zip, stored, storedA, dirB, namesB, fb, &config);
        dlg.waitForFill();
        QVERIFY(dlg.isZip(0) && !dlg.isZip(1));
        QCOMPARE(dlg.names(0), (QStringList{"img2.png", "img10.png", "img11.png", "readme.txt"}));
        QCOMPARE(dlg.tableA->rowCount(), 4);
        if (!remade) {
            QVERIFY(dlg.features(0) == storedA);
            return;
        }
        // made again: each entry's own histogram, the broken one and the
        // text empty
        QCOMPARE(dlg.features(0).size(), 4);
        QVERIFY(dlg.features(0).at(3).isEmpty());
        QVERIFY(dlg.features(0).at(0) == fb.at(1));
        QVERIFY(dlg.features(0).at(1) == fb.at(0));
        QVERIFY(dlg.features(0).at(2).isEmpty());
        // the copies found in the folder, the third files paired last
        QCOMPARE(cellText(dlg.tableA, 0, DlgFileViewOpenCV2::ColAnother), QString("copy2.png"));
        QCOMPARE(cellText(dlg.tableA, 0, DlgFileViewOpenCV2::ColSimV), QString("1.00"));
        QCOMPARE(cellText(dlg.tableA, 1, DlgFileViewOpenCV2::ColAnother), QString("copy1.png"));
        QCOMPARE(cellText(dlg.tableA, 1, DlgFileViewOpenCV2::ColSimV), QString("1.00"));
        QCOMPARE(cellText(dlg.tableB, 2, DlgFileViewOpenCV2::ColAnother), QString("img11.png"));
        // sizes come from the entries
        QCOMPARE(cellText(dlg.tableA, 1, DlgFileViewOpenCV2::ColSize),
                 QString::number(qMax<qint64>(1, pic1.size() / 1024)));
    }

    // The re-read of a changed archive decodes its members within the
    // budget a running search shares: it runs on the fill's worker, so the
    // window opens with what is held and never waits behind the search.
    void rereadWaitsForTheBudgetOffTheWindowsThread()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/a.zip";
        QVERIFY(writeZip(zip, {{"p1.png", pic1}, {"p2.png", pic2}}));
        const QString dirB = tmp.path() + "/b";
        makeFolder(dirB, {"q.png"}, {pic2});
        const QList<FeatureOpenCV> fb{histogramOf(pic2, config)};
        int a = 1, b = 2;
        MemoryBudget &budget = sampledMemberBudget();
        QMutex threadsLock;
        QList<QThread *> acquiredOn;
        budget.acquire(budget.limit()); // a running search holds it all
        budget.setHeldHook([&](qint64) {
            QMutexLocker lock(&threadsLock);
            acquiredOn << QThread::currentThread();
        });
        // Should the fill wait for the budget on this thread, the guard
        // lets it go on (and the test fails below) instead of hanging.
        std::atomic_bool returned{false}, released{false};
        std::thread guard([&] {
            while (!returned.load() && budget.waiting() == 0)
                QThread::yieldCurrentThread();
            if (!returned.load()) {
                released = true;
                budget.release(budget.limit());
            }
        });
        DlgFileViewOpenCV2 dlg;
        dlg.setData({&a, &b}, zip, {"old.png"}, {marker(1)}, dirB, {"q.png"}, fb, &config);
        returned = true;
        guard.join();
        dlg.show();
        // what is held, at once; the window answers meanwhile
        QCOMPARE(dlg.names(0), QStringList{"old.png"});
        QVERIFY(dlg.fillPending());
        QVERIFY(answersEvents(&dlg));
        if (!released) {
            // The worker waits for the budget: it said so before it asked.
            while (budget.waiting() == 0)
                QThread::yieldCurrentThread();
            QCoreApplication::processEvents();
            QProgressBar *bar = dlg.findChild<QProgressBar *>("fillProgressBar");
            QVERIFY(bar && bar->isVisible());
            QCOMPARE(bar->maximum(), 0); // moving, no value
            budget.release(budget.limit());
        }
        dlg.waitForFill();
        budget.setHeldHook({});
        QCOMPARE(dlg.names(0), (QStringList{"p1.png", "p2.png"}));
        QVERIFY(dlg.features(0).at(1) == fb.at(0));
        QCOMPARE(cellText(dlg.tableA, 1, DlgFileViewOpenCV2::ColAnother), QString("q.png"));
        QVERIFY(!acquiredOn.isEmpty());
        QVERIFY(!acquiredOn.contains(QThread::currentThread()));
    }

    void withoutDetailTheStoredNamesStand()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/a.zip";
        QVERIFY(writeZip(zip, {{"p1.png", pic1}, {"p2.png", pic2}}));
        const QString dirB = tmp.path() + "/b";
        makeFolder(dirB, {"p1.png"}, {pic1});
        int a = 1, b = 2;
        DlgFileViewOpenCV2 dlg;
        for (QAction *act : dlg.findChildren<QAction *>())
            if (act->text() == "File Info Detail" && act->isChecked())
                act->trigger();
        const QStringList stored{"old.png"};
        dlg.setData({&a, &b}, zip, stored, {marker(1)}, dirB, {"p1.png"}, {marker(1)}, &config);
        dlg.waitForFill();
        QCOMPARE(dlg.names(0), stored);
        QVERIFY(!dlg.tableA->item(0, DlgFileViewOpenCV2::ColSize));
        QCOMPARE(dlg.ui.lblFileListA->text(), QString("FileListA : 1 file(s)"));
        QCOMPARE(cellText(dlg.tableA, 0, DlgFileViewOpenCV2::ColSimV), QString("1.00"));
        for (QAction *act : dlg.findChildren<QAction *>())
            if (act->text() == "File Info Detail")
                act->trigger();
    }

    void pairIndexOfAnUnpairedRow()
    {
        // Row 2 of A has a histogram but no partner (B has two): a Pair
        // Index double click on it shows B's first file, not its row 2.
        QTemporaryDir tmp;
        const QString dirA = tmp.path() + "/A", dirB = tmp.path() + "/B";
        const QStringList namesA{"a0.png", "a1.png", "a2.png"}, namesB{"b0.png", "b1.png", "b2.png"};
        makeFolder(dirA, namesA, {pic1, pic2, pic3});
        makeFolder(dirB, namesB, {pic2, pic1, pic3});
        int a = 1, b = 2;
        DlgFileViewOpenCV2 dlg;
        dlg.setData({&a, &b}, dirA, namesA, {marker(1), marker(2), marker(3)}, dirB, namesB,
                    {marker(2), marker(1)}, &config);
        dlg.waitForFill();
        QCOMPARE(cellText(dlg.tableA, 2, DlgFileViewOpenCV2::ColSimV), QString("--"));
        for (QAction *act : dlg.findChildren<QAction *>())
            if (act->text() == "Pair Index")
                act->trigger();
        dlg.slotViewActIndexA(2, DlgFileViewOpenCV2::ColName);
        QCOMPARE(DlgImageViewer::instance()->imagePath(1), dirB + "/b0.png");
        dlg.slotViewActIndexA(0, DlgFileViewOpenCV2::ColName); // its partner
        QCOMPARE(DlgImageViewer::instance()->imagePath(1), dirB + "/b1.png");
        for (QAction *act : dlg.findChildren<QAction *>())
            if (act->text() == "Same Index")
                act->trigger();
        DlgImageViewer::instance()->hide();
    }

    // Entry names of an archive are no files on disk: no edit of them is
    // requested, whatever the user picks; the archive as a whole still can be.
    void archiveRefusesFileEdits()
    {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/a.zip";
        QVERIFY(writeZip(zip, {{"../x.png", pic1}, {"p2.png", pic2}}));
        const QString dirB = tmp.path() + "/b";
        makeFolder(dirB, {"q.png"}, {pic2});
        int a = 1, b = 2;
        DlgFileViewOpenCV2 dlg;
        dlg.askName = [](QWidget *, const QString &, const QString &, const QString &, bool *ok) {
            *ok = true;
            return QString("new.png");
        };
        bool renumberAsked = false;
        dlg.runRenumber = [&](DlgFileRenameDetailBase &) {
            renumberAsked = true;
            return 1;
        };
        dlg.setData({&a, &b}, zip, {"p2.png"}, {histogramOf(pic2, config)}, dirB, {"q.png"},
                    {histogramOf(pic2, config)}, &config);
        dlg.waitForFill();
        QSignalSpy rename(&dlg, &FileViewDialog::sig_renameFile);
        QSignalSpy renameAll(&dlg, &FileViewDialog::sig_renameFileAll);
        QSignalSpy del(&dlg, &FileViewDialog::sig_deleteFile);
        QSignalSpy move(&dlg, &FileViewDialog::sig_moveFileList);
        QSignalSpy node(&dlg, &FileViewDialog::sig_renameNode);
        for (int row = 0; row < dlg.tableA->rowCount(); ++row) {
            dlg.tableA->setCurrentCell(row, DlgFileViewOpenCV2::ColName);
            dlg.slotPopupRenameFileA();
            dlg.slotPopupDeleteFileA();
            dlg.slotPopupRenumDetailA();
            dlg.on_moveFileRight_clicked(false);
            dlg.tableB->selectAll();
            dlg.on_moveFileLeft_clicked(false);
        }
        dlg.slotViewActIndexA(0, DlgFileViewOpenCV2::ColName);
        emit DlgImageViewer::instance()->sigDeleteFile(0);
        DlgImageViewer::instance()->hide();
        QCOMPARE(rename.count() + renameAll.count() + del.count() + move.count(), 0);
        QVERIFY(!renumberAsked);
        QVERIFY(!dlg.tableA->actRename->isEnabled() && !dlg.tableA->actDelete->isEnabled());
        QVERIFY(!dlg.ui.moveFileLeft->isEnabled());
        // the folder side's files and the archive itself stay editable
        dlg.tableB->setCurrentCell(0, DlgFileViewOpenCV2::ColName);
        dlg.slotPopupDeleteFileB();
        QCOMPARE(del.count(), 1);
        dlg.ui.teditDname2A->setPlainText("b");
        dlg.on_renameDirA2Button_clicked(false);
        QCOMPARE(node.count(), 1);
        QCOMPARE(node.at(0).at(1).toString(), tmp.path() + "/b.zip");
    }
};

QTEST_MAIN(TestOpenCVGroupFileView)
#include "test_opencvgroupfileview.moc"
