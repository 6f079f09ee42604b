// Colour fingerprint: keys and weights of generated images, pixel reading per
// format, the settings read per call, and the grey buffer of the detectors.
#include "app/IniMng.h"
#include "features/ImgFeatureColor.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using Hist = QMap<int, float>;

QImage uniform(int w, int h, QRgb c, QImage::Format format = QImage::Format_RGB32)
{
    QImage img(w, h, format);
    // Filling with a QColor converts the colour to the image's format; the integer overload would
    // write a raw pixel value, which an indexed format takes as an index.
    img.fill(QColor::fromRgba(c));
    return img;
}

// Runs the counter straight on an image, without the file and the stretching that getFeature
// brings in, so the pixels counted are the ones the test wrote. One step both quantises and keys
// here; keyedWithAnotherStep covers two different ones.
Hist built(const QImage &img, int divX, int divY, int step)
{
    ImgFeatureColor counter;
    counter.build(img, divX, divY, step);
    FeatureColor f;
    counter.toFeature(&f, step);
    return f.mHist;
}

// 100 x 100 one-bit image, the first 37 columns set; width not a multiple of 8.
QImage monoImage(bool blackFirst)
{
    QImage img(100, 100, QImage::Format_Mono);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    // The bits are the same either way; the table order alone decides which colour a set bit
    // shows.
    img.setColorTable(blackFirst ? QList<QRgb>{black, white} : QList<QRgb>{white, black});
    // A new QImage holds uninitialised memory, so the columns from 37 on have to be cleared here.
    // In a one-bit image setPixel takes an index into the table, not a colour.
    img.fill(0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 37; ++x)
            img.setPixel(x, y, 1);
    return img;
}

// What monoImage gives with the default grid (cells of 25 x 25 pixels) at
// step 32: cell 0 all set, cell 1 12 set and 13 clear columns, cells 2, 3 clear.
Hist monoExpected(bool setIsWhite)
{
    // At step 32 a channel value v has the digit (v + 16) / 32, so 255 gives 8 and there are 9
    // digits. White is 8 * 81 + 8 * 9 + 8 = 728, the last of 729 bins; black is bin 0.
    const int setBin = setIsWhite ? 728 : 0;
    const int clearBin = setIsWhite ? 0 : 728;
    Hist h;
    for (int row = 0; row < 4; ++row) {
        const int c = row * 4;
        // Shares are written as count times 1/10000, not count / 10000: the maps are compared with
        // ==, and the two forms can differ in the last bit of a float. In cell 1 the set columns
        // are 25 to 36, so 12 * 25 = 300 pixels are set and 13 * 25 = 325 clear.
        h[c * 729 + setBin] += 625 * (1.0f / 10000);
        h[(c + 1) * 729 + setBin] += 300 * (1.0f / 10000);
        h[(c + 1) * 729 + clearBin] += 325 * (1.0f / 10000);
        h[(c + 2) * 729 + clearBin] += 625 * (1.0f / 10000);
        h[(c + 3) * 729 + clearBin] += 625 * (1.0f / 10000);
    }
    return h;
}

// A deterministic image with many colours, fully opaque.
QImage patterned(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The fixed seed and the defined wrap-around of unsigned arithmetic give the same
            // picture on every run and platform.
            seed = seed * 1103515245u + 12345u;
            img.setPixel(x, y, qRgb((seed >> 8) & 0xFF, (x * 7 + y) & 0xFF, (seed >> 20) & 0xFF));
        }
    return img;
}

// A larger picture with smooth areas, as a scaled photo has.
QImage basePhoto()
{
    QImage img(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            img.setPixel(x, y, qRgb(x * 2, (x + y) & 0xFF, 255 - y * 2));
    // Coordinates end at 127, so red and green reach at most 254 and blue stays at 1 or above: no
    // channel wraps, and neighbouring pixels differ by at most 2 per channel.
    return img;
}

// The fingerprint from first principles: each pixel as QImage::pixel gives
// it, quantised with quantStep, counted per (cell, colour); the counts keyed
// with keyStep and their shares summed in ascending (cell, colour) order.
// Opaque images only (alpha plays no part).
Hist reference(const QImage &img, int divX, int divY, int quantStep, int keyStep)
{
    const int w = img.width(), h = img.height();
    // The cell size is rounded up so that the last pixel still falls into the grid. 61 columns in
    // 4 cells give (61 + 3) / 4 = 16, and column 60 lands in cell 3; with 15 it would land in a
    // cell 4 that does not exist. The last cell is narrower instead, here 13 columns.
    const int cellW = (w + divX - 1) / divX, cellH = (h + divY - 1) / divY;
    QMap<quint64, int> counts;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int r = qRed(img.pixel(x, y)), g = qGreen(img.pixel(x, y)), b = qBlue(img.pixel(x, y));
            if (quantStep > 1)
                quantizeColor(r, g, b, quantStep, quantStep / 2);
            const quint64 cell = quint64(y / cellH) * quint64(divX) + quint64(x / cellW);
            // The cell sits in the upper 32 bits, so the map runs through the cells first and the
            // colours within each. qRgb sets the alpha to 255, which merges pixels that differ in
            // alpha alone.
            ++counts[(cell << 32) | qRgb(r, g, b)];
        }
    }
    const float inv = 1.0f / float(w * h);
    const int half = keyStep / 2;
    // For step 32 this is (16 + 255) / 32 + 1 = 9 levels. The qMax only protects this division
    // when the step is 0; the digit lambda divides by the bare step and is therefore not called
    // for steps of 1 or less.
    const quint32 levels = quint32((half + 255) / qMax(1, keyStep) + 1);
    const quint32 bins = quint32(colorBinCount(keyStep));
    auto digit = [&](int v) { return quint32((v + half) / keyStep); };
    Hist out;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const quint32 cell = quint32(it.key() >> 32);
        const QRgb c = QRgb(it.key() & 0xFFFFFFFFu);
        // Both branches put red in the lowest place and blue in the highest, the reverse of the
        // byte order in a QRgb. Pure red is 255 unquantised and 8 at step 32; pure blue is
        // 0xFF0000 and 8 * 81 = 648.
        const quint32 colour = keyStep <= 1
                                   ? (quint32(qBlue(c)) << 16) + (quint32(qGreen(c)) << 8) + quint32(qRed(c))
                                   : digit(qBlue(c)) * levels * levels + digit(qGreen(c)) * levels + digit(qRed(c));
        // Several counted colours can share one key when the two steps differ, and a float sum
        // depends on the order of its terms, so the order of the loop is part of the expected
        // result. The key is computed in unsigned 32 bits and wraps there before it becomes an
        // int.
        out[int(cell * bins + colour)] += float(it.value()) * inv;
    }
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, apart from init and the _data slots: a _data slot
// fills the table for the test of the same name, which then runs once per row. A helper such as
// writePng must stay out of the slots section, or it would be taken for a test.
class TestImgFeatureColor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void quantization();
    void binCounts();
    void uniformImageWithDefaults();
    void stretchedNotCropped();
    void narrowLastCell();
    void monoColourTableOrder_data();
    void monoColourTableOrder();
    void monoFromFileWithOddWidth_data();
    void monoFromFileWithOddWidth();
    void unquantizedKeys_data();
    void unquantizedKeys();
    void alphaVariantsAddUp();
    void indexedBeyondTable();
    void formatsGiveTheirColours_data();
    void formatsGiveTheirColours();
    void sameAsCountedPixelByPixel_data();
    void sameAsCountedPixelByPixel();
    void keyedWithAnotherStep();
    void settingsReadOnEveryCall();
    void nothingCounted_data();
    void nothingCounted();
    void gray8();

private:
    QString writePng(const QImage &img, const QString &name);
    // Lives as long as the test object, so files of earlier tests are still there; a second write
    // to a name replaces the file.
    QTemporaryDir dir;
};

// Runs before each test and each data row. The settings are held by one shared instance, so values
// changed by one test would otherwise reach the next. The expected numbers rely on these: 128 / 4
// gives cells of 32 x 32 pixels, and step 32 gives 729 bins per cell.
void TestImgFeatureColor::init()
{
    IniMng *ini = IniMng::instance();
    ini->setInt(FC_NSIZE, 128);
    ini->setInt(FC_N_DIV_X, 4);
    ini->setInt(FC_N_DIV_Y, 4);
    ini->setInt(FC_COLOR_VAL_SAMP, 32);
}

// Returns the full path, or an empty string when the image could not be saved.
QString TestImgFeatureColor::writePng(const QImage &img, const QString &name)
{
    const QString path = dir.filePath(name);
    if (!img.save(path, "PNG"))
        return QString();
    return path;
}

void TestImgFeatureColor::quantization()
{
    // The pairs sit on both sides of the rounding edges: 15 gives (15 + 16) / 32 = 0 and 16 gives
    // 1, thus 32; 47 still gives 1 and 48 gives 2. 240 reaches level 8, which would be 256 and is
    // capped at 255.
    const QList<QPair<int, int>> table{{0, 0},     {15, 0},    {16, 32},   {47, 32},
                                       {48, 64},   {100, 96},  {239, 224}, {240, 255},
                                       {255, 255}};
    for (const auto &[in, out] : table) {
        int r = in, g = in, b = in;
        quantizeColor(r, g, b, 32, 16);
        QCOMPARE(r, out);
        QCOMPARE(g, out);
        QCOMPARE(b, out);
    }
    // The packed form rounds the channels in the same way and makes the colour opaque: the alpha
    // of 7 comes back as 255.
    QRgb c = qRgba(15, 16, 240, 7);
    quantizeRgb(c, 32, 16);
    QCOMPARE(c, qRgba(0, 32, 255, 255));
}

void TestImgFeatureColor::binCounts()
{
    QCOMPARE(colorBinCount(32), 729);
    // The half step is added before dividing, so even a step of 256 leaves two levels: (128 + 255)
    // / 256 + 1 = 2, and 2 cubed is 8.
    QCOMPARE(colorBinCount(256), 8);
    QCOMPARE(colorBinCount(1), 1 << 24);
    QCOMPARE(colorBinCount(2), 129 * 129 * 129);
    QCOMPARE(colorBinCount(64), 5 * 5 * 5);
    // A damaged step must not divide by zero: it counts as unquantised, as
    // the fingerprint treats it.
    QCOMPARE(colorBinCount(0), 1 << 24);
    QCOMPARE(colorBinCount(-8), 1 << 24);
    int r = 17, g = 200, b = 255;
    quantizeColor(r, g, b, 0, 0);
    QCOMPARE(QList<int>({r, g, b}), QList<int>({17, 200, 255}));
}

void TestImgFeatureColor::uniformImageWithDefaults()
{
    const QString path = writePng(uniform(200, 150, qRgb(100, 100, 100)), "grey.png");
    QVERIFY(!path.isEmpty());
    FeatureColor f;
    // A leftover entry under a key that no image can produce at this step shows that getFeature
    // replaces the old content instead of adding to it.
    f.mHist.insert(-1, 3.0f);
    ImgFeatureColor::getFeature(path, &f);
    Hist expected;
    // Grey 100 has the digit (100 + 16) / 32 = 3 in each channel, so its bin is 3 * (81 + 9 + 1) =
    // 273. Stretching a uniform picture leaves it uniform, and each of the 16 cells gets 1024 of
    // 16384 pixels.
    for (int c = 0; c < 16; ++c)
        expected.insert(c * 729 + 273, 1.0f / 16);
    QCOMPARE(f.mHist, expected);
}

void TestImgFeatureColor::stretchedNotCropped()
{
    // 300 x 100, red in the left third: after stretching to 128 x 128 the red
    // reaches column 42 in every row; a crop or a border would change that.
    QImage img = uniform(300, 100, qRgb(0, 0, 255));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            img.setPixel(x, y, qRgb(255, 0, 0));
    const QString path = writePng(img, "wide.png");
    FeatureColor f;
    ImgFeatureColor::getFeature(path, &f);

    const int red = 8, blue = 8 * 81;
    const float inv = 1.0f / 16384;
    Hist expected;
    for (int row = 0; row < 4; ++row) {
        const int c = row * 4;
        expected[c * 729 + red] = 1024 * inv;
        // Cell 1 spans columns 32 to 63: red fills 32 to 42, which is 11 columns, and blue the
        // other 21. Only the two pure colours are expected, so a blended column at the border
        // would add a key and fail the test.
        expected[(c + 1) * 729 + red] = 11 * 32 * inv;
        expected[(c + 1) * 729 + blue] = 21 * 32 * inv;
        expected[(c + 2) * 729 + blue] = 1024 * inv;
        expected[(c + 3) * 729 + blue] = 1024 * inv;
    }
    QCOMPARE(f.mHist, expected);
}

void TestImgFeatureColor::narrowLastCell()
{
    // 128 columns in 3 cells give a cell width of (128 + 2) / 3 = 43, so the cells have 43, 43 and
    // 42 columns.
    IniMng::instance()->setInt(FC_N_DIV_X, 3);
    IniMng::instance()->setInt(FC_N_DIV_Y, 1);
    const QString path = writePng(uniform(64, 64, qRgb(100, 100, 100)), "three.png");
    FeatureColor f;
    ImgFeatureColor::getFeature(path, &f);
    const float inv = 1.0f / 16384;
    const Hist expected{{273, 43 * 128 * inv}, {729 + 273, 43 * 128 * inv},
                        {2 * 729 + 273, 42 * 128 * inv}};
    QCOMPARE(f.mHist, expected);
}

void TestImgFeatureColor::monoColourTableOrder_data()
{
    QTest::addColumn<bool>("blackFirst");
    QTest::newRow("black first: set bit is white") << true;
    QTest::newRow("white first: set bit is black") << false;
}

void TestImgFeatureColor::monoColourTableOrder()
{
    QFETCH(bool, blackFirst);
    const QImage img = monoImage(blackFirst);
    // The flag is passed on unchanged: with black first in the table, index 1, the set bit, is
    // white.
    QCOMPARE(built(img, 4, 4, 32), monoExpected(blackFirst));

    // Unquantised: white is 0xFFFFFF in its cell, black 0.
    const Hist one = built(img, 1, 1, 1);
    const float set = 3700 * (1.0f / 10000), clear = 6300 * (1.0f / 10000);
    const Hist expected = blackFirst ? Hist{{0xFFFFFF, set}, {0, clear}}
                                     : Hist{{0, set}, {0xFFFFFF, clear}};
    QCOMPARE(one, expected);
}

void TestImgFeatureColor::monoFromFileWithOddWidth_data()
{
    monoColourTableOrder_data();
}

void TestImgFeatureColor::monoFromFileWithOddWidth()
{
    QFETCH(bool, blackFirst);
    // The working size equals the picture's own 100 x 100, so the stretch moves no column and the
    // values of monoExpected hold for the file as well.
    IniMng::instance()->setInt(FC_NSIZE, 100);
    const QString path =
        writePng(monoImage(blackFirst), blackFirst ? "mono-bw.png" : "mono-wb.png");
    FeatureColor f;
    ImgFeatureColor::getFeature(path, &f);
    QCOMPARE(f.mHist, monoExpected(blackFirst));
}

void TestImgFeatureColor::unquantizedKeys_data()
{
    QTest::addColumn<int>("cells");
    QTest::addColumn<Hist>("expected");
    // At step 1 a cell has 1 << 24 keys, so the second cell starts at 1 << 24; red is the lowest
    // byte and adds 255.
    QTest::newRow("cells 0 and 1") << 2 << Hist{{255, 0.5f}, {(1 << 24) + 255, 0.5f}};
    // Cell 128 and beyond: the cell number wraps into the sign bit.
    Hist many;
    // Multiplying as quint32 keeps the overflow defined. Cell 128 gives 2^31 + 255, which as an
    // int is -2147483393.
    for (int c = 0; c < 130; ++c)
        many.insert(int(quint32(c) * (1u << 24) + 255u), 1.0f / 130);
    QTest::newRow("cells past 127 are negative") << 130 << many;
}

void TestImgFeatureColor::unquantizedKeys()
{
    QFETCH(int, cells);
    QFETCH(Hist, expected);
    // The image has one pixel per cell, so each cell holds one red pixel with the share 1 / cells.
    const Hist h = built(uniform(cells, 1, qRgb(255, 0, 0)), cells, 1, 1);
    QCOMPARE(h, expected);
    if (cells > 128)
        QVERIFY(h.firstKey() < 0);
}

void TestImgFeatureColor::alphaVariantsAddUp()
{
    // An RGBA format is read through QImage::pixel with its alpha: at step 1
    // both variants land on one key, at step 32 alpha is dropped.
    QImage img(2, 2, QImage::Format_RGBA8888);
    img.setPixelColor(0, 0, QColor(255, 0, 0, 255));
    img.setPixelColor(1, 0, QColor(255, 0, 0, 128));
    img.setPixelColor(0, 1, QColor(255, 0, 0, 64));
    img.setPixelColor(1, 1, QColor(0, 0, 255, 255));
    // The parentheses around the expected map are needed: the preprocessor does not see braces as
    // grouping and would split the macro's arguments at the commas inside.
    QCOMPARE(built(img, 1, 1, 1), (Hist{{255, 0.75f}, {0xFF0000, 0.25f}}));
    QCOMPARE(built(img, 1, 1, 32), (Hist{{8, 0.75f}, {8 * 81, 0.25f}}));
}

void TestImgFeatureColor::indexedBeyondTable()
{
    // Indices past the colour table read as QImage::pixel gives them (0):
    // black once quantised.
    QImage img(4, 1, QImage::Format_Indexed8);
    img.setColorTable({qRgb(100, 100, 100), qRgb(250, 10, 10)});
    // Written into the scan line: setPixel refuses an index past the table
    // and would leave the byte as the fresh image's memory holds it.
    uchar *line = img.scanLine(0);
    line[0] = 0;
    line[1] = 1;
    line[2] = 1;
    line[3] = 200;
    // Index 0 is grey 100, bin 273. Index 1 occurs twice; its 250 rounds to digit 8 and its 10s to
    // digit 0, which gives bin 8. Index 200 lies past the table and lands in bin 0.
    QCOMPARE(built(img, 1, 1, 32), (Hist{{0, 0.25f}, {8, 0.5f}, {273, 0.25f}}));
}

void TestImgFeatureColor::formatsGiveTheirColours_data()
{
    QTest::addColumn<QImage>("img");
    const QImage base = patterned(61, 47);
    QTest::newRow("RGB32") << base;
    QTest::newRow("ARGB32") << base.convertToFormat(QImage::Format_ARGB32);
    QTest::newRow("RGB888") << base.convertToFormat(QImage::Format_RGB888);
    QTest::newRow("RGB16") << base.convertToFormat(QImage::Format_RGB16);
    QTest::newRow("Grayscale8") << base.convertToFormat(QImage::Format_Grayscale8);
    QTest::newRow("Indexed8")
        << base.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QImage mono = base.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    // The table is set by hand so that the row does not depend on the order the conversion chose.
    // QImage is implicitly shared and detaches on change, so setting the other table below leaves
    // the image already stored in the row as it is.
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    QTest::newRow("Mono black first") << mono;
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    QTest::newRow("Mono white first") << mono;
    QTest::newRow("MonoLSB") << mono.convertToFormat(QImage::Format_MonoLSB);
}

void TestImgFeatureColor::formatsGiveTheirColours()
{
    // Whatever the storage format, an opaque image counts the colours Qt shows.
    QFETCH(QImage, img);
    // The comparison image comes from the converted image, not from the base: formats such as
    // RGB16 or Grayscale8 have already lost colours, and those losses must not count as errors.
    const QImage reference = img.convertToFormat(QImage::Format_RGB32);
    // Step 1 is unquantised, 32 the usual one and 7 no power of two. The 3 x 5 grid does not
    // divide 61 x 47 evenly, so its last column and row of cells are smaller.
    for (int step : {1, 32, 7}) {
        for (const QPair<int, int> &grid : {qMakePair(4, 4), qMakePair(3, 5)}) {
            const Hist got = built(img, grid.first, grid.second, step);
            QCOMPARE(got, built(reference, grid.first, grid.second, step));
            float sum = 0;
            for (float w : got)
                sum += w;
            // The shares are rounded floats, so their sum is only close to 1.
            QVERIFY(qAbs(sum - 1.0f) < 1e-4f);
        }
    }
}

void TestImgFeatureColor::sameAsCountedPixelByPixel_data()
{
    QTest::addColumn<QImage>("img");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("divX");
    QTest::addColumn<int>("divY");
    const QImage base = patterned(61, 47);
    const QImage indexed = base.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    // Alpha plays no part once quantised: ARGB32 rows are read in place, the
    // premultiplied ones through QImage::pixel.
    QImage alpha = base.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < alpha.height(); ++y)
        for (int x = 0; x < alpha.width(); ++x)
            alpha.setPixel(x, y, (alpha.pixel(x, y) & 0x00FFFFFFu) | (quint32((x * 37 + y) & 0xFF) << 24));
    // Steps around the bin edges and the capped top level; the large grids at
    // small steps go past the size of the slot table.
    for (int step : {1, 2, 3, 4, 7, 32, 51, 64, 85, 128, 200, 255, 256, 300}) {
        for (const QPair<int, int> &grid : {qMakePair(1, 1), qMakePair(4, 4), qMakePair(3, 5), qMakePair(16, 16)}) {
            const QString tag = QString("step %1, %2 x %3").arg(step).arg(grid.first).arg(grid.second);
            QTest::newRow(qPrintable("RGB32, " + tag)) << base << step << grid.first << grid.second;
            QTest::newRow(qPrintable("Indexed8, " + tag)) << indexed << step << grid.first << grid.second;
            // The translucent images are left out at step 1, because the reference merges alpha
            // variants before it counts and so only fits opaque images there.
            if (step > 1) {
                QTest::newRow(qPrintable("ARGB32, " + tag)) << alpha << step << grid.first << grid.second;
                // Premultiplying loses colour where alpha is low. That does no harm here, because
                // counter and reference are both given the converted image.
                QTest::newRow(qPrintable("ARGB32 premultiplied, " + tag))
                    << alpha.convertToFormat(QImage::Format_ARGB32_Premultiplied) << step << grid.first << grid.second;
            }
        }
    }
    QTest::newRow("RGB888 photo size") << basePhoto().convertToFormat(QImage::Format_RGB888) << 32 << 4 << 4;
}

void TestImgFeatureColor::sameAsCountedPixelByPixel()
{
    // Bit for bit: the pair search compares stored histograms for equality.
    QFETCH(QImage, img);
    QFETCH(int, step);
    QFETCH(int, divX);
    QFETCH(int, divY);
    QCOMPARE(built(img, divX, divY, step), reference(img, divX, divY, step, step));
}

void TestImgFeatureColor::keyedWithAnotherStep()
{
    // Counted at one step, keyed at another: the quantised colours are keyed anew.
    const QImage img = patterned(33, 29);
    // From 7 to 64 many counted colours fall on one key: the channel values 35 to 91 all have the
    // digit 1. This makes the result depend on the order in which the shares are added. From 32 to
    // 1 the rounded colours themselves become the keys.
    for (const QPair<int, int> &steps : {qMakePair(32, 8), qMakePair(7, 64), qMakePair(32, 1), qMakePair(4, 255)}) {
        ImgFeatureColor counter;
        counter.build(img, 4, 4, steps.first);
        FeatureColor f;
        counter.toFeature(&f, steps.second);
        QCOMPARE(f.mHist, reference(img, 4, 4, steps.first, steps.second));
    }
}

void TestImgFeatureColor::settingsReadOnEveryCall()
{
    const QString path = writePng(uniform(90, 60, qRgb(100, 100, 100)), "settings.png");
    FeatureColor f;
    ImgFeatureColor::getFeature(path, &f);
    QCOMPARE(f.mHist.size(), 16);

    IniMng *ini = IniMng::instance();
    ini->setInt(FC_N_DIV_X, 2);
    ini->setInt(FC_N_DIV_Y, 1);
    ImgFeatureColor::getFeature(path, &f);
    // The same object is filled again, so the 16 entries of the first call must be gone. The
    // second of the two cells starts at bin 729.
    QCOMPARE(f.mHist, (Hist{{273, 0.5f}, {729 + 273, 0.5f}}));

    ini->setInt(FC_COLOR_VAL_SAMP, 256); // 100 falls to level 0 of 2
    ImgFeatureColor::getFeature(path, &f);
    // With two levels per channel a cell has 8 bins, so the second cell starts at key 8.
    QCOMPARE(f.mHist, (Hist{{0, 0.5f}, {8, 0.5f}}));

    ini->setInt(FC_NSIZE, 3); // cells of 2 and 1 columns
    ImgFeatureColor::getFeature(path, &f);
    QCOMPARE(f.mHist, (Hist{{0, 6 * (1.0f / 9)}, {8, 3 * (1.0f / 9)}}));

    ini->setInt(FC_COLOR_VAL_SAMP, 1);
    ImgFeatureColor::getFeature(path, &f);
    // Grey 100 is 0x64 in all three bytes. The 3 x 3 working image still splits into 6 and 3
    // pixels.
    const Hist unquantized{{0x646464, 6 * (1.0f / 9)}, {(1 << 24) + 0x646464, 3 * (1.0f / 9)}};
    QCOMPARE(f.mHist, unquantized);

    ini->setInt(FC_COLOR_VAL_SAMP, 0); // a step of 0 keeps step 1
    ImgFeatureColor::getFeature(path, &f);
    QCOMPARE(f.mHist, unquantized);
}

void TestImgFeatureColor::nothingCounted_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("divX");
    QTest::addColumn<int>("divY");
    QTest::newRow("missing file") << "missing.png" << 128 << 4 << 4;
    QTest::newRow("not an image") << "text.png" << 128 << 4 << 4;
    QTest::newRow("size 0") << "ok.png" << 0 << 4 << 4;
    QTest::newRow("size negative") << "ok.png" << -5 << 4 << 4;
    QTest::newRow("no columns") << "ok.png" << 128 << 0 << 4;
    QTest::newRow("negative rows") << "ok.png" << 128 << 4 << -1;
}

void TestImgFeatureColor::nothingCounted()
{
    QFETCH(QString, file);
    QFETCH(int, size);
    QFETCH(int, divX);
    QFETCH(int, divY);
    // A valid picture for the rows that break a single setting, so that setting is the reason for
    // the empty result. In the two file rows the settings are the usual ones.
    writePng(uniform(8, 8, qRgb(1, 2, 3)), "ok.png");
    QFile text(dir.filePath("text.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("this is not a picture\n");
    text.close();

    IniMng *ini = IniMng::instance();
    ini->setInt(FC_NSIZE, size);
    ini->setInt(FC_N_DIV_X, divX);
    ini->setInt(FC_N_DIV_Y, divY);
    FeatureColor f;
    // The entry put in beforehand must be cleared even when nothing is counted.
    f.mHist.insert(1, 1.0f);
    ImgFeatureColor::getFeature(dir.filePath(file), &f);
    QVERIFY(f.isEmpty());
}

void TestImgFeatureColor::gray8()
{
    QImage img = uniform(10, 3, qRgb(255, 255, 255));
    img.setPixel(1, 0, qRgb(0, 0, 0));
    img.setPixel(2, 0, qRgb(200, 100, 50)); // (2200 + 1600 + 250) >> 5 = 126
    // Rows are padded to a multiple of 4 bytes, so 10 pixels take 12.
    QCOMPARE(grayStride(10), 12);
    const std::unique_ptr<uchar[]> g = imageToGray8(img);
    QByteArray expected;
    for (int y = 0; y < 3; ++y) {
        QByteArray row(10, char(255));
        if (y == 0) {
            row[1] = char(0);
            row[2] = char(126);
        }
        expected += row + QByteArray(2, '\0');
    }
    // All 3 * 12 bytes are compared, so the two padding bytes of a row have to be zero too.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(g.get()), 36), expected);

    // Other storage formats of the same picture give the same grey bytes.
    const QImage mono = monoImage(false);
    const std::unique_ptr<uchar[]> m = imageToGray8(mono);
    const std::unique_ptr<uchar[]> r = imageToGray8(mono.convertToFormat(QImage::Format_RGB32));
    // A width of 100 is already a multiple of 4, so the rows follow each other without padding.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(m.get()), 100 * 100),
             QByteArray(reinterpret_cast<const char *>(r.get()), 100 * 100));
    QCOMPARE(int(m[0]), 0);   // set bit, white-first table: black
    QCOMPARE(int(m[99]), 255);
    const QImage rgb888 = img.convertToFormat(QImage::Format_RGB888);
    const std::unique_ptr<uchar[]> o = imageToGray8(rgb888);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(o.get()), 36), expected);
}

// QImage and the PNG files work without a GUI application, so the test can run where there is no
// display.
QTEST_GUILESS_MAIN(TestImgFeatureColor)
#include "test_imgfeaturecolor.moc"
