// The colour folder file view: the one-to-one pairing by colour similarity
// (which pair wins, ties, unequal sides) and what a fill shows of it.
#include "FileViewFixture.h"

#include "app/AuxValue.h"
#include "app/IniMng.h"
#include "dialogs/DlgImageViewer.h"
#include "fileview/FeatureFilePairing.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/DlgFileViewColorDirFull.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cmath>

using namespace fileviewtest;

namespace {

// A histogram: weight w on bin k, the rest of 1 on bin 1000 + k (so two
// features of one k are identical and of different k share nothing).
FeatureColor feature(int k, float w = 1.0f)
{
    FeatureColor f;
    f.mHist[k] = w;
    if (w < 1.0f)
        f.mHist[1000 + k] = 1.0f - w;
    return f;
}

QList<FeatureColor> features(const QList<int> &keys)
{
    QList<FeatureColor> out;
    for (int k : keys)
        out << feature(k);
    return out;
}

QString pairsText(const QList<FilePair> &pairs)
{
    QStringList out;
    for (const FilePair &p : pairs)
        out << QString("%1-%2").arg(p.a).arg(p.b);
    return out.join(' ');
}

QTableWidgetItem *cell(QTableWidget *t, int row, int col) { return t->item(row, col); }

} // namespace

class TestColorFileView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { IniMng::instance(); }
    void cleanupTestCase() { DlgImageViewer::destroyInstance(); }

    void pairing_data()
    {
        QTest::addColumn<QList<int>>("a");
        QTest::addColumn<QList<int>>("b");
        QTest::addColumn<QString>("pairs"); // in the order chosen
        // every file with its twin (at 1, the rest at 0); equal values, so
        // the highest row of A goes first
        QTest::newRow("twins in another order") << QList<int>{1, 2, 3} << QList<int>{3, 1, 2}
                                                << "2-0 1-2 0-1";
        QTest::newRow("two of A equal to B's only file: the higher row")
            << QList<int>{7, 7} << QList<int>{7} << "1-0";
        QTest::newRow("A's only file equal to two of B: the higher row")
            << QList<int>{7} << QList<int>{7, 7} << "0-1";
        QTest::newRow("three against one") << QList<int>{1, 2, 3} << QList<int>{2} << "1-0";
        QTest::newRow("one against three") << QList<int>{2} << QList<int>{1, 2, 3} << "0-1";
        QTest::newRow("A empty") << QList<int>{} << QList<int>{1, 2} << "";
        QTest::newRow("B empty") << QList<int>{1, 2} << QList<int>{} << "";
        // Nothing in common: every pair is 0, still min(nA, nB) pairs, the
        // highest rows first.
        QTest::newRow("all zero") << QList<int>{1, 2} << QList<int>{3, 4, 5} << "1-2 0-1";
    }
    void pairing()
    {
        QFETCH(QList<int>, a);
        QFETCH(QList<int>, b);
        QFETCH(QString, pairs);
        const QList<FilePair> got = pairByFeature(features(a), features(b));
        QCOMPARE(pairsText(got), pairs);
    }

    void pairingTakesTheBestRemaining()
    {
        // A0 is closest to B0 (0.9) but A1 is equal to B0 (1.0): A1 takes B0
        // and A0 gets the best of what is left.
        QList<FeatureColor> a{feature(1, 0.9f), feature(1)};
        FeatureColor b0 = feature(1);
        FeatureColor b1 = feature(1, 0.5f);
        const QList<FilePair> got = pairByFeature(a, {b0, b1});
        QCOMPARE(pairsText(got), QString("1-0 0-1"));
        QCOMPARE(got.at(1).s, 0.6f); // 0.5 on bin 1, 0.1 on bin 1001
    }

    void rowsWithoutFingerprintStayUnpaired()
    {
        // A group's row without a picture suffix holds no histogram: it
        // takes no pair, and the others pair by their own rows.
        const QList<FeatureColor> a{FeatureColor(), feature(1), feature(2)};
        const QList<FeatureColor> b{feature(2), FeatureColor(), feature(1)};
        const auto all = [](int) { return true; };
        QCOMPARE(pairsText(pairRowsByFeature<FeatureColor>(a, b, [](int i) { return i != 0; }, [](int j) { return j != 1; })),
                 QString("2-0 1-2"));
        QCOMPARE(pairsText(pairRowsByFeature<FeatureColor>(a, b, all, all)), pairsText(pairByFeature(a, b)));
    }

    void pairingSurvivesNaNWeights()
    {
        // Weights come from data files; a NaN must not upset the order.
        FeatureColor bad;
        bad.mHist[1] = std::nanf("");
        const QList<FilePair> got = pairByFeature<FeatureColor>({bad, feature(1)}, {feature(1), feature(2)});
        QCOMPARE(got.size(), 2);
        QCOMPARE(pairsText(got).left(3), QString("1-0"));
    }

    void fill()
    {
        QTemporaryDir tmp;
        const QString dirA = tmp.path() + "/p/A", dirB = tmp.path() + "/q/B";
        const QStringList namesA{"a1.jpg", "a2.jpg", "a3.jpg"}, namesB{"b1.jpg", "b2.jpg"};
        // a1 ~ b2 (a1 larger and older), a2 ~ b1 (same size, same time), a3 alone
        makeFolder(dirA, namesA, {"xxxx", "yy", "z"});
        makeFolder(dirB, namesB, {"yy", "x"});
        const QDateTime t0 = QDateTime::currentDateTime().addDays(-3);
        auto touch = [](const QString &path, const QDateTime &t) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(t, QFileDevice::FileModificationTime));
        };
        touch(dirA + "/a1.jpg", t0);
        touch(dirB + "/b2.jpg", t0.addSecs(3600));
        touch(dirA + "/a2.jpg", t0);
        touch(dirB + "/b1.jpg", t0);
        const QList<FeatureColor> fa{feature(1), feature(2, 0.5f), feature(9)};
        const QList<FeatureColor> fb{feature(2), feature(1)};
        int nodeA = 1, nodeB = 2;

        DlgFileViewColorDirFull dlg;
        dlg.setData({&nodeA, &nodeB}, dirA, &namesA, &fa, dirB, &namesB, &fb);
        dlg.waitForFill();
        QCOMPARE(cell(dlg.tableA, 0, 4)->text(), QString("1.00"));
        QCOMPARE(cell(dlg.tableA, 0, 4)->background().color(), hueColor(1.0f));
        QCOMPARE(cell(dlg.tableA, 0, 5)->text(), QString("b2.jpg"));
        QCOMPARE(cell(dlg.tableA, 0, 5)->background().color(), QColor("#ffff80"));
        QCOMPARE(cell(dlg.tableB, 1, 5)->text(), QString("a1.jpg"));
        QCOMPARE(cell(dlg.tableA, 1, 4)->text(), QString("0.50"));
        QCOMPARE(cell(dlg.tableA, 1, 4)->background().color(), hueColor(0.5f));
        QCOMPARE(cell(dlg.tableB, 0, 4)->text(), QString("0.50"));
        QCOMPARE(cell(dlg.tableA, 2, 4)->text(), QString("--"));
        QVERIFY(!cell(dlg.tableA, 2, 5) || cell(dlg.tableA, 2, 5)->text().isEmpty());
        // a1 (4 bytes) larger than b2 (1 byte): blue against red; a1 earlier.
        QCOMPARE(cell(dlg.tableA, 0, 2)->background().color(), QColor("#a0a0ff"));
        QCOMPARE(cell(dlg.tableB, 1, 2)->background().color(), QColor("#ffa0a0"));
        QCOMPARE(cell(dlg.tableA, 0, 3)->background().color(), QColor("#ffa0a0"));
        QCOMPARE(cell(dlg.tableB, 1, 3)->background().color(), QColor("#a0a0ff"));
        // a2 and b1: equal sizes and dates, no colours
        QCOMPARE(cell(dlg.tableA, 1, 2)->background().style(), Qt::NoBrush);
        QCOMPARE(cell(dlg.tableA, 1, 3)->background().style(), Qt::NoBrush);
        // same row index on both sides: the Another cells keep their colours
        QCOMPARE(cell(dlg.tableB, 0, 5)->text(), QString("a2.jpg"));

        // Pair Index: a double click shows the row's partner
        for (QAction *act : dlg.findChildren<QAction *>())
            if (act->text() == "Pair Index")
                act->trigger();
        dlg.slotViewActIndexA(0, 1);
        QCOMPARE(DlgImageViewer::instance()->imagePath(1), dirB + "/b2.jpg");
        dlg.slotViewActIndexA(2, 1); // unpaired: B's first file
        QCOMPARE(DlgImageViewer::instance()->imagePath(1), dirB + "/b1.jpg");
        DlgImageViewer::instance()->hide();

        // A new format shows from the next fill on; features shorter than the
        // names leave the rows beyond without a SimV cell.
        IniMng::instance()->setString(SIM_VAL_FORMAT, "%5.3f");
        const QList<FeatureColor> shortA{feature(1)};
        dlg.setData({&nodeA, &nodeB}, dirA, &namesA, &shortA, dirB, &namesB, &fb);
        dlg.waitForFill();
        IniMng::instance()->setString(SIM_VAL_FORMAT, "%4.2f");
        QCOMPARE(cell(dlg.tableA, 0, 4)->text(), QString("1.000"));
        QVERIFY(!cell(dlg.tableA, 1, 4));
        QCOMPARE(cell(dlg.tableB, 0, 4)->text(), QString("--"));
    }

    void pairsComeFromTheWorker_data()
    {
        QTest::addColumn<int>("nA");
        QTest::addColumn<int>("nB");
        QTest::addColumn<bool>("bar"); // the progress bar shows meanwhile
        QTest::newRow("a few files") << 3 << 2 << false;
        QTest::newRow("many files") << 120 << 100 << true;
    }
    void pairsComeFromTheWorker()
    {
        QFETCH(int, nA);
        QFETCH(int, nB);
        QFETCH(bool, bar);
        QTemporaryDir tmp;
        QStringList namesA, namesB;
        QList<FeatureColor> fa, fb;
        for (int i = 0; i < nA; ++i) {
            namesA << QString("a%1.jpg").arg(i);
            fa << feature(i);
        }
        for (int j = 0; j < nB; ++j) {
            namesB << QString("b%1.jpg").arg(j);
            fb << feature(nB - 1 - j); // b(j) is the twin of a(nB - 1 - j)
        }
        makeFolder(tmp.path() + "/A", namesA, QList<QByteArray>(nA, "x"));
        makeFolder(tmp.path() + "/B", namesB, QList<QByteArray>(nB, "y"));
        int nodeA = 1, nodeB = 2;

        DlgFileViewColorDirFull dlg;
        QSemaphore gate;
        QThread *ranOn = nullptr;
        dlg.beforeFillStep = [&] {
            ranOn = QThread::currentThread();
            gate.acquire(); // held until the test has looked
        };
        dlg.setData({&nodeA, &nodeB}, tmp.path() + "/A", &namesA, &fa, tmp.path() + "/B", &namesB, &fb);
        dlg.show();
        // The lists are there at once, the pairs not yet, and the window
        // answers meanwhile.
        QCOMPARE(dlg.tableA->rowCount(), nA);
        QCOMPARE(cell(dlg.tableA, 0, 1)->text(), QString("a0.jpg"));
        QVERIFY(!cell(dlg.tableA, 0, 4));
        QVERIFY(dlg.fillPending());
        QProgressBar *progress = dlg.findChild<QProgressBar *>("fillProgressBar");
        QVERIFY(progress);
        QCOMPARE(progress->isVisible(), bar);
        QVERIFY(answersEvents(&dlg));
        const QString shots = qEnvironmentVariable("KIVO_GRAB_DIR");
        if (!shots.isEmpty())
            dlg.grab().save(shots + QString("/colorfileview-%1-pending.png").arg(nA));

        gate.release();
        dlg.waitForFill();
        if (!shots.isEmpty())
            dlg.grab().save(shots + QString("/colorfileview-%1-paired.png").arg(nA));
        QVERIFY(ranOn);
        QVERIFY(ranOn != QThread::currentThread());
        QVERIFY(!dlg.fillPending());
        QVERIFY(!progress->isVisible());
        QCOMPARE(cell(dlg.tableA, 0, 4)->text(), QString("1.00"));
        QCOMPARE(cell(dlg.tableA, 0, 5)->text(), QString("b%1.jpg").arg(nB - 1));
        QCOMPARE(cell(dlg.tableB, 0, 5)->text(), QString("a%1.jpg").arg(nB - 1));
    }

    void aPendingFillGivesWay_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("anotherA0"); // Another of A's first row after all
        QTest::newRow("a newer fill") << "refill" << "b1.jpg";
        QTest::newRow("emptied") << "clear" << "";
        QTest::newRow("closed") << "close" << "";
    }
    void aPendingFillGivesWay()
    {
        QFETCH(QString, then);
        QFETCH(QString, anotherA0);
        QTemporaryDir tmp;
        const QStringList namesA{"a0.jpg", "a1.jpg"}, namesB{"b0.jpg", "b1.jpg"};
        makeFolder(tmp.path() + "/A", namesA, {"x", "y"});
        makeFolder(tmp.path() + "/B", namesB, {"x", "y"});
        const QList<FeatureColor> fa = features({1, 2});
        const QList<FeatureColor> straight = features({1, 2}), crossed = features({2, 1});
        int nodeA = 1, nodeB = 2;
        DlgFileViewColorDirFull dlg;
        QSemaphore gate;
        dlg.beforeFillStep = [&] { gate.acquire(); };
        dlg.setData({&nodeA, &nodeB}, tmp.path() + "/A", &namesA, &fa, tmp.path() + "/B", &namesB, &straight);
        if (then == "refill")
            dlg.setData({&nodeA, &nodeB}, tmp.path() + "/A", &namesA, &fa, tmp.path() + "/B", &namesB, &crossed);
        else if (then == "clear")
            dlg.clearData();
        else
            dlg.on_btnClose_clicked(false);
        QVERIFY(then == "refill" ? dlg.fillPending() : !dlg.fillPending());
        gate.release(2);
        dlg.waitForFill();
        QCoreApplication::processEvents(); // a dropped result would show now
        QTableWidgetItem *another = cell(dlg.tableA, 0, 5);
        QCOMPARE(another ? another->text() : QString(), anotherA0);
    }

    void tableMenu()
    {
        DlgFileViewColorDirFull dlg;
        QVERIFY(qobject_cast<DFVCTableWidget *>(dlg.tableA));
        QStringList menu;
        for (QAction *a : dlg.tableB->menuPopup->actions())
            menu << a->text();
        QCOMPARE(menu, (QStringList{"View", "", "Rename ...", "Delete", "", "ReNumber ..."}));
        QCOMPARE(dlg.objectName(), QString("DlgFileViewBase"));
    }
};

QTEST_MAIN(TestColorFileView)
#include "test_colorfileview.moc"
