// The local-feature folder file view: files of two folders paired one to one
// by keypoint-histogram similarity (identical pictures found, surplus files
// left unpaired), what a fill shows of the pairs, and thumbnails reaching
// both tables when one folder lies inside the other.
#include "FileViewFixture.h"

#include "app/AuxValue.h"
#include "app/IniMng.h"
#include "dialogs/DlgImageViewer.h"
#include "features/ImgFeatureOpenCV.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/DlgFileViewOpenCV.h"
#include "tableview/ThreadFrmImage.h"

#include <QLabel>
#include <QSignalSpy>
#include <QThread>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace fileviewtest;

namespace {

// All weight on bin k: two histograms of one k are identical (1), of
// different k share nothing (0).
FeatureOpenCV image(int k)
{
    FeatureOpenCV f;
    f.mHist[k] = 1.0f;
    return f;
}

// What row shows of its pair: "partner simV", "--" when unpaired, "" when it
// has no histogram.
QString pairText(QTableWidget *t, int row)
{
    QTableWidgetItem *simV = t->item(row, DlgFileViewOpenCV::ColSimV);
    QTableWidgetItem *another = t->item(row, DlgFileViewOpenCV::ColAnother);
    if (!simV)
        return QString();
    return another ? another->text() + " " + simV->text() : simV->text();
}

QStringList pairTexts(QTableWidget *t)
{
    QStringList out;
    for (int row = 0; row < t->rowCount(); ++row)
        out << pairText(t, row);
    return out;
}

QStringList names(const QString &stem, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString("%1%2.png").arg(stem).arg(i);
    return out;
}

struct LoaderProbe : DlgFileViewOpenCV
{
    using FileViewDialog::pThreadFrmImage;
};

} // namespace

class TestOpenCVFileView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { IniMng::instance(); }
    void cleanupTestCase() { DlgImageViewer::destroyInstance(); }

    void identicalPicturesPaired()
    {
        // Pictures written twice under other names: each finds its copy in
        // the other folder, the third file of A stays alone.
        QTemporaryDir tmp;
        const QString dirA = tmp.path() + "/x/A", dirB = tmp.path() + "/y/B";
        const QStringList namesA{"p1.png", "p2.png", "p3.png"}, namesB{"q1.png", "q2.png"};
        makeFolder(dirA, namesA, {pngPicture(11), pngPicture(12), pngPicture(13)});
        makeFolder(dirB, namesB, {pngPicture(12), pngPicture(11)});
        ImgFeatureOpenCV config;
        QVERIFY(config.createDetector({"FAST", "20"}, {}));
        auto features = [&](const QString &dir, const QStringList &files) {
            QList<FeatureOpenCV> out;
            for (const QString &f : files) {
                FeatureOpenCV h;
                ImgFeatureOpenCV::getFeatureFromFile(dir + "/" + f, config, &h);
                out << h;
            }
            return out;
        };
        const QList<FeatureOpenCV> fa = features(dirA, namesA), fb = features(dirB, namesB);
        QVERIFY(!fa.at(0).isEmpty() && !fa.at(2).isEmpty());
        int nodeA = 1, nodeB = 2;

        DlgFileViewOpenCV dlg;
        QVERIFY(qobject_cast<DFVOpenCVTableWidget *>(dlg.tableA));
        dlg.setData({&nodeA, &nodeB}, dirA, namesA, fa, dirB, namesB, fb);
        dlg.waitForFill();
        QVERIFY(dlg.isEnabled());
        QCOMPARE(pairTexts(dlg.tableA), (QStringList{"q2.png 1.00", "q1.png 1.00", "--"}));
        QCOMPARE(pairTexts(dlg.tableB), (QStringList{"p2.png 1.00", "p1.png 1.00"}));
        QCOMPARE(dlg.tableA->item(0, DlgFileViewOpenCV::ColSimV)->background().color(),
                 hueColor(fa.at(0).similarity(&fb.at(1))));
        // rows 0 and 1 are partners: both Another cells marked
        QCOMPARE(dlg.tableA->item(0, DlgFileViewOpenCV::ColAnother)->background().color(), QColor("#ffff80"));
        QCOMPARE(dlg.tableB->item(1, DlgFileViewOpenCV::ColAnother)->background().color(), QColor("#ffff80"));
        // copies: equal sizes, no size marks
        QCOMPARE(dlg.tableA->item(0, DlgFileViewOpenCV::ColSize)->background().style(), Qt::NoBrush);
        // three files against two: both labels on "#ff8080", totals differ
        QCOMPARE(dlg.ui.lblFileListA->palette().color(dlg.ui.lblFileListA->backgroundRole()), QColor("#ff8080"));
        QVERIFY(dlg.ui.lblFileListA->text().startsWith("FileListA : 3 file(s), "));
        QCOMPARE(dlg.ui.lblFileListB->text(),
                 QString("FileListB : 2 file(s), %1 byte").arg(numberWithSeparators(pngPicture(11).size() + pngPicture(12).size())));
        QCOMPARE(dlg.ui.editDnamePA->text(), QString("x"));
        QCOMPARE(dlg.ui.editDname2B->text(), QString("B"));
    }

    void pairs_data()
    {
        // histogram keys per file of A and B (one histogram per key), and
        // what each row of A then B shows
        QTest::addColumn<QList<int>>("keysA");
        QTest::addColumn<QList<int>>("keysB");
        QTest::addColumn<QStringList>("rowsA");
        QTest::addColumn<QStringList>("rowsB");
        QTest::newRow("twins in another order")
            << QList<int>{1, 2, 3} << QList<int>{3, 1, 2} << QStringList{"b1.png 1.00", "b2.png 1.00", "b0.png 1.00"}
            << QStringList{"a2.png 1.00", "a0.png 1.00", "a1.png 1.00"};
        // all four equal: A1-B1 first, then A0-B0
        QTest::newRow("all equal") << QList<int>{5, 5} << QList<int>{5, 5}
                                   << QStringList{"b0.png 1.00", "b1.png 1.00"}
                                   << QStringList{"a0.png 1.00", "a1.png 1.00"};
        QTest::newRow("nothing alike: still one pair per file of the shorter side")
            << QList<int>{1, 2, 3} << QList<int>{7, 8} << QStringList{"--", "b0.png 0.00", "b1.png 0.00"}
            << QStringList{"a1.png 0.00", "a2.png 0.00"};
        // fewer histograms than names: the rows beyond show nothing
        QTest::newRow("histograms missing") << QList<int>{4} << QList<int>{9, 4}
                                            << QStringList{"b1.png 1.00", "", ""}
                                            << QStringList{"--", "a0.png 1.00"};
    }

    void pairs()
    {
        QFETCH(QList<int>, keysA);
        QFETCH(QList<int>, keysB);
        QFETCH(QStringList, rowsA);
        QFETCH(QStringList, rowsB);
        QTemporaryDir tmp;
        const QStringList namesA = names("a", int(rowsA.size())), namesB = names("b", int(rowsB.size()));
        makeFolder(tmp.path() + "/A", namesA, QList<QByteArray>(namesA.size(), "x"));
        makeFolder(tmp.path() + "/B", namesB, QList<QByteArray>(namesB.size(), "x"));
        QList<FeatureOpenCV> fa, fb;
        for (int k : keysA)
            fa << image(k);
        for (int k : keysB)
            fb << image(k);
        int nodeA = 1, nodeB = 2;
        DlgFileViewOpenCV dlg;
        dlg.setData({&nodeA, &nodeB}, tmp.path() + "/A", namesA, fa, tmp.path() + "/B", namesB, fb);
        dlg.waitForFill();
        QCOMPARE(pairTexts(dlg.tableA), rowsA);
        QCOMPARE(pairTexts(dlg.tableB), rowsB);
        // partners on the same row leave their Another cells unmarked
        for (int row = 0; row < rowsA.size(); ++row) {
            QTableWidgetItem *another = dlg.tableA->item(row, DlgFileViewOpenCV::ColAnother);
            if (another)
                QCOMPARE(another->background().style() != Qt::NoBrush,
                         another->text() != namesB.value(row));
        }
    }

    void viewerDeleteAfterRefill_data()
    {
        QTest::addColumn<bool>("samePair");
        QTest::addColumn<int>("requests");
        // the view fills the dialog again after every edit: the viewer's
        // file still belongs to the pair
        QTest::newRow("same pair filled again") << true << 1;
        // a new pair whose folder paths are as long: the viewer still shows
        // the old file, whose name the new folder also holds
        QTest::newRow("another pair") << false << 0;
    }
    void viewerDeleteAfterRefill()
    {
        QFETCH(bool, samePair);
        QFETCH(int, requests);
        QTemporaryDir tmp;
        const QStringList files{"a.png", "b.png"};
        for (const QString &dir : {"A1", "B1", "A2", "B2"})
            makeFolder(tmp.path() + "/" + dir, files, {"x", "y"});
        int nodes[4] = {1, 2, 3, 4};
        const QList<FeatureOpenCV> h{image(1), image(2)};
        DlgFileViewOpenCV dlg;
        dlg.setData({&nodes[0], &nodes[1]}, tmp.path() + "/A1", files, h, tmp.path() + "/B1", files, h);
        dlg.waitForFill();
        dlg.slotViewActIndexA(1, DlgFileViewOpenCV::ColName);
        QCOMPARE(DlgImageViewer::instance()->imagePath(0), tmp.path() + "/A1/b.png");
        if (samePair)
            dlg.setData({&nodes[0], &nodes[1]}, tmp.path() + "/A1", files, h, tmp.path() + "/B1", files, h);
        else
            dlg.setData({&nodes[2], &nodes[3]}, tmp.path() + "/A2", files, h, tmp.path() + "/B2", files, h);
        dlg.waitForFill();
        QSignalSpy del(&dlg, &FileViewDialog::sig_deleteFile);
        emit DlgImageViewer::instance()->sigDeleteFile(0);
        QCOMPARE(del.count(), requests);
        if (requests) {
            QCOMPARE(del.at(0).at(0).value<void *>(), (void *)&nodes[0]);
            QCOMPARE(del.at(0).at(1).toString(), QString("b.png"));
        }
        DlgImageViewer::instance()->hide();
    }

    void destroyedWhileTheLoaderRuns()
    {
        // The loader runs until it is stopped: the dialog's end stops it,
        // waits for it and deletes it (deleting it running would abort).
        QTemporaryDir tmp;
        makeFolder(tmp.path() + "/A", {"a.png"}, {pngPicture(5)});
        makeFolder(tmp.path() + "/B", {"b.png"}, {pngPicture(6)});
        int a = 1, b = 2;
        auto dlg = std::make_unique<LoaderProbe>();
        dlg->setData({&a, &b}, tmp.path() + "/A", {"a.png"}, {image(1)}, tmp.path() + "/B", {"b.png"}, {image(1)});
        dlg->waitForFill();
        dlg->show();
        dlg->slotPopupViewThumb(true);
        QTRY_VERIFY(dlg->tableA->item(0, DlgFileViewOpenCV::ColThumb)
                    && !dlg->tableA->item(0, DlgFileViewOpenCV::ColThumb)->icon().isNull());
        QThread *loader = dlg->pThreadFrmImage;
        QVERIFY(loader && loader->isRunning());
        QSignalSpy gone(loader, &QObject::destroyed);
        dlg.reset();
        QCOMPARE(gone.count(), 1);
    }

    void thumbnailsOfAnInnerFolder()
    {
        // B lies inside A; A lists B's file under "sub/". A delivered
        // thumbnail of that file belongs to both tables.
        QTemporaryDir tmp;
        const QString dirA = tmp.path() + "/A", dirB = dirA + "/sub";
        const QStringList namesA{"x.png", "sub/y.png"}, namesB{"y.png", "z.png"};
        makeFolder(dirA, namesA, {pngPicture(1), pngPicture(2)});
        makeFolder(dirB, {"z.png"}, {pngPicture(3)});
        int nodeA = 1, nodeB = 2;
        DlgFileViewOpenCV dlg;
        dlg.setData({&nodeA, &nodeB}, dirA, namesA, {image(1), image(2)}, dirB, namesB, {image(2), image(3)});
        dlg.waitForFill();
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        dlg.slotTrFrmImageSetImage(dirB + "/y.png", picture);
        dlg.slotTrFrmImageSetImage(dirB + "/z.png", picture);
        auto hasIcon = [](QTableWidget *t, int row) {
            QTableWidgetItem *thumb = t->item(row, DlgFileViewOpenCV::ColThumb);
            return thumb && !thumb->icon().isNull();
        };
        QVERIFY(hasIcon(dlg.tableA, 1));
        QVERIFY(hasIcon(dlg.tableB, 0));
        QVERIFY(hasIcon(dlg.tableB, 1));
        QVERIFY(!hasIcon(dlg.tableA, 0));
    }
};

QTEST_MAIN(TestOpenCVFileView)
#include "test_opencvfileview.moc"
