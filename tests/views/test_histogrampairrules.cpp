// The histogram table rules: the values inside a similarity text, the view
// threshold, and the colour scale of the similarity cell (solid for files,
// a gradient across the cell for folders).
#include "app/IniMng.h"
#include "views/HistogramPairRules.h"

#include <QLinearGradient>
#include <QtTest>

namespace {

// The colour simColor is expected to give for a hue. At full value lighter(150) cannot raise the
// value further, so Qt takes the excess off the saturation: the colour turns paler and the hue
// stays, which lets other checks compare hsvHue() alone.
QColor ofHue(int hue)
{
    QColor c;
    c.setHsv(hue, 255, 255, 255);
    return c.lighter(150);
}

} // namespace

// Each test runs once per row of the _data slot that shares its name. A row's values must have
// exactly the column's type, hence 0.85f for a float column and int(...) around the brush styles.
class TestHistogramPairRules : public QObject
{
    Q_OBJECT

private slots:
    void values_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<float>("s1");
        QTest::addColumn<float>("s2");
        QTest::newRow("folder") << QByteArray("0.85/0.70") << true << 0.85f << 0.70f;
        QTest::newRow("folder, padded") << QByteArray(" 0.85/ 0.70") << true << 0.85f << 0.70f;
        QTest::newRow("folder, third value ignored") << QByteArray("0.80/0.10/0.30") << true << 0.80f << 0.10f;
        // A missing second value reads as 0 and does not repeat the first, unlike a file's text,
        // where s1 and s2 are the same number.
        QTest::newRow("folder, one value") << QByteArray("0.80") << true << 0.80f << 0.0f;
        QTest::newRow("folder, junk") << QByteArray("nan?/x") << true << 0.0f << 0.0f;
        QTest::newRow("file") << QByteArray("0.93") << false << 0.93f << 0.93f;
        // A file's text is parsed whole, so the slash spoils the number and both values fall to 0.
        QTest::newRow("file, slash is no number") << QByteArray("0.93/0.20") << false << 0.0f << 0.0f;
        QTest::newRow("empty") << QByteArray() << false << 0.0f << 0.0f;
    }
    void values()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, folder);
        QFETCH(float, s1);
        QFETCH(float, s2);
        const SimValues v = simValues(text, folder);
        QCOMPARE(v.s1, s1);
        QCOMPARE(v.s2, s2);
        QCOMPARE(firstSimValue(text, folder), s1);
    }

    void viewLimit_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<double>("limit");
        QTest::addColumn<bool>("passes");
        QTest::newRow("equal passes") << QByteArray("0.80/0.10") << true << 0.8 << true;
        // The first value alone decides: 0.99 in second place does not lift 0.79 over the limit.
        QTest::newRow("just below") << QByteArray("0.79/0.99") << true << 0.8 << false;
        // 0.7 as a float lies slightly under 0.7 as a double, so a float similarity held against
        // the double limit would fall just short. Both sides have to be floats for equality to
        // pass.
        QTest::newRow("file equal") << QByteArray("0.70") << false << 0.7 << true;
        QTest::newRow("file 0.01 below") << QByteArray("0.69") << false << 0.7 << false;
        QTest::newRow("unparsed is 0") << QByteArray("x") << false << 0.01 << false;
        QTest::newRow("unparsed at 0") << QByteArray("x") << false << 0.0 << true;
    }
    void viewLimit()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, folder);
        QFETCH(double, limit);
        QFETCH(bool, passes);
        // The setting is a double; the test holds it as a float.
        QCOMPARE(passesViewLimit(text, folder, float(limit)), passes);
    }

    void scale_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<double>("edge");
        QTest::addColumn<int>("hue");
        QTest::newRow("at the edge") << 0.70f << 0.7 << 0;
        // The hue is 240 * (value - edge) / (1 - edge): (0.85 - 0.7) / 0.3 is one half, so 120.
        QTest::newRow("halfway") << 0.85f << 0.7 << 120;
        QTest::newRow("perfect") << 1.00f << 0.7 << 240;
        // Unclamped this would give -320, which is no valid hue.
        QTest::newRow("below the edge is clamped") << 0.30f << 0.7 << 0;
        QTest::newRow("edge 0") << 0.5f << 0.0 << 120;
        // With the edge at 1 the span 1 - edge is 0, so the formula cannot be used: 1.0 takes the
        // top hue and anything lower takes 0.
        QTest::newRow("edge 1, at it") << 1.0f << 1.0 << 240;
        QTest::newRow("edge 1, below") << 0.99f << 1.0 << 0;
    }
    void scale()
    {
        QFETCH(float, value);
        QFETCH(double, edge);
        QFETCH(int, hue);
        const QColor c = simColor(value, float(edge));
        QCOMPARE(c, ofHue(hue));
        QCOMPARE(c.hsvHue(), hue);
    }

    void fileBrushIsSolid()
    {
        const QBrush b = simBrush("1.00", false, 0.7f);
        QCOMPARE(b.style(), Qt::SolidPattern);
        QCOMPARE(b.color(), ofHue(240));
    }

    void folderBrushIsGradientAcrossTheCell()
    {
        // 0.85 / 0.70 at edge 0.7: s1 halfway (120), the mean a quarter
        // (60), s2 at the edge (0).
        const QBrush b = simBrush("0.85/0.70", true, 0.7f);
        QCOMPARE(b.style(), Qt::LinearGradientPattern);
        // gradient() is null for a brush without a gradient; the style check above ends the test
        // before the pointer is used.
        const auto *g = static_cast<const QLinearGradient *>(b.gradient());
        // In ObjectMode the points are fractions of the painted area, so the gradient fits any
        // cell width. The stops below count along the 0.2 to 0.8 stretch and fall at 0.35, 0.5 and
        // 0.65 of the cell.
        QCOMPARE(g->coordinateMode(), QGradient::ObjectMode);
        QCOMPARE(g->start(), QPointF(0.2, 0));
        QCOMPARE(g->finalStop(), QPointF(0.8, 0));
        const QGradientStops stops = g->stops();
        QCOMPARE(stops.size(), 3);
        QCOMPARE(stops.at(0).first, 0.25);
        QCOMPARE(stops.at(0).second.hsvHue(), 120);
        QCOMPARE(stops.at(1).first, 0.5);
        QCOMPARE(stops.at(1).second.hsvHue(), 60);
        QCOMPARE(stops.at(2).first, 0.75);
        QCOMPARE(stops.at(2).second.hsvHue(), 0);
    }

    void brushByValueCount_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("firstHue");
        QTest::newRow("one value solid") << QByteArray("0.85") << int(Qt::SolidPattern) << 120;
        QTest::newRow("two values gradient") << QByteArray("0.85/0.70") << int(Qt::LinearGradientPattern) << 120;
        // The -1 is a filler: with NoBrush neither hue check below runs.
        QTest::newRow("three values none") << QByteArray("0.85/0.70/0.90") << int(Qt::NoBrush) << -1;
        // Empty text counts as one value of 0, which is clamped to the edge's hue.
        QTest::newRow("empty text solid from 0") << QByteArray() << int(Qt::SolidPattern) << 0;
    }
    void brushByValueCount()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, style);
        QFETCH(int, firstHue);
        const QBrush b = simBrushByValueCount(text, 0.7f);
        QCOMPARE(int(b.style()), style);
        if (style == Qt::SolidPattern)
            QCOMPARE(b.color(), ofHue(firstHue));
        if (style == Qt::LinearGradientPattern)
            QCOMPARE(b.gradient()->stops().at(0).second.hsvHue(), firstHue);
    }

    void stylesReadTheEdgeSetting()
    {
        IniMng *ini = IniMng::instance();
        ini->setDefaults();
        ini->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.5);
        QCOMPARE(fileSimStyle("0.75").color.hsvHue(), 120);
        QVERIFY(fileSimStyle("0.75").strToolTip.isEmpty());
        // The edge must be read again on each call: with 0.5 still in force, 0.85 would give hue
        // 168 and not 120.
        ini->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.7);
        QCOMPARE(fileSimStyle("0.85").brush.color().hsvHue(), 120);
        const SimKindStyle folder = folderSimStyle("0.85/0.70");
        // A folder's two values have no single colour, so its style leaves color invalid and
        // carries the brush alone.
        QVERIFY(!folder.color.isValid());
        QCOMPARE(folder.brush.style(), Qt::LinearGradientPattern);
    }
};

QTEST_MAIN(TestHistogramPairRules)
#include "test_histogrampairrules.moc"
