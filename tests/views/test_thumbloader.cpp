// The thumbnail loader: pictures of image files and zip entries under their
// keys, one per waiting key, nothing for what is no image, the four-archive
// cache, nothing after a stop, pictures above the reader's allocation limit,
// no picture for a stand-in path, and an event loop that keeps turning while
// thousands of pictures load.
#include "ImageTree.h"
#include "app/IniMng.h"
#include "support/LoopTurns.h"
#include "support/PictureRecorder.h"
#include "support/StandInFile.h"
#include "tableview/ThreadFrmImage.h"

#include <zlib.h>
#include <QtConcurrent/QtConcurrentRun>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImageReader>
#include <QtEndian>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An 8-bit RGB PNG of one colour written chunk by chunk, so that a picture
// whose decoded form is hundreds of megabytes costs a few megabytes of file
// and no such image in the test: rows after the first are "up" filtered
// zeros, which zlib's run-length strategy packs fast.
bool writeLargePng(const QString &path, int width, int height, const QColor &color)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    auto chunk = [&file](const char *type, const QByteArray &body) {
        QByteArray out(4, '\0');
        qToBigEndian<quint32>(quint32(body.size()), out.data());
        const QByteArray typed = QByteArray(type) + body;
        out += typed;
        QByteArray crc(4, '\0');
        qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))),
                              crc.data());
        return file.write(out + crc) == out.size() + 4;
    };
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 2; // RGB
    if (file.write("\x89PNG\r\n\x1a\n", 8) != 8 || !chunk("IHDR", header))
        return false;

    QByteArray first(1 + 3 * width, '\0');
    for (int x = 0; x < width; ++x) {
        first[1 + 3 * x] = char(color.red());
        first[2 + 3 * x] = char(color.green());
        first[3 + 3 * x] = char(color.blue());
    }
    QByteArray up(1 + 3 * width, '\0');
    up[0] = 2;
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
        return false;
    QByteArray packed;
    QByteArray buffer(1 << 16, '\0');
    bool ok = true;
    for (int y = 0; y <= height && ok; ++y) {
        const QByteArray &row = y == 0 ? first : up;
        z.next_in = y < height ? reinterpret_cast<Bytef *>(const_cast<char *>(row.constData())) : nullptr;
        z.avail_in = y < height ? uInt(row.size()) : 0;
        const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
        int rc = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef *>(buffer.data());
            z.avail_out = uInt(buffer.size());
            rc = deflate(&z, flush);
            packed.append(buffer.constData(), buffer.size() - int(z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && rc == Z_OK));
        ok = rc != Z_STREAM_ERROR;
    }
    deflateEnd(&z);
    return ok && chunk("IDAT", packed) && chunk("IEND", QByteArray());
}

} // namespace

class TestThumbLoader : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString png(const QString &name, int n)
    {
        const QString p = dir.filePath(name);
        ImageTree::writePng(p, ImageTree::colorOf(n), 40, 20);
        return p;
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void keysAndScaling()
    {
        const QString a = png("a.png", 1);
        ThreadFrmImage loader(20, 20);
        PictureRecorder spy(&loader);
        loader.addPath(a);
        loader.addPath(a); // still waiting: refused
        loader.start();
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.got.at(0).key, a);
        QCOMPARE(spy.got.at(0).image.size(), QSize(20, 10)); // aspect ratio kept
        // Once answered, the same path may be asked again; each request
        // gets one picture: requests are served in order, so once b's has
        // come, nothing more comes for a.
        loader.addPath(a);
        QTRY_COMPARE(spy.count(), 2);
        const QString b = png("b.png", 2);
        loader.addPath(b);
        QTRY_COMPARE(spy.count(), 3);
        QCOMPARE(spy.got.at(1).key, a);
        QCOMPARE(spy.got.at(2).key, b);
    }

    void nothingForWhatIsNoImage()
    {
        const QString text = dir.filePath("notes.txt");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("hello");
        f.close();
        const QString fake = dir.filePath("fake.png");
        QFile g(fake);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write("not a picture");
        g.close();
        const QString b = png("b.png", 2);
        ThreadFrmImage loader(16, 16);
        PictureRecorder spy(&loader);
        loader.addPath(text);
        loader.addPath(fake);
        loader.addPath(dir.filePath("missing.png"));
        loader.addPath(b);
        loader.start();
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.got.at(0).key, b);
    }

    // A stand-in names no file: it gets no thumbnail, not the picture of the
    // real "\uFFFD.png" that Qt would open for it, while that one gets its own.
    void standInGivesNoPicture()
    {
        const StandInFile odd(dir.path(), QStringLiteral(".png"), ImageTree::png(3), ImageTree::png(4));
        QVERIFY(odd.isValid());
        ThreadFrmImage loader(8, 8);
        TFI_FPList2Image worker(&loader);
        QString key;
        QVERIFY(worker.load({odd.standInPath, QString()}, &key).isNull());
        const QImage real = worker.load({odd.realPath, QString()}, &key);
        QCOMPARE(key, odd.realPath);
        QCOMPARE(QColor(real.pixel(0, 0)), ImageTree::colorOf(3));

        // Through the queue: the stand-in, answered first if at all, is not.
        PictureRecorder spy(&loader);
        loader.addPath(odd.standInPath);
        loader.addPath(odd.realPath);
        loader.start();
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.got.at(0).key, odd.realPath);
    }

    // A FIFO in a picture's place is never opened: the decode gives nothing
    // at once instead of waiting for a writer. A writer's non-blocking open
    // succeeds only while something has the FIFO open for reading.
    void fifoGivesNoPicture()
    {
        const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        ThreadFrmImage loader(8, 8);
        TFI_FPList2Image worker(&loader);
        QFuture<QImage> decode = QtConcurrent::run([&worker, fifo] {
            QString key;
            return worker.load({fifo, QString()}, &key);
        });
        bool opened = false;
        for (int i = 0; i < 1000 && !decode.isFinished() && !opened; ++i) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            opened = fd >= 0;
            if (opened)
                ::close(fd); // lets a blocked decode read its end and return
            else
                QTest::qSleep(10);
        }
        decode.waitForFinished();
        QVERIFY2(!opened, "the decoder opened the FIFO");
        QVERIFY(decode.result().isNull());
    }

    void zipEntries()
    {
        QTemporaryDir zdir;
        ImageTree::writePng(zdir.filePath("pack/img10.png"), Qt::red);
        ImageTree::writePng(zdir.filePath("pack/img2.png"), Qt::blue);
        QFile t(zdir.filePath("pack/a.txt"));
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("x");
        t.close();
        const QString zip = ImageTree::makeZip(zdir.filePath("pack"));
        QVERIFY(!zip.isEmpty());

        ThreadFrmImage loader(8, 8);
        TFI_FPList2Image worker(&loader);
        QString key;
        // The first image in natural name order, answered as "dummy".
        QImage img = worker.load({zip, QString()}, &key);
        QVERIFY(!img.isNull());
        QCOMPARE(key, zip + "/dummy");
        QCOMPARE(QColor(img.pixel(0, 0)), QColor(Qt::blue));
        img = worker.load({zip, "img10.png"}, &key);
        QCOMPARE(key, zip + "/img10.png");
        QCOMPARE(QColor(img.pixel(0, 0)), QColor(Qt::red));
        QVERIFY(worker.load({zip, "nope.png"}, &key).isNull());
    }

    void fifthArchiveEvictsTheFirst()
    {
        QTemporaryDir zdir;
        QStringList zips;
        for (int i = 0; i < 5; ++i) {
            ImageTree::writePng(zdir.filePath(QString("z%1/p.png").arg(i)), ImageTree::colorOf(i));
            zips << ImageTree::makeZip(zdir.filePath(QString("z%1").arg(i)));
        }
        ThreadFrmImage loader(8, 8);
        TFI_FPList2Image worker(&loader);
        QString key;
        for (int i = 0; i < 4; ++i)
            worker.load({zips.at(i), QString()}, &key);
        // A cached list does not refresh its place.
        worker.load({zips.at(0), QString()}, &key);
        QCOMPARE(worker.cachedArchives(), zips.mid(0, 4));
        worker.load({zips.at(4), QString()}, &key);
        QCOMPARE(worker.cachedArchives(), zips.mid(1, 4));
    }

    // Pictures whose full decoded size is beyond Qt's default reader limit
    // (128 MB) are decoded at the size they are shown, from a file and from
    // an archive entry, keeping their aspect ratio.
    void largePictures_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("zipped");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("png 16000x14464") << "png" << QSize(16000, 14464) << false << QSize(100, 90);
        QTest::newRow("png in a zip") << "png" << QSize(16000, 14464) << true << QSize(100, 90);
        QTest::newRow("jpg 7000x7000") << "jpg" << QSize(7000, 7000) << false << QSize(100, 100);
    }
    void largePictures()
    {
        QFETCH(QString, format);
        QFETCH(QSize, size);
        QFETCH(bool, zipped);
        QFETCH(QSize, shown);
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(128);
        const QColor color(40, 160, 220);
        QTemporaryDir big;
        const QString path = big.filePath("pack/large." + format);
        QVERIFY(QDir().mkpath(big.filePath("pack")));
        if (format == "png") {
            QVERIFY(writeLargePng(path, size.width(), size.height(), color));
        } else {
            QImage img(size, QImage::Format_RGB888);
            img.fill(color);
            QVERIFY(img.save(path, "JPG"));
        }
        // Read whole, the picture is refused.
        QVERIFY(QImageReader(path).read().isNull());

        ThreadFrmImage loader(100, 100);
        TFI_FPList2Image worker(&loader);
        ThreadFrmImage::Request request{path, QString()};
        QString expectKey = path;
        if (zipped) {
            const QString zip = ImageTree::makeZip(big.filePath("pack"));
            QVERIFY(!zip.isEmpty());
            request = {zip, "large." + format};
            expectKey = zip + "/large." + format;
        }
        QString key;
        const QImage img = worker.load(request, &key);
        QImageReader::setAllocationLimit(limit);
        QCOMPARE(key, expectKey);
        QCOMPARE(img.size(), shown);
        const QColor centre(img.pixel(shown.width() / 2, shown.height() / 2));
        QVERIFY2(qAbs(centre.red() - color.red()) <= 8 && qAbs(centre.green() - color.green()) <= 8
                     && qAbs(centre.blue() - color.blue()) <= 8,
                 qPrintable(centre.name()));
    }

    void nothingAfterStop()
    {
        QStringList paths;
        for (int i = 0; i < 50; ++i)
            paths << png(QString("s%1.png").arg(i), 100 + i);
        ThreadFrmImage loader(16, 16);
        PictureRecorder spy(&loader);
        for (const QString &p : paths)
            loader.addPath(p);
        loader.start();
        QTRY_VERIFY(spy.emitted() >= 1);
        loader.slotStop();
        const int at = spy.emitted();
        QVERIFY(loader.wait(20000));
        QCOMPARE(spy.emitted(), at);
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), at);
        // An idle loader ends on stop; a stop before start is kept (an idle
        // loader that missed it would never end).
        ThreadFrmImage idle(16, 16);
        idle.slotStop();
        idle.start();
        QVERIFY(idle.wait(20000));
    }

    void priorityOutOfRangeRunsAtTwo()
    {
        IniMng::instance()->setInt(THREAD_PRIORITY, 9);
        ThreadFrmImage loader(8, 8);
        PictureRecorder spy(&loader);
        loader.addPath(png("p.png", 7));
        loader.start();
        QTRY_COMPARE(spy.count(), 1);
        IniMng::instance()->setInt(THREAD_PRIORITY, 2);
    }

    // The GUI thread only receives: no picture is sent from it, and the
    // pictures of 2,000 files arrive over many turns of its event loop, not
    // in one go.
    void eventLoopTurnsWhileLoading()
    {
        QTemporaryDir many;
        QStringList paths;
        for (int i = 0; i < 2000; ++i) {
            paths << many.filePath(QString("m%1.png").arg(i));
            ImageTree::writePng(paths.last(), ImageTree::colorOf(i), 160, 120);
        }
        ThreadFrmImage loader(32, 32);
        PictureRecorder spy(&loader);
        LoopTurns turns([&spy] { return spy.count(); });
        turns.start();
        for (const QString &p : paths)
            loader.addPath(p);
        loader.start();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2000, 60000);
        turns.stop();
        qInfo() << "turns with new pictures" << turns.turnsWithChange();
        QCOMPARE(spy.sentHere(), 0);
        QVERIFY2(turns.turnsWithChange() >= 10, qPrintable(QString::number(turns.turnsWithChange())));
    }
};

QTEST_MAIN(TestThumbLoader)
#include "test_thumbloader.moc"
