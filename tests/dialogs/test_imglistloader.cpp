// The image list's thumbnail loader: n paths give n pictures in list order
// (a null one for what cannot be decoded), an empty list gives one empty
// emission, and a stop ends it promptly whenever it comes: before start,
// while a picture is decoded, and while the path stage waits for the
// queue's only place.
#include "app/IniMng.h"
#include "dialogs/ThreadImgListImage.h"
#include "views/ImageTree.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

struct Emitted
{
    QString path;
    QImage image;
};

// The loader's pictures as the browser gets them, queued onto the test's
// thread, and a count kept on the loader's own thread as they leave.
class Recorder : public QObject
{
public:
    explicit Recorder(ThreadImgListImage *loader)
    {
        connect(loader, &ThreadImgListImage::sig_image, this,
                [this](const QString &path, const QImage &image) { got.append({path, image}); });
        connect(
            loader, &ThreadImgListImage::sig_image, this, [this](QString, QImage) { ++nEmitted; },
            Qt::DirectConnection);
    }
    int emitted() const { return nEmitted.load(); }
    int count() const { return int(got.size()); }
    QList<Emitted> got;

private:
    std::atomic<int> nEmitted{0};
};

// A JPEG large enough that decoding it takes a while (no scaled decoding
// for the picture's own size, so each decode is the full one).
QString writeSlowPicture(const QString &path)
{
    QImage img(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb((x * 7 + y) & 255, (x ^ y) & 255, (y * 3) & 255);
    }
    return img.save(path, "PNG", 0) ? path : QString();
}

} // namespace

class TestImgListLoader : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString slow;

    QStringList slowPictures(int n) const { return QStringList(n, slow); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        slow = writeSlowPicture(dir.filePath("slow.png"));
        QVERIFY(!slow.isEmpty());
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
        Recorder spy(&loader);
        loader.start();
        QVERIFY(loader.wait(20000));
        QCoreApplication::processEvents();
        const QList<Emitted> got = spy.got;
        QCOMPARE(got.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(got.at(i).path, paths.at(i));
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
        Recorder spy(&loader);
        loader.start();
        QVERIFY(loader.wait(5000));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.got.at(0).path, QString());
        QVERIFY(spy.got.at(0).image.isNull());
    }

    void undecodableGivesNullPicture()
    {
        const QString fake = dir.filePath("fake.png");
        QVERIFY(ImageTree::writeBytes(fake, "not a picture"));
        const QString good = dir.filePath("good.png");
        QVERIFY(ImageTree::writePng(good, Qt::red));
        const QStringList paths{fake, dir.filePath("missing.jpg"), good};
        ThreadImgListImage loader(paths, 8, 8);
        Recorder spy(&loader);
        loader.start();
        QVERIFY(loader.wait(5000));
        QCoreApplication::processEvents();
        const QList<Emitted> got = spy.got;
        QCOMPARE(got.size(), 3);
        QCOMPARE(got.at(0).path, fake);
        QVERIFY(got.at(0).image.isNull());
        QVERIFY(got.at(1).image.isNull());
        QCOMPARE(got.at(2).path, good);
        QVERIFY(!got.at(2).image.isNull());
    }

    // A stop asked for before the run begins is kept: nothing is emitted,
    // not even the empty end picture, and the loader ends at once.
    void stopBeforeStart()
    {
        ThreadImgListImage loader(slowPictures(20), 16, 16);
        Recorder spy(&loader);
        loader.slotStop();
        QElapsedTimer t;
        t.start();
        loader.start();
        QVERIFY(loader.wait(2000));
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        QCoreApplication::processEvents();
        QCOMPARE(spy.emitted(), 0);
    }

    // Each decode of the slow picture takes a while, so when the stop comes
    // the image stage is decoding and the path stage waits with the next
    // path for the queue's place. Both leave; the picture in work is
    // dropped and nothing follows.
    void stopWhileDecodingAndWaitingForPlace()
    {
        const QStringList paths = slowPictures(30);
        ThreadImgListImage loader(paths, 16, 16);
        Recorder spy(&loader);
        QElapsedTimer one;
        one.start();
        loader.start();
        QTRY_VERIFY_WITH_TIMEOUT(spy.emitted() >= 1, 20000);
        const qint64 perPicture = one.elapsed();
        loader.slotStop();
        const int at = spy.emitted();
        QElapsedTimer t;
        t.start();
        QVERIFY(loader.wait(10000));
        // Bounded by the picture in work plus one poll step, far from the
        // 29 pictures still listed.
        QVERIFY2(t.elapsed() < perPicture + 1500,
                 qPrintable(QString("%1 ms, one picture %2 ms").arg(t.elapsed()).arg(perPicture)));
        QCOMPARE(spy.emitted(), at);
        QVERIFY(spy.emitted() < paths.size());
    }

    // The destructor of a running loader stops it and waits.
    void deletedWhileRunning()
    {
        auto *loader = new ThreadImgListImage(slowPictures(30), 16, 16);
        loader->start();
        QTest::qWait(50);
        QElapsedTimer t;
        t.start();
        delete loader;
        QVERIFY(t.elapsed() < 10000);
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
        Recorder spy(&loader);
        loader.start();
        QVERIFY(loader.wait(5000));
        QCOMPARE(loader.config().priority, QThread::Priority(2));
        QCOMPARE(spy.emitted(), 1);
        IniMng::instance()->setInt(THREAD_PRIORITY, 2);
    }
};

QTEST_MAIN(TestImgListLoader)
#include "test_imglistloader.moc"
