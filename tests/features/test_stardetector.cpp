// The centre-surround (Star) detector on synthetic pictures: a disc gives
// one keypoint at its centre whose size grows with the disc, a faint disc
// stays under the threshold, a straight edge is suppressed as a line, and
// detection is deterministic and safe from several threads.
#include "features/StarDetector.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <thread>

namespace {

// 8-bit grey picture of w x h with rows of stride bytes.
struct Gray
{
    int w;
    int h;
    // Bytes from one row's start to the next, which may exceed w. fromImage() makes it w + 3, so a
    // detector that stepped by the width would read sheared rows.
    int stride;
    std::vector<uchar> data;
    // No bounds check is made. With a stride of 131, pixel (2, 1) is byte 1 * 131 + 2 = 133.
    uchar &at(int x, int y) { return data[size_t(y) * size_t(stride) + size_t(x)]; }
};

Gray fromImage(const QImage &img)
{
    const QImage g = img.convertToFormat(QImage::Format_Grayscale8);
    Gray out{g.width(), g.height(), g.width() + 3, {}};
    out.data.assign(size_t(out.stride) * size_t(out.h), 0);
    // Copied row by row because QImage aligns its scan lines to 4 bytes while out uses w + 3; the
    // three spare bytes keep the 0 assigned above.
    for (int y = 0; y < g.height(); ++y)
        memcpy(&out.at(0, y), g.constScanLine(y), size_t(g.width()));
    return out;
}

// The default centre has x and y 4 pixels apart, more than the 1.5 pixel tolerance of the centre
// check, so swapped axes would be noticed.
Gray disc(int radius, int grey, int ground = 40, int size = 128, QPoint centre = {64, 60})
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(qRgb(ground, ground, ground));
    QPainter p(&img);
    // Hard borders leave just two greys in the picture, so the contrast is exactly grey minus
    // ground.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(grey, grey, grey));
    p.drawEllipse(centre, radius, radius);
    p.end();
    return fromImage(img);
}

// A vertical edge with a little seeded noise, so that the line has many
// local maxima along it.
Gray edge(bool vertical)
{
    Gray g{128, 128, 128, std::vector<uchar>(128 * 128)};
    // The fixed seed gives the same noise in each run. It lies in -3..3, so the two sides hold
    // 37..43 and 217..223 and the cast to uchar cannot wrap.
    QRandomGenerator rng(5);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            g.at(x, y) = uchar(((vertical ? x : y) < 64 ? 40 : 220) + int(rng.bounded(7)) - 3);
    return g;
}

std::vector<Keypoint> detect(const Gray &g, const StarParams &p = StarParams())
{
    return detectStar(g.data.data(), g.w, g.h, g.stride, p);
}

} // namespace

class TestStarDetector : public QObject
{
    Q_OBJECT

private slots:
    void scales();
    void discGivesOneCentredKeypoint_data();
    void discGivesOneCentredKeypoint();
    void sizeGrowsWithTheDisc();
    void faintDiscFallsUnderTheThreshold_data();
    void faintDiscFallsUnderTheThreshold();
    void straightEdgeIsALine_data();
    void straightEdgeIsALine();
    void tooSmallAPicture();
    void hostileParameters_data();
    void hostileParameters();
    void deterministicAndThreadSafe();
};

// The expected lists hold a scale only while twice its value fits the argument: 46 still admits
// 23, 45 stops at 16, and 1 leaves no room even for scale 1.
void TestStarDetector::scales()
{
    QCOMPARE(starScales(16), (std::vector<int>{1, 2, 3, 4, 6, 8}));
    QCOMPARE(starScales(46), (std::vector<int>{1, 2, 3, 4, 6, 8, 11, 16, 23}));
    QCOMPARE(starScales(45), (std::vector<int>{1, 2, 3, 4, 6, 8, 11, 16}));
    QVERIFY(starScales(1).empty());
}

void TestStarDetector::discGivesOneCentredKeypoint_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("grey");
    QTest::addColumn<int>("ground");
    QTest::newRow("bright r 3") << 3 << 230 << 40;
    QTest::newRow("bright r 6") << 6 << 230 << 40;
    QTest::newRow("bright r 10") << 10 << 230 << 40;
    QTest::newRow("dark r 6") << 6 << 30 << 200;
}

void TestStarDetector::discGivesOneCentredKeypoint()
{
    QFETCH(int, radius);
    QFETCH(int, grey);
    QFETCH(int, ground);
    const std::vector<Keypoint> k = detect(disc(radius, grey, ground));
    QCOMPARE(int(k.size()), 1);
    QVERIFY2(qAbs(k[0].x - 64) <= 1.5f && qAbs(k[0].y - 60) <= 1.5f,
             qPrintable(QStringLiteral("%1,%2").arg(k[0].x).arg(k[0].y)));
    QCOMPARE(k[0].angle, -1.0f);
    // The response must be positive for the dark disc too, so the sign of the contrast may not
    // leak into it.
    QVERIFY(k[0].response >= 30);
}

void TestStarDetector::sizeGrowsWithTheDisc()
{
    float last = 0;
    for (int radius : {2, 4, 7, 11}) {
        const std::vector<Keypoint> k = detect(disc(radius, 230));
        // QCOMPARE leaves the function on a mismatch, so k[0] below is not read from an empty
        // result.
        QCOMPARE(int(k.size()), 1);
        // Strictly larger, so two of these radii landing on one size would fail; last starts at 0,
        // which also demands a positive size for radius 2.
        QVERIFY2(k[0].size > last, qPrintable(QString::number(radius)));
        last = k[0].size;
    }
}

void TestStarDetector::faintDiscFallsUnderTheThreshold_data()
{
    // Added to the ground of 40 when the disc is drawn: 20 gives grey 60, 190 gives grey 230.
    QTest::addColumn<int>("contrast");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("found");
    QTest::newRow("faint, default threshold") << 20 << 30 << 0;
    QTest::newRow("faint, low threshold") << 20 << 5 << 1;
    QTest::newRow("strong, high threshold") << 190 << 400 << 0;
}

void TestStarDetector::faintDiscFallsUnderTheThreshold()
{
    QFETCH(int, contrast);
    QFETCH(int, threshold);
    QFETCH(int, found);
    StarParams p;
    p.nResponseThreshold = threshold;
    QCOMPARE(int(detect(disc(6, 40 + contrast), p).size()), found);
}

void TestStarDetector::straightEdgeIsALine_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("vertical") << true;
    QTest::newRow("horizontal") << false;
}

void TestStarDetector::straightEdgeIsALine()
{
    QFETCH(bool, vertical);
    const Gray g = edge(vertical);
    QCOMPARE(int(detect(g).size()), 0);
    StarParams off;
    off.nLineThresholdProjected = 0;
    off.nLineThresholdBinarized = 0;
    // The same picture must give keypoints once both line tests are off. This shows that the empty
    // result above comes from line suppression and not from a lack of maxima.
    QVERIFY(detect(g, off).size() > 0);
}

void TestStarDetector::tooSmallAPicture()
{
    // The smallest filter needs 2 pixels on each side of its centre.
    QCOMPARE(int(detect(disc(2, 230, 40, 11, {5, 5})).size()), 1);
    // In 5 x 5 only pixel (2, 2) has 2 pixels on each side; in 4 x 4 no pixel has, so the result
    // is empty.
    QCOMPARE(int(detect(disc(2, 230, 40, 5, {2, 2})).size()), 1);
    QVERIFY(detect(disc(2, 230, 40, 4, {2, 2})).empty());
    QVERIFY(detectStar(nullptr, 10, 10, 10, StarParams()).empty());
}

void TestStarDetector::hostileParameters_data()
{
    QTest::addColumn<int>("maxSize");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("found"); // -1: more than one
    QTest::newRow("no scale") << -5 << 5 << 0;
    // INT_MAX here and in the window row would overflow if the detector added to it or doubled it
    // before limiting it to the picture.
    QTest::newRow("largest max size: the scales that fit") << INT_MAX << 5 << 1;
    QTest::newRow("largest window") << 16 << INT_MAX << 1;
    QTest::newRow("no window: no suppression") << 16 << 0 << -1;
}

void TestStarDetector::hostileParameters()
{
    QFETCH(int, maxSize);
    QFETCH(int, window);
    QFETCH(int, found);
    StarParams p;
    p.nMaxSize = maxSize;
    p.nSuppressNonmaxSize = window;
    const int n = int(detect(disc(6, 230), p).size());
    if (found < 0)
        QVERIFY(n > 1);
    else
        QCOMPARE(n, found);
}

void TestStarDetector::deterministicAndThreadSafe()
{
    QImage img(200, 160, QImage::Format_RGB32);
    img.fill(qRgb(100, 100, 100));
    QPainter p(&img);
    QRandomGenerator rng(11);
    for (int i = 0; i < 25; ++i) {
        const int v = int(rng.bounded(256));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(v, v, v));
        p.drawEllipse(QPoint(int(rng.bounded(200)), int(rng.bounded(160))), 2 + int(rng.bounded(9)),
                      2 + int(rng.bounded(9)));
    }
    p.end();
    const Gray g = fromImage(img);
    const std::vector<Keypoint> first = detect(g);
    // Enough keypoints that the comparisons below do not pass on empty lists.
    QVERIFY(first.size() > 3);
    // Sizes are compared first because std::equal reads as many elements of b as a has. The floats
    // are compared exactly, since repeated runs must agree to the bit.
    const auto same = [](const std::vector<Keypoint> &a, const std::vector<Keypoint> &b) {
        return a.size() == b.size()
            && std::equal(a.begin(), a.end(), b.begin(), [](const Keypoint &x, const Keypoint &y) {
                   return x.x == y.x && x.y == y.y && x.size == y.size && x.response == y.response;
               });
    };
    // Sized before any thread starts and not resized later, so each thread can write its own
    // element without a lock.
    std::vector<std::vector<Keypoint>> results(6);
    std::vector<std::thread> threads;
    // t is captured by value because the loop goes on changing it while the threads run; g and
    // results are shared by reference.
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round)
                results[t] = detect(g);
        });
    // All threads are joined before the first QVERIFY, which may return early: destroying a
    // joinable std::thread ends the program.
    for (std::thread &t : threads)
        t.join();
    for (const auto &r : results)
        QVERIFY(same(r, first));
}

QTEST_MAIN(TestStarDetector)
#include "test_stardetector.moc"
