// Pictures whose decoded size is above Qt's own reader limit (128 MiB) get
// their colour fingerprint once start-up has bounded pictures by the memory
// settings, so byte-identical copies of them pair in the colour file search.
#include "app/AuxMemory.h"
#include "app/IniMng.h"
#include "color/DataColorFile.h"
#include "color/ThreadColorSearch.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two colours side by side, so the fingerprint has more than one key.
QImage halves(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 30));
    QPainter(&image).fillRect(QRect(size.width() / 2, 0, size.width() / 2, size.height()), qRgb(30, 30, 200));
    return image;
}

} // namespace

class TestLargePictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        IniMng::instance();
        applyPictureMemoryBound(); // as start-up does with the settings read
    }

    void copiesPairInColourFileSearch_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("7000 x 7000 JPEG") << QSize(7000, 7000) << QByteArray("jpg");
        QTest::newRow("6000 x 6000 PNG") << QSize(6000, 6000) << QByteArray("png");
    }
    void copiesPairInColourFileSearch()
    {
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QVERIFY(qint64(size.width()) * size.height() * 4 > qint64(128) << 20);
        QTemporaryDir dir;
        const QString a = dir.filePath("a." + format), b = dir.filePath("b." + format);
        QVERIFY(halves(size).save(a));
        QVERIFY(QFile::copy(a, b));
        QVERIFY(halves(QSize(64, 48)).mirrored(true, false).save(dir.filePath("other.png")));

        DataColorFile data;
        ThreadColorFile search(&data, {dir.path()}, false);
        search.start();
        QVERIFY(search.wait(120000));
        QVERIFY(search.completed());
        QCOMPARE(data.nodeCount(SetS), 3);
        QCOMPARE(data.edgeCount(SetAll), 1);
    }
};

QTEST_MAIN(TestLargePictures)
#include "test_largepictures.moc"
