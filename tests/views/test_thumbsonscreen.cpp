// The rows on screen get their thumbnails through the real loader after a
// header click re-sorted the table or the window grew, and a renamed item
// shows the picture of its new path, also where another picture was shown
// under that path before.
#include "EditSnapshot.h"
#include "ImageTree.h"
#include "ViewRun.h"
#include "ViewSettings.h"
#include "app/IniMng.h"
#include "commands/UndoTargets.h"
#include "views/bin/FrmBinFileResultBase.h"

#include <QHeaderView>
#include <QTableView>
#include <QtTest>

namespace {

QPixmap thumbAt(ModeResultView &view, int row, int side)
{
    return view.model()->index(row, side == 0 ? COL_THUMB_A : COL_THUMB_B).data(Qt::DecorationRole).value<QPixmap>();
}

// Whether every thumbnail cell of the rows on screen shows a picture.
bool screenHasPictures(ModeResultView &view)
{
    QTableView *t = view.table();
    const int first = qMax(0, t->rowAt(0));
    int last = t->rowAt(t->viewport()->height());
    if (last < 0)
        last = view.model()->rowCount() - 1;
    for (int r = first; r <= last; ++r)
        for (int side = 0; side < 2; ++side)
            if (thumbAt(view, r, side).isNull())
                return false;
    return true;
}

void clickHeader(QTableView *t, int column)
{
    QHeaderView *h = t->horizontalHeader();
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// 30 pairs p<i> / q<i>, each of its own colour: more rows than a screen.
bool writePairs(const QString &root)
{
    for (int i = 0; i < 30; ++i)
        for (const char *name : {"p", "q"})
            if (!ImageTree::writePng(root + QString("/%1%2.png").arg(name).arg(i, 2, 10, QChar('0')),
                                     ImageTree::colorOf(i + 1)))
                return false;
    return true;
}

QColor centreOf(const QPixmap &p)
{
    const QImage img = p.toImage();
    return QColor(img.pixel(img.width() / 2, img.height() / 2));
}

} // namespace

class TestThumbsOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        releaseUndoTargets();
        resultViewDefaults();
        IniMng *ini = IniMng::instance();
        ini->setBool(VIEW_THUMBNAIL, true);
        ini->setBool(TABLE_SORT, true);
        ini->setInt(VIEW_THUMBNAIL_SIZE_W, 32);
        ini->setInt(VIEW_THUMBNAIL_SIZE_H, 32);
    }
    void cleanup() { releaseUndoTargets(); }

    // Each click on a name header re-sorts the table and brings other rows
    // on screen; they get their pictures.
    void afterHeaderClicks_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("FileA") << int(COL_NAME_A);
        QTest::newRow("FileB") << int(COL_NAME_B);
    }
    void afterHeaderClicks()
    {
        QFETCH(int, column);
        EditCheck::TreeFixture fx;
        QVERIFY(writePairs(fx.root));
        FrmBinFileResultBase view;
        view.resize(500, 220);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.applyViewSetting();
        QVERIFY(searchAndWait(&view, {fx.root}));
        QCOMPARE(view.model()->rowCount(), 30);
        QTRY_VERIFY_WITH_TIMEOUT(screenHasPictures(view), 10000);
        QVERIFY(view.table()->rowAt(view.table()->viewport()->height()) >= 0); // more rows than a screen

        for (int click = 0; click < 3; ++click) {
            const QString top = view.model()->pairAt(0).strPath[0];
            clickHeader(view.table(), column);
            if (click > 0) // the order turned round
                QVERIFY(view.model()->pairAt(0).strPath[0] != top);
            QTRY_VERIFY_WITH_TIMEOUT(screenHasPictures(view), 10000);
        }
    }

    // Rows that a taller window brings on screen get their pictures
    // without a scroll or a sort.
    void afterEnlarging_data()
    {
        QTest::addColumn<QSize>("start");
        QTest::addColumn<QSize>("enlarged");
        QTest::newRow("taller") << QSize(500, 220) << QSize(500, 900);
        QTest::newRow("taller than the table") << QSize(500, 220) << QSize(500, 1600);
    }
    void afterEnlarging()
    {
        QFETCH(QSize, start);
        QFETCH(QSize, enlarged);
        EditCheck::TreeFixture fx;
        QVERIFY(writePairs(fx.root));
        FrmBinFileResultBase view;
        view.resize(start);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.applyViewSetting();
        QVERIFY(searchAndWait(&view, {fx.root}));
        QTRY_VERIFY_WITH_TIMEOUT(screenHasPictures(view), 10000);
        view.resize(enlarged);
        QTRY_VERIFY_WITH_TIMEOUT(screenHasPictures(view), 5000);
    }

    // The renamed item's row shows the picture of its new path: a name no
    // picture was shown under, and the name whose picture (of another file)
    // was shown before.
    void afterRename_data()
    {
        QTest::addColumn<bool>("nameShownBefore");
        QTest::newRow("new name") << false;
        QTest::newRow("name shown before") << true;
    }
    void afterRename()
    {
        QFETCH(bool, nameShownBefore);
        EditCheck::TreeFixture fx;
        for (const char *name : {"/r1.png", "/r2.png"})
            QVERIFY(ImageTree::writePng(fx.root + name, Qt::red));
        for (const char *name : {"/b1.png", "/b2.png"})
            QVERIFY(ImageTree::writePng(fx.root + name, Qt::blue));
        FrmBinFileResultBase view;
        view.resize(500, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.applyViewSetting();
        QVERIFY(searchAndWait(&view, {fx.root}));
        QCOMPARE(view.model()->rowCount(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(screenHasPictures(view), 10000);

        if (nameShownBefore) {
            // r2 leaves its name; then b2 takes it.
            view.slotRenameNode(view.getData()->nodeByPath(fx.root + "/r2.png"), fx.root + "/r3.png");
            QVERIFY(QFileInfo::exists(fx.root + "/r3.png"));
        }
        const QString target = fx.root + (nameShownBefore ? "/r2.png" : "/b3.png");
        Node *b2 = view.getData()->nodeByPath(fx.root + "/b2.png");
        view.slotRenameNode(b2, target);
        QVERIFY(QFileInfo::exists(target));
        const QList<int> rows = view.model()->rowsOf(b2);
        QCOMPARE(rows.size(), 1);
        const int side = view.model()->pairAt(rows.first()).pNode[0] == b2 ? 0 : 1;
        QCOMPARE(view.model()->pairAt(rows.first()).strPath[side], target);
        QTRY_VERIFY_WITH_TIMEOUT(view.model()->hasThumbnail(target), 10000);
        QCOMPARE(centreOf(thumbAt(view, rows.first(), side)), QColor(Qt::blue));
        QTRY_VERIFY_WITH_TIMEOUT(screenHasPictures(view), 10000);
    }
};

QTEST_MAIN(TestThumbsOnScreen)
#include "test_thumbsonscreen.moc"
