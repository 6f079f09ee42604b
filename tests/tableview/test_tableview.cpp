// What the tables and thumbnail loaders share: the saved header state read
// from a text a user may have edited, its way back out of a header, the
// width a hidden column keeps, and a picture decoded into a small box.
#include "tableview/ShownSectionWidths.h"
#include "tableview/TableState.h"
#include "tableview/ThumbnailDecode.h"

#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

// A table of `columns` columns with a header of its own.
struct Table
{
    explicit Table(int columns) : model(1, columns)
    {
        view.setModel(&model);
        header()->setDefaultSectionSize(60);
    }
    QHeaderView *header() { return view.horizontalHeader(); }

    QStandardItemModel model;
    QTableView view;
};

// The picture as bytes in the format.
QByteArray pictureBytes(const QSize &size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class TestTableView : public QObject
{
    Q_OBJECT

private slots:
    // A part that is missing, not a number or out of range leaves that
    // column as it is (-1); nothing beyond the columns is read.
    void parseTakesWhatIsSound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QList<int>>("width");
        QTest::newRow("whole") << "2,0,1//10,20,30" << QList<int>{2, 0, 1} << QList<int>{10, 20, 30};
        QTest::newRow("no widths") << "2,0,1" << QList<int>{2, 0, 1} << QList<int>{-1, -1, -1};
        QTest::newRow("empty") << "" << QList<int>{-1, -1, -1} << QList<int>{-1, -1, -1};
        QTest::newRow("short lists") << "1//40" << QList<int>{1, -1, -1} << QList<int>{40, -1, -1};
        QTest::newRow("longer lists") << "0,1,2,3,4//1,2,3,4,5" << QList<int>{0, 1, 2} << QList<int>{1, 2, 3};
        QTest::newRow("not numbers") << "x,1,?//a,b,7" << QList<int>{-1, 1, -1} << QList<int>{-1, -1, 7};
        QTest::newRow("blanks around") << " 1 , 2 ,0// 5 ,6, 7" << QList<int>{1, 2, 0} << QList<int>{5, 6, 7};
        QTest::newRow("position out of range") << "3,-1,2//0,0,0" << QList<int>{-1, -1, 2} << QList<int>{0, 0, 0};
        QTest::newRow("width beyond a screen") << "0,1,2//99999,100000,-5" << QList<int>{0, 1, 2}
                                               << QList<int>{99999, -1, -1};
    }
    void parseTakesWhatIsSound()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, order);
        QFETCH(QList<int>, width);
        const TableState s = TableState::parse(text, 3);
        QCOMPARE(s.lOrder, order);
        QCOMPARE(s.lWidth, width);
    }

    // Every order of four columns and their widths come back through the
    // text, also with a hidden column, which keeps its last shown width.
    void stateComesBackThroughItsText_data()
    {
        QTest::addColumn<QList<int>>("order"); // the logical column at each position
        QTest::addColumn<int>("hidden");       // -1: none
        QList<int> order{0, 1, 2, 3};
        do {
            for (int hidden : {-1, 2}) {
                QStringList name;
                for (int c : order)
                    name << QString::number(c);
                QTest::addRow("%s%s", qPrintable(name.join(' ')), hidden < 0 ? "" : ", one hidden") << order << hidden;
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }
    void stateComesBackThroughItsText()
    {
        QFETCH(QList<int>, order);
        QFETCH(int, hidden);
        const QList<int> widths{41, 52, 63, 74};
        Table made(4);
        ShownSectionWidths madeWidths(made.header());
        for (int c = 0; c < 4; ++c)
            made.header()->resizeSection(c, widths.at(c));
        for (int p = 0; p < 4; ++p)
            made.header()->moveSection(made.header()->visualIndex(order.at(p)), p);
        if (hidden >= 0)
            made.header()->hideSection(hidden);
        const QString text = TableState::fromHeader(made.header(), 4, &madeWidths);

        Table back(4);
        ShownSectionWidths backWidths(back.header());
        if (hidden >= 0)
            back.header()->hideSection(hidden);
        TableState::parse(text, 4).applyTo(back.header(), &backWidths);
        for (int p = 0; p < 4; ++p)
            QCOMPARE(back.header()->logicalIndex(p), order.at(p));
        for (int c = 0; c < 4; ++c)
            QCOMPARE(backWidths.width(c), widths.at(c));
        if (hidden >= 0) {
            back.header()->showSection(hidden);
            QCOMPARE(back.header()->sectionSize(hidden), widths.at(hidden));
        }
        QCOMPARE(TableState::fromHeader(back.header(), 4, &backWidths), text);
    }

    // Qt reads a hidden section as 0 wide; the widths remember the last
    // shown one, or the header's default for one never shown.
    void hiddenSectionKeepsItsShownWidth()
    {
        Table t(3);
        t.header()->hideSection(2); // never shown with a width of its own
        ShownSectionWidths widths(t.header());
        t.header()->resizeSection(0, 77);
        QCOMPARE(widths.width(0), 77);
        t.header()->hideSection(0);
        QCOMPARE(t.header()->sectionSize(0), 0);
        QCOMPARE(widths.width(0), 77);
        QCOMPARE(widths.width(2), 60);
        widths.note(2, 33);
        QCOMPARE(widths.width(2), 33);
        widths.note(2, 0); // no width: the last one stays
        QCOMPARE(widths.width(2), 33);
        t.header()->showSection(0);
        t.header()->resizeSection(0, 90);
        QCOMPARE(widths.width(0), 90);
    }

    // A picture comes out within the box with its aspect ratio, a larger
    // one decoded at the small size already where the format can.
    void pictureFitsItsBox_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("box");
        for (const char *format : {"png", "jpg", "bmp"}) {
            QTest::addRow("%s, wide into a square", format) << QByteArray(format) << QSize(400, 100) << QSize(80, 80);
            QTest::addRow("%s, tall into a square", format) << QByteArray(format) << QSize(90, 300) << QSize(60, 60);
            QTest::addRow("%s, smaller than the box", format) << QByteArray(format) << QSize(20, 10) << QSize(80, 80);
            QTest::addRow("%s, exactly the box", format) << QByteArray(format) << QSize(64, 48) << QSize(64, 48);
        }
    }
    void pictureFitsItsBox()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, picture);
        QFETCH(QSize, box);
        QByteArray bytes = pictureBytes(picture, format.constData());
        QVERIFY(!bytes.isEmpty());
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer, format);
        const QImage image = readScaledImage(reader, box);
        QCOMPARE(image.size(), picture.scaled(box, Qt::KeepAspectRatio));
        if (reader.supportsOption(QImageIOHandler::ScaledSize) && (picture.width() > box.width() || picture.height() > box.height()))
            QCOMPARE(reader.scaledSize(), picture.scaled(box, Qt::KeepAspectRatio));
    }

    void nothingForWhatCannotBeShown_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("box");
        QTest::newRow("no picture") << QByteArray("not a picture at all") << QSize(80, 80);
        QTest::newRow("a cut picture") << pictureBytes(QSize(200, 100), "png").left(40) << QSize(80, 80);
        QTest::newRow("empty box") << pictureBytes(QSize(200, 100), "png") << QSize(0, 80);
        QTest::newRow("no height") << pictureBytes(QSize(200, 100), "png") << QSize(80, 0);
    }
    void nothingForWhatCannotBeShown()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, box);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer);
        QVERIFY(readScaledImage(reader, box).isNull());
    }
};

QTEST_MAIN(TestTableView)
#include "test_tableview.moc"
