// The image list's thumbnail loader: n paths give n pictures in list order
// (a null one for what cannot be decoded, and for a stand-in path that names
// no file), an empty list gives one empty
// emission, and a stop ends it promptly whenever it comes: before start,
// while a picture is decoded, and while the path stage waits for the
// queue's only place.
#include "app/IniMng.h"
#include "dialogs/ThreadImgListImage.h"
#include "support/PictureRecorder.h"
#include "support/StandInFile.h"
#include "views/ImageTree.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

class TestImgListLoader : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString slow;

    // Decoding this many slow pictures takes minutes; a stopped loader ends
    // within the picture in work, far below the limit for a prompt end.
    static constexpr int kMany = 600;
    static constexpr int kPromptMs = 20000;
    QStringList slowPictures(int n) const { return QStringList(n, slow); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        slow = dir.filePath("slow.png");
        QVERIFY(ImageTree::writeSlowPng(slow));
    }

    void picturesInOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one") << 1;
        QTest::newRow("seven") << 7;
        QTest::newRow("forty") << 40;
    }
    void picturesInOrder()
    {
        QFETCH(int, count);
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            paths << dir.filePath(QString("o%1_%2.png").arg(count).arg(i));
            QVERIFY(ImageTree::writePng(paths.last(), ImageTree::colorOf(i), 40 + i, 20));
        }
        ThreadImgListImage loader(paths, 16, 16);
        PictureRecorder spy(&loader);
        loader.start();
        QVERIFY(loader.wait(20000));
        QCoreApplication::processEvents();
        const QList<RecordedPicture> got = spy.got;
        QCOMPARE(got.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(got.at(i).key, paths.at(i));
            QVERIFY(!got.at(i).image.isNull());
            QVERIFY(got.at(i).image.width() <= 16 && got.at(i).image.height() <= 16);
            QCOMPARE(got.at(i).image.width(), 16); // wider than high: full width
            QCOMPARE(QColor(got.at(i).image.pixel(0, 0)), ImageTree::colorOf(i));
        }
        QVERIFY(loader.completed());
    }

    void emptyListGivesOneEmptyPicture()
    {
        ThreadImgListImage loader({}, 16, 16);
        PictureRecorder spy(&loader);
        loader.start();
        QVERIFY(loader.wait(5000));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.got.at(0).key, QString());
        QVERIFY(spy.got.at(0).image.isNull());
    }

    void undecodableGivesNullPicture()
    {
        const QString fake = dir.filePath("fake.png");
        QVERIFY(ImageTree::writeBytes(fake, "not a picture"));
        const QString good = dir.filePath("good.png");
        QVERIFY(ImageTree::writePng(good, Qt::red));
        // The stand-in would open the real "\uFFFD.png", which decodes.
        const StandInFile odd(dir.path(), QStringLiteral(".png"), ImageTree::png(3), ImageTree::png(4));
        QVERIFY(odd.isValid());
        const QStringList paths{fake, dir.filePath("missing.jpg"), good, odd.standInPath, odd.realPath};
        ThreadImgListImage loader(paths, 8, 8);
        PictureRecorder spy(&loader);
        loader.start();
        QVERIFY(loader.wait(5000));
        QCoreApplication::processEvents();
        const QList<RecordedPicture> got = spy.got;
        QCOMPARE(got.size(), 5);
        QCOMPARE(got.at(0).key, fake);
        QVERIFY(got.at(0).image.isNull());
        QVERIFY(got.at(1).image.isNull());
        QCOMPARE(got.at(2).key, good);
        QVERIFY(!got.at(2).image.isNull());
        QCOMPARE(got.at(3).key, odd.standInPath);
        QVERIFY(got.at(3).image.isNull());
        QCOMPARE(got.at(4).key, odd.realPath);
        QCOMPARE(QColor(got.at(4).image.pixel(0, 0)), ImageTree::colorOf(3));
    }

    // A stop asked for before the run begins is kept: nothing is emitted,
    // not even the empty end picture, and the loader ends at once, far
    // before it could have decoded its list.
    void stopBeforeStart()
    {
        ThreadImgListImage loader(slowPictures(kMany), 16, 16);
        PictureRecorder spy(&loader);
        loader.slotStop();
        loader.start();
        QVERIFY(loader.wait(kPromptMs));
        QCoreApplication::processEvents();
        QCOMPARE(spy.emitted(), 0);
    }

    // Each decode of the slow picture takes a while, so when the stop comes
    // the image stage is decoding and the path stage waits with the next
    // path for the queue's place. Both leave, the path stage at once though
    // its wait would look at the stop flag only after a minute; the picture
    // in work is dropped and nothing follows.
    void stopWhileDecodingAndWaitingForPlace()
    {
        const QStringList paths = slowPictures(kMany);
        ThreadImgListImage loader(paths, 16, 16);
        loader.setWaitStep(3 * kPromptMs);
        PictureRecorder spy(&loader);
        loader.start();
        QTRY_VERIFY_WITH_TIMEOUT(spy.emitted() >= 1, 20000);
        loader.slotStop();
        const int at = spy.emitted();
        QVERIFY(loader.wait(kPromptMs));
        QCOMPARE(spy.emitted(), at);
        QVERIFY(spy.emitted() < paths.size());
    }

    // The destructor of a running loader stops it and waits.
    void deletedWhileRunning()
    {
        auto *loader = new ThreadImgListImage(slowPictures(kMany), 16, 16);
        loader->setWaitStep(3 * kPromptMs);
        PictureRecorder spy(loader);
        loader->start();
        QTRY_VERIFY_WITH_TIMEOUT(spy.emitted() >= 1, 20000);
        QElapsedTimer t;
        t.start();
        delete loader;
        QVERIFY2(t.elapsed() < kPromptMs, qPrintable(QString::number(t.elapsed())));
    }

    void priorityOutOfRangeStillRuns_data()
    {
        QTest::addColumn<int>("priority");
        QTest::newRow("9") << 9;
        QTest::newRow("-1") << -1;
    }
    void priorityOutOfRangeStillRuns()
    {
        QFETCH(int, priority);
        IniMng::instance()->setInt(THREAD_PRIORITY, priority);
        const QString p = dir.filePath("prio.png");
        QVERIFY(ImageTree::writePng(p, Qt::green));
        ThreadImgListImage loader({p}, 8, 8);
        PictureRecorder spy(&loader);
        loader.start();
        QVERIFY(loader.wait(5000));
        QCOMPARE(loader.config().priority, QThread::Priority(2));
        QCOMPARE(spy.emitted(), 1);
        IniMng::instance()->setInt(THREAD_PRIORITY, 2);
    }
};

QTEST_MAIN(TestImgListLoader)
#include "test_imglistloader.moc"
