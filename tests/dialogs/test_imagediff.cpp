// The viewer's picture rules: zoomed sizes, the turn-then-mirror order,
// size matching on painted canvases, the difference modes on every format
// pair and the differing cells.
#include "dialogs/ImageDiff.h"
#include "dialogs/ViewerImage.h"

#include <QtTest>

namespace {

// The three channels differ, so a format pair read with red and blue swapped would leave 0x40 ^
// 0x60 = 0x20 all over the background instead of black.
const QRgb kBase = qRgb(0x40, 0x50, 0x60);

// Pixel (x, y) gets a colour of its own, so a moved pixel is always seen.
QImage numbered(int w, int h)
{
    // qRgb() keeps the low 8 bits of each channel, so x = 13 gives 270, stored as 14. Steps of 20
    // still stay distinct up to 64 pixels a side. The 101 x 100 pictures of refusedAllocation() go
    // past that, but there only the size matters.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(10 + x * 20, 10 + y * 20, 7));
    return image;
}

// Where a pixel of a w x h picture lands: turned clockwise, then mirrored.
QPoint landing(int x, int y, int w, int h, int rot, bool lr, bool ud)
{
    QPoint p(x, y);
    // W and H are the size after the turn, since the mirrors work on the turned picture. Example:
    // (0, 0) of 5 x 3 turned by 90 lands at (2, 0) on a 3 x 5 picture, and a left-right mirror
    // then moves it to 3 - 1 - 2 = 0.
    int W = w, H = h;
    switch (rot) {
    case 90: p = QPoint(h - 1 - y, x); W = h; H = w; break;
    case 180: p = QPoint(w - 1 - x, h - 1 - y); break;
    case 270: p = QPoint(y, w - 1 - x); W = h; H = w; break;
    default: break;
    }
    if (lr)
        p.setX(W - 1 - p.x());
    if (ud)
        p.setY(H - 1 - p.y());
    return p;
}

QImage filled(QImage::Format format, const QSize &size, QRgb colour)
{
    // fill() with a number writes a raw pixel value, which is the colour itself only in a 32-bit
    // format. Painting in RGB32 first and converting afterwards keeps the colour right for other
    // formats.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.convertToFormat(format);
}

// An indexed picture of one index with the given table.
QImage indexed(const QSize &size, const QList<QRgb> &table, uint index)
{
    // fill() stores the index without looking at the table, which is how a picture with indexes
    // outside its table is made; setPixel() would refuse such an index.
    QImage image(size, QImage::Format_Indexed8);
    image.setColorTable(table);
    image.fill(index);
    return image;
}

// The mask drops the alpha byte, which pixel() reports as 0xFF for RGB32. The excepted point is
// skipped and not checked, so callers compare that pixel themselves.
bool allBlackBut(const QImage &diff, const QPoint &except)
{
    for (int y = 0; y < diff.height(); ++y)
        for (int x = 0; x < diff.width(); ++x)
            if (QPoint(x, y) != except && (diff.pixel(x, y) & 0xFFFFFF) != 0)
                return false;
    return true;
}

} // namespace

// QtTest runs the tests in the order of their declaration, each one over the rows of its _data()
// slot where it has one.
class TestImageDiff : public QObject
{
    Q_OBJECT

private slots:
    void zoomedSizeRoundsHalvesUp_data();
    void zoomedSizeRoundsHalvesUp();
    void turnThenMirror_data();
    void turnThenMirror();
    void bothMirrorsEqualHalfTurn();
    void matchSizes_data();
    void matchSizes();
    void matchSizesKeepsEqualPictures();
    void diffModes_data();
    void diffModes();
    void indexOutsideTableIsBlack_data();
    void indexOutsideTableIsBlack();
    void monoRowsOfOddWidth_data();
    void monoRowsOfOddWidth();
    void cells_data();
    void cells();
    void cellsStopAtHundred();
    // This test changes an allocation limit held outside the test object. A failed check returns
    // before the limit is set back to 0, so as the last test it leaves no other one running under
    // a small limit.
    void refusedAllocation();
};

void TestImageDiff::zoomedSizeRoundsHalvesUp_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("expected");
    // 3 * 0.5 = 1.5 goes to 2 and 5 * 0.5 = 2.5 goes to 3; rounding halves to even would give 2
    // for the second.
    QTest::newRow("halves up") << QSize(3, 5) << 0.5 << QSize(2, 3);
    // 7 / 8 = 0.875 rises to 1 and 9 / 8 = 1.125 falls to 1, so the rule is rounding and not
    // always going up.
    QTest::newRow("eighth") << QSize(7, 9) << 0.125 << QSize(1, 1);
    QTest::newRow("quarter of 6") << QSize(6, 10) << 0.25 << QSize(2, 3);
    QTest::newRow("x8") << QSize(17, 9) << 8.0 << QSize(136, 72);
}

void TestImageDiff::zoomedSizeRoundsHalvesUp()
{
    QFETCH(QSize, size);
    QFETCH(double, factor);
    QFETCH(QSize, expected);
    QCOMPARE(ViewerImage::zoomedSize(size, factor), expected);
}

void TestImageDiff::turnThenMirror_data()
{
    QTest::addColumn<int>("rot");
    QTest::addColumn<bool>("lr");
    QTest::addColumn<bool>("ud");
    // Bit 0 of m is the left-right mirror and bit 1 the up-down one: four turns times four mirror
    // pairs give 16 rows.
    for (int rot : {0, 90, 180, 270})
        for (int m = 0; m < 4; ++m)
            QTest::addRow("rot %d lr %d ud %d", rot, m & 1, m >> 1) << rot << bool(m & 1) << bool(m >> 1);
}

void TestImageDiff::turnThenMirror()
{
    QFETCH(int, rot);
    QFETCH(bool, lr);
    QFETCH(bool, ud);
    const QImage source = numbered(5, 3);
    const QImage out = ViewerImage::transformedImage(source, rot, lr, ud);
    // The source is not square, so a quarter turn that forgot to swap width and height fails here,
    // before pixel() is asked for a point outside the picture.
    const bool sideways = rot == 90 || rot == 270;
    QCOMPARE(out.size(), sideways ? QSize(3, 5) : QSize(5, 3));
    // The loop walks the source and looks each pixel up where landing() puts it. Every source
    // pixel has its own target, so the 15 checks cover the whole output.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            QCOMPARE(out.pixel(landing(x, y, 5, 3, rot, lr, ud)), source.pixel(x, y));
}

void TestImageDiff::bothMirrorsEqualHalfTurn()
{
    // Both ways send (x, y) to (w - 1 - x, h - 1 - y), so the two pictures must be equal pixel for
    // pixel.
    const QImage source = numbered(4, 3);
    QCOMPARE(ViewerImage::transformedImage(source, 0, true, true),
             ViewerImage::transformedImage(source, 180, false, false));
}

void TestImageDiff::matchSizes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("sizeA");
    QTest::addColumn<QSize>("sizeB");
    QTest::addColumn<QSize>("common");
    QTest::addColumn<QSize>("pictureA"); // where A's own pixels lie on its canvas
    QTest::addColumn<QSize>("pictureB");
    // Without scaling the common size takes the larger width and the larger height, here 100 from
    // A and 100 from B, and each picture keeps its own size on the canvas.
    QTest::newRow("normal") << int(ZoomMode::Normal) << QSize(100, 50) << QSize(50, 100) << QSize(100, 100)
                            << QSize(100, 50) << QSize(50, 100);
    QTest::newRow("fit window") << int(ZoomMode::FitWindow) << QSize(100, 50) << QSize(50, 100)
                                << QSize(100, 100) << QSize(100, 50) << QSize(50, 100);
    // A sets the size and B shrinks into it with its proportions kept: min(100 / 50, 50 / 100) =
    // 0.5 turns 50 x 100 into 25 x 50. The next row is the mirror case, with A shrunk to 50 x 25.
    QTest::newRow("fit A") << int(ZoomMode::FitImageA) << QSize(100, 50) << QSize(50, 100) << QSize(100, 50)
                           << QSize(100, 50) << QSize(25, 50);
    QTest::newRow("fit B") << int(ZoomMode::FitImageB) << QSize(100, 50) << QSize(50, 100) << QSize(50, 100)
                           << QSize(50, 25) << QSize(50, 100);
    QTest::newRow("one missing") << int(ZoomMode::Normal) << QSize() << QSize(30, 20) << QSize(30, 20)
                                 << QSize() << QSize(30, 20);
}

// Both pictures end at the common size; what no picture covers is the
// canvas colour, the same on every run.
void TestImageDiff::matchSizes()
{
    QFETCH(int, mode);
    QFETCH(QSize, sizeA);
    QFETCH(QSize, sizeB);
    QFETCH(QSize, common);
    QFETCH(QSize, pictureA);
    QFETCH(QSize, pictureB);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    // A null QImage stands for a side without a picture. It must not gain a canvas either: the
    // loop below expects it to be null still.
    QImage a = sizeA.isEmpty() ? QImage() : filled(QImage::Format_RGB32, sizeA, red);
    QImage b = filled(QImage::Format_RGB32, sizeB, blue);
    QCOMPARE(ViewerImage::matchSizes(&a, &b, ZoomMode(mode)), common);
    const QRgb canvas = ViewerImage::canvasColor().rgb();
    const QList<std::tuple<QImage *, QSize, QRgb>> sides = {{&a, pictureA, red}, {&b, pictureB, blue}};
    for (const auto &[image, inside, colour] : sides) {
        if (inside.isEmpty()) {
            QVERIFY(image->isNull());
            continue;
        }
        QCOMPARE(image->size(), common);
        for (int y = 0; y < common.height(); ++y)
            for (int x = 0; x < common.width(); ++x) {
                // The picture lies in the top left corner of its canvas. Each picture has a single
                // colour, so scaling cannot change it and every pixel is exactly the picture's
                // colour or the canvas colour.
                const bool in = x < inside.width() && y < inside.height();
                // The loop compares by hand so that the failure message can name the pixel.
                if (image->pixel(x, y) != (in ? colour : canvas))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
    }
}

void TestImageDiff::matchSizesKeepsEqualPictures()
{
    QImage a = numbered(6, 4), b = numbered(6, 4).convertToFormat(QImage::Format_Indexed8);
    // A QImage gets a new cacheKey() when its data is changed or replaced. Equal keys therefore
    // show that pictures of the same size are neither copied nor converted, even though one of
    // them is indexed.
    const qint64 keyA = a.cacheKey(), keyB = b.cacheKey();
    QCOMPARE(ViewerImage::matchSizes(&a, &b, ZoomMode::Normal), QSize(6, 4));
    QCOMPARE(a.cacheKey(), keyA);
    QCOMPARE(b.cacheKey(), keyB);
}

void TestImageDiff::diffModes_data()
{
    QTest::addColumn<int>("formatA");
    QTest::addColumn<int>("formatB");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    const QList<QPair<QImage::Format, QImage::Format>> pairs = {
        {QImage::Format_RGB32, QImage::Format_RGB32},     {QImage::Format_ARGB32, QImage::Format_ARGB32},
        {QImage::Format_RGB32, QImage::Format_ARGB32},    {QImage::Format_Indexed8, QImage::Format_Indexed8},
        {QImage::Format_Indexed8, QImage::Format_RGB32},  {QImage::Format_ARGB32, QImage::Format_Indexed8},
        {QImage::Format_RGB888, QImage::Format_RGB32},    {QImage::Format_RGB16, QImage::Format_RGB16}};
    // 0x80 survives only plain Xor; 0x01 doubles with every step.
    const QList<std::tuple<int, int, int>> cases = {{0x80, 1, 0x80}, {0x80, 2, 0}, {0x80, 3, 0}, {0x80, 4, 0},
                                                    {0x01, 1, 0x01}, {0x01, 2, 0x02}, {0x01, 3, 0x04},
                                                    {0x01, 4, 0x08}};
    // Eight format pairs times eight cases give 64 rows. Modes 2 to 4 multiply the plain Xor by 2,
    // 4 and 8 and keep the low byte: 0x80 * 2 = 0x100 leaves 0, so the value wraps and does not
    // stop at 255.
    for (const auto &[fa, fb] : pairs)
        for (const auto &[delta, mode, expected] : cases) {
            // RGB16 keeps 5 bits of red: test it with a change it can hold.
            const int d = fa == QImage::Format_RGB16 ? delta << 3 : delta;
            // For RGB16 the expected value is worked out from the shifted change: delta 1 becomes
            // 8, and the modes then give 8, 16, 32 and 64.
            const int e = fa == QImage::Format_RGB16 ? (mode == 1 ? d : (d << (mode - 1)) & 0xFF) : expected;
            QTest::addRow("%d-%d delta %x mode %d", int(fa), int(fb), d, mode) << int(fa) << int(fb) << d << mode << e;
        }
}

// One pixel differs in red by delta; the difference holds the mode's value
// there and black everywhere else.
void TestImageDiff::diffModes()
{
    QFETCH(int, formatA);
    QFETCH(int, formatB);
    QFETCH(int, delta);
    QFETCH(int, mode);
    QFETCH(int, expected);
    const QSize size(11, 6);
    const QPoint at(9, 4);
    const QRgb base = formatA == QImage::Format_RGB16 ? qRgb(0x40, 0x40, 0x40) : kBase;
    QImage a(size, QImage::Format_RGB32), b(size, QImage::Format_RGB32);
    a.fill(base);
    b.fill(base);
    // The xor flips a single bit of red, for example 0x40 ^ 0x01 = 0x41, so the plain difference
    // at this point is delta itself. Both pictures are painted in RGB32 and converted afterwards,
    // so every format pair starts from the same colours.
    b.setPixel(at, qRgb(qRed(base) ^ delta, qGreen(base), qBlue(base)));
    a = a.convertToFormat(QImage::Format(formatA));
    b = b.convertToFormat(QImage::Format(formatB));
    const QImage diff = ImageDiff::makeDiff(a, b, DiffMode(mode));
    // The result is RGB32 whatever the two inputs are.
    QCOMPARE(diff.format(), QImage::Format_RGB32);
    QCOMPARE(diff.size(), size);
    QCOMPARE(diff.pixel(at), qRgb(expected, 0, 0));
    QVERIFY(allBlackBut(diff, at));
}

void TestImageDiff::indexOutsideTableIsBlack_data()
{
    QTest::addColumn<QImage>("a");
    QTest::addColumn<QImage>("b");
    QTest::addColumn<QRgb>("expected");
    const QSize size(9, 3);
    const QList<QRgb> table = {qRgb(255, 255, 255), qRgb(0, 255, 0)};
    // The table has two entries, so 200 points at nothing and must count as black: black against
    // black gives no difference.
    QTest::newRow("indexed vs black") << indexed(size, table, 200) << filled(QImage::Format_RGB32, size, qRgb(0, 0, 0))
                                      << qRgb(0, 0, 0);
    QTest::newRow("indexed vs red") << indexed(size, table, 255) << filled(QImage::Format_RGB32, size, qRgb(255, 0, 0))
                                    << qRgb(255, 0, 0);
    // Index 2 is the first one past the table, the nearest miss.
    QTest::newRow("both outside") << indexed(size, table, 2) << indexed(size, table, 250) << qRgb(0, 0, 0);
    // Index 1 is green. The other side has an empty table, so its index 7 is black and the
    // difference is the green itself.
    QTest::newRow("inside vs outside") << indexed(size, table, 1) << indexed(size, {}, 7) << qRgb(0, 255, 0);
}

void TestImageDiff::indexOutsideTableIsBlack()
{
    QFETCH(QImage, a);
    QFETCH(QImage, b);
    QFETCH(QRgb, expected);
    // Xor gives the same result with the sides swapped, so each row is run both ways and each
    // picture serves once as the first and once as the second argument.
    for (const auto &[first, second] : {std::pair{a, b}, std::pair{b, a}}) {
        const QImage diff = ImageDiff::makeDiff(first, second, DiffMode::Xor);
        for (int y = 0; y < diff.height(); ++y)
            for (int x = 0; x < diff.width(); ++x)
                QCOMPARE(diff.pixel(x, y), expected);
    }
}

void TestImageDiff::monoRowsOfOddWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("at");
    // Mono packs eight pixels into a byte: 13 pixels end inside the second byte, and pixel 12 is
    // the last one that counts there.
    QTest::newRow("13 wide, last pixel") << 13 << QPoint(12, 2);
    QTest::newRow("13 wide, first pixel") << 13 << QPoint(0, 1);
    // Pixel 8 is the only valid one in the second byte of a 9 pixel row.
    QTest::newRow("9 wide, in the partial byte") << 9 << QPoint(8, 0);
    QTest::newRow("16 wide") << 16 << QPoint(10, 2);
}

// A's table starts black (a set bit is 255), B's white (a set bit is 0): A
// all clear and B all set are both black, and one set bit of A is the one
// white pixel of the difference.
void TestImageDiff::monoRowsOfOddWidth()
{
    QFETCH(int, width);
    QFETCH(QPoint, at);
    // The raw bits differ everywhere, also in the unused bits at the end of a row, while the
    // colours agree. A difference taken from the bits and not through the colour tables would come
    // out white instead of black.
    QImage a(width, 3, QImage::Format_Mono), b(width, 3, QImage::Format_Mono);
    a.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    b.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    a.fill(0);
    b.fill(1);
    a.setPixel(at, 1);
    const QImage diff = ImageDiff::makeDiff(a, b, DiffMode::Xor8);
    QCOMPARE(diff.pixel(at), qRgb(255, 255, 255));
    QVERIFY(allBlackBut(diff, at));
}

void TestImageDiff::cells_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("changed");
    QTest::addColumn<QList<QPoint>>("expected");
    QTest::newRow("identical") << QSize(20, 20) << QList<QPoint>{} << QList<QPoint>{};
    // Cells are 8 x 8 pixels and are named by column and row: (16, 8) gives (16 / 8, 8 / 8) = (2,
    // 1). At 17 x 9 this cell is a single pixel, so cells cut off at the edge count too.
    QTest::newRow("17x9 corner") << QSize(17, 9) << QList<QPoint>{{16, 8}} << QList<QPoint>{{2, 1}};
    // Read row by row, the changed pixels come as (3, 0), (12, 1), (5, 6), (20, 9). The third lies
    // in cell (0, 0), which is already listed, so three cells remain, in the order of their first
    // pixel and not of the input.
    QTest::newRow("raster order of first pixel")
        << QSize(24, 16) << QList<QPoint>{{5, 6}, {12, 1}, {20, 9}, {3, 0}}
        << QList<QPoint>{{0, 0}, {1, 0}, {2, 1}};
    QTest::newRow("one cell, many pixels") << QSize(16, 16) << QList<QPoint>{{8, 8}, {15, 15}, {9, 12}}
                                           << QList<QPoint>{{1, 1}};
}

void TestImageDiff::cells()
{
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, changed);
    QFETCH(QList<QPoint>, expected);
    QImage a(size, QImage::Format_RGB32);
    a.fill(kBase);
    // b shares its data with a until the first setPixel(), which gives b its own copy and leaves a
    // unchanged.
    QImage b = a;
    for (const QPoint &p : changed)
        b.setPixel(p, qRgb(0, 0, 0));
    QCOMPARE(ImageDiff::differingCells(ImageDiff::makeDiff(a, b, DiffMode::Xor)), expected);
}

void TestImageDiff::cellsStopAtHundred()
{
    QImage a(200, 80, QImage::Format_RGB32);
    a.fill(kBase);
    QImage b = a;
    // 200 x 80 pixels are 25 x 10 = 250 cells with one changed pixel each, more than the list may
    // hold. In cell column c the pixel lies 7 - c % 8 rows below the top of its cell: column 7 at
    // row 0, column 6 at row 1, column 0 at row 7.
    for (int y = 0; y < 80; y += 8)
        for (int x = 0; x < 200; x += 8)
            b.setPixel(x + 7, y + 7 - (x / 8) % 8, qRgb(1, 2, 3));
    const QList<QPoint> cells = ImageDiff::differingCells(ImageDiff::makeDiff(a, b, DiffMode::Xor));
    QCOMPARE(cells.size(), ImageDiff::kMaxCells);
    // Row 0 of cells lists its 25 cells by their first differing pixel: the
    // pixel sits higher the further right within each group of eight.
    QCOMPARE(cells.first(), QPoint(7, 0));
    // Pixel row 0 holds cell columns 7, 15 and 23, which fill places 0 to 2, so column 6 opens the
    // next pixel row at place 3. After seven such rows of three, column 0 is at place 21. Columns
    // 0, 8, 16 and 24 fill places 21 to 24, and the second row of cells starts at 25.
    QCOMPARE(cells.at(3), QPoint(6, 0));
    QCOMPARE(cells.at(21), QPoint(0, 0));
    QCOMPARE(cells.at(25), QPoint(7, 1));
    // A set drops duplicates, so an unchanged count means that no cell was listed twice.
    QCOMPARE(QSet<QPoint>(cells.begin(), cells.end()).size(), ImageDiff::kMaxCells);
}

// A picture beyond the allocation limit is refused, not attempted.
void TestImageDiff::refusedAllocation()
{
    // The limit is 40,000 bytes. A 100 x 100 picture of 4 bytes a pixel meets it exactly and is
    // allowed; 101 x 100 needs 40,400 and is refused.
    ViewerImage::setAllocationLimit(100 * 100 * 4);
    QVERIFY(!ViewerImage::newImage(QSize(100, 100), QImage::Format_RGB32).isNull());
    QVERIFY(ViewerImage::newImage(QSize(101, 100), QImage::Format_RGB32).isNull());
    // The source is small; it is the 200 x 200 result with its 160,000 bytes that is refused.
    QVERIFY(ViewerImage::scaledImage(numbered(10, 10), QSize(200, 200), Qt::IgnoreAspectRatio).isNull());
    // numbered() builds its pictures with QImage directly and not through newImage(), so what is
    // refused here is the picture for the difference.
    QVERIFY(ImageDiff::makeDiff(numbered(101, 100), numbered(101, 100), DiffMode::Xor).isNull());
    // With 0 the size refused above is allowed again.
    ViewerImage::setAllocationLimit(0);
    QVERIFY(!ViewerImage::newImage(QSize(101, 100), QImage::Format_RGB32).isNull());
    // A target without width gives a null picture even with the limit lifted.
    QVERIFY(ViewerImage::scaledImage(numbered(10, 10), QSize(0, 5), Qt::IgnoreAspectRatio).isNull());
}

// QImage needs no windows and no GUI application, so the test runs on a plain core application.
QTEST_GUILESS_MAIN(TestImageDiff)
#include "test_imagediff.moc"
